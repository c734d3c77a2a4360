/*
 * Tests for the QR window's helpers: how QRCodeFileName turns a payment link into a PNG file name,
 * and a check that every text constant the window uses has a non-empty Japanese entry in the main
 * form's language table.
 */
#include "forms/uQRCodeForm.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/SourceResources.h"
#include "ui/style/Translation.h"

namespace {

// The address is the part between the scheme prefix and any '?'. Characters a file name cannot
// hold, and control characters such as the tab, are dropped, and trailing dots and spaces are
// trimmed. When nothing is left, the name falls back to qrcode.png.
TEST(QRCodeFileName, IsTheLinksAddressWithoutWhatAFileNameCannotHold) {
  const struct {
    std::u16string_view link, expected;
  } cases[] = {
      {u"korvalcoin:KAbc123?amount=1", u"KAbc123.png"},
      {u"korvalcoin:KAbc123", u"KAbc123.png"},
      {u"korvalcoin:K/A\\b*c?d", u"KAbc.png"},
      {u"korvalcoin:<>|\"", u"qrcode.png"},
      {u"korvalcoin:?amount=1", u"qrcode.png"},
      {u"", u"qrcode.png"},
      {u"korvalcoin:KA. .", u"KA.png"},
      {u"korvalcoin:\u30A2\t\u30C9", u"\u30A2\u30C9.png"},
  };
  // A u16string does not print readably in gtest, so a failure reports only the expected name's
  // length.
  for (const auto& c : cases) EXPECT_TRUE(forms::QRCodeFileName(c.link) == c.expected) << c.expected.size();
}

TEST(QRCodeFileName, ALongAddressIsCutWithoutSplittingACharacter) {
  // A cut at 100 units would fall between the two halves of the surrogate pair after the 99 'a's,
  // so the whole pair and everything after it must go.
  const std::u16string address = std::u16string(99, u'a') + u"\U0001F600" + std::u16string(50, u'b');
  EXPECT_TRUE(forms::QRCodeFileName(u"korvalcoin:" + address) == std::u16string(99, u'a') + u".png");
  // The expected size is a 100-unit address plus the four units of ".png".
  EXPECT_EQ(forms::QRCodeFileName(u"korvalcoin:" + std::u16string(500, u'k')).size(), 104u);
}

}  // namespace

namespace {

TEST(QRCodeTexts, EveryTextOfTheWindowHasItsJapaneseEntryInTheMainWindowsTable) {
  testsupport::InstallSourceResourceReader();
  const ui::TLang lang = ui::TLang::FromJson(testsupport::SourceResourceJson(u"frmMain")["lang"]);
  const auto& ja = lang.Languages().at(u"ja");
  for (std::u16string_view text : {forms::kQRCaption, forms::kQRCopyImage, forms::kQRSave, forms::kQRClose,
                                   forms::kQRTooLong, forms::kQRCopyFailed, forms::kQRSaveFailed, forms::kQRPngFilter,
                                   forms::kQRMenuShow, forms::kQRMenuCopy, forms::kQRMenuSave}) {
    // The Japanese table is searched as a sequence of key/text pairs, so a key counts only if it
    // matches exactly.
    const auto found = std::find_if(ja.begin(), ja.end(), [&](const auto& e) { return e.first == text; });
    EXPECT_TRUE(found != ja.end() && !found->second.empty()) << text.size();
  }
}

}  // namespace
