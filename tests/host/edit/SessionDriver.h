// What the edit session tests share: menu files in a folder of their own, the native tessaline
// run beside the session (as another program changing the file), and the session's windows found
// and driven with real X input from the script's thread.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "host/menufile/MenuRecord.h"
#include "host/module/ExtensionModule.h"

namespace session_test {

// The Wine build's module ($TESSALINE_MODULE).
const host::ExtensionModule& Module();

// A fresh folder under /tmp, removed with what it holds at the end.
class Folder {
public:
    Folder();
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// A new menu with the defaults, at path; then the record a file holds.
void NewMenu(const std::string& path);
host::MenuRecord ReadMenu(const std::string& path);
std::vector<std::u16string> Texts(const host::MenuRecord& record);

// Runs the native tessaline with these arguments and waits for it; its exit status.
int RunTessaline(const std::vector<std::string>& args);

// The sheet or the message box on top of the thread's windows, once one shows.
HWND WaitForSheet(DWORD dwThread);
HWND WaitForMessageBox(DWORD dwThread);
std::u16string MessageBoxText(HWND hBox);
// Waits until none of the thread's dialogs is left.
void WaitForNoDialog(DWORD dwThread);

// Real X input: a click on a button by its identifier, on a row of a list box.
void ClickButton(HWND hDlg, int nID);
void ClickListRow(HWND hDlg, int nID, int nRow);
// The page on top of a sheet and the rows of its list box.
HWND CurrentPage(HWND hSheet);
std::vector<std::u16string> ListRows(HWND hDlg, int nID);

// A picture of the window among those for a person to look at; "" when it shows the window.
std::string TakePicture(HWND hWnd, const std::string& name);

} // namespace session_test
