#pragma once
// What the tests of the accessible objects share: a COM reference to a
// window's object as a screen reader gets it, reading its children, a log of
// WinEvents, and a fixture with the main window's layout on a plain form.
#include <gtest/gtest.h>
#include <oleacc.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/win/WinText.Win.h"
#include "support/MessagePump.Win.h"
#include "support/SourceResources.h"
#include "ui/form/Form.h"
#include "ui/style/Translation.h"
#include "ui/win/Host.Win.h"
#include "ui/win/WinWindowHandle.Win.h"

namespace accessible_test {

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

inline VARIANT Id(LONG id) {
  VARIANT v{};
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

inline std::u16string Take(BSTR b) {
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

inline Node Read(IAccessible* o, LONG id) {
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

inline std::vector<Node> Children(IAccessible* o) {
  LONG count = 0;
  EXPECT_EQ(o->get_accChildCount(&count), S_OK);
  std::vector<Node> out;
  for (LONG i = 1; i <= count; ++i) out.push_back(Read(o, i));
  return out;
}

// The child id of the first child of that name (and role, when given); -1 for none.
inline LONG IdOf(IAccessible* o, const std::u16string& name, LONG role = 0) {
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
inline std::u16string T(const char16_t* text) { return ui::Translate(text); }

inline bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Keys as the window gets them from the keyboard.
inline void Press(HWND w, WPARAM key) {
  SendMessageW(w, WM_KEYDOWN, key, 0);
  SendMessageW(w, WM_KEYUP, key, static_cast<LPARAM>(0xC0000000));
  testsupport::PumpFor(20ms);
}

}  // namespace accessible_test
