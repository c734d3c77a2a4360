// The setup and the zip against what goes wrong: a folder that cannot be
// written, a damaged setup, and the exe run from the zip without installing.
#include <gtest/gtest.h>

#include "installer/InstallerTest.Win.h"

namespace {

using namespace installer_test;

TEST_F(BadInput, AFolderThatCannotBeWrittenEndsTheSetupAndLeavesNothing) {
  const std::u16string folders[] = {
      u"Z:\\proc\\krvl-scheme",        // cannot be made
      u"Z:\\proc",                     // exists, cannot be written
      u"C:\\windows\\win.ini\\KRVL",   // under a file: NSIS itself drops it
  };
  for (const auto& folder : folders) {
    EXPECT_EQ(Setup(u"/S /D=" + folder), kExitAborted) << Show(folder);
    EXPECT_FALSE(Exists(folder + u"\\" + kExeName)) << Show(folder);
    ExpectNothingOf(PerUser());
  }
  // Without /S the user is told, in the user-interface language.
  const struct {
    const char16_t* locale;
    std::u16string message;
  } languages[] = {
      {u"en_US.UTF-8", u"Setup cannot write to the folder"},
      {u"ja_JP.UTF-8", u"\u30D5\u30A9\u30EB\u30C0\u30FC\u306B\u66F8\u304D\u8FBC\u3081\u307E\u305B\u3093"},
  };
  // Wine takes a process's language from the Unix environment it starts in,
  // never from a Windows parent: start the setup through the Unix side.
  const std::u16string loader = Env(L"WINELOADER");
  ASSERT_FALSE(loader.empty());
  const std::u16string setupName = setup_.substr(setup_.rfind(u'\\') + 1);
  for (const auto& language : languages) {
    testsupport::StartProcess(u"/usr/bin/env LANG=" + std::u16string(language.locale) + u" LC_ALL=" +
                              language.locale + u" " + loader + u" \"" + setup_ + u"\" /D=" + folders[2]);
    const ui::UniqueHandle setup = WaitForProcessNamed(setupName, kDialogTimeout);
    ASSERT_TRUE(setup) << Show(language.locale);
    const testsupport::DialogSeen seen =
        testsupport::AnswerNextDialog(GetProcessId(setup.get()), RobotClick::Ok, kDialogTimeout);
    ASSERT_TRUE(seen.Clicked()) << Show(language.locale);
    EXPECT_NE(seen.text.find(language.message), std::u16string::npos) << Show(seen.text);
    EXPECT_NE(seen.text.find(folders[2]), std::u16string::npos) << Show(seen.text);
    ASSERT_EQ(WaitForSingleObject(setup.get(), 60000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(setup.get(), &code);
    EXPECT_EQ(code, kExitAborted);
  }
  ExpectNothingOf(PerUser());
}

TEST_F(BadInput, ATruncatedSetupIsRefusedByItsIntegrityCheck) {
  testsupport::TempDir dir;
  const std::u16string truncated = dir.File(u"krvl-scheme-setup.exe");
  {
    std::ifstream in(std::filesystem::path(ui::WView(setup_)), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 4096u);
    std::ofstream(std::filesystem::path(ui::WView(truncated)), std::ios::binary).write(bytes.data(), bytes.size() * 2 / 3);
  }
  EXPECT_NE(Run(truncated, u"/S"), 0u);
  ExpectNothingOf(PerUser());

  testsupport::Child setup = testsupport::StartProcess(u"\"" + truncated + u"\"");
  const testsupport::DialogSeen seen = testsupport::AnswerNextDialog(setup.Pid(), RobotClick::Ok, kDialogTimeout);
  ASSERT_TRUE(seen.Clicked());
  EXPECT_NE(seen.text.find(u"integrity"), std::u16string::npos) << Show(seen.text);
  ASSERT_TRUE(setup.WaitExit(kSetupTimeout));
  EXPECT_NE(setup.ExitCode(), 0u);
  ExpectNothingOf(PerUser());
}

TEST_F(Portable, TheExeFromTheZipRunsWithoutInstalling) {
  testsupport::Child tool = testsupport::StartProcess(u"\"" + portableExe_ + u"\" \"korvalcoin:PORTABLE?amount=1\"");
  ASSERT_TRUE(tool.Started()) << Show(portableExe_);
  const testsupport::DialogSeen seen = testsupport::AnswerNextDialog(tool.Pid(), RobotClick::Ok, kDialogTimeout);
  ASSERT_TRUE(seen.Clicked());
  EXPECT_TRUE(seen.text == kNotRunningEn || seen.text == kNotRunningJa) << Show(seen.text);
  EXPECT_TRUE(tool.WaitExit(kDialogTimeout));
  EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, kSchemeKey));
}

}  // namespace
