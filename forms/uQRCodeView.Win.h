#pragma once
// The code's place in the QR window: a native child that draws the pixel grid
// 1:1 (every module a whole square of device pixels, no scaling, no
// smoothing), or, for a link too long for any code, a message on white.
#include <windows.h>

#include <optional>
#include <string>

#include "base/win/UniqueHandle.Win.h"
#include "qx/utils/QX.Utils.QRCode.Win.h"
#include "ui/core/Control.h"

namespace forms {

class TQRCodeView : public ui::TControl {
 public:
  TQRCodeView() : TControl("qrcode") { HitTest = false; }

  // The grid to draw; without one the message is shown in `font` (not owned).
  void SetContent(std::optional<qx::TQRPixels> pixels, std::u16string message, HFONT font, int messageMargin);
  // Where the child stands in the form window, in device pixels.
  void Place(const RECT& place);

  void WindowCreated(ui::TWindowHandle formWindow) override;
  void WindowDestroying() override;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
  void Paint(HDC dc, const RECT& client) const;

  std::optional<qx::TQRPixels> pixels_;
  std::u16string message_;
  HFONT font_ = nullptr;
  int messageMargin_ = 0;
  RECT place_{};
  ui::UniqueWindow wnd_;
};

}  // namespace forms
