#pragma once
// A check box: a box with a tick and its text; the mouse or Space toggles it.
// A style with a "fill" draws a rounded background behind the whole control.
#include "ui/controls/Button.h"

namespace ui {

class TCheckBox : public TCustomButton {
 public:
  TCheckBox();
  bool IsChecked() const { return checked_; }
  // Runs OnChange when the state changes.
  void SetChecked(bool checked);
  TNotifyEvent OnChange;

  bool BindEvent(const std::string& event, const TEventHandler& handler) override;
  void Paint(const TPaintContext& ctx) const override;

 protected:
  void DoClick() override { SetChecked(!checked_); }
  TAccessibleInfo Describe() const override;

 private:
  bool checked_ = false;
};

}  // namespace ui
