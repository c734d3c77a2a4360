#include <gtest/gtest.h>

#include "base/Text.h"
#include "payment/uBIP.Dispatch.h"
#include "payment/uCoinMarketCap.h"
#include "qx/utils/QX.Utils.QRCode.h"

namespace {

constexpr std::size_t kMaxLabel = 32 * 1024;

// Whatever the generator makes, the QR layer gives a code exactly when the
// link's UTF-8 fits the largest version at level M, and never throws.
bool GivesCodeExactlyWhenItFits(std::u16string_view label, std::u16string_view currency) {
  const std::u16string link = payment::TBIPUtils::CreateKIP21(u"KAbc123", u"0.5", label, u"msg", u"1000", currency);
  return qx::EncodeQRCode(link).has_value() == (ui::ToUtf8(link).size() <= qx::kQRMaxBytes);
}

TEST(QRCodeOfGeneratedLinks, EveryCurrencyGivesACode) {
  for (std::u16string_view currency : payment::CMC_CURRENCIES) {
    EXPECT_TRUE(GivesCodeExactlyWhenItFits(u"\u652F\u6255\u3044 \u30C6\u30B9\u30C8 A", currency)) << ui::ToUtf8(currency);
    EXPECT_TRUE(qx::EncodeQRCode(payment::TBIPUtils::CreateKIP21(u"KAbc123", u"", u"", u"", u"1", currency)));
  }
}

TEST(QRCodeOfGeneratedLinks, LongLabelsGiveACodeOrTooLongAroundTheLimit) {
  // "a" stays one byte in the link, so the lengths cross the limit one by one.
  const std::u16string base = payment::TBIPUtils::CreateKIP21(u"KAbc123", u"0.5", u"", u"msg", u"1000", u"JPY");
  const std::size_t room = qx::kQRMaxBytes - base.size() - std::u16string_view(u"&label=").size();
  for (std::size_t n : {room - 1, room, room + 1, kMaxLabel}) {
    EXPECT_TRUE(GivesCodeExactlyWhenItFits(std::u16string(n, u'a'), u"JPY")) << n;
  }
  EXPECT_TRUE(qx::EncodeQRCode(payment::TBIPUtils::CreateKIP21(u"KAbc123", u"0.5", std::u16string(room, u'a'), u"msg",
                                                                u"1000", u"JPY")));
  for (const std::u16string& label : {std::u16string(kMaxLabel, u'\u3042'), std::u16string(kMaxLabel, u'\xD800'),
                                      std::u16string(kMaxLabel, u' ')}) {
    EXPECT_TRUE(GivesCodeExactlyWhenItFits(label, u"USD")) << label.size();
  }
}

}  // namespace
