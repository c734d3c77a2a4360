#pragma once
// Reading the values of a layout file: texts, colours, enums, flag sets and
// [left, top, right, bottom] bounds. Each throws std::runtime_error (or
// nlohmann::json's exceptions) on a malformed value.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/core/Types.h"

namespace ui::layout {

std::u16string Str(const nlohmann::json& j);
TAlphaColor ColorValue(const nlohmann::json& j);
TBounds BoundsValue(const nlohmann::json& j);
TSizeF SizeValue(const nlohmann::json& j);
TPointF PointValue(const nlohmann::json& j);

template <class E>
E EnumValue(const nlohmann::json& j, const std::map<std::string, E>& names) {
  auto found = names.find(j.get<std::string>());
  if (found == names.end()) throw std::runtime_error("layout: unknown value " + j.get<std::string>());
  return found->second;
}

std::uint32_t Flags(const nlohmann::json& j, const std::map<std::string, std::uint32_t>& names);

}  // namespace ui::layout
