/*
 * Drives modal dialogs from a second thread: Run blocks its caller in the modal call while a
 * worker thread runs the script, which finds windows, sends messages to their controls and reads
 * their state back. Windows are looked up among those of the thread that called Run, so the
 * lookups work only once Run has stored its id. A script typically waits for a window by caption,
 * works on its controls by id, then waits until the window is gone. A missing window, control or
 * tree item is thrown as std::runtime_error, which ends the script and becomes a test failure when
 * Run finishes.
 */
#include "UiScript.h"

#include <commctrl.h>
#include <prsht.h>

#include "WineGTest.h"

#include <afxwin.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace ui {

namespace {

// Set before the script thread is created, so the script reads it without a lock. Only one Run may
// be active at a time, because this and g_hScriptThread are shared.
DWORD g_dwModalThread = 0;
constexpr auto kPatience = std::chrono::seconds(10);

// Lives on Run's stack. The script thread writes the failure and Run reads it only after that
// thread has ended, so no lock is needed.
struct ScriptContext {
    const std::function<void()>* pScript;
    bool bFailed = false;
    std::string strFailure;
};

DWORD WINAPI ScriptThread(LPVOID pParam) {
    auto* pContext = static_cast<ScriptContext*>(pParam);
    // An exception that left the thread function would end the whole test program, so its text is
    // carried back to Run instead.
    try {
        (*pContext->pScript)();
    } catch (const std::exception& e) {
        pContext->bFailed = true;
        pContext->strFailure = e.what();
    }
    return 0;
}

BOOL CALLBACK CollectVisible(HWND hWnd, LPARAM lParam) {
    if (::IsWindowVisible(hWnd)) {
        reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
    }
    return TRUE;
}

// Yields the thread's top-level windows only; child controls and property pages are reached
// through their parent.
std::vector<HWND> ModalThreadWindows() {
    std::vector<HWND> windows;
    ::EnumThreadWindows(g_dwModalThread, CollectVisible, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

HANDLE g_hScriptThread = nullptr;

// Whatever the script left open is cancelled, so that the modal loops end even when the script
// stopped half-way.
void CALLBACK CancelLeftovers(HWND, UINT, UINT_PTR, DWORD) {
    // A zero timeout only polls: while the script still runs, its dialogs are left alone.
    if (::WaitForSingleObject(g_hScriptThread, 0) != WAIT_OBJECT_0) {
        return;
    }
    for (HWND hWnd : ModalThreadWindows()) {
        // A dialog disables its owner, so the innermost one is cancelled first. With B open over
        // A, one tick cancels B and a later tick, once A is enabled again, cancels A.
        if (::IsWindowEnabled(hWnd)) {
            ::PostMessageW(hWnd, WM_COMMAND, IDCANCEL, 0);
        }
    }
}

void Pause() {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

} // namespace

INT_PTR Run(const std::function<INT_PTR()>& modal, const std::function<void()>& script) {
    g_dwModalThread = ::GetCurrentThreadId();
    ScriptContext context{&script, false, {}};
    HANDLE hThread = ::CreateThread(nullptr, 0, ScriptThread, &context, 0, nullptr);
    g_hScriptThread = hThread;
    // A timer without a window is dispatched by whatever message loop runs on this thread, so
    // CancelLeftovers fires inside the modal loops that modal() starts.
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

// Looks again about every 10 ms and throws after kPatience. The caption must match exactly.
HWND WaitForWindow(const std::u16string& caption) {
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        for (HWND hWnd : ModalThreadWindows()) {
            // A window disabled by a dialog above it cannot take input yet, so it is passed over
            // even if its caption matches.
            if (::IsWindowEnabled(hWnd) && Text(hWnd) == caption) {
                return hWnd;
            }
        }
        Pause();
    }
    throw std::runtime_error("no window \"" + std::string(caption.begin(), caption.end()) + "\"");
}

// Waits for the window to be destroyed; one that is merely hidden still counts as open.
void WaitUntilGone(HWND hWnd) {
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (::IsWindow(hWnd)) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("a window stayed open");
        }
        Pause();
    }
}

HWND Item(HWND hDlg, int nID) {
    HWND hItem = ::GetDlgItem(hDlg, nID);
    if (hItem == nullptr) {
        throw std::runtime_error("no control " + std::to_string(nID));
    }
    return hItem;
}

// Returns after the button's handler has run, so its effects can be checked at once. For a button
// that opens a dialog use ClickAndGoOn.
void Click(HWND hDlg, int nID) {
    DWORD_PTR nIgnored = 0;
    // A click that opens a dialog would not come back until the dialog closes.
    if (!::SendMessageTimeoutW(Item(hDlg, nID), BM_CLICK, 0, 0, SMTO_NORMAL, 5000, &nIgnored)) {
        throw std::runtime_error("a click on " + std::to_string(nID) + " did not come back");
    }
}

// Posts the click and returns before it is handled, so the script must then wait for the window it
// opens or closes.
void ClickAndGoOn(HWND hDlg, int nID) {
    ::PostMessageW(Item(hDlg, nID), BM_CLICK, 0, 0);
}

// Replaces the whole text: selects it, deletes it with a backspace, then sends one character at a
// time so that the control handles them as typed input. An empty text just clears the field.
void Type(HWND hDlg, int nID, const std::u16string& text) {
    HWND hEdit = Item(hDlg, nID);
    // A combo box with an edit field types into that field.
    if (HWND hField = ::FindWindowExW(hEdit, nullptr, u"Edit", nullptr)) {
        hEdit = hField;
    }
    ::SendMessageW(hEdit, EM_SETSEL, 0, -1);
    ::SendMessageW(hEdit, WM_CHAR, VK_BACK, 0);
    for (char16_t ch : text) {
        ::SendMessageW(hEdit, WM_CHAR, ch, 0);
    }
}

// CB_SETCURSEL does not notify the parent, so CBN_SELCHANGE is sent by hand; otherwise the dialog
// would not react to the new choice. SelectRow does the same for list boxes.
void PickItem(HWND hDlg, int nID, int nIndex) {
    HWND hCombo = Item(hDlg, nID);
    ::SendMessageW(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
    ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(nID, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(hCombo));
}

void SelectRow(HWND hDlg, int nID, int nRow) {
    HWND hList = Item(hDlg, nID);
    ::SendMessageW(hList, LB_SETCURSEL, static_cast<WPARAM>(nRow), 0);
    ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(nID, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(hList));
}

// The mouse messages are posted because a double click may open a dialog, and sending would block
// until it closes. The row must be scrolled into view, as the point is in client coordinates.
void DoubleClickRow(HWND hDlg, int nID, int nRow) {
    HWND hList = Item(hDlg, nID);
    RECT rc{};
    char16_t szClass[64] = {};
    ::GetClassNameW(hList, szClass, 64);
    if (std::u16string(szClass) == u"ListBox") {
        ::SendMessageW(hList, LB_GETITEMRECT, static_cast<WPARAM>(nRow),
                       reinterpret_cast<LPARAM>(&rc));
    } else {
        // LVM_GETITEMRECT reads the wanted part of the row from rc.left before it overwrites the
        // rectangle.
        rc.left = LVIR_LABEL;
        ::SendMessageW(hList, LVM_GETITEMRECT, static_cast<WPARAM>(nRow),
                       reinterpret_cast<LPARAM>(&rc));
        SelectListViewRow(hDlg, nID, nRow);
    }
    // Aims 4 pixels inside the left edge at mid-height: top 20 and bottom 36 give y 28.
    LPARAM point = MAKELPARAM(rc.left + 4, (rc.top + rc.bottom) / 2);
    ::PostMessageW(hList, WM_LBUTTONDOWN, MK_LBUTTON, point);
    ::PostMessageW(hList, WM_LBUTTONUP, 0, point);
    ::PostMessageW(hList, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
    ::PostMessageW(hList, WM_LBUTTONUP, 0, point);
}

void SelectListViewRow(HWND hDlg, int nID, int nRow) {
    HWND hList = Item(hDlg, nID);
    LVITEMW item{};
    // Index -1 addresses all rows, and a zero state under this mask clears selection and focus
    // everywhere. A negative nRow therefore leaves nothing selected.
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(hList, LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(&item));
    if (nRow >= 0) {
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageW(hList, LVM_SETITEMSTATE, static_cast<WPARAM>(nRow),
                       reinterpret_cast<LPARAM>(&item));
    }
}

// Returns at most 511 characters; longer text is cut.
std::u16string Text(HWND hWnd) {
    char16_t szText[512] = {};
    ::GetWindowTextW(hWnd, szText, 512);
    return szText;
}

std::vector<std::u16string> ListBoxRows(HWND hDlg, int nID) {
    HWND hList = Item(hDlg, nID);
    std::vector<std::u16string> rows;
    auto nCount = static_cast<int>(::SendMessageW(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i) {
        // The extra unit holds the terminator that LB_GETTEXT writes and is dropped afterwards:
        // "abc" needs 4 units and is resized to 3.
        std::u16string row(static_cast<size_t>(::SendMessageW(hList, LB_GETTEXTLEN, i, 0)) + 1, 0);
        ::SendMessageW(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(row.data()));
        row.resize(row.size() - 1);
        rows.push_back(row);
    }
    return rows;
}

int ListBoxSelection(HWND hDlg, int nID) {
    return static_cast<int>(::SendMessageW(Item(hDlg, nID), LB_GETCURSEL, 0, 0));
}

std::vector<std::u16string> ComboItems(HWND hDlg, int nID) {
    HWND hCombo = Item(hDlg, nID);
    std::vector<std::u16string> items;
    auto nCount = static_cast<int>(::SendMessageW(hCombo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i) {
        std::u16string item(static_cast<size_t>(::SendMessageW(hCombo, CB_GETLBTEXTLEN, i, 0)) + 1,
                            0);
        ::SendMessageW(hCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
        item.resize(item.size() - 1);
        items.push_back(item);
    }
    return items;
}

int ComboSelection(HWND hDlg, int nID) {
    return static_cast<int>(::SendMessageW(Item(hDlg, nID), CB_GETCURSEL, 0, 0));
}

std::vector<std::u16string> ListViewRows(HWND hDlg, int nID) {
    HWND hList = Item(hDlg, nID);
    std::vector<std::u16string> rows;
    auto nCount = static_cast<int>(::SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i) {
        std::u16string row;
        // Joins the first two columns with a bar, as in "Home|index"; an empty second column still
        // leaves the bar, "Home|".
        for (int nCol = 0; nCol < 2; ++nCol) {
            char16_t szText[512] = {};
            LVITEMW item{};
            item.iSubItem = nCol;
            item.pszText = szText;
            item.cchTextMax = 512;
            ::SendMessageW(hList, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
            row += (nCol ? u"|" : u"") + std::u16string(szText);
        }
        rows.push_back(row);
    }
    return rows;
}

// Searching from -1 includes row 0. The result is the first selected row, or -1 when there is
// none.
int ListViewSelection(HWND hDlg, int nID) {
    return static_cast<int>(
        ::SendMessageW(Item(hDlg, nID), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

UINT ListViewState(HWND hDlg, int nID, int nRow) {
    return static_cast<UINT>(::SendMessageW(Item(hDlg, nID), LVM_GETITEMSTATE,
                                            static_cast<WPARAM>(nRow),
                                            LVIS_SELECTED | LVIS_FOCUSED));
}

std::u16string TreeItemText(HWND hTree, HTREEITEM hItem) {
    char16_t szText[256] = {};
    if (hItem != nullptr) {
        TVITEMW item{};
        item.mask = TVIF_HANDLE | TVIF_TEXT;
        item.hItem = hItem;
        item.pszText = szText;
        item.cchTextMax = 256;
        ::SendMessageW(hTree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    return szText;
}

// Walks depth-first with its own stack and returns the first match from the top of the tree,
// including items under collapsed parents. Null handles from missing children or siblings are
// pushed too and skipped when popped.
HTREEITEM FindTreeItem(HWND hTree, const std::u16string& text) {
    std::vector<HTREEITEM> pending{TreeView_GetRoot(hTree)};
    while (!pending.empty()) {
        HTREEITEM hItem = pending.back();
        pending.pop_back();
        if (hItem == nullptr) {
            continue;
        }
        if (TreeItemText(hTree, hItem) == text) {
            return hItem;
        }
        // The next sibling waits below the children, so the children come first.
        pending.push_back(TreeView_GetNextSibling(hTree, hItem));
        pending.push_back(TreeView_GetChild(hTree, hItem));
    }
    throw std::runtime_error("no tree item " + Utf8FromWide(text));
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

// The text is read before the click, since the box is destroyed by it. Waiting until it is gone
// keeps the next WaitForMessageBox from finding this same box.
std::u16string DismissMessageBox() {
    HWND hBox = WaitForMessageBox();
    std::u16string text = MessageBoxText(hBox);
    ClickAndGoOn(hBox, IDOK);
    WaitUntilGone(hBox);
    return text;
}

} // namespace ui
