/*
 * Shows a QR image in a native child window or, when there is no image, a message centred on
 * white. SetContent and Place store their state and update the native window only when it exists,
 * so they may be called before or after it is created. WindowCreated registers the window class on
 * its first call, then creates the child under the form's window at the stored place, passing the
 * object itself as the creation parameter; WindowDestroying drops it. Proc recovers the object
 * from the window's user data to paint it.
 */
#include "forms/uQRCodeView.Win.h"

#include "base/win/WinText.Win.h"
#include "ui/win/Application.Win.h"

namespace forms {
namespace {

constexpr wchar_t kViewClass[] = L"KrvlQRCodeView";

}  // namespace

void TQRCodeView::SetContent(std::optional<qx::TQRPixels> pixels, std::u16string message, HFONT font,
                             int messageMargin) {
  pixels_ = std::move(pixels);
  message_ = std::move(message);
  font_ = font;
  messageMargin_ = messageMargin;
  // No erase is requested because Paint draws the whole client area itself.
  if (wnd_) InvalidateRect(wnd_.get(), nullptr, FALSE);
}

void TQRCodeView::Place(const RECT& place) {
  place_ = place;
  // Before creation the place is only stored; WindowCreated uses it.
  if (wnd_) {
    SetWindowPos(wnd_.get(), nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void TQRCodeView::WindowCreated(ui::TWindowHandle formWindow) {
  // The function-local static runs the registration on the first call only.
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &TQRCodeView::Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kViewClass;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  // Passing this as the creation parameter lets Proc store it at WM_NCCREATE.
  wnd_.reset(CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, place_.left, place_.top,
                             place_.right - place_.left, place_.bottom - place_.top,
                             reinterpret_cast<HWND>(formWindow), nullptr, GetModuleHandleW(nullptr), this));
}

void TQRCodeView::WindowDestroying() { wnd_.reset(); }

void TQRCodeView::Paint(HDC dc, const RECT& client) const {
  if (pixels_) {
    qx::DrawQRPixels(dc, 0, 0, *pixels_);
    return;
  }
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const HGDIOBJ old = SelectObject(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  RECT text = client;
  InflateRect(&text, -messageMargin_, 0);
  RECT measured = text;
  DrawTextW(dc, ui::W(message_), -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
  // Centres the message vertically: in a 200-pixel-high area with a 48-pixel-high message, the
  // text moves down by 76.
  OffsetRect(&text, 0, (text.bottom - text.top - (measured.bottom - measured.top)) / 2);
  DrawTextW(dc, ui::W(message_), -1, &text, DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
  SelectObject(dc, old);
}

LRESULT CALLBACK TQRCodeView::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  try {
    // Messages that arrive before WM_NCCREATE find no object, so self is null and painting is
    // skipped.
    if (msg == WM_NCCREATE) {
      SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    }
    const auto* self = reinterpret_cast<const TQRCodeView*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (msg) {
      case WM_PAINT: {
        ui::PaintScope paint(hwnd);
        RECT client;
        GetClientRect(hwnd, &client);
        if (self) self->Paint(paint.get(), client);
        return 0;
      }
      case WM_ERASEBKGND:
        return 1;  // the paint covers every pixel
      case WM_NCHITTEST:
        return HTTRANSPARENT;  // the form's, as the area around it
      default:
        break;
    }
  } catch (...) {
    ui::Application::Current().HandleException(std::current_exception());
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace forms
