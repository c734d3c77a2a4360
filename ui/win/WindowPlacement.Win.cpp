// Where a form window stands and how large it is: its frame for the client
// size at its scale, centred or where the layout puts it, kept on the screen.
#include "ui/win/WinWindowHandle.Win.h"

#include <algorithm>
#include <cmath>

#include "ui/win/Application.Win.h"
#include "ui/win/Dpi.Win.h"

namespace ui {

SIZE TWinWindowHandle::FrameSize() const {
  const TSizeF client = form_.Settings().ClientSize;
  const float scale = Scale();
  RECT r{0, 0, static_cast<LONG>(std::ceil(client.Width * scale)), static_cast<LONG>(std::ceil(client.Height * scale))};
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE));
  // The frame is drawn at the window's own DPI, whatever scale its content takes.
  AdjustWindowRectForDpi(r, style, exStyle, dpi_);
  return {r.right - r.left, r.bottom - r.top};
}

void TWinWindowHandle::ApplySize(TPlace place) {
  const SIZE size = FrameSize();
  const int width = size.cx;
  const int height = size.cy;
  const float scale = Scale();
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  int x = 0;
  int y = 0;
  if (place == TPlace::Center) {
    const Form* main = Application::Current().MainForm();
    HWND mainWnd = main ? reinterpret_cast<HWND>(main->Handle()) : nullptr;
    const bool onMain = form_.Settings().Placement == TFormPosition::MainFormCenter && mainWnd && mainWnd != hwnd_;
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    GetMonitorInfoW(MonitorFromWindow(onMain ? mainWnd : hwnd_, MONITOR_DEFAULTTOPRIMARY), &mi);
    RECT area = mi.rcWork;
    if (onMain) GetWindowRect(mainWnd, &area);
    x = area.left + (area.right - area.left - width) / 2;
    y = area.top + (area.bottom - area.top - height) / 2;
    // Centred on a small main window near an edge, it stays on the screen; a
    // window larger than the screen keeps its caption reachable.
    x = std::max(static_cast<int>(mi.rcWork.left), std::min(x, static_cast<int>(mi.rcWork.right) - width));
    y = std::max(static_cast<int>(mi.rcWork.top), std::min(y, static_cast<int>(mi.rcWork.bottom) - height));
  } else if (place == TPlace::Designed) {
    x = static_cast<int>(form_.Settings().Position.X * scale);
    y = static_cast<int>(form_.Settings().Position.Y * scale);
  } else {
    flags |= SWP_NOMOVE;
  }
  SetWindowPos(hwnd_, nullptr, x, y, width, height, flags);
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
