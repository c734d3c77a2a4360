#pragma once
// The one owner of the GDI brushes and fonts that native child controls are
// drawn with: made on first use, kept for the process, deleted together.
#include <windows.h>

#include <map>
#include <string>
#include <tuple>

#include "ui/UniqueHandle.Win.h"

namespace ui {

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
