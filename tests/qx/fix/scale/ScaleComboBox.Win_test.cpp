// The popup scaling fix over real windows. At 100 % it attaches nothing. At
// 150 % (run in a prefix whose LogPixels is 144) a popup draws at scale 1
// with its window, top and list enlarged once per opening, the same over
// five openings; a resize queued for a closed popup does nothing; nothing
// reaches the detector after unit end. Then the toolkit's forced scale.
#include "qx/fix/QX.Fix.Scale.ComboBox.Win.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "support/MessagePump.Win.h"
#include "support/OpenPopup.h"
#include "support/SourceResources.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/Popup.h"
#include "ui/form/PopupForm.h"
#include "ui/win/Application.Win.h"
#include "ui/win/Dpi.Win.h"
#include "ui/win/Host.Win.h"

namespace {

using namespace std::chrono_literals;
namespace unit = qx::fix::scale_combobox;

const char* const kLayout = R"({
  "form": {"caption": "Scale test", "clientWidth": 400, "clientHeight": 565, "borderStyle": "Single",
           "borderIcons": ["SystemMenu"], "placement": "ScreenCenter", "styleBook": "styleJet"},
  "children": [{"kind": "combobox", "name": "cmbbx", "position": [8, 346], "size": [385, 22]}]})";

constexpr float kStyleItemHeight = 19;  // styleJet's list rows
constexpr float kStyleFontSize = 12;
constexpr float kListHeight = 8 * kStyleItemHeight + 2;

ui::TWinWindowHandle& WndOf(const ui::Form& f) { return *ui::TWinWindowHandle::Of(f); }

SIZE ClientPixels(const ui::Form& f) {
  RECT r{};
  GetClientRect(WndOf(f).Wnd(), &r);
  return {r.right, r.bottom};
}

class ScaleFixBase : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ui::InstallWindowsHost();
    testsupport::InstallSourceResourceReader();
  }
  void SetUp() override {
    unit::UnitStart();
    form = std::make_unique<ui::Form>();
    form->Create(nlohmann::json::parse(kLayout));
    combo = &form->Component<ui::TComboBox>(u"cmbbx");
    for (const char16_t* code : {u"AUD", u"BRL", u"CAD", u"CHF", u"CNY", u"EUR", u"GBP", u"HKD", u"JPY", u"USD"}) {
      combo->Items.emplace_back(code);
    }
    combo->ItemIndex = 8;
    form->Show();
  }
  void TearDown() override {
    form->Destroy();
    form.reset();
    testsupport::PumpFor(30ms);
    unit::UnitEnd();
  }

  // Opens the list and waits until its opening animation has ended.
  ui::TCustomPopupForm& Open() {
    combo->DropDown();
    EXPECT_TRUE(combo->DroppedDown());
    ui::TCustomPopupForm& popup = *testsupport::OpenPopupForm();
    EXPECT_TRUE(testsupport::PumpUntil([&] { return popup.Content()->Opacity >= 1.0f; }));
    testsupport::PumpFor(40ms);  // the last tick's queued step
    return popup;
  }
  void Close() {
    combo->CloseUp(false);
    testsupport::PumpFor(20ms);
  }

  std::unique_ptr<ui::Form> form;
  ui::TComboBox* combo = nullptr;
};

using ScaleComboBoxAt100 = ScaleFixBase;

TEST_F(ScaleComboBoxAt100, OpeningTheDropDownChangesNothing) {
  if (WndOf(*form).Scale() != 1.0f) GTEST_SKIP() << "this prefix is not at 100 %";
  for (int opening = 0; opening < 2; ++opening) {
    ui::TCustomPopupForm& popup = Open();
    EXPECT_FALSE(popup.OnShow);
    EXPECT_FALSE(popup.OnHide);
    EXPECT_EQ(ClientPixels(popup).cx, 385);
    EXPECT_EQ(ClientPixels(popup).cy, kListHeight);
    EXPECT_FLOAT_EQ(combo->ListBox().ItemHeight, kStyleItemHeight);
    EXPECT_FLOAT_EQ(combo->ListBox().Item(0).ResolvedTextSettings(popup.Style()).Size, kStyleFontSize);
    Close();
  }
  EXPECT_EQ(unit::Detector()->Scale(), 1.0f);
  EXPECT_EQ(ui::TWinWindowHandle::ForcedScale(), 0.0f) << "never forced";
}

using ScaleComboBoxAt150 = ScaleFixBase;

TEST_F(ScaleComboBoxAt150, DISABLED_ABoundsOf185By120AtTop100Becomes278By180AtTop103) {
  ASSERT_EQ(WndOf(*form).Scale(), 1.5f) << "run in the prefix at 144 DPI";
  ui::TCustomPopupForm popup(*form, combo->AbsoluteRect());
  popup.CreatePopup({185, 120});
  auto content = std::make_unique<ui::TPopup>();
  content->AddChild(std::make_unique<ui::TListBox>());
  popup.SetContent(std::move(content));
  popup.Show();
  // Shown at scale 1: its window is its logical size.
  EXPECT_EQ(WndOf(popup).Scale(), 1.0f);
  EXPECT_EQ(ui::TWinWindowHandle::ForcedScale(), 1.0f);
  EXPECT_EQ(ClientPixels(popup).cx, 185);
  EXPECT_EQ(ClientPixels(popup).cy, 120);
  EXPECT_FALSE(popup.Content()->Visible) << "hidden until the first resize";
  popup.SetTop(100);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return ClientPixels(popup).cx != 185; }));
  EXPECT_EQ(ClientPixels(popup).cx, 278);
  EXPECT_EQ(ClientPixels(popup).cy, 180);
  EXPECT_EQ(WndOf(popup).Bounds().Top, 103);
  EXPECT_TRUE(popup.Content()->Visible);
  testsupport::PumpFor(250ms);  // the remaining ticks enlarge nothing more
  EXPECT_EQ(ClientPixels(popup).cx, 278);
  EXPECT_EQ(WndOf(popup).Bounds().Top, 103);
  popup.Hide();
  EXPECT_EQ(ui::TWinWindowHandle::ForcedScale(), 1.5f);
  EXPECT_EQ(unit::Detector()->Scale(), 1.5f);
}

TEST_F(ScaleComboBoxAt150, DISABLED_FiveOpeningsComeOutAlikeAtOneAndAHalfTimesTheSizes) {
  ASSERT_EQ(WndOf(*form).Scale(), 1.5f);
  for (int opening = 0; opening < 5; ++opening) {
    ui::TCustomPopupForm& popup = Open();
    ASSERT_TRUE(popup.OnShow) << "handlers attached at every window creation";
    EXPECT_EQ(WndOf(popup).Scale(), 1.0f);
    EXPECT_EQ(ClientPixels(popup).cx, 578) << opening;  // 385 x 1.5 = 577.5, to even
    EXPECT_EQ(ClientPixels(popup).cy, 231) << opening;  // 154 x 1.5
    EXPECT_FLOAT_EQ(combo->ListBox().ItemHeight, kStyleItemHeight * 1.5f) << opening;
    for (int i = 0; i < combo->ListBox().Count(); ++i) {
      EXPECT_FLOAT_EQ(combo->ListBox().Item(i).ResolvedTextSettings(popup.Style()).Size, kStyleFontSize * 1.5f);
    }
    Close();
    EXPECT_FLOAT_EQ(combo->ListBox().ItemHeight, kStyleItemHeight) << "given back when hidden";
    EXPECT_EQ(ui::TWinWindowHandle::ForcedScale(), 1.5f);
  }
  EXPECT_EQ(WndOf(*form).Scale(), 1.5f) << "the form keeps its own scale throughout";
}

TEST_F(ScaleComboBoxAt150, DISABLED_AResizeQueuedForAPopupThatClosedDoesNothing) {
  combo->DropDown();
  unit::Detector()->FormAniTimer(*testsupport::OpenPopupForm());  // queues a step, then the popup closes
  combo->CloseUp(false);
  testsupport::PumpFor(100ms);
  EXPECT_FLOAT_EQ(combo->ListBox().ItemHeight, kStyleItemHeight);
  // Again with the window already released when the step runs.
  combo->DropDown();
  unit::Detector()->FormAniTimer(*testsupport::OpenPopupForm());
  combo->CloseUp(false);
  form->Destroy();  // the combo box and its closed popup go now
  form.reset();
  testsupport::PumpFor(100ms);
  form = std::make_unique<ui::Form>();
  form->Create(nlohmann::json::parse(kLayout));
}

TEST_F(ScaleComboBoxAt150, DISABLED_NothingReachesTheDetectorAfterUnitEnd) {
  combo->DropDown();  // handlers attached while the detector lives
  ui::TCustomPopupForm& open = *testsupport::OpenPopupForm();
  ASSERT_TRUE(open.OnShow);
  unit::UnitEnd();
  testsupport::PumpFor(250ms);  // ticks of the open popup
  Close();
  combo->DropDown();
  EXPECT_FALSE(testsupport::OpenPopupForm()->OnShow) << "a popup window made after unit end";
  Close();
  unit::UnitStart();
}

// Last: the forced scale, once set, stays set.
TEST_F(ScaleComboBoxAt150, DISABLED_EachWindowTakesTheForcedScaleWhenCreatedOrAtScaleChanged) {
  ASSERT_EQ(ui::DpiOfWindow(WndOf(*form).Wnd()), 144u);
  // As after a popup has closed at 150 %.
  ui::TWinWindowHandle::SetForcedScale(1.5f);
  ui::Form first;
  first.Create(nlohmann::json::parse(kLayout));
  ui::TWinWindowHandle& wnd = WndOf(first);
  EXPECT_EQ(ClientPixels(first).cx, 600);
  EXPECT_EQ(ClientPixels(first).cy, static_cast<LONG>(std::ceil(565 * 1.5)));
  ui::TWinWindowHandle::SetForcedScale(0.5f);
  EXPECT_EQ(ui::TWinWindowHandle::ForcedScale(), 1.0f) << "below 1 counts as 1";
  EXPECT_EQ(wnd.Scale(), 1.5f) << "an existing window keeps its scale";
  wnd.ScaleChanged();
  EXPECT_EQ(wnd.Scale(), 1.0f);
  EXPECT_EQ(ClientPixels(first).cx, 400);
  EXPECT_EQ(ClientPixels(first).cy, 565);
  ui::TWinWindowHandle::SetForcedScale(2.0f);
  ui::Form second;
  second.Create(nlohmann::json::parse(kLayout));
  EXPECT_EQ(WndOf(second).Scale(), 2.0f);
  EXPECT_EQ(ClientPixels(second).cx, 800);
  WndOf(second).SetClientSize({101.5f, 50});
  EXPECT_EQ(ClientPixels(second).cx, 203);
  EXPECT_EQ(ClientPixels(second).cy, 100);
  EXPECT_FLOAT_EQ(WndOf(second).ClientSize().Width, 101.5f);
  second.Destroy();
  first.Destroy();
}

}  // namespace
