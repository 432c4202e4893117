#include "host/edit/DialogShots.h"

#include <cctype>

#include "tools/windriver/WindowPicture.h"

namespace host {

DialogShots* DialogShots::s_pShots = nullptr;

DialogShots::DialogShots(std::string folder) : m_folder(std::move(folder)) {
    windriver::MakeFolders(m_folder);
    s_pShots = this;
    m_hHook = ::SetWindowsHookExW(WH_CBT, CbtProc, nullptr, ::GetCurrentThreadId());
    m_hHideHook = ::SetWindowsHookExW(WH_CALLWNDPROC, CallWndProc, nullptr, ::GetCurrentThreadId());
}

DialogShots::~DialogShots() {
    ::UnhookWindowsHookEx(m_hHideHook);
    ::UnhookWindowsHookEx(m_hHook);
    s_pShots = nullptr;
}

LRESULT CALLBACK DialogShots::CbtProc(int nCode, WPARAM wParam, LPARAM lParam) {
    auto hWnd = reinterpret_cast<HWND>(wParam);
    if (s_pShots != nullptr && IsDialog(hWnd)) {
        if (nCode == HCBT_ACTIVATE && s_pShots->m_open.insert(hWnd).second) {
            // A dialog is activated before it has its final caption and has painted: the
            // picture waits for the dialog's own loop to come round.
            s_pShots->m_pending.push_back(hWnd);
            ::SetTimer(nullptr, 0, 150, TakePending);
        } else if (nCode == HCBT_DESTROYWND && s_pShots->m_open.erase(hWnd) != 0) {
            s_pShots->Take(hWnd, "close");
        }
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

// A modal dialog is hidden before it is destroyed, and a hidden window's picture is black: its
// last picture is taken as it is about to be hidden.
LRESULT CALLBACK DialogShots::CallWndProc(int nCode, WPARAM wParam, LPARAM lParam) {
    const auto* pCall = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (nCode == HC_ACTION && s_pShots != nullptr && pCall->message == WM_WINDOWPOSCHANGING &&
        (reinterpret_cast<const WINDOWPOS*>(pCall->lParam)->flags & SWP_HIDEWINDOW) != 0 &&
        ::IsWindowVisible(pCall->hwnd) && s_pShots->m_open.erase(pCall->hwnd) != 0) {
        s_pShots->Take(pCall->hwnd, "close");
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

void CALLBACK DialogShots::TakePending(HWND, UINT, UINT_PTR nTimer, DWORD) {
    ::KillTimer(nullptr, nTimer);
    if (s_pShots == nullptr) {
        return;
    }
    std::vector<HWND> pending;
    pending.swap(s_pShots->m_pending);
    for (HWND hWnd : pending) {
        // A dialog can be activated while its initialisation runs, before it is shown: its
        // picture waits until it is.
        if (::IsWindow(hWnd) && !::IsWindowVisible(hWnd)) {
            s_pShots->m_pending.push_back(hWnd);
        } else if (::IsWindow(hWnd)) {
            s_pShots->Take(hWnd, "open");
        }
    }
    if (!s_pShots->m_pending.empty()) {
        ::SetTimer(nullptr, 0, 50, TakePending);
    }
}

bool DialogShots::IsDialog(HWND hWnd) {
    char16_t szClass[16] = {};
    ::GetClassNameW(hWnd, szClass, 16);
    return std::u16string(szClass) == u"#32770" &&
           (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) == 0;
}

void DialogShots::Take(HWND hWnd, const char* when) {
    char16_t szCaption[128] = {};
    ::GetWindowTextW(hWnd, szCaption, 128);
    std::string name;
    for (const char16_t* p = szCaption; *p; ++p) {
        name += *p < 0x80 && std::isalnum(static_cast<int>(*p))
                    ? static_cast<char>(std::tolower(*p))
                    : '-';
    }
    std::string number = std::to_string(++m_nShots);
    number.insert(0, number.size() < 2 ? 1 : 0, '0');
    windriver::SaveWindowPicture(hWnd, m_folder + "/" + number + "-" + name + "-" + when + ".png");
}

} // namespace host
