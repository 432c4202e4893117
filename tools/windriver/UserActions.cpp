// Thread-timer steps, the hang guard, and the user's actions as messages.
#include "tools/windriver/UserActions.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

namespace windriver {

namespace {

// A function-local static is built at first use, so steps can be queued even during static
// initialization. The queue has no lock, and the timer ticks on the thread that set it, so queue
// steps from that thread only.
std::deque<std::function<void()>>& Steps() {
    static std::deque<std::function<void()>> steps;
    return steps;
}

// Zero means that no timer is running, which is how WhenIdle knows it has to start one.
UINT_PTR g_timer = 0;
bool g_quietBefore = false;

void CALLBACK RunNextStep(HWND, UINT, UINT_PTR, DWORD) {
    // The timer outlives the last step by at least one tick; a step queued before that tick is
    // served by the same timer.
    if (Steps().empty()) {
        ::KillTimer(nullptr, g_timer);
        g_timer = 0;
        return;
    }
    // Only when the loop has nothing else to do, twice running: a loop that shows its window
    // when it first goes idle has had its idle time by the second quiet tick.
    if (HIWORD(::GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_PAINT | QS_SENDMESSAGE)) != 0) {
        g_quietBefore = false;
        return;
    }
    if (!g_quietBefore) {
        g_quietBefore = true;
        return;
    }
    g_quietBefore = false;
    // The step leaves the queue before it runs. If it opens a modal loop, ticks re-enter this
    // function, and a step still at the front would be started again.
    std::function<void()> step = std::move(Steps().front());
    Steps().pop_front();
    step(); // may run a modal loop of its own, in which the next ticks arrive
}

// Runs on the guard's own thread, so it works even while the test's thread is stuck. It owns the
// array from the constructor: element 0 is the disarm event, element 1 the number of seconds
// stored as a handle value.
DWORD WINAPI Watch(LPVOID lpParam) {
    auto* pGuard = static_cast<HANDLE*>(lpParam);
    DWORD seconds = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(pGuard[1]));
    if (::WaitForSingleObject(pGuard[0], seconds * 1000) == WAIT_TIMEOUT) {
        std::fprintf(stderr, "a window test did not finish within %lu s\n",
                     static_cast<unsigned long>(seconds));
        // _Exit runs no destructors or exit handlers, so the message is flushed explicitly first.
        std::fflush(stderr);
        std::_Exit(3);
    }
    delete[] pGuard;
    return 0;
}

struct FindData {
    LPCWSTR caption;
    HWND found;
};

// The comparison is exact and sees at most 255 characters of the caption. Returning FALSE ends the
// enumeration at the first match.
BOOL CALLBACK MatchCaption(HWND hWnd, LPARAM lParam) {
    auto* data = reinterpret_cast<FindData*>(lParam);
    WCHAR text[256] = {};
    ::GetWindowTextW(hWnd, text, 256);
    if (std::u16string(text) == data->caption) {
        data->found = hWnd;
        return FALSE;
    }
    return TRUE;
}

} // namespace

// The timer has no window, so its ticks reach RunNextStep through whatever loop dispatches the
// thread's messages. With 10 ms ticks and two quiet ones needed, a step waits about 20 ms at
// least.
void WhenIdle(std::function<void()> step) {
    Steps().push_back(std::move(step));
    if (g_timer == 0) {
        g_timer = ::SetTimer(nullptr, 0, 10, &RunNextStep);
    }
}

size_t PendingSteps() {
    return Steps().size();
}

HangGuard::HangGuard(unsigned nSeconds) : m_hDisarm(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    // Allocated on the heap because the thread reads it after the constructor has returned.
    auto* args =
        new HANDLE[2]{m_hDisarm, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(nSeconds))};
    m_hThread = ::CreateThread(nullptr, 0, &Watch, args, 0, nullptr);
}

// The thread must have ended before the event is closed, since it is waiting on that handle.
HangGuard::~HangGuard() {
    ::SetEvent(m_hDisarm);
    ::WaitForSingleObject(m_hThread, INFINITE);
    ::CloseHandle(m_hThread);
    ::CloseHandle(m_hDisarm);
}

void Click(HWND hWndButton) {
    ::SendMessageW(hWndButton, BM_CLICK, 0, 0);
}

// The low word of lParam is the repeat count, bits 16 to 23 hold the scan code, and the release
// also sets bits 30 and 31. For scan code 0x1C that gives 0x001C0001 and 0xC01C0001. Being posted,
// the keys take effect only once a loop retrieves them.
void PressKey(UINT nVirtualKey) {
    HWND hWndFocus = ::GetFocus();
    UINT scan = ::MapVirtualKeyW(nVirtualKey, 0);
    ::PostMessageW(hWndFocus, WM_KEYDOWN, nVirtualKey, 1 | (scan << 16));
    ::PostMessageW(hWndFocus, WM_KEYUP, nVirtualKey, 1 | (scan << 16) | 0xC0000000);
}

void Type(HWND hWnd, LPCWSTR lpszText) {
    for (LPCWSTR p = lpszText; *p != 0; ++p) {
        ::SendMessageW(hWnd, WM_CHAR, *p, 1);
    }
}

// CB_SETCURSEL changes the selection without notifying the parent, so CBN_SELCHANGE is sent by
// hand, after the selection that its handler will want to read.
void PickComboItem(HWND hWndCombo, int nIndex) {
    ::SendMessageW(hWndCombo, CB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
    ::SendMessageW(::GetParent(hWndCombo), WM_COMMAND,
                   MAKEWPARAM(::GetDlgCtrlID(hWndCombo), CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(hWndCombo));
}

void PickListItem(HWND hWndList, int nIndex) {
    ::SendMessageW(hWndList, LB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
    ::SendMessageW(::GetParent(hWndList), WM_COMMAND,
                   MAKEWPARAM(::GetDlgCtrlID(hWndList), LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(hWndList));
}

// Item -1 addresses all rows: with the mask set and the state zero, the first message clears
// selection and focus everywhere, so that afterwards at most nRow has them.
void PickListViewRow(HWND hWndList, int nRow) {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(hWndList, LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(&item));
    if (nRow >= 0) {
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageW(hWndList, LVM_SETITEMSTATE, static_cast<WPARAM>(nRow),
                       reinterpret_cast<LPARAM>(&item));
    }
}

HWND FindThreadWindow(LPCWSTR lpszCaption) {
    FindData data{lpszCaption, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), &MatchCaption, reinterpret_cast<LPARAM>(&data));
    return data.found;
}

} // namespace windriver
