/*
 * Implements the control tree: each control owns its children through unique_ptr and keeps a raw
 * pointer to its parent, while the owner is read only from the root. Focus, capture, repaint and
 * style requests climb to the root and go to that owner, so for a tree with no owner they do
 * nothing or return null. Absolute rectangle, opacity, enabled and visible state are recomputed by
 * walking the parents on every call. Text controls resolve their font from the style book on each
 * paint, and labels, lines and images draw into the paint context's canvas at their absolute
 * rectangle.
 */
#include "ui/Control.h"

#include <algorithm>

#include "ui/Canvas.h"
#include "ui/StyleBook.h"
#include "ui/Translation.h"

namespace ui {
namespace {
// Style book keys read under the control's effective style name, each only when its StyledSettings
// bit is set.
constexpr const char* kFontFamily = "fontFamily";
constexpr const char* kFontSize = "fontSize";
constexpr const char* kFontColor = "fontColor";
constexpr const char* kFontBold = "fontBold";
// What drawing adds around the measured extent of a line, per unit of font size.
constexpr float kDrawingSlack = 0.4f;
}  // namespace

TControl::TControl(std::string kind) : kind_(std::move(kind)) {}
TControl::~TControl() = default;

// The child's parent pointer is set here, but its own owner_ is left alone; Owner() reads only the
// root's, so the child follows this tree's owner. The returned reference stays valid while the
// child is held, because the vector stores pointers.
TControl& TControl::AddChild(std::unique_ptr<TControl> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
  return *children_.back();
}

// Matches by address among direct children only, and returns null when the control is not one of
// them. Clearing the parent makes the detached control its own root, so its Owner() then comes
// from its own owner_.
std::unique_ptr<TControl> TControl::RemoveChild(const TControl& child) {
  auto found = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
  if (found == children_.end()) return nullptr;
  std::unique_ptr<TControl> owned = std::move(*found);
  children_.erase(found);
  owned->parent_ = nullptr;
  return owned;
}

// Depth-first with this control first; with duplicate names, the first one in that order is
// returned.
TControl* TControl::FindControl(std::u16string_view name) {
  if (Name == name) return this;
  for (auto& c : children_) {
    if (TControl* found = c->FindControl(name)) return found;
  }
  return nullptr;
}

// BoundsRect is relative to the parent, so each ancestor's Position is added, including the
// root's. Example: bounds left 5 under a parent at X 10 inside a root at X 20 gives left 35.
TRectF TControl::AbsoluteRect() const {
  TRectF r = BoundsRect();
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

// Returns false for any other name and leaves the control unchanged; Width and Height set the
// matching field of Size.
bool TControl::SetFloatProperty(std::string_view name, float value) {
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

// Opacity multiplies down the chain (0.5 under a parent at 0.5 gives 0.25), while enabled and
// visible also need every ancestor to be enabled or visible.
float TControl::AbsoluteOpacity() const { return parent_ ? Opacity * parent_->AbsoluteOpacity() : Opacity; }
bool TControl::AbsoluteEnabled() const { return Enabled && (!parent_ || parent_->AbsoluteEnabled()); }
bool TControl::AbsoluteVisible() const { return Visible && (!parent_ || parent_->AbsoluteVisible()); }

// Without AutoTranslate the reference is to Text itself.
const std::u16string& TTextControl::DisplayText() const { return AutoTranslate ? Translate(Text) : Text; }

// A missing style book, or a missing key, keeps the control's own value for that field. A nonzero
// fontBold sets Style to fsBold alone, dropping any other style bits, and zero clears them all.
TTextSettings ResolveTextSettings(TTextSettings s, std::uint32_t styled, const TStyleBook* style,
                                  const std::string& name) {
  if (!style) return s;
  if (styled & ssFamily) {
    if (auto v = style->Text(name, kFontFamily)) s.Family = *v;
  }
  if (styled & ssSize) {
    if (auto v = style->Number(name, kFontSize)) s.Size = *v;
  }
  if (styled & ssStyle) {
    if (auto v = style->Number(name, kFontBold)) s.Style = *v != 0 ? std::uint32_t{fsBold} : 0u;
  }
  if (styled & ssFontColor) {
    if (auto v = style->Color(name, kFontColor)) s.FontColor = *v;
  }
  return s;
}

TTextSettings TTextControl::ResolvedTextSettings(const TStyleBook* style) const {
  return ResolveTextSettings(TextSettings, StyledSettings, style, EffectiveStyle());
}

void TTextControl::PaintText(const TPaintContext& ctx, const TRectF& r, float opacity) const {
  const TTextSettings s = ResolvedTextSettings(ctx.style);
  const TFont font{s.Family, s.Size, s.Style};
  const std::u16string& text = DisplayText();
  // A line wider than its box runs over the box's edges (centred text on
  // both sides) rather than losing characters: a translation may be longer
  // than the text the box was made for.
  TRectF box = r;
  if (!s.WordWrap && !text.empty()) {
    // Example: text measured at 90 with size 10 gives 90 + 4 = 94; in a box 80 wide, over is 14,
    // so centred text gains 7 on each side. Wrapped or empty text keeps the box as given.
    const float over = ctx.canvas.MeasureText(text, font, 0, false).Width + s.Size * kDrawingSlack - r.Width();
    if (over > 0) {
      switch (s.HorzAlign) {
        case TTextAlign::Leading: box.Right += over; break;
        case TTextAlign::Center: box.Left -= over / 2; box.Right += over / 2; break;
        case TTextAlign::Trailing: box.Left -= over; break;
      }
    }
  }
  ctx.canvas.DrawText(text, box, font, s.FontColor, s.HorzAlign, s.VertAlign, s.WordWrap, opacity);
}

void TLabel::Paint(const TPaintContext& ctx) const { PaintText(ctx, AbsoluteRect(), AbsoluteOpacity()); }

// Edge lines are moved inward by half the stroke so that the whole thickness stays inside the
// rectangle; with thickness 2 a Top line runs at Top + 1. Diagonal runs corner to corner, from top
// left to bottom right.
void TLine::Paint(const TPaintContext& ctx) const {
  const TRectF r = AbsoluteRect();
  const float half = StrokeThickness / 2;
  TPointF from{r.Left, r.Top};
  TPointF to{r.Right, r.Bottom};
  switch (LineType) {
    case TLineType::Top: from = {r.Left, r.Top + half}; to = {r.Right, r.Top + half}; break;
    case TLineType::Bottom: from = {r.Left, r.Bottom - half}; to = {r.Right, r.Bottom - half}; break;
    case TLineType::Left: from = {r.Left + half, r.Top}; to = {r.Left + half, r.Bottom}; break;
    case TLineType::Right: from = {r.Right - half, r.Top}; to = {r.Right - half, r.Bottom}; break;
    case TLineType::Diagonal: break;
  }
  ctx.canvas.DrawLine(from, to, StrokeColor, StrokeThickness, AbsoluteOpacity());
}

void TImage::Paint(const TPaintContext& ctx) const {
  ctx.canvas.DrawBitmap(BitmapResource, AbsoluteRect(), AbsoluteOpacity());
}

}  // namespace ui
