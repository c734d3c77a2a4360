#include "ui/controls/TextControl.h"

#include "ui/core/Canvas.h"
#include "ui/style/Theme.h"
#include "ui/style/Translation.h"

namespace ui {
namespace {
constexpr const char* kFontFamily = "fontFamily";
constexpr const char* kFontSize = "fontSize";
constexpr const char* kFontColor = "fontColor";
constexpr const char* kFontBold = "fontBold";
// What drawing adds around the measured extent of a line, per unit of font size.
constexpr float kDrawingSlack = 0.4f;
}  // namespace

const std::u16string& TTextControl::DisplayText() const { return AutoTranslate ? Translate(Text) : Text; }

TTextSettings ResolveTextSettings(TTextSettings s, std::uint32_t styled, const TStyleBook* style,
                                  const std::string& name) {
  if (!style) return s;
  if (styled & ssFamily) s.Family = StyleText(style, name, kFontFamily, s.Family);
  if (styled & ssSize) s.Size = StyleNumber(style, name, kFontSize, s.Size);
  if (styled & ssStyle) {
    constexpr float kUnstyled = -1;
    if (const float bold = StyleNumber(style, name, kFontBold, kUnstyled); bold != kUnstyled) {
      s.Style = bold != 0 ? std::uint32_t{fsBold} : 0u;
    }
  }
  if (styled & ssFontColor) s.FontColor = StyleColor(style, name, kFontColor, s.FontColor);
  return s;
}

TTextSettings TTextControl::ResolvedTextSettings(const TStyleBook* style) const {
  return ResolveTextSettings(TextSettings, StyledSettings, style, EffectiveStyle());
}

void TTextControl::PaintText(const TPaintContext& ctx, const TRectF& r, float opacity) const {
  const TTextSettings s = ResolvedTextSettings(ctx.style);
  const TFont font{s.Family, s.Size, s.Style};
  const std::u16string& text = DisplayText();
  // A line wider than its box runs over the box's edges (centred text on
  // both sides) rather than losing characters: a translation may be longer
  // than the text the box was made for.
  TRectF box = r;
  if (!s.WordWrap && !text.empty()) {
    const float over = ctx.canvas.MeasureText(text, font, 0, false).Width + s.Size * kDrawingSlack - r.Width();
    if (over > 0) {
      switch (s.HorzAlign) {
        case TTextAlign::Leading: box.Right += over; break;
        case TTextAlign::Center: box.Left -= over / 2; box.Right += over / 2; break;
        case TTextAlign::Trailing: box.Left -= over; break;
      }
    }
  }
  ctx.canvas.DrawText(text, box, font, TextColor(s.FontColor, AbsoluteEnabled()), s.HorzAlign, s.VertAlign, s.WordWrap,
                      opacity);
}

}  // namespace ui
