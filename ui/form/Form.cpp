/*
 * Runs a form's life. Create reads the layout, binds its named handlers, loads the style book,
 * realigns and may make the native window; Destroy and the destructor drop that window. The window
 * comes from one process-wide factory: without one, window_ stays null and every window call is
 * skipped. Show, Hide, Close and ShowModal keep visible_ and the window in step, and
 * BeginUpdate/EndUpdate nest to hold back realigning and repainting.
 */
#include "ui/form/Form.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "base/MessageManager.h"
#include "base/Resources.h"
#include "base/Text.h"
#include "ui/core/Align.h"
#include "ui/form/Screen.h"
#include "ui/layout/LayoutReader.h"
#include "ui/style/StyleBook.h"
#include "ui/style/Theme.h"

namespace ui {
namespace {

constexpr TAlphaColor kDefaultFill = 0xFFF0F0F0;

TFormWindowFactory& Factory() {
  static TFormWindowFactory factory;
  return factory;
}

// An empty name means no style book. A book already registered under the name is shared; otherwise
// the resource is parsed and registered for later forms, and a missing resource throws.
std::shared_ptr<TStyleBook> LoadStyleBook(const std::u16string& name) {
  if (name.empty()) return nullptr;
  if (auto loaded = TStyleBook::Find(name)) return loaded;
  auto data = ReadResource(name);
  if (!data) throw std::runtime_error("style book resource missing: " + ToUtf8(name));
  auto book = TStyleBook::FromJson(nlohmann::json::parse(*data));
  TStyleBook::Register(book);
  return book;
}

}  // namespace

void SetFormWindowFactory(TFormWindowFactory factory) { Factory() = std::move(factory); }

Form::Form() : root_(std::make_unique<TLayout>()) {
  root_->SetOwner(this);
  translationListener_ = TMessageManager::DefaultManager().SubscribeToMessage<TTranslationChanged>(
      [this](const void*, const TTranslationChanged&) { Invalidate(); });
}

Form::~Form() {
  DropWindow();
  TMessageManager::DefaultManager().Unsubscribe(translationListener_);
  TScreen::Current().FormDestroyed(*this);
}

void Form::DropWindow() {
  if (!window_) return;
  ForEachControl(*root_, [](TControl& c) { c.WindowDestroying(); });
  window_.reset();
}

void Form::ThrowMissing(std::u16string_view name) {
  throw std::runtime_error("layout has no such control: " + ToUtf8(name));
}

void Form::BindHandler(const std::u16string& name, TNotifyEvent handler) { handlers_[name].notify = std::move(handler); }

void Form::BindHandler(const std::u16string& name, TValidateEvent handler) {
  handlers_[name].validate = std::move(handler);
}

// The layout's root replaces the old one before binding, since handlers attach to its controls. A
// name never given to BindHandler throws, as does a control lacking the event; a handler with no
// control becomes a form event for RunHandler. Loaded runs after realigning, so a derived form
// sees sized controls.
void Form::Create(const nlohmann::json& layout) {
  TFormLayout read = ReadLayout(layout);
  settings_ = read.settings;
  root_ = std::move(read.root);
  root_->SetOwner(this);
  style_ = LoadStyleBook(settings_.StyleBook);
  for (const auto& h : read.handlers) {
    auto found = handlers_.find(h.handler);
    if (found == handlers_.end()) throw std::runtime_error("layout names an unbound handler: " + ToUtf8(h.handler));
    if (!h.control) {
      formEvents_[h.event] = h.handler;
    } else if (!h.control->BindEvent(h.event, found->second)) {
      throw std::runtime_error("layout: " + h.control->Kind() + " has no event " + h.event + " for this handler");
    }
  }
  if (read.lang) read.lang->Activate();
  Realign();
  Loaded();
  if (CreatesWindowAtOnce()) CreateNativeWindow();
  RunHandler("onCreate");
}

void Form::CreateNativeWindow() {
  if (!Factory()) return;
  window_ = Factory()(*this);
  const TWindowHandle handle = window_->Handle();
  ForEachControl(*root_, [handle](TControl& c) { c.WindowCreated(handle); });
  TMessageManager::DefaultManager().SendMessage(this, TAfterCreateFormHandle{this});
}

void Form::EnsureWindow() {
  if (!window_ && !destroyed_) CreateNativeWindow();
}

void Form::RecreateHandle() {
  if (!window_ || destroyed_) return;
  states_ |= StateBit(TFormState::Recreating);
  // Clears Recreating when the scope ends, also when DropWindow or the factory throws.
  struct Done {
    std::uint32_t& states;
    ~Done() { states &= ~StateBit(TFormState::Recreating); }
  } done{states_};
  DropWindow();
  CreateNativeWindow();
  if (visible_ && window_) window_->Show();
}

void Form::BeginUpdate() {
  ++updating_;
  states_ |= StateBit(TFormState::Updating);
}

// An EndUpdate with no BeginUpdate does nothing. With two nested pairs, the first End only takes
// the count from 2 to 1, and the second realigns and repaints once.
void Form::EndUpdate() {
  if (updating_ == 0 || --updating_ > 0) return;
  states_ &= ~StateBit(TFormState::Updating);
  Realign();
  Invalidate();
}

void Form::SetClientSize(TSizeF size) {
  settings_.ClientSize = size;
  if (updating_ == 0) Realign();
}

// destroyed_ is set before onDestroy, so a handler calling Destroy again returns at once, and
// EnsureWindow never makes a window afterwards.
void Form::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  RunHandler("onDestroy");
  DropWindow();
}

void Form::RunHandler(const std::string& event) {
  auto name = formEvents_.find(event);
  if (name == formEvents_.end()) return;
  if (auto& h = handlers_[name->second].notify) h();
}

const TStyleBook* Form::Style() const { return style_.get(); }

void Form::SetStyleBook(std::shared_ptr<TStyleBook> book) {
  style_ = std::move(book);
  Invalidate();
}

TAlphaColor Form::BackgroundColor() const {
  // A layout fill of 0 counts as none; under high contrast the layout fill is ignored so the
  // style's colour shows, with kDefaultFill as the fallback.
  if (settings_.Fill && !HighContrast()) return settings_.Fill;
  return StyleColor(style_.get(), "backgroundstyle", "fill", kDefaultFill);
}

void Form::SetCaption(const std::u16string& caption) { settings_.Caption = caption; }

// A deferred window is made on the first show. With no focus yet, SelectNext gives it to the first
// tab stop. visible_ is checked again after DoShow, since an onShow handler may hide the form.
void Form::Show() {
  if (visible_ || !CanShow()) return;
  EnsureWindow();
  visible_ = true;
  if (!focused_) SelectNext(false);
  DoShow();
  if (window_ && visible_) window_->Show();
}

void Form::Hide() {
  if (!visible_) return;
  visible_ = false;
  DoHide();
  if (window_) window_->Hide();
}

void Form::DoShow() { RunHandler("onShow"); }
void Form::DoHide() { RunHandler("onHide"); }

// OnClose may change the action, and caNone cancels the close. An unset ModalResult becomes
// mrCancel. Only without a window does the form act itself, and then only for caHide or caFree.
void Form::Close() {
  TCloseAction action = TCloseAction::caHide;
  if (OnClose) OnClose(action);
  if (action == TCloseAction::caNone) return;
  if (ModalResult == mrNone) ModalResult = mrCancel;
  // How a close ends (hide, free, end the application) is the window's.
  EnsureWindow();
  if (window_) {
    window_->Closed(action);
  } else if (action == TCloseAction::caHide || action == TCloseAction::caFree) {
    Hide();
  }
}

// A refused show returns mrCancel. Without a window no loop runs, so the form hides at once and
// returns ModalResult as its handlers left it.
TModalResult Form::ShowModal() {
  ModalResult = mrNone;
  Show();
  if (!visible_) return mrCancel;
  if (window_) window_->RunModal();
  Hide();
  return ModalResult;
}

void Form::BringToFront() {
  if (window_) window_->BringToFront();
}

void Form::Activate() {
  ++activations_;
  TScreen::Current().SetActiveForm(this);
  if (OnActivate) OnActivate();
}

void Form::Deactivate() {
  ++deactivations_;
  if (TScreen::Current().ActiveForm() == this) TScreen::Current().SetActiveForm(nullptr);
  if (OnDeactivate) OnDeactivate();
}

void Form::Invalidate() {
  if (window_ && updating_ == 0) window_->Invalidate();
}

void Form::Realign() {
  root_->Size = settings_.ClientSize;
  ui::Realign(*root_);
}

}  // namespace ui
