/*
 * Draws the label's text over its whole box.
 */
#include "ui/controls/Label.h"

#include "ui/style/Theme.h"

namespace ui {

void TLabel::Paint(const TPaintContext& ctx) const { PaintText(ctx, AbsoluteRect(), PaintOpacity(*this)); }

}  // namespace ui
