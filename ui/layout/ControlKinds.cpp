/*
 * Keeps a process-wide map from kind name to a maker and an optional property reader. Registering
 * a name again replaces its entry, making an unknown kind throws, and reading properties for an
 * unregistered kind does nothing.
 */
#include "ui/layout/ControlKinds.h"

#include <map>
#include <stdexcept>

namespace ui {
namespace {

struct TKind {
  TControlMaker maker;
  TPropertyReader reader;
};

std::map<std::string, TKind>& Kinds() {
  // A function-local static, so the map exists before its first registration.
  static std::map<std::string, TKind> kinds;
  return kinds;
}

}  // namespace

bool HasControlKind(const std::string& kind) { return Kinds().contains(kind); }

void RegisterControlKind(const std::string& kind, TControlMaker maker, TPropertyReader reader) {
  Kinds()[kind] = TKind{std::move(maker), std::move(reader)};
}

std::unique_ptr<TControl> MakeControlOfKind(const std::string& kind) {
  auto found = Kinds().find(kind);
  if (found == Kinds().end()) throw std::runtime_error("layout: unknown control kind " + kind);
  return found->second.maker();
}

void ReadKindProperties(const nlohmann::json& j, TControl& control) {
  auto found = Kinds().find(control.Kind());
  if (found != Kinds().end() && found->second.reader) found->second.reader(j, control);
}

}  // namespace ui
