// Real X input with xdotool, as a person's mouse and keyboard give it, from a thread other than
// the one that runs the windows. Each call returns once that thread has taken the input from its
// queue and handled it (or entered the modal loop the input opened): no fixed pauses.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace windriver {

// Runs xdotool with these arguments; throws std::runtime_error when it fails.
void Xdotool(std::vector<std::string> args);

// Where the X pointer is, in screen coordinates.
POINT PointerPosition();
// Moves the pointer there and waits until the X server has it there; false when it was there
// already (it then goes there again from one pixel aside).
bool MovePointer(POINT ptScreen);

// Returns once the thread has handled all input given so far: a round trip to the desktop's
// thread, which passes X input on, then round trips to dwThread until its queue holds no input.
void WaitUntilInputHandled(DWORD dwThread);

// Moves the pointer to pt (client coordinates of hWnd) and clicks nClicks times.
void ClickAt(HWND hWnd, POINT pt, int nClicks = 1);
// Clicks the middle of the window's client area.
void ClickWindow(HWND hWnd);
// Presses keys ("Home", "shift+End", "Escape") on whatever has the focus, then waits for hWnd's
// thread to handle them.
void PressKeys(HWND hWnd, const std::vector<std::string>& keys);
// Types the text key by key into whatever has the focus, then waits for hWnd's thread.
void TypeText(HWND hWnd, const std::string& text);

} // namespace windriver
