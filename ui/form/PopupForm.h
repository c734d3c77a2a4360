#pragma once
// A popup form: a borderless window owned by a form, shown under (or above) a
// rectangle of that form without taking activation, holding one control (a drop-down's content). It
// opens with a short animation whose ticks its OnAniTimer sees.
#include <functional>
#include <memory>

#include "ui/core/Animation.h"
#include "ui/form/Form.h"
#include "ui/form/Screen.h"

namespace ui {

class TCustomPopupForm : public Form, public IPopupForm {
 public:
  static constexpr double kOpenSeconds = 0.15;

  // `target`: the rectangle it drops from, in the owner's client area.
  TCustomPopupForm(Form& owner, TRectF target);
  ~TCustomPopupForm() override;

  // Creates the native window with this client size (logical units).
  void CreatePopup(TSizeF size);
  Form& Owner() const { return owner_; }
  Form& PopupOwner() const override { return owner_; }
  Form& AsForm() override { return *this; }
  TRectF PlacementTarget() const { return target_; }

  void SetContent(std::unique_ptr<TControl> content);
  TControl* Content() const { return content_; }
  std::unique_ptr<TControl> TakeContent();

  // Asks whoever opened the popup to close it.
  void ClosePopup() override;
  std::function<void()> OnClosePopup;

  // The mouse over the content (logical units of the popup form); the
  // popup's window holds the mouse while open.
  std::function<void(TPointF)> OnContentMouseMove;
  std::function<void(TPointF)> OnContentClick;

  // Each is given the popup form itself.
  std::function<void(TCustomPopupForm&)> OnShow;
  std::function<void(TCustomPopupForm&)> OnHide;
  std::function<void(TCustomPopupForm&)> OnAniTimer;

  // Driven by the host's timer: starts the opening animation, then one tick
  // at a time; a tick returns whether more follow.
  void StartOpening(double now);
  bool AniTick(double now);

 protected:
  void DoShow() override;
  void DoHide() override;

 private:
  Form& owner_;
  TRectF target_;
  TControl* content_ = nullptr;
  TAnimation opening_;
};

}  // namespace ui
