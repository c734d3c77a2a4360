#pragma once
// The taskbar icon click fix: form windows are subclassed the first time they
// receive WM_ACTIVATE, and their activation is handled as the toolkit would,
// except that a form losing activation (to the taskbar, another program) is
// not told so; its popups still close. A shown active form gets the keyboard
// focus back, and the application window closed during termination goes.
#include <windows.h>

namespace qx::fix::taskbar_icon_click {

// Creates the window table and hooks the calling (main) thread once it has a
// form window.
void UnitStart();
// Removes the hook, gives every window it subclassed its procedure back,
// then frees the table.
void UnitEnd();

// The WH_CALLWNDPROC procedure and the procedure that replaces a form window's.
LRESULT CALLBACK HookProc(int nCode, WPARAM wParam, LPARAM lParam) noexcept;
LRESULT CALLBACK WndProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) noexcept;

}  // namespace qx::fix::taskbar_icon_click
