// The message hooks of MessageLog and the comparison with an expected sequence.
#include "tools/windriver/MessageLog.h"

#include <cstdio>

namespace windriver {

namespace {

// Windows gives a hook procedure no user argument, so the static CallWndProc and GetMsgProc reach
// the log through this pointer. While it is null they only pass messages on.
MessageLog* g_active = nullptr;

// The lParam is the set that Watch fills. Being a set, it takes a handle that is already watched
// without a second entry.
BOOL CALLBACK AddChild(HWND hWnd, LPARAM lParam) {
    reinterpret_cast<std::set<HWND>*>(lParam)->insert(hWnd);
    return TRUE;
}

std::string Describe(const RecordedMessage& m) {
    char text[160];
    // The casts to unsigned long long let one format serve both 32-bit and 64-bit WPARAM and
    // LPARAM. Text beyond the buffer is cut off by snprintf.
    std::snprintf(text, sizeof text, "%s%s to %p (wParam %#llx, lParam %#llx)",
                  MessageLog::NameOf(m.message).c_str(), m.flags & kPosted ? " posted" : "",
                  static_cast<void*>(m.hWnd), static_cast<unsigned long long>(m.wParam),
                  static_cast<unsigned long long>(m.lParam));
    return text;
}

// Prints only the parts that the flags ask Matches to compare, so a parameter that played no role
// in a mismatch does not appear in the report.
std::string Describe(const ExpectedMessage& e) {
    std::string text = MessageLog::NameOf(e.message);
    if (e.flags & kPosted) {
        text += " posted";
    }
    char value[64];
    if (e.flags & kWParam) {
        std::snprintf(value, sizeof value, " wParam %#llx",
                      static_cast<unsigned long long>(e.wParam));
        text += value;
    }
    if (e.flags & kLParam) {
        std::snprintf(value, sizeof value, " lParam %#llx",
                      static_cast<unsigned long long>(e.lParam));
        text += value;
    }
    return text;
}

// The message number must be equal; every other test applies only if its flag is set in e. Setting
// neither kSent nor kPosted, or both, accepts either kind of delivery.
bool Matches(const ExpectedMessage& e, const RecordedMessage& m) {
    if (e.message != m.message) {
        return false;
    }
    // Example: flags kPosted | kWParam are 0x6, which masks to 0x2. A sent message carries 0x1,
    // the two share no bit, and the match fails.
    if ((e.flags & (kSent | kPosted)) != 0 && (e.flags & (kSent | kPosted) & m.flags) == 0) {
        return false;
    }
    if ((e.flags & kWParam) && e.wParam != m.wParam) {
        return false;
    }
    return !(e.flags & kLParam) || e.lParam == m.lParam;
}

} // namespace

// Makes this log the receiving one and hooks the calling thread only, so a log has to be built on
// the thread that owns the windows to be observed.
MessageLog::MessageLog() {
    g_active = this;
    DWORD thread = ::GetCurrentThreadId();
    m_hCallWnd = ::SetWindowsHookExW(WH_CALLWNDPROC, &CallWndProc, nullptr, thread);
    m_hGetMsg = ::SetWindowsHookExW(WH_GETMESSAGE, &GetMsgProc, nullptr, thread);
}

MessageLog::~MessageLog() {
    ::UnhookWindowsHookEx(m_hCallWnd);
    ::UnhookWindowsHookEx(m_hGetMsg);
    // If another log has taken over g_active in the meantime, its registration must survive the
    // end of this one.
    if (g_active == this) {
        g_active = nullptr;
    }
}

void MessageLog::Watch(HWND hWnd, bool bChildren) {
    m_watched.insert(hWnd);
    if (bChildren) {
        ::EnumChildWindows(hWnd, &AddChild, reinterpret_cast<LPARAM>(&m_watched));
    }
}

// Stores the parameters as plain numbers. Where lParam was a pointer, what it pointed to may be
// gone when the log is read, so it is fit for comparing but not for dereferencing.
void MessageLog::Record(HWND hWnd, UINT message, unsigned flags, WPARAM wParam, LPARAM lParam) {
    if (m_all || m_watched.count(hWnd) != 0) {
        m_log.push_back({hWnd, message, flags, wParam, lParam});
    }
}

// This hook runs before the window procedure does, so a message comes ahead of those sent while it
// is being handled. The wParam here belongs to the hook; the message's own parameters are in the
// CWPSTRUCT.
LRESULT CALLBACK MessageLog::CallWndProc(int nCode, WPARAM wParam, LPARAM lParam) {
    if (nCode == HC_ACTION && g_active != nullptr) {
        auto* cwp = reinterpret_cast<CWPSTRUCT*>(lParam);
        g_active->Record(cwp->hwnd, cwp->message, kSent, cwp->wParam, cwp->lParam);
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

LRESULT CALLBACK MessageLog::GetMsgProc(int nCode, WPARAM wParam, LPARAM lParam) {
    // A PeekMessage without removal can show the same message repeatedly. Counting only PM_REMOVE
    // logs it once, when it leaves the queue.
    if (nCode == HC_ACTION && wParam == PM_REMOVE && g_active != nullptr) {
        auto* msg = reinterpret_cast<MSG*>(lParam);
        g_active->Record(msg->hwnd, msg->message, kPosted, msg->wParam, msg->lParam);
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

std::vector<RecordedMessage> MessageLog::Of(HWND hWnd, UINT message) const {
    std::vector<RecordedMessage> found;
    for (const RecordedMessage& m : m_log) {
        if (m.hWnd == hWnd && m.message == message) {
            found.push_back(m);
        }
    }
    return found;
}

// Walks both lists forward once. Example: the log holds A, B, C and A, C is expected. Loosely, C
// is searched from index 1 and found at 2. Strictly, index 1 holds B, so the result starts with
// "expected C after message 1".
std::string MessageLog::Compare(const std::vector<ExpectedMessage>& expected, bool bStrict) const {
    // Index of the first recorded message not yet consumed; everything before it has been matched
    // or skipped.
    size_t at = 0;
    std::string problem;
    for (const ExpectedMessage& e : expected) {
        size_t found = at;
        if (bStrict) {
            // The log's size stands for "not found" in both modes, so the test below serves them
            // alike.
            found = (at < m_log.size() && Matches(e, m_log[at])) ? at : m_log.size();
        } else {
            while (found < m_log.size() && !Matches(e, m_log[found])) {
                ++found;
            }
        }
        if (found == m_log.size()) {
            // A missing optional message leaves the position alone, and the next expectation
            // starts from the same place. One that is found does move it, so order counts for
            // optional messages too.
            if (e.flags & kOptional) {
                continue;
            }
            problem = "expected " + Describe(e) + " after message " + std::to_string(at);
            break;
        }
        at = found + 1;
    }
    // In strict mode each recorded message has to be accounted for, including those after the last
    // expectation. An empty expectation therefore matches only an empty log.
    if (problem.empty() && bStrict && at != m_log.size()) {
        problem = "unexpected " + Describe(m_log[at]) + " at message " + std::to_string(at);
    }
    if (problem.empty()) {
        return problem;
    }
    problem += "; recorded:";
    for (size_t i = 0; i < m_log.size(); ++i) {
        problem += "\n  " + std::to_string(i) + ": " + Describe(m_log[i]);
    }
    return problem;
}

// Messages not in the table are shown by number: WM_USER + 1 comes out as "message 0x401", since
// only exact values are looked up.
std::string MessageLog::NameOf(UINT message) {
    struct Name {
        UINT message;
        const char* name;
    };
    static const Name kNames[] = {
        {WM_CREATE, "WM_CREATE"},
        {WM_DESTROY, "WM_DESTROY"},
        {WM_MOVE, "WM_MOVE"},
        {WM_SIZE, "WM_SIZE"},
        {WM_ACTIVATE, "WM_ACTIVATE"},
        {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_ENABLE, "WM_ENABLE"},
        {WM_SETTEXT, "WM_SETTEXT"},
        {WM_GETTEXT, "WM_GETTEXT"},
        {WM_PAINT, "WM_PAINT"},
        {WM_CLOSE, "WM_CLOSE"},
        {WM_ERASEBKGND, "WM_ERASEBKGND"},
        {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
        {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
        {WM_DRAWITEM, "WM_DRAWITEM"},
        {WM_MEASUREITEM, "WM_MEASUREITEM"},
        {WM_SETFONT, "WM_SETFONT"},
        {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
        {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
        {WM_NOTIFY, "WM_NOTIFY"},
        {WM_NCCREATE, "WM_NCCREATE"},
        {WM_NCDESTROY, "WM_NCDESTROY"},
        {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
        {WM_GETDLGCODE, "WM_GETDLGCODE"},
        {WM_KEYDOWN, "WM_KEYDOWN"},
        {WM_KEYUP, "WM_KEYUP"},
        {WM_CHAR, "WM_CHAR"},
        {WM_INITDIALOG, "WM_INITDIALOG"},
        {WM_COMMAND, "WM_COMMAND"},
        {WM_TIMER, "WM_TIMER"},
        {WM_CTLCOLORBTN, "WM_CTLCOLORBTN"},
        {WM_CTLCOLORSTATIC, "WM_CTLCOLORSTATIC"},
        {WM_CTLCOLORDLG, "WM_CTLCOLORDLG"},
        {WM_CTLCOLOREDIT, "WM_CTLCOLOREDIT"},
        {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
        {WM_LBUTTONUP, "WM_LBUTTONUP"},
        {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
        {WM_ENTERIDLE, "WM_ENTERIDLE"},
        {WM_USER, "WM_USER"},
        {WM_APP, "WM_APP"},
    };
    for (const Name& n : kNames) {
        if (n.message == message) {
            return n.name;
        }
    }
    char text[24];
    std::snprintf(text, sizeof text, "message %#x", message);
    return text;
}

} // namespace windriver
