/*
 * Implements the shape, animation and glow controls. TRoundRect paints itself, while
 * TFloatAnimation and TGlowEffect act on their parent. The animation writes a named float property
 * through the parent's SetFloatProperty on each BeforePaint until progress reaches 1, and nothing
 * is applied unless Start ran first. The glow paints rounded rings around the parent's absolute
 * rectangle, following its corner radius only when the parent is a TRoundRect.
 */
#include "ui/controls/Shapes.h"

#include <algorithm>

#include "ui/core/Canvas.h"

namespace ui {
namespace {

// How far the glow reaches per unit of softness, and in how many rings.
constexpr float kGlowReach = 12;
constexpr int kGlowRings = 8;

}  // namespace

float TRoundRect::EffectiveRadius() const {
  return CornerRadius >= 0 ? CornerRadius : std::min(Size.Width, Size.Height) / 2;
}

void TRoundRect::Paint(const TPaintContext& ctx) const {
  const TRectF r = AbsoluteRect();
  const float opacity = AbsoluteOpacity();
  ctx.canvas.FillRoundRect(r, EffectiveRadius(), Fill, opacity);
  if (Stroke) ctx.canvas.DrawRoundRect(r, EffectiveRadius(), Stroke, StrokeThickness, opacity);
}

TFloatAnimation::TFloatAnimation() : TControl("floatanimation") { HitTest = false; }

void TFloatAnimation::Start(double now) {
  running_ = true;
  anim_.Start(now, Duration);
  // The start value is written at once, so the parent shows it even before the first BeforePaint.
  if (TControl* p = Parent()) p->SetFloatProperty(PropertyName, StartValue);
  Repaint();
}

void TFloatAnimation::Stop() {
  running_ = false;
  anim_.Stop();
}

void TFloatAnimation::BeforePaint(double now) {
  if (!running_) return;
  const float t = anim_.Progress(now);
  if (TControl* p = Parent()) p->SetFloatProperty(PropertyName, StartValue + (StopValue - StartValue) * t);
  // Progress 1 has just written StopValue exactly, so the animation ends itself here.
  if (t >= 1.0f) running_ = false;
}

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
    // With Softness 0.4, reach is 4.8, so ring 8 grows 4.8 units on each side and ring 1 grows
    // 0.6, each ring at an eighth of the opacity.
    const float grow = reach * static_cast<float>(i) / kGlowRings;
    ctx.canvas.FillRoundRect({r.Left - grow, r.Top - grow, r.Right + grow, r.Bottom + grow}, radius + grow, GlowColor,
                             ringOpacity);
  }
}

}  // namespace ui
