/*
 * Paints a popup as a square face filled with the style's fill and framed with its border,
 * defaulting to white and grey.
 */
#include "ui/controls/Popup.h"

#include "ui/core/Canvas.h"
#include "ui/style/Theme.h"

namespace ui {
namespace {
constexpr TAlphaColor kDefaultFill = 0xFFFFFFFF;
constexpr TAlphaColor kDefaultBorder = 0xFF808080;
}  // namespace

void TPopup::Paint(const TPaintContext& ctx) const {
  const std::string name = EffectiveStyle();
  const TAlphaColor fill = StyleColor(ctx.style, name, "fill", kDefaultFill);
  const TAlphaColor border = StyleColor(ctx.style, name, "border", kDefaultBorder);
  // Radius 0, with the same fill given for both face colours.
  ctx.canvas.FillButtonFace(AbsoluteRect(), 0, fill, fill, border, AbsoluteOpacity());
}

}  // namespace ui
