// The system's scroll bars of a form window whose layout does not fit its
// screen: shown when the fit asks for them, kept in step with the form's
// scroll offset, and moving it when the user drags or clicks them.
#include <cmath>

#include "ui/win/Dpi.Win.h"
#include "ui/win/WinWindowHandle.Win.h"

namespace ui {
namespace {

constexpr float kScrollLine = 16;  // logical units per arrow click

}  // namespace

TClientFit TWinWindowHandle::FitOnWorkArea(SIZE frame, TPixelSize workArea) const {
  const TPixelSize client = ClientPixels();
  // A drop-down is sized to its list and placed by its target.
  if (form_.FormStyle() == TFormStyle::Popup) return {client, false, false};
  return FitClient(client, {frame.cx - client.Width, frame.cy - client.Height},
                   {SystemMetricForDpi(SM_CXVSCROLL, dpi_), SystemMetricForDpi(SM_CYHSCROLL, dpi_)}, workArea);
}

void TWinWindowHandle::ShowScrollBars(const TClientFit& fit) {
  const auto style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
  if (((style & WS_VSCROLL) != 0) != fit.VScroll) ShowScrollBar(hwnd_, SB_VERT, fit.VScroll);
  if (((style & WS_HSCROLL) != 0) != fit.HScroll) ShowScrollBar(hwnd_, SB_HORZ, fit.HScroll);
}

void TWinWindowHandle::UpdateView(const TClientFit& fit) {
  if (!fit.VScroll && !fit.HScroll) {
    form_.SetViewport(form_.Settings().ClientSize);
    return;
  }
  form_.SetViewport(ClientSize());
  SetScrollBars();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void TWinWindowHandle::SetScrollBars() {
  const TPixelSize whole = ClientPixels();
  RECT client{};
  GetClientRect(hwnd_, &client);
  const TPointF at = form_.ScrollOffset();
  const auto style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
  const auto set = [this](int bar, int range, LONG page, float offset) {
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMax = range - 1;
    si.nPage = static_cast<UINT>(page);
    si.nPos = static_cast<int>(std::lround(offset * scale_));
    SetScrollInfo(hwnd_, bar, &si, TRUE);
  };
  if (style & WS_VSCROLL) set(SB_VERT, whole.Height, client.bottom, at.Y);
  if (style & WS_HSCROLL) set(SB_HORZ, whole.Width, client.right, at.X);
}

void TWinWindowHandle::Scrolled() {
  if (hwnd_) SetScrollBars();
}

void TWinWindowHandle::ScrollBarMoved(int bar, WORD code, WORD thumb) {
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  if (!GetScrollInfo(hwnd_, bar, &si)) return;
  const float page = static_cast<float>(si.nPage) / scale_;
  float pos = static_cast<float>(si.nPos) / scale_;
  switch (code) {
    case SB_LINEUP:
      pos -= kScrollLine;
      break;
    case SB_LINEDOWN:
      pos += kScrollLine;
      break;
    case SB_PAGEUP:
      pos -= page;
      break;
    case SB_PAGEDOWN:
      pos += page;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      // The message's own position: a layout's pixels stay far below its 16-bit limit.
      pos = static_cast<float>(thumb) / scale_;
      break;
    case SB_TOP:
      pos = 0;
      break;
    case SB_BOTTOM:
      pos = static_cast<float>(si.nMax) / scale_;
      break;
    default:
      return;
  }
  TPointF at = form_.ScrollOffset();
  (bar == SB_VERT ? at.Y : at.X) = pos;
  form_.ScrollTo(at);
}

}  // namespace ui
