/*
 * Looks up dialog texts by TMessageId in a fixed table of Japanese and English pairs. The
 * catalogue detects the language on its first lookup and retries on later lookups until a locale
 * service answers. Until then index 0, Japanese, is used. FormatMessageText fills the placeholders
 * of the looked-up text through the shared formatter with default settings. One function-static
 * catalogue serves the whole process through the free GetMessageText.
 */
#include "app/uMessages.h"

#include <array>
#include <string_view>
#include <vector>

#include "base/LocaleService.h"
#include "base/PlatformServices.h"
#include "qx/utils/QX.Utils.MessageFormat.h"

namespace app {

namespace {

// Column indexes into each pair of kMessages.
constexpr std::size_t kJapanese = 0;
constexpr std::size_t kEnglish = 1;
// Only an exact match selects Japanese; for example, "ja-JP" or "en" both select English.
constexpr std::u16string_view kJapaneseId = u"ja";

// In the order of TMessageId: the Japanese text, then the English one.
constexpr std::array<std::array<std::u16string_view, 2>, 18> kMessages = {{
    {u"Scheme の登録に失敗しました",
     u"Failed to register Scheme"},
    {u"Scheme の削除に失敗しました",
     u"Failed to unregister Scheme"},
    {u"Scheme の削除に成功しました",
     u"Successfully deleted Scheme"},
    {u"ウォレットが起動していません",
     u"Wallet not running."},
    {u"KORVALCOIN-qt.exe が見つかりません",
     u"KORVALCOIN-qt.exe not found"},
    {u"KORVAL Scheme が登録されていません！\r\nKORVAL Scheme を登録しますか？",
     u"Register KORVAL custom protocol?"},
    {u"Scheme の登録に成功しました\r\nコンピュータを再起動しますか？\r\n※再起動するまで有効になりません",
     u"Successful registration of Scheme\r\nWould you like to restart now?"},
    {u"ウォレットに送金情報を設定します\r\nよろしいですか？",
     u"Set up remittance information on Wallet\r\nAre you sure?"},
    {u"ウォレットに送金情報を設定します\r\n\r\n送金金額: %s[KRVL]\r\n%s[%s] を 1[KRVL] = %.10f[%s] として換算\r\n※%s 時現在\r\n\r\nよろしいですか？",
     u"Set up remittance information on Wallet\r\n\r\nAmount: %s[KRVL]\r\nConverted %s[%s] as 1[KRVL] = %.10f[%s]\r\n*LastUpdated %s\r\n\r\nAre you sure?"},
    {u"korvalcoin: リンクは現在、別のプログラムで開かれます:\r\n%s\r\n\r\n代わりにこのプログラムで開くように登録しますか？",
     u"korvalcoin: links now open another program:\r\n%s\r\n\r\nRegister this program to open them instead?"},
    {u"korvalcoin: リンクは現在、存在しないプログラムに登録されています:\r\n%s\r\n\r\n代わりにこのプログラムで開くように登録しますか？",
     u"korvalcoin: links are now registered to a program that no longer exists:\r\n%s\r\n\r\nRegister this program to open them instead?"},
    {u"korvalcoin: リンクはこのユーザーではすでにこのプログラムで開かれます。\r\nこのコンピューターのすべてのユーザー向けにも登録しますか？",
     u"korvalcoin: links already open this program for this user.\r\nRegister it for all users of this computer as well?"},
    {u"このプログラムの登録を削除しました。\r\n次のキーは別のプログラムのものなので、そのまま残しました:\r\n%s",
     u"This program's registration was removed.\r\nThese keys were left in place because they are another program's:\r\n%s"},
    {u"別のプログラム: %s",
     u"another program: %s"},
    {u"存在しないプログラム: %s",
     u"a program that no longer exists: %s"},
    {u"読み取れないコマンド (不明)",
     u"unknown (the command cannot be read)"},
    {u"登録しました。ただし、Windows の既定のアプリの設定が korvalcoin: リンクを別のアプリ (%s) に送っています。\r\n既定のアプリの設定を開いて、このプログラムを選びますか？",
     u"Registered. But the Windows default apps setting still sends korvalcoin: links to another app (%s).\r\nOpen the default apps settings to choose this program?"},
    {u"リンクをコピーした直後に、別のプログラムがクリップボードを書き換えました。\r\n貼り付ける前にリンクを確認してください。",
     u"Another program changed the clipboard right after the link was copied.\r\nCheck the link before you paste it."},
}};

}  // namespace

void TMessageCatalogue::DetectLanguage() {
  const auto locale = ui::PlatformServices::Current().Get<ui::ILocaleService>();
  if (!locale) return;
  FLanguageIndex = locale->GetCurrentLangID() == kJapaneseId ? kJapanese : kEnglish;
  FDetected = true;
}

std::u16string TMessageCatalogue::GetMessageText(TMessageId id) {
  // Detection runs only until it succeeds once; FDetected then fixes the language for this
  // catalogue.
  if (!FDetected) DetectLanguage();
  const auto index = static_cast<std::size_t>(id);
  // An id past the table gives an empty string instead of an out-of-range read. A negative id also
  // lands here, because it becomes a huge index after the cast.
  if (index >= kMessages.size()) return {};
  return std::u16string(kMessages[index][FLanguageIndex]);
}

std::u16string TMessageCatalogue::FormatMessageText(TMessageId id, std::initializer_list<std::u16string> args) {
  std::vector<qx::TMessageArg> values;
  // Each argument becomes a message argument, in the order given.
  for (const auto& a : args) values.push_back({a});
  return qx::FormatMessageText(GetMessageText(id), values, qx::TFormatSettings{});
}

TMessageCatalogue& MessageCatalogue() {
  // Function-local static: built on first use, one per process.
  static TMessageCatalogue catalogue;
  return catalogue;
}

// Delegates to the process catalogue, so every caller shares its detected language.
std::u16string GetMessageText(TMessageId id) { return MessageCatalogue().GetMessageText(id); }

}  // namespace app
