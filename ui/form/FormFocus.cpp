// A form's focus: the tab order, the default and cancel buttons, and the
// keys that reach the focused control.
#include "ui/form/Form.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "ui/controls/Button.h"

namespace ui {
namespace {

// Depth-first, so a control comes before its children. A hidden control ends the walk for its
// whole subtree. Siblings sort by TabOrder with a negative order last, and stable_sort keeps equal
// orders in their added order: orders 2, -1, 0 are visited as 0, 2, -1.
void CollectFocusable(TControl& c, bool withDisabled, std::vector<TControl*>& out) {
  if (!c.AbsoluteVisible()) return;
  if (c.CanFocus() || (withDisabled && c.TabStop)) out.push_back(&c);
  // Within one parent the tab order decides; children follow their parent.
  std::vector<TControl*> kids;
  for (auto& k : c.Children()) kids.push_back(k.get());
  std::stable_sort(kids.begin(), kids.end(), [](TControl* a, TControl* b) {
    const auto key = [](TControl* x) { return x->TabOrder < 0 ? INT32_MAX : x->TabOrder; };
    return key(a) < key(b);
  });
  for (TControl* k : kids) CollectFocusable(*k, withDisabled, out);
}

// The first button, depth-first from `c` itself, whose flag chosen by `role` is set.
TButton* FindButton(TControl& c, bool TButton::*role) {
  if (auto* b = dynamic_cast<TButton*>(&c); b && b->*role) return b;
  for (auto& k : c.Children()) {
    if (TButton* found = FindButton(*k, role)) return found;
  }
  return nullptr;
}

}  // namespace

// The new focus is stored before DoExit, so during DoExit the form already reports the new
// control. If DoExit moves the focus elsewhere, DoEnter is skipped for the control asked for.
void Form::SetFocused(TControl* control) {
  if (focused_ == control) return;
  TControl* previous = std::exchange(focused_, control);
  if (previous) previous->DoExit();
  // DoExit may have moved the focus on by itself.
  if (focused_ == control && control) control->DoEnter();
  if (focused_) ScrollIntoView(*focused_);
  Invalidate();
}

std::vector<TControl*> Form::FocusOrder(bool withDisabled) const {
  std::vector<TControl*> order;
  CollectFocusable(*root_, withDisabled, order);
  return order;
}

// With 3 controls and the focus at index 2, forward wraps to 0, and backward from 0 wraps to 2.
// With no focus in the order, forward starts at the first and backward at the last.
void Form::SelectNext(bool backward) {
  const std::vector<TControl*> order = FocusOrder();
  if (order.empty()) return;
  auto at = std::find(order.begin(), order.end(), focused_);
  std::size_t index = 0;
  if (at != order.end()) {
    const std::size_t pos = static_cast<std::size_t>(at - order.begin());
    index = backward ? (pos + order.size() - 1) % order.size() : (pos + 1) % order.size();
  } else if (backward) {
    index = order.size() - 1;
  }
  SetFocused(order[index]);
}

TButton* Form::CancelButton() { return FindButton(*root_, &TButton::IsCancel); }

TButton* Form::DefaultButton() { return FindButton(*root_, &TButton::IsDefault); }

// The focused control and then its parents see the key first. Only unhandled keys scroll the form,
// and Ctrl or Alt combinations skip Tab, Enter and Escape.
bool Form::KeyDown(TKeyEvent& e) {
  for (TControl* c = focused_; c && !e.Handled; c = c->Parent()) c->KeyDown(e);
  if (e.Handled) return true;
  if (KeyScroll(e)) return e.Handled = true;
  if (e.Shift & (ssCtrl | ssAlt)) return false;
  switch (e.Key) {
    case TVirtualKey::Tab:
      SelectNext((e.Shift & ssShift) != 0);
      e.Handled = true;
      break;
    case TVirtualKey::Enter:
      if (TButton* b = DefaultButton()) e.Handled = b->Click();
      break;
    case TVirtualKey::Escape:
      if (TButton* b = CancelButton()) e.Handled = b->Click();
      break;
    default:
      break;
  }
  return e.Handled;
}

bool Form::KeyUp(TKeyEvent& e) {
  for (TControl* c = focused_; c && !e.Handled; c = c->Parent()) c->KeyUp(e);
  return e.Handled;
}

bool Form::KeyChar(TCharEvent& e) {
  for (TControl* c = focused_; c && !e.Handled; c = c->Parent()) c->KeyChar(e);
  return e.Handled;
}

}  // namespace ui
