// Driving windows by the messages that a user's actions cause, and running test steps inside the
// modal loops (ours, DialogBox's, a property sheet's, a message box's) while they wait for input.
#pragma once

#include <windows.h>

#include <functional>

namespace windriver {

// Queues a step; steps run one per tick of a thread timer, in order, from whatever message loop
// is running then. A step that opens a modal window runs the next steps inside that window's loop.
void WhenIdle(std::function<void()> step);
// How many queued steps have not run yet.
size_t PendingSteps();

// Ends the process with a message after nSeconds unless disarmed: a dialog that never closes
// must fail its test, not hang it.
class HangGuard {
public:
    explicit HangGuard(unsigned nSeconds = 20);
    ~HangGuard();
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    HANDLE m_hDisarm;
    HANDLE m_hThread;
};

// What a click on a push button, check box or radio button causes.
void Click(HWND hWndButton);
// Keys as the keyboard sends them (posted WM_KEYDOWN, WM_KEYUP) to the focused window.
void PressKey(UINT nVirtualKey);
// Characters as typing them produces them, sent to the window.
void Type(HWND hWnd, LPCWSTR lpszText);
// Picking an item of a combo box: the selection and the notification the box sends its parent.
void PickComboItem(HWND hWndCombo, int nIndex);
// The same for a list box: LB_SETCURSEL and LBN_SELCHANGE.
void PickListItem(HWND hWndList, int nIndex);

// Selecting and focusing one row of a list view (none with -1), as a click on it does; the list
// view notifies its parent itself.
void PickListViewRow(HWND hWndList, int nRow);

// The top-level window of this thread with this caption, or null.
HWND FindThreadWindow(LPCWSTR lpszCaption);

} // namespace windriver
