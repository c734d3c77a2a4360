#pragma once
// Message texts filled with their arguments: %s, %.Nf and %% are filled from
// the arguments in order; anything else, and a placeholder without a fitting
// argument, stays as written, so a catalogue text can never read past its
// arguments.
#include <string>
#include <string_view>
#include <vector>

#include "qx/utils/QX.Utils.FormatSettings.h"

namespace qx {

struct TMessageArg {
  std::u16string text;
  double number = 0;
  bool isNumber = false;
};

std::u16string FormatMessageText(std::u16string_view iFormat, const std::vector<TMessageArg>& iArgs,
                                 const TFormatSettings& iSettings);

}  // namespace qx
