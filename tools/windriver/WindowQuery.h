// Finding windows as a person sees them: dialogs on top, controls by their label or text, rows of
// lists, items of tree views; and waiting, with a deadline, until something shows.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace windriver {

std::u16string Utf16(const std::string& text);
std::string Utf8(const std::u16string& text);

std::u16string WindowText(HWND hWnd);
std::u16string ClassName(HWND hWnd);
// The text as shown: '&' marks the next letter as the mnemonic and is not drawn.
std::u16string WithoutMnemonic(const std::u16string& text);

// The visible, enabled dialog of the thread nearest the top, or null.
HWND TopDialog(DWORD dwThread);
// The visible top-level windows of the thread, top first.
std::vector<HWND> ThreadWindows(DWORD dwThread);

std::vector<std::u16string> ListBoxRows(HWND hList);
std::vector<std::u16string> ComboItems(HWND hCombo);
// The text of a list view's row in one of its columns (0: the item's own).
std::u16string ListViewItemText(HWND hList, int nRow, int nColumn);
// The row of a list box or list view showing text exactly, or -1.
int ListBoxRow(HWND hList, const std::u16string& text);
int ListViewRow(HWND hList, const std::u16string& text);
// The tab labelled text (its mnemonic left out), or -1.
int TabItem(HWND hTabs, const std::u16string& text);

// A control of a dialog found by what it shows; nRow is the tab or row it shows it on, else -1.
struct FoundControl {
    HWND hWnd = nullptr;
    int nRow = -1;
};
// A button or tab labelled text (mnemonic left out).
FoundControl FindLabelled(HWND hDlg, const std::u16string& text);
// A list box or list view with a row showing text.
FoundControl FindRow(HWND hDlg, const std::u16string& text);
// Every visible combo box of the dialog (on a property sheet, of its page on top) that lists
// text, each with the index of the item, in the dialog's order.
std::vector<FoundControl> FindComboItems(HWND hDlg, const std::u16string& text);
// The text of the label that names a control: the static text just before it, mnemonic left
// out; "" when there is none.
std::u16string LabelOf(HWND hControl);

std::u16string TreeItemText(HWND hTree, HTREEITEM hItem);
// The first item of the tree showing text, depth first, shown or not; null when none.
HTREEITEM FindTreeItem(HWND hTree, const std::u16string& text);
// An item a person could see in a tree view of the dialog: all its parents open, its text equal.
struct FoundTreeItem {
    HWND hTree = nullptr;
    HTREEITEM hItem = nullptr;
};
FoundTreeItem FindShownTreeItem(HWND hDlg, const std::u16string& text);
// The middle of the + or - box left of an item's text, as the tree's own hit test finds it along
// the item's row; x is -1 when the item shows none.
POINT TreeButtonPoint(HWND hTree, HTREEITEM hItem, const RECT& rcText);

// The control a label names: the one after it, as the dialog manager takes it for the label's
// mnemonic; on a property sheet, on its page on top. With a group, only labels that follow that
// group box, before the next one, count.
HWND ControlOfLabel(HWND hDlg, const std::u16string& group, const std::u16string& label);
// The same for "GROUP/LABEL" or "LABEL" in one text.
HWND ControlOfLabel(HWND hDlg, const std::u16string& groupAndLabel);

constexpr auto kPatience = std::chrono::seconds(15);

// Polls until found() answers true; throws std::runtime_error(failure) after patience.
void WaitFor(const std::function<bool()>& found, const std::string& failure,
             std::chrono::milliseconds patience = kPatience);
// Waits until the window is destroyed; throws std::runtime_error(failure) when it stays.
void WaitUntilGone(HWND hWnd, const std::string& failure,
                   std::chrono::milliseconds patience = kPatience);

} // namespace windriver
