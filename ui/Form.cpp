/*
 * Implements the form: it owns a root layout that Create rebuilds from a JSON layout, binds the
 * named handlers, loads the style book and hosts a native window made by a process-wide factory.
 * Key, mouse and wheel calls go to the focused, captured or hit control and bubble up through
 * parents. Painting fills the background, then walks the tree with effect children drawn before
 * their parent. The form is the root's owner, so controls reach capture and focus through it.
 * Handlers must be bound before Create, and with no factory set no window exists, so showing,
 * hiding and closing change only the form's own state.
 */
#include "ui/Form.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>
#include <vector>

#include "ui/Align.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/MessageManager.h"
#include "ui/Resources.h"
#include "ui/Screen.h"
#include "ui/StyleBook.h"
#include "ui/Text.h"

namespace ui {
namespace {

constexpr TAlphaColor kDefaultFill = 0xFFF0F0F0;

TFormWindowFactory& Factory() {
  static TFormWindowFactory factory;
  return factory;
}

// An empty name means no style book. A book already registered under the name is shared; otherwise
// it is parsed from the resource and registered, and a missing resource throws.
std::shared_ptr<TStyleBook> LoadStyleBook(const std::u16string& name) {
  if (name.empty()) return nullptr;
  if (auto loaded = TStyleBook::Find(name)) return loaded;
  auto data = ReadResource(name);
  if (!data) throw std::runtime_error("style book resource missing: " + ToUtf8(name));
  auto book = TStyleBook::FromJson(nlohmann::json::parse(*data));
  TStyleBook::Register(book);
  return book;
}

// An invisible control is skipped together with its whole subtree. A negative TabOrder sorts last,
// and the stable sort keeps child order among equal keys: orders 2, -1, 0 visit as 0, 2, -1.
void CollectFocusable(TControl& c, std::vector<TControl*>& out) {
  if (!c.AbsoluteVisible()) return;
  if (c.CanFocus()) out.push_back(&c);
  // Within one parent the tab order decides; children follow their parent.
  std::vector<TControl*> kids;
  for (auto& k : c.Children()) kids.push_back(k.get());
  std::stable_sort(kids.begin(), kids.end(), [](TControl* a, TControl* b) {
    const auto key = [](TControl* x) { return x->TabOrder < 0 ? INT32_MAX : x->TabOrder; };
    return key(a) < key(b);
  });
  for (TControl* k : kids) CollectFocusable(*k, out);
}

// The member pointer picks the role flag; the search is depth-first with the parent first, and the
// first match wins.
TButton* FindButton(TControl& c, bool TButton::*role) {
  if (auto* b = dynamic_cast<TButton*>(&c); b && b->*role) return b;
  for (auto& k : c.Children()) {
    if (TButton* found = FindButton(*k, role)) return found;
  }
  return nullptr;
}

template <class F>
void ForEachControl(TControl& c, const F& f) {
  f(c);
  for (auto& k : c.Children()) ForEachControl(*k, f);
}

// Visible effect children draw under their parent and the others over it, in child order. The
// effects' own children are not painted.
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

// Strict comparisons, so rectangles that only touch at an edge do not overlap.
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
    // passed_ is set only after the whole subtree of below, so below's own descendants never count
    // as above it, and it is set even when below is invisible.
    if (&c == &below_) passed_ = true;
  }

 private:
  // Effects are tested against their parent's rectangle, passed in by Visit. With no paint context
  // the walk only records that something was found.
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

// Children are tried last first, so the one painted on top wins, and before the control's own
// rectangle, so a child lying outside its parent can still be hit. A control without HitTest still
// lets its children be hit.
TControl* Deepest(TControl& c, TPointF p) {
  if (!c.Visible) return nullptr;
  for (auto it = c.Children().rbegin(); it != c.Children().rend(); ++it) {
    if (TControl* hit = Deepest(**it, p)) return hit;
  }
  return c.HitTest && c.AbsoluteRect().Contains(p) ? &c : nullptr;
}

}  // namespace

// Only windows created after the call use the new factory.
void SetFormWindowFactory(TFormWindowFactory factory) { Factory() = std::move(factory); }

// The form starts with an empty layout, so root_ is never null, and a change of translation
// repaints it.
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

// Controls are told before the window is released, while its handle still exists.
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

// The old root is replaced before the handlers are checked, so a throw leaves the new tree in
// place. Entries with no control become form events keyed by event name; a control whose BindEvent
// refuses the event throws. onCreate runs last, after the window is made when the form creates one
// at once.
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

// Without a factory, window_ stays null; otherwise every control receives the new handle before
// the message is sent.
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

// The Recreating bit lasts for the swap, and the destructor clears it even when creating the
// window throws. The window is shown again only if the form was visible.
void Form::RecreateHandle() {
  if (!window_ || destroyed_) return;
  states_ |= StateBit(TFormState::Recreating);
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

// Calls nest: an EndUpdate with no matching BeginUpdate is ignored, and only the outermost one
// realigns and repaints. Begin, Begin, End still leaves the form updating.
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

// Runs once. onDestroy sees the window still present, and afterwards EnsureWindow and
// RecreateHandle do nothing.
void Form::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  RunHandler("onDestroy");
  DropWindow();
}

void Form::RunHandler(const std::string& event) {
  auto name = formEvents_.find(event);
  if (name == formEvents_.end()) return;
  // Create has already rejected event names bound to unknown handlers; a handler entry without a
  // notify function is skipped.
  if (auto& h = handlers_[name->second].notify) h();
}

const TStyleBook* Form::Style() const { return style_.get(); }

void Form::SetStyleBook(std::shared_ptr<TStyleBook> book) {
  style_ = std::move(book);
  Invalidate();
}

TAlphaColor Form::BackgroundColor() const {
  // A Fill of zero counts as unset and falls back to the style book, then to the default grey.
  if (settings_.Fill) return settings_.Fill;
  return StyleColor(style_.get(), "backgroundstyle", "fill", kDefaultFill);
}

void Form::SetCaption(const std::u16string& caption) { settings_.Caption = caption; }

// The window exists before onShow runs, and it is shown only if the form is still visible
// afterwards, so a handler that hides the form keeps it hidden. Focus goes to the first focusable
// control when nothing has it yet.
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

// OnClose may change the action, and caNone cancels the close. Without a window, caHide and caFree
// only hide the form, and any other action does nothing.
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

// Returns mrCancel when Show did not leave the form visible. Without a window there is no modal
// loop: the form is hidden at once and ModalResult is returned, mrNone unless something set it
// during Show.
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

void Form::SetFocused(TControl* control) {
  if (focused_ == control) return;
  // If DoExit moves the focus itself, the nested call has already entered the new control, so
  // DoEnter is skipped here.
  TControl* previous = std::exchange(focused_, control);
  if (previous) previous->DoExit();
  // DoExit may have moved the focus on by itself.
  if (focused_ == control && control) control->DoEnter();
  Invalidate();
}

void Form::SelectNext(bool backward) {
  std::vector<TControl*> order;
  CollectFocusable(*root_, order);
  if (order.empty()) return;
  auto at = std::find(order.begin(), order.end(), focused_);
  std::size_t index = 0;
  if (at != order.end()) {
    const std::size_t pos = static_cast<std::size_t>(at - order.begin());
    // Wraps around: with three controls, forward from the last gives 0 and backward from 0 gives
    // 2. With no focused control, forward picks the first and backward the last.
    index = backward ? (pos + order.size() - 1) % order.size() : (pos + 1) % order.size();
  } else if (backward) {
    index = order.size() - 1;
  }
  SetFocused(order[index]);
}

TButton* Form::CancelButton() { return FindButton(*root_, &TButton::IsCancel); }
TButton* Form::DefaultButton() { return FindButton(*root_, &TButton::IsDefault); }

void Form::CaptureControl(TControl* control) {
  captured_ = control;
  implicitCapture_ = false;
}

bool Form::KeyDown(TKeyEvent& e) {
  for (TControl* c = focused_; c && !e.Handled; c = c->Parent()) c->KeyDown(e);
  if (e.Handled) return true;
  // Ctrl and Alt combinations never reach Tab, Enter or Escape handling. Tab always counts as
  // handled, while Enter and Escape count as handled only when the button's Click returns true.
  if (e.Shift & (ssCtrl | ssAlt)) return false;
  switch (e.Key) {
    case TVirtualKey::Tab:
      SelectNext((e.Shift & ssShift) != 0);
      e.Handled = true;
      break;
    case TVirtualKey::Enter:
      if (TButton* b = DefaultButton()) e.Handled = b->Click();
      break;
    case TVirtualKey::Escape:
      if (TButton* b = CancelButton()) e.Handled = b->Click();
      break;
    default:
      break;
  }
  return e.Handled;
}

bool Form::KeyUp(TKeyEvent& e) {
  for (TControl* c = focused_; c && !e.Handled; c = c->Parent()) c->KeyUp(e);
  return e.Handled;
}

bool Form::KeyChar(TCharEvent& e) {
  for (TControl* c = focused_; c && !e.Handled; c = c->Parent()) c->KeyChar(e);
  return e.Handled;
}

TControl* Form::ControlAt(TPointF p) { return Deepest(*root_, p); }

// A capture bypasses both the hit test and the enabled check. A disabled control under the point
// yields null rather than its parent.
TControl* Form::MouseTarget(TPointF p) {
  if (captured_) return captured_;
  TControl* c = ControlAt(p);
  return c && c->AbsoluteEnabled() ? c : nullptr;
}

void Form::SetHovered(TControl* control, double now) {
  if (control == hovered_) return;
  if (TControl* left = std::exchange(hovered_, control)) left->MouseLeave(now);
  if (control) control->MouseEnter(now);
  Invalidate();
}

bool Form::MouseMove(TMouseEvent& e) {
  // Under a capture only the capturing control counts as hovered.
  TControl* under = MouseTarget(e.Point);
  // The second MouseTarget call returns the captured control wherever the pointer is, so it keeps
  // getting moves while it is not hovered.
  if (captured_ && !captured_->AbsoluteRect().Contains(e.Point)) under = nullptr;
  SetHovered(under, e.Now);
  if (TControl* target = MouseTarget(e.Point)) target->MouseMove(e);
  return e.Handled;
}

void Form::MouseLeave(double now) {
  if (!captured_) SetHovered(nullptr, now);
}

bool Form::MouseDown(TMouseEvent& e) {
  MouseMove(e);
  // The hover update may have set Handled; it is reset so that only the press itself counts.
  e.Handled = false;
  TControl* target = MouseTarget(e.Point);
  if (!target) return false;
  if (target->CanFocus()) SetFocused(target);
  // A left press with no explicit capture captures the target implicitly, so a drag that leaves it
  // still reaches it; MouseUp releases only an implicit capture.
  if (!captured_ && e.Button == TMouseButton::Left) {
    captured_ = target;
    implicitCapture_ = true;
  }
  target->MouseDown(e);
  return e.Handled;
}

bool Form::MouseUp(TMouseEvent& e) {
  // The target is taken before the capture is released, so the capturing control receives its own
  // release. The follow-up move uses a copy so hover can change without touching e.Handled.
  TControl* target = MouseTarget(e.Point);
  if (implicitCapture_ && e.Button == TMouseButton::Left) {
    captured_ = nullptr;
    implicitCapture_ = false;
  }
  if (target) target->MouseUp(e);
  TMouseEvent move = e;
  MouseMove(move);
  return e.Handled;
}

bool Form::MouseWheel(TMouseWheelEvent& e) {
  // The wheel bubbles up from the control under the pointer first, then from the focused control
  // if nothing handled it.
  for (TControl* c = MouseTarget(e.Point); c && !e.Handled; c = c->Parent()) c->MouseWheel(e);
  for (TControl* c = focused_; c && !e.Handled; c = c->Parent()) c->MouseWheel(e);
  return e.Handled;
}

void Form::PaintTo(ICanvas& canvas, double now) {
  const TAlphaColor fill = BackgroundColor();
  // BeforePaint runs on every control, hidden ones included, before anything is drawn.
  ForEachControl(*root_, [now](TControl& c) { c.BeforePaint(now); });
  canvas.FillRect({0, 0, root_->Size.Width, root_->Size.Height}, fill, 1.0f);
  PaintTree(*root_, TPaintContext{canvas, style_.get(), now, focused_});
}

bool Form::HasAbove(const TControl& below) const {
  TAboveWalk walk(below, nullptr);
  walk.Visit(*root_);
  return walk.found;
}

void Form::PaintAbove(const TControl& below, ICanvas& canvas, double now) const {
  const TPaintContext ctx{canvas, style_.get(), now, focused_};
  // Painting is clipped to below's rectangle, so only the parts that lie over it are drawn.
  TClipScope clip(canvas, below.AbsoluteRect());
  TAboveWalk walk(below, &ctx);
  walk.Visit(*root_);
}

bool Form::Animating(double now) const { return TreeAnimating(*root_, now); }

void Form::Invalidate() {
  // Suppressed while updating; the outermost EndUpdate repaints.
  if (window_ && updating_ == 0) window_->Invalidate();
}

void Form::Realign() {
  root_->Size = settings_.ClientSize;
  ui::Realign(*root_);
}

}  // namespace ui
