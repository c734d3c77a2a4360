#pragma once
// A form: a top-level window described by a layout, holding windowless
// controls. The model (controls, focus, keyboard, mouse, painting) is
// portable; the native window is an IFormWindow made by the factory that the
// Windows host installs. Without a factory a form simply has no window.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/ModalResult.h"
#include "base/WindowHandle.h"
#include "ui/controls/Layout.h"
#include "ui/layout/FormSettings.h"

namespace ui {

class Form;
class TButton;
class TStyleBook;

// Sent each time a form's native window has been created.
struct TAfterCreateFormHandle {
  Form* form = nullptr;
};

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TFormStyle { Normal, Popup };
enum class TFormState { Recreating, Updating };

class IFormWindow {
 public:
  virtual ~IFormWindow() = default;
  virtual TWindowHandle Handle() const = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Runs a nested message loop until the form's ModalResult is set or it hides.
  virtual void RunModal() = 0;
  virtual void Invalidate() = 0;
  // Makes the native window the active one.
  virtual void BringToFront() = 0;
  // The form closed with this action (hide it, free it, end the application).
  virtual void Closed(TCloseAction action) = 0;
  // Physical pixels per logical unit.
  virtual float Scale() const = 0;
  // The window's top edge on the screen, in this window's logical units.
  virtual float Top() const { return 0; }
  virtual void SetTop(float) {}
  // The form's scroll offset changed: scroll bars and host windows follow.
  virtual void Scrolled() {}
};

using TFormWindowFactory = std::function<std::unique_ptr<IFormWindow>(Form&)>;
void SetFormWindowFactory(TFormWindowFactory factory);

class Form : public IControlOwner {
 public:
  Form();
  ~Form() override;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // Loads the layout (its translation component activates at once), creates
  // the native window (unless the form defers it), then runs the OnCreate
  // handler.
  void Create(const nlohmann::json& layout);
  // Runs the OnDestroy handler once and drops the native window; call before
  // deleting a form whose handlers use the derived form's members.
  void Destroy();
  // Replaces the native window by a new one (state Recreating meanwhile).
  void RecreateHandle();

  TFormStyle FormStyle() const { return formStyle_; }
  bool HasFormState(TFormState state) const { return (states_ & StateBit(state)) != 0; }
  // Holds off realigning and repainting until the matching EndUpdate.
  void BeginUpdate();
  void EndUpdate();

  const TFormSettings& Settings() const { return settings_; }
  void SetCaption(const std::u16string& caption);
  // The client area took a new size (logical units).
  void SetClientSize(TSizeF size);
  float Top() const { return window_ ? window_->Top() : 0; }
  void SetTop(float top) {
    if (window_) window_->SetTop(top);
  }
  TControl& Root() { return *root_; }
  TControl* FindControl(std::u16string_view name) { return root_->FindControl(name); }
  // A control of the layout by name and kind; throws std::runtime_error when missing.
  template <class T>
  T& Component(std::u16string_view name) {
    auto* c = dynamic_cast<T*>(FindControl(name));
    if (!c) ThrowMissing(name);
    return *c;
  }
  const TStyleBook* Style() const;
  std::shared_ptr<TStyleBook> StyleBook() const { return style_; }
  void SetStyleBook(std::shared_ptr<TStyleBook> book);
  // The fill behind the controls: the layout's, else the style's window background.
  TAlphaColor BackgroundColor() const;

  TWindowHandle Handle() const { return window_ ? window_->Handle() : 0; }
  IFormWindow* Window() const { return window_.get(); }
  float Scale() const { return window_ ? window_->Scale() : 1.0f; }

  // Asked before every show; a form that answers false stays hidden.
  virtual bool CanShow() { return true; }
  // Asked once, while the form is created: a form that answers false gets its
  // native window only when it is shown or closed, so one that never shows
  // costs no window.
  virtual bool CreatesWindowAtOnce() const { return true; }
  bool Visible() const { return visible_; }
  void Show();
  void Hide();
  void Close();
  TModalResult ShowModal();
  TModalResult ModalResult = mrNone;
  void BringToFront();
  // Told by the host: the form's window became active, or stopped being so.
  void Activate();
  void Deactivate();
  std::function<void()> OnActivate;
  std::function<void()> OnDeactivate;
  // How often each was told, for tests that watch from outside.
  int ActivateCount() const { return activations_; }
  int DeactivateCount() const { return deactivations_; }

  // Handlers named in the layout; bind them before Create.
  void BindHandler(const std::u16string& name, TNotifyEvent handler);
  void BindHandler(const std::u16string& name, TValidateEvent handler);
  std::function<void(TCloseAction&)> OnClose;

  // Input as the host reports it (points in logical units). Each returns
  // whether a control or the form's own routing used the event.
  bool KeyDown(TKeyEvent& e);
  bool KeyUp(TKeyEvent& e);
  bool KeyChar(TCharEvent& e);
  bool MouseDown(TMouseEvent& e);
  bool MouseMove(TMouseEvent& e);
  bool MouseUp(TMouseEvent& e);
  bool MouseWheel(TMouseWheelEvent& e);
  void MouseLeave(double now);

  TControl* Focused() const { return focused_; }
  void SetFocused(TControl* control);
  // Moves the focus along the tab order, wrapping around.
  void SelectNext(bool backward);
  // The controls that take the focus, in tab order; with `withDisabled`
  // also the tab stops that would take it if they were enabled.
  std::vector<TControl*> FocusOrder(bool withDisabled = false) const;
  // The control holding the mouse capture; null when none.
  TControl* Captured() const { return captured_; }
  TButton* CancelButton();
  TButton* DefaultButton();

  // IControlOwner
  void InvalidateControl(const TControl&) override { Invalidate(); }
  TControl* FocusedControl() const override { return focused_; }
  void FocusControl(TControl* control) override { SetFocused(control); }
  void CaptureControl(TControl* control) override;
  const TStyleBook* OwnerStyle() const override { return Style(); }
  float OwnerScale() const override { return Scale(); }
  TAlphaColor OwnerBackground() const override { return BackgroundColor(); }
  bool RouteKey(TKeyEvent& e) override { return KeyDown(e); }
  std::unique_ptr<IPopupWindow> OpenPopup(TPopupRequest&& request) override;

  // A client area cut smaller than the designed one (the viewport, told by
  // the host) shows the layout from the scroll offset. Every point and
  // rectangle passing between the window's client area and the model goes
  // through ClientToModel / ModelToClient.
  void SetViewport(TSizeF size);
  TSizeF Viewport() const;
  // Whether the viewport is smaller than the designed client area.
  bool Scrolls() const;
  TPointF ScrollOffset() const { return scroll_; }
  TPointF MaxScroll() const;
  // Clamped to the layout, in whole device pixels.
  void ScrollTo(TPointF offset);
  // Scrolls the least that shows all of `control`, or its top-left part when larger.
  void ScrollIntoView(const TControl& control);
  TPointF ClientToModel(TPointF p) const { return {p.X + scroll_.X, p.Y + scroll_.Y}; }
  TPointF ModelToClient(TPointF p) const { return {p.X - scroll_.X, p.Y - scroll_.Y}; }
  TRectF ModelToClient(const TRectF& r) const override;

  void PaintTo(class ICanvas& canvas, double now);
  bool Animating(double now) const;
  bool HasAbove(const TControl& below) const override;
  void PaintAbove(const TControl& below, ICanvas& canvas, double now) const override;
  void Invalidate();
  void Realign();

 protected:
  // Called when the layout has been read, before the OnCreate handler: the
  // place for a derived form to take its components.
  virtual void Loaded() {}
  // Raised as the form shows (before its window appears) and as it hides.
  virtual void DoShow();
  virtual void DoHide();
  TFormStyle formStyle_ = TFormStyle::Normal;

 private:
  [[noreturn]] static void ThrowMissing(std::u16string_view name);
  static std::uint32_t StateBit(TFormState state) { return 1u << static_cast<unsigned>(state); }
  void CreateNativeWindow();
  void EnsureWindow();
  void RunHandler(const std::string& event);
  // Host windows of controls first, then the form's own.
  void DropWindow();
  TControl* ControlAt(TPointF p);
  // Where a mouse event goes: the capture, else the enabled control under the pointer.
  TControl* MouseTarget(TPointF p);
  void SetHovered(TControl* control, double now);
  // The mouse routing on points already in model units.
  bool RouteMouseMove(TMouseEvent& e);
  // Wheel and keys that scroll a form that does not fit; whether they did.
  bool WheelScroll(const TMouseWheelEvent& e);
  bool KeyScroll(const TKeyEvent& e);

  TFormSettings settings_;
  std::unique_ptr<TLayout> root_;
  std::map<std::u16string, TEventHandler> handlers_;
  std::map<std::string, std::u16string> formEvents_;
  std::shared_ptr<TStyleBook> style_;
  std::unique_ptr<IFormWindow> window_;
  TControl* focused_ = nullptr;
  TControl* hovered_ = nullptr;
  TControl* captured_ = nullptr;
  bool implicitCapture_ = false;  // taken by a button press, ends with its release
  bool visible_ = false;
  TSizeF viewport_;
  bool hasViewport_ = false;
  TPointF scroll_;
  bool destroyed_ = false;
  int translationListener_ = 0;
  std::uint32_t states_ = 0;
  int updating_ = 0;
  int activations_ = 0;
  int deactivations_ = 0;
};

}  // namespace ui
