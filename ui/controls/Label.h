#pragma once
// A line or block of text.
#include "ui/controls/TextControl.h"

namespace ui {

class TLabel : public TTextControl {
 public:
  TLabel() : TTextControl("label") {}
  void Paint(const TPaintContext& ctx) const override;

 protected:
  TAccessibleInfo Describe() const override { return {TAccessibleRole::StaticText, DisplayText(), {}, 0, {}}; }
};

}  // namespace ui
