/*
 * Lays out, paints and describes a list whose rows are its item children, scrolled by whole rows
 * from topIndex_. Items have no geometry of their own: each one finds its own index in the parent,
 * and the list turns that index into a row rectangle. Selected and hot rows get their own fills,
 * and a thin bar shows the scroll position when the rows overflow.
 */
#include "ui/controls/ListBox.h"

#include <algorithm>
#include <cmath>

#include "ui/core/Canvas.h"
#include "ui/style/Theme.h"

namespace ui {
namespace {

constexpr float kDefaultItemHeight = 19;
constexpr float kBorder = 1;
constexpr float kScrollBarWidth = 5;
constexpr float kTextIndent = 4;
constexpr TAlphaColor kDefaultFill = 0xFFFFFFFF;
constexpr TAlphaColor kDefaultBorder = 0xFFADADAD;
constexpr TAlphaColor kDefaultSelected = 0xFF0078D7;
constexpr TAlphaColor kDefaultHot = 0xFFE5F1FB;
constexpr TAlphaColor kDefaultThumb = 0xFFA0A0A0;

}  // namespace

// A linear search of the parent's children, so each call costs the list's length.
const TListBox* TListBoxItem::List(int& index) const {
  const auto* list = dynamic_cast<const TListBox*>(Parent());
  if (!list) return nullptr;
  const auto& items = list->Children();
  const auto at = std::find_if(items.begin(), items.end(), [this](const auto& c) { return c.get() == this; });
  index = static_cast<int>(at - items.begin());
  return list;
}

TRectF TListBoxItem::AccessibleRect() const {
  int index = 0;
  const TListBox* list = List(index);
  return list ? list->ItemRect(index, OwnerStyle()) : TRectF{};
}

TAccessibleInfo TListBoxItem::Describe() const {
  int index = 0;
  const TListBox* list = List(index);
  if (!list) return {};
  // Rows are always selectable and are marked selected when they are ItemIndex; the action is
  // named only when OnPick can carry it out.
  return {TAccessibleRole::ListItem, DisplayText(), {},
          asSelectable | (index == list->ItemIndex ? std::uint32_t{asSelected} : 0u),
          list->OnPick ? u"Select" : u""};
}

bool TListBoxItem::DoDefaultAction() {
  int index = 0;
  const TListBox* list = List(index);
  if (!list || !list->OnPick) return false;
  list->OnPick(index);
  return true;
}

void TListBoxItem::Paint(const TPaintContext& ctx) const {
  int index = 0;
  const TListBox* list = List(index);
  if (!list) return;
  const TRectF row = list->ItemRect(index, ctx.style);
  // Rows scrolled out of view get an empty rectangle and are not painted.
  if (row.Height() <= 0) return;
  const std::string name = EffectiveStyle();
  // The selected fill wins over the hot one when a row is both.
  if (index == list->ItemIndex) {
    ctx.canvas.FillRect(row, StyleColor(ctx.style, name, "selected", kDefaultSelected), AbsoluteOpacity());
  } else if (index == list->HotIndex) {
    ctx.canvas.FillRect(row, StyleColor(ctx.style, name, "hot", kDefaultHot), AbsoluteOpacity());
  }
  PaintText(ctx, {row.Left + kTextIndent, row.Top, row.Right - kTextIndent, row.Bottom}, AbsoluteOpacity());
}

// at() checks the index, so an out-of-range row throws rather than reading past the end.
TListBoxItem& TListBox::Item(int index) const { return static_cast<TListBoxItem&>(*Children().at(index)); }

TListBoxItem& TListBox::AddItem(std::u16string text) {
  auto item = std::make_unique<TListBoxItem>();
  item->Text = std::move(text);
  item->AutoTranslate = false;
  return static_cast<TListBoxItem&>(AddChild(std::move(item)));
}

void TListBox::Clear() {
  while (!Children().empty()) RemoveChild(*Children().back());
  // Selection, hot row and scroll are reset along with the items.
  ItemIndex = HotIndex = -1;
  topIndex_ = 0;
}

float TListBox::EffectiveItemHeight(const TStyleBook* style) const {
  // An explicit height wins; a styled height of 0 or less falls back to 19.
  if (ItemHeight > 0) return ItemHeight;
  const float styled = StyleNumber(style, EffectiveStyle(), "itemHeight", kDefaultItemHeight);
  return styled > 0 ? styled : kDefaultItemHeight;
}

TRectF TListBox::RowArea(const TStyleBook*) const {
  const TRectF r = AbsoluteRect();
  return {r.Left + kBorder, r.Top + kBorder, r.Right - kBorder, r.Bottom - kBorder};
}

int TListBox::VisibleRows(const TStyleBook* style) const {
  // A 100-unit area at 19 per row gives floor(5.26) = 5 rows; less than one row still counts as 1.
  const int rows = static_cast<int>(std::floor(RowArea(style).Height() / EffectiveItemHeight(style)));
  return std::max(rows, 1);
}

void TListBox::SetTopIndex(int row, const TStyleBook* style) {
  // With 20 items and 5 visible rows, the top may be 0 to 15; with fewer items than rows it is 0.
  topIndex_ = std::clamp(row, 0, std::max(Count() - VisibleRows(style), 0));
}

void TListBox::EnsureVisible(int index, const TStyleBook* style) {
  if (index < 0 || index >= Count()) return;
  // A row above the view becomes the first shown row; a row below it becomes the last: index 12,
  // top 0 and 5 rows give a top of 8.
  if (index < topIndex_) SetTopIndex(index, style);
  else if (index >= topIndex_ + VisibleRows(style)) SetTopIndex(index - VisibleRows(style) + 1, style);
}

TRectF TListBox::ItemRect(int index, const TStyleBook* style) const {
  if (index < topIndex_ || index >= Count() || index >= topIndex_ + VisibleRows(style)) return {};
  const TRectF area = RowArea(style);
  const float h = EffectiveItemHeight(style);
  const float top = area.Top + static_cast<float>(index - topIndex_) * h;
  // The scroll bar strip is taken from the rows only when they do not all fit.
  const float right = Count() > VisibleRows(style) ? area.Right - kScrollBarWidth : area.Right;
  // A partly shown last row is cut at the area's bottom.
  return {area.Left, top, right, std::min(top + h, area.Bottom)};
}

int TListBox::ItemAt(TPointF p, const TStyleBook* style) const {
  const TRectF area = RowArea(style);
  if (!area.Contains(p)) return -1;
  const int index = topIndex_ + static_cast<int>((p.Y - area.Top) / EffectiveItemHeight(style));
  // The rectangle check leaves out the scroll bar strip and any space below the last item.
  return index < Count() && ItemRect(index, style).Contains(p) ? index : -1;
}

void TListBox::Paint(const TPaintContext& ctx) const {
  const std::string name = EffectiveStyle();
  const TAlphaColor fill = StyleColor(ctx.style, name, "fill", kDefaultFill);
  ctx.canvas.FillButtonFace(AbsoluteRect(), 0, fill, fill, StyleColor(ctx.style, name, "border", kDefaultBorder),
                            AbsoluteOpacity());
  const int rows = VisibleRows(ctx.style);
  // When every row fits, neither bar nor thumb is drawn; this also keeps Count() - rows above 0
  // for the division below.
  if (Count() <= rows) return;
  // A thumb shows where the shown rows lie in the whole list.
  const TRectF area = RowArea(ctx.style);
  const float track = area.Height();
  // Track 100, 5 rows shown of 20 gives a thumb of 25, never less than the bar's width.
  const float thumb = std::max(track * static_cast<float>(rows) / static_cast<float>(Count()), kScrollBarWidth);
  // At the last top index (15 of 15) the thumb sits at area.Top + 75, flush with the bottom.
  const float top = area.Top + (track - thumb) * static_cast<float>(topIndex_) / static_cast<float>(Count() - rows);
  const std::string bar = "scrollbarstyle";
  ctx.canvas.FillRect({area.Right - kScrollBarWidth, area.Top, area.Right, area.Bottom},
                      StyleColor(ctx.style, bar, "track", fill), AbsoluteOpacity());
  ctx.canvas.FillRect({area.Right - kScrollBarWidth, top, area.Right, top + thumb},
                      StyleColor(ctx.style, bar, "thumb", kDefaultThumb), AbsoluteOpacity());
}

}  // namespace ui
