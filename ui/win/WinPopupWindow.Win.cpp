/*
 * Non-activating window of a TCustomPopupForm. Showing it captures the mouse and runs the opening
 * animation on a timer. Outside clicks, lost capture and close requests each become ClosePopup.
 * Placement turns the target rectangle from the owner's logical client units into screen pixels,
 * and PlacePopup fits it into the monitor's work area. Wheel input goes on to the owner's window.
 */
#include "ui/win/WinPopupWindow.Win.h"

#include <windowsx.h>

#include <cmath>

#include "ui/core/Animation.h"
#include "ui/core/PopupPlacement.h"
#include "ui/win/Application.Win.h"

namespace ui {
namespace {

// Differs from the base class's animation timer id, since both timers live on the same window.
constexpr UINT_PTR kOpeningTimer = 2;
constexpr UINT kOpeningFrameMs = 15;

HWND OwnerWindow(const TCustomPopupForm& popup) {
  const TWinWindowHandle* owner = TWinWindowHandle::Of(popup.Owner());
  // With no native owner window, the popup is owned by the application's handle.
  return owner ? owner->Wnd() : reinterpret_cast<HWND>(Application::Current().Handle());
}

}  // namespace

TWinPopupWindow::TWinPopupWindow(TCustomPopupForm& popup)
    : TWinWindowHandle(popup, OwnerWindow(popup), WS_POPUP | WS_CLIPCHILDREN, WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW),
      popup_(popup) {
  if (hwnd_) PlaceUnderTarget();
}

void TWinPopupWindow::PlaceUnderTarget() {
  const TWinWindowHandle* owner = Of(popup_.Owner());
  if (!owner || !owner->Wnd()) return;
  const SIZE size = FrameSize();
  const TRectF t = popup_.PlacementTarget();
  const float s = owner->Scale();
  // A target spanning logical x 10 to 50 at owner scale 2 spans client pixels 20 to 100 before the
  // conversion to screen coordinates.
  POINT topLeft{static_cast<LONG>(std::lround(t.Left * s)), static_cast<LONG>(std::lround(t.Top * s))};
  POINT bottomRight{static_cast<LONG>(std::lround(t.Right * s)), static_cast<LONG>(std::lround(t.Bottom * s))};
  ClientToScreen(owner->Wnd(), &topLeft);
  ClientToScreen(owner->Wnd(), &bottomRight);
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  // The monitor is chosen by the target's top-left corner, or the nearest monitor when that corner
  // lies off every screen.
  GetMonitorInfoW(MonitorFromPoint(topLeft, MONITOR_DEFAULTTONEAREST), &mi);
  const TRect work{mi.rcWork.left, mi.rcWork.top, mi.rcWork.right, mi.rcWork.bottom};
  const TRect at = PlacePopup({topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}, size.cx, size.cy, work);
  SetWindowPos(hwnd_, nullptr, at.Left, at.Top, at.Width(), at.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinPopupWindow::Show() {
  if (!hwnd_) return;
  TWinWindowHandle* owner = Of(popup_.Owner());
  // Showing must not count as the owner losing activation.
  const bool wasDisabled = owner && owner->DisableDeactivate();
  if (owner) owner->SetDisableDeactivate(true);
  popup_.StartOpening(ClockNow());
  ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
  // A click anywhere else closes the popup: it takes every mouse message.
  SetCapture(hwnd_);
  SetTimer(hwnd_, kOpeningTimer, kOpeningFrameMs, nullptr);
  UpdateWindow(hwnd_);
  if (owner) owner->SetDisableDeactivate(wasDisabled);
}

void TWinPopupWindow::Hide() {
  if (!hwnd_) return;
  KillTimer(hwnd_, kOpeningTimer);
  if (GetCapture() == hwnd_) ReleaseCapture();
  ShowWindow(hwnd_, SW_HIDE);
}

TPointF TWinPopupWindow::Logical(LPARAM lParam) const {
  const float scale = Scale();
  return {static_cast<float>(GET_X_LPARAM(lParam)) / scale, static_cast<float>(GET_Y_LPARAM(lParam)) / scale};
}

LRESULT TWinPopupWindow::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_TIMER:
      if (wParam != kOpeningTimer) break;
      // When AniTick returns false the opening animation is over, and the timer is stopped.
      if (!popup_.AniTick(ClockNow()) && hwnd_) KillTimer(hwnd_, kOpeningTimer);
      return 0;
    case WM_MOUSEMOVE:
      if (popup_.OnContentMouseMove) popup_.OnContentMouseMove(Logical(lParam));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      RECT client;
      GetClientRect(hwnd_, &client);
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // Under capture, presses anywhere arrive here in client coordinates; one outside the client
      // rectangle closes the popup.
      if (!PtInRect(&client, p)) popup_.ClosePopup();
      return 0;
    }
    case WM_LBUTTONUP:
      if (popup_.OnContentClick) popup_.OnContentClick(Logical(lParam));
      return 0;
    case WM_MOUSEWHEEL:
      // Held by the popup, the wheel belongs to the control that opened it.
      if (const TWinWindowHandle* owner = Of(popup_.Owner()); owner && owner->Wnd()) {
        return SendMessageW(owner->Wnd(), msg, wParam, lParam);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the mouse: the popup has lost its grip.
      if (form_.Visible() && reinterpret_cast<HWND>(lParam) != hwnd_) popup_.ClosePopup();
      return 0;
    case WM_CLOSE:
      popup_.ClosePopup();
      return 0;
    default:
      break;
  }
  return TWinWindowHandle::Handle(msg, wParam, lParam);
}

}  // namespace ui
