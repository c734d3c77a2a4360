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

// The process id in the scheme name keeps concurrent runs apart, and the program path holds a
// space that every written command must quote.
class CustomSchemeTest : public ::testing::Test {
 protected:
  const std::u16string id = ui::FromAscii("krvltest-" + std::to_string(GetCurrentProcessId()));
  const std::u16string appPath = u"C:\\krvl test\\" + id + u".exe";
  const qx::utils::TCustomScheme scheme{id, appPath};
  const std::u16string schemeKey = u"SOFTWARE\\Classes\\" + id + u"\\";
  const std::u16string appKey = u"SOFTWARE\\Classes\\Applications\\" + id + u".exe\\";

  // Cleaning before each test as well as after removes whatever an aborted earlier run left.
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }
  // Results are ignored because any of these keys may already be absent.
  void Clean() {
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, ui::W(schemeKey));
    RegDeleteTreeW(HKEY_CURRENT_USER, ui::W(schemeKey));
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, ui::W(appKey));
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
    // The program path and %1 are quoted separately, so a path with a space and the link each stay
    // one argument.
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

TEST_F(CustomSchemeTest, RegisteredNeedsAllThreeKeysAndTheSameFileName) {
  ASSERT_TRUE(scheme.Register());
  // A different file name fails, another folder with the same file name passes, and removing the
  // per-user tree fails it again.
  EXPECT_FALSE(qx::utils::TCustomScheme(id, u"C:\\krvl test\\renamed.exe").Registered());
  // Another folder, same file name: the same application key.
  EXPECT_TRUE(qx::utils::TCustomScheme(id, u"D:\\elsewhere\\" + id + u".exe").Registered());
  ASSERT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, ui::W(schemeKey)), ERROR_SUCCESS);
  EXPECT_FALSE(scheme.Registered());
}

// An extra subkey under the per-user tree goes as well, the shared Applications parent stays, and
// a second Unregister with nothing left still succeeds.
TEST_F(CustomSchemeTest, UnregisterRemovesTheThreeTrees) {
  ASSERT_TRUE(scheme.Register());
  ASSERT_TRUE(qx::utils::WriteRegString(HKEY_CURRENT_USER, schemeKey + u"extra\\deeper\\", u"", u"x"));
  EXPECT_TRUE(scheme.Unregister());
  for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
    EXPECT_FALSE(qx::utils::RegKeyExists(root, schemeKey + u"DefaultIcon\\"));
    EXPECT_FALSE(qx::utils::RegKeyExists(root, schemeKey + u"shell\\open\\command\\"));
    EXPECT_FALSE(qx::utils::RegKeyExists(root, schemeKey));
  }
  EXPECT_FALSE(qx::utils::RegKeyExists(HKEY_LOCAL_MACHINE, appKey));
  EXPECT_FALSE(scheme.Registered());
  EXPECT_TRUE(qx::utils::RegKeyExists(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Classes\\Applications\\"));
  EXPECT_TRUE(scheme.Unregister());  // nothing left to delete
}

TEST_F(CustomSchemeTest, AMachineKeyItMayNotOpenIsNeitherRegisteredNorRemoved) {
  // A process without administrator rights: the machine-wide keys are there
  // but refuse full access. Unregister must fail, not report them gone.
  ASSERT_TRUE(scheme.Register());
  {
    // The denial lasts until the end of this block.
    testsupport::ScopedDeniedKeys denied(HKEY_LOCAL_MACHINE, {schemeKey});
    EXPECT_FALSE(scheme.Registered());
    EXPECT_FALSE(scheme.Unregister());
  }
  // Stopped at the first tree: nothing was removed anywhere.
  ExpectTheTenValues();
  {
    // Only the application's command key is denied, so both scheme trees go while that key stays:
    // the scheme trees are removed before the application key.
    testsupport::ScopedDeniedKeys denied(HKEY_LOCAL_MACHINE, {appKey + u"shell\\open\\command\\"});
    EXPECT_FALSE(scheme.Unregister());
  }
  EXPECT_FALSE(testsupport::KeyIsThere(HKEY_LOCAL_MACHINE, schemeKey));
  EXPECT_FALSE(testsupport::KeyIsThere(HKEY_CURRENT_USER, schemeKey));
  EXPECT_TRUE(testsupport::KeyIsThere(HKEY_LOCAL_MACHINE, appKey + u"shell\\open\\command\\"));
  EXPECT_TRUE(scheme.Unregister());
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
