#pragma once
// A drop-down list: shows the selected item's text; its list opens in a popup
// window that the control's form makes. The list box and its popup are made once
// and kept for every opening.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/core/Control.h"
#include "ui/core/PopupWindow.h"

namespace ui {

class TListBox;
class TPopup;

class TComboBox : public TControl {
 public:
  // Rows shown at most when open.
  static constexpr int kDropDownCount = 8;

  TComboBox();
  ~TComboBox() override;

  std::vector<std::u16string> Items;
  // The selected item; -1 for none.
  int ItemIndex = -1;
  // Raised when the user changes the selection.
  std::function<void()> OnChange;

  // The selected item's text; empty for none.
  std::u16string Text() const;

  bool CanFocus() const override { return TabStop && AbsoluteVisible() && AbsoluteEnabled(); }
  void Paint(const TPaintContext& ctx) const override;
  // Closed: Up/Down (and Left/Right, Home/End, PageUp/PageDown) select,
  // Alt+Down or F4 opens. Open: the same keys move the highlight, Enter or
  // Alt+Up picks, Escape closes. A letter jumps; the wheel scrolls or selects.
  void KeyDown(TKeyEvent& e) override;
  void KeyChar(TCharEvent& e) override;
  void MouseDown(TMouseEvent& e) override;
  void MouseWheel(TMouseWheelEvent& e) override;
  void DoExit() override;
  bool BindEvent(const std::string& event, const TEventHandler& handler) override;
  // Opens the list, or closes it as Escape does.
  bool DoDefaultAction() override;

  bool DroppedDown() const { return popupForm_ != nullptr; }
  // Opens the list in a popup window (needs the control to be on a form with a window).
  void DropDown();
  // Closes the list; with `pick`, the highlighted row becomes the selection.
  void CloseUp(bool pick);
  // The open list: its highlighted row, for tests and the host.
  TListBox& ListBox() const { return *list_; }

  // Keyboard and wheel as a user sees them; each returns whether it acted.
  // Closed, a step changes the selection; open, it moves the highlight.
  bool Step(int delta);
  // The next item after the current one that starts with `letter`, wrapping.
  bool JumpTo(char16_t letter);
  // Notches away from the user are positive: open, the list scrolls; closed,
  // the selection moves.
  bool Wheel(float notches);
  // Mouse over the open list (logical units of the popup window).
  void ListHover(TPointF p);
  bool ListClick(TPointF p);

 protected:
  // Named after the label above it, as edits are.
  TAccessibleInfo Describe() const override;

 private:
  void SyncList();
  void Select(int index);
  // The open list's row becomes the selection and the list closes.
  void Pick(int index);
  int Current() const;

  std::unique_ptr<TControl> popup_;
  TListBox* list_ = nullptr;
  std::unique_ptr<IPopupWindow> popupForm_;
  std::unique_ptr<IPopupWindow> closed_;  // hidden, freed after the event that closed it
  std::shared_ptr<int> alive_ = std::make_shared<int>();
};

}  // namespace ui
