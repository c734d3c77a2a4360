// The link generator as a person uses it: opened from the main window with
// the mouse, filled in with real X keyboard and mouse input, the label pasted
// from a clipboard that this process filled, Generate and Copy, and the link
// read back from the clipboard here; closed by Escape, the close command
// (Alt+F4) and Close, and empty again at each opening.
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

namespace {

using namespace std::chrono_literals;
using testsupport::ControlOf;

constexpr auto kTimeout = 20s;
constexpr wchar_t kCaption[] = L"BIP21 URI Generator";
const std::u16string kLabel = u"\u652F\u6255\u3044 \u30C6\u30B9\u30C8 A";  // 支払い テスト A
const std::u16string kLink =
    u"korvalcoin:KAbc123?amount=0.5&amountExt=1000&amountType=JPY"
    u"&label=%E6%94%AF%E6%89%95%E3%81%84%20%E3%83%86%E3%82%B9%E3%83%88%20A";

bool X(const std::string& command) { return testsupport::RunUnix("xdotool " + command).has_value(); }

// Settles after each action, as a person's next look at the screen would.
void Settle() { Sleep(300); }

POINT ScreenPoint(HWND window, float x, float y) {
  POINT p{static_cast<LONG>(x), static_cast<LONG>(y)};
  ClientToScreen(window, &p);
  return p;
}

void ClickAt(POINT p) {
  ASSERT_TRUE(X("mousemove " + std::to_string(p.x) + " " + std::to_string(p.y) + " click 1"));
  Settle();
}

// Clicks the middle of a control, found by the form's own inspection.
void Click(HWND window, const std::string& name) {
  const auto inspection = testsupport::InspectForm(window);
  ASSERT_TRUE(inspection.has_value());
  const auto c = ControlOf(*inspection, name);
  ASSERT_FALSE(c.is_null()) << name;
  const auto& b = c["bounds"];
  ClickAt(ScreenPoint(window, (b[0].get<float>() + b[2].get<float>()) / 2, (b[1].get<float>() + b[3].get<float>()) / 2));
}

void Keys(const std::string& keys) {
  ASSERT_TRUE(X("key --delay 60 " + keys));
  Settle();
}

void Type(const std::string& text) {
  ASSERT_TRUE(X("type --delay 60 '" + text + "'"));
  Settle();
}

nlohmann::json Inspect(HWND window) {
  const auto inspection = testsupport::InspectForm(window);
  return inspection ? *inspection : nlohmann::json();
}

std::string TextOf(HWND window, const std::string& name) {
  const auto c = ControlOf(Inspect(window), name);
  return c.is_null() ? "<missing>" : c.value("text", "<no text>");
}

HWND WaitForGenerator(DWORD pid) {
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

bool Gone(HWND window) {
  return testsupport::WaitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); }, kTimeout);
}

// The open context menu of process `pid`, waited for; null when none opened.
// (Its items cannot be read from here: under Wine a menu handle belongs to
// its process.)
HWND OpenMenu(DWORD pid) {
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

TEST_F(GeneratorWindow, FilledInByKeyboardMouseAndPasteItCopiesTheExactLink) {
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  RECT client{};
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, 400);
  EXPECT_EQ(client.bottom, 565);
  // Centred on the main window.
  RECT outer{}, mainRect{};
  GetWindowRect(w, &outer);
  GetWindowRect(main, &mainRect);
  EXPECT_NEAR((outer.left + outer.right) / 2, (mainRect.left + mainRect.right) / 2, 1);
  EXPECT_NEAR((outer.top + outer.bottom) / 2, (mainRect.top + mainRect.bottom) / 2, 1);
  EXPECT_EQ(Inspect(w).value("focused", ""), "edtAddress");

  // The pointer over the window gives it the X focus; the address has the caret.
  const POINT corner = ScreenPoint(w, 200, 2);
  ASSERT_TRUE(X("mousemove " + std::to_string(corner.x) + " " + std::to_string(corner.y)));
  Type("KAbc123");
  EXPECT_EQ(TextOf(w, "edtAddress"), "KAbc123");
  EXPECT_FALSE(ControlOf(Inspect(w), "btnGenerate").value("enabled", true));

  Keys("Tab");
  Type(".5");
  EXPECT_EQ(TextOf(w, "edtAmount"), "0.5");
  EXPECT_TRUE(ControlOf(Inspect(w), "btnGenerate").value("enabled", false));

  ui::TWinClipboardService().SetClipboard(kLabel);
  Click(w, "edtLabel");
  Keys("ctrl+v");
  EXPECT_EQ(ui::FromUtf8(TextOf(w, "edtLabel")), kLabel);

  Click(w, "chbxKIP21");
  EXPECT_TRUE(ControlOf(Inspect(w), "chbxKIP21").value("checked", false));
  EXPECT_TRUE(ControlOf(Inspect(w), "edtAmountExt").value("enabled", false));
  Click(w, "edtAmountExt");
  Type("1000");
  EXPECT_EQ(TextOf(w, "edtAmountExt"), "1000");

  // The currency: the keyboard steps from JPY to the next code and back; the
  // mouse opens the list and picks a row; a letter jumps back to JPY.
  Keys("Tab Down");
  EXPECT_EQ(TextOf(w, "cmbbxAmountType"), "KRW");
  Keys("Up");
  EXPECT_EQ(TextOf(w, "cmbbxAmountType"), "JPY");
  Click(w, "cmbbxAmountType");
  HWND list = nullptr;
  testsupport::WaitUntil(
      [&] {
        for (HWND p : testsupport::WindowsOfProcess(app.Pid(), ui::kFormWindowClass)) {
          if (p != w && p != main && IsWindowVisible(p)) list = p;
        }
        return list != nullptr;
      },
      kTimeout);
  ASSERT_NE(list, nullptr);
  Settle();
  // The row under the first shown one: its code comes from the list's own rows.
  const nlohmann::json rows = Inspect(list)["controls"];
  nlohmann::json box;
  std::vector<std::string> codes;
  for (const auto& row : rows) {
    if (row.value("kind", "") == "listbox") box = row;
    if (row.value("kind", "") == "listboxitem") codes.push_back(row.value("text", ""));
  }
  ASSERT_TRUE(box.is_object()) << rows.dump();
  // The open list shows its full count of rows.
  const float rowHeight = (box["bounds"][3].get<float>() - box["bounds"][1].get<float>()) / ui::TComboBox::kDropDownCount;
  const int index = box.value("topIndex", 0) + 1;
  ASSERT_LT(index, static_cast<int>(codes.size()));
  const std::string picked = codes[static_cast<std::size_t>(index)];
  const auto& lb = box["bounds"];
  ClickAt(ScreenPoint(list, (lb[0].get<float>() + lb[2].get<float>()) / 2, lb[1].get<float>() + rowHeight * 1.5f));
  EXPECT_TRUE(Gone(list));
  EXPECT_EQ(TextOf(w, "cmbbxAmountType"), picked);
  Keys("J");
  EXPECT_EQ(TextOf(w, "cmbbxAmountType"), "JPY");

  Click(w, "btnGenerate");
  EXPECT_EQ(ui::FromUtf8(TextOf(w, "memoResult")), kLink);
  // The result's context menu opens from the keyboard and from the mouse,
  // and Escape closes the menu, not the window.
  Click(w, "memoResult");
  Keys("ctrl+a shift+F10");
  HWND menu = OpenMenu(app.Pid());
  EXPECT_NE(menu, nullptr);
  Keys("Escape");
  EXPECT_TRUE(testsupport::WaitUntil([&] { return !IsWindowVisible(menu); }, kTimeout));
  const nlohmann::json m = ControlOf(Inspect(w), "memoResult")["bounds"];
  ASSERT_TRUE(m.is_array());
  const POINT inMemo = ScreenPoint(w, m[0].get<float>() + 10, m[1].get<float>() + 10);
  ASSERT_TRUE(X("mousemove " + std::to_string(inMemo.x) + " " + std::to_string(inMemo.y) + " click 3"));
  menu = OpenMenu(app.Pid());
  EXPECT_NE(menu, nullptr);
  Keys("Escape");
  EXPECT_TRUE(testsupport::WaitUntil([&] { return !IsWindowVisible(menu); }, kTimeout));
  EXPECT_TRUE(IsWindowVisible(w));

  ui::TWinClipboardService().SetClipboard(u"before");
  Click(w, "btnCopy");
  EXPECT_TRUE(ControlOf(Inspect(w), "rectCopied").value("visible", false));
  const std::u16string copied = ui::TWinClipboardService().GetClipboard();
  EXPECT_EQ(copied, kLink) << ui::ToUtf8(copied);

  // Escape closes it; it opens again empty, with JPY and the group disabled.
  Keys("Escape");
  EXPECT_TRUE(Gone(w));
  w = Open();
  ASSERT_NE(w, nullptr);
  const auto fresh = Inspect(w);
  for (const char* name : {"edtAddress", "edtAmount", "edtLabel", "edtMessage", "edtAmountExt", "memoResult"}) {
    EXPECT_EQ(ControlOf(fresh, name).value("text", "?"), "") << name;
  }
  EXPECT_FALSE(ControlOf(fresh, "chbxKIP21").value("checked", true));
  EXPECT_FALSE(ControlOf(fresh, "edtAmountExt").value("enabled", true));
  EXPECT_EQ(ControlOf(fresh, "cmbbxAmountType").value("text", ""), "JPY");
  EXPECT_FALSE(ControlOf(fresh, "rectCopied").value("visible", true));

  // The close box: Xvfb has no window manager to draw one, so its keyboard
  // twin Alt+F4, which reaches the window as the same close command.
  Keys("alt+F4");
  EXPECT_TRUE(Gone(w));
  w = Open();
  ASSERT_NE(w, nullptr);
  Click(w, "btnExit");
  EXPECT_TRUE(Gone(w));
  // The main window has the keyboard again: Escape there ends the program.
  EXPECT_TRUE(testsupport::WaitUntil([&] { return IsWindowEnabled(main) != FALSE; }, kTimeout));
  const POINT title = ScreenPoint(main, 135, 10);
  ASSERT_TRUE(X("mousemove " + std::to_string(title.x) + " " + std::to_string(title.y)));
  Keys("Escape");
  EXPECT_TRUE(app.WaitExit(kTimeout));
}

// Centred on a main window at the screen's corner, the generator would reach
// past the screen's edge: it is kept on the screen instead.
TEST_F(GeneratorWindow, CentredOnAMainWindowAtTheCornerItStaysOnTheScreen) {
  ASSERT_TRUE(SetWindowPos(main, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
  Settle();
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  GetMonitorInfoW(MonitorFromWindow(main, MONITOR_DEFAULTTOPRIMARY), &mi);
  RECT outer{};
  GetWindowRect(w, &outer);
  EXPECT_GE(outer.left, mi.rcWork.left);
  EXPECT_GE(outer.top, mi.rcWork.top);
  EXPECT_LE(outer.right, mi.rcWork.right);
  EXPECT_LE(outer.bottom, mi.rcWork.bottom);
  Keys("Escape");
  EXPECT_TRUE(Gone(w));
}

// The QR code of the result, from its menu opened by the mouse, by Shift+F10
// and by the context-menu key: the screen, the clipboard's PNG (read by
// another process) and the saved PNG all read back as the link, byte for
// byte; before Generate the QR items do nothing.
TEST_F(GeneratorWindow, QRCodeOfTheResultReadsAsTheLinkOnScreenClipboardAndFile) {
  // A form window like the generator, told apart by its title.
  const auto qrWindow = [&] {
    std::vector<HWND> found;
    for (HWND w : testsupport::WindowsOfProcess(app.Pid(), ui::kFormWindowClass)) {
      if (testsupport::WindowText(w) == u"QR Code") found.push_back(w);
    }
    return found;
  };
  // The QR items are the menu's last three: Up from the end picks them.
  const auto pickFromMenu = [&](const std::string& opener, int fromEnd) {
    if (opener == "mouse") {
      const nlohmann::json m = ControlOf(Inspect(generator_), "memoResult")["bounds"];
      const POINT inMemo = ScreenPoint(generator_, m[0].get<float>() + 10, m[1].get<float>() + 10);
      ASSERT_TRUE(X("mousemove " + std::to_string(inMemo.x) + " " + std::to_string(inMemo.y) + " click 3"));
    } else {
      Click(generator_, "memoResult");
      Keys(opener);
    }
    ASSERT_NE(OpenMenu(app.Pid()), nullptr) << opener;
    std::string keys;
    for (int i = 0; i < fromEnd; ++i) keys += "Up ";
    Keys(keys + "Return");
  };
  testsupport::TempDir dir;
  generator_ = Open();
  ASSERT_NE(generator_, nullptr);

  pickFromMenu("mouse", 3);
  // A greyed item leaves the menu open on Windows; Wine closes it.
  for (HWND m : testsupport::WindowsOfProcess(app.Pid(), L"#32768")) {
    if (IsWindowVisible(m)) Keys("Escape");
  }
  EXPECT_TRUE(qrWindow().empty()) << "a QR window before Generate";
  ASSERT_TRUE(IsWindowVisible(generator_));

  Click(generator_, "edtAddress");
  Type("KAbc123");
  Click(generator_, "edtAmount");
  Type("0.5");
  ui::TWinClipboardService().SetClipboard(kLabel);
  Click(generator_, "edtLabel");
  Keys("ctrl+v");
  Click(generator_, "chbxKIP21");
  Click(generator_, "edtAmountExt");
  Type("1000");
  Click(generator_, "btnGenerate");
  ASSERT_EQ(ui::FromUtf8(TextOf(generator_, "memoResult")), kLink);
  const std::string link = ui::ToUtf8(kLink);

  // Shown: the screen itself reads as the link.
  pickFromMenu("mouse", 3);
  HWND qr = nullptr;
  EXPECT_TRUE(testsupport::WaitUntil(
      [&] {
        for (HWND w : qrWindow()) {
          if (IsWindowVisible(w)) qr = w;
        }
        return qr != nullptr;
      },
      kTimeout));
  ASSERT_NE(qr, nullptr);
  EXPECT_EQ(GetWindow(qr, GW_OWNER), generator_);
  const std::u16string shot = dir.File(u"screen.png");
  EXPECT_TRUE(testsupport::WaitUntil(
      [&] {
        return testsupport::RunUnix("import -window root '" + testsupport::UnixPath(shot) + "'") &&
               testsupport::DecodeQRImage(shot) == link;
      },
      kTimeout));
  Keys("Escape");
  EXPECT_TRUE(Gone(qr));

  // Copied: another process reads the PNG on the clipboard.
  ui::TWinClipboardService().SetClipboard(u"before");
  pickFromMenu("shift+F10", 2);
  const std::u16string clip = dir.File(u"clip.png");
  EXPECT_TRUE(testsupport::WaitUntil(
      [&] {
        auto tool = testsupport::StartProcess(u"\"" + testsupport::BinPath(u"clipboard_tool.exe") + u"\" png \"" +
                                              clip + u"\"");
        return tool.WaitExit(kTimeout) && tool.ExitCode() == 0;
      },
      kTimeout));
  EXPECT_EQ(testsupport::DecodeQRImage(clip), link);

  // Saved through the common Save dialog, its name typed as a person would;
  // the dialog offers the address as the name.
  pickFromMenu("Menu", 1);
  HWND save = nullptr;
  ASSERT_TRUE(testsupport::WaitUntil(
      [&] {
        for (HWND w : testsupport::WindowsOfProcess(app.Pid(), L"#32770")) {
          if (IsWindowVisible(w)) save = w;
        }
        return save != nullptr;
      },
      kTimeout));
  Settle();
  wchar_t name[MAX_PATH] = {};
  GetDlgItemTextW(save, 0x480, name, MAX_PATH);  // edt1, the file name
  if (!name[0]) GetDlgItemTextW(save, 0x47C, name, MAX_PATH);  // cmb13 where the box is a combo
  EXPECT_EQ(ui::U16(name), u"KAbc123.png");
  const std::u16string saved = dir.File(u"saved.png");
  Keys("ctrl+a");
  Type(ui::ToUtf8(saved));
  Keys("Return");
  EXPECT_TRUE(testsupport::WaitUntil([&] { return testsupport::DecodeQRImage(saved) == link; }, kTimeout));
  EXPECT_TRUE(IsWindowVisible(generator_));
}

}  // namespace
