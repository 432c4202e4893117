#include "tools/windriver/XInput.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <cstdlib>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

namespace {

// Runs xdotool with these arguments, its standard output into *pOutput when given; throws
// std::runtime_error when it fails.
void RunXdotool(std::vector<std::string> args, std::string* pOutput) {
    args.insert(args.begin(), "xdotool");
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    int fds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    if (pOutput != nullptr) {
        if (::pipe(fds) != 0) {
            ::posix_spawn_file_actions_destroy(&actions);
            throw std::runtime_error("cannot run xdotool");
        }
        ::posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        ::posix_spawn_file_actions_addclose(&actions, fds[0]);
        ::posix_spawn_file_actions_addclose(&actions, fds[1]);
    }
    pid_t pid = 0;
    int nSpawn = ::posix_spawnp(&pid, "xdotool", &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (pOutput != nullptr) {
        ::close(fds[1]);
        if (nSpawn == 0) {
            char buffer[256];
            for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
                pOutput->append(buffer, static_cast<size_t>(n));
            }
        }
        ::close(fds[0]);
    }
    if (nSpawn != 0) {
        throw std::runtime_error("cannot run xdotool");
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("xdotool " + args[1] + " failed");
    }
}

// The value of "NAME=" in xdotool's --shell output, or -1.
int ShellValue(const std::string& output, const std::string& name) {
    size_t at = output.find(name + "=");
    if (at != 0 && at != std::string::npos && output[at - 1] != '\n') {
        at = output.find("\n" + name + "=");
        at = at == std::string::npos ? at : at + 1;
    }
    return at == std::string::npos ? -1 : std::atoi(output.c_str() + at + name.size() + 1);
}

} // namespace

void Xdotool(std::vector<std::string> args) {
    RunXdotool(std::move(args), nullptr);
}

POINT PointerPosition() {
    std::string output;
    RunXdotool({"getmouselocation", "--shell"}, &output);
    return {ShellValue(output, "X"), ShellValue(output, "Y")};
}

bool MovePointer(POINT ptScreen) {
    // mousemove --sync waits until the pointer has left where it was: a move onto the place it
    // already is would wait for xdotool's own timeout. The pointer then goes one pixel aside and
    // back, so that the windows see it arrive there, as they do after any other move.
    POINT pt = PointerPosition();
    bool bThere = pt.x == ptScreen.x && pt.y == ptScreen.y;
    if (bThere) {
        int xAside = ptScreen.x > 0 ? ptScreen.x - 1 : ptScreen.x + 1;
        Xdotool({"mousemove", "--sync", std::to_string(xAside), std::to_string(ptScreen.y)});
    }
    Xdotool({"mousemove", "--sync", std::to_string(ptScreen.x), std::to_string(ptScreen.y)});
    return !bThere;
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
    MovePointer(pt);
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
