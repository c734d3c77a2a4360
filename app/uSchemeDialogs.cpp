/*
 * Builds the texts of the registration dialogs from the owners of the scheme's commands. Outside
 * text such as paths and ProgIds first passes through DisplayText, which replaces hidden
 * characters and wraps long lines. StartQuestion picks its question from the owner that applies to
 * this user. UnregisterReport lists each key left behind, with its owner. AfterRegister may show
 * the default-apps notice and open the settings page through the service before continuing.
 */
#include "app/uSchemeDialogs.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/PlatformServices.h"
#include "base/Text.h"
#include "qx/utils/QX.Utils.Dialogs.h"

namespace app {
namespace {

using qx::utils::TCommandOwner;
using qx::utils::TOwnerKind;
using qx::utils::TSchemeCommand;

// Wrap width. For example, a 100-character path with no separators becomes 64 characters, a line
// break, then 36.
constexpr std::size_t kLineChars = 64;
// Longer text keeps its first and last 1024 characters. For example, 3000 characters show 1024, a
// line "… 952 …", then 1024.
constexpr std::size_t kMaxShownChars = 2048;
constexpr char16_t kReplacement = u'\uFFFD';
constexpr std::u16string_view kLineBreak = u"\r\n";
constexpr std::u16string_view kIndent = u"  ";

// Matches C0 controls (tab, CR and LF included), DEL and C1 controls, the two directional marks,
// the line and paragraph separators, the embedding and override codes, and the isolate range.
bool Hidden(char16_t c) {
  return c < u' ' || (c >= u'\x7F' && c <= u'\x9F') || c == u'\u200E' || c == u'\u200F' ||
         (c >= u'\u2028' && c <= u'\u202E') || (c >= u'\u2066' && c <= u'\u2069');
}

// Breaks after a separator once a line would grow past kLineChars; a piece
// with no separator in reach is cut at kLineChars.
std::u16string Wrapped(std::u16string_view text) {
  std::u16string out;
  std::size_t line = 0;
  while (!text.empty()) {
    auto end = text.find_first_of(u"\\/");
    // Each piece ends just after a backslash or slash, so the separator stays on the line before
    // any break.
    end = end == std::u16string_view::npos ? text.size() : end + 1;
    std::u16string_view piece = text.substr(0, end);
    text.remove_prefix(end);
    while (!piece.empty()) {
      if (line > 0 && line + piece.size() > kLineChars) {
        out += kLineBreak;
        line = 0;
      }
      // Cannot underflow, because line never exceeds kLineChars.
      const std::size_t take = std::min(piece.size(), kLineChars - line);
      out += piece.substr(0, take);
      line += take;
      piece.remove_prefix(take);
    }
  }
  return out;
}

std::u16string KeyName(const qx::utils::TCustomScheme& scheme, TSchemeCommand c) {
  // The root prefix depends on where the scheme keeps this command.
  std::u16string key = scheme.RootOf(c) == qx::utils::TRegRoot::LocalMachine ? u"HKEY_LOCAL_MACHINE\\"
                                                                               : u"HKEY_CURRENT_USER\\";
  key += scheme.TreeOf(c);
  // Drops a trailing backslash so the shown key ends at its own name.
  if (key.ends_with(u'\\')) key.pop_back();
  return key;
}

// The text naming the program another owner's command starts, or the missing
// one; empty for owners that are no other program.
std::optional<std::u16string> ForeignOwnerText(const TCommandOwner& owner, TMessageCatalogue& messages,
                                                TMessageId otherProgram, TMessageId missingProgram) {
  switch (owner.Kind) {
    case TOwnerKind::OtherProgram: return messages.FormatMessageText(otherProgram, {DisplayText(owner.Path)});
    case TOwnerKind::MissingProgram: return messages.FormatMessageText(missingProgram, {DisplayText(owner.Path)});
    default: return std::nullopt;
  }
}

std::u16string OwnerText(const TCommandOwner& owner, TMessageCatalogue& messages) {
  // Any owner kind other than OtherProgram and MissingProgram gets the unknown-owner text.
  return ForeignOwnerText(owner, messages, MSG_OWNER_OTHER_PROGRAM, MSG_OWNER_MISSING_PROGRAM)
      .value_or(messages.GetMessageText(MSG_OWNER_UNKNOWN));
}

}  // namespace

std::u16string DisplayText(std::u16string_view text) {
  std::u16string safe(text);
  // Characters are replaced before measuring, so every length below counts the replaced text.
  for (auto& c : safe) {
    if (Hidden(c)) c = kReplacement;
  }
  if (safe.size() <= kMaxShownChars) return Wrapped(safe);
  const std::size_t half = kMaxShownChars / 2;
  // Exact number of characters dropped from the middle; for example, 2049 characters leave out 1.
  const std::size_t leftOut = safe.size() - 2 * half;
  return Wrapped(std::u16string_view(safe).substr(0, half)) + std::u16string(kLineBreak) + u"\u2026 " +
         ui::FromAscii(std::to_string(leftOut)) + u" \u2026" + std::u16string(kLineBreak) +
         Wrapped(std::u16string_view(safe).substr(safe.size() - half));
}

std::optional<std::u16string> StartQuestion(const TSchemeOwners& iOwners, TMessageCatalogue& iMessages) {
  // Fully registered means the command starts this exe and passes the link on.
  const auto registered = [](const TCommandOwner& o) { return o.Kind == TOwnerKind::ThisExe && o.PassesLink; };
  if (registered(iOwners.MachineScheme) && registered(iOwners.UserScheme) && registered(iOwners.Application)) {
    return std::nullopt;
  }
  // The shell merges the user's classes over the machine's.
  const TCommandOwner& forUser =
      iOwners.UserScheme.Kind != TOwnerKind::None ? iOwners.UserScheme : iOwners.MachineScheme;
  // Only other and missing programs produce text here; any other owner falls through to the
  // questions below.
  if (auto text =
          ForeignOwnerText(forUser, iMessages, MSG_ASK_REGISTER_OTHER_PROGRAM, MSG_ASK_REGISTER_MISSING_PROGRAM)) {
    return text;
  }
  // The per-user registration is in place, but another command is not, so the question offers
  // registration for all users.
  if (registered(iOwners.UserScheme)) return iMessages.GetMessageText(MSG_ASK_REGISTER_ALL_USERS);
  return iMessages.GetMessageText(MSG_ASK_REGISTER);
}

TUnregisterReport UnregisterReport(const qx::utils::TCustomScheme& iScheme,
                                   const qx::utils::TUnregisterResult& iResult, TMessageCatalogue& iMessages) {
  // Error is true only when nothing was removed.
  if (!iResult.Removed) return {true, iMessages.GetMessageText(MSG_UNREGISTER_FAILED)};
  if (iResult.Left.empty()) return {false, iMessages.GetMessageText(MSG_UNREGISTER_SUCCEEDED)};
  std::u16string list;
  for (const auto& left : iResult.Left) {
    // Entries are separated by line breaks; each entry is the key name, followed by an indented
    // line naming its owner.
    if (!list.empty()) list += kLineBreak;
    list += KeyName(iScheme, left.Command) + std::u16string(kLineBreak) + std::u16string(kIndent) +
            OwnerText(left.Owner, iMessages);
  }
  return {false, iMessages.FormatMessageText(MSG_UNREGISTER_LEFT_KEYS, {list})};
}

void AfterRegister(const std::u16string& iForeignChoice, TMessageCatalogue& iMessages, std::function<void()> iThen) {
  // With no foreign choice, the continuation runs at once and no dialog is shown.
  if (iForeignChoice.empty()) {
    iThen();
    return;
  }
  qx::utils::QueryMessageDialog(iMessages.FormatMessageText(MSG_DEFAULT_APP_ELSEWHERE, {DisplayText(iForeignChoice)}),
                                [then = std::move(iThen)](bool iYes) {
                                  if (iYes) {
                                    // Without a registered settings service the page is not
                                    // opened, but the continuation still runs.
                                    if (auto page = ui::PlatformServices::Current().Get<ISettingsPageService>()) {
                                      page->OpenSettingsPage(kDefaultAppsPage);
                                    }
                                  }
                                  // Runs after either answer.
                                  then();
                                });
}

}  // namespace app
