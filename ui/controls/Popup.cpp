#include "ui/controls/Popup.h"

#include "ui/core/Canvas.h"
#include "ui/style/StyleBook.h"

namespace ui {
namespace {
constexpr TAlphaColor kDefaultFill = 0xFFFFFFFF;
constexpr TAlphaColor kDefaultBorder = 0xFF808080;
}  // namespace

void TPopup::Paint(const TPaintContext& ctx) const {
  const std::string name = EffectiveStyle();
  const TAlphaColor fill = ctx.style ? ctx.style->Color(name, "fill").value_or(kDefaultFill) : kDefaultFill;
  const TAlphaColor border = ctx.style ? ctx.style->Color(name, "border").value_or(kDefaultBorder) : kDefaultBorder;
  ctx.canvas.FillButtonFace(AbsoluteRect(), 0, fill, fill, border, AbsoluteOpacity());
}

}  // namespace ui
