/*
 * Moves values between dialog controls and variables, in the direction given by
 * m_bSaveAndValidate: true reads the controls, false fills them. An exchange function first calls
 * PrepareCtrl or PrepareEditCtrl, which finds the control and remembers it. If the input is then
 * rejected, Fail uses that memory to put the user back in the right field, and leaves by an
 * exception.
 */
#include "afxdx.h"

#include <cwctype>
#include <limits>

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

// Returns a valid handle or throws, so callers need no null check.
HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
    if (hWndCtrl == nullptr) {
        // A template without the control is a programming error; MFC stops the same way.
        AfxThrowNotSupportedException();
    }
    m_hWndLastControl = hWndCtrl;
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    HWND hWndCtrl = PrepareCtrl(nIDC);
    // Must follow PrepareCtrl, which resets this flag.
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

// Does not return to its caller. Focus moves only while saving, when there is user input to
// correct.
void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_hWndLastControl != nullptr) {
        ::SetFocus(m_hWndLastControl);
        // Selects the whole text, so that typing replaces the bad entry.
        if (m_bEditLastControl) {
            ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
        }
    }
    AfxThrowUserException();
}

namespace {

CString GetText(HWND hWnd) {
    int nLen = ::GetWindowTextLengthW(hWnd);
    std::u16string buffer(static_cast<size_t>(nLen) + 1, u'\0');
    int nGot = ::GetWindowTextW(hWnd, buffer.data(), nLen + 1);
    // Relies on the copied count, since the length query may report more than the text holds.
    return CString(buffer.data(), nGot < 0 ? 0 : nGot);
}

// Setting the same text again would only make the control flicker and move its caret.
void SetTextIfChanged(HWND hWnd, LPCTSTR lpszNew) {
    if (GetText(hWnd) != CString(lpszNew)) {
        ::SetWindowTextW(hWnd, lpszNew);
    }
}

bool IsSpace(char16_t ch) {
    return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n';
}

// Blanks around the number are allowed, as in MFC; anything else, or a value out of range, is not.
bool ParseInteger(const CString& text, long long nMin, long long nMax, long long& result) {
    LPCTSTR p = text;
    while (IsSpace(*p)) {
        ++p;
    }
    bool bNegative = false;
    if (*p == u'-' || *p == u'+') {
        bNegative = *p == u'-';
        ++p;
    }
    // Rejects empty text, a lone sign, and blanks between sign and digits.
    if (*p < u'0' || *p > u'9') {
        return false;
    }
    long long value = 0;
    for (; *p >= u'0' && *p <= u'9'; ++p) {
        value = value * 10 + (*p - u'0');
        // One past the maximum is let through because the sign is not applied yet: for int,
        // -2147483648 first builds up 2147483648. Checking after each digit also keeps long inputs
        // from overflowing the long long.
        if (value > nMax + 1) {
            return false;
        }
    }
    while (IsSpace(*p)) {
        ++p;
    }
    // Leftover characters reject the input: "12 " passes, "12a" and "1 2" do not.
    if (*p != u'\0') {
        return false;
    }
    result = bNegative ? -value : value;
    // The final check settles the extra step: 2147483648 fails for int, its negative passes. For
    // UINT, -1 falls below the minimum of 0.
    return result >= nMin && result <= nMax;
}

// T supplies the limits and the format. The variable is written only after a successful parse, so
// bad input leaves it unchanged.
template <class T> void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value) {
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long parsed = 0;
        if (!ParseInteger(GetText(hWndCtrl), std::numeric_limits<T>::min(),
                          std::numeric_limits<T>::max(), parsed)) {
            AfxMessageBox(AFX_MSG_PARSE_INT, MB_OK | MB_ICONEXCLAMATION);
            // Comes after the message box, so focus goes to the field once the box is closed.
            pDX->Fail();
        }
        value = static_cast<T>(parsed);
    } else {
        CString text;
        text.Format(std::numeric_limits<T>::is_signed ? u"%d" : u"%u", value);
        SetTextIfChanged(hWndCtrl, text);
    }
}

} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = GetText(hWndCtrl);
    } else {
        SetTextIfChanged(hWndCtrl, value);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    ExchangeInteger(pDX, nIDC, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
    ExchangeInteger(pDX, nIDC, value);
}

// Without a selection -1 is stored, and writing -1 back clears the selection.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        index = static_cast<int>(::SendMessageW(hWndCtrl, CB_GETCURSEL, 0, 0));
    } else {
        ::SendMessageW(hWndCtrl, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
}

// Filling looks for the first item that begins with the value, ignoring case; the -1 starts the
// search at the top.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // A drop-down list has no edit field: its text is the selected item's.
        value = GetText(hWndCtrl);
    } else if (::SendMessageW(hWndCtrl, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value))) == CB_ERR) {
        // Not in the list: shows in the edit field of combo boxes that have one.
        ::SetWindowTextW(hWndCtrl, value);
    }
}

// The values are 0 for unchecked, 1 for checked and 2 for indeterminate.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessageW(hWndCtrl, BM_GETCHECK, 0, 0));
    } else {
        // Values outside 0 to 2 show as unchecked; the variable itself is not changed.
        int nCheck = value < 0 || value > 2 ? 0 : value;
        ::SendMessageW(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(nCheck), 0);
    }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    // Attaches only once: later exchanges, in either direction, find a window and leave it alone.
    if (rControl.GetSafeHwnd() != nullptr) {
        return;
    }
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl)) {
        AfxThrowNotSupportedException();
    }
}
