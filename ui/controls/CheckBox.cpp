/*
 * Draws a check box and keeps its checked state. Input and clicking come from TCustomButton, whose
 * DoClick here toggles through SetChecked. Paint layers an optional style fill, a box centred
 * vertically at kBoxInset from the left, a border that turns to the hot colour under the pointer,
 * a two-stroke tick when checked, the focus rectangle, and the text to the right of the box.
 */
#include "ui/controls/CheckBox.h"

#include <algorithm>

#include "ui/core/Canvas.h"
#include "ui/style/StyleBook.h"
#include "ui/style/Theme.h"

namespace ui {
namespace {

constexpr TAlphaColor kDefaultBox = 0xFFFFFFFF;
constexpr TAlphaColor kDefaultBorder = 0xFF333333;
constexpr TAlphaColor kDefaultCheck = 0xFF000000;
constexpr TAlphaColor kDefaultHot = 0xFF0078D7;
constexpr float kBoxSize = 14;
constexpr float kBoxInset = 4;  // from the left edge, and from the box to the text
constexpr float kDefaultBoxRadius = 2;
constexpr float kTickThickness = 2;

}  // namespace

TCheckBox::TCheckBox() : TCustomButton("checkbox") { TabStop = true; }

TAccessibleInfo TCheckBox::Describe() const {
  return {TAccessibleRole::CheckButton, DisplayText(), {}, checked_ ? std::uint32_t{asChecked} : 0u,
          checked_ ? u"Uncheck" : u"Check"};
}

// Setting the same state does nothing, so OnChange never fires without a change.
void TCheckBox::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  Repaint();
  if (OnChange) OnChange();
}

bool TCheckBox::BindEvent(const std::string& event, const TEventHandler& handler) {
  if (event != "onChange" || !handler.notify) return false;
  OnChange = handler.notify;
  return true;
}

void TCheckBox::Paint(const TPaintContext& ctx) const {
  const std::string name = EffectiveStyle();
  const TRectF r = AbsoluteRect();
  const float opacity = PaintOpacity(*this);
  // The background is drawn only when the style defines a fill colour; its radius defaults to 0.
  if (ctx.style && ctx.style->Color(name, "fill")) {
    ctx.canvas.FillRoundRect(r, StyleNumber(ctx.style, name, "radius", 0), StyleColor(ctx.style, name, "fill", 0), opacity);
  }
  // Centres the box vertically: for a control 30 high, top = r.Top + (30 - 14) / 2 = r.Top + 8.
  const float top = r.Top + (r.Height() - kBoxSize) / 2;
  const TRectF box{r.Left + kBoxInset, top, r.Left + kBoxInset + kBoxSize, top + kBoxSize};
  const float boxRadius = StyleNumber(ctx.style, name, "boxRadius", kDefaultBoxRadius);
  ctx.canvas.FillRoundRect(box, boxRadius, StyleColor(ctx.style, name, "box", kDefaultBox), opacity);
  const TAlphaColor border =
      Hot() ? StyleColor(ctx.style, name, "hot", kDefaultHot) : StyleColor(ctx.style, name, "border", kDefaultBorder);
  ctx.canvas.DrawRoundRect(box, boxRadius, border, 1.0f, opacity);
  if (checked_) {
    // A tick: down to the lower third, then up to the top right.
    const TAlphaColor check = StyleColor(ctx.style, name, "check", kDefaultCheck);
    const float w = box.Width();
    // Tick points scale with the box width; for 14 they sit at (3.08, 7.28), (5.88, 10.08) and
    // (10.92, 4.2) from the box corner.
    const TPointF a{box.Left + w * 0.22f, box.Top + w * 0.52f};
    const TPointF b{box.Left + w * 0.42f, box.Top + w * 0.72f};
    const TPointF c{box.Left + w * 0.78f, box.Top + w * 0.30f};
    ctx.canvas.DrawLine(a, b, check, kTickThickness, opacity);
    ctx.canvas.DrawLine(b, c, check, kTickThickness, opacity);
  }
  if (ctx.focused == this) {
    ctx.canvas.DrawFocusRect(r, StyleColor(ctx.style, name, "focus", kFocusColor),
                             StyleNumber(ctx.style, name, "radius", 0));
  }
  // Text starts one inset past the box: for r.Left 0 the box ends at 18 and the text begins at 22.
  // The max keeps the rectangle from inverting when the control is narrower than that.
  const TRectF text{box.Right + kBoxInset, r.Top, std::max(r.Right, box.Right + kBoxInset), r.Bottom};
  PaintText(ctx, text, opacity);
}

}  // namespace ui
