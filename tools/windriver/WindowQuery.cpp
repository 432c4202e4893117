/*
 * Reads the state of windows and controls through window messages and enumeration, and finds
 * controls by the text they show. The dialog searches take the descendants or children of a window
 * in order, skip hidden ones, pick a way of reading by window class and return the first match, or
 * every match for combo boxes. Failure to find something is an ordinary result (null, -1 or an
 * empty structure), so these searches can serve as conditions for the polling wait, which is what
 * turns a lasting failure into an exception. Nothing is cached: each call asks the windows afresh.
 */
#include "tools/windriver/WindowQuery.h"

#include <prsht.h>

#include <cstring>
#include <stdexcept>
#include <thread>

namespace windriver {

namespace {

BOOL CALLBACK CollectVisible(HWND hWnd, LPARAM lParam) {
    if (::IsWindowVisible(hWnd)) {
        reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
    }
    return TRUE;
}

// Every descendant of hParent, in the order EnumChildWindows visits them.
BOOL CALLBACK CollectChild(HWND hWnd, LPARAM lParam) {
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
    return TRUE;
}

std::vector<HWND> Descendants(HWND hParent) {
    std::vector<HWND> children;
    ::EnumChildWindows(hParent, CollectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

// nWhich chooses the relation to hItem, such as child or next sibling; null comes back when there
// is no such item.
HTREEITEM NextTreeItem(HWND hTree, UINT nWhich, HTREEITEM hItem) {
    return reinterpret_cast<HTREEITEM>(
        ::SendMessageW(hTree, TVM_GETNEXTITEM, nWhich, reinterpret_cast<LPARAM>(hItem)));
}

} // namespace

// The first call measures, the second fills. Explicit lengths keep embedded nulls and add no
// terminator; for empty text n is 0 and the result is empty.
std::u16string Utf16(const std::string& text) {
    int n =
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::u16string wide(static_cast<size_t>(n), u'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

// Measures and fills like Utf16. The two trailing null arguments are mandatory, since CP_UTF8 does
// not permit a default character.
std::string Utf8(const std::u16string& text) {
    int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                  0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), n,
                          nullptr, nullptr);
    return narrow;
}

// Text longer than 511 characters is cut off, so a comparison with a longer text cannot succeed.
std::u16string WindowText(HWND hWnd) {
    char16_t szText[512] = {};
    ::GetWindowTextW(hWnd, szText, 512);
    return szText;
}

std::u16string ClassName(HWND hWnd) {
    char16_t szClass[64] = {};
    ::GetClassNameW(hWnd, szClass, 64);
    return szClass;
}

// The character after '&' is copied unseen, so "&File" gives "File" and "A && B" gives "A & B". An
// '&' at the very end has nothing to mark and stays.
std::u16string WithoutMnemonic(const std::u16string& text) {
    std::u16string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        plain += text[i];
    }
    return plain;
}

std::vector<HWND> ThreadWindows(DWORD dwThread) {
    std::vector<HWND> windows;
    ::EnumThreadWindows(dwThread, CollectVisible, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

HWND TopDialog(DWORD dwThread) {
    // EnumWindows goes from the top of the z-order down.
    std::vector<HWND> windows;
    ::EnumWindows(CollectVisible, reinterpret_cast<LPARAM>(&windows));
    for (HWND hWnd : windows) {
        // "#32770" is the system's window class for dialogs. A dialog that is disabled, as the
        // owner of a modal one normally is, gets passed over in favour of the one that takes
        // input.
        if (::IsWindowEnabled(hWnd) && ClassName(hWnd) == u"#32770" &&
            ::GetWindowThreadProcessId(hWnd, nullptr) == dwThread) {
            return hWnd;
        }
    }
    return nullptr;
}

std::vector<std::u16string> ListBoxRows(HWND hList) {
    std::vector<std::u16string> rows;
    // LB_ERR is -1, so a failed count gives no rows.
    auto nCount = static_cast<int>(::SendMessageW(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i) {
        // LB_GETTEXTLEN leaves out the terminator that LB_GETTEXT writes: "abc" needs 4 units here
        // and is trimmed to 3 afterwards.
        std::u16string row(static_cast<size_t>(::SendMessageW(hList, LB_GETTEXTLEN, i, 0)) + 1, 0);
        ::SendMessageW(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(row.data()));
        row.resize(row.size() - 1);
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::u16string> ComboItems(HWND hCombo) {
    std::vector<std::u16string> items;
    auto nCount = static_cast<int>(::SendMessageW(hCombo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i) {
        // As for list boxes, one extra unit holds the terminator and is dropped after the copy.
        std::u16string item(static_cast<size_t>(::SendMessageW(hCombo, CB_GETLBTEXTLEN, i, 0)) + 1,
                            0);
        ::SendMessageW(hCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
        item.resize(item.size() - 1);
        items.push_back(item);
    }
    return items;
}

// The buffer limits the text to 511 characters and a terminator. The message is sent while
// evaluating the argument of resize, so the buffer is still at full size when it is filled.
std::u16string ListViewItemText(HWND hList, int nRow, int nColumn) {
    std::u16string text(512, u'\0');
    LVITEMW item{};
    item.iSubItem = nColumn;
    item.pszText = text.data();
    item.cchTextMax = static_cast<int>(text.size());
    // The answer is the length of the text copied.
    text.resize(static_cast<size_t>(
        ::SendMessageW(hList, LVM_GETITEMTEXTW, nRow, reinterpret_cast<LPARAM>(&item))));
    return text;
}

// Compares the rows itself, so case matters, unlike with LB_FINDSTRINGEXACT. The first of several
// equal rows wins.
int ListBoxRow(HWND hList, const std::u16string& text) {
    std::vector<std::u16string> rows = ListBoxRows(hList);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] == text) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Starting at -1 searches from the first row. LVFI_STRING without LVFI_PARTIAL asks for the whole
// text, and it is the item's own text that is searched, not the other columns.
int ListViewRow(HWND hList, const std::u16string& text) {
    LVFINDINFOW find{};
    find.flags = LVFI_STRING;
    find.psz = text.c_str();
    return static_cast<int>(::SendMessageW(hList, LVM_FINDITEMW, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(&find)));
}

int TabItem(HWND hTabs, const std::u16string& text) {
    auto nCount = static_cast<int>(::SendMessageW(hTabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i) {
        // Fresh for each tab, so a tab whose text cannot be read compares as empty, not as the one
        // before it.
        char16_t szText[128] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = szText;
        item.cchTextMax = 128;
        ::SendMessageW(hTabs, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
        if (WithoutMnemonic(szText) == text) {
            return i;
        }
    }
    return -1;
}

// Push buttons, check boxes and radio buttons all have the class "Button", so one test covers
// them. For a button nRow stays -1; for a tab it is the index within the tab control.
FoundControl FindLabelled(HWND hDlg, const std::u16string& text) {
    for (HWND hWnd : Descendants(hDlg)) {
        if (!::IsWindowVisible(hWnd)) {
            continue;
        }
        std::u16string kind = ClassName(hWnd);
        if (kind == u"Button" && WithoutMnemonic(WindowText(hWnd)) == text) {
            return {hWnd, -1};
        }
        if (kind == u"SysTabControl32") {
            if (int nTab = TabItem(hWnd, text); nTab >= 0) {
                return {hWnd, nTab};
            }
        }
    }
    return {};
}

FoundControl FindRow(HWND hDlg, const std::u16string& text) {
    for (HWND hWnd : Descendants(hDlg)) {
        if (!::IsWindowVisible(hWnd)) {
            continue;
        }
        std::u16string kind = ClassName(hWnd);
        // Classes other than these two count as having no such row, so the search moves on to the
        // next control.
        int nRow = kind == u"ListBox"         ? ListBoxRow(hWnd, text)
                   : kind == u"SysListView32" ? ListViewRow(hWnd, text)
                                              : -1;
        if (nRow >= 0) {
            return {hWnd, nRow};
        }
    }
    return {};
}

std::vector<FoundControl> FindComboItems(HWND hDlg, const std::u16string& text) {
    // A property sheet answers with its current page; an answer of zero leaves hDlg as it was, so
    // a plain dialog is searched directly.
    if (auto hPage = reinterpret_cast<HWND>(::SendMessageW(hDlg, PSM_GETCURRENTPAGEHWND, 0, 0))) {
        hDlg = hPage;
    }
    std::vector<FoundControl> found;
    for (HWND hWnd : Descendants(hDlg)) {
        if (ClassName(hWnd) == u"ComboBox" && ::IsWindowVisible(hWnd)) {
            // Starting at -1 includes the first item. The whole text must match, but this message
            // ignores case.
            LRESULT nIndex = ::SendMessageW(hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>(text.c_str()));
            if (nIndex != CB_ERR) {
                found.push_back({hWnd, static_cast<int>(nIndex)});
            }
        }
    }
    return found;
}

// The previous sibling in z-order is normally the control created just before in the dialog. Only
// that one is looked at: anything between label and control, even a hidden window, gives "".
std::u16string LabelOf(HWND hControl) {
    HWND hLabel = ::GetWindow(hControl, GW_HWNDPREV);
    if (hLabel == nullptr || ClassName(hLabel) != u"Static") {
        return u"";
    }
    return WithoutMnemonic(WindowText(hLabel));
}

std::u16string TreeItemText(HWND hTree, HTREEITEM hItem) {
    char16_t szText[260] = {};
    // A null item asks the tree nothing and yields "".
    if (hItem != nullptr) {
        TVITEMW item{};
        item.mask = TVIF_HANDLE | TVIF_TEXT;
        item.hItem = hItem;
        item.pszText = szText;
        item.cchTextMax = 260;
        ::SendMessageW(hTree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    return szText;
}

// Keeps its own stack in place of recursion. With root A, its child B and A's sibling C, visiting
// A pushes C and then B, so the order is A, B, C.
HTREEITEM FindTreeItem(HWND hTree, const std::u16string& text) {
    std::vector<HTREEITEM> pending{NextTreeItem(hTree, TVGN_ROOT, nullptr)};
    while (!pending.empty()) {
        HTREEITEM hItem = pending.back();
        pending.pop_back();
        // Missing siblings and children, and the root of an empty tree, are pushed as null and
        // dropped here.
        if (hItem == nullptr) {
            continue;
        }
        if (TreeItemText(hTree, hItem) == text) {
            return hItem;
        }
        // The next sibling waits below the children, so the children come first.
        pending.push_back(NextTreeItem(hTree, TVGN_NEXT, hItem));
        pending.push_back(NextTreeItem(hTree, TVGN_CHILD, hItem));
    }
    return nullptr;
}

// Only items a person could see count: those whose parents are all open. A folder and a page
// of the same name differing only in case are told apart, as they are on the screen.
FoundTreeItem FindShownTreeItem(HWND hDlg, const std::u16string& text) {
    for (HWND hWnd : Descendants(hDlg)) {
        if (!::IsWindowVisible(hWnd) || ClassName(hWnd) != u"SysTreeView32") {
            continue;
        }
        // TVGN_NEXTVISIBLE has to start from a visible item, which the root is. Items scrolled out
        // of the window still count.
        for (HTREEITEM hItem = NextTreeItem(hWnd, TVGN_ROOT, nullptr); hItem != nullptr;
             hItem = NextTreeItem(hWnd, TVGN_NEXTVISIBLE, hItem)) {
            if (TreeItemText(hWnd, hItem) == text) {
                return {hWnd, hItem};
            }
        }
    }
    return {};
}

// Probes each pixel left of the text at mid-height, in the tree's client coordinates. If the
// button answers from x = 20 to 28, the result is 24.
POINT TreeButtonPoint(HWND hTree, HTREEITEM hItem, const RECT& rcText) {
    int nFirst = -1;
    int nLast = -1;
    int y = (rcText.top + rcText.bottom) / 2;
    for (int x = 0; x < rcText.left; ++x) {
        TVHITTESTINFO hit{};
        hit.pt = {x, y};
        ::SendMessageW(hTree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        // The item is compared as well as the flag, so that a button belonging to another item is
        // not taken.
        if (hit.hItem == hItem && (hit.flags & TVHT_ONITEMBUTTON) != 0) {
            nFirst = nFirst < 0 ? x : nFirst;
            nLast = x;
        }
    }
    return {nFirst < 0 ? -1 : (nFirst + nLast) / 2, y};
}

// Looks only at direct children, in z-order. With group box "Margins", then label "Left", then an
// edit field, asking for "Margins" and "Left" returns the edit field.
HWND ControlOfLabel(HWND hDlg, const std::u16string& group, const std::u16string& label) {
    if (auto hPage = reinterpret_cast<HWND>(::SendMessageW(hDlg, PSM_GETCURRENTPAGEHWND, 0, 0))) {
        hDlg = hPage;
    }
    // With no group given, labels count from the start and the group box test below is skipped.
    bool bInGroup = group.empty();
    for (HWND hChild = ::GetWindow(hDlg, GW_CHILD); hChild;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(hChild)) {
            continue;
        }
        auto dwStyle = static_cast<DWORD>(::GetWindowLongW(hChild, GWL_STYLE));
        std::u16string text = WithoutMnemonic(WindowText(hChild));
        // The button type is a number in the low style bits, not a set of flags, so it is masked
        // out and compared whole.
        if (!group.empty() && ClassName(hChild) == u"Button" &&
            (dwStyle & BS_TYPEMASK) == BS_GROUPBOX) {
            // Assigned at every group box, so a box with another title ends the wanted group.
            bInGroup = text == group;
            continue;
        }
        if (bInGroup && ClassName(hChild) == u"Static" && text == label) {
            // The next sibling is returned whatever it is, hidden or not, and is null when the
            // label comes last.
            return ::GetWindow(hChild, GW_HWNDNEXT);
        }
    }
    return nullptr;
}

// Only the first slash separates: "Page/Left/Right" means label "Left/Right" in group "Page". A
// leading slash gives an empty group, so "/A/B" finds the label "A/B" anywhere.
HWND ControlOfLabel(HWND hDlg, const std::u16string& groupAndLabel) {
    size_t slash = groupAndLabel.find(u'/');
    if (slash == std::u16string::npos) {
        return ControlOfLabel(hDlg, u"", groupAndLabel);
    }
    return ControlOfLabel(hDlg, groupAndLabel.substr(0, slash), groupAndLabel.substr(slash + 1));
}

// The condition is tested before the deadline, so it is checked at least once even with no
// patience. The calling thread sleeps between tests and dispatches no messages, so what it waits
// for has to come about on another thread.
void WaitFor(const std::function<bool()>& found, const std::string& failure,
             std::chrono::milliseconds patience) {
    // The steady clock keeps the deadline right if the system time is changed during the wait.
    auto deadline = std::chrono::steady_clock::now() + patience;
    while (!found()) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error(failure);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// A window that is merely hidden still exists and keeps this waiting.
void WaitUntilGone(HWND hWnd, const std::string& failure, std::chrono::milliseconds patience) {
    WaitFor([hWnd] { return !::IsWindow(hWnd); }, failure, patience);
}

} // namespace windriver
