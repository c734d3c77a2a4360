// The real program in a plain prefix (wineboot only: no Tahoma, no font
// replacements), where GDI+ cannot give the style's family: every text of the
// main window and of the generator must still be drawn. Run by plain-prefix.sh
// in English and in Japanese; a screenshot (import) shows what a person sees.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <map>
#include <sstream>
#include <optional>
#include <string>
#include <vector>

#include "base/Text.h"
#include "support/FormInspection.Win.h"
#include "support/GuiProgram.Win.h"
#include "support/Process.Win.h"
#include "support/Unix.Win.h"
#include "ui/win/WinWindowHandle.Win.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kTimeout = 20s;
constexpr double kDefaultDpi = 96.0;
// Room kept from a control's edges: its border and focus rectangle are not text.
constexpr float kEdgeInset = 4;
// Where the text of a check box and a combo box sits (box at the left, arrow at the right).
constexpr float kCheckBoxTextLeft = 22;
constexpr float kComboArrowBox = 18;
// A channel this far from the row's background is ink; a few such pixels are a text.
constexpr int kInkDistance = 40;
constexpr int kMinInkPixels = 6;

struct Screenshot {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  std::array<int, 3> At(int x, int y) const {
    const std::size_t i = 3 * (static_cast<std::size_t>(y) * width + x);
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

// The whole X screen as the program shows it, as a binary PPM.
Screenshot Shoot(const std::string& name) {
  Screenshot shot;
  const auto ppm = testsupport::RunUnix("import -window root -depth 8 ppm:-");
  if (!ppm) return shot;
  // Kept for a person to look at when asked for.
  if (const char* keep = std::getenv("KRVL_KEEP_SHOTS")) {
    testsupport::RunUnix("import -window root '" + std::string(keep) + "/" + name + ".png'");
  }
  std::istringstream in(*ppm);
  std::string magic;
  int maxValue = 0;
  in >> magic >> shot.width >> shot.height >> maxValue;
  in.get();
  if (magic != "P6" || maxValue != 255) return {};
  shot.rgb.resize(static_cast<std::size_t>(shot.width) * shot.height * 3);
  in.read(reinterpret_cast<char*>(shot.rgb.data()), static_cast<std::streamsize>(shot.rgb.size()));
  return in ? shot : Screenshot{};
}

// Pixels in the area that stand out from their row's most common colour (the
// face or background; a button's face is a vertical gradient).
int InkPixels(const Screenshot& shot, RECT area) {
  int ink = 0;
  for (int y = std::max(0L, area.top); y < std::min<LONG>(shot.height, area.bottom); ++y) {
    std::map<std::array<int, 3>, int> counts;
    for (int x = std::max(0L, area.left); x < std::min<LONG>(shot.width, area.right); ++x) ++counts[shot.At(x, y)];
    if (counts.empty()) continue;
    const auto background =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    for (const auto& [colour, n] : counts) {
      for (int c = 0; c < 3; ++c) {
        if (std::abs(colour[c] - background[c]) > kInkDistance) {
          ink += n;
          break;
        }
      }
    }
  }
  return ink;
}

// Where a control's text is drawn, in screen pixels; empty for controls without text.
std::optional<RECT> TextArea(HWND window, const nlohmann::json& c) {
  const std::string kind = c.value("kind", "");
  if (kind != "button" && kind != "label" && kind != "checkbox" && kind != "combobox") return std::nullopt;
  if (c.value("text", "").empty() || !c.value("visible", false) || c.value("opacity", 0.0) <= 0) return std::nullopt;
  const auto& b = c["bounds"];
  float left = b[0].get<float>() + kEdgeInset, right = b[2].get<float>() - kEdgeInset;
  if (kind == "checkbox") left = b[0].get<float>() + kCheckBoxTextLeft;
  if (kind == "combobox") right = b[2].get<float>() - kComboArrowBox;
  const double scale = GetDpiForWindow(window) / kDefaultDpi;
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  return RECT{origin.x + static_cast<LONG>(left * scale), origin.y + static_cast<LONG>((b[1].get<float>() + 1) * scale),
              origin.x + static_cast<LONG>(right * scale), origin.y + static_cast<LONG>((b[3].get<float>() - 1) * scale)};
}

// Whether a hidden or fully transparent control (the "Copied" notice at rest) holds `c`.
bool HiddenInside(const nlohmann::json& controls, const nlohmann::json& c) {
  const auto& b = c["bounds"];
  return std::any_of(controls.begin(), controls.end(), [&](const nlohmann::json& o) {
    const auto& ob = o["bounds"];
    const bool hidden = !o.value("visible", false) || o.value("opacity", 0.0) <= 0;
    return hidden && &o != &c && ob[0] <= b[0] && ob[1] <= b[1] && ob[2] >= b[2] && ob[3] >= b[3];
  });
}

// Every text control of the form with too little ink: "name (text) at x,y: pixels".
std::vector<std::string> Undrawn(HWND window, const Screenshot& shot, int& checked) {
  std::vector<std::string> undrawn;
  const auto inspection = testsupport::InspectForm(window);
  if (!inspection) return {"<no inspection>"};
  const auto& controls = inspection->at("controls");
  for (const auto& c : controls) {
    const auto area = TextArea(window, c);
    if (!area || HiddenInside(controls, c)) continue;
    ++checked;
    const int ink = InkPixels(shot, *area);
    if (ink < kMinInkPixels) {
      undrawn.push_back(c.value("name", "") + " (" + c.value("text", "") + ") at " + std::to_string(area->left) + "," +
                        std::to_string(area->top) + " of " + std::to_string(shot.width) + "x" +
                        std::to_string(shot.height) + ": " + std::to_string(ink));
    }
  }
  return undrawn;
}

HWND OtherForm(DWORD pid, HWND main) {
  HWND found = nullptr;
  testsupport::WaitUntil(
      [&] {
        for (HWND w : testsupport::WindowsOfProcess(pid, ui::kFormWindowClass)) {
          if (w != main && IsWindowVisible(w)) found = w;
        }
        return found != nullptr;
      },
      kTimeout);
  return found;
}

TEST(FontFallback, EveryTextOfTheMainWindowAndTheGeneratorIsDrawn) {
  testsupport::Child app;
  const HWND main = testsupport::StartGuiProgram(app, kTimeout);
  ASSERT_NE(main, nullptr);
  // The start question answered, its box gone from the screen.
  ASSERT_TRUE(testsupport::WaitUntil([&] { return testsupport::WindowsOfProcess(app.Pid(), L"#32770").empty(); },
                                     kTimeout));
  const char* lang = std::getenv("LANG");
  const std::string tag = lang && std::string(lang).rfind("ja", 0) == 0 ? "ja" : "en";
  Sleep(1000);
  int checked = 0;
  EXPECT_EQ(Undrawn(main, Shoot("fonts-main-" + tag), checked), std::vector<std::string>{});
  EXPECT_GE(checked, 4) << "the main window's buttons";

  const auto centre = testsupport::ControlCentre(main, "btnCreateParam");
  ASSERT_TRUE(centre.has_value());
  PostMessageW(main, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre->x, centre->y));
  PostMessageW(main, WM_LBUTTONUP, 0, MAKELPARAM(centre->x, centre->y));
  const HWND generator = OtherForm(app.Pid(), main);
  ASSERT_NE(generator, nullptr);
  Sleep(800);
  checked = 0;
  EXPECT_EQ(Undrawn(generator, Shoot("fonts-generator-" + tag), checked), std::vector<std::string>{});
  EXPECT_GE(checked, 8) << "the generator's labels, check box, combo box and buttons";

  PostMessageW(generator, WM_CLOSE, 0, 0);
  PostMessageW(main, WM_CLOSE, 0, 0);
  app.WaitExit(kTimeout);
}

}  // namespace
