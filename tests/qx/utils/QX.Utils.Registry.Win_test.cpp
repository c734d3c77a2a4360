// The registry unit against the test prefix's real registry, under a
// throwaway key that each test removes again.
#include <gtest/gtest.h>

#include <windows.h>
#include <sddl.h>

#include <string>
#include <vector>

#include "base/Text.h"
#include "base/win/UniqueHandle.Win.h"
#include "base/win/WinText.Win.h"
#include "qx/utils/QX.Utils.Registry.Win.h"
#include "support/RegistrySandbox.Win.h"

namespace {

// Fixture giving each test a fresh sandbox key under HKEY_CURRENT_USER. Its helper writes raw
// values of any type and size, so the readers can be fed forms that WriteRegString never produces.
class RegistryTest : public ::testing::Test {
 protected:
  testsupport::RegistrySandbox sandbox;
  // Declared after sandbox because members are built in declaration order; placed before it,
  // Path() would be called on a sandbox not yet constructed.
  const std::u16string base = sandbox.Path();  // ends with a backslash

  // Creates every missing key on the path and stores the bytes exactly as given, adding no NUL. An
  // ASSERT failure here returns only from this helper, and the test goes on.
  void SetRaw(const std::u16string& path, const std::u16string& name, DWORD type, const void* data, DWORD bytes) {
    ui::UniqueKey key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, ui::W(path), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(),
                              nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key.get(), ui::W(name), 0, type, static_cast<const BYTE*>(data), bytes), ERROR_SUCCESS);
  }
};

// Covers the default value (empty name), an empty value, a path of nested missing keys ending in a
// backslash, and a path without one holding non-ASCII text.
TEST_F(RegistryTest, WritesStringValuesCreatingMissingKeys) {
  const struct {
    std::u16string path, name, value;
  } cases[] = {
      {base, u"", u"default value"},
      {base, u"URL Protocol", u""},
      {base + u"a\\b\\c\\", u"", u"deep"},
      {base + u"x\\y", u"named", u"ウォレット"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(qx::utils::WriteRegString(HKEY_CURRENT_USER, c.path, c.name, c.value));
    // Stored as REG_SZ with its terminating NUL.
    std::vector<char16_t> raw(c.value.size() + 8);
    // Eight spare units keep the read from failing for size. Afterwards bytes holds the stored
    // size, so for "deep" it must be 2 * (4 + 1) = 10.
    DWORD type = 0, bytes = static_cast<DWORD>(raw.size() * 2);
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, ui::W(c.path), ui::W(c.name), RRF_RT_ANY | RRF_NOEXPAND, &type,
                           raw.data(), &bytes),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(bytes, 2 * (c.value.size() + 1));
    EXPECT_TRUE(qx::utils::ReadRegString(HKEY_CURRENT_USER, c.path, c.name) == c.value);
  }
}

// Each stored form becomes text: a missing NUL is tolerated, and whitespace and control units are
// trimmed. A DWORD is read as two UTF-16 units, and more than 510 bytes gives empty text.
TEST_F(RegistryTest, ReadsTrimmedTextOfAnyStoredFormOrNothing) {
  const std::u16string text = u"korvalcoin";
  SetRaw(base, u"noNul", REG_SZ, text.data(), static_cast<DWORD>(2 * text.size()));
  const std::u16string padded = u" \t korvalcoin\r\n ";
  SetRaw(base, u"padded", REG_SZ, padded.c_str(), static_cast<DWORD>(2 * (padded.size() + 1)));
  const DWORD dword = 0x00420041;  // "AB" in UTF-16LE
  SetRaw(base, u"dword", REG_DWORD, &dword, sizeof dword);
  const char odd[] = {'C', 0, 'D'};
  // Three bytes: the first two make the unit 'C', and the odd last byte is dropped.
  SetRaw(base, u"oddBinary", REG_BINARY, odd, sizeof odd);
  const std::vector<char> big(2000, 'x');
  // 2000 bytes is over the reader's limit, which yields empty text, not a cut-off prefix.
  SetRaw(base, u"tooLong", REG_BINARY, big.data(), static_cast<DWORD>(big.size()));
  const std::u16string max(254, u'm'), over(255, u'o');
  ASSERT_TRUE(qx::utils::WriteRegString(HKEY_CURRENT_USER, base, u"max", max));
  ASSERT_TRUE(qx::utils::WriteRegString(HKEY_CURRENT_USER, base, u"over", over));

  const struct {
    std::u16string path, name, expected;
  } cases[] = {
      {base, u"noNul", text},
      {base, u"padded", text},
      {base, u"dword", u"AB"},
      {base, u"oddBinary", u"C"},
      {base, u"tooLong", u""},
      {base, u"max", max},    // 254 characters and the NUL fill the 510 bytes
      {base, u"over", u""},   // one more does not fit
      {base, u"missing", u""},
      {base + u"missing\\", u"", u""},
  };
  // Failure and absence both read as empty, so the result cannot tell an empty value from a
  // missing one.
  for (const auto& c : cases) {
    EXPECT_TRUE(qx::utils::ReadRegString(HKEY_CURRENT_USER, c.path, c.name) == c.expected) << ui::ToUtf8(c.name);
  }
}

TEST_F(RegistryTest, KeyExistsWithOrWithoutTrailingBackslash) {
  ASSERT_TRUE(qx::utils::WriteRegString(HKEY_CURRENT_USER, base + u"k\\", u"", u"v"));
  EXPECT_TRUE(qx::utils::RegKeyExists(HKEY_CURRENT_USER, base + u"k\\"));
  EXPECT_TRUE(qx::utils::RegKeyExists(HKEY_CURRENT_USER, base + u"k"));
  EXPECT_FALSE(qx::utils::RegKeyExists(HKEY_CURRENT_USER, base + u"nothing\\"));
  EXPECT_FALSE(qx::utils::RegKeyExists(HKEY_CURRENT_USER, base + u"nothing"));
}

// Builds 3 + 9 + 27 keys under tree and deletes it twice, with and without the trailing backslash.
// The second call meets a key already gone and must still succeed. tree2, whose name starts the
// same, survives both.
TEST_F(RegistryTest, DeletesAWholeTreeAndNothingBeside) {
  // Three levels below the key, three subkeys a level, a value in each.
  std::vector<std::u16string> level{base + u"tree\\"};
  for (int depth = 0; depth < 3; ++depth) {
    std::vector<std::u16string> next;
    for (const auto& parent : level) {
      // Each parent gets children a, b and c, each path ending with a backslash, so after three
      // rounds level holds the 27 deepest keys.
      for (char16_t c : std::u16string(u"abc")) next.push_back(parent + c + u"\\");
    }
    level = std::move(next);
  }
  for (const auto& leaf : level) ASSERT_TRUE(qx::utils::WriteRegString(HKEY_CURRENT_USER, leaf, u"v", u"1"));
  ASSERT_TRUE(qx::utils::WriteRegString(HKEY_CURRENT_USER, base + u"tree2\\", u"", u"sibling"));

  for (const auto& path : {base + u"tree\\", base + u"tree"}) {
    SCOPED_TRACE(ui::ToUtf8(path));
    EXPECT_TRUE(qx::utils::DeleteRegKey(HKEY_CURRENT_USER, path));
    EXPECT_FALSE(qx::utils::RegKeyExists(HKEY_CURRENT_USER, base + u"tree\\a\\"));
    EXPECT_FALSE(qx::utils::RegKeyExists(HKEY_CURRENT_USER, base + u"tree\\"));
    EXPECT_TRUE(qx::utils::ReadRegString(HKEY_CURRENT_USER, base + u"tree2\\", u"") == u"sibling");
    EXPECT_TRUE(qx::utils::RegKeyExists(HKEY_CURRENT_USER, base));
  }
}

// Access is denied to chosen keys, then tree is deleted. A delete that cannot remove everything
// returns false, keeping each key it could not empty along with its ancestors. It still removes
// reachable siblings such as b, and denial outside tree has no effect.
TEST_F(RegistryTest, AKeyStillThereIsNeverReportedGone) {
  using qx::utils::TRegKeyState;
  const std::u16string tree = base + u"tree\\";
  const struct {
    const char* name;
    std::vector<std::u16string> denied;
    bool deleted;
    std::vector<std::u16string> kept, gone;  // under the tree
    TRegKeyState after;
  } cases[] = {
      {"the key itself", {base + u"tree"}, false, {u"", u"a\\x\\", u"b\\"}, {}, TRegKeyState::Denied},
      {"a subkey", {tree + u"a\\x\\"}, false, {u"", u"a\\", u"a\\x\\"}, {u"b\\"}, TRegKeyState::Found},
      {"nothing", {}, true, {}, {u""}, TRegKeyState::NotFound},
      {"another key", {base + u"elsewhere"}, true, {}, {u""}, TRegKeyState::NotFound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& leaf : {tree + u"a\\x\\", tree + u"b\\"}) {
      ASSERT_TRUE(qx::utils::WriteRegString(HKEY_CURRENT_USER, leaf, u"v", u"1"));
    }
    testsupport::ScopedDeniedKeys denied(HKEY_CURRENT_USER, c.denied);
    EXPECT_EQ(qx::utils::DeleteRegKey(HKEY_CURRENT_USER, tree), c.deleted);
    // Denied when the tree itself cannot be opened, Found when it survives with some keys,
    // NotFound once it is gone.
    EXPECT_EQ(qx::utils::GetRegKeyState(HKEY_CURRENT_USER, tree), c.after);
    for (const auto& k : c.kept) EXPECT_TRUE(testsupport::KeyIsThere(HKEY_CURRENT_USER, tree + k)) << ui::ToUtf8(k);
    for (const auto& k : c.gone) EXPECT_FALSE(testsupport::KeyIsThere(HKEY_CURRENT_USER, tree + k)) << ui::ToUtf8(k);
  }
  // A missing key is gone already; a key we may not open only looks missing to the readers.
  EXPECT_TRUE(qx::utils::DeleteRegKey(HKEY_CURRENT_USER, base + u"missing\\"));
  EXPECT_EQ(qx::utils::GetRegKeyState(HKEY_CURRENT_USER, base + u"missing\\"), TRegKeyState::NotFound);
  ASSERT_TRUE(qx::utils::WriteRegString(HKEY_CURRENT_USER, tree, u"v", u"1"));
  testsupport::ScopedDeniedKeys denied(HKEY_CURRENT_USER, {tree});
  EXPECT_FALSE(qx::utils::RegKeyExists(HKEY_CURRENT_USER, tree));
  EXPECT_TRUE(qx::utils::ReadRegString(HKEY_CURRENT_USER, tree, u"v").empty());
}

// A protected DACL granting everyone read only means the module can neither open the key fully nor
// delete it. It must report Denied, not Found or NotFound.
TEST_F(RegistryTest, AKeyWhoseSecurityRefusesFullAccessStays) {
  // Everyone may read it; nobody may write, delete or change it, except its
  // owner changing its security again.
  const std::u16string path = base + u"guarded\\";
  PSECURITY_DESCRIPTOR sd = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;KR;;;WD)", SDDL_REVISION_1, &sd, nullptr));
  const ui::UniqueLocal sdOwner(sd);
  SECURITY_ATTRIBUTES sa{sizeof sa, sd, FALSE};
  ui::UniqueKey created;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, ui::W(path), 0, nullptr, 0, KEY_ALL_ACCESS, &sa, created.put(), nullptr),
            ERROR_SUCCESS);
  // The handle from creation is closed so that only fresh opens, checked against the new DACL, are
  // tested.
  created.reset();
  ui::UniqueKey probe;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, ui::W(path), 0, KEY_ALL_ACCESS, probe.put()) == ERROR_SUCCESS) {
    GTEST_SKIP() << "this platform grants every process full rights; the seam above stands in for it";
  }
  probe.release();
  EXPECT_EQ(qx::utils::GetRegKeyState(HKEY_CURRENT_USER, path), qx::utils::TRegKeyState::Denied);
  EXPECT_FALSE(qx::utils::RegKeyExists(HKEY_CURRENT_USER, path));
  EXPECT_FALSE(qx::utils::DeleteRegKey(HKEY_CURRENT_USER, path));
  EXPECT_TRUE(testsupport::KeyIsThere(HKEY_CURRENT_USER, path));
  // As its owner, open it up again so the sandbox can go.
  ui::UniqueKey owner;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, ui::W(path), 0, WRITE_DAC, owner.put()), ERROR_SUCCESS);
  PSECURITY_DESCRIPTOR open = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;;KA;;;WD)", SDDL_REVISION_1, &open, nullptr));
  const ui::UniqueLocal openOwner(open);
  EXPECT_EQ(RegSetKeySecurity(owner.get(), DACL_SECURITY_INFORMATION, open), ERROR_SUCCESS);
}

// An empty path, or one of only backslashes, names the given key itself. So DeleteRegKey must
// refuse it and leave the grandchild and its value in place.
TEST_F(RegistryTest, NeverEmptiesTheRootItIsGiven) {
  // The sandbox key plays the root, so a wrong answer costs nothing.
  ASSERT_TRUE(qx::utils::WriteRegString(HKEY_CURRENT_USER, base + u"child\\grandchild\\", u"v", u"kept"));
  ui::UniqueKey root;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, ui::W(base), 0, KEY_ALL_ACCESS, root.put()), ERROR_SUCCESS);
  for (std::u16string path : {u"", u"\\", u"\\\\", u"\\\\\\"}) {
    SCOPED_TRACE(path.size());
    EXPECT_FALSE(qx::utils::DeleteRegKey(root.get(), path));
    EXPECT_TRUE(qx::utils::ReadRegString(root.get(), u"child\\grandchild\\", u"v") == u"kept");
  }
}

}  // namespace
