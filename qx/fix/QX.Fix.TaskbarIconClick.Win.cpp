#include "qx/fix/QX.Fix.TaskbarIconClick.Win.h"

#include <map>
#include <memory>
#include <optional>

#include "base/ForcedQueue.h"
#include "ui/form/Screen.h"
#include "ui/win/Application.Win.h"
#include "ui/win/FormWindowHook.Win.h"
#include "ui/win/WinWindowHandle.Win.h"

namespace qx::fix::taskbar_icon_click {
namespace {

// A subclassed window and the procedure it had before.
using TWindowTable = std::map<HWND, WNDPROC>;

std::unique_ptr<TWindowTable> gTable;
std::optional<ui::TFormWindowHook> gHook;

WNDPROC PreviousProc(HWND hwnd) {
  if (!gTable) return nullptr;
  auto found = gTable->find(hwnd);
  return found == gTable->end() ? nullptr : found->second;
}

void Activation(HWND hWnd, WPARAM wParam) {
  ui::Form* form = ui::TWinWindowHandle::FormOf(hWnd);
  if (!form || ui::TWinWindowHandle::IgnoresActivation(*form)) return;
  if (LOWORD(wParam) == WA_INACTIVE) {
    // The popups close, but the form stays the active one and is not told.
    ui::TScreen& screen = ui::TScreen::Current();
    screen.PrepareClosePopups(nullptr);
    screen.ClosePopupForms();
  } else if (HIWORD(wParam) == 0) {
    form->Activate();
  }
}

void Subclass(HWND hwnd) {
  const auto previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&taskbar_icon_click::WndProc)));
  if (previous) gTable->emplace(hwnd, previous);
}

}  // namespace

LRESULT CALLBACK HookProc(int nCode, WPARAM wParam, LPARAM lParam) noexcept {
  const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (nCode >= 0 && message && gTable) {
    try {
      if (message->message == WM_ACTIVATE && ui::TWinWindowHandle::FormOf(message->hwnd) &&
          !gTable->contains(message->hwnd)) {
        Subclass(message->hwnd);
      }
      ui::Application& app = ui::Application::Current();
      if (message->message == WM_CLOSE && message->hwnd == reinterpret_cast<HWND>(app.ExistingHandle())) {
        // The record is gone by the time the step runs: it keeps the handle itself.
        const HWND appWindow = message->hwnd;
        ui::ForceQueue([appWindow] {
          if (ui::Application::Current().Terminated()) DestroyWindow(appWindow);
        });
      }
    } catch (...) {
      ui::Application::Current().HandleException(std::current_exception());
    }
  }
  return CallNextHookEx(gHook ? gHook->get() : nullptr, nCode, wParam, lParam);
}

LRESULT CALLBACK WndProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) noexcept {
  try {
    const WNDPROC previous = PreviousProc(hWnd);
    if (!previous) return DefWindowProcW(hWnd, Msg, wParam, lParam);
    switch (Msg) {
      case WM_ACTIVATE:
        Activation(hWnd, wParam);
        return 0;
      case WM_SHOWWINDOW: {
        const LRESULT result = CallWindowProcW(previous, hWnd, Msg, wParam, lParam);
        const ui::Form* active = ui::TScreen::Current().ActiveForm();
        if (wParam && active && reinterpret_cast<HWND>(active->Handle()) == hWnd) {
          ui::ForceQueue([hWnd] { SetFocus(hWnd); });
        }
        return result;
      }
      case WM_NCDESTROY: {
        // The window's last message: its handle may be reused, so its entry goes.
        const LRESULT result = CallWindowProcW(previous, hWnd, Msg, wParam, lParam);
        gTable->erase(hWnd);
        return result;
      }
      default:
        return CallWindowProcW(previous, hWnd, Msg, wParam, lParam);
    }
  } catch (...) {
    ui::Application::Current().HandleException(std::current_exception());
    return 0;
  }
}

void UnitStart() {
  if (!gTable) gTable = std::make_unique<TWindowTable>();
  gHook.emplace(WH_CALLWNDPROC, &HookProc);
}

void UnitEnd() {
  gHook.reset();
  if (!gTable) return;
  // Each window gets its procedure back, so none reaches the table once it
  // is gone. A window subclassed again on top of ours cannot be unhooked
  // safely: it keeps its entry, and the table then stays.
  for (auto it = gTable->begin(); it != gTable->end();) {
    const bool ours = GetWindowLongPtrW(it->first, GWLP_WNDPROC) ==
                      reinterpret_cast<LONG_PTR>(&taskbar_icon_click::WndProc);
    if (ours) SetWindowLongPtrW(it->first, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second));
    it = ours || !IsWindow(it->first) ? gTable->erase(it) : std::next(it);
  }
  if (gTable->empty()) gTable.reset();
}

}  // namespace qx::fix::taskbar_icon_click
