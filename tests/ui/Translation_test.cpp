/*
 * Checks translation tables (TLang) read from the "lang" part of the frmMain resource: the table's
 * contents and entry order, activation according to the locale service, and exact whole-text
 * lookup through Translate. It also covers opting out for one control, falling back to the design
 * language when no locale service is present, and rejecting malformed tables. The fixture clears
 * the global dictionary on both sides of each test. UseLocale registers a FakeLocale with the
 * language id the test asks for.
 */
#include "ui/controls/Label.h"
#include "ui/style/Translation.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "support/FakeLocale.h"
#include "support/ScopedService.h"
#include "support/SourceResources.h"
#include "ui/core/Control.h"

namespace {

// Each test starts with no dictionary and no locale service.
class Translation : public ::testing::Test {
 protected:
  void SetUp() override { ui::SetTranslationDictionary({}); }
  void TearDown() override { ui::SetTranslationDictionary({}); }
  // The old scope is ended before the new one is made, so two FakeLocale registrations never
  // overlap.
  void UseLocale(const char16_t* id) {
    locale_.reset();
    locale_.emplace(std::make_shared<testsupport::FakeLocale>(id));
  }
  // Parses the table again on each call; at() throws if the resource has no "lang" member.
  static ui::TLang MainTable() {
    return ui::TLang::FromJson(testsupport::SourceResourceJson(u"frmMain").at("lang"));
  }

 private:
  // Members are destroyed in reverse order, so any locale_ scope ends before noLocale_ does.
  const testsupport::ScopedService<ui::ILocaleService> noLocale_;
  std::optional<testsupport::ScopedService<ui::ILocaleService>> locale_;
};

TEST_F(Translation, MainTableHoldsTheSourcesAndJapaneseEntriesInOrder) {
  const ui::TLang lang = MainTable();
  EXPECT_EQ(lang.DesignLanguage(), u"ja");
  // The QR code's texts follow the window texts; they have their own test.
  ASSERT_GE(lang.Sources().size(), 20u);
  // Besides the count, the entry at index 19 is pinned to a specific text.
  EXPECT_EQ(lang.Sources()[19], u"KIP21 URI");
  EXPECT_EQ(lang.Sources().front(), u"Register KRVL Scheme");
  ASSERT_EQ(lang.Languages().size(), 1u);
  const auto& ja = lang.Languages().at(u"ja");
  const std::vector<std::pair<std::u16string, std::u16string>> expected{
      {u"Register KORVALCOIN Scheme", u"KORVALCOIN スキームを登録"},
      {u"Unregister KORVALCOIN Scheme", u"KORVALCOIN スキームを削除"},
      {u"Create BIP21 URI...", u"BIP21 URI を生成..."},
      {u"Exit", u"終了"},
      {u"KORVALCOIN Address", u"KORVALCOIN アドレス"},
      {u"Amount", u"送金額"},
      {u"Label (Optional)", u"ラベル（省略可）"},
      {u"Message (Optional)", u"メッセージ（省略可）"},
      {u"Copy", u"コピー"},
      {u"Close", u"閉じる"},
      {u"Result", u"結果"},
      {u"Generate", u"生成"},
      {u"Copied", u"コピーしました"},
      {u"Amount with Currency (Optional)", u"KRVL 以外の通貨での送金額"},
      {u"AmountType (Optional)", u"送金に使う通貨"},
  };
  ASSERT_GE(ja.size(), expected.size());
  // Only the first expected.size() entries are compared, as ordered pairs of source and
  // translation; further entries may follow.
  EXPECT_EQ(decltype(expected)(ja.begin(), ja.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
}

TEST_F(Translation, JapaneseLocaleTranslatesWholeTextsExactlyAndCaseSensitively) {
  UseLocale(u"ja");
  MainTable().Activate();
  const struct {
    std::u16string text, shown;
  } cases[] = {
      {u"Amount", u"送金額"},
      {u"amount", u"amount"},
      {u"Amount ", u"Amount "},
      {u"Send Amount", u"Send Amount"},
      {u"Register KRVL Scheme", u"Register KRVL Scheme"},  // a source without an entry
      {u"Exit", u"終了"},
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(ui::Translate(c.text), c.shown);
}

TEST_F(Translation, AppliesToControlsCreatedLaterUnlessTheyOptOut) {
  UseLocale(u"ja");
  MainTable().Activate();
  // The label is created after Activate and still shows the translation. Setting AutoTranslate to
  // false makes DisplayText return Text as it was set.
  ui::TLabel later;
  later.Text = u"Amount";
  EXPECT_EQ(later.DisplayText(), u"送金額");
  later.AutoTranslate = false;
  EXPECT_EQ(later.DisplayText(), u"Amount");
}

TEST_F(Translation, OtherLanguagesInstallNothing) {
  // Only the exact id "ja" installs the Japanese entries; "JA", other languages and the empty id
  // leave Translate returning its input.
  for (const char16_t* id : {u"de", u"en", u"JA", u""}) {
    UseLocale(id);
    MainTable().Activate();
    EXPECT_EQ(ui::Translate(u"Register KORVALCOIN Scheme"), u"Register KORVALCOIN Scheme");
  }
}

TEST_F(Translation, WithoutLocaleServiceTheDesignLanguageApplies) {
  // No UseLocale here, so the table's design language, "ja", is the one that applies.
  MainTable().Activate();
  EXPECT_EQ(ui::Translate(u"Copy"), u"コピー");
}

TEST_F(Translation, MalformedTablesAreRejected) {
  // In order: not an object, a language entry with only a source, a source that is not a string,
  // and a table with no designLanguage. Each must throw.
  const char* bad[] = {
      R"([])",
      R"({"designLanguage": "ja", "sources": [], "languages": {"ja": [["only source"]]}})",
      R"({"designLanguage": "ja", "sources": [1], "languages": {}})",
      R"({"sources": [], "languages": {}})",
  };
  for (const char* text : bad) {
    EXPECT_ANY_THROW(ui::TLang::FromJson(nlohmann::json::parse(text))) << text;
  }
}

}  // namespace
