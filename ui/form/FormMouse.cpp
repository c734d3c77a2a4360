// Where a form's mouse input goes: hit-testing, hover and capture.
#include "ui/form/Form.h"

#include <utility>

namespace ui {
namespace {

// Children are tried last to first, the order painted on top, so the topmost hit wins. A hidden
// control hides its subtree, but a control with HitTest off still lets its children be hit.
TControl* Deepest(TControl& c, TPointF p) {
  if (!c.Visible) return nullptr;
  for (auto it = c.Children().rbegin(); it != c.Children().rend(); ++it) {
    if (TControl* hit = Deepest(**it, p)) return hit;
  }
  return c.HitTest && c.AbsoluteRect().Contains(p) ? &c : nullptr;
}

}  // namespace

void Form::CaptureControl(TControl* control) {
  captured_ = control;
  implicitCapture_ = false;
}

TControl* Form::ControlAt(TPointF p) { return Deepest(*root_, p); }

// The capture gets every event wherever the pointer is. A disabled control under the pointer
// swallows the event rather than passing it to its parent.
TControl* Form::MouseTarget(TPointF p) {
  if (captured_) return captured_;
  TControl* c = ControlAt(p);
  return c && c->AbsoluteEnabled() ? c : nullptr;
}

void Form::SetHovered(TControl* control, double now) {
  if (control == hovered_) return;
  if (TControl* left = std::exchange(hovered_, control)) left->MouseLeave(now);
  if (control) control->MouseEnter(now);
  Invalidate();
}

bool Form::MouseMove(TMouseEvent& e) {
  e.Point = ClientToModel(e.Point);
  return RouteMouseMove(e);
}

bool Form::RouteMouseMove(TMouseEvent& e) {
  // Under a capture only the capturing control counts as hovered.
  TControl* under = MouseTarget(e.Point);
  if (captured_ && !captured_->AbsoluteRect().Contains(e.Point)) under = nullptr;
  SetHovered(under, e.Now);
  if (TControl* target = MouseTarget(e.Point)) target->MouseMove(e);
  return e.Handled;
}

void Form::MouseLeave(double now) {
  if (!captured_) SetHovered(nullptr, now);
}

// Hover is brought up to date first. Handled is then reset, so the move does not count as handling
// the press.
bool Form::MouseDown(TMouseEvent& e) {
  e.Point = ClientToModel(e.Point);
  RouteMouseMove(e);
  e.Handled = false;
  TControl* target = MouseTarget(e.Point);
  if (!target) return false;
  if (target->CanFocus()) SetFocused(target);
  // A left press with no capture captures its target, so a drag keeps reaching it outside its
  // bounds until the release.
  if (!captured_ && e.Button == TMouseButton::Left) {
    captured_ = target;
    implicitCapture_ = true;
  }
  target->MouseDown(e);
  return e.Handled;
}

bool Form::MouseUp(TMouseEvent& e) {
  e.Point = ClientToModel(e.Point);
  // The target is taken before the implicit capture ends, so the control that was pressed also
  // gets the release.
  TControl* target = MouseTarget(e.Point);
  if (implicitCapture_ && e.Button == TMouseButton::Left) {
    captured_ = nullptr;
    implicitCapture_ = false;
  }
  if (target) target->MouseUp(e);
  TMouseEvent move = e;
  RouteMouseMove(move);
  return e.Handled;
}

bool Form::MouseWheel(TMouseWheelEvent& e) {
  e.Point = ClientToModel(e.Point);
  for (TControl* c = MouseTarget(e.Point); c && !e.Handled; c = c->Parent()) c->MouseWheel(e);
  for (TControl* c = focused_; c && !e.Handled; c = c->Parent()) c->MouseWheel(e);
  // What no control takes scrolls a form that does not fit.
  if (!e.Handled && WheelScroll(e)) e.Handled = true;
  return e.Handled;
}

}  // namespace ui
