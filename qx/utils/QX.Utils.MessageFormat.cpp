/*
 * Scans the format once and copies it to out, with a separate index for the next unused argument.
 */
#include "qx/utils/QX.Utils.MessageFormat.h"

namespace qx {
namespace {

constexpr std::size_t kMaxPrecisionDigits = 2;

}  // namespace

std::u16string FormatMessageText(std::u16string_view iFormat, const std::vector<TMessageArg>& iArgs,
                                 const TFormatSettings& iSettings) {
  std::u16string out;
  std::size_t next = 0;
  std::size_t i = 0;
  while (i < iFormat.size()) {
    if (iFormat[i] != u'%') {
      out += iFormat[i++];
      continue;
    }
    if (iFormat.substr(i, 2) == u"%%") {
      out += u'%';
      i += 2;
      continue;
    }
    // A %s whose next argument is a number is not filled. The '%' is copied below and the argument
    // stays unused for later placeholders.
    if (iFormat.substr(i, 2) == u"%s" && next < iArgs.size() && !iArgs[next].isNumber) {
      out += iArgs[next++].text;
      i += 2;
      continue;
    }
    // "%.Nf" with one or two digits N.
    if (iFormat.substr(i, 2) == u"%." && next < iArgs.size() && iArgs[next].isNumber) {
      std::size_t j = i + 2;
      int decimals = 0;
      // At most two digits are read, so "%.123f" stops at '3', finds no 'f' and is copied as
      // written.
      while (j < iFormat.size() && j < i + 2 + kMaxPrecisionDigits && iFormat[j] >= u'0' && iFormat[j] <= u'9') {
        decimals = decimals * 10 + (iFormat[j++] - u'0');
      }
      if (j > i + 2 && j < iFormat.size() && iFormat[j] == u'f') {
        // With "Tea %.2f%%" and the number 3.5, this gives "Tea " followed by FloatToFixedText's
        // two-decimal text and then "%".
        out += FloatToFixedText(iArgs[next++].number, decimals, iSettings);
        i = j + 1;
        continue;
      }
    }
    out += iFormat[i++];
  }
  return out;
}

}  // namespace qx
