/*
 * Checks command-line switch normalisation and the version text for files without a version
 * resource.
 */
#include "qx/utils/QX.Utils.Application.Win.h"

#include <gtest/gtest.h>

#include "base/win/CommandLine.Win.h"
#include "support/Process.Win.h"

namespace {

TEST(NormalizeSwitch, LowerCasesThenStripsPrefixes) {
  // Leading dashes and slashes are stripped, inner ones and trailing blanks kept, and lowering
  // covers letters beyond ASCII.
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"--DUMMY", u"dummy"}, {u"/dummy", u"dummy"}, {u"-/-/Dummy", u"dummy"}, {u"dummy", u"dummy"},
      {u"-", u""},            {u"-a-b", u"a-b"},     {u"x/dummy", u"x/dummy"}, {u"", u""},
      {u"dummy ", u"dummy "}, {u"\u00C4BC", u"\u00E4bc"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(qx::utils::NormalizeSwitch(in), out);
}

TEST(GetFileProductVersion, IsUnknownWithoutAVersionResource) {
  // The test executable itself carries no version resource.
  EXPECT_EQ(qx::utils::GetFileProductVersion(ui::ParamStr(0)), u"unknown");
  EXPECT_EQ(qx::utils::GetFileProductVersion(testsupport::BinPath(u"no-such-file.exe")), u"unknown");
}

}  // namespace
