// Both windows' accessible objects in this process, as a screen reader gets
// them through WM_GETOBJECT: the tree (names, roles, states, locations),
// default actions, focus, hit tests, events, and the errors of bad calls.
#include <gtest/gtest.h>
#include <oleacc.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/ForcedQueue.h"
#include "base/Text.h"
#include "base/win/WinText.Win.h"
#include "forms/uCreateBIPForm.h"
#include "support/MessagePump.Win.h"
#include "support/SourceResources.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/form/Form.h"
#include "ui/style/Translation.h"
#include "ui/win/Host.Win.h"
#include "ui/win/WinWindowHandle.Win.h"

namespace {

using namespace std::chrono_literals;

// A COM reference released on every path.
class Object {
 public:
  Object() = default;
  explicit Object(HWND window) {
    const LRESULT r = SendMessageW(window, WM_GETOBJECT, 0, static_cast<LPARAM>(static_cast<DWORD>(OBJID_CLIENT)));
    if (r > 0) ObjectFromLresult(r, IID_IAccessible, 0, reinterpret_cast<void**>(&p_));
  }
  ~Object() {
    if (p_) p_->Release();
  }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  IAccessible* operator->() const { return p_; }
  IAccessible* get() const { return p_; }

 private:
  IAccessible* p_ = nullptr;
};

VARIANT Id(LONG id) {
  VARIANT v{};
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

std::u16string Take(BSTR b) {
  std::u16string s = b ? std::u16string(reinterpret_cast<const char16_t*>(b), SysStringLen(b)) : u"";
  SysFreeString(b);
  return s;
}

struct Node {
  std::u16string name;
  LONG role = 0;
  LONG state = 0;
  std::u16string value;
  RECT at{};
};

Node Read(IAccessible* o, LONG id) {
  Node n;
  BSTR b = nullptr;
  o->get_accName(Id(id), &b);
  n.name = Take(b);
  b = nullptr;
  o->get_accValue(Id(id), &b);
  n.value = Take(b);
  VARIANT v{};
  if (o->get_accRole(Id(id), &v) == S_OK) n.role = v.lVal;
  if (o->get_accState(Id(id), &v) == S_OK) n.state = v.lVal;
  LONG l = 0, t = 0, w = 0, h = 0;
  o->accLocation(&l, &t, &w, &h, Id(id));
  n.at = {l, t, l + w, t + h};
  return n;
}

std::vector<Node> Children(IAccessible* o) {
  LONG count = 0;
  EXPECT_EQ(o->get_accChildCount(&count), S_OK);
  std::vector<Node> out;
  for (LONG i = 1; i <= count; ++i) out.push_back(Read(o, i));
  return out;
}

// The child id of the first child of that name (and role, when given); -1 for none.
LONG IdOf(IAccessible* o, const std::u16string& name, LONG role = 0) {
  const std::vector<Node> kids = Children(o);
  for (std::size_t i = 0; i < kids.size(); ++i) {
    if (kids[i].name == name && (role == 0 || kids[i].role == role)) return static_cast<LONG>(i) + 1;
  }
  return -1;
}

// Records the WinEvents of this process's windows.
class EventLog {
 public:
  EventLog() {
    self_ = this;
    hook_ = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, &EventLog::Proc, GetCurrentProcessId(), 0,
                            WINEVENT_OUTOFCONTEXT);
  }
  ~EventLog() {
    if (hook_) UnhookWinEvent(hook_);
    self_ = nullptr;
  }
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;
  bool Seen(HWND w, DWORD event, LONG child) const {
    for (const auto& e : events_) {
      if (e.w == w && e.event == event && e.child == child) return true;
    }
    return false;
  }

 private:
  struct Event {
    HWND w;
    DWORD event;
    LONG child;
  };
  static void CALLBACK Proc(HWINEVENTHOOK, DWORD event, HWND w, LONG object, LONG child, DWORD, DWORD) {
    if (self_ && object == OBJID_CLIENT) self_->events_.push_back({w, event, child});
  }
  static inline EventLog* self_ = nullptr;
  HWINEVENTHOOK hook_ = nullptr;
  std::vector<Event> events_;
};

class AccessibleObjects : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ui::InstallWindowsHost();
    testsupport::InstallSourceResourceReader();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  }
  void SetUp() override {
    main = MakeMain();
    main->Show();
    testsupport::PumpFor(50ms);
  }
  void TearDown() override {
    if (main) main->Destroy();
    main.reset();
    testsupport::PumpFor(30ms);
  }
  // The main window's layout on a plain form: the tree is the layout's.
  static std::unique_ptr<ui::Form> MakeMain() {
    auto form = std::make_unique<ui::Form>();
    for (const char16_t* handler : {u"FormCreate", u"FormDestroy", u"btnExitClick"}) {
      form->BindHandler(handler, ui::TNotifyEvent([] {}));
    }
    form->Create(testsupport::SourceResourceJson(u"frmMain"));
    return form;
  }
  HWND Wnd(const ui::Form& f) const { return ui::TWinWindowHandle::Of(f)->Wnd(); }
  // Pixels of a control on the screen as the model places it.
  RECT Expected(const ui::Form& f, const std::u16string& name) {
    ui::TControl* c = const_cast<ui::Form&>(f).FindControl(name);
    const ui::TRectF r = c->AbsoluteRect();
    const float s = f.Scale();
    POINT p[2] = {{std::lround(r.Left * s), std::lround(r.Top * s)}, {std::lround(r.Right * s), std::lround(r.Bottom * s)}};
    MapWindowPoints(Wnd(f), nullptr, p, 2);
    return {p[0].x, p[0].y, p[1].x, p[1].y};
  }

  std::unique_ptr<ui::Form> main;
};

// Names are the translated texts, in whichever language this process runs.
std::u16string T(const char16_t* text) { return ui::Translate(text); }

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(AccessibleObjects, MainWindowHoldsItsControlsInTabOrderThenReadingOrder) {
  Object o(Wnd(*main));
  ASSERT_NE(o.get(), nullptr);
  const Node self = Read(o.get(), CHILDID_SELF);
  EXPECT_EQ(self.role, ROLE_SYSTEM_CLIENT);
  EXPECT_EQ(self.name, u"Register KRVL SCHEME");
  struct Want {
    const char16_t* name;
    LONG role;
    const char16_t* control;
  } want[] = {
      {u"Register KORVALCOIN Scheme", ROLE_SYSTEM_PUSHBUTTON, u"btnReg"},
      {u"Unregister KORVALCOIN Scheme", ROLE_SYSTEM_PUSHBUTTON, u"btnUnreg"},
      {u"Exit", ROLE_SYSTEM_PUSHBUTTON, u"btnExit"},
      {u"Create BIP21 URI...", ROLE_SYSTEM_PUSHBUTTON, u"btnCreateParam"},
      {u"Register KRVL Scheme", ROLE_SYSTEM_STATICTEXT, u"lblTitle"},
      {u"KORVALCOIN logo", ROLE_SYSTEM_GRAPHIC, u"imgIcon"},
      {u"\u00A9 2026 KRVL Scheme authors", ROLE_SYSTEM_STATICTEXT, u"lblCopyrght"},
      {u"by the KRVL team", ROLE_SYSTEM_STATICTEXT, u"lblCreated"},
  };
  const std::vector<Node> kids = Children(o.get());
  ASSERT_EQ(kids.size(), std::size(want));
  for (std::size_t i = 0; i < kids.size(); ++i) {
    SCOPED_TRACE(ui::ToUtf8(want[i].name));
    EXPECT_EQ(kids[i].name, T(want[i].name));
    EXPECT_EQ(kids[i].role, want[i].role);
    EXPECT_TRUE(Same(kids[i].at, Expected(*main, want[i].control)));
    EXPECT_EQ((kids[i].state & STATE_SYSTEM_FOCUSABLE) != 0, want[i].role == ROLE_SYSTEM_PUSHBUTTON);
  }
}

TEST_F(AccessibleObjects, FocusHitTestAndSelectFollowTheModel) {
  Object o(Wnd(*main));
  ASSERT_NE(o.get(), nullptr);
  const LONG exit = IdOf(o.get(), T(u"Exit"));
  EXPECT_EQ(o->accSelect(SELFLAG_TAKEFOCUS, Id(exit)), S_OK);
  EXPECT_EQ(main->Focused(), main->FindControl(u"btnExit"));
  VARIANT v{};
  ASSERT_EQ(o->get_accFocus(&v), S_OK);
  EXPECT_EQ(v.vt, VT_I4);
  EXPECT_EQ(v.lVal, exit);
  EXPECT_TRUE(Read(o.get(), exit).state & STATE_SYSTEM_FOCUSED);
  const RECT at = Read(o.get(), exit).at;
  ASSERT_EQ(o->accHitTest((at.left + at.right) / 2, (at.top + at.bottom) / 2, &v), S_OK);
  EXPECT_EQ(v.lVal, exit);
  ASSERT_EQ(o->accHitTest(at.left - 10000, at.top, &v), S_FALSE);
  EXPECT_EQ(v.vt, VT_EMPTY);
  // A label takes no focus.
  EXPECT_EQ(o->accSelect(SELFLAG_TAKEFOCUS, Id(IdOf(o.get(), T(u"by the KRVL team")))), E_FAIL);
}

TEST_F(AccessibleObjects, DefaultActionsDoWhatClicksDoAfterAnsweringAndADisabledButtonRefuses) {
  Object o(Wnd(*main));
  ASSERT_NE(o.get(), nullptr);
  int clicks = 0;
  auto& reg = main->Component<ui::TButton>(u"btnReg");
  reg.OnClick = [&] { ++clicks; };
  const LONG id = IdOf(o.get(), T(u"Register KORVALCOIN Scheme"));
  BSTR action = nullptr;
  ASSERT_EQ(o->get_accDefaultAction(Id(id), &action), S_OK);
  EXPECT_EQ(Take(action), u"Press");
  EXPECT_EQ(o->accDoDefaultAction(Id(id)), S_OK);
  EXPECT_EQ(clicks, 0) << "the click runs after the call has returned";
  EXPECT_TRUE(testsupport::PumpUntil([&] { return clicks == 1; }));
  reg.Enabled = false;
  EXPECT_TRUE(Read(o.get(), id).state & STATE_SYSTEM_UNAVAILABLE);
  EXPECT_EQ(o->accDoDefaultAction(Id(id)), E_FAIL);
  testsupport::PumpFor(30ms);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(o->accDoDefaultAction(Id(IdOf(o.get(), T(u"by the KRVL team")))), DISP_E_MEMBERNOTFOUND);
}

// Keys as the window gets them from the keyboard.
void Press(HWND w, WPARAM key) {
  SendMessageW(w, WM_KEYDOWN, key, 0);
  SendMessageW(w, WM_KEYUP, key, static_cast<LPARAM>(0xC0000000));
  testsupport::PumpFor(20ms);
}

TEST_F(AccessibleObjects, EveryButtonIsReachedByTabAndPressedBySpaceOrEnterWithItsFocusAnnounced) {
  EventLog events;
  HWND w = Wnd(*main);
  Object o(w);
  ASSERT_NE(o.get(), nullptr);
  main->FindControl(u"btnUnreg")->Enabled = true;
  std::vector<std::u16string> clicked;
  for (const char16_t* name : {u"btnReg", u"btnUnreg", u"btnCreateParam", u"btnExit"}) {
    main->Component<ui::TButton>(name).OnClick = [&clicked, name] { clicked.emplace_back(name); };
  }
  main->SetFocused(nullptr);
  testsupport::PumpFor(50ms);
  // Tab order: Register, Unregister, Exit, Create.
  const std::vector<std::u16string> order = {u"btnReg", u"btnUnreg", u"btnExit", u"btnCreateParam"};
  for (std::size_t i = 0; i < order.size(); ++i) {
    Press(w, VK_TAB);
    ASSERT_EQ(main->Focused(), main->FindControl(order[i]));
    EXPECT_TRUE(testsupport::PumpUntil([&] { return events.Seen(w, EVENT_OBJECT_FOCUS, static_cast<LONG>(i) + 1); }));
    Press(w, i % 2 ? VK_SPACE : VK_RETURN);
  }
  Press(w, VK_ESCAPE);
  EXPECT_EQ(clicked, (std::vector<std::u16string>{u"btnReg", u"btnUnreg", u"btnExit", u"btnCreateParam", u"btnExit"}));
}

TEST_F(AccessibleObjects, BadCallsAnswerErrorsAndTheObjectOutlivesTheWindow) {
  Object o(Wnd(*main));
  ASSERT_NE(o.get(), nullptr);
  BSTR b = nullptr;
  for (LONG bad : {-1L, 9L, 1000L, 0x7FFFFFFFL, static_cast<LONG>(0x80000000)}) {
    EXPECT_EQ(o->get_accName(Id(bad), &b), E_INVALIDARG) << bad;
    EXPECT_EQ(o->accDoDefaultAction(Id(bad)), E_INVALIDARG) << bad;
  }
  VARIANT text{};
  text.vt = VT_BSTR;
  EXPECT_EQ(o->get_accName(text, &b), E_INVALIDARG);
  EXPECT_EQ(o->get_accName(Id(1), nullptr), E_POINTER);
  EXPECT_EQ(o->accSelect(SELFLAG_TAKESELECTION, Id(1)), E_INVALIDARG);
  HRESULT other = S_OK;
  std::thread([&] {
    LONG count = 0;
    other = o->get_accChildCount(&count);
  }).join();
  EXPECT_EQ(other, RPC_E_WRONG_THREAD);

  main->Destroy();
  main.reset();
  LONG count = 5;
  EXPECT_EQ(o->get_accChildCount(&count), RPC_E_DISCONNECTED);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(o->accDoDefaultAction(Id(1)), RPC_E_DISCONNECTED);
  EXPECT_EQ(o->get_accName(Id(1), &b), RPC_E_DISCONNECTED);
  main = MakeMain();
}

class GeneratorObjects : public AccessibleObjects {
 protected:
  void SetUp() override {
    AccessibleObjects::SetUp();
    generator = std::make_unique<forms::TfrmCreateBIP>();
    generator->Create(testsupport::SourceResourceJson(u"frmCreateBIP"));
    generator->Show();
    testsupport::PumpFor(50ms);
  }
  void TearDown() override {
    if (generator) generator->Destroy();
    generator.reset();
    AccessibleObjects::TearDown();
  }
  std::unique_ptr<forms::TfrmCreateBIP> generator;
};

TEST_F(GeneratorObjects, EditsAreNamedByTheirLabelsAndTheRestByTheirTexts) {
  Object o(Wnd(*generator));
  ASSERT_NE(o.get(), nullptr);
  struct Want {
    const char16_t* name;
    LONG role;
  } want[] = {
      {u"KORVALCOIN Address", ROLE_SYSTEM_TEXT}, {u"Amount", ROLE_SYSTEM_TEXT},
      {u"Label (Optional)", ROLE_SYSTEM_TEXT},   {u"Message (Optional)", ROLE_SYSTEM_TEXT},
      {u"KIP21", ROLE_SYSTEM_CHECKBUTTON},       {u"Generate", ROLE_SYSTEM_PUSHBUTTON},
      {u"Close", ROLE_SYSTEM_PUSHBUTTON},
  };
  for (const auto& w : want) {
    const LONG id = IdOf(o.get(), T(w.name));
    ASSERT_GT(id, 0) << ui::ToUtf8(w.name);
    EXPECT_EQ(Read(o.get(), id).role, w.role) << ui::ToUtf8(w.name);
  }
  // The edit's own object, as a screen reader reaches it at the edit's focus.
  IDispatch* child = nullptr;
  ASSERT_EQ(o->get_accChild(Id(IdOf(o.get(), T(u"Amount"))), &child), S_OK);
  IAccessible* edit = nullptr;
  ASSERT_EQ(child->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&edit)), S_OK);
  child->Release();
  EXPECT_EQ(Read(edit, CHILDID_SELF).name, T(u"Amount"));
  EXPECT_EQ(Read(edit, CHILDID_SELF).role, ROLE_SYSTEM_TEXT);
  edit->Release();
  // Hidden until a copy: the notice is not in the tree.
  EXPECT_EQ(IdOf(o.get(), T(u"Copied")), -1);
  const Node combo = Read(o.get(), IdOf(o.get(), T(u"AmountType (Optional)"), ROLE_SYSTEM_COMBOBOX));
  EXPECT_EQ(combo.role, ROLE_SYSTEM_COMBOBOX);
  EXPECT_EQ(combo.value, u"JPY");
}

TEST_F(GeneratorObjects, CheckBoxAndComboBoxActionsAreAnnounced) {
  EventLog events;
  HWND w = Wnd(*generator);
  Object o(w);
  ASSERT_NE(o.get(), nullptr);
  const LONG box = IdOf(o.get(), T(u"KIP21"));
  auto& kip21 = generator->Component<ui::TCheckBox>(u"chbxKIP21");
  const bool was = kip21.IsChecked();
  ASSERT_EQ(o->accDoDefaultAction(Id(box)), S_OK);
  EXPECT_TRUE(testsupport::PumpUntil([&] { return kip21.IsChecked() != was; }));
  EXPECT_EQ((Read(o.get(), box).state & STATE_SYSTEM_CHECKED) != 0, !was);
  EXPECT_TRUE(testsupport::PumpUntil([&] { return events.Seen(w, EVENT_OBJECT_STATECHANGE, box); }));

  auto& combo = generator->Component<ui::TComboBox>(u"cmbbxAmountType");
  combo.Enabled = true;
  generator->SetFocused(&combo);
  generator->Invalidate();
  const LONG id = IdOf(o.get(), T(u"AmountType (Optional)"), ROLE_SYSTEM_COMBOBOX);
  EXPECT_TRUE(testsupport::PumpUntil([&] { return events.Seen(w, EVENT_OBJECT_FOCUS, id); }));
  EXPECT_TRUE(Read(o.get(), id).state & STATE_SYSTEM_COLLAPSED);
  ASSERT_EQ(o->accDoDefaultAction(Id(id)), S_OK);
  EXPECT_TRUE(testsupport::PumpUntil([&] { return combo.DroppedDown(); }));
  EXPECT_TRUE(Read(o.get(), id).state & STATE_SYSTEM_EXPANDED);
  combo.CloseUp(false);
  testsupport::PumpFor(30ms);
}

TEST_F(GeneratorObjects, TheCopiedNoticeIsAnAlert) {
  EventLog events;
  HWND w = Wnd(*generator);
  Object o(w);
  ASSERT_NE(o.get(), nullptr);
  generator->FindControl(u"rectCopied")->Visible = true;
  generator->Invalidate();
  EXPECT_TRUE(testsupport::PumpUntil([&] { return IdOf(o.get(), T(u"Copied")) > 0; }));
  EXPECT_TRUE(testsupport::PumpUntil([&] { return events.Seen(w, EVENT_SYSTEM_ALERT, IdOf(o.get(), T(u"Copied"))); }));
}

// Last: the forced scale holds for every window made after it.
TEST_F(AccessibleObjects, LocationsFollowTheScaleAt150) {
  ui::TWinWindowHandle::SetForcedScale(1.5f);
  main->Destroy();
  main = MakeMain();
  main->Show();
  testsupport::PumpFor(50ms);
  ASSERT_EQ(main->Scale(), 1.5f);
  Object o(Wnd(*main));
  ASSERT_NE(o.get(), nullptr);
  const Node exit = Read(o.get(), IdOf(o.get(), T(u"Exit")));
  EXPECT_NEAR(exit.at.bottom - exit.at.top, 33 * 1.5, 0.5);
  EXPECT_TRUE(Same(exit.at, Expected(*main, u"btnExit")));
}

}  // namespace
