/*
 * Stores one process-wide reader function and forwards each lookup to it, returning empty until
 * one is installed.
 */
#include "base/Resources.h"

namespace ui {
namespace {
TResourceReader& Reader() {
  static TResourceReader reader;
  return reader;
}
}  // namespace

// Affects later lookups only; installing an empty function makes every lookup empty again.
void SetResourceReader(TResourceReader reader) { Reader() = std::move(reader); }

std::optional<std::string> ReadResource(const std::u16string& name) {
  if (!Reader()) return std::nullopt;
  return Reader()(name);
}

}  // namespace ui
