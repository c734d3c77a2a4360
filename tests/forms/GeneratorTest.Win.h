#pragma once
// What the generator tests share: real X input, the form inspection of the
// running tool, and the fixture that starts it in GUI mode.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/win/ClipboardService.Win.h"
#include "base/win/WinText.Win.h"
#include "support/FormInspection.Win.h"
#include "support/GuiProgram.Win.h"
#include "support/Process.Win.h"
#include "support/Unix.Win.h"
#include "ui/controls/ComboBox.h"
#include "ui/win/WinWindowHandle.Win.h"


namespace generator_test {

using namespace std::chrono_literals;
using testsupport::ControlOf;

constexpr auto kTimeout = 20s;
constexpr wchar_t kCaption[] = L"BIP21 URI Generator";
const std::u16string kLabel = u"\u652F\u6255\u3044 \u30C6\u30B9\u30C8 A";  // 支払い テスト A
const std::u16string kLink =
    u"korvalcoin:KAbc123?amount=0.5&amountExt=1000&amountType=JPY"
    u"&label=%E6%94%AF%E6%89%95%E3%81%84%20%E3%83%86%E3%82%B9%E3%83%88%20A";

inline bool X(const std::string& command) { return testsupport::RunUnix("xdotool " + command).has_value(); }

// Settles after each action, as a person's next look at the screen would.
inline void Settle() { Sleep(300); }

inline POINT ScreenPoint(HWND window, float x, float y) {
  POINT p{static_cast<LONG>(x), static_cast<LONG>(y)};
  ClientToScreen(window, &p);
  return p;
}

inline void ClickAt(POINT p) {
  ASSERT_TRUE(X("mousemove " + std::to_string(p.x) + " " + std::to_string(p.y) + " click 1"));
  Settle();
}

// Clicks the middle of a control where it shows, found by the form's own inspection.
inline void Click(HWND window, const std::string& name) {
  const auto at = testsupport::ControlCentre(window, name);
  ASSERT_TRUE(at.has_value()) << name;
  POINT p = *at;
  ClientToScreen(window, &p);
  ClickAt(p);
}

inline void Keys(const std::string& keys) {
  ASSERT_TRUE(X("key --delay 60 " + keys));
  Settle();
}

inline void Type(const std::string& text) {
  ASSERT_TRUE(X("type --delay 60 '" + text + "'"));
  Settle();
}

inline nlohmann::json Inspect(HWND window) {
  const auto inspection = testsupport::InspectForm(window);
  return inspection ? *inspection : nlohmann::json();
}

inline std::string TextOf(HWND window, const std::string& name) {
  const auto c = ControlOf(Inspect(window), name);
  return c.is_null() ? "<missing>" : c.value("text", "<no text>");
}

inline HWND WaitForGenerator(DWORD pid) {
  HWND found = nullptr;
  testsupport::WaitUntil(
      [&] {
        for (HWND w : testsupport::WindowsOfProcess(pid, ui::kFormWindowClass)) {
          if (IsWindowVisible(w) && testsupport::WindowText(w) == ui::U16(kCaption)) found = w;
        }
        return found != nullptr;
      },
      kTimeout);
  return found;
}

inline bool Gone(HWND window) {
  return testsupport::WaitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); }, kTimeout);
}

// The open context menu of process `pid`, waited for; null when none opened.
// (Its items cannot be read from here: under Wine a menu handle belongs to
// its process.)
inline HWND OpenMenu(DWORD pid) {
  HWND menu = nullptr;
  testsupport::WaitUntil(
      [&] {
        for (HWND w : testsupport::WindowsOfProcess(pid, L"#32768")) {
          if (IsWindowVisible(w)) menu = w;
        }
        return menu != nullptr;
      },
      5s);
  return menu;
}

// The open drop-down list of `form`: another visible form window of process
// `pid` than `form` and `main`; null when none opened.
inline HWND WaitForList(DWORD pid, HWND form, HWND main) {
  HWND list = nullptr;
  testsupport::WaitUntil(
      [&] {
        for (HWND p : testsupport::WindowsOfProcess(pid, ui::kFormWindowClass)) {
          if (p != form && p != main && IsWindowVisible(p)) list = p;
        }
        return list != nullptr;
      },
      kTimeout);
  return list;
}

inline std::string FocusedIn(HWND window) { return Inspect(window).value("focused", ""); }

// Moves the pointer over a window's top edge: the X focus follows the pointer.
inline void PointAt(HWND window, float x) {
  const POINT p = ScreenPoint(window, x, 2);
  ASSERT_TRUE(X("mousemove " + std::to_string(p.x) + " " + std::to_string(p.y)));
}

class GeneratorWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    main = testsupport::StartGuiProgram(app, kTimeout);
    ASSERT_NE(main, nullptr);
    Settle();
  }
  void TearDown() override {
    if (IsWindow(main)) PostMessageW(main, WM_CLOSE, 0, 0);
    app.WaitExit(kTimeout);
  }
  HWND Open() {
    Click(main, "btnCreateParam");
    return WaitForGenerator(app.Pid());
  }
  testsupport::Child app;
  HWND main = nullptr;
  HWND generator_ = nullptr;
};

}  // namespace generator_test
