/*
 * Checks TStyleBook as loaded from the styleJet resource. Colours and numbers are looked up by
 * style name and key, and a style can pick up values from its parent. Lookups of missing entries,
 * or of a key that holds the other type, return an empty result. Books with a broken parent chain,
 * a non-object style or no name are rejected.
 */
#include "ui/style/StyleBook.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/SourceResources.h"

namespace {

// Each call parses the resource again and returns a new book.
std::shared_ptr<ui::TStyleBook> Jet() { return ui::TStyleBook::FromJson(testsupport::SourceResourceJson(u"styleJet")); }

TEST(StyleBook, JetCarriesTheDarkStyleValues) {
  auto jet = Jet();
  EXPECT_EQ(jet->Name(), u"styleJet");
  const struct {
    const char* style;
    const char* key;
    ui::TAlphaColor color;
  } colors[] = {
      {"backgroundstyle", "fill", 0xFF505050},  {"buttonstyle", "faceTop", 0xFF626262},
      {"buttonstyle", "faceBottom", 0xFF505050}, {"buttonstyle", "border", 0xFFA9A9A9},
      {"buttonstyle", "hot", 0xFF707070},       {"buttonstyle", "pressed", 0xFF404040},
      {"buttonstyle", "fontColor", 0xFFE0E0E0},  // inherited from textstyle
      {"labelstyle", "fontColor", 0xFFE0E0E0},
  };
  // The style and key go into the failure message so a bad entry can be told apart in the loop.
  for (const auto& c : colors) EXPECT_EQ(jet->Color(c.style, c.key), c.color) << c.style << "." << c.key;
  EXPECT_EQ(jet->Number("buttonstyle", "radius"), 3.0f);
  EXPECT_EQ(jet->Number("buttonstyle", "animationSeconds"), 0.2f);
  EXPECT_TRUE(jet->HasStyle("checkboxstylewithback"));
}

// Color and Number return an empty value rather than converting when a key holds the other type,
// so "radius" gives no colour and "border" gives no number.
TEST(StyleBook, MissingValuesAndWrongTypesGiveNothing) {
  auto jet = Jet();
  EXPECT_FALSE(jet->Color("nosuchstyle", "fill"));
  EXPECT_FALSE(jet->Color("buttonstyle", "nosuchkey"));
  EXPECT_FALSE(jet->Color("buttonstyle", "radius"));   // a number, not a colour
  EXPECT_FALSE(jet->Number("buttonstyle", "border"));  // a colour, not a number
}

TEST(StyleBook, MalformedBooksAreRejected) {
  // In order: a parent that does not exist, two styles that are each other's parent, a style that
  // is its own parent, a style that is not an object, and a book with no name. Each must throw
  // while it is being built.
  const char* bad[] = {
      R"({"name": "x", "styles": {"a": {"parent": "missing"}}})",
      R"({"name": "x", "styles": {"a": {"parent": "b"}, "b": {"parent": "a"}}})",
      R"({"name": "x", "styles": {"a": {"parent": "a"}}})",
      R"({"name": "x", "styles": {"a": 3}})",
      R"({"styles": {}})",
  };
  for (const char* text : bad) EXPECT_ANY_THROW(ui::TStyleBook::FromJson(nlohmann::json::parse(text))) << text;
}

}  // namespace
