/*
 * A drop-down list control. Closed, it paints the selected item with a chevron; DropDown moves a
 * TPopup holding a TListBox into a popup form that the owner opens. While it is open, keys, the
 * wheel and list clicks move only list_->ItemIndex, and CloseUp returns the content to popup_ and,
 * when picking, commits it through Select, the one place that fires OnChange. While it is closed,
 * the same keys go through Select directly. closed_ keeps the last popup form alive until a queued
 * task or the next opening frees it.
 */
#include "ui/controls/ComboBox.h"

#include <algorithm>
#include <cmath>

#include "base/ForcedQueue.h"
#include "ui/controls/LabelFor.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/Popup.h"
#include "ui/core/Canvas.h"
#include "ui/style/Theme.h"

namespace ui {
namespace {

constexpr TAlphaColor kDefaultFaceTop = 0xFFE1E1E1;
constexpr TAlphaColor kDefaultFaceBottom = 0xFFD0D0D0;
constexpr TAlphaColor kDefaultBorder = 0xFFADADAD;
constexpr TAlphaColor kDefaultText = 0xFF000000;
constexpr float kDefaultRadius = 3;
constexpr float kDefaultFontSize = 12;
constexpr float kTextIndent = 6;
constexpr float kArrowBox = 18;   // room at the right for the arrow
constexpr float kArrowHalf = 4;   // half the chevron's width
constexpr float kArrowThickness = 1.5f;
constexpr int kWheelRows = 3;     // rows per wheel notch, as Windows scrolls lines
constexpr float kListBorders = 2;

// Characters below this, including space and control characters, take no part in type-ahead.
constexpr char16_t kFirstPrintable = u'!';

// Folds only ASCII capitals, so type-ahead matching ignores case just for A to Z.
char16_t Folded(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

}  // namespace

TComboBox::TComboBox() : TControl("combobox"), popup_(std::make_unique<TPopup>()) {
  TabStop = true;
  auto list = std::make_unique<TListBox>();
  list->Align = TAlignLayout::Client;
  // list_ stays a raw pointer into the popup, which moves between popup_ and the popup form but
  // keeps the list alive.
  list_ = &static_cast<TListBox&>(popup_->AddChild(std::move(list)));
  list_->OnPick = [this](int index) { Pick(index); };
}

TComboBox::~TComboBox() {
  // Not from the popup's own window here: it may go at once.
  if (popupForm_) {
    popupForm_->Hide();
    popupForm_.reset();
  }
}

bool TComboBox::BindEvent(const std::string& event, const TEventHandler& handler) {
  if (event != "onChange") return false;
  OnChange = handler.notify;
  return true;
}

void TComboBox::KeyDown(TKeyEvent& e) {
  const int count = static_cast<int>(Items.size());
  const bool alt = (e.Shift & ssAlt) != 0;
  switch (e.Key) {
    case TVirtualKey::F4:
      // F4 toggles the list; closing this way commits the highlighted row.
      if (DroppedDown()) CloseUp(true);
      else DropDown();
      e.Handled = true;
      return;
    case TVirtualKey::Up:
    case TVirtualKey::Down:
      // Alt+Up or Alt+Down closes with a commit; Alt+Up on a closed box does nothing but is still
      // handled.
      if (alt) {
        if (DroppedDown()) CloseUp(true);
        else if (e.Key == TVirtualKey::Down) DropDown();
        e.Handled = true;
        return;
      }
      e.Handled = Step(e.Key == TVirtualKey::Up ? -1 : 1);
      return;
    case TVirtualKey::Left:
    case TVirtualKey::Right:
      e.Handled = Step(e.Key == TVirtualKey::Left ? -1 : 1);
      return;
    case TVirtualKey::Home:
    case TVirtualKey::End:
      // Home and End step by the item count and rely on clamping: with 5 items at index 2, Home
      // gives clamp(2 - 5, 0, 4) = 0.
      e.Handled = Step(e.Key == TVirtualKey::Home ? -count : count);
      return;
    case TVirtualKey::PageUp:
    case TVirtualKey::PageDown:
      e.Handled = Step(e.Key == TVirtualKey::PageUp ? -kDropDownCount : kDropDownCount);
      return;
    case TVirtualKey::Enter:
      // Enter is left unhandled while closed, so it can reach other controls.
      if (!DroppedDown()) return;
      CloseUp(true);
      e.Handled = true;
      return;
    case TVirtualKey::Escape:
      if (!DroppedDown()) return;
      CloseUp(false);
      e.Handled = true;
      return;
    // Tab is not marked handled, so focus can still move.
    case TVirtualKey::Tab:
      // Leaving with the list open keeps what was highlighted; the form moves the focus.
      CloseUp(true);
      return;
    default:
      return;
  }
}

void TComboBox::KeyChar(TCharEvent& e) {
  if (e.Char < kFirstPrintable || (e.Shift & (ssCtrl | ssAlt))) return;
  if (JumpTo(e.Char)) e.Handled = true;
}

void TComboBox::MouseDown(TMouseEvent& e) {
  if (e.Button != TMouseButton::Left) return;
  e.Handled = true;
  // The popup takes the mouse itself; the form must not hold it too.
  ReleaseMouse();
  if (DroppedDown()) CloseUp(false);
  else DropDown();
}

void TComboBox::MouseWheel(TMouseWheelEvent& e) {
  if (Wheel(e.Delta)) e.Handled = true;
}

void TComboBox::DoExit() { CloseUp(false); }

std::u16string TComboBox::Text() const {
  // An out-of-range ItemIndex shows no text.
  return ItemIndex >= 0 && ItemIndex < static_cast<int>(Items.size()) ? Items[ItemIndex] : std::u16string();
}

TAccessibleInfo TComboBox::Describe() const {
  const bool open = DroppedDown();
  return {TAccessibleRole::ComboBox, LabelAbove(*this), Text(), open ? std::uint32_t{asExpanded} : std::uint32_t{asCollapsed},
          open ? u"Close" : u"Open"};
}

bool TComboBox::DoDefaultAction() {
  if (!AbsoluteEnabled() || !AbsoluteVisible()) return false;
  if (DroppedDown()) {
    CloseUp(false);
  } else {
    DropDown();
  }
  return true;
}

int TComboBox::Current() const {
  return ItemIndex >= 0 && ItemIndex < static_cast<int>(Items.size()) ? ItemIndex : -1;
}

void TComboBox::SyncList() {
  // The list is rebuilt only when the count or any text differs, so an unchanged list keeps its
  // state.
  bool same = list_->Count() == static_cast<int>(Items.size());
  for (int i = 0; same && i < list_->Count(); ++i) same = list_->Item(i).Text == Items[i];
  if (same) return;
  list_->Clear();
  for (const auto& text : Items) list_->AddItem(text);
}

void TComboBox::DropDown() {
  IControlOwner* owner = Owner();
  // Does nothing while already open, without an owner, or when disabled or hidden.
  if (popupForm_ || !owner || !AbsoluteEnabled() || !AbsoluteVisible()) return;
  const TStyleBook* style = owner->OwnerStyle();
  SyncList();
  list_->ItemIndex = Current();
  list_->HotIndex = -1;
  // A row height of its own, so that it scales with the list when the popup is enlarged.
  if (list_->ItemHeight <= 0) list_->ItemHeight = list_->EffectiveItemHeight(style);
  // At least one row, so an empty box still opens: with no items the height is one row plus 2 for
  // the borders.
  const int rows = std::clamp(static_cast<int>(Items.size()), 1, kDropDownCount);
  const float height = static_cast<float>(rows) * list_->EffectiveItemHeight(style) + kListBorders;
  // The request takes ownership of popup_ and routes closing, hover and clicks back to this
  // control.
  TPopupRequest request{AbsoluteRect(), {Size.Width, height}, std::move(popup_), [this] { CloseUp(false); },
                        [this](TPointF p) { ListHover(p); }, [this](TPointF p) { ListClick(p); }};
  // A new opening frees the form kept from the previous close.
  closed_.reset();
  popupForm_ = owner->OpenPopup(std::move(request));
  // A form without a native window opens none and leaves the content in the request.
  if (!popupForm_) {
    popup_ = std::move(request.content);
    return;
  }
  // The list has its height now that the popup holds it.
  list_->EnsureVisible(list_->ItemIndex, popupForm_->Style());
  popupForm_->Show();
  Repaint();
}

void TComboBox::CloseUp(bool pick) {
  if (!popupForm_) return;
  // Read before hiding, because the content is taken back next.
  const int picked = list_->ItemIndex;
  popupForm_->Hide();
  popup_ = popupForm_->TakeContent();
  // This may run inside the popup's own window procedure: the form goes
  // after the current event (or with the next opening, or with this control).
  closed_ = std::move(popupForm_);
  // The weak_ptr tells whether this control still exists when the task runs, so a destroyed combo
  // box is not touched.
  ForceQueue([alive = std::weak_ptr<int>(alive_), this] {
    if (alive.lock()) closed_.reset();
  });
  // A highlight of -1 commits nothing.
  if (pick && picked >= 0) Select(picked);
  Repaint();
}

void TComboBox::Select(int index) {
  // Selecting the current index fires no OnChange.
  if (index == ItemIndex) return;
  ItemIndex = index;
  Repaint();
  if (OnChange) OnChange();
}

bool TComboBox::Step(int delta) {
  const int count = static_cast<int>(Items.size());
  if (count == 0 || !AbsoluteEnabled()) return false;
  if (popupForm_) {
    const int from = list_->ItemIndex;
    // From no highlight the step lands on 0 whatever its sign; otherwise it clamps: with 5 items
    // at index 3, +10 gives 4.
    list_->ItemIndex = std::clamp(from < 0 ? 0 : from + delta, 0, count - 1);
    list_->EnsureVisible(list_->ItemIndex, popupForm_->Style());
    popupForm_->Invalidate();
    return true;
  }
  const int from = Current();
  Select(std::clamp(from < 0 ? 0 : from + delta, 0, count - 1));
  return true;
}

bool TComboBox::JumpTo(char16_t letter) {
  const int count = static_cast<int>(Items.size());
  if (count == 0 || !AbsoluteEnabled()) return false;
  const int from = popupForm_ ? list_->ItemIndex : Current();
  for (int n = 1; n <= count; ++n) {
    // The search starts after the current item and wraps, so repeating a letter cycles its
    // matches: 4 items from 2 try 3, 0, 1, then 2.
    const int i = ((from < 0 ? -1 : from) + n) % count;
    if (Items[i].empty() || Folded(Items[i][0]) != Folded(letter)) continue;
    if (popupForm_) {
      list_->ItemIndex = i;
      list_->EnsureVisible(i, popupForm_->Style());
      popupForm_->Invalidate();
    } else {
      Select(i);
    }
    return true;
  }
  return false;
}

bool TComboBox::Wheel(float notches) {
  if (notches == 0 || !AbsoluteEnabled()) return false;
  if (popupForm_) {
    // Positive notches scroll up, rounded: one notch moves -3 rows. Open, the wheel scrolls
    // without changing the highlight.
    list_->ScrollBy(-static_cast<int>(std::lround(notches)) * kWheelRows, popupForm_->Style());
    popupForm_->Invalidate();
    return true;
  }
  // Closed, each wheel event steps one item, whatever its notch count.
  return Step(notches > 0 ? -1 : 1);
}

void TComboBox::ListHover(TPointF p) {
  if (!popupForm_) return;
  const int hot = list_->ItemAt(p, popupForm_->Style());
  if (hot == list_->HotIndex) return;
  list_->HotIndex = hot;
  popupForm_->Invalidate();
}

bool TComboBox::ListClick(TPointF p) {
  if (!popupForm_) return false;
  const int index = list_->ItemAt(p, popupForm_->Style());
  // A point outside every row, where ItemAt returns a negative index, is not a click.
  if (index < 0) return false;
  Pick(index);
  return true;
}

void TComboBox::Pick(int index) {
  // A pick that arrives after the list has closed is ignored.
  if (!popupForm_) return;
  list_->ItemIndex = index;
  CloseUp(true);
}

void TComboBox::Paint(const TPaintContext& ctx) const {
  const std::string name = EffectiveStyle();
  const auto color = [&](const char* key, TAlphaColor fallback) { return StyleColor(ctx.style, name, key, fallback); };
  const TRectF r = AbsoluteRect();
  const float opacity = PaintOpacity(*this);
  const float radius = StyleNumber(ctx.style, name, "radius", kDefaultRadius);
  ctx.canvas.FillButtonFace(r, radius, color("faceTop", kDefaultFaceTop), color("faceBottom", kDefaultFaceBottom),
                            color("border", kDefaultBorder), opacity);
  TFont font;
  font.Family = StyleText(ctx.style, name, "fontFamily", u"");
  font.Size = StyleNumber(ctx.style, name, "fontSize", kDefaultFontSize);
  font.Style = StyleNumber(ctx.style, name, "fontBold", 0) != 0 ? std::uint32_t{fsBold} : 0u;
  // The text stops short of the arrow box and is greyed by TextColor when the control is disabled.
  ctx.canvas.DrawText(Text(), {r.Left + kTextIndent, r.Top, r.Right - kArrowBox, r.Bottom}, font,
                      TextColor(color("fontColor", kDefaultText), AbsoluteEnabled()), TTextAlign::Leading, TTextAlign::Center, false, opacity);
  // The chevron is centred in the arrow box: for cx = r.Right - 9 it runs from (cx - 4, cy - 2)
  // down to (cx, cy + 2) and up to (cx + 4, cy - 2).
  const float cx = r.Right - kArrowBox / 2;
  const float cy = (r.Top + r.Bottom) / 2;
  const TAlphaColor arrow = color("arrow", kDefaultText);
  ctx.canvas.DrawLine({cx - kArrowHalf, cy - kArrowHalf / 2}, {cx, cy + kArrowHalf / 2}, arrow, kArrowThickness,
                      opacity);
  ctx.canvas.DrawLine({cx, cy + kArrowHalf / 2}, {cx + kArrowHalf, cy - kArrowHalf / 2}, arrow, kArrowThickness,
                      opacity);
  if (ctx.focused == this) ctx.canvas.DrawFocusRect(r, color("focus", kFocusColor), radius);
}

}  // namespace ui
