#pragma once
// Controls that show a text in a font taken from their style.
#include <cstdint>
#include <string>
#include "ui/core/Control.h"

namespace ui {

class TStyleBook;

// `own` with the attributes in `styled` taken from the named style.
TTextSettings ResolveTextSettings(TTextSettings own, std::uint32_t styled, const TStyleBook* book,
                                  const std::string& style);

// A control that shows a text in a font.
class TTextControl : public TControl {
 public:
  using TControl::TControl;
  std::u16string Text;
  TTextSettings TextSettings;
  std::uint32_t StyledSettings = kAllStyledSettings;
  bool AutoTranslate = true;

  // The text as shown: translated when AutoTranslate is set.
  const std::u16string& DisplayText() const;
  // TextSettings with the styled attributes taken from the style.
  TTextSettings ResolvedTextSettings(const TStyleBook* style) const;

 protected:
  void PaintText(const TPaintContext& ctx, const TRectF& r, float opacity) const;
};

}  // namespace ui
