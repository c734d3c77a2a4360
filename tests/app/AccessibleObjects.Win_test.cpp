// The main window's accessible objects in this process, as a screen reader
// gets them through WM_GETOBJECT: the tree (names, roles, states, locations),
// default actions, focus, hit tests, events, and the errors of bad calls.
#include <thread>

#include "AccessibleTest.Win.h"
#include "base/ScopeExit.h"
#include "ui/controls/Button.h"

namespace {

using namespace accessible_test;

// The tree's children are numbered from 1 in the order of the want table below: the four buttons
// in tab order, then the texts and the image.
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
  // A count mismatch stops the test before the loop indexes want past its end.
  ASSERT_EQ(kids.size(), std::size(want));
  for (std::size_t i = 0; i < kids.size(); ++i) {
    SCOPED_TRACE(ui::ToUtf8(want[i].name));
    EXPECT_EQ(kids[i].name, T(want[i].name));
    EXPECT_EQ(kids[i].role, want[i].role);
    EXPECT_TRUE(Same(kids[i].at, Expected(*main, want[i].control)));
    // Only push buttons are focusable; labels and the logo must not carry the flag.
    EXPECT_EQ((kids[i].state & STATE_SYSTEM_FOCUSABLE) != 0, want[i].role == ROLE_SYSTEM_PUSHBUTTON);
  }
}

TEST_F(AccessibleObjects, FocusHitTestAndSelectFollowTheModel) {
  Object o(Wnd(*main));
  ASSERT_NE(o.get(), nullptr);
  const LONG exit = IdOf(o.get(), T(u"Exit"));
  // Focus set through the accessible object must move the form's own focused control, and then be
  // reported back by get_accFocus and the focused state.
  EXPECT_EQ(o->accSelect(SELFLAG_TAKEFOCUS, Id(exit)), S_OK);
  EXPECT_EQ(main->Focused(), main->FindControl(u"btnExit"));
  VARIANT v{};
  ASSERT_EQ(o->get_accFocus(&v), S_OK);
  EXPECT_EQ(v.vt, VT_I4);
  EXPECT_EQ(v.lVal, exit);
  EXPECT_TRUE(Read(o.get(), exit).state & STATE_SYSTEM_FOCUSED);
  const RECT at = Read(o.get(), exit).at;
  // A point at the centre of the button's screen rectangle must hit that child.
  ASSERT_EQ(o->accHitTest((at.left + at.right) / 2, (at.top + at.bottom) / 2, &v), S_OK);
  EXPECT_EQ(v.lVal, exit);
  // 10000 pixels left of the button is off the window, which answers S_FALSE with an empty
  // variant.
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
  // The action is queued, not run inside the call, so a screen reader's call returns before the
  // click handler runs.
  EXPECT_EQ(clicks, 0) << "the click runs after the call has returned";
  EXPECT_TRUE(testsupport::PumpUntil([&] { return clicks == 1; }));
  reg.Enabled = false;
  EXPECT_TRUE(Read(o.get(), id).state & STATE_SYSTEM_UNAVAILABLE);
  // A disabled button refuses the action, and pumping for 30 ms shows that no click was queued
  // either.
  EXPECT_EQ(o->accDoDefaultAction(Id(id)), E_FAIL);
  testsupport::PumpFor(30ms);
  EXPECT_EQ(clicks, 1);
  // A label has no default action at all, which differs from a refused one.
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
  // Focus is cleared first so the first Tab lands on the first button in tab order.
  main->SetFocused(nullptr);
  testsupport::PumpFor(50ms);
  // Tab order: Register, Unregister, Exit, Create.
  const std::vector<std::u16string> order = {u"btnReg", u"btnUnreg", u"btnExit", u"btnCreateParam"};
  for (std::size_t i = 0; i < order.size(); ++i) {
    Press(w, VK_TAB);
    ASSERT_EQ(main->Focused(), main->FindControl(order[i]));
    // The focus event's child id is i + 1 because the tree lists buttons in tab order: the third
    // Tab focuses btnExit, child 3.
    EXPECT_TRUE(testsupport::PumpUntil([&] { return events.Seen(w, EVENT_OBJECT_FOCUS, static_cast<LONG>(i) + 1); }));
    // Alternates Return (i even) and Space (i odd), so both keys are shown to press a button.
    Press(w, i % 2 ? VK_SPACE : VK_RETURN);
  }
  // Escape presses btnExit, which is why btnExit appears twice in the expected click list.
  Press(w, VK_ESCAPE);
  EXPECT_EQ(clicked, (std::vector<std::u16string>{u"btnReg", u"btnUnreg", u"btnExit", u"btnCreateParam", u"btnExit"}));
}

TEST_F(AccessibleObjects, BadCallsAnswerErrorsAndTheObjectOutlivesTheWindow) {
  Object o(Wnd(*main));
  ASSERT_NE(o.get(), nullptr);
  BSTR b = nullptr;
  // 9 is one past the eight children; the other ids are negative, far out, or the LONG extremes.
  for (LONG bad : {-1L, 9L, 1000L, 0x7FFFFFFFL, static_cast<LONG>(0x80000000)}) {
    EXPECT_EQ(o->get_accName(Id(bad), &b), E_INVALIDARG) << bad;
    EXPECT_EQ(o->accDoDefaultAction(Id(bad)), E_INVALIDARG) << bad;
  }
  VARIANT text{};
  text.vt = VT_BSTR;
  // A BSTR variant is no child id and must be rejected, not read as one.
  EXPECT_EQ(o->get_accName(text, &b), E_INVALIDARG);
  EXPECT_EQ(o->get_accName(Id(1), nullptr), E_POINTER);
  EXPECT_EQ(o->accSelect(SELFLAG_TAKESELECTION, Id(1)), E_INVALIDARG);
  HRESULT other = S_OK;
  // A call from another thread is refused, because the object answers only on the window's thread.
  std::thread([&] {
    LONG count = 0;
    other = o->get_accChildCount(&count);
  }).join();
  EXPECT_EQ(other, RPC_E_WRONG_THREAD);

  main->Destroy();
  main.reset();
  LONG count = 5;
  // Once the window is gone, the object stays callable but answers RPC_E_DISCONNECTED, and the
  // count is zeroed rather than left at 5.
  EXPECT_EQ(o->get_accChildCount(&count), RPC_E_DISCONNECTED);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(o->accDoDefaultAction(Id(1)), RPC_E_DISCONNECTED);
  EXPECT_EQ(o->get_accName(Id(1), &b), RPC_E_DISCONNECTED);
  // Gives the fixture a main window again, for TearDown to destroy.
  main = MakeMain();
}

TEST_F(AccessibleObjects, LocationsFollowTheScaleAt150) {
  // The forced scale holds for every window made after it: the next tests get 100 % back.
  const ui::ScopeExit back([was = ui::TWinWindowHandle::ForcedScale()] { ui::TWinWindowHandle::SetForcedScale(was); });
  // The window is recreated because the forced scale only applies to windows made after it is set.
  ui::TWinWindowHandle::SetForcedScale(1.5f);
  main->Destroy();
  main = MakeMain();
  main->Show();
  testsupport::PumpFor(50ms);
  ASSERT_EQ(main->Scale(), 1.5f);
  Object o(Wnd(*main));
  ASSERT_NE(o.get(), nullptr);
  const Node exit = Read(o.get(), IdOf(o.get(), T(u"Exit")));
  // A 33-unit-high Exit button at 1.5 is 49.5 pixels; rounding to 49 or 50 stays within the 0.5
  // tolerance.
  EXPECT_NEAR(exit.at.bottom - exit.at.top, 33 * 1.5, 0.5);
  EXPECT_TRUE(Same(exit.at, Expected(*main, u"btnExit")));
}

}  // namespace
