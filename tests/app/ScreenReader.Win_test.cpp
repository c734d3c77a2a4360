// Both windows of the real program read from this process as a screen reader
// reads them: the tree dumped by tools/accessible_dump, default actions done
// through the window's accessible object, in English and in Japanese.
#include <gtest/gtest.h>
#include <oleacc.h>

#include <chrono>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "base/Text.h"
#include "base/win/WinText.Win.h"
#include "support/GuiProgram.Win.h"
#include "support/Process.Win.h"
#include "support/Robot.Win.h"
#include "ui/win/WinWindowHandle.Win.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// A single limit covers starting the program, the dump tool and every wait on window state.
constexpr auto kTimeout = 20s;

// The accessible names a screen reader should hear in one language, plus the locale to start the
// program under.
struct Texts {
  const char* locale;
  const char* createLink;
  const char* exit;
  const char* logo;
  const char* address;
  const char* close;
  const char* generate;
};

constexpr Texts kEnglish{"en_US.UTF-8", "Create BIP21 URI...", "Exit", "KORVALCOIN logo",
                         "KORVALCOIN Address", "Close", "Generate"};

// The window handle is passed to the tool as a decimal number together with an output path. Any
// failure of the tool gives a null json, which the callers' is_object checks reject.
json Dump(HWND window) {
  testsupport::TempDir dir;
  const std::u16string out = dir.File(u"tree.json");
  testsupport::Child tool =
      testsupport::StartProcess(u"\"" + testsupport::BinPath(u"accessible_dump.exe") + u"\" " +
                                ui::FromAscii(std::to_string(reinterpret_cast<INT_PTR>(window))) + u" \"" + out + u"\"");
  if (!tool.Started() || !tool.WaitExit(kTimeout) || tool.ExitCode() != 0) {
    ADD_FAILURE() << "accessible_dump ended with " << tool.ExitCode();
    return nullptr;
  }
  // Parsing without exceptions turns a malformed file into a discarded value, which is not an
  // object either.
  const json tree = json::parse(ui::ToUtf8(testsupport::ReadUtf8File(out)), nullptr, false);
  // The tree goes to the log as the report of what a screen reader hears.
  std::printf("%s\n", tree.dump(1).c_str());
  return tree;
}

// Returns the first direct child whose name is exactly the given string, skipping nodes without a
// string name. The pointer points into the tree and is valid only while the tree lives.
const json* Child(const json& tree, const std::string& name) {
  for (const json& c : tree["children"]) {
    if (c["name"].is_string() && c["name"].get<std::string>() == name) return &c;
  }
  return nullptr;
}

// The system's word for a role, as the tool writes it.
std::string RoleName(LONG role) {
  wchar_t text[128] = {};
  // The system returns the role text in its own language, so it matches what the tool wrote in the
  // same language.
  const UINT length = GetRoleTextW(static_cast<DWORD>(role), text, 128);
  return ui::ToUtf8(ui::U16(std::wstring_view(text, length)));
}

bool Has(const json& node, const char* state) {
  // A node without a "state" array counts as having no state at all.
  for (const json& s : node.value("state", json::array())) {
    if (s == state) return true;
  }
  return false;
}

// The window's object as a screen reader holds it.
class Remote {
 public:
  explicit Remote(HWND window) {
    AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                               reinterpret_cast<void**>(&object_));
  }
  ~Remote() {
    if (object_) object_->Release();
  }
  Remote(const Remote&) = delete;
  Remote& operator=(const Remote&) = delete;
  bool Ok() const { return object_ != nullptr; }
  HRESULT DefaultAction(LONG id) const { return object_->accDoDefaultAction(Id(id)); }
  LONG State(LONG id) const {
    VARIANT v{};
    // Gives -1 when the query fails or the answer is not a 32-bit integer.
    return object_->get_accState(Id(id), &v) == S_OK && v.vt == VT_I4 ? v.lVal : -1;
  }

 private:
  // Child ids travel as VT_I4 variants; id 0 names the object itself.
  static VARIANT Id(LONG id) {
    VARIANT v{};
    v.vt = VT_I4;
    v.lVal = id;
    return v;
  }
  IAccessible* object_ = nullptr;
};

// Keeps the last visible form window of the process other than `besides`; it stays null if none
// shows up within the timeout.
HWND OtherForm(DWORD pid, HWND besides) {
  HWND found = nullptr;
  testsupport::WaitUntil(
      [&] {
        for (HWND w : testsupport::WindowsOfProcess(pid, ui::kFormWindowClass)) {
          if (w != besides && IsWindowVisible(w)) found = w;
        }
        return found != nullptr;
      },
      kTimeout);
  return found;
}

// Lets gtest print a case by its locale name.
void PrintTo(const Texts& t, std::ostream* os) { *os << t.locale; }

class ScreenReader : public testing::TestWithParam<Texts> {
 protected:
  // Each test initialises COM on its thread for the IAccessible calls and undoes it afterwards.
  void SetUp() override { CoInitialize(nullptr); }
  void TearDown() override { CoUninitialize(); }
};

TEST_P(ScreenReader, ReadsAndUsesBothWindowsFromAnotherProcess) {
  const Texts& t = GetParam();
  HWND main = nullptr;
  testsupport::Child app;
  // English goes through StartGuiProgram, which hands back the window. Other locales are found by
  // the form class, and their start question is answered No here.
  if (std::string(t.locale) == kEnglish.locale) {
    main = testsupport::StartGuiProgram(app, kTimeout);
  } else {
    testsupport::StartGuiProgramUnderLocale(ui::FromAscii(t.locale));
    testsupport::WaitUntil([&] { return (main = FindWindowW(ui::kFormWindowClass, nullptr)) != nullptr; }, kTimeout);
    DWORD pid = 0;
    GetWindowThreadProcessId(main, &pid);
    ASSERT_TRUE(testsupport::AnswerNextDialog(pid, testsupport::RobotClick::No).Clicked());
  }
  ASSERT_NE(main, nullptr);
  DWORD pid = 0;
  GetWindowThreadProcessId(main, &pid);

  const json tree = Dump(main);
  ASSERT_TRUE(tree.is_object());
  EXPECT_EQ(tree["role"], RoleName(ROLE_SYSTEM_CLIENT));
  const json* create = Child(tree, t.createLink);
  const json* exit = Child(tree, t.exit);
  const json* logo = Child(tree, t.logo);
  ASSERT_TRUE(create && exit && logo);
  EXPECT_EQ((*create)["role"], RoleName(ROLE_SYSTEM_PUSHBUTTON));
  EXPECT_TRUE(Has(*create, "focusable"));
  EXPECT_EQ((*logo)["role"], RoleName(ROLE_SYSTEM_GRAPHIC));
  // The tab order first: Register, Unregister, Exit, Create.
  EXPECT_EQ(tree["children"][2]["name"], t.exit);
  EXPECT_EQ(tree["children"][3]["name"], t.createLink);
  RECT client{};
  GetClientRect(main, &client);
  // The location in the tree is in screen coordinates as [left, top, width, height], so the client
  // rectangle is mapped to the screen before comparing. The button must lie horizontally inside it
  // and be 33 pixels high.
  MapWindowPoints(main, nullptr, reinterpret_cast<POINT*>(&client), 2);
  const json& at = (*create)["location"];
  EXPECT_GE(at[0].get<LONG>(), client.left);
  EXPECT_LE(at[0].get<LONG>() + at[2].get<LONG>(), client.right);
  EXPECT_EQ(at[3], 33);

  {
    Remote remote(main);
    ASSERT_TRUE(remote.Ok());
    // The remote object goes out of scope here, so its reference is released before the generator
    // window is looked for.
    EXPECT_EQ(remote.DefaultAction((*create)["id"].get<LONG>()), S_OK);
  }
  const HWND generator = OtherForm(pid, main);
  ASSERT_NE(generator, nullptr);
  const json form = Dump(generator);
  ASSERT_TRUE(form.is_object());
  const json* kip21 = Child(form, "KIP21");
  const json* address = Child(form, t.address);
  const json* generate = Child(form, t.generate);
  const json* close = Child(form, t.close);
  ASSERT_TRUE(kip21 && address && generate && close);
  EXPECT_EQ((*kip21)["role"], RoleName(ROLE_SYSTEM_CHECKBUTTON));
  EXPECT_EQ((*address)["role"], RoleName(ROLE_SYSTEM_TEXT));
  // Nothing to generate from yet.
  EXPECT_TRUE(Has(*generate, "unavailable"));
  {
    Remote remote(generator);
    ASSERT_TRUE(remote.Ok());
    const LONG box = (*kip21)["id"].get<LONG>();
    // The box may start checked or not, so the test waits for the state to flip either way.
    const bool wasChecked = (remote.State(box) & STATE_SYSTEM_CHECKED) != 0;
    EXPECT_EQ(remote.DefaultAction(box), S_OK);
    EXPECT_TRUE(testsupport::WaitUntil(
        [&] { return ((remote.State(box) & STATE_SYSTEM_CHECKED) != 0) != wasChecked; }, kTimeout));
    // The Generate button is unavailable, so its default action must fail.
    EXPECT_TRUE(FAILED(remote.DefaultAction((*generate)["id"].get<LONG>())));
    // The form itself (id 0) has no default action, and 1000 is not a child id, so each gives its
    // own error.
    EXPECT_EQ(remote.DefaultAction(0), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(remote.DefaultAction(1000), E_INVALIDARG);
    EXPECT_EQ(remote.DefaultAction((*close)["id"].get<LONG>()), S_OK);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !IsWindowVisible(generator); }, kTimeout));
  }
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_TRUE(testsupport::WaitUntil([&] { return !IsWindow(main); }, kTimeout));
}

// Test names take the first two letters of the locale, "en" and "ja".
INSTANTIATE_TEST_SUITE_P(Languages, ScreenReader,
                         testing::Values(kEnglish, Texts{"ja_JP.UTF-8", "BIP21 URI を生成...", "終了",
                                                         "KORVALCOIN ロゴ", "KORVALCOIN アドレス", "閉じる",
                                                         "生成"}),
                         [](const auto& info) { return std::string(info.param.locale).substr(0, 2); });

}  // namespace
