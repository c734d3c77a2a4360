#pragma once
// The control model: a tree of windowless controls with the properties the
// layouts set. Geometry is in logical units relative to the parent.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/WindowHandle.h"
#include "ui/core/Accessibility.h"
#include "ui/core/Input.h"
#include "ui/core/PopupWindow.h"
#include "ui/core/Types.h"

namespace ui {

class ICanvas;
class TControl;
class TStyleBook;

// Handlers that a layout names for a control's events.
using TNotifyEvent = std::function<void()>;
// Sees the text an edit is about to take and may change it.
using TValidateEvent = std::function<void(TControl& sender, std::u16string& text)>;
struct TEventHandler {
  TNotifyEvent notify;
  TValidateEvent validate;
};

// What a control tree asks of the form that holds it.
class IControlOwner {
 public:
  virtual ~IControlOwner() = default;
  virtual void InvalidateControl(const TControl& control) = 0;
  virtual TControl* FocusedControl() const = 0;
  virtual void FocusControl(TControl* control) = 0;
  // Mouse events go to `control` until released (null releases).
  virtual void CaptureControl(TControl* control) = 0;
  virtual const TStyleBook* OwnerStyle() const = 0;
  virtual float OwnerScale() const = 0;
  // The fill behind the controls.
  virtual TAlphaColor OwnerBackground() const = 0;
  // A key that a control with a host window does not use itself (Tab,
  // Enter, Escape) goes through the owner's routing; whether it was used.
  virtual bool RouteKey(TKeyEvent& e) = 0;
  // What the owner paints over `below` (a control with a host window, which
  // covers the owner's own painting): whether there is any, and painting it.
  virtual bool HasAbove(const TControl& below) const = 0;
  virtual void PaintAbove(const TControl& below, ICanvas& canvas, double now) const = 0;
  // A popup window dropping from a control; null (the content left in the
  // request) when the owner has no native window to own one.
  virtual std::unique_ptr<IPopupWindow> OpenPopup(TPopupRequest&& request) = 0;
  // Where a rectangle of the tree lies in the owner window's client area
  // (they differ while the owner is scrolled).
  virtual TRectF ModelToClient(const TRectF& r) const = 0;
};

struct TPaintContext {
  ICanvas& canvas;
  const TStyleBook* style;  // may be null: built-in fallbacks apply
  double now;               // seconds, for animations
  const class TControl* focused;
};

class TControl {
 public:
  // `kind` names the default style ("button" -> "buttonstyle").
  explicit TControl(std::string kind);
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  std::u16string Name;
  TAlignLayout Align = TAlignLayout::None;
  TPointF Position;
  TSizeF Size;
  TBounds Margins;
  TBounds Padding;
  float Opacity = 1.0f;
  bool Enabled = true;
  bool Visible = true;
  bool HitTest = true;
  int TabOrder = -1;
  bool TabStop = false;
  std::string StyleLookup;  // empty: the kind's default style
  // A notice whose appearing a screen reader announces as an alert.
  bool Announced = false;

  const std::string& Kind() const { return kind_; }
  std::string EffectiveStyle() const { return StyleLookup.empty() ? kind_ + "style" : StyleLookup; }

  TControl* Parent() const { return parent_; }
  TControl& AddChild(std::unique_ptr<TControl> child);
  // Detaches a child and hands it back; null when `child` is not one.
  std::unique_ptr<TControl> RemoveChild(const TControl& child);
  const std::vector<std::unique_ptr<TControl>>& Children() const { return children_; }
  // Depth-first search of the subtree, this control included.
  TControl* FindControl(std::u16string_view name);

  TRectF BoundsRect() const { return {Position.X, Position.Y, Position.X + Size.Width, Position.Y + Size.Height}; }
  TRectF AbsoluteRect() const;
  float AbsoluteOpacity() const;
  bool AbsoluteEnabled() const;
  bool AbsoluteVisible() const;

  virtual bool CanFocus() const { return false; }
  virtual void Paint(const TPaintContext&) const {}
  // Whether an animation still needs frames.
  virtual bool Animating(double) const { return false; }

  // The form holding the tree; null while the tree is not on a form.
  IControlOwner* Owner() const;
  void SetOwner(IControlOwner* owner) { owner_ = owner; }
  void Repaint() const;
  // The owner's style book; null off a form or without a book.
  const TStyleBook* OwnerStyle() const;
  bool IsFocused() const;
  void SetFocus();
  void CaptureMouse();
  void ReleaseMouse();

  // Input: keys and characters reach the focused control first, then its
  // parents; mouse events reach the control under the pointer (or the one
  // holding the capture). Set Handled on what is used.
  virtual void KeyDown(TKeyEvent&) {}
  virtual void KeyUp(TKeyEvent&) {}
  virtual void KeyChar(TCharEvent&) {}
  virtual void MouseDown(TMouseEvent&) {}
  virtual void MouseMove(TMouseEvent&) {}
  virtual void MouseUp(TMouseEvent&) {}
  virtual void MouseWheel(TMouseWheelEvent&) {}
  virtual void MouseEnter(double) {}
  virtual void MouseLeave(double) {}
  // The focus arrives or leaves.
  virtual void DoEnter() {}
  virtual void DoExit() {}
  // The layout names a handler for `event` ("onClick", ...); false when the
  // kind has no such event.
  virtual bool BindEvent(const std::string&, const TEventHandler&) { return false; }
  // Host windows of controls that have one (text boxes): made once the
  // form's window exists and dropped before it goes.
  virtual void WindowCreated(TWindowHandle) {}
  virtual void WindowDestroying() {}
  // Called on every control, shown or not, before each paint: animations
  // apply their values, host windows catch up with the model.
  virtual void BeforePaint(double) {}
  // Effects are drawn before (under) their parent.
  virtual bool IsEffect() const { return false; }
  // A numeric property by name, for animations; false when there is none.
  virtual bool SetFloatProperty(std::string_view name, float value);

  // The control as a screen reader sees it: the kind's description with the
  // states every control shares (unavailable, focusable, focused).
  TAccessibleInfo Accessible() const;
  // Where a screen reader finds it, in form units (list rows differ from
  // their control's bounds).
  virtual TRectF AccessibleRect() const { return AbsoluteRect(); }
  // What a click does (press, toggle, open); false when refused, as on a
  // disabled or hidden control.
  virtual bool DoDefaultAction() { return false; }

 protected:
  // The kind's role, name, value, own states and action name.
  virtual TAccessibleInfo Describe() const { return {}; }

 private:
  std::string kind_;
  TControl* parent_ = nullptr;
  IControlOwner* owner_ = nullptr;
  std::vector<std::unique_ptr<TControl>> children_;
};

// Calls `f` on `c` and on every control below it, parents first.
template <class F>
void ForEachControl(TControl& c, const F& f) {
  f(c);
  for (auto& k : c.Children()) ForEachControl(*k, f);
}

}  // namespace ui
