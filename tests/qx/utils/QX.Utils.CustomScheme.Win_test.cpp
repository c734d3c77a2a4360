// Scheme registration against the test prefix's real registry, under a scheme
// and an executable name of this test process only.
#include <gtest/gtest.h>

#include <windows.h>

#include "base/Text.h"
#include "base/win/UniqueHandle.Win.h"
#include "base/win/WinText.Win.h"
#include "qx/utils/QX.Utils.CustomScheme.h"
#include "qx/utils/QX.Utils.Registry.Win.h"
#include "support/RegistrySandbox.Win.h"

namespace {

using qx::utils::TOwnerKind;
using qx::utils::TRegRoot;
using qx::utils::TSchemeCommand;

// A foreign command whose program is not on disk, so Owner classes it as a missing program.
const std::u16string kOtherCommand = u"\"C:\\Other Wallet\\other.exe\" \"%1\"";

// The process id in the scheme name keeps concurrent runs apart, and the space in the program path
// must be quoted in every command written.
class CustomSchemeTest : public ::testing::Test {
 protected:
  const std::u16string id = ui::FromAscii("krvltest-" + std::to_string(GetCurrentProcessId()));
  const std::u16string appPath = u"C:\\krvl test\\" + id + u".exe";
  const qx::utils::TCustomScheme scheme{id, appPath};
  const std::u16string schemeKey = u"SOFTWARE\\Classes\\" + id + u"\\";
  const std::u16string appKey = u"SOFTWARE\\Classes\\Applications\\" + id + u".exe\\";
  // Clean deletes this per-user association tree along with the three registration trees.
  const std::u16string userChoiceTree = u"Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\" + id;

  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }
  // Results are ignored because any of these keys may already be absent.
  void Clean() {
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, ui::W(schemeKey));
    RegDeleteTreeW(HKEY_CURRENT_USER, ui::W(schemeKey));
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, ui::W(appKey));
    RegDeleteTreeW(HKEY_CURRENT_USER, ui::W(userChoiceTree));
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, ui::W(schemeKey));
    RegDeleteKeyW(HKEY_CURRENT_USER, ui::W(schemeKey));
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, ui::W(appKey));
  }

  // A key that cannot be opened counts as having no values, so a missing key and an empty one read
  // alike.
  static DWORD ValueCount(HKEY root, const std::u16string& path) {
    ui::UniqueKey key;
    if (RegOpenKeyExW(root, ui::W(path), 0, KEY_READ, key.put()) != ERROR_SUCCESS) return 0;
    DWORD values = 0;
    RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                     nullptr, nullptr);
    return values;
  }

  // Each of the ten values as stored, and nothing else in those keys.
  void ExpectTheTenValues() {
    const std::u16string command = u"\"" + appPath + u"\" \"%1\"";
    // Four per root (the scheme key's default and URL Protocol, the icon, the command) make eight;
    // NoOpenWith and the application's command make ten.
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
      EXPECT_TRUE(qx::utils::ReadRegString(root, schemeKey, u"") == u"URL:" + id + u" Protocol");
      EXPECT_TRUE(qx::utils::RegKeyExists(root, schemeKey));
      EXPECT_EQ(ValueCount(root, schemeKey), 2u);  // the default and an empty "URL Protocol"
      EXPECT_TRUE(qx::utils::ReadRegString(root, schemeKey + u"DefaultIcon\\", u"") == u"\"" + appPath + u"\",1");
      EXPECT_TRUE(qx::utils::ReadRegString(root, schemeKey + u"shell\\open\\command\\", u"") == command);
    }
    EXPECT_EQ(ValueCount(HKEY_LOCAL_MACHINE, appKey), 1u);  // "NoOpenWith"
    EXPECT_TRUE(qx::utils::ReadRegString(HKEY_LOCAL_MACHINE, appKey + u"shell\\open\\command\\", u"") == command);
    EXPECT_FALSE(qx::utils::RegKeyExists(HKEY_CURRENT_USER, appKey));
  }
};

TEST_F(CustomSchemeTest, RegisterWritesTheTenValuesAndIsRepeatable) {
  EXPECT_FALSE(scheme.Registered());
  EXPECT_TRUE(qx::utils::TCustomScheme::GetAppPath(id).empty());
  ASSERT_TRUE(scheme.Register());
  ExpectTheTenValues();
  EXPECT_TRUE(scheme.Registered());
  EXPECT_TRUE(qx::utils::TCustomScheme::GetAppPath(id) == appPath);
  // A second Register over existing keys must succeed and leave the same ten values.
  ASSERT_TRUE(scheme.Register());
  ExpectTheTenValues();
  EXPECT_TRUE(scheme.Registered());
}

TEST_F(CustomSchemeTest, RegisteredNeedsAllThreeCommandsToStartThisExe) {
  ASSERT_TRUE(scheme.Register());
  // Registered looks at where each command points, not just the file name: a renamed file fails,
  // and a copy in another folder fails because that path is missing.
  EXPECT_FALSE(qx::utils::TCustomScheme(id, u"C:\\krvl test\\renamed.exe").Registered());
  // Another folder, same file name: the same keys, but they start the other copy.
  const qx::utils::TCustomScheme moved(id, u"D:\\elsewhere\\" + id + u".exe");
  EXPECT_FALSE(moved.Registered());
  EXPECT_EQ(moved.Owner(TSchemeCommand::MachineScheme).Kind, TOwnerKind::MissingProgram);
  // The same file spelt otherwise is still this exe.
  EXPECT_TRUE(qx::utils::TCustomScheme(id, u"c:/KRVL TEST/x\\..\\" + id + u".EXE").Registered());
  // Each pass re-registers, then points only one command at a foreign program; any single one is
  // enough to make Registered false.
  for (TSchemeCommand c : qx::utils::kSchemeCommands) {
    ASSERT_TRUE(scheme.Register());
    // RootOf and TreeOf say where each command lives, so the loop needs no table of its own.
    ASSERT_TRUE(qx::utils::WriteRegString(scheme.RootOf(c) == TRegRoot::LocalMachine ? HKEY_LOCAL_MACHINE
                                                                                       : HKEY_CURRENT_USER,
                                          scheme.TreeOf(c) + u"shell\\open\\command\\", u"", kOtherCommand));
    EXPECT_FALSE(scheme.Registered()) << static_cast<int>(c);
  }
  ASSERT_TRUE(scheme.Register());
  // With the per-user tree gone one command is missing, which also fails.
  ASSERT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, ui::W(schemeKey)), ERROR_SUCCESS);
  EXPECT_FALSE(scheme.Registered());
}

TEST_F(CustomSchemeTest, WhoEachCommandStarts) {
  // The machine's notepad stands for another program that exists.
  wchar_t windows[MAX_PATH] = {};
  ASSERT_GT(GetWindowsDirectoryW(windows, MAX_PATH), 0u);
  const std::u16string other = ui::U16(windows) + u"\\notepad.exe";
  ASSERT_NE(GetFileAttributesW(ui::W(other)), INVALID_FILE_ATTRIBUTES);
  // The REG_EXPAND_SZ case expands this variable into appPath's folder, so it must still name this
  // exe.
  SetEnvironmentVariableW(L"KRVLTEST_DIR", L"C:\\krvl test");
  // A path of over 32000 characters, far past MAX_PATH, is still parsed and reported as missing.
  const std::u16string longPath = u"C:\\" + std::u16string(32000, u'a') + u".exe";
  const struct {
    const char* what;
    DWORD type;
    std::u16string command;
    TOwnerKind kind;
    std::u16string path;
    // PassesLink holds only when the sole argument is the quoted %1; unquoted, absent or followed
    // by more arguments it is false. Relative paths and text that cannot be parsed give Unknown.
    bool passesLink;
  } cases[] = {
      {"as Register writes it", REG_SZ, u"\"" + appPath + u"\" \"%1\"", TOwnerKind::ThisExe, appPath, true},
      {"other case and separators", REG_SZ, u"\"c:/KRVL Test/" + id + u".Exe\" \"%1\"", TOwnerKind::ThisExe,
       u"c:/KRVL Test/" + id + u".Exe", true},
      {"unquoted, with its space", REG_SZ, appPath + u" \"%1\"", TOwnerKind::ThisExe, appPath, true},
      {"ours, the link unquoted", REG_SZ, u"\"" + appPath + u"\" %1", TOwnerKind::ThisExe, appPath, false},
      {"ours, no argument", REG_SZ, u"\"" + appPath + u"\"", TOwnerKind::ThisExe, appPath, false},
      {"ours, more arguments", REG_SZ, u"\"" + appPath + u"\" \"%1\" --evil", TOwnerKind::ThisExe, appPath, false},
      {"environment variables", REG_EXPAND_SZ, u"\"%KRVLTEST_DIR%\\" + id + u".exe\" \"%1\"", TOwnerKind::ThisExe,
       appPath, true},
      {"another program", REG_SZ, u"\"" + other + u"\" \"%1\"", TOwnerKind::OtherProgram, other, true},
      {"another program, unquoted", REG_SZ, other + u" %1", TOwnerKind::OtherProgram, other, false},
      {"a missing program", REG_SZ, kOtherCommand, TOwnerKind::MissingProgram, u"C:\\Other Wallet\\other.exe", true},
      {"missing and unquoted", REG_SZ, u"C:\\Old Place\\wallet.exe \"%1\"", TOwnerKind::MissingProgram,
       u"C:\\Old Place\\wallet.exe", true},
      {"a 32 K path", REG_SZ, u"\"" + longPath + u"\" \"%1\"", TOwnerKind::MissingProgram, longPath, true},
      {"relative, our own file name", REG_SZ, id + u".exe \"%1\"", TOwnerKind::Unknown, id + u".exe", false},
      {"relative to the drive", REG_SZ, u"\\krvl test\\" + id + u".exe", TOwnerKind::Unknown,
       u"\\krvl test\\" + id + u".exe", false},
      {"empty", REG_SZ, u"", TOwnerKind::Unknown, u"", false},
      {"blanks", REG_SZ, u"  \t ", TOwnerKind::Unknown, u"", false},
      {"an open quote", REG_SZ, u"\"" + appPath, TOwnerKind::Unknown, appPath, false},
      {"garbage", REG_SZ, u"\x01\x02%%%\"\"", TOwnerKind::Unknown, u"%%%\"\"", false},
  };
  const std::u16string commandKey = schemeKey + u"shell\\open\\command\\";
  for (const auto& c : cases) {
    ui::UniqueKey key;
    // The same machine command key is reused for every case, its default value overwritten each
    // time.
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, ui::W(commandKey), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              key.put(), nullptr),
              ERROR_SUCCESS);
    // The size is in bytes and includes the terminating null, 2 × (size + 1): a 10-unit command is
    // 22 bytes.
    ASSERT_EQ(RegSetValueExW(key.get(), L"", 0, c.type, reinterpret_cast<const BYTE*>(c.command.c_str()),
                             static_cast<DWORD>(2 * (c.command.size() + 1))),
              ERROR_SUCCESS);
    const auto owner = scheme.Owner(TSchemeCommand::MachineScheme);
    EXPECT_EQ(owner.Kind, c.kind) << c.what;
    EXPECT_EQ(ui::ToUtf8(owner.Path), ui::ToUtf8(c.path)) << c.what;
    EXPECT_EQ(owner.PassesLink, c.passesLink) << c.what;
  }
  // Not text at all.
  const DWORD number = 1;
  {
    ui::UniqueKey key;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, ui::W(commandKey), 0, KEY_ALL_ACCESS, key.put()), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key.get(), L"", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof(number)),
              ERROR_SUCCESS);
  }
  // A number in place of the command text gives Unknown, not None.
  EXPECT_EQ(scheme.Owner(TSchemeCommand::MachineScheme).Kind, TOwnerKind::Unknown);
  // No command value, no command key.
  ASSERT_EQ(RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, ui::W(commandKey), L""), ERROR_SUCCESS);
  // A command key with no default value reads as None, the same as no key at all.
  EXPECT_EQ(scheme.Owner(TSchemeCommand::MachineScheme).Kind, TOwnerKind::None);
  Clean();
  // After Clean every command reports None.
  for (TSchemeCommand c : qx::utils::kSchemeCommands) EXPECT_EQ(scheme.Owner(c).Kind, TOwnerKind::None);
}

TEST_F(CustomSchemeTest, KeysTheUserMayReadButNotWriteStillNameTheirOwner) {
  ASSERT_TRUE(scheme.Register());
  const std::u16string command = schemeKey + u"shell\\open\\command\\";
  {
    // This denial blocks writing but not reading, so Owner still finds this exe and Registered
    // holds, while Unregister cannot remove.
    testsupport::ScopedDeniedKeys denied(HKEY_LOCAL_MACHINE, {schemeKey, command, appKey, appKey + u"shell\\open\\command\\"});
    EXPECT_EQ(scheme.Owner(TSchemeCommand::MachineScheme).Kind, TOwnerKind::ThisExe);
    EXPECT_TRUE(scheme.Registered());
    EXPECT_FALSE(scheme.Unregister().Removed);
  }
  {
    // Denying reading as well leaves the owner Unknown, which Registered does not accept.
    testsupport::ScopedDeniedKeys denied(HKEY_LOCAL_MACHINE, {command}, testsupport::ScopedDeniedKeys::Deny::Everything);
    EXPECT_EQ(scheme.Owner(TSchemeCommand::MachineScheme).Kind, TOwnerKind::Unknown);
    EXPECT_FALSE(scheme.Registered());
  }
}

TEST_F(CustomSchemeTest, UnregisterLeavesAnotherProgramsTreeWhole) {
  ASSERT_TRUE(scheme.Register());
  const std::u16string command = schemeKey + u"shell\\open\\command\\";
  ASSERT_TRUE(qx::utils::WriteRegString(HKEY_CURRENT_USER, command, u"", kOtherCommand));
  // Unregister still reports success but keeps the per-user tree, whose command is foreign, whole
  // and lists it in Left with its owner; the machine trees go.
  const auto result = scheme.Unregister();
  EXPECT_TRUE(result.Removed);
  ASSERT_EQ(result.Left.size(), 1u);
  EXPECT_EQ(result.Left[0].Command, TSchemeCommand::UserScheme);
  EXPECT_EQ(result.Left[0].Owner.Kind, TOwnerKind::MissingProgram);
  EXPECT_TRUE(result.Left[0].Owner.Path == u"C:\\Other Wallet\\other.exe");
  EXPECT_FALSE(testsupport::KeyIsThere(HKEY_LOCAL_MACHINE, schemeKey));
  EXPECT_FALSE(testsupport::KeyIsThere(HKEY_LOCAL_MACHINE, appKey));
  EXPECT_TRUE(qx::utils::ReadRegString(HKEY_CURRENT_USER, command, u"") == kOtherCommand);
  EXPECT_TRUE(testsupport::KeyIsThere(HKEY_CURRENT_USER, schemeKey + u"DefaultIcon\\"));
  // A half-written registration of ours (a scheme key with no command) goes.
  ASSERT_TRUE(qx::utils::WriteRegString(HKEY_LOCAL_MACHINE, schemeKey, u"", u"URL:x Protocol"));
  EXPECT_TRUE(scheme.Unregister().Removed);
  EXPECT_FALSE(testsupport::KeyIsThere(HKEY_LOCAL_MACHINE, schemeKey));
}

TEST_F(CustomSchemeTest, WindowsOwnUserChoiceThatIsNotOurs) {
  const std::u16string choice = scheme.UserChoicePath();
  EXPECT_TRUE(scheme.ForeignUserChoice().empty());
  // The scheme's own id, its Applications entry and an empty ProgId all count as not foreign.
  for (const std::u16string& ours : {id, u"Applications\\" + id + u".exe", std::u16string()}) {
    ASSERT_TRUE(qx::utils::WriteRegString(HKEY_CURRENT_USER, choice, u"ProgId", ours));
    EXPECT_TRUE(scheme.ForeignUserChoice().empty()) << ui::ToUtf8(ours);
  }
  ASSERT_TRUE(qx::utils::WriteRegString(HKEY_CURRENT_USER, choice, u"ProgId", u"OtherWallet.Url"));
  // Any other ProgId is returned as it stands.
  EXPECT_TRUE(scheme.ForeignUserChoice() == u"OtherWallet.Url");
  // Registering never touches it.
  ASSERT_TRUE(scheme.Register());
  EXPECT_TRUE(qx::utils::ReadRegString(HKEY_CURRENT_USER, choice, u"ProgId") == u"OtherWallet.Url");
}

TEST_F(CustomSchemeTest, UnregisterRemovesTheThreeTrees) {
  ASSERT_TRUE(scheme.Register());
  ASSERT_TRUE(qx::utils::WriteRegString(HKEY_CURRENT_USER, schemeKey + u"extra\\deeper\\", u"", u"x"));
  const auto result = scheme.Unregister();
  EXPECT_TRUE(result.Removed);
  // Left lists only trees kept for another owner, so a full removal leaves it empty.
  EXPECT_TRUE(result.Left.empty());
  for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
    EXPECT_FALSE(qx::utils::RegKeyExists(root, schemeKey + u"DefaultIcon\\"));
    EXPECT_FALSE(qx::utils::RegKeyExists(root, schemeKey + u"shell\\open\\command\\"));
    EXPECT_FALSE(qx::utils::RegKeyExists(root, schemeKey));
  }
  EXPECT_FALSE(qx::utils::RegKeyExists(HKEY_LOCAL_MACHINE, appKey));
  EXPECT_FALSE(scheme.Registered());
  EXPECT_TRUE(qx::utils::RegKeyExists(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Classes\\Applications\\"));
  // Removed holds even when there is nothing to delete.
  const auto again = scheme.Unregister();  // nothing left to delete
  EXPECT_TRUE(again.Removed);
  EXPECT_TRUE(again.Left.empty());
}

TEST_F(CustomSchemeTest, AMachineKeyItMayNotWriteIsNotRemoved) {
  // A process without administrator rights: the machine-wide keys are there
  // but refuse full access. Unregister must fail, not report them gone.
  ASSERT_TRUE(scheme.Register());
  {
    testsupport::ScopedDeniedKeys denied(HKEY_LOCAL_MACHINE, {schemeKey});
    EXPECT_TRUE(scheme.Registered());  // read, not written: still ours
    EXPECT_FALSE(scheme.Unregister().Removed);
  }
  // Stopped at the first tree: nothing was removed anywhere.
  ExpectTheTenValues();
  {
    testsupport::ScopedDeniedKeys denied(HKEY_LOCAL_MACHINE, {appKey + u"shell\\open\\command\\"});
    // Only the application command is denied; the scheme trees go before it, as the checks below
    // show.
    EXPECT_FALSE(scheme.Unregister().Removed);
  }
  EXPECT_FALSE(testsupport::KeyIsThere(HKEY_LOCAL_MACHINE, schemeKey));
  EXPECT_FALSE(testsupport::KeyIsThere(HKEY_CURRENT_USER, schemeKey));
  EXPECT_TRUE(testsupport::KeyIsThere(HKEY_LOCAL_MACHINE, appKey + u"shell\\open\\command\\"));
  // Once access is back the application key goes as well.
  EXPECT_TRUE(scheme.Unregister().Removed);
  EXPECT_FALSE(testsupport::KeyIsThere(HKEY_LOCAL_MACHINE, appKey));
}

TEST_F(CustomSchemeTest, AFailedWriteStopsAndLeavesWhatWasWritten) {
  // Under a volatile per-user scheme key no lasting subkey can be created, so
  // the seventh write (the per-user DefaultIcon key) fails.
  const ui::UniqueKey volatileKey = testsupport::CreateVolatileKey(HKEY_CURRENT_USER, schemeKey);
  ASSERT_TRUE(volatileKey);
  EXPECT_FALSE(scheme.Register());
  // The machine-wide command and the per-user default were written before the failure; nothing
  // after it exists, the application key included.
  EXPECT_FALSE(qx::utils::ReadRegString(HKEY_LOCAL_MACHINE, schemeKey + u"shell\\open\\command\\", u"").empty());
  EXPECT_FALSE(qx::utils::ReadRegString(HKEY_CURRENT_USER, schemeKey, u"").empty());
  EXPECT_FALSE(qx::utils::RegKeyExists(HKEY_CURRENT_USER, schemeKey + u"DefaultIcon\\"));
  EXPECT_FALSE(qx::utils::RegKeyExists(HKEY_CURRENT_USER, schemeKey + u"shell\\"));
  EXPECT_FALSE(qx::utils::RegKeyExists(HKEY_LOCAL_MACHINE, appKey));
  EXPECT_FALSE(scheme.Registered());
}

TEST_F(CustomSchemeTest, AnEmptySchemeWritesNothingIntoTheClasses) {
  const qx::utils::TCustomScheme empty(u"", appPath);
  EXPECT_FALSE(empty.Register());
  EXPECT_FALSE(empty.Registered());
  EXPECT_TRUE(qx::utils::ReadRegString(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Classes\\", u"URL Protocol").empty());
}

}  // namespace
