#pragma once
// Hands a style book to the controls of a tree, as a form does, with nothing
// else of a form.
#include <memory>

#include "ui/core/Control.h"
#include "ui/core/PopupWindow.h"

namespace testsupport {

class StyleOwner : public ui::IControlOwner {
 public:
  explicit StyleOwner(const ui::TStyleBook* book) : book_(book) {}
  void InvalidateControl(const ui::TControl&) override {}
  ui::TControl* FocusedControl() const override { return nullptr; }
  void FocusControl(ui::TControl*) override {}
  void CaptureControl(ui::TControl*) override {}
  const ui::TStyleBook* OwnerStyle() const override { return book_; }
  float OwnerScale() const override { return 1.0f; }
  ui::TAlphaColor OwnerBackground() const override { return 0; }
  bool RouteKey(ui::TKeyEvent&) override { return false; }
  bool HasAbove(const ui::TControl&) const override { return false; }
  void PaintAbove(const ui::TControl&, ui::ICanvas&, double) const override {}
  std::unique_ptr<ui::IPopupWindow> OpenPopup(ui::TPopupRequest&&) override { return nullptr; }
  ui::TRectF ModelToClient(const ui::TRectF& r) const override { return r; }

 private:
  const ui::TStyleBook* book_;
};

}  // namespace testsupport
