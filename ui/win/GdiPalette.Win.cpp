/*
 * Creates GDI brushes and fonts on first request, keyed by their parameters, and keeps each in a
 * map of the shared instance, so repeated requests return the same handle; line heights are
 * measured once per font handle.
 */
#include "ui/win/GdiPalette.Win.h"

#include <algorithm>

namespace ui {
namespace {
constexpr char16_t kFirstCjk = 0x2E80;
}  // namespace

bool HasCjk(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= kFirstCjk; });
}

TGdiPalette& TGdiPalette::Shared() {
  static TGdiPalette palette;
  return palette;
}

HBRUSH TGdiPalette::Brush(COLORREF color) {
  auto& brush = brushes_[color];
  // operator[] inserts an empty holder on first use; a failed CreateSolidBrush leaves it empty, so
  // the next call tries again.
  if (!brush) brush.reset(CreateSolidBrush(color));
  return static_cast<HBRUSH>(brush.get());
}

HFONT TGdiPalette::Font(const std::wstring& family, int pixelHeight, bool bold) {
  auto& font = fonts_[FontKey{family, pixelHeight, bold}];
  if (!font) {
    LOGFONTW lf{};
    lf.lfHeight = -pixelHeight;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = CLEARTYPE_QUALITY;
    family.copy(lf.lfFaceName, LF_FACESIZE - 1);
    font.reset(CreateFontIndirectW(&lf));
  }
  return static_cast<HFONT>(font.get());
}

int TGdiPalette::LineHeight(HFONT font) {
  if (auto found = lineHeights_.find(font); found != lineHeights_.end()) return found->second;
  TEXTMETRICW tm{};
  {
    WindowDC dc(nullptr);
    // Without a screen DC the result is 0 and nothing is cached, so a later call measures again.
    if (!dc) return 0;
    SelectedObject selected(dc.get(), font);
    GetTextMetricsW(dc.get(), &tm);
  }
  return lineHeights_[font] = tm.tmHeight;
}

}  // namespace ui
