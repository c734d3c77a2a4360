// Both fixes in the real program, driven from outside with real X input: the
// generator's currency list closes when another program takes activation
// while the window is not told it was deactivated, and is told when it is
// activated again; the list is enlarged once by the display's scale, alike
// over five openings, and a screenshot of it open is kept for a person to
// look at. Runs at 100 % and again in the prefixes at 150 %.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "base/win/WinText.Win.h"
#include "qx/fix/QX.Fix.Scale.ComboBox.h"
#include "support/FormInspection.Win.h"
#include "support/GuiProgram.Win.h"
#include "support/MessagePump.Win.h"
#include "support/OtherWindow.Win.h"
#include "support/Process.Win.h"
#include "support/Unix.Win.h"
#include "ui/win/WinWindowHandle.Win.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ControlOf;

constexpr auto kTimeout = 20s;
constexpr wchar_t kGeneratorCaption[] = L"BIP21 URI Generator";
constexpr float kRowHeight = 19;  // the style's list rows at 100 %
constexpr float kFontSize = 12;
constexpr int kComboWidth = 385;
constexpr int kListHeight = 8 * 19 + 2;

bool X(const std::string& command) {
  const bool ok = testsupport::RunUnix("xdotool " + command).has_value();
  testsupport::PumpFor(300ms);  // a person's next look; our own window keeps answering
  return ok;
}

bool ClickScreen(POINT p) { return X("mousemove " + std::to_string(p.x) + " " + std::to_string(p.y) + " click 1"); }

bool ClickControl(HWND form, const std::string& name) {
  const auto centre = testsupport::ControlCentre(form, name);
  if (!centre) return false;
  POINT p = *centre;
  ClientToScreen(form, &p);
  return ClickScreen(p);
}

nlohmann::json Inspect(HWND form) { return testsupport::InspectForm(form).value_or(nlohmann::json()); }

class FixesInTheProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    main = testsupport::StartGuiProgram(app, kTimeout);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(ClickControl(main, "btnCreateParam"));
    ASSERT_TRUE(testsupport::WaitUntil(
        [&] {
          for (HWND w : testsupport::WindowsOfProcess(app.Pid(), ui::kFormWindowClass)) {
            if (IsWindowVisible(w) && testsupport::WindowText(w) == ui::U16(kGeneratorCaption)) generator = w;
          }
          return generator != nullptr;
        },
        kTimeout));
    // The currency list is part of the KIP21 group, enabled by the box.
    ASSERT_TRUE(ClickControl(generator, "chbxKIP21"));
    scale = static_cast<float>(GetDpiForWindow(generator)) / 96.0f;
  }
  void TearDown() override {
    if (IsWindow(main)) PostMessageW(main, WM_CLOSE, 0, 0);
    if (IsWindow(generator)) PostMessageW(generator, WM_CLOSE, 0, 0);
    app.WaitExit(kTimeout);
  }

  HWND OpenList() {
    HWND list = nullptr;
    if (!ClickControl(generator, "cmbbxAmountType")) return nullptr;
    testsupport::WaitUntil(
        [&] {
          for (HWND w : testsupport::WindowsOfProcess(app.Pid(), ui::kFormWindowClass)) {
            if (w != generator && w != main && IsWindowVisible(w)) list = w;
          }
          return list != nullptr;
        },
        kTimeout);
    testsupport::PumpFor(400ms);  // the opening animation and its resize
    return list;
  }

  testsupport::Child app;
  HWND main = nullptr;
  HWND generator = nullptr;
  float scale = 1;
};

TEST_F(FixesInTheProgram, AnotherProgramTakingActivationClosesTheListAndTheFormIsNotDeactivated) {
  // Another program's window, away from the generator.
  const ui::UniqueWindow other = testsupport::OtherProgramWindow();
  ASSERT_TRUE(other);
  ASSERT_TRUE(ClickControl(generator, "lblAddress"));  // the generator active again
  const nlohmann::json before = Inspect(generator);
  ASSERT_TRUE(before.value("active", false));
  const HWND list = OpenList();
  ASSERT_NE(list, nullptr);

  // The system's activation call stands for that program coming to the
  // front (a click there would first go to the list, which holds the mouse).
  SetForegroundWindow(other.get());
  EXPECT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(list) || !IsWindowVisible(list); }, kTimeout));
  nlohmann::json after = Inspect(generator);
  EXPECT_EQ(after.value("deactivations", -1), before.value("deactivations", -2));
  EXPECT_TRUE(after.value("active", false)) << "still the program's active form";

  // Activated again by a click: told so.
  ASSERT_TRUE(ClickControl(generator, "lblAddress"));
  EXPECT_TRUE(testsupport::PumpUntil(
      [&] { return Inspect(generator).value("activations", 0) > after.value("activations", 0); }, kTimeout));
  // Activated while minimised: not told.
  after = Inspect(generator);
  EXPECT_EQ(SendMessageW(generator, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 1), 0), 0);
  EXPECT_EQ(Inspect(generator).value("activations", -1), after.value("activations", -2));
  EXPECT_TRUE(IsWindowVisible(generator));
}

TEST_F(FixesInTheProgram, TheKeyboardOpensPicksAndClosesTheList) {
  const auto listShown = [&] {
    for (HWND w : testsupport::WindowsOfProcess(app.Pid(), ui::kFormWindowClass)) {
      if (w != generator && w != main && IsWindowVisible(w)) return true;
    }
    return false;
  };
  const auto currency = [&] { return ControlOf(Inspect(generator), "cmbbxAmountType").value("text", ""); };
  ASSERT_NE(OpenList(), nullptr);  // the click also gives the combo box the focus
  ASSERT_TRUE(X("key Escape"));
  EXPECT_FALSE(listShown());
  ASSERT_TRUE(X("key alt+Down"));
  EXPECT_TRUE(listShown());
  ASSERT_TRUE(X("key Down Return"));
  EXPECT_FALSE(listShown());
  EXPECT_EQ(currency(), "KRW");
  ASSERT_TRUE(X("key F4"));
  EXPECT_TRUE(listShown());
  ASSERT_TRUE(X("key Up Escape"));
  EXPECT_FALSE(listShown());
  EXPECT_EQ(currency(), "KRW") << "Escape keeps the selection";
  EXPECT_TRUE(IsWindowVisible(generator));
}

TEST_F(FixesInTheProgram, TheCurrencyListIsEnlargedOnceByTheDisplayScaleAtEachOfFiveOpenings) {
  const int dpi = static_cast<int>(GetDpiForWindow(generator));
  const auto expected = qx::fix::ScaledClientSize({0, 0, kComboWidth, kListHeight}, scale);
  for (int opening = 0; opening < 5; ++opening) {
    const HWND list = OpenList();
    ASSERT_NE(list, nullptr) << opening;
    RECT client{};
    GetClientRect(list, &client);
    EXPECT_EQ(client.right, expected.Width) << opening;
    EXPECT_EQ(client.bottom, expected.Height) << opening;
    // Under the combo box, 2 units at the scale lower (rounded towards zero).
    const auto combo = ControlOf(Inspect(generator), "cmbbxAmountType")["bounds"];
    POINT comboBottom{0, static_cast<LONG>(std::lround(combo[3].get<float>() * scale))};
    ClientToScreen(generator, &comboBottom);
    RECT r{};
    GetWindowRect(list, &r);
    // At 100 % the fix leaves the list where the combo box put it.
    const LONG expectedTop = scale == 1 ? comboBottom.y : static_cast<LONG>(qx::fix::ScaledTop(comboBottom.y, scale));
    EXPECT_EQ(r.top, expectedTop) << opening;
    int rows = 0;
    const nlohmann::json shown = Inspect(list);
    for (const auto& c : shown["controls"]) {
      if (c.value("kind", "") == "listbox") {
        EXPECT_FLOAT_EQ(c.value("itemHeight", 0.0f), kRowHeight * scale);
      }
      if (c.value("kind", "") == "listboxitem") {
        EXPECT_FLOAT_EQ(c.value("fontSize", 0.0f), kFontSize * scale) << c.value("text", "");
        ++rows;
      }
    }
    EXPECT_EQ(rows, 36);
    if (opening == 0) {
      // The wheel scrolls the open list three rows a notch.
      const auto topIndex = [&] {
        const nlohmann::json now = Inspect(list);
        for (const auto& c : now["controls"]) {
          if (c.value("kind", "") == "listbox") return c.value("topIndex", -1);
        }
        return -1;
      };
      const int top = topIndex();
      ASSERT_TRUE(X("click 5"));
      EXPECT_EQ(topIndex(), top + 3);
      ASSERT_TRUE(X("click 4"));
      EXPECT_EQ(topIndex(), top);
      const std::string shot = "screenshots/generator-list-" + std::to_string(dpi) + ".png";
      EXPECT_TRUE(testsupport::RunUnix("mkdir -p screenshots && import -window root " + shot).has_value());
    }
    ASSERT_TRUE(X("key Escape"));
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !IsWindow(list) || !IsWindowVisible(list); }, kTimeout));
    EXPECT_TRUE(IsWindowVisible(generator)) << "Escape closed the list only";
  }
}

}  // namespace
