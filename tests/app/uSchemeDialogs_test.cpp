/*
 * Tests the scheme dialog texts against an English catalogue. StartQuestion picks the question
 * shown at start from three command owners, and DisplayText makes a path fit a message box.
 * UnregisterReport turns an unregistration result into text and an error flag, and AfterRegister
 * shows the default-apps notice before handing over to the restart question. Expected texts are
 * built through the same catalogue, so the tests check which message is chosen and what fills it,
 * not its wording.
 */
#include "app/uSchemeDialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/Text.h"
#include "support/FakeDialogs.h"
#include "support/FakeLocale.h"
#include "support/ScopedService.h"

namespace {

using qx::utils::TCommandOwner;
using qx::utils::TOwnerKind;
using qx::utils::TSchemeCommand;

// Each owner holds a kind, a path and a flag. kOurs and kOursWithoutLink differ only in that flag,
// and kNone is the default-constructed owner.
const TCommandOwner kNone{};
const TCommandOwner kOurs{TOwnerKind::ThisExe, u"C:\\K\\krvl-scheme.exe", true};
const TCommandOwner kOursWithoutLink{TOwnerKind::ThisExe, u"C:\\K\\krvl-scheme.exe", false};
const TCommandOwner kOther{TOwnerKind::OtherProgram, u"C:\\Other Wallet\\other.exe", true};
const TCommandOwner kMissing{TOwnerKind::MissingProgram, u"D:\\Gone\\old.exe", true};
const TCommandOwner kUnknown{TOwnerKind::Unknown, u"", false};

// The English catalogue for one test.
class English : public ::testing::Test {
 protected:
  // Declared before messages, so the English locale fake is in place before the catalogue exists
  // and before any text is asked for.
  testsupport::ScopedService<ui::ILocaleService> locale{std::make_shared<testsupport::FakeLocale>(u"en")};
  app::TMessageCatalogue messages;
  std::u16string Text(app::TMessageId id) { return messages.GetMessageText(id); }
  std::u16string Format(app::TMessageId id, std::u16string arg) { return messages.FormatMessageText(id, {arg}); }
};

using StartQuestion = English;

// As the case names show, the three owners are read as machine, user and application key. In these
// cases the user's owner decides first, then the machine's. Another or a missing program gets a
// question naming its path, and our own flagged entry for the user asks about all users. All three
// ours means no question, and the rest ask plainly.
TEST_F(StartQuestion, NamesWhoOpensLinksForThisUser) {
  const struct {
    const char* what;
    app::TSchemeOwners owners;
    std::optional<std::u16string> expected;
  } cases[] = {
      {"registered", {kOurs, kOurs, kOurs}, std::nullopt},
      {"nothing", {kNone, kNone, kNone}, Text(app::MSG_ASK_REGISTER)},
      {"another program for the user", {kOurs, kOther, kOurs}, Format(app::MSG_ASK_REGISTER_OTHER_PROGRAM, kOther.Path)},
      {"another program for the machine", {kOther, kNone, kNone},
       Format(app::MSG_ASK_REGISTER_OTHER_PROGRAM, kOther.Path)},
      {"the user's key wins over the machine's", {kOther, kMissing, kNone},
       Format(app::MSG_ASK_REGISTER_MISSING_PROGRAM, kMissing.Path)},
      {"a missing program", {kMissing, kNone, kNone}, Format(app::MSG_ASK_REGISTER_MISSING_PROGRAM, kMissing.Path)},
      {"a per-user install", {kNone, kOurs, kNone}, Text(app::MSG_ASK_REGISTER_ALL_USERS)},
      {"ours for the user, another's for the machine", {kOther, kOurs, kOther}, Text(app::MSG_ASK_REGISTER_ALL_USERS)},
      {"ours without the link", {kOurs, kOursWithoutLink, kOurs}, Text(app::MSG_ASK_REGISTER)},
      {"the application key of another", {kOurs, kOurs, kOther}, Text(app::MSG_ASK_REGISTER_ALL_USERS)},
      {"unreadable", {kUnknown, kUnknown, kUnknown}, Text(app::MSG_ASK_REGISTER)},
  };
  for (const auto& c : cases) {
    const auto question = app::StartQuestion(c.owners, messages);
    ASSERT_EQ(question.has_value(), c.expected.has_value()) << c.what;
    if (question) {
      EXPECT_EQ(ui::ToUtf8(*question), ui::ToUtf8(*c.expected)) << c.what;
    }
  }
  // The path is shown whole.
  const auto text = app::StartQuestion({kNone, kOther, kNone}, messages);
  EXPECT_NE(text->find(u"C:\\Other Wallet\\other.exe"), std::u16string::npos);
}

// Strips CR and LF so that a wrapped text can be compared with what went in.
std::u16string WithoutBreaks(std::u16string text) {
  std::erase(text, u'\r');
  std::erase(text, u'\n');
  return text;
}

TEST(DisplayText, LongTextIsWrappedAndComesBackWhole) {
  // 150 units between separators is more than the 65-unit line bound, so these paths must also be
  // cut inside a name; the 1500-unit case has no separator at all.
  const std::u16string longFolder(150, u'x');
  const std::u16string cases[] = {
      u"C:\\Program Files\\KRVL Scheme\\krvl-scheme.exe",
      u"C:\\" + longFolder + u"\\" + longFolder + u"\\a.exe",
      u"C:/forward/" + longFolder + u"/b.exe",
      std::u16string(1500, u'\u3042'),
  };
  for (const auto& path : cases) {
    const std::u16string shown = app::DisplayText(path);
    EXPECT_EQ(WithoutBreaks(shown), path);
    // The counter resets only at LF, so the CR before it also counts toward the 65 units.
    std::size_t line = 0;
    for (char16_t c : shown) {
      line = c == u'\n' ? 0 : line + 1;
      EXPECT_LE(line, 65u);
    }
  }
  // A short path with separators stays on one line; a line ends after a separator where one is in reach.
  EXPECT_EQ(app::DisplayText(cases[0]), cases[0]);
  // A break right after a backslash shows that a line ends at a separator when one lies within
  // reach.
  EXPECT_NE(app::DisplayText(cases[1]).find(u"\\\r\n"), std::u16string::npos);
}

TEST(DisplayText, HiddenCharactersAreReplacedAndHugeTextElided) {
  // CR, LF, tab, the right-to-left override U+202E and NUL each become one U+FFFD, one for one,
  // and a text this short needs no wrapping.
  EXPECT_EQ(app::DisplayText(u"C:\\a\r\nb\t\u202Eexe.txt" + std::u16string(1, u'\0')),
            u"C:\\a\uFFFD\uFFFDb\uFFFD\uFFFDexe.txt\uFFFD");
  // The path is 32007 units long. The first and last 1024 are kept, and the marker between them
  // gives the number left out: 32007 - 2048 = 29959. The result, with its line breaks, stays under
  // 2300 units.
  const std::u16string huge = u"C:\\" + std::u16string(32000, u'a') + u".exe";
  const std::u16string shown = app::DisplayText(huge);
  EXPECT_LT(shown.size(), 2300u);
  EXPECT_TRUE(WithoutBreaks(shown).starts_with(huge.substr(0, 1024)));
  EXPECT_TRUE(WithoutBreaks(shown).ends_with(huge.substr(huge.size() - 1024)));
  EXPECT_NE(shown.find(u"\u2026 " + ui::FromAscii(std::to_string(huge.size() - 2048)) + u" \u2026"), std::u16string::npos);
}

using UnregisterReport = English;

TEST_F(UnregisterReport, SaysWhatWasLeftAndWhy) {
  // The scheme name and the executable path give the key paths named in the report.
  const qx::utils::TCustomScheme scheme(u"korvalcoin", u"C:\\K\\krvl-scheme.exe");
  // Success with no keys left gives the plain success text; failure gives the failure text and
  // sets Error.
  auto report = app::UnregisterReport(scheme, {true, {}}, messages);
  EXPECT_FALSE(report.Error);
  EXPECT_EQ(report.Text, Text(app::MSG_UNREGISTER_SUCCEEDED));
  report = app::UnregisterReport(scheme, {false, {}}, messages);
  EXPECT_TRUE(report.Error);
  EXPECT_EQ(report.Text, Text(app::MSG_UNREGISTER_FAILED));

  // Each key left behind is listed as its full key path, followed on the next line, indented two
  // spaces, by the owner's MSG_OWNER_ text. The application key is named after the executable's
  // file name. Leaving keys is not an error, and the success text is left out.
  report = app::UnregisterReport(
      scheme, {true, {{TSchemeCommand::UserScheme, kOther}, {TSchemeCommand::Application, kUnknown}}}, messages);
  EXPECT_FALSE(report.Error);
  EXPECT_EQ(ui::ToUtf8(report.Text),
            ui::ToUtf8(Format(app::MSG_UNREGISTER_LEFT_KEYS,
                              u"HKEY_CURRENT_USER\\SOFTWARE\\Classes\\korvalcoin\r\n  another program: C:\\Other "
                              u"Wallet\\other.exe\r\nHKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\Applications\\krvl-"
                              u"scheme.exe\r\n  unknown (the command cannot be read)")));
  EXPECT_EQ(report.Text.find(u"Successfully"), std::u16string::npos);
  report = app::UnregisterReport(scheme, {true, {{TSchemeCommand::MachineScheme, kMissing}}}, messages);
  EXPECT_NE(report.Text.find(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\korvalcoin\r\n  a program that no longer exists: D:\\Gone\\old.exe"),
            std::u16string::npos);
}

// Records each URI it is asked to open and reports it as opened, so the test can see which
// settings page would be shown.
class FakeSettingsPage : public app::ISettingsPageService {
 public:
  bool OpenSettingsPage(const std::u16string& iUri) override {
    opened.push_back(iUri);
    return true;
  }
  std::vector<std::u16string> opened;
};

class AfterRegister : public English {
 protected:
  testsupport::ScopedFake<ui::IMessageDialogService, testsupport::FakeDialogs> dialogService;
  testsupport::ScopedFake<app::ISettingsPageService, FakeSettingsPage> pageService;
  testsupport::FakeDialogs& dialogs = *dialogService.fake;
  FakeSettingsPage& page = *pageService.fake;
  int restartAsked = 0;
  // Passes a callback that counts restart questions instead of asking.
  void Run(const std::u16string& foreignChoice) {
    app::AfterRegister(foreignChoice, messages, [this] { ++restartAsked; });
  }
};

TEST_F(AfterRegister, WithoutAForeignChoiceOnlyTheRestartQuestionFollows) {
  Run(u"");
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_TRUE(page.opened.empty());
  EXPECT_EQ(restartAsked, 1);
}

TEST_F(AfterRegister, AForeignChoiceIsToldAndYesOpensTheDefaultAppsPage) {
  // Both answers run on the same fixture: the shown dialogs are cleared each time, but opened
  // pages and the restart count add up.
  for (ui::TModalResult answer : {ui::mrNo, ui::mrYes}) {
    dialogs.shown.clear();
    dialogs.answer = answer;
    Run(u"OtherWallet.Url");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, Format(app::MSG_DEFAULT_APP_ELSEWHERE, u"OtherWallet.Url"));
    EXPECT_EQ(dialogs.shown[0].buttons, ui::MsgDlgBtn::Yes | ui::MsgDlgBtn::No);
  }
  // Only the Yes answer opened the default apps page, yet the restart question followed both
  // answers.
  EXPECT_EQ(page.opened, std::vector<std::u16string>{u"ms-settings:defaultapps"});
  EXPECT_EQ(restartAsked, 2);
}

}  // namespace
