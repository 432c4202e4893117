// Recording the messages that windows receive and comparing them with an expected sequence, in
// the manner of Wine's own user32 tests: a log watches a set of windows through message hooks
// (sent messages as their procedure is called, posted ones as they are retrieved), and Expect
// compares what arrived with a list of expected messages, naming the first difference.
#pragma once

#include <windows.h>

#include <set>
#include <string>
#include <vector>

namespace windriver {

enum MessageFlags : unsigned {
    kSent = 0x1,     // delivered by SendMessage (or by user32 itself)
    kPosted = 0x2,   // taken from the queue
    kWParam = 0x4,   // wParam must match
    kLParam = 0x8,   // lParam must match
    kOptional = 0x10 // may be missing (Wine and Windows differ, or it depends on timing)
};

struct ExpectedMessage {
    UINT message;
    unsigned flags = kSent;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

struct RecordedMessage {
    HWND hWnd;
    UINT message;
    unsigned flags;
    WPARAM wParam;
    LPARAM lParam;
};

// Only one log records at a time (the hooks are per thread).
class MessageLog {
public:
    MessageLog();
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    // Records messages of hWnd (and, with bChildren, of its descendants at the time of the call).
    void Watch(HWND hWnd, bool bChildren = false);
    // Records the messages of every window of this thread.
    void WatchAll() { m_all = true; }
    void Clear() { m_log.clear(); }
    const std::vector<RecordedMessage>& Messages() const { return m_log; }
    // Messages of one window with this number, in order.
    std::vector<RecordedMessage> Of(HWND hWnd, UINT message) const;

    // Empty when the log matches: every non-optional expected message arrived in this order;
    // messages not listed in the expectation are ignored unless bStrict. Otherwise a text
    // naming the first difference and the log as recorded.
    std::string Compare(const std::vector<ExpectedMessage>& expected, bool bStrict = false) const;

    static std::string NameOf(UINT message);

private:
    static LRESULT CALLBACK CallWndProc(int nCode, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK GetMsgProc(int nCode, WPARAM wParam, LPARAM lParam);
    void Record(HWND hWnd, UINT message, unsigned flags, WPARAM wParam, LPARAM lParam);

    HHOOK m_hCallWnd = nullptr;
    HHOOK m_hGetMsg = nullptr;
    std::set<HWND> m_watched;
    bool m_all = false;
    std::vector<RecordedMessage> m_log;
};

} // namespace windriver
