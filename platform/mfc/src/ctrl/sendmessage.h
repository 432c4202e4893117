// Sending a common control its messages, for the wrappers of this folder.
#pragma once

#include <windows.h>

namespace ctrl {

inline LRESULT Send(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return ::SendMessageW(hWnd, message, wParam, lParam);
}

template <class T> LPARAM Ptr(T* p) {
    return reinterpret_cast<LPARAM>(p);
}

} // namespace ctrl
