#pragma once
// The family text is drawn in. GDI+ draws nothing in a family the system
// cannot give it (a prefix or an install without the style's font), so such
// a family is replaced: by the system's message font family, by the
// Japanese-capable family where the text needs it, then by GDI+'s generic
// sans-serif and at last by the first installed family (one with Japanese
// glyphs for Japanese text). The canvas and the native edits' GDI fonts take
// the same answer.
#include <string>
#include <string_view>

namespace ui {

// `requested` empty: the theme's default family.
std::wstring DrawableFamily(const std::u16string& requested, std::u16string_view text);
// Whether GDI+ cannot give the family the style names, so that another stands
// in for it (with other widths than the layout was made for).
bool FamilyMissing(const std::u16string& requested);

}  // namespace ui
