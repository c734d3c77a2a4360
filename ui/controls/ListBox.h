#pragma once
// A list of text items, one row each, scrolled by whole rows. The list box
// lays its rows out itself: items have no geometry of their own, and the
// mouse is handled by the list box.
#include <functional>
#include <string>

#include "ui/controls/TextControl.h"
#include "ui/core/Control.h"

namespace ui {

class TListBox;

class TListBoxItem : public TTextControl {
 public:
  TListBoxItem() : TTextControl("listboxitem") { HitTest = false; }
  void Paint(const TPaintContext& ctx) const override;
  TRectF AccessibleRect() const override;
  // Picks the row as a click on it does, where the list lets rows be picked.
  bool DoDefaultAction() override;

 protected:
  TAccessibleInfo Describe() const override;

 private:
  // The list holding the row and the row's index; null off a list.
  const TListBox* List(int& index) const;
};

class TListBox : public TControl {
 public:
  TListBox() : TControl("listbox") {}

  // Height of a row; 0 takes the style's.
  float ItemHeight = 0;
  // The selected (highlighted) row; -1 for none.
  int ItemIndex = -1;
  // The row under the mouse; -1 for none.
  int HotIndex = -1;
  // Picks a row for whoever owns the list (a screen reader's default action
  // on it); unset, rows have no default action.
  std::function<void(int)> OnPick;

  int Count() const { return static_cast<int>(Children().size()); }
  TListBoxItem& Item(int index) const;
  TListBoxItem& AddItem(std::u16string text);
  void Clear();

  float EffectiveItemHeight(const TStyleBook* style) const;
  // Rows that fit; at least one.
  int VisibleRows(const TStyleBook* style) const;
  int TopIndex() const { return topIndex_; }
  // Scrolls so `row` is the first shown row, kept within the list.
  void SetTopIndex(int row, const TStyleBook* style);
  void ScrollBy(int rows, const TStyleBook* style) { SetTopIndex(topIndex_ + rows, style); }
  void EnsureVisible(int index, const TStyleBook* style);
  // The row at a point in form coordinates; -1 outside the rows.
  int ItemAt(TPointF p, const TStyleBook* style) const;
  // Form coordinates of a row; empty when the row is scrolled out of view.
  TRectF ItemRect(int index, const TStyleBook* style) const;

  void Paint(const TPaintContext& ctx) const override;

 protected:
  TAccessibleInfo Describe() const override { return {TAccessibleRole::List, {}, {}, 0, {}}; }

 private:
  TRectF RowArea(const TStyleBook* style) const;
  int topIndex_ = 0;
};

}  // namespace ui
