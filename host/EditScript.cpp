/*
 * Plays a script of user actions against the dialogs of the host window's thread, mostly with real
 * mouse and key input from the xdotool program. ReadScript checks the file and makes the action
 * list; Start runs it on a separate thread. For each action Run waits for the front dialog, finds
 * the target through window messages, then clicks or types. Effects of input appear later, so it
 * polls with time limits. The first error ends the script and is kept for Failure, which waits for
 * the thread; success or not, the host window is asked to close at the end.
 */
#include "host/EditScript.h"

#include "host/ColourPopup.h"

#include <commctrl.h>
#include <prsht.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

// Passed on to xdotool, which needs the display settings of this process to reach the same screen.
extern char** environ;

namespace host {

namespace {

// The limit for one wait, not for the whole script: each wait sets its own deadline.
constexpr auto kPatience = std::chrono::seconds(15);

// The first call measures, the second converts. The length is passed explicitly, so no terminator
// is counted, and an empty text gives an empty string.
std::u16string Utf16(const std::string& text) {
    int n =
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::u16string wide(static_cast<size_t>(n), u'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

std::u16string WindowText(HWND hWnd) {
    // Text beyond 511 characters is cut off, so a longer caption can't match a script's argument.
    char16_t szText[512] = {};
    ::GetWindowTextW(hWnd, szText, 512);
    return szText;
}

// Gives a caption as it looks on the screen: "&Save && Close" becomes "Save & Close". Of each pair
// the second character is kept unseen, which is what turns "&&" into one "&"; a lone "&" at the
// end stays.
std::u16string WithoutMnemonic(std::u16string text) {
    std::u16string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        plain += text[i];
    }
    return plain;
}

std::u16string ClassName(HWND hWnd) {
    char16_t szClass[64] = {};
    ::GetClassNameW(hWnd, szClass, 64);
    return szClass;
}

// Runs one xdotool command and returns when it has finished, so commands take effect in order. No
// shell is involved: spaces and quotes in an argument reach xdotool unchanged. The caller passes
// at least the subcommand.
void Xdotool(std::vector<std::string> args) {
    // Inserted before any pointer is taken, because growing the vector may move its strings. The
    // argv entries point into this function's own copy.
    args.insert(args.begin(), "xdotool");
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) {
        throw std::runtime_error("cannot run xdotool");
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Death by a signal counts as failure too, as does any exit status but 0. After the insertion
    // args[1] is the subcommand, such as "mousemove".
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("xdotool " + args[1] + " failed");
    }
}

// Input reaches the editor's thread through the X server: give it time to arrive.
void Settle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
}

// Carries the wanted thread into the EnumWindows callback and the window found back out.
struct DialogSearch {
    DWORD dwThread;
    HWND hFound = nullptr;
};

// EnumWindows goes from the front window backwards, so the first match is the front dialog. A
// modal dialog disables its owner, and the enabled test thereby skips a dialog that waits beneath
// another. "#32770" is the system's window class for dialogs.
BOOL CALLBACK FindTopDialog(HWND hWnd, LPARAM lParam) {
    auto* pSearch = reinterpret_cast<DialogSearch*>(lParam);
    if (::IsWindowVisible(hWnd) && ::IsWindowEnabled(hWnd) && ClassName(hWnd) == u"#32770" &&
        ::GetWindowThreadProcessId(hWnd, nullptr) == pSearch->dwThread) {
        pSearch->hFound = hWnd;
        return FALSE;
    }
    return TRUE;
}

struct ControlSearch {
    std::u16string text;
    bool bRows;
    HWND hFound = nullptr;
    // The list row or the tab's index; it stays -1 when the match is a button, and Run tells the
    // two apart by that.
    int nRow = -1;
};

// Compares the rows itself because LB_FINDSTRINGEXACT ignores case, while here case counts.
int ListBoxRow(HWND hList, const std::u16string& text) {
    auto nCount = static_cast<int>(::SendMessageW(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i) {
        // LB_GETTEXT also writes a terminator: "Home" has length 4 and needs 5 places. The extra
        // one is removed below, or the comparison would fail on length.
        std::u16string row(static_cast<size_t>(::SendMessageW(hList, LB_GETTEXTLEN, i, 0)) + 1, 0);
        ::SendMessageW(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(row.data()));
        row.resize(row.size() - 1);
        if (row == text) {
            return i;
        }
    }
    return -1;
}

// The start index -1 means from the first row. LVFI_STRING wants the whole text but ignores case,
// unlike ListBoxRow. The message returns -1 for no match, as the other searches do.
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

// Called for the dialog's descendants at every depth, so controls on a property page inside a
// sheet are reached as well. Controls of a hidden page fail the visibility test, since that takes
// the parents into account.
BOOL CALLBACK FindControl(HWND hWnd, LPARAM lParam) {
    auto* pSearch = reinterpret_cast<ControlSearch*>(lParam);
    if (!::IsWindowVisible(hWnd)) {
        return TRUE;
    }
    std::u16string kind = ClassName(hWnd);
    if (!pSearch->bRows) {
        // Check boxes, radio buttons and group boxes are of class "Button" too; the first one with
        // this caption wins.
        if (kind == u"Button" && WithoutMnemonic(WindowText(hWnd)) == pSearch->text) {
            pSearch->hFound = hWnd;
            return FALSE;
        }
        // Tabs aren't windows of their own, so the match is the tab control together with the
        // tab's index.
        if (kind == u"SysTabControl32") {
            pSearch->nRow = TabItem(hWnd, pSearch->text);
            if (pSearch->nRow >= 0) {
                pSearch->hFound = hWnd;
                return FALSE;
            }
        }
        return TRUE;
    }
    // A window of any other class counts as having no such row, and the search goes on.
    int nRow = kind == u"ListBox"         ? ListBoxRow(hWnd, pSearch->text)
               : kind == u"SysListView32" ? ListViewRow(hWnd, pSearch->text)
                                          : -1;
    if (nRow >= 0) {
        pSearch->hFound = hWnd;
        pSearch->nRow = nRow;
        return FALSE;
    }
    return TRUE;
}

struct TreeSearch {
    std::u16string text;
    HWND hTree = nullptr;
    HTREEITEM hItem = nullptr;
};

HTREEITEM NextTreeItem(HWND hTree, UINT nWhich, HTREEITEM hItem) {
    return reinterpret_cast<HTREEITEM>(
        ::SendMessageW(hTree, TVM_GETNEXTITEM, nWhich, reinterpret_cast<LPARAM>(hItem)));
}

// Only items a person could see count: those whose parents are all open. A folder and a page
// of the same name differing only in case are told apart, as they are on the screen.
BOOL CALLBACK FindTreeItem(HWND hWnd, LPARAM lParam) {
    auto* pSearch = reinterpret_cast<TreeSearch*>(lParam);
    if (!::IsWindowVisible(hWnd) || ClassName(hWnd) != u"SysTreeView32") {
        return TRUE;
    }
    // TVGN_NEXTVISIBLE steps through items whose parents are open, including those scrolled out of
    // sight; Run checks the position before it clicks. Of several items with the same text the
    // topmost is taken.
    for (HTREEITEM hItem = NextTreeItem(hWnd, TVGN_ROOT, nullptr); hItem != nullptr;
         hItem = NextTreeItem(hWnd, TVGN_NEXTVISIBLE, hItem)) {
        char16_t szText[260] = {};
        TVITEMW item{};
        item.mask = TVIF_TEXT;
        item.hItem = hItem;
        item.pszText = szText;
        item.cchTextMax = 260;
        ::SendMessageW(hWnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        if (pSearch->text == szText) {
            pSearch->hTree = hWnd;
            pSearch->hItem = hItem;
            return FALSE;
        }
    }
    return TRUE;
}

// The middle of the + or - box left of an item, as the tree's own hit test finds it along the
// item's row; x is -1 when the item shows none.
POINT TreeButtonPoint(HWND hTree, HTREEITEM hItem, const RECT& rcText) {
    // First and last x at which the hit test reports this item's button. If it does so from 19 to
    // 27, the result is 23.
    int nFirst = -1;
    int nLast = -1;
    int y = (rcText.top + rcText.bottom) / 2;
    for (int x = 0; x < rcText.left; ++x) {
        TVHITTESTINFO hit{};
        hit.pt = {x, y};
        ::SendMessageW(hTree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        if (hit.hItem == hItem && (hit.flags & TVHT_ONITEMBUTTON) != 0) {
            nFirst = nFirst < 0 ? x : nFirst;
            nLast = x;
        }
    }
    return {nFirst < 0 ? -1 : (nFirst + nLast) / 2, y};
}

// The control a label names: the one after it, as the dialog manager takes it for the label's
// mnemonic. With a group, only labels that follow that group box, before the next one, count.
HWND ControlOfLabel(HWND hDlg, const std::u16string& group, const std::u16string& label) {
    // A property sheet's controls are on its page on top.
    if (auto hPage = reinterpret_cast<HWND>(::SendMessageW(hDlg, PSM_GETCURRENTPAGEHWND, 0, 0))) {
        // A dialog that doesn't know the message answers 0 and is then searched itself.
        hDlg = hPage;
    }
    // Without a group every label counts from the start; with one, none does until its box has
    // been passed.
    bool bInGroup = group.empty();
    for (HWND hChild = ::GetWindow(hDlg, GW_CHILD); hChild;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(hChild)) {
            continue;
        }
        auto dwStyle = static_cast<DWORD>(::GetWindowLongW(hChild, GWL_STYLE));
        std::u16string text = WithoutMnemonic(WindowText(hChild));
        // The button type is a number in the low bits of the style, not a single flag, so it must
        // be masked out before it is compared.
        if (!group.empty() && ClassName(hChild) == u"Button" &&
            (dwStyle & BS_TYPEMASK) == BS_GROUPBOX) {
            // Each further group box decides anew, which ends the wanted group at the next box.
            bInGroup = text == group;
            continue;
        }
        if (bInGroup && ClassName(hChild) == u"Static" && text == label) {
            // The next sibling in dialog order, whatever its class; null if the label is the last
            // one.
            return ::GetWindow(hChild, GW_HWNDNEXT);
        }
    }
    return nullptr;
}

} // namespace

// Reads one action per line: a verb, a space, and the rest as its argument. The whole file is
// checked before anything runs, so a misspelt verb near the end can't leave a script half played.
std::vector<ScriptAction> ReadScript(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error(path + ": cannot read it");
    }
    std::vector<ScriptAction> actions;
    std::string line;
    for (int nLine = 1; std::getline(in, line); ++nLine) {
        // Drops the carriage return of Windows line ends. Trailing spaces go too, so an argument
        // can't end in one.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
            line.pop_back();
        }
        size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos || line[start] == '#') {
            // Blank lines and comments still advance nLine, which keeps the numbers in messages
            // equal to those in the file.
            continue;
        }
        line = line.substr(start);
        size_t space = line.find(' ');
        // Only the first space separates: "click Save as" gives "click" and "Save as", and a
        // second space after the verb would belong to the argument. Without a space the argument
        // is empty.
        ScriptAction action{line.substr(0, space),
                            space == std::string::npos ? "" : line.substr(space + 1), nLine};
        static const char* const kVerbs[] = {"click",
                                             "click-row",
                                             "double-click-row",
                                             "click-tree",
                                             "double-click-tree",
                                             "toggle-tree",
                                             "type",
                                             "pick",
                                             "pick-colour",
                                             "ok",
                                             "cancel",
                                             "wait"};
        bool bKnown = false;
        for (const char* verb : kVerbs) {
            bKnown = bKnown || action.verb == verb;
        }
        if (!bKnown) {
            throw std::runtime_error(path + ": line " + std::to_string(nLine) +
                                     ": unknown action \"" + action.verb + "\"");
        }
        // Run cuts the argument at the first ": " without testing for it again, so its presence
        // must be settled here.
        if (action.verb == "pick-colour" && action.argument.find(": ") == std::string::npos) {
            throw std::runtime_error(path + ": line " + std::to_string(nLine) +
                                     ": pick-colour needs \"LABEL: NAME\"");
        }
        actions.push_back(action);
    }
    return actions;
}

// The host window must already exist, since its thread is looked up at once and identifies the
// dialogs that belong to the script.
EditScript::EditScript(std::vector<ScriptAction> actions, HWND hHost)
    : m_actions(std::move(actions)), m_hHost(hHost),
      m_dwUiThread(::GetWindowThreadProcessId(hHost, nullptr)) {}

// The thread works on this object, so the object can't go before the thread has ended.
EditScript::~EditScript() {
    if (m_hThread != nullptr) {
        ::WaitForSingleObject(m_hThread, INFINITE);
        ::CloseHandle(m_hThread);
    }
}

// Meant for one call per object: m_hThread has room for a single handle.
void EditScript::Start() {
    m_hThread = ::CreateThread(nullptr, 0, ThreadMain, this, 0, nullptr);
}

// Empty when the script succeeded. The wait comes first because the script's thread writes
// m_strFailure. Don't call this on the host's thread while the script still runs: Run sends that
// thread messages and needs it free to answer.
std::string EditScript::Failure() {
    if (m_hThread != nullptr) {
        ::WaitForSingleObject(m_hThread, INFINITE);
    }
    return m_strFailure;
}

DWORD WINAPI EditScript::ThreadMain(LPVOID pParam) {
    static_cast<EditScript*>(pParam)->Run();
    return 0;
}

// The thread's body. The lambdas up front look up, wait and click, and report trouble by throwing;
// the one catch block turns that into m_strFailure, so no such error leaves the thread.
void EditScript::Run() {
    auto topDialog = [this] {
        DialogSearch search{m_dwUiThread};
        ::EnumWindows(FindTopDialog, reinterpret_cast<LPARAM>(&search));
        return search.hFound;
    };
    auto waitForDialog = [&] {
        auto deadline = std::chrono::steady_clock::now() + kPatience;
        for (;;) {
            if (HWND hDlg = topDialog()) {
                return hDlg;
            }
            // The steady clock keeps the limit right even if the system time is changed meanwhile.
            if (std::chrono::steady_clock::now() > deadline) {
                throw std::runtime_error("no dialog is open");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    };
    auto waitUntilGone = [](HWND hWnd) {
        auto deadline = std::chrono::steady_clock::now() + kPatience;
        // Waits for destruction; a window that is merely hidden still counts as open.
        while (::IsWindow(hWnd)) {
            if (std::chrono::steady_clock::now() > deadline) {
                throw std::runtime_error("the dialog stayed open");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    };
    auto clickAt = [](HWND hWnd, POINT pt, int nClicks) {
        ::ClientToScreen(hWnd, &pt);
        // With --sync the command returns once the pointer has moved, so the click can't land at
        // the old place.
        Xdotool({"mousemove", "--sync", std::to_string(pt.x), std::to_string(pt.y)});
        // Two clicks 80 ms apart are close enough to count as a double click.
        Xdotool({"click", "--repeat", std::to_string(nClicks), "--delay", "80", "1"});
        Settle();
    };
    auto clickWindow = [&](HWND hWnd) {
        RECT rc{};
        ::GetClientRect(hWnd, &rc);
        // A client rectangle starts at 0, 0, so half its right and bottom is the middle: 200 by 24
        // gives 100, 12.
        clickAt(hWnd, {rc.right / 2, rc.bottom / 2}, 1);
    };
    auto find = [&](HWND hDlg, const std::string& text, bool bRows) {
        ControlSearch search{Utf16(text), bRows};
        ::EnumChildWindows(hDlg, FindControl, reinterpret_cast<LPARAM>(&search));
        if (search.hFound == nullptr) {
            throw std::runtime_error(std::string(bRows ? "no row \"" : "no control \"") + text +
                                     "\" in the dialog");
        }
        return search;
    };

    // The script line being played, for the error message; 0 means the failure belongs to no
    // single line.
    int nLine = 0;
    try {
        for (const ScriptAction& action : m_actions) {
            nLine = action.line;
            // Looked up afresh for each action, because the one before may have opened or closed a
            // dialog.
            HWND hDlg = waitForDialog();
            if (action.verb == "click") {
                ControlSearch control = find(hDlg, action.argument, false);
                if (control.nRow >= 0) {
                    RECT rc{};
                    ::SendMessageW(control.hFound, TCM_GETITEMRECT, control.nRow,
                                   reinterpret_cast<LPARAM>(&rc));
                    clickAt(control.hFound, {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2},
                            1);
                } else {
                    clickWindow(control.hFound);
                }
            } else if (action.verb == "click-row" || action.verb == "double-click-row") {
                ControlSearch row = find(hDlg, action.argument, true);
                RECT rc{};
                if (ClassName(row.hFound) == u"ListBox") {
                    ::SendMessageW(row.hFound, LB_GETITEMRECT, static_cast<WPARAM>(row.nRow),
                                   reinterpret_cast<LPARAM>(&rc));
                } else {
                    // LVM_GETITEMRECT reads from rc.left which part of the row is wanted, then
                    // overwrites the rectangle with the answer.
                    rc.left = LVIR_LABEL;
                    ::SendMessageW(row.hFound, LVM_GETITEMRECT, static_cast<WPARAM>(row.nRow),
                                   reinterpret_cast<LPARAM>(&rc));
                }
                // A point near the left edge, so that a row wider than its list is still hit
                // inside the window.
                clickAt(row.hFound, {rc.left + 6, (rc.top + rc.bottom) / 2},
                        action.verb == "click-row" ? 1 : 2);
            } else if (action.verb == "click-tree" || action.verb == "double-click-tree" ||
                       action.verb == "toggle-tree") {
                TreeSearch search{Utf16(action.argument)};
                ::EnumChildWindows(hDlg, FindTreeItem, reinterpret_cast<LPARAM>(&search));
                if (search.hItem == nullptr) {
                    throw std::runtime_error("no tree item \"" + action.argument +
                                             "\" is shown in the dialog");
                }
                // TVM_GETITEMRECT takes the item in the rectangle it fills.
                RECT rc{};
                // The handle's bytes go into the start of the rectangle; in a 64-bit build they
                // cover both left and top.
                std::memcpy(&rc, &search.hItem, sizeof search.hItem);
                RECT rcClient{};
                ::GetClientRect(search.hTree, &rcClient);
                // TRUE asks for the text's rectangle, not the whole row's. An item that is only
                // partly in view is refused too: in a tree 200 high, one from 190 to 206 fails.
                // Nothing is scrolled here, so the script has to bring the item into view.
                if (!::SendMessageW(search.hTree, TVM_GETITEMRECT, TRUE,
                                    reinterpret_cast<LPARAM>(&rc)) ||
                    rc.top < 0 || rc.bottom > rcClient.bottom) {
                    throw std::runtime_error("the tree item \"" + action.argument +
                                             "\" is scrolled out of view");
                }
                POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
                if (action.verb == "toggle-tree") {
                    // The text's rectangle gives the row's height and the limit of the search for
                    // the button on its left.
                    pt = TreeButtonPoint(search.hTree, search.hItem, rc);
                    if (pt.x < 0) {
                        throw std::runtime_error("the tree item \"" + action.argument +
                                                 "\" has no button");
                    }
                }
                clickAt(search.hTree, pt, action.verb == "double-click-tree" ? 2 : 1);
            } else if (action.verb == "type") {
                // Home, then Shift+End: the whole line of a one-line box is selected and replaced.
                Xdotool({"key", "--delay", "30", "Home", "shift+End"});
                // The keys go to whichever control has the focus, so an earlier action must have
                // put it there. The "--" ends xdotool's options, so text that starts with a dash
                // is typed like any other.
                Xdotool({"type", "--delay", "30", "--", action.argument});
                Settle();
            } else if (action.verb == "pick") {
                // A drop-down list's rows are drawn only while it is open: the choice is made as
                // the list's keyboard interface would, by its index, with the box's notification.
                std::u16string item = Utf16(action.argument);
                HWND hCombo = nullptr;
                LRESULT nIndex = CB_ERR;
                // Takes the first visible combo box directly on the dialog that holds the item,
                // whole text but in any case. The loop ends at the hit, so hCombo and nIndex
                // belong together.
                for (HWND hChild = ::GetWindow(hDlg, GW_CHILD); hChild && nIndex == CB_ERR;
                     hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
                    if (ClassName(hChild) == u"ComboBox" && ::IsWindowVisible(hChild)) {
                        hCombo = hChild;
                        nIndex = ::SendMessageW(hChild, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>(item.c_str()));
                    }
                }
                if (nIndex == CB_ERR) {
                    throw std::runtime_error("no list holds \"" + action.argument + "\"");
                }
                clickWindow(hCombo);
                // The click opened the list and gave the box the focus; Escape closes it without a
                // choice. CB_SETCURSEL notifies nobody, so without the CBN_SELCHANGE sent after it
                // the dialog would show the new item but not act on it.
                Xdotool({"key", "Escape"});
                ::SendMessageW(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
                ::SendMessageW(::GetParent(hCombo), WM_COMMAND,
                               MAKEWPARAM(::GetDlgCtrlID(hCombo), CBN_SELCHANGE),
                               reinterpret_cast<LPARAM>(hCombo));
                Settle();
            } else if (action.verb == "pick-colour") {
                // In "Hover/Text: Red" the colon is at 10: the label part is "Hover/Text:", its
                // colon kept because it must equal the label's full caption, and the name "Red"
                // starts at 12. The slash then splits off the group "Hover" and leaves "Text:".
                size_t colon = action.argument.find(": ");
                std::u16string label = Utf16(action.argument.substr(0, colon + 1));
                std::u16string name = Utf16(action.argument.substr(colon + 2));
                std::u16string group;
                if (size_t slash = label.find(u'/'); slash != std::u16string::npos) {
                    group = label.substr(0, slash);
                    label = label.substr(slash + 1);
                }
                HWND hPicker = ControlOfLabel(hDlg, group, label);
                if (hPicker == nullptr) {
                    throw std::runtime_error("no control labelled \"" +
                                             action.argument.substr(0, colon + 1) + "\"");
                }
                clickWindow(hPicker);
                auto deadline = std::chrono::steady_clock::now() + kPatience;
                HWND hPopup = nullptr;
                // The popup opens on the host's thread some time after the click, so it is polled
                // for.
                while ((hPopup = FindColourPopup(m_dwUiThread)) == nullptr) {
                    if (std::chrono::steady_clock::now() > deadline) {
                        throw std::runtime_error("no colour popup opened");
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                POINT pt{};
                if (!ColourChoicePoint(hPopup, name, &pt)) {
                    throw std::runtime_error("the popup offers no \"" +
                                             action.argument.substr(colon + 2) + "\"");
                }
                // Over the choice first, so that the popup marks it, then the click takes it.
                clickAt(hPopup, pt, 1);
                // The next action must not start while the popup is still closing.
                waitUntilGone(hPopup);
            } else if (action.verb == "ok" || action.verb == "cancel") {
                // Found by its standard ID, so the button's caption doesn't matter.
                HWND hButton = ::GetDlgItem(hDlg, action.verb == "ok" ? IDOK : IDCANCEL);
                if (hButton == nullptr || !::IsWindowVisible(hButton)) {
                    throw std::runtime_error("the dialog has no " + action.verb + " button");
                }
                clickWindow(hButton);
                // A dialog that refuses to close fails the script after the time limit. Where OK
                // first brings up another dialog over this one, the script must use "click", which
                // doesn't wait for the closing.
                waitUntilGone(hDlg);
            } else if (action.verb == "wait") {
                auto deadline = std::chrono::steady_clock::now() + kPatience;
                // The title must match in full, case included. With no dialog open at all,
                // waitForDialog gives up by its own deadline.
                while (WindowText(waitForDialog()) != Utf16(action.argument)) {
                    if (std::chrono::steady_clock::now() > deadline) {
                        throw std::runtime_error("no dialog \"" + action.argument + "\"");
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
            }
        }
        // From here on a failure concerns the script as a whole: a script has to close every
        // dialog it leads to.
        nLine = 0;
        auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (topDialog() != nullptr) {
            if (std::chrono::steady_clock::now() > deadline) {
                throw std::runtime_error("dialogs are still open after the last action");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    } catch (const std::exception& e) {
        m_strFailure =
            (nLine ? "script line " + std::to_string(nLine) + ": " : "script: ") + e.what();
        // Whatever is still open is cancelled: a failed script changes nothing more.
        for (int i = 0; i < 100; ++i) {
            // Looked up each round, since cancelling one dialog uncovers the one beneath. The
            // count limits this to about five seconds if a dialog won't close.
            HWND hDlg = topDialog();
            if (hDlg == nullptr) {
                break;
            }
            ::PostMessageW(hDlg, WM_COMMAND, IDCANCEL, 0);
            // The cancel was posted, not sent, so this thread doesn't hang on a dialog that is
            // slow to answer; the pause gives it time to act.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ::PostMessageW(m_hHost, WM_CLOSE, 0, 0);
}

} // namespace host
