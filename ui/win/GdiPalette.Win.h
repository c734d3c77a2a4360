#pragma once
// The one owner of the GDI brushes and fonts that native child controls are
// drawn with: made on first use, kept for the process, deleted together.
#include <windows.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "base/win/UniqueHandle.Win.h"
#include "ui/core/Types.h"

namespace ui {

// Tahoma has no Japanese glyphs, and neither GDI+ nor Wine's GDI falls back by
// itself: text with such characters takes a family that has them.
inline constexpr wchar_t kCjkFontFamily[] = L"MS UI Gothic";
bool HasCjk(std::u16string_view text);

// An ARGB colour as GDI takes it; GDI has no alpha.
constexpr COLORREF ToColorRef(TAlphaColor c) {
  constexpr int kRedShift = 16;
  constexpr int kGreenShift = 8;
  constexpr TAlphaColor kChannel = 0xFF;
  return RGB((c >> kRedShift) & kChannel, (c >> kGreenShift) & kChannel, c & kChannel);
}

class TGdiPalette {
 public:
  static TGdiPalette& Shared();

  HBRUSH Brush(COLORREF color);
  // A font `pixelHeight` pixels high (character height); null when none can be made.
  HFONT Font(const std::wstring& family, int pixelHeight, bool bold);
  // The height of a line of the font, in pixels.
  int LineHeight(HFONT font);

 private:
  using FontKey = std::tuple<std::wstring, int, bool>;
  std::map<COLORREF, UniqueGdiObject> brushes_;
  std::map<FontKey, UniqueGdiObject> fonts_;
  std::map<HFONT, int> lineHeights_;
};

}  // namespace ui
