// The setup as a Windows user meets it: silent installs and removals for one
// user and for all, a link opened through the registered command, a scheme
// another program took over, installing twice. Each suite runs in a fresh
// Wine prefix of its own (fresh-prefix.sh beside this file).
#include <gtest/gtest.h>

#include "installer/InstallerTest.Win.h"

namespace {

using namespace installer_test;

TEST_F(PerUserInstall, InstallsOpensLinksAndUninstallsCleanly) {
  const Layout at = PerUser();
  ASSERT_EQ(Setup(u"/S /CurrentUser"), 0u);
  ExpectInstalled(at);

  // The tool says links already open it for this user and offers the
  // machine-wide registration; No changes nothing.
  const testsupport::DialogSeen question = StartTool(at);
  ASSERT_TRUE(question.Clicked());
  EXPECT_EQ(Show(question.text), Show(Message(app::MSG_ASK_REGISTER_ALL_USERS)));
  ExpectRegistration(at);

  testsupport::TempDir dir;
  const std::u16string log = dir.File(u"wallet.log");
  testsupport::FakeWallet wallet = testsupport::StartFakeWallet(log);
  ASSERT_NE(wallet.window, nullptr);
  const std::u16string link = u"korvalcoin:INSTALLED?amount=2.5";
  const testsupport::DialogSeen seen = OpenLink(HKEY_CURRENT_USER, link, RobotClick::Yes, log);
  ASSERT_TRUE(seen.Clicked());
  EXPECT_NE(seen.text.find(link), std::u16string::npos) << Show(seen.text);
  bool handedOn = false;
  for (const auto& entry : testsupport::ReadWalletLog(log)) {
    handedOn |= entry.secondary && entry.args.size() == 2 && entry.args[1] == link;
  }
  EXPECT_TRUE(handedOn);

  Uninstall(at);
  ExpectNothingOf(at);
}

TEST_F(TakenOverScheme, UninstallLeavesItAndEverythingElseAlone) {
  const Layout at = PerUser();
  ASSERT_EQ(Setup(u"/S /CurrentUser"), 0u);
  const std::u16string other = u"\"C:\\Other Wallet\\other.exe\" \"%1\"";
  ASSERT_TRUE(qx::utils::WriteRegString(HKEY_CURRENT_USER, kCommandKey, u"", other));
  const std::u16string unrelated = u"SOFTWARE\\Classes\\krvl-unrelated";
  ASSERT_TRUE(qx::utils::WriteRegString(HKEY_CURRENT_USER, unrelated, u"", u"kept"));
  const std::u16string notes = at.dir + u"\\notes.txt";
  std::ofstream(std::filesystem::path(ui::WView(notes))) << "the user's own file";
  const std::u16string values[][2] = {{kSchemeKey, u""}, {kSchemeKey, u"URL Protocol"},
                                      {std::u16string(kSchemeKey) + u"\\DefaultIcon", u""}, {kCommandKey, u""}};
  std::vector<std::u16string> before;
  for (const auto& v : values) before.push_back(ReadText(HKEY_CURRENT_USER, v[0], v[1]));

  Uninstall(at);
  for (std::size_t i = 0; i < std::size(values); ++i) {
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, values[i][0], values[i][1]), before[i]) << Show(values[i][0]);
  }
  EXPECT_EQ(ReadText(HKEY_CURRENT_USER, kCommandKey, u""), other);
  EXPECT_EQ(ReadText(HKEY_CURRENT_USER, unrelated, u""), u"kept");
  EXPECT_TRUE(Exists(notes));
  EXPECT_FALSE(Exists(at.Exe()));
  EXPECT_FALSE(Exists(at.dir + u"\\uninstall.exe"));
  EXPECT_FALSE(Exists(at.Shortcut()));
}

TEST_F(Upgrade, InstallingOverAnOlderInstallKeepsTheFolderOneEntryAndAWorkingLink) {
  // A chosen folder with a space: /D= comes last and unquoted.
  const Layout at = PerUser(u"C:\\Custom Place\\KRVL");
  ASSERT_EQ(Setup(u"/S /CurrentUser /D=" + at.dir), 0u);
  // An older install: another exe and an older version in the entry.
  ASSERT_TRUE(CopyFileW(ui::W(testsupport::BinPath(u"arg_logger.exe")), ui::W(at.Exe()), FALSE));
  ASSERT_TRUE(qx::utils::WriteRegString(HKEY_CURRENT_USER, kEntryKey, u"DisplayVersion", u"1.0.2.0"));
  {
    // A running copy on Windows: the exe cannot be opened for writing.
    ui::UniqueFile held(CreateFileW(ui::W(at.Exe()), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    EXPECT_EQ(Setup(u"/S /CurrentUser"), kExitAborted);
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, kEntryKey, u"DisplayVersion"), u"1.0.2.0");
  }
  EXPECT_NE(qx::utils::GetFileProductVersion(at.Exe()), qx::utils::GetFileProductVersion(setup_));
  ASSERT_EQ(Setup(u"/S /CurrentUser"), 0u);
  ExpectInstalled(at);
  EXPECT_FALSE(Exists(PerUser().dir));

  int entries = 0;
  HKEY uninstallRoot = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, ui::W(kUninstallRoot), 0, KEY_READ, &uninstallRoot), ERROR_SUCCESS);
  ui::UniqueKey owned(uninstallRoot);
  wchar_t name[256];
  for (DWORD i = 0, n = 256; RegEnumKeyExW(uninstallRoot, i, name, &n, nullptr, nullptr, nullptr, nullptr) == 0;
       ++i, n = 256) {
    if (ReadText(uninstallRoot, ui::U16(name), u"DisplayName") == kProduct) ++entries;
  }
  EXPECT_EQ(entries, 1);

  const testsupport::DialogSeen seen = OpenLink(HKEY_CURRENT_USER, u"korvalcoin:AGAIN?amount=1", RobotClick::Ok);
  ASSERT_TRUE(seen.Clicked());
  EXPECT_TRUE(seen.text == kNotRunningEn || seen.text == kNotRunningJa) << Show(seen.text);
}

TEST_F(AllUsersInstall, IsTheDefaultAndTheToolThenFindsItselfRegistered) {
  const Layout at = AllUsers();
  ASSERT_EQ(Setup(u"/S"), 0u);
  ExpectInstalled(at);
  EXPECT_FALSE(Exists(PerUser().dir));
  // No start question: nothing to ask.
  EXPECT_FALSE(StartTool(at).Clicked());
  Uninstall(at);
  ExpectNothingOf(at);

  // /AllUsers names the default; /CurrentUser wins over it.
  ASSERT_EQ(Setup(u"/S /AllUsers"), 0u);
  ExpectInstalled(at);
  Uninstall(at);
  ExpectNothingOf(at);

  const Layout user = PerUser();
  ASSERT_EQ(Setup(u"/S /AllUsers /CurrentUser"), 0u);
  ExpectInstalled(user);
  EXPECT_FALSE(Exists(at.dir));
}

}  // namespace
