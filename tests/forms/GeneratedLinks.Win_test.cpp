#include <gtest/gtest.h>

#include "base/Text.h"
#include "payment/uBIP.Dispatch.h"
#include "qx/utils/QX.Utils.QRCode.Win.h"
#include "support/Process.Win.h"
#include "support/Unix.Win.h"

namespace {

// Generated links, the longest that fits among them, read back from the PNG
// as a phone would: byte for byte the link.
TEST(QRCodeOfGeneratedLinks, SavedCodesDecodeToExactlyTheLink) {
  const std::u16string label = u"\u652F\u6255\u3044 \u30C6\u30B9\u30C8 A";
  const std::u16string base = payment::TBIPUtils::CreateKIP21(u"KAbc123", u"0.5", u"", u"msg", u"1000", u"JPY");
  const std::size_t room = qx::kQRMaxBytes - base.size() - std::u16string_view(u"&label=").size();
  const std::u16string links[] = {
      payment::TBIPUtils::CreateKIP21(u"KAbc123", u"", label, u"", u"1000", u"JPY"),
      payment::TBIPUtils::CreateKIP21(u"KAbc123", u"0.5", label, label, u"12.5", u"EUR"),
      // An address is taken as typed, so raw UTF-8 reaches the code too.
      payment::TBIPUtils::CreateKIP21(u"K\u30A2\u30C9\u30EC\u30B9", u"1", u"", u"", u"", u""),
      payment::TBIPUtils::CreateKIP21(u"KAbc123", u"0.5", std::u16string(room, u'a'), u"msg", u"1000", u"JPY"),
  };
  testsupport::TempDir dir;
  for (std::size_t i = 0; i < std::size(links); ++i) {
    const auto modules = qx::EncodeQRCode(links[i]);
    ASSERT_TRUE(modules) << i;
    const std::u16string file = dir.File(ui::FromAscii(std::to_string(i)) + u".png");
    ASSERT_TRUE(qx::WriteQRPngFile(file, qx::RenderQRPixels(*modules, qx::kQRImagePixelsPerModule)));
    EXPECT_EQ(testsupport::DecodeQRImage(file), ui::ToUtf8(links[i])) << i;
  }
}

}  // namespace
