#include "forms/uQRCodeForm.h"

#include "payment/uBIP.h"

namespace forms {
namespace {

constexpr std::u16string_view kNotInFileNames = u"\\/:*?\"<>|";
constexpr std::size_t kMaxBaseName = 100;

}  // namespace

std::u16string QRCodeFileName(std::u16string_view link) {
  std::u16string base;
  for (char16_t c : payment::ReadPaymentLink(link).address) {
    if (c < u' ' || kNotInFileNames.find(c) != std::u16string_view::npos) continue;
    if (base.size() == kMaxBaseName) break;
    base += c;
  }
  // Never half a surrogate pair; Windows drops trailing dots and spaces from names.
  while (!base.empty() && (base.back() == u'.' || base.back() == u' ' || (base.back() >= 0xD800 && base.back() <= 0xDBFF)))
    base.pop_back();
  return (base.empty() ? std::u16string(u"qrcode") : base) + u".png";
}

}  // namespace forms
