#pragma once
// A picture from the program's resources.
#include <string>
#include "ui/core/Control.h"

namespace ui {

class TImage : public TControl {
 public:
  TImage() : TControl("image") {}
  std::u16string BitmapResource;  // name of the PNG among the program's resources
  void Paint(const TPaintContext& ctx) const override;
};

}  // namespace ui
