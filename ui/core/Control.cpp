/*
 * Implements the control tree. Each control owns its children through unique_ptr and keeps a raw
 * pointer to its parent. Owner climbs the parents and returns the topmost control's owner pointer.
 * Focus, capture, repaint and style requests all go through that owner and do nothing when there
 * is none. Absolute geometry, opacity, enabled and visible state combine the control's own value
 * with each ancestor's.
 */
#include "ui/core/Control.h"

#include <algorithm>

#include "ui/core/Canvas.h"

namespace ui {

TControl::TControl(std::string kind) : kind_(std::move(kind)) {}
TControl::~TControl() = default;

TControl& TControl::AddChild(std::unique_ptr<TControl> child) {
  // The parent pointer is set before the move, while `child` still points at the object.
  child->parent_ = this;
  children_.push_back(std::move(child));
  return *children_.back();
}

std::unique_ptr<TControl> TControl::RemoveChild(const TControl& child) {
  auto found = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
  if (found == children_.end()) return nullptr;
  std::unique_ptr<TControl> owned = std::move(*found);
  children_.erase(found);
  // With the parent cleared, the detached control's Owner is its own owner pointer, or null,
  // rather than its former tree's.
  owned->parent_ = nullptr;
  return owned;
}

TControl* TControl::FindControl(std::u16string_view name) {
  if (Name == name) return this;
  for (auto& c : children_) {
    if (TControl* found = c->FindControl(name)) return found;
  }
  return nullptr;
}

TRectF TControl::AbsoluteRect() const {
  TRectF r = BoundsRect();
  // Only ancestors' positions are added: a child at (5,5) under a parent at (10,0) under a root at
  // (2,2) lands at (17,7).
  for (const TControl* p = parent_; p; p = p->parent_) {
    r.Left += p->Position.X;
    r.Right += p->Position.X;
    r.Top += p->Position.Y;
    r.Bottom += p->Position.Y;
  }
  return r;
}

IControlOwner* TControl::Owner() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  return c->owner_;
}

void TControl::Repaint() const {
  if (IControlOwner* o = Owner()) o->InvalidateControl(*this);
}

const TStyleBook* TControl::OwnerStyle() const {
  IControlOwner* o = Owner();
  return o ? o->OwnerStyle() : nullptr;
}

TAccessibleInfo TControl::Accessible() const {
  TAccessibleInfo info = Describe();
  // Controls without a role get none of the shared states.
  if (info.Role == TAccessibleRole::None) return info;
  if (!AbsoluteEnabled()) info.States |= asUnavailable;
  if (CanFocus()) info.States |= asFocusable;
  if (IsFocused()) info.States |= asFocused;
  return info;
}

bool TControl::IsFocused() const {
  IControlOwner* o = Owner();
  return o && o->FocusedControl() == this;
}

void TControl::SetFocus() {
  if (IControlOwner* o = Owner(); o && CanFocus()) o->FocusControl(this);
}

void TControl::CaptureMouse() {
  if (IControlOwner* o = Owner()) o->CaptureControl(this);
}

void TControl::ReleaseMouse() {
  if (IControlOwner* o = Owner()) o->CaptureControl(nullptr);
}

bool TControl::SetFloatProperty(std::string_view name, float value) {
  // Unknown names leave the control unchanged and return false.
  if (name == "Opacity") {
    Opacity = value;
  } else if (name == "Position.X") {
    Position.X = value;
  } else if (name == "Position.Y") {
    Position.Y = value;
  } else if (name == "Width") {
    Size.Width = value;
  } else if (name == "Height") {
    Size.Height = value;
  } else {
    return false;
  }
  return true;
}

// Opacity multiplies down the chain: 0.5 under a parent at 0.5 draws at 0.25.
float TControl::AbsoluteOpacity() const { return parent_ ? Opacity * parent_->AbsoluteOpacity() : Opacity; }
bool TControl::AbsoluteEnabled() const { return Enabled && (!parent_ || parent_->AbsoluteEnabled()); }
bool TControl::AbsoluteVisible() const { return Visible && (!parent_ || parent_->AbsoluteVisible()); }

}  // namespace ui
