// Driving the editor's modal dialogs as a user would: the test's thread runs the modal call, a
// second thread sends the messages that clicks, typing and picking cause, then checks the windows.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace ui {

// Runs modal() on this thread while script() runs on a thread of its own; when the script fails
// or ends with dialogs still open, they are cancelled so that modal() returns. Answers modal()'s
// result.
INT_PTR Run(const std::function<INT_PTR()>& modal, const std::function<void()>& script);

// The visible, enabled top-level window of the modal thread with this caption (the one on top of
// any others of that caption). Throws when none appears within a few seconds.
HWND WaitForWindow(const std::u16string& caption);
// Waits until the window is destroyed; throws when it stays.
void WaitUntilGone(HWND hWnd);

HWND Item(HWND hDlg, int nID);
// A click on a button whose handler opens no dialog: returns after the handler.
void Click(HWND hDlg, int nID);
// A click on a button that opens a dialog or ends one: returns at once.
void ClickAndGoOn(HWND hDlg, int nID);
// Replaces the text of an edit control key by key, as typing over a selection does.
void Type(HWND hDlg, int nID, const std::u16string& text);
// Picks an item of a drop-down list: the selection, then the notification the list sends.
void PickItem(HWND hDlg, int nID, int nIndex);
// Selects a row of a list box (or none with -1), with the notification a click sends.
void SelectRow(HWND hDlg, int nID, int nRow);
// Double-clicks a row of a list box or of a list view; returns at once.
void DoubleClickRow(HWND hDlg, int nID, int nRow);
// Selects and focuses one row of a list view (or none with -1).
void SelectListViewRow(HWND hDlg, int nID, int nRow);

std::u16string Text(HWND hWnd);
std::vector<std::u16string> ListBoxRows(HWND hDlg, int nID);
int ListBoxSelection(HWND hDlg, int nID);
std::vector<std::u16string> ComboItems(HWND hDlg, int nID);
int ComboSelection(HWND hDlg, int nID);
// Column texts of every row: "text|url".
std::vector<std::u16string> ListViewRows(HWND hDlg, int nID);
int ListViewSelection(HWND hDlg, int nID);
UINT ListViewState(HWND hDlg, int nID, int nRow);
// The text of a tree view's item; "" for no item.
std::u16string TreeItemText(HWND hTree, HTREEITEM hItem);
// The first item of a tree view showing text, depth first; throws when there is none.
HTREEITEM FindTreeItem(HWND hTree, const std::u16string& text);

// The page on top of a property sheet.
HWND CurrentPage(HWND hSheet);

// The framework's message box (captioned with the program's name), once it shows.
HWND WaitForMessageBox();
// The text of a message box.
std::u16string MessageBoxText(HWND hBox);
// The framework's message box: its text, then dismissed with OK.
std::u16string DismissMessageBox();

} // namespace ui
