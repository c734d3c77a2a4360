/*
 * Keeps a text box's text, settings and events, and hands the editing to a peer that a
 * process-wide factory makes when the form's window exists and that is dropped before the window
 * goes. Text set by the program goes to the peer without events. The peer reports user edits
 * through UserChanged, which raises OnValidating and OnTyping. OnChange comes from CommitChange
 * only when the text differs from what it was at DoEnter, checked on Enter and on exit. Without a
 * peer, typed characters are appended and Paint draws the text itself.
 */
#include "ui/controls/Edit.h"

#include <algorithm>

#include "ui/controls/LabelFor.h"
#include "ui/controls/TextControl.h"
#include "ui/core/Canvas.h"
#include "ui/style/Theme.h"

namespace ui {
namespace {

constexpr TAlphaColor kDefaultFill = 0xFFFFFFFF;
constexpr TAlphaColor kDefaultBorder = 0xFF7A7A7A;
constexpr float kDefaultRadius = 0;
constexpr char16_t kFirstPrintable = 0x20;

// A function-local static, so the factory exists on first use; SetEditPeerFactory replaces it, and
// an empty one makes no peer.
TEditPeerFactory& PeerFactory() {
  static TEditPeerFactory factory;
  return factory;
}

}  // namespace

// The name comes from the nearest shown label above the box, the value is the current text, and
// only the read-only state is flagged.
TAccessibleInfo TCustomEdit::Describe() const {
  return {TAccessibleRole::Text, LabelAbove(*this), text_,
          ReadOnly ? std::uint32_t{asReadOnly} : 0u, {}};
}

void SetEditPeerFactory(TEditPeerFactory factory) { PeerFactory() = std::move(factory); }

TCustomEdit::TCustomEdit(std::string kind, bool multiline) : TControl(std::move(kind)), multiline_(multiline) {
  TabStop = true;
  // Only the memo wraps by default; the one-line edit starts unwrapped.
  WordWrap = multiline;
}

TCustomEdit::~TCustomEdit() = default;

void TCustomEdit::SetText(std::u16string text) {
  text_ = std::move(text);
  // The peer is kept in step with the model; no validating, typing or change event is raised.
  if (peer_) peer_->SetText(text_);
  Repaint();
}

// With no peer the caret counts as being at the end, which is where KeyChar appends.
std::size_t TCustomEdit::CaretPosition() const { return peer_ ? peer_->CaretPosition() : text_.size(); }

void TCustomEdit::SetCaretPosition(std::size_t position) {
  // Clamped to the text length; with no peer there is no caret to move.
  if (peer_) peer_->SetCaretPosition(std::min(position, text_.size()));
}

TTextSettings TCustomEdit::ResolvedTextSettings(const TStyleBook* style) const {
  return ResolveTextSettings(TextSettings, StyledSettings, style, EffectiveStyle());
}

std::u16string TCustomEdit::UserChanged(std::u16string proposed, std::size_t& caret, std::size_t keptTail) {
  // The kept tail may not reach in front of the caret: proposed "abcXdef" (7 units), caret 4,
  // keptTail 5 gives min(5, 7 - 4) = 3, so the tail is "def".
  keptTail = std::min(keptTail, proposed.size() - std::min(caret, proposed.size()));
  const std::u16string tail = proposed.substr(proposed.size() - keptTail);
  // The hook may rewrite `proposed`; the tail was taken before it ran.
  if (OnValidating) OnValidating(*this, proposed);
  // The caret stays in front of what the change left alone, and never goes
  // past where the change put it.
  const std::size_t beforeTail = proposed.ends_with(tail) ? proposed.size() - tail.size() : proposed.size();
  // With the text unchanged, "abcXdef" ends with "def", beforeTail is 4 and the caret stays at 4;
  // if the hook made it "ABCXDEF", beforeTail is 7 and the caret still stays at 4.
  caret = std::min(caret, beforeTail);
  // OnChange is not raised here; it waits for CommitChange.
  text_ = proposed;
  if (OnTyping) OnTyping();
  Repaint();
  return text_;
}

void TCustomEdit::CommitChange() {
  // Entering and leaving without an edit raises nothing; storing the text means a second Enter or
  // the exit that follows does not raise OnChange again.
  if (text_ == textAtEnter_) return;
  textAtEnter_ = text_;
  if (OnChange) OnChange();
}

void TCustomEdit::KeyChar(TCharEvent& e) {
  // A peer does its own typing, so only the peerless box inserts here; units below space, such as
  // backspace or tab, are ignored.
  if (peer_ || ReadOnly || e.Char < kFirstPrintable) return;
  // The caret goes just past the appended unit, and nothing at the end is kept apart.
  std::size_t caret = text_.size() + 1;
  UserChanged(text_ + e.Char, caret, 0);
  e.Handled = true;
}

void TCustomEdit::KeyDown(TKeyEvent& e) {
  // Enter ends an entry; it is left to the form for its default button.
  if (e.Key == TVirtualKey::Enter) CommitChange();
}

void TCustomEdit::DoEnter() {
  // The baseline that CommitChange compares with.
  textAtEnter_ = text_;
  if (peer_) peer_->SetFocus();
}

void TCustomEdit::DoExit() {
  if (peer_) peer_->FocusLeft();
  CommitChange();
}

void TCustomEdit::Paint(const TPaintContext& ctx) const {
  const std::string name = EffectiveStyle();
  const TRectF r = AbsoluteRect();
  const float radius = StyleNumber(ctx.style, name, "radius", kDefaultRadius);
  const float opacity = PaintOpacity(*this);
  ctx.canvas.FillRoundRect(r, radius, StyleColor(ctx.style, name, "fill", kDefaultFill), opacity);
  const bool focused = ctx.focused == this;
  const TAlphaColor border = focused ? StyleColor(ctx.style, name, "focusBorder", kFocusColor)
                                     : StyleColor(ctx.style, name, "border", kDefaultBorder);
  ctx.canvas.DrawRoundRect(r, radius, border, 1.0f, opacity);
  // A peer's native window draws the text; the model then paints only the face and frame.
  if (peer_) return;
  const TTextSettings s = ResolvedTextSettings(ctx.style);
  const TRectF inner{r.Left + InnerSpacing.Left, r.Top + InnerSpacing.Top, r.Right - InnerSpacing.Right,
                     r.Bottom - InnerSpacing.Bottom};
  TClipScope clip(ctx.canvas, inner);
  // One line is centred vertically; a memo starts at the top.
  ctx.canvas.DrawText(text_, inner, TFont{s.Family, s.Size, s.Style}, TextColor(s.FontColor, AbsoluteEnabled()), TTextAlign::Leading,
                      multiline_ ? TTextAlign::Leading : TTextAlign::Center, WordWrap, opacity);
}

void TCustomEdit::WindowCreated(TWindowHandle formWindow) {
  // The peer starts with the model's text.
  if (PeerFactory()) peer_ = PeerFactory()(*this, formWindow);
}

// The peer goes before the form's window, which it lives in.
void TCustomEdit::WindowDestroying() { peer_.reset(); }

void TCustomEdit::BeforePaint(double) {
  // Each frame brings the peer in line with the model's geometry and state.
  if (peer_) peer_->Update();
}

bool TCustomEdit::BindEvent(const std::string& event, const TEventHandler& handler) {
  // The handler must carry the kind the event needs; otherwise nothing is bound and false is
  // returned.
  if (event == "onValidating" && handler.validate) {
    OnValidating = handler.validate;
  } else if (event == "onTyping" && handler.notify) {
    OnTyping = handler.notify;
  } else if (event == "onChange" && handler.notify) {
    OnChange = handler.notify;
  } else {
    return false;
  }
  return true;
}

}  // namespace ui
