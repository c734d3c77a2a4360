#pragma once
// The one owner of the toolkit's look: the defaults for what a style leaves
// out (focus colour, disabled look, font family), the one way to read a
// style's value, and the system's high-contrast colours, which replace the
// style's while the system asks for them.
#include <optional>
#include <string>

#include "ui/core/Types.h"

namespace ui {

class TControl;
class TStyleBook;

inline constexpr TAlphaColor kFocusColor = 0xFF0078D7;
// A disabled control is drawn at most this opaque.
inline constexpr float kDisabledOpacity = 0.5f;
inline constexpr char16_t kDefaultFontFamily[] = u"Tahoma";

// The system colours a high-contrast theme draws with.
struct THighContrastPalette {
  TAlphaColor Window = 0;
  TAlphaColor WindowText = 0;
  TAlphaColor ButtonFace = 0;
  TAlphaColor Highlight = 0;
  TAlphaColor GrayText = 0;
  bool operator==(const THighContrastPalette&) const = default;
};

// Handed in by the host; null while high contrast is off.
const THighContrastPalette* HighContrast();
// Whether the look changed (the host then repaints).
bool SetHighContrast(const std::optional<THighContrastPalette>& palette);

// A style's value, or the fallback when there is no book or no such value.
// With high contrast on, colours come from the palette by what the key means.
TAlphaColor StyleColor(const TStyleBook* book, const std::string& style, const char* key, TAlphaColor fallback);
float StyleNumber(const TStyleBook* book, const std::string& style, const char* key, float fallback);
std::u16string StyleText(const TStyleBook* book, const std::string& style, const char* key,
                         const std::u16string& fallback);

// The colour of a control's text: the style's, or the palette's text or grey text.
TAlphaColor TextColor(TAlphaColor styled, bool enabled);
// The opacity a control paints with: its own, and the disabled look while disabled.
float PaintOpacity(const TControl& control);
// The family text is drawn in when the style names none.
std::u16string FontFamilyOr(const std::u16string& family);

}  // namespace ui
