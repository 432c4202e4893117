// Pictures of each dialog of the editor's thread as it first comes up and just before it goes,
// for `tessaline edit --shots`: NN-CAPTION-open.png and NN-CAPTION-close.png in one folder.
#pragma once

#include <windows.h>

#include <set>
#include <string>
#include <vector>

namespace host {

class DialogShots {
public:
    explicit DialogShots(std::string folder);
    ~DialogShots();
    DialogShots(const DialogShots&) = delete;
    DialogShots& operator=(const DialogShots&) = delete;

    // A picture of any window (the host's, say), numbered and named as the dialogs' are.
    void Take(HWND hWnd, const char* when);

private:
    static LRESULT CALLBACK CbtProc(int nCode, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK CallWndProc(int nCode, WPARAM wParam, LPARAM lParam);
    static void CALLBACK TakePending(HWND, UINT, UINT_PTR nTimer, DWORD);
    static bool IsDialog(HWND hWnd);

    static DialogShots* s_pShots;
    std::string m_folder;
    HHOOK m_hHook = nullptr;
    HHOOK m_hHideHook = nullptr;
    std::set<HWND> m_open;
    std::vector<HWND> m_pending;
    int m_nShots = 0;
};

} // namespace host
