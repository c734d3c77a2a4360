#pragma once
// A native window that does nothing, for portable tests of forms.
#include "ui/form/Form.h"

namespace testsupport {

class StandInWindow : public ui::IFormWindow {
 public:
  ui::TWindowHandle Handle() const override { return 7; }
  void Show() override {}
  void Hide() override {}
  void RunModal() override {}
  void Invalidate() override {}
  void BringToFront() override {}
  void Closed(ui::TCloseAction) override {}
  float Scale() const override { return 1.0f; }
};

}  // namespace testsupport
