// A form's painting: the tree in paint order, and what lies over a host window.
#include "ui/form/Form.h"

#include <algorithm>

#include "ui/controls/Layout.h"
#include "ui/core/Canvas.h"

namespace ui {
namespace {

void PaintTree(const TControl& c, const TPaintContext& ctx) {
  if (!c.Visible) return;
  for (auto& k : c.Children()) {
    if (k->IsEffect() && k->Visible) k->Paint(ctx);
  }
  c.Paint(ctx);
  for (auto& k : c.Children()) {
    if (!k->IsEffect()) PaintTree(*k, ctx);
  }
}

bool Overlaps(const TRectF& a, const TRectF& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// Walks the tree in paint order and handles what is painted after `below`
// and overlaps it: the part of the form that lies over a host window.
class TAboveWalk {
 public:
  TAboveWalk(const TControl& below, const TPaintContext* ctx) : below_(below), area_(below.AbsoluteRect()), ctx_(ctx) {}
  bool found = false;

  void Visit(const TControl& c) {
    if (c.Visible) {
      for (auto& k : c.Children()) {
        if (k->IsEffect() && k->Visible) Handle(*k, c.AbsoluteRect());
      }
      Handle(c, c.AbsoluteRect());
      for (auto& k : c.Children()) {
        if (!k->IsEffect()) Visit(*k);
      }
    }
    if (&c == &below_) passed_ = true;
  }

 private:
  void Handle(const TControl& c, const TRectF& r) {
    // Layouts draw nothing themselves.
    if (!passed_ || dynamic_cast<const TLayout*>(&c) || !Overlaps(r, area_) || c.AbsoluteOpacity() <= 0) return;
    found = true;
    if (ctx_) c.Paint(*ctx_);
  }

  const TControl& below_;
  TRectF area_;
  const TPaintContext* ctx_;
  bool passed_ = false;
};

bool TreeAnimating(const TControl& c, double now) {
  if (c.Animating(now)) return true;
  return std::any_of(c.Children().begin(), c.Children().end(),
                     [now](const auto& k) { return TreeAnimating(*k, now); });
}

}  // namespace

void Form::PaintTo(ICanvas& canvas, double now) {
  const TAlphaColor fill = BackgroundColor();
  ForEachControl(*root_, [now](TControl& c) { c.BeforePaint(now); });
  canvas.Clear(fill);
  canvas.MoveOrigin({-scroll_.X, -scroll_.Y});
  PaintTree(*root_, TPaintContext{canvas, style_.get(), now, focused_});
}

bool Form::HasAbove(const TControl& below) const {
  TAboveWalk walk(below, nullptr);
  walk.Visit(*root_);
  return walk.found;
}

void Form::PaintAbove(const TControl& below, ICanvas& canvas, double now) const {
  const TPaintContext ctx{canvas, style_.get(), now, focused_};
  canvas.MoveOrigin({-scroll_.X, -scroll_.Y});
  TClipScope clip(canvas, below.AbsoluteRect());
  TAboveWalk walk(below, &ctx);
  walk.Visit(*root_);
}

bool Form::Animating(double now) const { return TreeAnimating(*root_, now); }

}  // namespace ui
