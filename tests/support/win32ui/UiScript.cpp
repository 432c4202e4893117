/*
 * Runs a modal call on the calling thread while a second thread plays the user, finding windows by
 * caption and controls by ID and working them with window messages. Run notes the calling thread's
 * ID before it starts the script, because WaitForWindow searches that thread's windows. A helper
 * that throws ends the script; its message is kept and becomes a test failure once the modal call
 * and the script thread are both over. The thread ID and the script's handle are shared by the
 * whole file, so only one Run can be active at a time.
 */
#include "tests/support/win32ui/UiScript.h"

#include <commctrl.h>
#include <prsht.h>

#include "tests/support/win32ui/WineGTest.h"
#include "tools/windriver/UserActions.h"
#include "tools/windriver/WindowQuery.h"

#include <afxwin.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace ui {

namespace {

DWORD g_dwModalThread = 0;
constexpr auto kPatience = std::chrono::seconds(10);

struct ScriptContext {
    const std::function<void()>* pScript;
    bool bFailed = false;
    std::string strFailure;
};

DWORD WINAPI ScriptThread(LPVOID pParam) {
    auto* pContext = static_cast<ScriptContext*>(pParam);
    try {
        (*pContext->pScript)();
    } catch (const std::exception& e) {
        // An exception must not leave a thread's entry function, so its text is kept for Run,
        // which reads it after this thread has ended.
        pContext->bFailed = true;
        pContext->strFailure = e.what();
    }
    return 0;
}

std::vector<HWND> ModalThreadWindows() {
    return windriver::ThreadWindows(g_dwModalThread);
}

// A global because a timer callback is given no context pointer through which Run could pass the
// handle.
HANDLE g_hScriptThread = nullptr;

// Whatever the script left open is cancelled, so that the modal loops end even when the script
// stopped half-way.
void CALLBACK CancelLeftovers(HWND, UINT, UINT_PTR, DWORD) {
    // The zero timeout only polls. This callback runs on the modal thread, and blocking here would
    // stop the message loop that the script's messages need.
    if (::WaitForSingleObject(g_hScriptThread, 0) != WAIT_OBJECT_0) {
        return;
    }
    for (HWND hWnd : ModalThreadWindows()) {
        // A dialog that has opened another modal one is disabled, so nested dialogs close from the
        // innermost outwards, the owner on a later tick.
        if (::IsWindowEnabled(hWnd)) {
            ::PostMessageW(hWnd, WM_COMMAND, IDCANCEL, 0);
        }
    }
}

} // namespace

INT_PTR Run(const std::function<INT_PTR()>& modal, const std::function<void()>& script) {
    g_dwModalThread = ::GetCurrentThreadId();
    // Lives on this stack while the script thread uses it, so Run must not return before its
    // infinite wait for that thread.
    ScriptContext context{&script, false, {}};
    HANDLE hThread = ::CreateThread(nullptr, 0, ScriptThread, &context, 0, nullptr);
    g_hScriptThread = hThread;
    // Without a window the timer's message goes to this thread's queue, so the callback runs when
    // modal() dispatches messages, about every 200 ms.
    UINT_PTR nTimer = ::SetTimer(nullptr, 0, 200, CancelLeftovers);
    INT_PTR nResult = modal();
    ::KillTimer(nullptr, nTimer);
    ::WaitForSingleObject(hThread, INFINITE);
    ::CloseHandle(hThread);
    if (context.bFailed) {
        ADD_FAILURE() << "script stopped: " << context.strFailure;
    }
    return nResult;
}

HWND WaitForWindow(const std::u16string& caption) {
    HWND hFound = nullptr;
    windriver::WaitFor(
        [&] {
            for (HWND hWnd : ModalThreadWindows()) {
                // A window disabled by a dialog of its own is passed over even when the caption
                // matches, as a user could not reach it either.
                if (::IsWindowEnabled(hWnd) && Text(hWnd) == caption) {
                    hFound = hWnd;
                    return true;
                }
            }
            return false;
        },
        "no window \"" + windriver::Utf8(caption) + "\"", kPatience);
    return hFound;
}

void WaitUntilGone(HWND hWnd) {
    windriver::WaitUntilGone(hWnd, "a window stayed open", kPatience);
}

HWND Item(HWND hDlg, int nID) {
    HWND hItem = ::GetDlgItem(hDlg, nID);
    // Throwing here names the missing ID and keeps the callers from sending messages to a null
    // window.
    if (hItem == nullptr) {
        throw std::runtime_error("no control " + std::to_string(nID));
    }
    return hItem;
}

// The five-second limit matters because a script blocked here has not ended, so CancelLeftovers
// would never close the dialog it is blocked on.
void Click(HWND hDlg, int nID) {
    DWORD_PTR nIgnored = 0;
    // A click that opens a dialog would not come back until the dialog closes.
    if (!::SendMessageTimeoutW(Item(hDlg, nID), BM_CLICK, 0, 0, SMTO_NORMAL, 5000, &nIgnored)) {
        throw std::runtime_error("a click on " + std::to_string(nID) + " did not come back");
    }
}

// Posting leaves the script free to look for the dialog that opens or wait for the one that
// closes. Item still runs first, so a missing control throws here.
void ClickAndGoOn(HWND hDlg, int nID) {
    ::PostMessageW(Item(hDlg, nID), BM_CLICK, 0, 0);
}

// EM_SETSEL with 0 and -1 selects the whole old text, so a single backspace clears it before the
// new text is typed.
void Type(HWND hDlg, int nID, const std::u16string& text) {
    HWND hEdit = Item(hDlg, nID);
    // A combo box with an edit field types into that field.
    if (HWND hField = ::FindWindowExW(hEdit, nullptr, u"Edit", nullptr)) {
        hEdit = hField;
    }
    ::SendMessageW(hEdit, EM_SETSEL, 0, -1);
    windriver::Type(hEdit, u"\b"); // deletes the selection
    windriver::Type(hEdit, text.c_str());
}

void PickItem(HWND hDlg, int nID, int nIndex) {
    windriver::PickComboItem(Item(hDlg, nID), nIndex);
}

void SelectRow(HWND hDlg, int nID, int nRow) {
    windriver::PickListItem(Item(hDlg, nID), nRow);
}

void DoubleClickRow(HWND hDlg, int nID, int nRow) {
    HWND hList = Item(hDlg, nID);
    RECT rc{};
    // The two kinds of list have different messages for a row's rectangle; both answer in the
    // list's client coordinates.
    if (windriver::ClassName(hList) == u"ListBox") {
        ::SendMessageW(hList, LB_GETITEMRECT, static_cast<WPARAM>(nRow),
                       reinterpret_cast<LPARAM>(&rc));
    } else {
        // LVM_GETITEMRECT reads from rc.left which part of the row is wanted, then overwrites it
        // with the result.
        rc.left = LVIR_LABEL;
        ::SendMessageW(hList, LVM_GETITEMRECT, static_cast<WPARAM>(nRow),
                       reinterpret_cast<LPARAM>(&rc));
        SelectListViewRow(hDlg, nID, nRow);
    }
    // Just inside the left edge at mid-height: a row with left 2, top 20 and bottom 36 is clicked
    // at (6, 28). The messages below follow the order Windows uses for a double click: down, up,
    // double-click, up.
    LPARAM point = MAKELPARAM(rc.left + 4, (rc.top + rc.bottom) / 2);
    ::PostMessageW(hList, WM_LBUTTONDOWN, MK_LBUTTON, point);
    ::PostMessageW(hList, WM_LBUTTONUP, 0, point);
    ::PostMessageW(hList, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
    ::PostMessageW(hList, WM_LBUTTONUP, 0, point);
}

void SelectListViewRow(HWND hDlg, int nID, int nRow) {
    windriver::PickListViewRow(Item(hDlg, nID), nRow);
}

std::u16string Text(HWND hWnd) {
    return windriver::WindowText(hWnd);
}

std::vector<std::u16string> ListBoxRows(HWND hDlg, int nID) {
    return windriver::ListBoxRows(Item(hDlg, nID));
}

// LB_ERR, which is -1, comes through unchanged when no row is selected.
int ListBoxSelection(HWND hDlg, int nID) {
    return static_cast<int>(::SendMessageW(Item(hDlg, nID), LB_GETCURSEL, 0, 0));
}

std::vector<std::u16string> ComboItems(HWND hDlg, int nID) {
    return windriver::ComboItems(Item(hDlg, nID));
}

int ComboSelection(HWND hDlg, int nID) {
    return static_cast<int>(::SendMessageW(Item(hDlg, nID), CB_GETCURSEL, 0, 0));
}

std::vector<std::u16string> ListViewRows(HWND hDlg, int nID) {
    HWND hList = Item(hDlg, nID);
    std::vector<std::u16string> rows;
    auto nCount = static_cast<int>(::SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i) {
        rows.push_back(windriver::ListViewItemText(hList, i, 0) + u"|" +
                       windriver::ListViewItemText(hList, i, 1));
    }
    return rows;
}

// Searching from -1 starts before the first row, so this is the first selected row, or -1 when
// there is none.
int ListViewSelection(HWND hDlg, int nID) {
    return static_cast<int>(
        ::SendMessageW(Item(hDlg, nID), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// The mask limits the answer to the selected and focused bits, so other state cannot disturb a
// comparison.
UINT ListViewState(HWND hDlg, int nID, int nRow) {
    return static_cast<UINT>(::SendMessageW(Item(hDlg, nID), LVM_GETITEMSTATE,
                                            static_cast<WPARAM>(nRow),
                                            LVIS_SELECTED | LVIS_FOCUSED));
}

std::u16string TreeItemText(HWND hTree, HTREEITEM hItem) {
    return windriver::TreeItemText(hTree, hItem);
}

HTREEITEM FindTreeItem(HWND hTree, const std::u16string& text) {
    HTREEITEM hItem = windriver::FindTreeItem(hTree, text);
    if (hItem == nullptr) {
        throw std::runtime_error("no tree item " + Utf8FromWide(text));
    }
    return hItem;
}

HWND CurrentPage(HWND hSheet) {
    return reinterpret_cast<HWND>(::SendMessageW(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

HWND WaitForMessageBox() {
    return WaitForWindow(AfxGetAppName());
}

std::u16string MessageBoxText(HWND hBox) {
    return Text(::GetDlgItem(hBox, 0xFFFF));
}

// The text is read first because the box is gone after the click. Waiting for that keeps a
// following WaitForMessageBox from finding the same box again.
std::u16string DismissMessageBox() {
    HWND hBox = WaitForMessageBox();
    std::u16string text = MessageBoxText(hBox);
    ClickAndGoOn(hBox, IDOK);
    WaitUntilGone(hBox);
    return text;
}

} // namespace ui
