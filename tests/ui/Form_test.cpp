/*
 * Checks ui::Form as built from the frmMain layout resource: the order of the window announcement
 * and the create handler, showing, keyboard focus and the Escape, Enter and Space keys, mouse
 * clicks, closing, forms that defer their window, and layout errors. MainLayoutForm binds the
 * handler names the layout refers to and counts calls. Key, KeyUp, Press and Release build one
 * event each and hand it straight to the form, so no real input is involved. FormTest loads the
 * resource reader before each test, and its windows member records what reached the window (for
 * example "show" or "closed") in its log.
 */
#include "ui/form/Form.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/MessageManager.h"
#include "support/SourceResources.h"
#include "support/StandInWindow.h"
#include "ui/controls/Button.h"

namespace {

using testsupport::StandInWindow;

// Binds exactly the handler names frmMain mentions; a form that binds none of them fails in Create
// (see LayoutErrorsAreReported). The counters let tests see whether a handler ran, and allowShow
// is what CanShow answers.
class MainLayoutForm : public ui::Form {
 public:
  bool allowShow = true;
  int exitClicks = 0;
  int creates = 0;
  MainLayoutForm() {
    BindHandler(u"FormCreate", [this] { ++creates; });
    BindHandler(u"FormDestroy", [] {});
    BindHandler(u"btnExitClick", [this] { ++exitClicks; });
  }
  // Show consults this each time it is called, so flipping allowShow between calls changes the
  // outcome of the next Show.
  bool CanShow() override { return allowShow; }
};

// The result is whether the form handled the key; for example Escape returns false once the cancel
// button is disabled.
bool Key(ui::Form& f, ui::TVirtualKey key, ui::TShiftState shift = 0) {
  ui::TKeyEvent e{key, shift};
  return f.KeyDown(e);
}

bool KeyUp(ui::Form& f, ui::TVirtualKey key) {
  ui::TKeyEvent e{key};
  return f.KeyUp(e);
}

// Press and Release send left-button events at a point in form coordinates; the last argument is
// the event time in seconds.
void Press(ui::Form& f, ui::TPointF p, double now) {
  ui::TMouseEvent e{p, ui::TMouseButton::Left, 0, false, now};
  f.MouseDown(e);
}

void Release(ui::Form& f, ui::TPointF p, double now) {
  ui::TMouseEvent e{p, ui::TMouseButton::Left, 0, false, now};
  f.MouseUp(e);
}

class FormTest : public ::testing::Test {
 protected:
  // Installed before every test so SourceResourceJson can find frmMain; the windows member already
  // exists at this point and lasts for the whole test.
  void SetUp() override { testsupport::InstallSourceResourceReader(); }
  void Create(ui::Form& f) { f.Create(testsupport::SourceResourceJson(u"frmMain")); }
  testsupport::ScopedStandInWindows windows;
};

TEST_F(FormTest, CreatingAnnouncesTheNewWindowThenRunsTheCreateHandler) {
  MainLayoutForm f;
  ui::Form* announced = nullptr;
  int createsWhenAnnounced = -1;
  auto& m = ui::TMessageManager::DefaultManager();
  // Records which form was announced and the create count at that moment; a count of 0 proves the
  // announcement comes before the FormCreate handler runs.
  const int id = m.SubscribeToMessage<ui::TAfterCreateFormHandle>([&](const void*, const ui::TAfterCreateFormHandle& e) {
    announced = e.form;
    createsWhenAnnounced = f.creates;
  });
  Create(f);
  m.Unsubscribe(id);
  EXPECT_EQ(announced, &f);
  EXPECT_EQ(createsWhenAnnounced, 0);
  EXPECT_EQ(f.creates, 1);
  EXPECT_EQ(f.Handle(), StandInWindow::kHandle);
  EXPECT_EQ(f.Settings().Caption, u"Register KRVL SCHEME");
  EXPECT_EQ(f.Settings().BorderStyle, ui::TFormBorderStyle::Single);
  EXPECT_EQ(f.Settings().BorderIcons, ui::biSystemMenu);
  EXPECT_NE(f.Style(), nullptr);
}

TEST_F(FormTest, ShowAsksCanShowEveryTime) {
  MainLayoutForm f;
  Create(f);
  // Only the accepted Show reaches the window, so the log holds a single "show".
  f.allowShow = false;
  f.Show();
  EXPECT_FALSE(f.Visible());
  f.allowShow = true;
  f.Show();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(windows.log, (std::vector<std::string>{"show"}));
}

TEST_F(FormTest, TabFollowsTabOrderAndWrapsBothWays) {
  MainLayoutForm f;
  Create(f);
  f.Show();
  // Shown: the first stop has the focus.
  const std::vector<std::u16string> order{u"btnReg", u"btnUnreg", u"btnExit", u"btnCreateParam", u"btnReg"};
  for (const auto& name : order) {
    ASSERT_NE(f.Focused(), nullptr);
    EXPECT_EQ(f.Focused()->Name, name);
    Key(f, ui::TVirtualKey::Tab);
  }
  Key(f, ui::TVirtualKey::Tab, ui::ssShift);
  Key(f, ui::TVirtualKey::Tab, ui::ssShift);
  EXPECT_EQ(f.Focused()->Name, u"btnCreateParam");
  // A disabled button is skipped.
  f.Component<ui::TButton>(u"btnReg").Enabled = false;
  Key(f, ui::TVirtualKey::Tab);
  EXPECT_EQ(f.Focused()->Name, u"btnUnreg");
}

TEST_F(FormTest, EscapeClicksTheCancelButtonOnlyWhileItIsEnabled) {
  MainLayoutForm f;
  Create(f);
  // This works without Show: Escape clicks btnExit through its handler, and the true result
  // reports that the key was used.
  EXPECT_TRUE(Key(f, ui::TVirtualKey::Escape));
  EXPECT_EQ(f.exitClicks, 1);
  f.Component<ui::TButton>(u"btnExit").Enabled = false;
  EXPECT_FALSE(Key(f, ui::TVirtualKey::Escape));
  EXPECT_EQ(f.exitClicks, 1);
}

TEST_F(FormTest, KeyboardAndMouseClickTheButtonTheyAreOn) {
  MainLayoutForm f;
  Create(f);
  f.Show();
  auto& exit = f.Component<ui::TButton>(u"btnExit");
  f.SetFocused(&exit);
  // Enter clicks on key down, but Space only on key up, so after both key downs there is a single
  // click, and the Space release makes the second.
  Key(f, ui::TVirtualKey::Enter);
  Key(f, ui::TVirtualKey::Space);
  EXPECT_EQ(f.exitClicks, 1);  // Space clicks on release
  KeyUp(f, ui::TVirtualKey::Space);
  EXPECT_EQ(f.exitClicks, 2);

  const ui::TRectF r = exit.AbsoluteRect();
  const ui::TPointF inside{r.Left + 5, r.Top + 5};
  Press(f, inside, 0);
  Release(f, inside, 0.1);
  EXPECT_EQ(f.exitClicks, 3);
  Press(f, inside, 1);
  // The press is inside the button, but the release is 30 above its top edge, so no click is
  // counted.
  Release(f, {r.Left + 5, r.Top - 30}, 1.1);  // released elsewhere: no click
  EXPECT_EQ(f.exitClicks, 3);
  Press(f, {2, 2}, 2);  // on a label
  Release(f, {2, 2}, 2.1);
  EXPECT_EQ(f.exitClicks, 3);
}

TEST_F(FormTest, CloseHandsTheActionToTheWindowUnlessRefused) {
  MainLayoutForm f;
  Create(f);
  // The handler changes the action to caNone, which stops the close before it reaches the window.
  // Clearing OnClose lets the default action through, and the window logs "closed".
  f.OnClose = [](ui::TCloseAction& action) { action = ui::TCloseAction::caNone; };
  f.Close();
  EXPECT_TRUE(windows.log.empty());
  f.OnClose = nullptr;
  f.Close();
  EXPECT_EQ(windows.log, (std::vector<std::string>{"closed"}));
}

// A form that is never shown costs no window: one that defers its window
// makes it when first shown, or when it closes (the window decides how a
// close ends), and announces it then.
TEST_F(FormTest, AFormThatDefersItsWindowMakesItOnlyToShowOrClose) {
  // Overriding CreatesWindowAtOnce to false makes Create skip the window and leave the handle at 0
  // until something needs one.
  class DeferringForm : public MainLayoutForm {
   public:
    bool CreatesWindowAtOnce() const override { return false; }
  };
  // Each case runs after a Show that CanShow refuses. An empty expected log means no window was
  // ever made, so it also expects no announcement and a zero handle. After Destroy, a Close makes
  // nothing.
  const struct {
    const char* name;
    void (*act)(ui::Form&);
    std::vector<std::string> expected;
  } cases[] = {
      {"show", [](ui::Form& f) { f.Show(); }, {"show"}},
      {"close", [](ui::Form& f) { f.Close(); }, {"closed"}},
      {"destroy, then close", [](ui::Form& f) { f.Destroy(); f.Close(); }, {}},
  };
  for (const auto& c : cases) {
    // A fresh log and a fresh subscription for each case keep one case's counts from leaking into
    // the next.
    windows.log.clear();
    int announced = 0;
    auto& m = ui::TMessageManager::DefaultManager();
    const int id = m.SubscribeToMessage<ui::TAfterCreateFormHandle>(
        [&](const void*, const ui::TAfterCreateFormHandle&) { ++announced; });
    DeferringForm f;
    Create(f);
    // FormCreate runs during Create even though no window exists yet.
    EXPECT_EQ(f.creates, 1) << c.name;
    f.allowShow = false;
    f.Show();  // refused: still no window
    EXPECT_EQ(f.Handle(), 0u) << c.name;
    EXPECT_EQ(announced, 0) << c.name;
    f.allowShow = true;
    c.act(f);
    m.Unsubscribe(id);
    EXPECT_EQ(windows.log, c.expected) << c.name;
    EXPECT_EQ(announced, c.expected.empty() ? 0 : 1) << c.name;
    EXPECT_EQ(f.Handle(), c.expected.empty() ? 0u : StandInWindow::kHandle) << c.name;
  }
}

TEST_F(FormTest, LayoutErrorsAreReported) {
  ui::Form unbound;  // binds no handlers, but the layout names some
  EXPECT_ANY_THROW(unbound.Create(testsupport::SourceResourceJson(u"frmMain")));

  MainLayoutForm f;
  nlohmann::json layout = testsupport::SourceResourceJson(u"frmMain");
  // Each edit starts from a freshly loaded layout and breaks one thing: an unknown control kind,
  // an unknown align value, or a style book that does not exist.
  layout["children"][0]["kind"] = "spinner";
  EXPECT_ANY_THROW(f.Create(layout));
  layout = testsupport::SourceResourceJson(u"frmMain");
  layout["children"][0]["align"] = "Sideways";
  EXPECT_ANY_THROW(f.Create(layout));
  layout = testsupport::SourceResourceJson(u"frmMain");
  layout["form"]["styleBook"] = "noSuchStyle";
  EXPECT_ANY_THROW(f.Create(layout));
  // Component throws when the named control exists but is not of the requested type.
  EXPECT_ANY_THROW(f.Component<ui::TButton>(u"lblTitle"));  // wrong kind
}

}  // namespace
