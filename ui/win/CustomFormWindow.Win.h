#pragma once
// A form that makes its own native window (another owner, frame or class of
// messages it answers) instead of the host's standard one; the host's window
// factory asks it first.
#include <memory>

#include "ui/form/Form.h"

namespace ui {

class ICustomFormWindow {
 public:
  virtual ~ICustomFormWindow() = default;
  virtual std::unique_ptr<IFormWindow> MakeFormWindow() = 0;
};

}  // namespace ui
