/*
 * Reads a script of user actions and plays it on the editor's dialogs from a second thread.
 * ReadScript checks each verb against the same table that Run later dispatches through. For each
 * action Run waits for a dialog on top and passes it to the handler, which finds the control, acts
 * on it with mouse or keys, and throws to stop the script. Run turns an exception into the failure
 * text and cancels what is open; either way it then posts WM_CLOSE to the host window. Failure
 * waits for the thread to end before it reads that text, so the two threads share it without a
 * lock.
 */
#include "host/edit/EditScript.h"

#include "tools/windriver/ColourPopup.h"
#include "tools/windriver/WindowQuery.h"
#include "tools/windriver/XInput.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace host {

namespace {

namespace wd = windriver;

// What an action sees: the dialog on top when it starts and the editor's thread.
struct ScriptStep {
    // Refers into the script's own list, so a step is good for the length of the handler's call.
    const ScriptAction& action;
    HWND hDlg;
    DWORD dwUiThread;
};

using ActionHandler = void (*)(const ScriptStep&);

void Fail(const std::string& what) {
    throw std::runtime_error(what);
}

// A control named by a label before it ("Value:", or "GROUP/LABEL:"), the colon optional.
HWND LabelledBox(HWND hDlg, const std::string& name) {
    std::u16string label = wd::Utf16(name);
    HWND hWnd = wd::ControlOfLabel(hDlg, label);
    // The name is tried as given first: "Value" looks for "Value" and only then for "Value:".
    if (hWnd == nullptr && !label.empty() && label.back() != u':') {
        hWnd = wd::ControlOfLabel(hDlg, label + u":");
    }
    return hWnd;
}

// Buttons, check boxes and tabs are looked up first and win over a box whose label has the same
// text.
void Click(const ScriptStep& step) {
    wd::FoundControl control = wd::FindLabelled(step.hDlg, wd::Utf16(step.action.argument));
    if (control.hWnd == nullptr) {
        // A box is clicked by its label, as a person clicks into the box beside it.
        HWND hBox = LabelledBox(step.hDlg, step.action.argument);
        if (hBox == nullptr) {
            Fail("no control \"" + step.action.argument + "\" in the dialog");
        }
        // A disabled window takes no mouse input, so the click would be lost and a later "type"
        // would reach some other control.
        if (!::IsWindowEnabled(hBox)) {
            Fail("the box \"" + step.action.argument + "\" is disabled");
        }
        // A box 200 wide and 20 high is clicked at (12, 10); one narrower than 24 is clicked in
        // its middle.
        RECT rc{};
        ::GetClientRect(hBox, &rc);
        // Into the text of a box, left of a drop-down arrow.
        wd::ClickAt(hBox, {std::min<LONG>(rc.right / 2, 12), rc.bottom / 2});
        return;
    }
    // A negative row means the control itself was found; otherwise the row is the index of a tab
    // in a tab control.
    if (control.nRow < 0) {
        wd::ClickWindow(control.hWnd);
        return;
    }
    RECT rc{};
    ::SendMessageW(control.hWnd, TCM_GETITEMRECT, static_cast<WPARAM>(control.nRow),
                   reinterpret_cast<LPARAM>(&rc));
    wd::ClickAt(control.hWnd, {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
}

void ClickRow(const ScriptStep& step, int nClicks) {
    wd::FoundControl row = wd::FindRow(step.hDlg, wd::Utf16(step.action.argument));
    if (row.hWnd == nullptr) {
        Fail("no row \"" + step.action.argument + "\" in the dialog");
    }
    RECT rc{};
    // List boxes and list views use different messages for a row's rectangle. Whatever FindRow
    // returns that is not a ListBox is asked as a list view.
    if (wd::ClassName(row.hWnd) == u"ListBox") {
        ::SendMessageW(row.hWnd, LB_GETITEMRECT, static_cast<WPARAM>(row.nRow),
                       reinterpret_cast<LPARAM>(&rc));
    } else {
        // LVM_GETITEMRECT reads from rc.left which part of the item is wanted, then overwrites the
        // rectangle. LVIR_LABEL keeps the click on the text and off an icon or check box before
        // it.
        rc.left = LVIR_LABEL;
        ::SendMessageW(row.hWnd, LVM_GETITEMRECT, static_cast<WPARAM>(row.nRow),
                       reinterpret_cast<LPARAM>(&rc));
    }
    // A row spanning 40 to 300 across and 20 to 36 down is clicked at (46, 28).
    wd::ClickAt(row.hWnd, {rc.left + 6, (rc.top + rc.bottom) / 2}, nClicks);
}

// kOnce and kTwice aim at the middle of the item's text, kButton at the box that opens or closes
// the item.
enum class TreeClick { kOnce, kTwice, kButton };

void ClickTree(const ScriptStep& step, TreeClick how) {
    const std::string& text = step.action.argument;
    wd::FoundTreeItem found = wd::FindShownTreeItem(step.hDlg, wd::Utf16(text));
    if (found.hItem == nullptr) {
        Fail("no tree item \"" + text + "\" is shown in the dialog");
    }
    // An item scrolled out of view is scrolled in first, as a person scrolls to it.
    ::SendMessageW(found.hTree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(found.hItem));
    // TVM_GETITEMRECT takes the item in the rectangle it fills.
    RECT rc{};
    // Copies the handle's bytes over the start of rc, which has room for a 4-byte or an 8-byte
    // handle. memcpy avoids writing through a pointer of another type.
    std::memcpy(&rc, &found.hItem, sizeof found.hItem);
    RECT rcClient{};
    ::GetClientRect(found.hTree, &rcClient);
    // TRUE asks for the rectangle of the text alone, so that its middle lies on the text. The
    // message returns FALSE for an item that is not visible. One cut off at an edge is refused
    // too: with a client area 100 high, an item from 90 to 106 fails because 106 > 100.
    if (!::SendMessageW(found.hTree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rc)) ||
        rc.top < 0 || rc.bottom > rcClient.bottom) {
        Fail("the tree item \"" + text + "\" cannot be scrolled into view");
    }
    POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    if (how == TreeClick::kButton) {
        pt = wd::TreeButtonPoint(found.hTree, found.hItem, rc);
        // A negative x is how TreeButtonPoint reports an item without a button.
        if (pt.x < 0) {
            Fail("the tree item \"" + text + "\" has no button");
        }
    }
    wd::ClickAt(found.hTree, pt, how == TreeClick::kTwice ? 2 : 1);
}

// The action names no box: the keys go to the one that has the focus, so the script has to focus
// it beforehand, for instance with "click".
void Type(const ScriptStep& step) {
    // Home, then Shift+End: the whole line of a one-line box is selected and replaced.
    wd::PressKeys(step.hDlg, {"Home", "shift+End"});
    wd::TypeText(step.hDlg, step.action.argument);
}

// "LIST: ITEM" names the list by its label; otherwise the item must be in one list only.
wd::FoundControl ListItemToPick(const ScriptStep& step) {
    const std::string& argument = step.action.argument;
    // "Size: Large" splits into the label "Size:" and the item "Large". If that label does not
    // lead to a combo box, the whole argument is looked up as an item below, so an item with ": "
    // in its own text can still be picked.
    if (size_t colon = argument.find(": "); colon != std::string::npos) {
        HWND hList = LabelledBox(step.hDlg, argument.substr(0, colon + 1));
        if (hList != nullptr && wd::ClassName(hList) == u"ComboBox") {
            std::string item = argument.substr(colon + 2);
            std::u16string wide = wd::Utf16(item);
            // Starting at -1 searches from the first row on. The whole text must match, though
            // upper and lower case count as equal.
            LRESULT nIndex = ::SendMessageW(hList, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>(wide.c_str()));
            if (nIndex == CB_ERR) {
                Fail("the list \"" + argument.substr(0, colon + 1) + "\" holds no \"" + item +
                     "\"");
            }
            return {hList, static_cast<int>(nIndex)};
        }
    }
    std::vector<wd::FoundControl> found = wd::FindComboItems(step.hDlg, wd::Utf16(argument));
    if (found.empty()) {
        Fail("no list holds \"" + argument + "\"");
    }
    if (found.size() > 1) {
        std::string lists;
        for (const wd::FoundControl& list : found) {
            std::u16string label = wd::LabelOf(list.hWnd);
            lists += (lists.empty() ? "" : ", ") +
                     (label.empty() ? std::string("one without a label") : wd::Utf8(label));
        }
        Fail("\"" + argument + "\" is in several lists (" + lists +
             "): say which, as \"LIST: ITEM\"");
    }
    return found.front();
}

void Pick(const ScriptStep& step) {
    // A drop-down list's rows are drawn only while it is open: the choice is made as the list's
    // keyboard interface would, by its index, with the box's notification.
    wd::FoundControl combo = ListItemToPick(step);
    // CB_SETCURSEL would work on a disabled list as well, so without this test the script could
    // make a choice that a person cannot.
    if (!::IsWindowEnabled(combo.hWnd)) {
        Fail("the list holding \"" + step.action.argument + "\" is disabled");
    }
    wd::ClickWindow(combo.hWnd);
    // Escape closes the list that the click opened. CB_SETCURSEL sends no CBN_SELCHANGE of its
    // own, so the parent is sent one afterwards; without it the dialog would not hear of the new
    // choice.
    wd::PressKeys(combo.hWnd, {"Escape"});
    ::SendMessageW(combo.hWnd, CB_SETCURSEL, static_cast<WPARAM>(combo.nRow), 0);
    ::SendMessageW(::GetParent(combo.hWnd), WM_COMMAND,
                   MAKEWPARAM(::GetDlgCtrlID(combo.hWnd), CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(combo.hWnd));
}

void PickColour(const ScriptStep& step) {
    const std::string& argument = step.action.argument;
    // Not tested for npos, because ReadScript refuses a pick-colour without ": ".
    size_t colon = argument.find(": ");
    std::u16string label = wd::Utf16(argument.substr(0, colon + 1));
    std::u16string name = wd::Utf16(argument.substr(colon + 2));
    std::u16string group;
    // "Border/Line: Red" gives the group "Border", the label "Line:" and the name "Red". Without a
    // slash the group stays empty.
    if (size_t slash = label.find(u'/'); slash != std::u16string::npos) {
        group = label.substr(0, slash);
        label = label.substr(slash + 1);
    }
    HWND hPicker = wd::ControlOfLabel(step.hDlg, group, label);
    if (hPicker == nullptr) {
        Fail("no control labelled \"" + argument.substr(0, colon + 1) + "\"");
    }
    wd::ClickWindow(hPicker);
    HWND hPopup = nullptr;
    // The popup is opened by the editor's thread some time after the click, so it is polled for;
    // the condition also stores its handle for the steps below.
    wd::WaitFor([&] { return (hPopup = wd::FindColourPopup(step.dwUiThread)) != nullptr; },
                "no colour popup opened");
    POINT pt{};
    if (!wd::ColourChoicePoint(hPopup, name, &pt)) {
        Fail("the popup offers no \"" + argument.substr(colon + 2) + "\"");
    }
    // Over the choice first, so that the popup marks it, then the click takes it.
    wd::ClickAt(hPopup, pt);
    if (name == u"More Colors...") {
        // The popup stays while the colour dialog runs: the next actions are in that dialog.
        wd::WaitFor(
            [&] {
                // The dialog that holds the picker is on top until the colour dialog opens, so
                // finding a dialog is not enough: it must be a different one.
                HWND hTop = wd::TopDialog(step.dwUiThread);
                return hTop != nullptr && hTop != step.hDlg;
            },
            "no colour dialog opened");
        return;
    }
    // Keeps the next action from starting while the popup is still on the screen.
    wd::WaitUntilGone(hPopup, "the dialog stayed open");
}

void Close(const ScriptStep& step, int nButton, const char* name) {
    HWND hButton = ::GetDlgItem(step.hDlg, nButton);
    if (hButton == nullptr || !::IsWindowVisible(hButton)) {
        Fail(std::string("the dialog has no ") + name + " button");
    }
    // Waiting until the dialog has gone keeps the next action from finding it still on top. A
    // dialog that refuses to close ends the script here.
    wd::ClickWindow(hButton);
    wd::WaitUntilGone(step.hDlg, "the dialog stayed open");
    // A colour popup that ran this dialog (More Colors...) ends with it.
    wd::WaitFor([&] { return wd::FindColourPopup(step.dwUiThread) == nullptr; },
                "the colour popup stayed open");
}

void Wait(const ScriptStep& step) {
    std::u16string caption = wd::Utf16(step.action.argument);
    // Holds the top dialog seen at the last poll. After a failure it tells a dialog with another
    // caption, where the first message is right, from no dialog at all.
    HWND hDlg = step.hDlg;
    try {
        wd::WaitFor(
            [&] {
                hDlg = wd::TopDialog(step.dwUiThread);
                return hDlg != nullptr && wd::WindowText(hDlg) == caption;
            },
            "no dialog \"" + step.action.argument + "\"");
    } catch (const std::runtime_error&) {
        // With nothing open at all the script says so, as before any action.
        if (hDlg == nullptr) {
            // Throws its own message if still nothing opens; if a dialog does appear meanwhile,
            // the caption's message is thrown after all.
            wd::WaitFor([&] { return (hDlg = wd::TopDialog(step.dwUiThread)) != nullptr; },
                        "no dialog is open");
        }
        throw;
    }
}

// The handler is a plain function pointer, so a lambda in the table cannot capture anything; click
// counts and button ids are written into its body.
struct Verb {
    const char* name;
    ActionHandler handler;
};

// The script's language: each verb and what it does (see EditScript.h).
const Verb kVerbs[] = {
    {"click", Click},
    {"click-row", [](const ScriptStep& step) { ClickRow(step, 1); }},
    {"double-click-row", [](const ScriptStep& step) { ClickRow(step, 2); }},
    {"click-tree", [](const ScriptStep& step) { ClickTree(step, TreeClick::kOnce); }},
    {"double-click-tree", [](const ScriptStep& step) { ClickTree(step, TreeClick::kTwice); }},
    {"toggle-tree", [](const ScriptStep& step) { ClickTree(step, TreeClick::kButton); }},
    {"type", Type},
    {"pick", Pick},
    {"pick-colour", PickColour},
    {"ok", [](const ScriptStep& step) { Close(step, IDOK, "ok"); }},
    {"cancel", [](const ScriptStep& step) { Close(step, IDCANCEL, "cancel"); }},
    {"wait", Wait},
};

// Returns null for an unknown verb; the comparison is case-sensitive.
ActionHandler HandlerOf(const std::string& verb) {
    for (const Verb& entry : kVerbs) {
        if (verb == entry.name) {
            return entry.handler;
        }
    }
    return nullptr;
}

} // namespace

std::vector<ScriptAction> ReadScript(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error(path + ": cannot read it");
    }
    std::vector<ScriptAction> actions;
    std::string line;
    for (int nLine = 1; std::getline(in, line); ++nLine) {
        // Removes the '\r' of CR LF line ends, without which "ok\r" would be an unknown verb. An
        // argument therefore cannot end in a space.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
            line.pop_back();
        }
        size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos || line[start] == '#') {
            continue;
        }
        line = line.substr(start);
        // Splits at the first space only: "click Save as" gives "click" and "Save as". Further
        // spaces stay in the argument, and a line without a space is all verb.
        size_t space = line.find(' ');
        ScriptAction action{line.substr(0, space),
                            space == std::string::npos ? "" : line.substr(space + 1), nLine};
        std::string where = path + ": line " + std::to_string(nLine) + ": ";
        // Reported before any window is touched. Run calls the handler without testing for null
        // and relies on this check.
        if (HandlerOf(action.verb) == nullptr) {
            throw std::runtime_error(where + "unknown action \"" + action.verb + "\"");
        }
        if (action.verb == "pick-colour" && action.argument.find(": ") == std::string::npos) {
            throw std::runtime_error(where + "pick-colour needs \"LABEL: NAME\"");
        }
        actions.push_back(action);
    }
    return actions;
}

EditScript::EditScript(std::vector<ScriptAction> actions, HWND hHost)
    : m_actions(std::move(actions)), m_hHost(hHost),
      m_dwUiThread(::GetWindowThreadProcessId(hHost, nullptr)) {}

// The thread works on this object's members, so they may not be destroyed before it has ended.
EditScript::~EditScript() {
    if (m_hThread != nullptr) {
        ::WaitForSingleObject(m_hThread, INFINITE);
        ::CloseHandle(m_hThread);
    }
}

// To be called once per object, since m_hThread holds a single thread.
void EditScript::Start() {
    m_hThread = ::CreateThread(nullptr, 0, ThreadMain, this, 0, nullptr);
}

// Blocks until Run has returned. Run may itself be waiting for the editor's thread to open or
// close a dialog, so that thread calls this after its message loop.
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

void EditScript::Run() {
    int nLine = 0;
    try {
        for (const ScriptAction& action : m_actions) {
            // Kept outside the try block so that the handler below can name the line that failed.
            nLine = action.line;
            HWND hDlg = nullptr;
            wd::WaitFor([&] { return (hDlg = wd::TopDialog(m_dwUiThread)) != nullptr; },
                        "no dialog is open");
            HandlerOf(action.verb)({action, hDlg, m_dwUiThread});
        }
        nLine = 0;
        wd::WaitFor([this] { return wd::TopDialog(m_dwUiThread) == nullptr; },
                    "dialogs are still open after the last action");
    } catch (const std::exception& e) {
        m_strFailure =
            (nLine ? "script line " + std::to_string(nLine) + ": " : "script: ") + e.what();
        // Whatever is still open is cancelled: a failed script changes nothing more.
        for (int i = 0; i < 100; ++i) {
            // 100 rounds of 50 ms bound this to about five seconds if a dialog ignores the cancel.
            // The message is posted, not sent, so this thread does not block on the dialog, and
            // the pause gives it time to close before the next look.
            HWND hDlg = wd::TopDialog(m_dwUiThread);
            if (hDlg == nullptr) {
                break;
            }
            ::PostMessageW(hDlg, WM_COMMAND, IDCANCEL, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ::PostMessageW(m_hHost, WM_CLOSE, 0, 0);
}

} // namespace host
