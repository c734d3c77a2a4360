#pragma once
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

}  // namespace ui
