/*
 * Builds the registry key paths and values of a URI-scheme registration and parses open commands
 * back, without touching the registry or the disk. TCustomScheme derives its scheme and
 * application key paths once, in the constructor. RegistrationValues turns them into an ordered
 * list of writes. The command parsers give the platform code what it needs to judge who a command
 * starts.
 */
#include "qx/utils/QX.Utils.CustomScheme.h"

#include <algorithm>

namespace qx::utils {
namespace {

constexpr std::u16string_view kClasses = u"SOFTWARE\\Classes\\";
constexpr std::u16string_view kApplications = u"SOFTWARE\\Classes\\Applications\\";
constexpr std::u16string_view kDefaultIcon = u"DefaultIcon\\";
constexpr std::u16string_view kOpenCommand = u"shell\\open\\command\\";
constexpr std::u16string_view kLinkArgument = u" \"%1\"";
constexpr std::u16string_view kIconIndex = u",1";
constexpr char16_t kQuote = u'"';
// Each candidate costs a look at the disk; a garbage command full of spaces
// must not cost thousands.
constexpr std::size_t kMaxUnquotedCandidates = 64;

constexpr std::u16string_view kUserChoice =
    u"Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\";
constexpr std::u16string_view kApplicationsProgId = u"Applications\\";

// Only A to Z are folded, so comparisons of ProgIds and extensions do not depend on the locale.
char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool SameAsciiText(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
           return AsciiLower(x) == AsciiLower(y);
         });
}

std::u16string FileNamePart(std::u16string_view path) {
  // ":" counts as a separator, so "C:app.exe" gives "app.exe". A path ending in a separator gives
  // empty text, which Valid rejects.
  const auto separator = path.find_last_of(u"\\/:");
  return std::u16string(separator == std::u16string_view::npos ? path : path.substr(separator + 1));
}

std::u16string Concat(std::initializer_list<std::u16string_view> parts) {
  std::u16string text;
  for (auto p : parts) text += p;
  return text;
}

}  // namespace

// Each embedded quote is doubled; e.g. a"b becomes "a""b".
std::u16string QuotedPath(std::u16string_view path) {
  std::u16string quoted(1, kQuote);
  for (char16_t c : path) {
    quoted += c;
    if (c == kQuote) quoted += kQuote;
  }
  return quoted + kQuote;
}

std::u16string OpenCommand(std::u16string_view path) { return QuotedPath(path) + std::u16string(kLinkArgument); }

std::u16string OpenCommandPath(std::u16string_view iScheme) {
  return Concat({kClasses, iScheme, u"\\", kOpenCommand});
}

std::u16string AppPathFromCommand(std::u16string_view command) {
  // Text that does not end in exactly the link argument is not one of our commands and gives
  // empty.
  if (!command.ends_with(kLinkArgument)) return {};
  command.remove_suffix(kLinkArgument.size());
  // An unquoted remainder is returned as is, spaces included.
  if (command.size() < 2 || command.front() != kQuote || command.back() != kQuote) return std::u16string(command);
  const std::u16string_view inner = command.substr(1, command.size() - 2);
  std::u16string path;
  for (std::size_t i = 0; i < inner.size(); ++i) {
    if (inner[i] != kQuote) {
      path += inner[i];
    } else if (i + 1 < inner.size() && inner[i + 1] == kQuote) {
      path += kQuote;
      ++i;
    }
  }
  return path;
}

TCommandSplit SplitCommand(std::u16string_view command) {
  TCommandSplit split;
  const auto start = command.find_first_not_of(u" \t");
  if (start == std::u16string_view::npos) return split;
  command.remove_prefix(start);
  if (command.front() == kQuote) {
    split.Quoted = true;
    // The program ends at the first quote after the opening one. Without a closing quote, the rest
    // becomes the program and the arguments stay empty.
    const auto close = command.find(kQuote, 1);
    split.Complete = close != std::u16string_view::npos;
    const auto end = split.Complete ? close : command.size();
    split.Programs.emplace_back(command.substr(1, end - 1));
    split.Arguments.emplace_back(split.Complete ? command.substr(close + 1) : std::u16string_view());
    return split;
  }
  // Each space that ends a run of non-spaces marks a candidate. E.g. "C:\My App\a.exe  x" gives
  // "C:\My", then "C:\My App\a.exe" with arguments "  x"; the second space of the pair is skipped.
  for (std::size_t space = command.find(u' ');
       space != std::u16string_view::npos && split.Programs.size() < kMaxUnquotedCandidates;
       space = command.find(u' ', space + 1)) {
    if (space == 0 || command[space - 1] == u' ') continue;
    split.Programs.emplace_back(command.substr(0, space));
    split.Arguments.emplace_back(command.substr(space));
  }
  // The whole text is always the last candidate, with no arguments, even when the candidate cap
  // stopped the loop.
  split.Programs.emplace_back(command);
  split.Arguments.emplace_back();
  return split;
}

bool IsLinkArgument(std::u16string_view arguments) {
  const auto start = arguments.find_first_not_of(u" \t");
  // start != 0 demands at least one blank before the link. E.g. ' "%1"' passes, while '"%1"' and '
  // "%1" x' do not.
  return start != 0 && start != std::u16string_view::npos && arguments.substr(start) == kLinkArgument.substr(1);
}

bool IsAbsoluteWindowsPath(std::u16string_view path) {
  const auto separator = [](char16_t c) { return c == u'\\' || c == u'/'; };
  const auto letter = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
  // A drive path needs a letter, a colon and a separator, so "C:app" counts as relative.
  if (path.size() >= 3 && letter(path[0]) && path[1] == u':' && separator(path[2])) return true;
  // "\\server\share\..." with a server name; "\\?\" and "\\.\" device paths are not program paths here.
  return path.size() >= 5 && separator(path[0]) && separator(path[1]) && path[2] != u'?' && path[2] != u'.' &&
         !separator(path[2]);
}

std::size_t MissingProgramCandidate(const TCommandSplit& split) {
  constexpr std::u16string_view kExe = u".exe";
  for (std::size_t i = 0; i < split.Programs.size(); ++i) {
    const std::u16string_view p = split.Programs[i];
    // The extension is compared ignoring ASCII case, so ".EXE" matches too.
    if (p.size() >= kExe.size() && SameAsciiText(p.substr(p.size() - kExe.size()), kExe)) return i;
  }
  return 0;
}

// The Applications key uses only the executable's file name, so copies at different paths share
// one key.
TCustomScheme::TCustomScheme(const std::u16string& iScheme, const std::u16string& iAppFullPath)
    : FScheme(iScheme),
      FAppFullPath(iAppFullPath),
      FRegSchemePath(Concat({kClasses, iScheme, u"\\"})),
      FRegAppPath(Concat({kApplications, FileNamePart(iAppFullPath), u"\\"})) {}

TRegRoot TCustomScheme::RootOf(TSchemeCommand iCommand) const {
  // Only the user scheme lives under HKEY_CURRENT_USER; the machine scheme and the application key
  // are machine-wide.
  return iCommand == TSchemeCommand::UserScheme ? TRegRoot::CurrentUser : TRegRoot::LocalMachine;
}

const std::u16string& TCustomScheme::TreeOf(TSchemeCommand iCommand) const {
  return iCommand == TSchemeCommand::Application ? FRegAppPath : FRegSchemePath;
}

std::u16string TCustomScheme::UserChoicePath() const { return Concat({kUserChoice, FScheme, u"\\UserChoice\\"}); }

// A URL scheme's own class is its ProgId; the application key is one too.
bool TCustomScheme::IsOurProgId(std::u16string_view iProgId) const {
  // A ProgId naming the scheme, or "Applications\" plus our file name, counts as ours, ignoring
  // ASCII case.
  return SameAsciiText(iProgId, FScheme) ||
         SameAsciiText(iProgId, Concat({kApplicationsProgId, FileNamePart(FAppFullPath)}));
}

bool TCustomScheme::Valid() const { return !FScheme.empty() && !FileNamePart(FAppFullPath).empty(); }

std::vector<TRegWrite> TCustomScheme::RegistrationValues() const {
  const std::u16string description = u"URL:" + FScheme + u" Protocol";
  // Points the icon at index 1 of the executable, written as the quoted path followed by ",1".
  const std::u16string icon = QuotedPath(FAppFullPath) + std::u16string(kIconIndex);
  const std::u16string command = OpenCommand(FAppFullPath);
  std::vector<TRegWrite> writes;
  // Four values per root, machine first, plus two application values: ten writes in all.
  for (TRegRoot root : {TRegRoot::LocalMachine, TRegRoot::CurrentUser}) {
    writes.push_back({root, FRegSchemePath, u"", description});
    writes.push_back({root, FRegSchemePath, u"URL Protocol", u""});
    writes.push_back({root, FRegSchemePath + std::u16string(kDefaultIcon), u"", icon});
    writes.push_back({root, FRegSchemePath + std::u16string(kOpenCommand), u"", command});
  }
  // The per-user application key is never written.
  writes.push_back({TRegRoot::LocalMachine, FRegAppPath, u"NoOpenWith", u""});
  writes.push_back({TRegRoot::LocalMachine, FRegAppPath + std::u16string(kOpenCommand), u"", command});
  return writes;
}

}  // namespace qx::utils
