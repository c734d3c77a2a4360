/*
 * Disables the thread's other visible, enabled form windows, then pumps messages until the
 * predicate or WM_QUIT ends the loop. The disabled windows are then enabled again and activation
 * is handed back.
 */
#include "ui/win/ModalLoop.Win.h"

#include <vector>

#include "base/ScopeExit.h"
#include "base/win/UniqueHandle.Win.h"
#include "ui/win/WinWindowHandle.Win.h"

namespace ui {

void RunModalLoop(HWND window, const std::function<bool()>& ended) {
  HWND owner = GetWindow(window, GW_OWNER);
  struct Collect {
    HWND self;
    std::vector<HWND> windows;
  } collect{window, {}};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM p) noexcept -> BOOL {
        auto* c = reinterpret_cast<Collect*>(p);
        // Only windows that are enabled now are collected, so a window disabled by an outer modal
        // loop stays disabled after this one ends.
        if (w != c->self && IsWindowVisible(w) && IsWindowEnabled(w) && TWinWindowHandle::FormOf(w)) {
          c->windows.push_back(w);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&collect));
  const std::vector<HWND>& disabled = collect.windows;
  for (HWND w : disabled) EnableWindow(w, FALSE);
  // Enabled again on every path.
  ScopeExit enable([&] {
    for (HWND w : disabled) EnableWindow(w, TRUE);
    if (!disabled.empty()) {
      SetActiveWindow(disabled.front());
    } else if (owner) {
      SetActiveWindow(owner);
    }
  });
  MSG msg;
  // GetMessage returns 0 for WM_QUIT and -1 on error, and either ends the loop.
  while (!ended() && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace ui
