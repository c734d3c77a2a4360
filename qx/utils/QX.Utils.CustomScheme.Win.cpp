/*
 * Carries out URI-scheme registration against the registry. It writes the values TCustomScheme
 * prepares, reads each open command back to decide which program it starts, and deletes only the
 * trees that still point at this executable. Ownership is decided by resolving the command's
 * program against the disk. Paths are compared without case first, then by volume serial and file
 * index, so short names and links to the same file still count as ours.
 */
#include <windows.h>

#include "base/win/UniqueHandle.Win.h"
#include "base/win/WinText.Win.h"
#include "qx/utils/QX.Utils.CustomScheme.h"
#include "qx/utils/QX.Utils.Registry.Win.h"

namespace qx::utils {
namespace {

constexpr std::u16string_view kOpenCommandKey = u"shell\\open\\command\\";
constexpr std::u16string_view kLongPathPrefix = u"\\\\?\\";
constexpr std::u16string_view kLongUncPrefix = u"\\\\?\\UNC\\";

HKEY RootKey(TRegRoot root) { return root == TRegRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }

// ".." and "." resolved, "/" made "\"; empty when the system cannot.
std::u16string FullPath(const std::u16string& path) {
  // With a zero buffer the call returns the size including the terminator; the second call returns
  // the length without it. A result of needed or more means the path grew in between.
  const DWORD needed = GetFullPathNameW(ui::W(path), 0, nullptr, nullptr);
  if (needed == 0) return {};
  std::u16string full(needed, u'\0');
  const DWORD written = GetFullPathNameW(ui::W(path), needed, ui::W(full), nullptr);
  if (written == 0 || written >= needed) return {};
  full.resize(written);
  return full;
}

// The form that reaches past MAX_PATH.
std::u16string LongForm(const std::u16string& full) {
  // A UNC path "\\server\share\x" becomes "\\?\UNC\server\share\x"; a drive path just gets "\\?\"
  // in front.
  if (full.starts_with(u"\\\\")) return std::u16string(kLongUncPrefix) + full.substr(2);
  return std::u16string(kLongPathPrefix) + full;
}

bool IsFile(const std::u16string& full) {
  const DWORD attributes = GetFileAttributesW(ui::W(LongForm(full)));
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

struct FileIdentity {
  DWORD volume = 0, high = 0, low = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

bool IdentityOf(const std::u16string& full, FileIdentity& id) {
  // Zero access rights are enough to read file information, and backup semantics let the same call
  // open directories.
  const ui::UniqueFile file(CreateFileW(ui::W(LongForm(full)), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!file || !GetFileInformationByHandle(file.get(), &info)) return false;
  id = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
  return true;
}

// Windows compares paths without regard to case; a short (8.3) name or a
// link to the same file is the same file too.
bool SamePath(const std::u16string& a, const std::u16string& b) {
  if (CompareStringOrdinal(ui::W(a), static_cast<int>(a.size()), ui::W(b), static_cast<int>(b.size()), TRUE) ==
      CSTR_EQUAL) {
    return true;
  }
  FileIdentity ia, ib;
  // If either file cannot be opened, e.g. one is missing, the two count as different.
  return IdentityOf(a, ia) && IdentityOf(b, ib) && ia == ib;
}

TCommandOwner OwnerOfCommand(const std::u16string& command, const std::u16string& appFullPath) {
  const TCommandSplit split = SplitCommand(command);
  // A blank command names no program. An unclosed quote yields its text, but the program is never
  // judged.
  if (split.Programs.empty()) return {TOwnerKind::Unknown, {}, false};
  if (!split.Complete) return {TOwnerKind::Unknown, split.Programs.front(), false};
  // An unquoted command starts the first candidate that exists, as the shell does.
  std::size_t chosen = split.Programs.size();
  // Stops at the first candidate that is absolute and is either an existing file or this
  // executable. E.g. for C:\Program Files\App.exe --x, "C:\Program" is tried first; when no such
  // file exists, the longer candidate is chosen.
  for (std::size_t i = 0; i < split.Programs.size() && chosen == split.Programs.size(); ++i) {
    const std::u16string& p = split.Programs[i];
    if (IsAbsoluteWindowsPath(p) && (IsFile(FullPath(p)) || SamePath(FullPath(p), FullPath(appFullPath)))) chosen = i;
  }
  const bool found = chosen < split.Programs.size();
  // When no candidate exists one is still named, so the result can report a missing program.
  if (!found) chosen = MissingProgramCandidate(split);
  const std::u16string& program = split.Programs[chosen];
  const bool passesLink = IsLinkArgument(split.Arguments[chosen]);
  if (!IsAbsoluteWindowsPath(program)) return {TOwnerKind::Unknown, program, false};
  const std::u16string full = FullPath(program);
  if (full.empty()) return {TOwnerKind::Unknown, program, false};
  if (SamePath(full, FullPath(appFullPath))) return {TOwnerKind::ThisExe, program, passesLink};
  return {found ? TOwnerKind::OtherProgram : TOwnerKind::MissingProgram, program, passesLink};
}

}  // namespace

bool TCustomScheme::Register() const {
  if (!Valid()) return false;
  for (const auto& w : RegistrationValues()) {
    if (!WriteRegString(RootKey(w.root), w.path, w.name, w.data)) return false;
  }
  return true;
}

TCommandOwner TCustomScheme::Owner(TSchemeCommand iCommand) const {
  if (!Valid()) return {TOwnerKind::Unknown, {}, false};
  const TRegText command =
      ReadRegText(RootKey(RootOf(iCommand)), TreeOf(iCommand) + std::u16string(kOpenCommandKey), u"");
  switch (command.State) {
    // A key without a default value has no command, which gives an owner of kind None.
    case TRegTextState::NotFound: return {};
    case TRegTextState::Failed: return {TOwnerKind::Unknown, {}, false};
    case TRegTextState::Read: break;
  }
  return OwnerOfCommand(command.Text, FAppFullPath);
}

bool TCustomScheme::Registered() const {
  for (TSchemeCommand c : kSchemeCommands) {
    const TCommandOwner owner = Owner(c);
    // A command that starts us without the quoted link argument does not count as registered.
    if (owner.Kind != TOwnerKind::ThisExe || !owner.PassesLink) return false;
  }
  return true;
}

TUnregisterResult TCustomScheme::Unregister() const {
  TUnregisterResult result;
  if (!Valid()) return result;
  for (TSchemeCommand c : kSchemeCommands) {
    TCommandOwner owner = Owner(c);
    // Commands owned by another, missing or unknown program are kept and listed, and the loop
    // moves on to the next command.
    if (owner.Kind != TOwnerKind::ThisExe && owner.Kind != TOwnerKind::None) {
      result.Left.push_back({c, std::move(owner)});
      continue;
    }
    // A failed delete returns at once with Removed false, leaving later trees untouched.
    if (!DeleteRegKey(RootKey(RootOf(c)), TreeOf(c))) return result;
  }
  result.Removed = true;
  return result;
}

std::u16string TCustomScheme::ForeignUserChoice() const {
  if (!Valid()) return {};
  const TRegText progId = ReadRegText(HKEY_CURRENT_USER, UserChoicePath(), u"ProgId");
  // A read failure, an empty ProgId or one of ours all give empty text.
  if (progId.State != TRegTextState::Read || progId.Text.empty() || IsOurProgId(progId.Text)) return {};
  return progId.Text;
}

std::u16string TCustomScheme::GetAppPath(const std::u16string& iScheme, TRegRoot iRoot) {
  const TRegText command = ReadRegText(RootKey(iRoot), OpenCommandPath(iScheme), u"");
  return command.State == TRegTextState::Read ? AppPathFromCommand(command.Text) : std::u16string();
}

}  // namespace qx::utils
