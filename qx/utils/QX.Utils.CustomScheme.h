#pragma once
// Registration of a URI scheme: the machine-wide and per-user class keys that
// declare it, and the command that opens its links with our executable.
#include <string>
#include <string_view>
#include <vector>

namespace qx::utils {

enum class TRegRoot { LocalMachine, CurrentUser };

// The three open commands the registration writes, in the order they are
// checked and removed.
enum class TSchemeCommand { MachineScheme, UserScheme, Application };
inline constexpr TSchemeCommand kSchemeCommands[] = {TSchemeCommand::MachineScheme, TSchemeCommand::UserScheme,
                                                     TSchemeCommand::Application};

// Who an open command starts.
enum class TOwnerKind {
  None,            // no command
  ThisExe,         // our executable, whatever the case, quotes or spelling of its path
  OtherProgram,    // another file that exists
  MissingProgram,  // a file that is no longer there
  Unknown,         // unreadable, empty, relative or otherwise not a program we can name
};

struct TCommandOwner {
  TOwnerKind Kind = TOwnerKind::None;
  std::u16string Path;      // the program as the command names it; may be empty when unknown
  bool PassesLink = false;  // the program is followed by exactly the quoted link argument
};

// What Unregister removed and what it left: a command that starts another
// program (or one it cannot tell) stays with its whole tree.
struct TLeftCommand {
  TSchemeCommand Command;
  TCommandOwner Owner;
};
struct TUnregisterResult {
  bool Removed = false;  // every tree of ours is gone
  std::vector<TLeftCommand> Left;
};

struct TRegWrite {
  TRegRoot root;
  std::u16string path;
  std::u16string name;  // empty: the key's default value
  std::u16string data;
};

class TCustomScheme {
 public:
  TCustomScheme(const std::u16string& iScheme, const std::u16string& iAppFullPath);

  // The ten values, in the order they are written.
  std::vector<TRegWrite> RegistrationValues() const;
  // An empty scheme or file name would name every class or application: such
  // an object registers, tests and removes nothing.
  bool Valid() const;

  // Writes the ten values, stopping at the first failure (nothing is undone).
  bool Register() const;
  // All three open commands start this executable with the link.
  bool Registered() const;
  // Who one of the three open commands starts, read without write access.
  TCommandOwner Owner(TSchemeCommand iCommand) const;
  // Deletes the trees whose command is ours or absent, stopping at the first
  // that stays; the others are left and listed.
  TUnregisterResult Unregister() const;
  // The executable registered for a scheme under one root's classes.
  static std::u16string GetAppPath(const std::u16string& iScheme, TRegRoot iRoot = TRegRoot::LocalMachine);

  // Windows' own per-user choice for the scheme, which wins over the classes:
  // its ProgId when that is not ours, else empty. Never written by us (the
  // system protects it).
  std::u16string ForeignUserChoice() const;
  // The user-choice key of the scheme (under HKEY_CURRENT_USER) and whether a ProgId there names us.
  std::u16string UserChoicePath() const;
  bool IsOurProgId(std::u16string_view iProgId) const;

  TRegRoot RootOf(TSchemeCommand iCommand) const;
  // The key path (relative to RootOf) whose tree holds the command.
  const std::u16string& TreeOf(TSchemeCommand iCommand) const;

  const std::u16string& Scheme() const { return FScheme; }
  const std::u16string& AppFullPath() const { return FAppFullPath; }
  const std::u16string& RegSchemePath() const { return FRegSchemePath; }
  const std::u16string& RegAppPath() const { return FRegAppPath; }

 private:
  std::u16string FScheme;
  std::u16string FAppFullPath;
  std::u16string FRegSchemePath;
  std::u16string FRegAppPath;
};

// "path" in double quotes, inner double quotes doubled.
std::u16string QuotedPath(std::u16string_view path);
// The quoted path, a space and "%1" in quotes: the link arrives whole as argument 1.
std::u16string OpenCommand(std::u16string_view path);
// The key path of a scheme's open command.
std::u16string OpenCommandPath(std::u16string_view iScheme);
// The executable of an open command; empty when the command does not end
// with the link argument.
std::u16string AppPathFromCommand(std::u16string_view command);

// An open command split as the shell splits it. A quoted program ends at the
// next quote; an unquoted one may hold spaces, so every prefix that ends
// before a space (then the whole text) is a candidate, tried in order.
struct TCommandSplit {
  bool Quoted = false;
  bool Complete = true;  // false: an opening quote without its closing one
  std::vector<std::u16string> Programs;  // one when quoted
  std::vector<std::u16string> Arguments;  // what follows each candidate
};
TCommandSplit SplitCommand(std::u16string_view command);
// Exactly the quoted link argument, after the blanks that separate it.
bool IsLinkArgument(std::u16string_view arguments);
// A drive path ("C:\", "C:/") or a UNC path ("\\server\share"): anything
// else depends on the folder the shell happens to run in.
bool IsAbsoluteWindowsPath(std::u16string_view path);
// The candidate to name when none exists: the first that ends in ".exe",
// else the first.
std::size_t MissingProgramCandidate(const TCommandSplit& split);

}  // namespace qx::utils
