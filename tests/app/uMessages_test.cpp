/*
 * Tests the message catalogue, which chooses Japanese or English from the locale service and then
 * returns each message id's text in that language through GetMessageText. The first lookup that
 * finds a locale service fixes the language for that catalogue, so each test installs a fake
 * locale for its scope and builds a new catalogue under it. While no locale service exists,
 * lookups give the Japanese text and detection is tried again on the next lookup.
 */
#include "app/uMessages.h"

#include <gtest/gtest.h>

#include "base/Text.h"
#include "support/FakeLocale.h"
#include "support/ScopedService.h"

namespace {

using WithLocale = testsupport::ScopedFake<ui::ILocaleService, testsupport::FakeLocale>;

// One row per message id, with its expected text in each language.
struct Texts {
  app::TMessageId id;
  const char* japanese;  // UTF-8, as written in the catalogue's table
  const char* english;
};
const Texts kTexts[] = {
      {app::MSG_REGISTER_FAILED, "Scheme の登録に失敗しました",
       "Failed to register Scheme"},
      {app::MSG_UNREGISTER_FAILED, "Scheme の削除に失敗しました",
       "Failed to unregister Scheme"},
      {app::MSG_UNREGISTER_SUCCEEDED, "Scheme の削除に成功しました",
       "Successfully deleted Scheme"},
      {app::MSG_WALLET_NOT_RUNNING, "ウォレットが起動していません",
       "Wallet not running."},
      {app::MSG_WALLET_EXE_NOT_FOUND, "KORVALCOIN-qt.exe が見つかりません",
       "KORVALCOIN-qt.exe not found"},
      {app::MSG_ASK_REGISTER, "KORVAL Scheme が登録されていません！\r\nKORVAL Scheme を登録しますか？",
       "Register KORVAL custom protocol?"},
      {app::MSG_REGISTER_SUCCEEDED_ASK_RESTART, "Scheme の登録に成功しました\r\nコンピュータを再起動しますか？\r\n※再起動するまで有効になりません",
       "Successful registration of Scheme\r\nWould you like to restart now?"},
      {app::MSG_CONFIRM_SEND, "ウォレットに送金情報を設定します\r\nよろしいですか？",
       "Set up remittance information on Wallet\r\nAre you sure?"},
      {app::MSG_CONFIRM_SEND_CONVERTED, "ウォレットに送金情報を設定します\r\n\r\n送金金額: %s[KRVL]\r\n%s[%s] を 1[KRVL] = %.10f[%s] として換算\r\n※%s 時現在\r\n\r\nよろしいですか？",
       "Set up remittance information on Wallet\r\n\r\nAmount: %s[KRVL]\r\nConverted %s[%s] as 1[KRVL] = %.10f[%s]\r\n*LastUpdated %s\r\n\r\nAre you sure?"},
      {app::MSG_ASK_REGISTER_OTHER_PROGRAM, "korvalcoin: リンクは現在、別のプログラムで開かれます:\r\n%s\r\n\r\n代わりにこのプログラムで開くように登録しますか？",
       "korvalcoin: links now open another program:\r\n%s\r\n\r\nRegister this program to open them instead?"},
      {app::MSG_ASK_REGISTER_MISSING_PROGRAM, "korvalcoin: リンクは現在、存在しないプログラムに登録されています:\r\n%s\r\n\r\n代わりにこのプログラムで開くように登録しますか？",
       "korvalcoin: links are now registered to a program that no longer exists:\r\n%s\r\n\r\nRegister this program to open them instead?"},
      {app::MSG_ASK_REGISTER_ALL_USERS, "korvalcoin: リンクはこのユーザーではすでにこのプログラムで開かれます。\r\nこのコンピューターのすべてのユーザー向けにも登録しますか？",
       "korvalcoin: links already open this program for this user.\r\nRegister it for all users of this computer as well?"},
      {app::MSG_UNREGISTER_LEFT_KEYS, "このプログラムの登録を削除しました。\r\n次のキーは別のプログラムのものなので、そのまま残しました:\r\n%s",
       "This program's registration was removed.\r\nThese keys were left in place because they are another program's:\r\n%s"},
      {app::MSG_OWNER_OTHER_PROGRAM, "別のプログラム: %s", "another program: %s"},
      {app::MSG_OWNER_MISSING_PROGRAM, "存在しないプログラム: %s", "a program that no longer exists: %s"},
      {app::MSG_OWNER_UNKNOWN, "読み取れないコマンド (不明)", "unknown (the command cannot be read)"},
      {app::MSG_DEFAULT_APP_ELSEWHERE, "登録しました。ただし、Windows の既定のアプリの設定が korvalcoin: リンクを別のアプリ (%s) に送っています。\r\n既定のアプリの設定を開いて、このプログラムを選びますか？",
       "Registered. But the Windows default apps setting still sends korvalcoin: links to another app (%s).\r\nOpen the default apps settings to choose this program?"},
      {app::MSG_CLIPBOARD_CHANGED, "リンクをコピーした直後に、別のプログラムがクリップボードを書き換えました。\r\n貼り付ける前にリンクを確認してください。",
       "Another program changed the clipboard right after the link was copied.\r\nCheck the link before you paste it."},
};

// The Japanese fake lives in an inner scope that ends before the English one is made. Each
// language gets its own catalogue, because a catalogue keeps the language it first chose.
TEST(MessageCatalogue, HoldsEveryTextInBothLanguages) {
  {
    WithLocale japanese(u"ja");
    app::TMessageCatalogue ja;
    // The texts are compared as UTF-8 so that a failure prints readable text, and the id is added
    // to the failure output.
    for (const auto& t : kTexts) EXPECT_EQ(ui::ToUtf8(ja.GetMessageText(t.id)), t.japanese) << t.id;
  }
  WithLocale english(u"en");
  app::TMessageCatalogue en;
  for (const auto& t : kTexts) EXPECT_EQ(ui::ToUtf8(en.GetMessageText(t.id)), t.english) << t.id;
}

// Only the exact lower-case id "ja" selects Japanese: upper case, a region suffix, other languages
// and an empty id all give English.
TEST(MessageCatalogue, JapaneseOnlyForExactlyJa) {
  const std::pair<std::u16string, bool> cases[] = {
      {u"ja", true}, {u"JA", false}, {u"ja-JP", false}, {u"de", false}, {u"en", false}, {u"", false},
  };
  // Each id gets its own fake and catalogue, so no case's choice carries over to the next.
  for (const auto& [id, japanese] : cases) {
    WithLocale locale(id);
    app::TMessageCatalogue catalogue;
    EXPECT_EQ(catalogue.GetMessageText(app::MSG_WALLET_NOT_RUNNING),
              japanese ? u"\u30A6\u30A9\u30EC\u30C3\u30C8\u304C\u8D77\u52D5\u3057\u3066\u3044\u307E\u305B\u3093"
                       : u"Wallet not running.");
  }
}

TEST(MessageCatalogue, DetectsOnceAndRetriesWhileNoLocaleServiceExists) {
  app::TMessageCatalogue catalogue;
  // No locale service is in place when the first lookup runs.
  const testsupport::ScopedService<ui::ILocaleService> noLocale;
  // Without a service the Japanese text comes back and no choice is made yet.
  EXPECT_EQ(catalogue.GetMessageText(app::MSG_REGISTER_FAILED), u"Scheme \u306E\u767B\u9332\u306B\u5931\u6557\u3057\u307E\u3057\u305F");
  {
    WithLocale english(u"en");
    EXPECT_EQ(catalogue.GetMessageText(app::MSG_REGISTER_FAILED), u"Failed to register Scheme");
    EXPECT_EQ(catalogue.GetMessageText(app::MSG_UNREGISTER_FAILED), u"Failed to unregister Scheme");
    // Two lookups asked the locale service once, so the answer is kept.
    EXPECT_EQ(english.fake->asked, 1);
  }
  EXPECT_EQ(catalogue.GetMessageText(app::MSG_REGISTER_FAILED), u"Failed to register Scheme");
  // Decided for good: a later change of language is not seen.
  WithLocale japanese(u"ja");
  // The English choice holds even with a Japanese fake registered, and that fake is never asked.
  EXPECT_EQ(catalogue.GetMessageText(app::MSG_REGISTER_FAILED), u"Failed to register Scheme");
  EXPECT_EQ(japanese.fake->asked, 0);
}

}  // namespace
