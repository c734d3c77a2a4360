#pragma once
// A picture from the program's resources.
#include <string>
#include "ui/core/Control.h"

namespace ui {

class TImage : public TControl {
 public:
  TImage() : TControl("image") {}
  std::u16string BitmapResource;  // name of the PNG among the program's resources
  // What the picture shows, for screen readers (translated); empty leaves it out.
  std::u16string Description;
  void Paint(const TPaintContext& ctx) const override;

 protected:
  TAccessibleInfo Describe() const override;
};

}  // namespace ui
