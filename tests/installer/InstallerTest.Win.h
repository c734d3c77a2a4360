/*
 * SetUp must run first: it finds the setup in KRVL_DIST and takes its version from the file name,
 * and Setup and ExpectInstalled depend on both. Layout holds the folder, registry root and Start
 * menu folder of one kind of install. The Expect helpers read those places back through ReadValue
 * and ReadText and compare them with that Layout. Setup, Uninstall, OpenLink and StartTool start
 * the real processes and wait for them, each with its own timeout.
 */
#pragma once
// What the installer tests share: the places a setup writes, reading them
// back, and the fixture that finds the packages and cleans up after each test.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/uMessages.h"
#include "base/Text.h"
#include "base/win/LocaleService.Win.h"
#include "base/win/UniqueHandle.Win.h"
#include "base/win/WinText.Win.h"
#include "qx/utils/QX.Utils.Application.Win.h"
#include "qx/utils/QX.Utils.CustomScheme.h"
#include "qx/utils/QX.Utils.Registry.Win.h"
#include "support/FakeWallet.Win.h"
#include "support/Process.Win.h"
#include "support/Robot.Win.h"
#include "support/ScopedService.h"
#include "ui/win/WinWindowHandle.Win.h"


namespace installer_test {

using namespace std::chrono_literals;
using qx::utils::RegKeyExists;
using qx::utils::TRegRoot;
using testsupport::RobotClick;

constexpr char16_t kProduct[] = u"KRVL Scheme";
constexpr char16_t kExeName[] = u"krvl-scheme.exe";
// Relative to a Layout's root, so the same path is checked under HKCU for a per-user install and
// HKLM for an all-users one.
constexpr char16_t kEntryKey[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\krvl-scheme";
constexpr char16_t kUninstallRoot[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
// Checked under both roots: a per-user install writes it to HKCU only.
constexpr char16_t kSchemeKey[] = u"SOFTWARE\\Classes\\korvalcoin";
constexpr char16_t kCommandKey[] = u"SOFTWARE\\Classes\\korvalcoin\\shell\\open\\command";
constexpr char16_t kAppKey[] = u"SOFTWARE\\Classes\\Applications\\krvl-scheme.exe";
constexpr DWORD kExitAborted = 2;  // NSIS: aborted by the setup itself
constexpr auto kSetupTimeout = 60s;
constexpr auto kDialogTimeout = 30s;
// Past the moment the start question would have come.
constexpr auto kQuestionWait = 5s;
// The tool may answer in either of its two languages, so a test accepts either text.
const std::u16string kNotRunningEn = u"Wallet not running.";
const std::u16string kNotRunningJa = u"\u30A6\u30A9\u30EC\u30C3\u30C8\u304C\u8D77\u52D5\u3057\u3066\u3044\u307E\u305B\u3093";

// gtest cannot print a u16string, so every failure message goes through UTF-8.
inline std::string Show(const std::u16string& text) { return ui::ToUtf8(text); }

inline std::u16string Env(const wchar_t* name) {
  wchar_t buf[4096];
  // A missing variable returns 0. A value that does not fit returns the size it needs, which is at
  // least the buffer size. Both cases give an empty string.
  const DWORD n = GetEnvironmentVariableW(name, buf, static_cast<DWORD>(std::size(buf)));
  return n < std::size(buf) ? ui::U16(std::wstring_view(buf, n)) : std::u16string();
}

inline std::u16string KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::u16string result;
  if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) result = ui::U16(path);
  // Freed on every path, because the shell may hand back memory even when the call fails.
  CoTaskMemFree(path);
  return result;
}

inline bool Exists(const std::u16string& path) { return GetFileAttributesW(ui::W(path)) != INVALID_FILE_ATTRIBUTES; }

struct RegValue {
  DWORD type = 0;
  std::u16string text;  // REG_SZ
  DWORD number = 0;     // REG_DWORD
};

// A value as stored, told apart from a missing one (an empty REG_SZ is a value).
inline std::optional<RegValue> ReadValue(HKEY root, const std::u16string& path, const std::u16string& name) {
  // The first call only asks for the size. The second call reads into a buffer one wide character
  // larger, so the text is terminated even if it was stored without a terminator. If the value
  // grows between the calls, the second call fails and the value is reported as missing.
  DWORD type = 0, size = 0;
  if (RegGetValueW(root, ui::W(path), ui::W(name), RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::vector<BYTE> data(size + sizeof(wchar_t));
  if (RegGetValueW(root, ui::W(path), ui::W(name), RRF_RT_ANY | RRF_NOEXPAND, &type, data.data(), &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  RegValue value;
  value.type = type;
  // A REG_EXPAND_SZ is not expanded (RRF_NOEXPAND) and is left with empty text, so ReadText treats
  // it as missing.
  if (type == REG_SZ) value.text = ui::U16(reinterpret_cast<const wchar_t*>(data.data()));
  if (type == REG_DWORD) value.number = *reinterpret_cast<const DWORD*>(data.data());
  return value;
}

inline std::u16string ReadText(HKEY root, const std::u16string& path, const std::u16string& name) {
  const auto value = ReadValue(root, path, name);
  // The marker makes a missing value or a value of another type show up plainly in EXPECT_EQ
  // output, and keeps it distinct from an empty REG_SZ.
  return value && value->type == REG_SZ ? value->text : u"<missing>";
}

// Where an install of either kind puts its things.
struct Layout {
  bool allUsers = false;
  std::u16string dir;
  HKEY root = HKEY_CURRENT_USER;
  std::u16string programs;  // the Start menu's programs folder
  std::u16string Exe() const { return dir + u"\\" + kExeName; }
  std::u16string Shortcut() const { return programs + u"\\" + kProduct + u".lnk"; }
};

inline Layout PerUser(const std::u16string& dir = {}) {
  // An explicit folder replaces only the install folder. The registry root and the Start menu
  // folder stay per-user.
  return {false, dir.empty() ? KnownFolder(FOLDERID_LocalAppData) + u"\\Programs\\" + kProduct : dir,
          HKEY_CURRENT_USER, KnownFolder(FOLDERID_Programs)};
}

inline Layout AllUsers() {
  return {true, KnownFolder(FOLDERID_ProgramFiles) + u"\\" + kProduct, HKEY_LOCAL_MACHINE,
          KnownFolder(FOLDERID_CommonPrograms)};
}

// The shell's command line for a link: the registered command with %1 replaced.
inline std::u16string ShellCommandLine(const std::u16string& command, const std::u16string& link) {
  std::u16string line = command;
  const auto at = line.find(u"%1");
  // Only the first %1 is replaced. A command without one is run unchanged and never receives the
  // link.
  if (at != std::u16string::npos) line.replace(at, 2, link);
  return line;
}

// The process running an image of that file name, waited for; empty when none came.
inline ui::UniqueHandle WaitForProcessNamed(const std::u16string& fileName, std::chrono::milliseconds timeout) {
  ui::UniqueHandle process;
  testsupport::WaitUntil(
      [&] {
        // A fresh snapshot on each poll catches a process that appears during the wait.
        ui::UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
        PROCESSENTRY32W entry{};
        entry.dwSize = sizeof(entry);
        for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
          // Image names are compared without regard to case, as Windows file names are.
          if (lstrcmpiW(entry.szExeFile, ui::W(fileName)) != 0) continue;
          ui::UniqueHandle candidate(
              OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
          // A copy that has ended may linger in the list.
          if (candidate && WaitForSingleObject(candidate.get(), 0) == WAIT_TIMEOUT) {
            process = std::move(candidate);
            return true;
          }
        }
        return false;
      },
      timeout);
  // Empty when no live process matched before the timeout.
  return process;
}

class Installer : public testing::Test {
 protected:
  void SetUp() override {
    // Installs change the prefix: only ever in a throwaway one.
    ASSERT_FALSE(Env(L"KRVL_INSTALLER_PREFIX").empty()) << "run through CTest: tests/installer/fresh-prefix.sh";
    const std::u16string dist = Env(L"KRVL_DIST");
    constexpr std::u16string_view prefix = u"krvl-scheme-", suffix = u"-setup.exe";
    std::error_code error;
    // A missing folder sets the error instead of throwing, and the assertion below then reports
    // the folder.
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(ui::WView(dist)), error)) {
      const std::u16string name = file.path().filename().u16string();
      if (!name.starts_with(prefix) || !name.ends_with(suffix)) continue;
      setup_ = dist + u"\\" + name;
      version_ = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    }
    ASSERT_FALSE(setup_.empty()) << "no setup in " << Show(dist);
    portableExe_ = dist + u"\\portable\\" + kExeName;
  }

  static DWORD Run(const std::u16string& program, const std::u16string& arguments) {
    testsupport::Child child = testsupport::StartProcess(u"\"" + program + u"\" " + arguments);
    // STILL_ACTIVE stands for "did not start or did not finish", and differs from both 0 and
    // kExitAborted.
    if (!child.Started() || !child.WaitExit(kSetupTimeout)) return STILL_ACTIVE;
    return child.ExitCode();
  }
  DWORD Setup(const std::u16string& arguments) const { return Run(setup_, arguments); }

  // The entry's quiet uninstall command, run as Apps & features runs it. The
  // uninstaller works on from a copy of itself: done once the entry is gone.
  static void Uninstall(const Layout& at) {
    const std::u16string quiet = ReadText(at.root, kEntryKey, u"QuietUninstallString");
    testsupport::Child child = testsupport::StartProcess(quiet);
    ASSERT_TRUE(child.Started()) << Show(quiet);
    ASSERT_TRUE(child.WaitExit(kSetupTimeout));
    EXPECT_EQ(child.ExitCode(), 0u);
    // Polls until the entry key is gone, for up to the setup timeout.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !RegKeyExists(at.root, kEntryKey); }, kSetupTimeout));
  }

  void ExpectInstalled(const Layout& at) const {
    EXPECT_TRUE(Exists(at.Exe())) << Show(at.Exe());
    EXPECT_TRUE(Exists(at.dir + u"\\uninstall.exe"));
    EXPECT_TRUE(Exists(at.Shortcut())) << Show(at.Shortcut());
    // One version from the exe's resource to the setup's name and the entry.
    EXPECT_EQ(qx::utils::GetFileProductVersion(at.Exe()), qx::utils::GetFileProductVersion(setup_));
    // The exe's product version must be a prefix of the setup's version followed by a dot. For
    // example, 1.2.3 passes with setup version 1.2.3.4.
    EXPECT_TRUE(version_.starts_with(qx::utils::GetFileProductVersion(at.Exe()) + u".")) << Show(version_);

    const std::u16string quoted = u"\"" + at.dir + u"\\uninstall.exe\"";
    const struct {
      const char16_t* name;
      std::u16string text;
    } texts[] = {
        {u"DisplayName", kProduct},
        {u"DisplayVersion", version_},
        {u"Publisher", u"Korval Tools Workshop"},
        {u"DisplayIcon", at.Exe() + u",0"},
        {u"InstallLocation", at.dir},
        {u"UninstallString", quoted},
        {u"QuietUninstallString", quoted + u" /S"},
    };
    // All seven texts are read from the entry under the Layout's own root.
    for (const auto& t : texts) EXPECT_EQ(ReadText(at.root, kEntryKey, t.name), t.text) << Show(t.name);
    for (const char16_t* flag : {u"NoModify", u"NoRepair"}) {
      const auto value = ReadValue(at.root, kEntryKey, flag);
      ASSERT_TRUE(value && value->type == REG_DWORD) << Show(flag);
      EXPECT_EQ(value->number, 1u) << Show(flag);
    }
    const auto size = ReadValue(at.root, kEntryKey, u"EstimatedSize");
    ASSERT_TRUE(size && size->type == REG_DWORD);
    // The limit of 100 is in kilobytes.
    EXPECT_GT(size->number, 100u);  // KB: the exe alone is larger
    // The entry must exist under one root only, never under both.
    EXPECT_FALSE(RegKeyExists(at.allUsers ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE, kEntryKey));

    ExpectRegistration(at);
  }

  // For all users exactly what the tool's own Register writes; for one user
  // only its per-user scheme key.
  static void ExpectRegistration(const Layout& at) {
    const qx::utils::TCustomScheme scheme(u"korvalcoin", at.Exe());
    // The expected values come from TCustomScheme itself, so the installer and the tool's own
    // registration cannot drift apart unnoticed.
    for (const auto& write : scheme.RegistrationValues()) {
      const bool machine = write.root == TRegRoot::LocalMachine;
      const auto value = ReadValue(machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER, write.path, write.name);
      // A per-user install must leave every machine-wide value absent, while its per-user values
      // are still checked below.
      if (machine && !at.allUsers) {
        EXPECT_FALSE(value) << (machine ? "HKLM\\" : "HKCU\\") << Show(write.path) << Show(write.name);
        continue;
      }
      ASSERT_TRUE(value) << Show(write.path) << Show(write.name);
      EXPECT_EQ(value->type, static_cast<DWORD>(REG_SZ));
      EXPECT_EQ(value->text, write.data) << Show(write.path) << Show(write.name);
    }
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, kAppKey));
    // The tool counts the scheme as registered only after an all-users install.
    EXPECT_EQ(scheme.Registered(), at.allUsers);
  }

  static void ExpectNothingOf(const Layout& at) {
    EXPECT_FALSE(Exists(at.dir)) << Show(at.dir);
    EXPECT_FALSE(Exists(at.Shortcut())) << Show(at.Shortcut());
    EXPECT_FALSE(RegKeyExists(at.root, kEntryKey));
    // The scheme key is checked under both roots whatever the Layout, so neither install kind may
    // leave it behind.
    EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, kSchemeKey));
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, kSchemeKey));
    EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, kAppKey));
  }

  // Opens a link with the registered command, as the shell builds it, and
  // answers the tool's first message box.
  static testsupport::DialogSeen OpenLink(HKEY root, const std::u16string& link, RobotClick click,
                                          const std::u16string& walletLog = {}) {
    const std::u16string command = ReadText(root, kCommandKey, u"");
    // The fake wallet's log path reaches the tool through its environment. An empty path is passed
    // when the test has no wallet.
    testsupport::Child tool =
        testsupport::StartProcess(ShellCommandLine(command, link), {{u"KRVL_FAKE_WALLET_LOG", walletLog}});
    EXPECT_TRUE(tool.Started()) << Show(command);
    const testsupport::DialogSeen seen = testsupport::AnswerNextDialog(tool.Pid(), click, kDialogTimeout);
    // The dialog is returned even when the tool failed to start or exit; those failures are only
    // recorded as expectations.
    EXPECT_TRUE(tool.WaitExit(kDialogTimeout));
    return seen;
  }

  // The installed tool started from the Start menu's entry in window mode:
  // its first message box, answered No, or none within the wait.
  static testsupport::DialogSeen StartTool(const Layout& at) {
    testsupport::Child tool = testsupport::StartProcess(u"\"" + at.Exe() + u"\" dummy");
    EXPECT_TRUE(tool.Started());
    EXPECT_NE(testsupport::WaitForVisibleWindow(tool.Pid(), ui::kFormWindowClass, kDialogTimeout), nullptr);
    // Waiting for the form window first means the short question wait starts only once the tool is
    // up.
    const testsupport::DialogSeen seen = testsupport::AnswerNextDialog(tool.Pid(), RobotClick::No, kQuestionWait);
    // Any further message boxes and all form windows are closed, so the tool can exit within the
    // timeout.
    testsupport::DismissMessageBoxes(tool.Pid());
    for (HWND w : testsupport::WindowsOfProcess(tool.Pid(), ui::kFormWindowClass)) PostMessageW(w, WM_CLOSE, 0, 0);
    EXPECT_TRUE(tool.WaitExit(kDialogTimeout));
    return seen;
  }

  static std::u16string Message(app::TMessageId id) {
    // The expected text comes from the same Windows locale service the tool would use, held for as
    // long as locale lives.
    testsupport::ScopedService<ui::ILocaleService> locale(std::make_shared<ui::TWinLocaleService>());
    return app::TMessageCatalogue().GetMessageText(id);
  }

  // Set by SetUp. setup_ is the full path of the setup found in KRVL_DIST.
  std::u16string setup_;
  std::u16string version_;
  std::u16string portableExe_;
};

// These subclasses add nothing. They only give each suite its own name, while all behaviour comes
// from Installer.
class PerUserInstall : public Installer {};
class TakenOverScheme : public Installer {};
class Upgrade : public Installer {};
class AllUsersInstall : public Installer {};
class BadInput : public Installer {};
class Portable : public Installer {};

}  // namespace installer_test
