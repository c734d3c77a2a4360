#pragma once
// Shapes, animations and effects that a layout places as controls.
#include <string>

#include "ui/core/Animation.h"
#include "ui/core/Control.h"

namespace ui {

// A filled rectangle with rounded corners; radius half the shorter side makes a capsule.
class TRoundRect : public TControl {
 public:
  TRoundRect() : TControl("roundrect") {}
  TAlphaColor Fill = 0xFFE0E0E0;
  TAlphaColor Stroke = 0;  // 0: no outline
  float StrokeThickness = 1;
  // Negative: half the shorter side.
  float CornerRadius = -1;
  float EffectiveRadius() const;
  void Paint(const TPaintContext& ctx) const override;
};

// Runs one numeric property of its parent from StartValue to StopValue.
class TFloatAnimation : public TControl {
 public:
  TFloatAnimation();
  std::string PropertyName;
  float Duration = 0.2f;
  float StartValue = 0;
  float StopValue = 1;

  // Starts again from StartValue at `now` (ClockNow() when not given).
  void Start(double now);
  void Start() { Start(ClockNow()); }
  void Stop();
  bool Running() const { return running_; }

  bool Animating(double now) const override { return running_ && anim_.Running(now); }
  void BeforePaint(double now) override;

 private:
  TAnimation anim_;
  bool running_ = false;
};

// A soft halo of GlowColor around its parent's shape.
class TGlowEffect : public TControl {
 public:
  TGlowEffect();
  float Softness = 0.4f;
  TAlphaColor GlowColor = 0xFFFFD700;

  bool IsEffect() const override { return true; }
  void Paint(const TPaintContext& ctx) const override;
};

}  // namespace ui
