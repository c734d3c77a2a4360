#pragma once
// A straight line along one edge of its box, or across it.
#include "ui/core/Control.h"

namespace ui {

enum class TLineType { Top, Bottom, Left, Right, Diagonal };

class TLine : public TControl {
 public:
  TLine() : TControl("line") {}
  TLineType LineType = TLineType::Diagonal;
  TAlphaColor StrokeColor = 0xFF000000;
  float StrokeThickness = 1.0f;
  void Paint(const TPaintContext& ctx) const override;
};

}  // namespace ui
