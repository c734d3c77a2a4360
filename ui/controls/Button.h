#pragma once
// Push buttons and what check boxes share with them: hot and pressed state
// from the mouse and from Space, a click on release over the control.
#include <functional>

#include "ui/controls/TextControl.h"
#include "ui/core/Animation.h"
#include "ui/core/Control.h"

namespace ui {

class TCustomButton : public TTextControl {
 public:
  using TTextControl::TTextControl;

  bool CanFocus() const override { return TabStop && AbsoluteVisible() && AbsoluteEnabled(); }
  // Runs the kind's click when the control is enabled and shown; false otherwise.
  bool Click();
  bool Hot() const { return hot_; }
  bool Pressed() const { return pressed_; }

  void MouseEnter(double now) override;
  void MouseLeave(double now) override;
  void MouseDown(TMouseEvent& e) override;
  void MouseMove(TMouseEvent& e) override;
  void MouseUp(TMouseEvent& e) override;
  void KeyDown(TKeyEvent& e) override;
  void KeyUp(TKeyEvent& e) override;
  void DoExit() override;
  bool DoDefaultAction() override { return Click(); }

 protected:
  virtual void DoClick() = 0;
  // Hot or pressed changed: the place to start a transition.
  virtual void StateChanged(double) {}

 private:
  void SetState(bool hot, bool pressed, double now);

  bool hot_ = false;
  bool pressed_ = false;
  bool keyPressed_ = false;
};

class TButton : public TCustomButton {
 public:
  TButton();
  bool IsCancel = false;   // Escape clicks it
  bool IsDefault = false;  // Enter clicks it when no other control takes Enter
  std::function<void()> OnClick;

  void KeyDown(TKeyEvent& e) override;
  bool BindEvent(const std::string& event, const TEventHandler& handler) override;
  void Paint(const TPaintContext& ctx) const override;
  bool Animating(double now) const override { return top_.Running(now) || bottom_.Running(now); }

 protected:
  TAccessibleInfo Describe() const override;
  void DoClick() override;
  void StateChanged(double now) override;

 private:
  bool faceInitialised_ = false;
  TColorTransition top_;
  TColorTransition bottom_;
};

}  // namespace ui
