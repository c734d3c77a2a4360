// The generator's result as a QR code: shown on screen, copied as an image
// and saved as a PNG, each read back as the link.
#include <gtest/gtest.h>

#include "GeneratorTest.Win.h"

namespace {

using namespace generator_test;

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
