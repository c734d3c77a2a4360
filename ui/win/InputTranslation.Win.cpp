/*
 * Turns one Win32 mouse or keyboard message into the portable model's event and calls the matching
 * Form handler. Each event is stamped with the clock time and the modifier state. Coordinates are
 * divided by the window's scale into logical units. TInputState lasts between calls and remembers
 * whether leave tracking is armed.
 */
#include "ui/win/InputTranslation.Win.h"

#include <windowsx.h>

#include "ui/core/Animation.h"
#include "ui/form/Form.h"
#include "ui/win/KeyInput.Win.h"

namespace ui {
namespace {

// Physical pixels to logical units: x 300 at scale 1.5 becomes 200.
TPointF Logical(int x, int y, float scale) { return {static_cast<float>(x) / scale, static_cast<float>(y) / scale}; }

TPointF Logical(LPARAM lParam, float scale) { return Logical(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), scale); }

}  // namespace

bool TranslateInput(Form& form, HWND hwnd, float scale, TInputState& state, UINT msg, WPARAM wParam,
                    LPARAM lParam) {
  const double now = ClockNow();
  switch (msg) {
    case WM_MOUSEMOVE: {
      // TrackMouseEvent reports only one leave, so it is armed again on the first move after each
      // WM_MOUSELEAVE clears the flag.
      if (!state.trackingLeave) {
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, hwnd, 0};
        state.trackingLeave = TrackMouseEvent(&tme) != FALSE;
      }
      TMouseEvent e{Logical(lParam, scale), TMouseButton::Left, ShiftNow(), false, now};
      form.MouseMove(e);
      return true;
    }
    case WM_MOUSELEAVE:
      state.trackingLeave = false;
      form.MouseLeave(now);
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: {
      const bool left = msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK;
      TMouseEvent e{Logical(lParam, scale), left ? TMouseButton::Left : TMouseButton::Right, ShiftNow(),
                    msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK, now};
      form.MouseDown(e);
      // Native capture follows the model's: the window keeps getting mouse messages outside its
      // client area only while the form holds a captured control.
      if (form.Captured()) SetCapture(hwnd);
      return true;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      TMouseEvent e{Logical(lParam, scale), msg == WM_LBUTTONUP ? TMouseButton::Left : TMouseButton::Right,
                    ShiftNow(), false, now};
      form.MouseUp(e);
      if (!form.Captured() && GetCapture() == hwnd) ReleaseCapture();
      return true;
    }
    case WM_CAPTURECHANGED:
      // Taken away by another window: the press in progress ends.
      if (reinterpret_cast<HWND>(lParam) != hwnd && form.Captured()) form.CaptureControl(nullptr);
      return true;
    case WM_MOUSEWHEEL: {
      // Unlike the other mouse messages, wheel coordinates arrive in screen pixels, so they are
      // first turned into client pixels.
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ScreenToClient(hwnd, &pt);
      // One notch of 120 becomes 1.0; a finer delta of 60 gives 0.5.
      TMouseWheelEvent e{Logical(pt.x, pt.y, scale), static_cast<float>(GET_WHEEL_DELTA_WPARAM(wParam)) / WHEEL_DELTA,
                         ShiftNow(), now};
      return form.MouseWheel(e);
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      TKeyEvent e{VirtualKeyOf(wParam), ShiftNow(), now};
      return form.KeyDown(e);
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      TKeyEvent e{VirtualKeyOf(wParam), ShiftNow(), now};
      return form.KeyUp(e);
    }
    case WM_CHAR: {
      TCharEvent e{static_cast<char16_t>(wParam), ShiftNow(), now};
      return form.KeyChar(e);
    }
    default:
      return false;
  }
}

}  // namespace ui
