#pragma once
#include "ui/core/Control.h"

namespace ui {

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
