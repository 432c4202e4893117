// The host's window in the Wine build: a resizable window that shows the menu as Draw paints it at
// the window's client size, opens the sheet on a double-click or Enter, and keeps its size and
// place from one session to the next in the host's profile (section "Window").
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace host {

class HostWindow {
public:
    struct Handlers {
        std::function<void(HDC hDC, const RECT& rcClient)> paint; // over the window's background
        std::function<void()> open;                               // a double-click or Enter
        std::function<void()> closed;                             // the window is going
    };

    // Client size of a window that has no size kept yet.
    static constexpr int kDefaultWidth = 200;
    static constexpr int kDefaultHeight = 400;

    // Creates the window, hidden, where the profile says it was last (or at a default place).
    HostWindow(const std::u16string& title, Handlers handlers);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    HWND Handle() const { return m_hWnd; }
    void Show();
    // Calls the open handler once the window's thread next looks for messages.
    void OpenSoon();

private:
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC hDC);
    void KeepPlacement();

    Handlers m_handlers;
    HWND m_hWnd = nullptr;
    bool m_bMaximized = false;
};

} // namespace host
