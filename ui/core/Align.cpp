/*
 * Lays out a control's children by docking. Realign starts from the parent's padded area as a
 * shrinking rest rectangle, and Dock gives each docked child its band and trims rest by it. Place
 * writes position and size, clamping negative extents to zero. Client, Center and Contents are
 * placed only after every docked child has taken its band. Realign then recurses into each child,
 * so the whole subtree is laid out parents first.
 */
#include "ui/core/Align.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace ui {
namespace {

void Place(TControl& c, float left, float top, float width, float height) {
  c.Position = {left, top};
  c.Size = {std::max(width, 0.0f), std::max(height, 0.0f)};
}

void Dock(TControl& c, TRectF& rest) {
  const TBounds& m = c.Margins;
  switch (c.Align) {
    case TAlignLayout::MostTop:
    case TAlignLayout::Top:
      Place(c, rest.Left + m.Left, rest.Top + m.Top, rest.Width() - m.Left - m.Right, c.Size.Height);
      // The margins belong to the band: a Top child 30 high with top margin 2 and bottom margin 3
      // moves rest.Top down by 35.
      rest.Top += m.Top + c.Size.Height + m.Bottom;
      break;
    case TAlignLayout::Bottom:
      Place(c, rest.Left + m.Left, rest.Bottom - m.Bottom - c.Size.Height, rest.Width() - m.Left - m.Right,
            c.Size.Height);
      rest.Bottom -= m.Top + c.Size.Height + m.Bottom;
      break;
    case TAlignLayout::Left:
      Place(c, rest.Left + m.Left, rest.Top + m.Top, c.Size.Width, rest.Height() - m.Top - m.Bottom);
      rest.Left += m.Left + c.Size.Width + m.Right;
      break;
    case TAlignLayout::Right:
      Place(c, rest.Right - m.Right - c.Size.Width, rest.Top + m.Top, c.Size.Width, rest.Height() - m.Top - m.Bottom);
      rest.Right -= m.Left + c.Size.Width + m.Right;
      break;
    default:
      break;
  }
  // When bands overflow, rest collapses to zero size instead of inverting, so later children get
  // zero extents rather than negative ones.
  rest.Bottom = std::max(rest.Bottom, rest.Top);
  rest.Right = std::max(rest.Right, rest.Left);
}

}  // namespace

void Realign(TControl& parent) {
  const TBounds& p = parent.Padding;
  const TRectF whole{p.Left, p.Top, parent.Size.Width - p.Right, parent.Size.Height - p.Bottom};
  TRectF rest = whole;
  const auto visible = [](const std::unique_ptr<TControl>& c) { return c->Visible; };

  // Top bands stack in the order of their designed positions, whatever the
  // order of creation.
  for (auto pass : {TAlignLayout::MostTop, TAlignLayout::Top}) {
    std::vector<TControl*> band;
    for (auto& c : parent.Children()) {
      if (visible(c) && c->Align == pass) band.push_back(c.get());
    }
    // The stable sort keeps children with equal Y in child order.
    std::stable_sort(band.begin(), band.end(),
                     [](const TControl* a, const TControl* b) { return a->Position.Y < b->Position.Y; });
    for (TControl* c : band) Dock(*c, rest);
  }
  for (auto& c : parent.Children()) {
    const TAlignLayout a = c->Align;
    if (visible(c) && (a == TAlignLayout::Bottom || a == TAlignLayout::Left || a == TAlignLayout::Right)) {
      Dock(*c, rest);
    }
  }
  // Hidden controls take no band, but keep their place for when they show.
  for (auto& c : parent.Children()) {
    const TBounds& m = c->Margins;
    switch (c->Align) {
      case TAlignLayout::Client:
        Place(*c, rest.Left + m.Left, rest.Top + m.Top, rest.Width() - m.Left - m.Right,
              rest.Height() - m.Top - m.Bottom);
        break;
      case TAlignLayout::Center:
        // Margins are not used here, and a child larger than rest gets a negative offset, centring
        // it over rest's edges.
        Place(*c, rest.Left + (rest.Width() - c->Size.Width) / 2, rest.Top + (rest.Height() - c->Size.Height) / 2,
              c->Size.Width, c->Size.Height);
        break;
      case TAlignLayout::Contents:
        Place(*c, whole.Left + m.Left, whole.Top + m.Top, whole.Width() - m.Left - m.Right,
              whole.Height() - m.Top - m.Bottom);
        break;
      default:
        break;
    }
  }
  // Recursing only after this level is placed means each child's size is final before its own
  // children dock into it.
  for (auto& c : parent.Children()) Realign(*c);
}

}  // namespace ui
