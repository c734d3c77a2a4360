/*
 * Holds the process-wide high-contrast palette and reads style values through it. StyleColor asks
 * the palette first, by what the key means, and only then the style book and the fallback. Numbers
 * and texts never consult the palette. While a palette is set, TextColor and PaintOpacity show a
 * disabled control by grey text instead of by fading. The host calls SetHighContrast and uses its
 * result to decide whether to repaint.
 */
#include "ui/style/Theme.h"

#include <algorithm>
#include <cstring>

#include "ui/core/Control.h"
#include "ui/style/StyleBook.h"

namespace ui {
namespace {

// A function-local static, so the palette exists on first use from any function here; an empty
// optional means high contrast is off.
std::optional<THighContrastPalette>& Palette() {
  static std::optional<THighContrastPalette> palette;
  return palette;
}

// What a style key means, as high contrast paints it; null for keys that keep
// the style's value.
const TAlphaColor* HighContrastColor(const THighContrastPalette& p, const char* key) {
  // Pairs a style key with a pointer to the palette member that replaces it, so one table serves
  // every palette value.
  struct Role {
    const char* key;
    TAlphaColor THighContrastPalette::*colour;
  };
  static constexpr Role kRoles[] = {
      {"fill", &THighContrastPalette::Window},           {"box", &THighContrastPalette::Window},
      {"track", &THighContrastPalette::Window},          {"faceTop", &THighContrastPalette::ButtonFace},
      {"faceBottom", &THighContrastPalette::ButtonFace}, {"hot", &THighContrastPalette::ButtonFace},
      {"pressed", &THighContrastPalette::ButtonFace},    {"fontColor", &THighContrastPalette::WindowText},
      {"border", &THighContrastPalette::WindowText},     {"check", &THighContrastPalette::WindowText},
      {"arrow", &THighContrastPalette::WindowText},      {"stroke", &THighContrastPalette::WindowText},
      {"caret", &THighContrastPalette::WindowText},      {"thumb", &THighContrastPalette::WindowText},
      {"prompt", &THighContrastPalette::GrayText},       {"focus", &THighContrastPalette::Highlight},
      {"focusBorder", &THighContrastPalette::Highlight}, {"selected", &THighContrastPalette::Highlight},
      {"selection", &THighContrastPalette::Highlight},
  };
  // Linear search with strcmp, so key must be a non-null, NUL-terminated string; keys not in the
  // table, such as "radius", return null and keep the style's own value.
  const auto* role =
      std::find_if(std::begin(kRoles), std::end(kRoles), [&](const Role& r) { return std::strcmp(r.key, key) == 0; });
  // For example, "hot" resolves to the palette's ButtonFace and "prompt" to its GrayText.
  return role == std::end(kRoles) ? nullptr : &(p.*(role->colour));
}

}  // namespace

const THighContrastPalette* HighContrast() { return Palette() ? &*Palette() : nullptr; }

bool SetHighContrast(const std::optional<THighContrastPalette>& palette) {
  // The defaulted operator== compares all five colours; an equal palette, or off while already
  // off, reports no change so the host skips the repaint.
  if (Palette() == palette) return false;
  Palette() = palette;
  return true;
}

TAlphaColor StyleColor(const TStyleBook* book, const std::string& style, const char* key, TAlphaColor fallback) {
  if (const THighContrastPalette* p = HighContrast()) {
    // With a palette set, "border" yields WindowText whatever the book says; a key missing from
    // the table, like "shadow", falls through to the book.
    if (const TAlphaColor* c = HighContrastColor(*p, key)) return *c;
  }
  // A null book, an unknown style or a missing key each give the fallback.
  return book ? book->Color(style, key).value_or(fallback) : fallback;
}

float StyleNumber(const TStyleBook* book, const std::string& style, const char* key, float fallback) {
  return book ? book->Number(style, key).value_or(fallback) : fallback;
}

std::u16string StyleText(const TStyleBook* book, const std::string& style, const char* key,
                         const std::u16string& fallback) {
  return book ? book->Text(style, key).value_or(fallback) : fallback;
}

TAlphaColor TextColor(TAlphaColor styled, bool enabled) {
  const THighContrastPalette* p = HighContrast();
  if (!p) return styled;
  return enabled ? p->WindowText : p->GrayText;
}

float PaintOpacity(const TControl& control) {
  const float opacity = control.AbsoluteOpacity();
  // For example, an enabled control at 0.8 paints at 0.8 whether or not high contrast is on.
  if (control.AbsoluteEnabled()) return opacity;
  // High contrast shows a disabled control by its grey text, not by fading it further.
  return HighContrast() ? opacity : std::min(opacity, kDisabledOpacity);
}

// An empty family means the style named none, so the toolkit's default family is used.
std::u16string FontFamilyOr(const std::u16string& family) { return family.empty() ? kDefaultFontFamily : family; }

}  // namespace ui
