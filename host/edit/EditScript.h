// A script of user actions for `tessaline edit --script`, carried out with real X input
// (xdotool) on the real windows, from a thread of its own while the editor's thread runs its
// dialogs. One action a line; blank lines and lines starting with '#' are skipped:
//
//   click LABEL            click the button, check box or tab labelled LABEL ('&' left out), or
//                          else the box that the label LABEL names ("Value:", "GROUP/LABEL:")
//   click-row TEXT         click the row showing TEXT in the dialog's list
//   double-click-row TEXT  double-click that row
//   click-tree ITEM        click the item ITEM of the dialog's tree view, scrolled into view
//                          first; only items whose parents are all open count, their text
//                          compared exactly
//   double-click-tree ITEM double-click that item
//   toggle-tree ITEM       click the + or - box beside that item, opening or closing it
//   type TEXT              replace the text of the focused box with TEXT, key by key
//   pick ITEM              pick ITEM in the dialog's drop-down list that holds it; when several
//                          do, the script stops and names them
//   pick LIST: ITEM        pick ITEM in the drop-down list labelled "LIST:" ("GROUP/LIST:" as
//                          for pick-colour)
//   pick-colour LABEL: NAME
//                          open the colour picker labelled "LABEL:" and click NAME in its popup:
//                          a colour's name, "transparent" or "More Colors..."; "GROUP/LABEL:"
//                          looks only in the group box GROUP (the first label of that text wins).
//                          After "More Colors..." the actions that follow are in the colour
//                          dialog, until it closes
//   ok | cancel            press the dialog's OK or Cancel button and wait until it has closed
//   wait CAPTION           wait until the dialog on top has this caption
//
// "The dialog" is the one on top. When the script has run, the editor closes once no dialog is
// left open.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace host {

struct ScriptAction {
    std::string verb;
    std::string argument;
    int line = 0;
};

// Throws std::runtime_error naming the line of an action it does not know.
std::vector<ScriptAction> ReadScript(const std::string& path);

class EditScript {
public:
    EditScript(std::vector<ScriptAction> actions, HWND hHost);
    ~EditScript();
    EditScript(const EditScript&) = delete;
    EditScript& operator=(const EditScript&) = delete;

    void Start();
    // After the host window closed: what went wrong, or "" when every action ran.
    std::string Failure();

private:
    static DWORD WINAPI ThreadMain(LPVOID pParam);
    void Run();

    std::vector<ScriptAction> m_actions;
    HWND m_hHost;
    DWORD m_dwUiThread;
    HANDLE m_hThread = nullptr;
    std::string m_strFailure;
};

} // namespace host
