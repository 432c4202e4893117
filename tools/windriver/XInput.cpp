#include "tools/windriver/XInput.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace windriver {

namespace {

constexpr UINT kRoundTripTimeout = 10000;

UINT ProbeMessage() {
    static const UINT nMessage = ::RegisterWindowMessageW(u"TessalineWindriverProbe");
    return nMessage;
}

std::atomic<bool> g_bInputPending{false};

// Runs on the thread probed, as it takes the probe from its queue: what input it still holds.
LRESULT CALLBACK Probe(int nCode, WPARAM wParam, LPARAM lParam) {
    const auto* pMessage = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (nCode == HC_ACTION && pMessage->message == ProbeMessage()) {
        g_bInputPending = HIWORD(::GetQueueStatus(QS_INPUT)) != 0;
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

BOOL CALLBACK TakeFirst(HWND hWnd, LPARAM lParam) {
    *reinterpret_cast<HWND*>(lParam) = hWnd;
    return FALSE;
}

bool RoundTrip(HWND hWnd, UINT message) {
    DWORD_PTR nIgnored = 0;
    return ::SendMessageTimeoutW(hWnd, message, 0, 0, SMTO_NORMAL, kRoundTripTimeout, &nIgnored) !=
           0;
}

} // namespace

void Xdotool(std::vector<std::string> args) {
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
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("xdotool " + args[1] + " failed");
    }
}

void WaitUntilInputHandled(DWORD dwThread) {
    // xdotool has ended: the X server has the input. The desktop's thread reads X input before it
    // takes a sent message, and hands it to the window's thread before it answers.
    RoundTrip(::GetDesktopWindow(), WM_NULL);
    HWND hWnd = nullptr;
    ::EnumThreadWindows(dwThread, TakeFirst, reinterpret_cast<LPARAM>(&hWnd));
    if (hWnd == nullptr) {
        return; // its windows are gone: nothing is left to handle the input
    }
    HHOOK hHook = ::SetWindowsHookExW(WH_CALLWNDPROC, Probe, nullptr, dwThread);
    if (hHook == nullptr) {
        throw std::runtime_error("cannot watch the window's thread");
    }
    // A sent message is handled before queued input: the answer says whether input is still
    // waiting behind it, and the thread reads its share of X input as it looks for messages.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    int nQuiet = 0;
    while (nQuiet < 2 && std::chrono::steady_clock::now() < deadline) {
        g_bInputPending = false;
        if (!::IsWindow(hWnd) || !RoundTrip(hWnd, ProbeMessage())) {
            break;
        }
        nQuiet = g_bInputPending ? 0 : nQuiet + 1;
        if (g_bInputPending) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ::UnhookWindowsHookEx(hHook);
}

void ClickAt(HWND hWnd, POINT pt, int nClicks) {
    DWORD dwThread = ::GetWindowThreadProcessId(hWnd, nullptr);
    ::ClientToScreen(hWnd, &pt);
    Xdotool({"mousemove", "--sync", std::to_string(pt.x), std::to_string(pt.y)});
    Xdotool({"click", "--repeat", std::to_string(nClicks), "--delay", "80", "1"});
    WaitUntilInputHandled(dwThread);
}

void ClickWindow(HWND hWnd) {
    RECT rc{};
    ::GetClientRect(hWnd, &rc);
    ClickAt(hWnd, {rc.right / 2, rc.bottom / 2});
}

void PressKeys(HWND hWnd, const std::vector<std::string>& keys) {
    std::vector<std::string> args = {"key", "--delay", "30"};
    args.insert(args.end(), keys.begin(), keys.end());
    Xdotool(args);
    WaitUntilInputHandled(::GetWindowThreadProcessId(hWnd, nullptr));
}

void TypeText(HWND hWnd, const std::string& text) {
    Xdotool({"type", "--delay", "30", "--", text});
    WaitUntilInputHandled(::GetWindowThreadProcessId(hWnd, nullptr));
}

} // namespace windriver
