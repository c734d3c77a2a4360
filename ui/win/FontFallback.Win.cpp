/*
 * Finds, and remembers for the process, a font family GDI+ can really draw a given text in.
 * DrawableFamily resolves the requested name through the theme default, looks up a static map
 * keyed by that family and by whether the text has CJK characters, and on a miss runs Decide,
 * which tries a fixed order of candidates and then every installed family. FamilyMissing keeps a
 * second static map of the families GDI+ refuses. Both check UseGdiplus before any GDI+ object is
 * made, and neither map is ever cleared.
 */
#include "ui/win/FontFallback.Win.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/win/UniqueHandle.Win.h"
#include "base/win/WinText.Win.h"
#include "ui/style/Theme.h"
#include "ui/win/GdiPalette.Win.h"
#include "ui/win/Gdiplus.Win.h"
#include "ui/win/GdiplusSession.Win.h"

namespace ui {
namespace {

// A character every Japanese-capable family has (HIRAGANA LETTER A).
constexpr wchar_t kJapaneseSample = 0x3042;
constexpr int kProbeHeight = 16;
constexpr WORD kMissingGlyph = 0xFFFF;

// A FontFamily built from a name GDI+ does not know reports a failing status, so the status alone
// tells whether the family exists; an empty name is refused before any object is made.
bool GdiplusGives(const std::wstring& family) {
  if (family.empty()) return false;
  Gdiplus::FontFamily probe(family.c_str());
  return probe.GetLastStatus() == Gdiplus::Ok;
}

bool HasJapaneseGlyphs(const std::wstring& family) {
  LOGFONTW lf{};
  lf.lfHeight = -kProbeHeight;
  lf.lfCharSet = DEFAULT_CHARSET;
  // copy writes into the zeroed array and never touches its last slot, so an overlong name is cut
  // and still ends in a null.
  family.copy(lf.lfFaceName, LF_FACESIZE - 1);
  UniqueGdiObject font(CreateFontIndirectW(&lf));
  WindowDC dc(nullptr);
  if (!font || !dc) return false;
  SelectedObject selected(dc.get(), font.get());
  WORD glyph = kMissingGlyph;
  // With GGI_MARK_NONEXISTING_GLYPHS the call writes 0xFFFF for a character the selected font
  // lacks, so one converted character with any other index means the glyph is there.
  return GetGlyphIndicesW(dc.get(), &kJapaneseSample, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) == 1 &&
         glyph != kMissingGlyph;
}

std::wstring MessageFontFamily() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  // On failure the name is empty, which GdiplusGives then rejects.
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return {};
  return metrics.lfMessageFont.lfFaceName;
}

std::wstring GenericSansSerif() {
  const Gdiplus::FontFamily* generic = Gdiplus::FontFamily::GenericSansSerif();
  WCHAR name[LF_FACESIZE] = {};
  if (!generic || generic->GetLastStatus() != Gdiplus::Ok || generic->GetFamilyName(name) != Gdiplus::Ok) return {};
  return name;
}

std::vector<std::wstring> InstalledFamilies() {
  Gdiplus::InstalledFontCollection installed;
  const INT count = installed.GetFamilyCount();
  if (count <= 0) return {};
  // GetFamilies fills objects the caller allocates and reports in found how many it wrote, which
  // can be fewer than count.
  auto families = std::make_unique<Gdiplus::FontFamily[]>(count);
  INT found = 0;
  if (installed.GetFamilies(count, families.get(), &found) != Gdiplus::Ok) return {};
  std::vector<std::wstring> names;
  for (INT i = 0; i < found; ++i) {
    WCHAR name[LF_FACESIZE] = {};
    if (families[i].GetFamilyName(name) == Gdiplus::Ok) names.emplace_back(name);
  }
  return names;
}

std::optional<std::wstring> Decide(const std::wstring& requested, bool japanese) {
  const auto usable = [&](const std::wstring& family) {
    return GdiplusGives(family) && (!japanese || HasJapaneseGlyphs(family));
  };
  std::vector<std::wstring> candidates;
  // For CJK text this family goes first, so a requested family that GDI+ knows but that lacks the
  // glyphs does not win; a requested Latin-only family for Japanese text gives way to it when it
  // passes both checks.
  if (japanese) candidates.emplace_back(kCjkFontFamily);
  candidates.push_back(requested);
  candidates.push_back(MessageFontFamily());
  candidates.push_back(GenericSansSerif());
  for (const auto& family : candidates) {
    if (usable(family)) return family;
  }
  const std::vector<std::wstring> installed = InstalledFamilies();
  for (const auto& family : installed) {
    if (usable(family)) return family;
  }
  // Japanese text in a family without its glyphs still beats no text.
  if (!installed.empty()) return installed.front();
  // Reached only when no family is installed; DrawableFamily then keeps the requested name.
  return std::nullopt;
}

}  // namespace

std::wstring DrawableFamily(const std::u16string& requested, std::u16string_view text) {
  const std::wstring family(WView(FontFamilyOr(requested)));
  // Without GDI+ nothing of a form is drawn; GDI keeps the named family.
  if (!UseGdiplus()) return family;
  static std::map<std::pair<std::wstring, bool>, std::wstring> decided;
  const auto key = std::make_pair(family, HasCjk(text));
  auto found = decided.find(key);
  // A pair is decided once, with its probing and enumeration; a failed decision caches the
  // requested family itself, so later calls return it at once.
  if (found == decided.end()) found = decided.emplace(key, Decide(family, key.second).value_or(family)).first;
  return found->second;
}

bool FamilyMissing(const std::u16string& requested) {
  if (!UseGdiplus()) return false;
  static std::map<std::wstring, bool> missing;
  const std::wstring family(WView(FontFamilyOr(requested)));
  auto found = missing.find(family);
  // Cached per family: true when GdiplusGives refuses it, checked once.
  if (found == missing.end()) found = missing.emplace(family, !GdiplusGives(family)).first;
  return found->second;
}

}  // namespace ui
