// Where a form window stands and how large it is: its frame for the client
// size at its scale, centred or where the layout puts it, kept on the screen,
// cut to the work area when it does not fit.
#include "ui/win/WinWindowHandle.Win.h"

#include <algorithm>
#include <cmath>

#include "ui/win/Application.Win.h"
#include "ui/win/Dpi.Win.h"

namespace ui {

SIZE TWinWindowHandle::FrameSize() const {
  const TPixelSize client = ClientPixels();
  RECT r{0, 0, client.Width, client.Height};
  // Scroll bars are not part of the frame: the fit adds them.
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)) & ~(WS_VSCROLL | WS_HSCROLL);
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE));
  // The frame is drawn at the window's own DPI, whatever scale its content takes.
  AdjustWindowRectForDpi(r, style, exStyle, dpi_);
  return {r.right - r.left, r.bottom - r.top};
}

void TWinWindowHandle::ApplySize(TPlace place) {
  const float scale = Scale();
  const Form* main = Application::Current().MainForm();
  HWND mainWnd = main ? reinterpret_cast<HWND>(main->Handle()) : nullptr;
  const bool onMain = place == TPlace::Center && form_.Settings().Placement == TFormPosition::MainFormCenter &&
                      mainWnd && mainWnd != hwnd_;
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  GetMonitorInfoW(MonitorFromWindow(onMain ? mainWnd : hwnd_, MONITOR_DEFAULTTOPRIMARY), &mi);
  const RECT& work = mi.rcWork;

  // A window larger than the work area shows its layout cut to it, with scroll bars.
  const SIZE designed = FrameSize();
  const TClientFit fit = FitOnWorkArea(designed, {work.right - work.left, work.bottom - work.top});
  const bool cut = fit.VScroll || fit.HScroll;
  const int width = designed.cx - ClientPixels().Width + fit.Client.Width +
                    (fit.VScroll ? SystemMetricForDpi(SM_CXVSCROLL, dpi_) : 0);
  const int height = designed.cy - ClientPixels().Height + fit.Client.Height +
                     (fit.HScroll ? SystemMetricForDpi(SM_CYHSCROLL, dpi_) : 0);
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  int x = 0;
  int y = 0;
  if (place == TPlace::Center) {
    RECT area = work;
    if (onMain) GetWindowRect(mainWnd, &area);
    x = area.left + (area.right - area.left - width) / 2;
    y = area.top + (area.bottom - area.top - height) / 2;
  } else if (place == TPlace::Designed) {
    x = static_cast<int>(form_.Settings().Position.X * scale);
    y = static_cast<int>(form_.Settings().Position.Y * scale);
  } else if (cut) {
    const TRect now = Bounds();
    x = now.Left;
    y = now.Top;
  } else {
    flags |= SWP_NOMOVE;
  }
  if (place == TPlace::Center || cut) {
    // Centred on a small main window near an edge, or cut to the work area,
    // the window stays on the screen with its caption reachable.
    x = std::max(static_cast<int>(work.left), std::min(x, static_cast<int>(work.right) - width));
    y = std::max(static_cast<int>(work.top), std::min(y, static_cast<int>(work.bottom) - height));
  }
  ShowScrollBars(fit);
  SetWindowPos(hwnd_, nullptr, x, y, width, height, flags);
  UpdateView(fit);
}

TPixelSize TWinWindowHandle::ClientPixels() const {
  const TSizeF client = form_.Settings().ClientSize;
  const float scale = Scale();
  return {static_cast<int>(std::ceil(client.Width * scale)), static_cast<int>(std::ceil(client.Height * scale))};
}

TRect TWinWindowHandle::Bounds() const {
  RECT r{};
  if (hwnd_) GetWindowRect(hwnd_, &r);
  return {r.left, r.top, r.right, r.bottom};
}

void TWinWindowHandle::SetClientSize(TSizeF size) {
  form_.SetClientSize(size);
  if (hwnd_) ApplySize(TPlace::Keep);
}

TSizeF TWinWindowHandle::ClientSize() const {
  RECT r{};
  if (hwnd_) GetClientRect(hwnd_, &r);
  return {static_cast<float>(r.right) / scale_, static_cast<float>(r.bottom) / scale_};
}

float TWinWindowHandle::Top() const { return static_cast<float>(Bounds().Top) / scale_; }

void TWinWindowHandle::SetTop(float top) {
  if (!hwnd_) return;
  const TRect r = Bounds();
  SetWindowPos(hwnd_, nullptr, r.Left, static_cast<int>(std::lround(top * scale_)), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace ui
