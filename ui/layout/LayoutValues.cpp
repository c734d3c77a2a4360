/*
 * Converts single layout JSON values into toolkit types, reading texts as UTF-8 and throwing
 * std::runtime_error with the rejected text for values it cannot use.
 */
#include "ui/layout/LayoutValues.h"

#include "base/Text.h"
#include "ui/core/Color.h"

namespace ui::layout {

using nlohmann::json;

std::u16string Str(const json& j) { return FromUtf8(j.get<std::string>()); }

TAlphaColor ColorValue(const json& j) {
  auto c = ParseColor(j.get<std::string>());
  if (!c) throw std::runtime_error("layout: bad colour " + j.get<std::string>());
  return *c;
}

TBounds BoundsValue(const json& j) {
  // Anything but an array of exactly four entries is rejected; for example, [1, 2, 3] throws.
  if (!j.is_array() || j.size() != 4) throw std::runtime_error("layout: [left, top, right, bottom] expected");
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

// at() throws for a list shorter than two; extra items are ignored.
TSizeF SizeValue(const json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }

TPointF PointValue(const json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }

std::uint32_t Flags(const json& j, const std::map<std::string, std::uint32_t>& names) {
  std::uint32_t flags = 0;
  for (const auto& n : j) flags |= EnumValue(n, names);
  return flags;
}

}  // namespace ui::layout
