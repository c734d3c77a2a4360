#pragma once
// Text boxes: the one-line edit and the multi-line memo. The model keeps the
// text, the settings and the events; the editing itself (caret, selection,
// IME, clipboard, undo, context menu, screen readers) is done by a peer that
// the host supplies: on Windows the system's own edit control. Without a
// peer (native tests) typed characters are inserted at the end.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/core/Control.h"

namespace ui {

class TCustomEdit;

// An item that the owner form adds to a text box's context menu.
struct TEditMenuItem {
  std::u16string Text;  // translated when shown
  std::function<bool()> Enabled;
  std::function<void()> OnClick;
};

// The host's side of a text box.
class IEditPeer {
 public:
  virtual ~IEditPeer() = default;
  virtual void SetText(const std::u16string& text) = 0;
  virtual std::size_t CaretPosition() const = 0;
  virtual void SetCaretPosition(std::size_t position) = 0;
  virtual void SetFocus() = 0;
  // The model's focus moved elsewhere: the native focus goes back to the form.
  virtual void FocusLeft() = 0;
  // Takes geometry, visibility, enabled state, look and scale from the model;
  // cheap when nothing changed.
  virtual void Update() = 0;
  // The native window; 0 for none.
  virtual TWindowHandle Handle() const { return 0; }
};

using TEditPeerFactory = std::function<std::unique_ptr<IEditPeer>(TCustomEdit&, TWindowHandle formWindow)>;
void SetEditPeerFactory(TEditPeerFactory factory);

class TCustomEdit : public TControl {
 public:
  TCustomEdit(std::string kind, bool multiline);
  ~TCustomEdit() override;

  TTextSettings TextSettings;
  std::uint32_t StyledSettings = kAllStyledSettings;
  bool ReadOnly = false;
  bool WordWrap = false;  // memo only
  bool VerticalScrollBar = false;  // memo only; taken when the host makes the box's window
  TBounds InnerSpacing{3, 2, 3, 2};  // between the frame and the text
  std::vector<TEditMenuItem> MenuItems;

  TNotifyEvent OnTyping;        // after each change by the user
  TNotifyEvent OnChange;        // the focus left (or Enter) after the text changed
  TValidateEvent OnValidating;  // the text the user's change is about to give

  bool Multiline() const { return multiline_; }
  const std::u16string& Text() const { return text_; }
  // Sets the text as the program: no validating, no typing event.
  void SetText(std::u16string text);
  std::size_t CaretPosition() const;
  void SetCaretPosition(std::size_t position);
  TTextSettings ResolvedTextSettings(const TStyleBook* style) const;

  // Called by the peer when the user changed the text to `proposed`. The
  // validating hook may change it; returns the text the box takes. `caret`
  // is where the change left the caret, `keptTail` how many units at the end
  // the change left alone; the caret is moved back in front of them.
  std::u16string UserChanged(std::u16string proposed, std::size_t& caret, std::size_t keptTail);

  bool CanFocus() const override { return TabStop && AbsoluteVisible() && AbsoluteEnabled(); }
  void KeyChar(TCharEvent& e) override;
  void KeyDown(TKeyEvent& e) override;
  void DoEnter() override;
  void DoExit() override;
  void Paint(const TPaintContext& ctx) const override;
  void WindowCreated(TWindowHandle formWindow) override;
  void WindowDestroying() override;
  void BeforePaint(double now) override;
  bool BindEvent(const std::string& event, const TEventHandler& handler) override;
  // The peer's native window; 0 without one.
  TWindowHandle PeerHandle() const { return peer_ ? peer_->Handle() : 0; }

 protected:
  TAccessibleInfo Describe() const override;

 private:
  void CommitChange();

  bool multiline_;
  std::u16string text_;
  std::u16string textAtEnter_;
  std::unique_ptr<IEditPeer> peer_;
};

class TEdit : public TCustomEdit {
 public:
  TEdit() : TCustomEdit("edit", false) {}
};

class TMemo : public TCustomEdit {
 public:
  TMemo() : TCustomEdit("memo", true) {}
};

}  // namespace ui
