#include "ui/controls/GlowEffect.h"

#include "ui/controls/RoundRect.h"
#include "ui/core/Canvas.h"

namespace ui {
namespace {

// How far the glow reaches per unit of softness, and in how many rings.
constexpr float kGlowReach = 12;
constexpr int kGlowRings = 8;

}  // namespace

TGlowEffect::TGlowEffect() : TControl("gloweffect") { HitTest = false; }

void TGlowEffect::Paint(const TPaintContext& ctx) const {
  const TControl* shape = Parent();
  if (!shape) return;
  const TRectF r = shape->AbsoluteRect();
  const auto* round = dynamic_cast<const TRoundRect*>(shape);
  const float radius = round ? round->EffectiveRadius() : 0;
  const float reach = Softness * kGlowReach;
  // Rings from the outside in; their overlap makes the halo denser towards the shape.
  const float ringOpacity = AbsoluteOpacity() / kGlowRings;
  for (int i = kGlowRings; i >= 1; --i) {
    const float grow = reach * static_cast<float>(i) / kGlowRings;
    ctx.canvas.FillRoundRect({r.Left - grow, r.Top - grow, r.Right + grow, r.Bottom + grow}, radius + grow, GlowColor,
                             ringOpacity);
  }
}

}  // namespace ui
