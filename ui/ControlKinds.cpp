/*
 * Holds one process-wide table from kind name to a maker and an optional property reader. The
 * first use fills it with the standard kinds, so a later registration under the same name replaces
 * one. MakeControlOfKind builds a control by name, and ReadKindProperties hands JSON to the reader
 * registered for a control's kind.
 */
#include "ui/ControlKinds.h"

#include <map>
#include <stdexcept>

#include "ui/StandardControls.h"

namespace ui {
namespace {

struct TKind {
  TControlMaker maker;
  TPropertyReader reader;
};

std::map<std::string, TKind>& Table() {
  static std::map<std::string, TKind> kinds;
  return kinds;
}

// The toolkit's own kinds come first, so a later registration can replace one.
std::map<std::string, TKind>& Kinds() {
  // The flag is set before RegisterStandardControls runs, so any Kinds() call made during it goes
  // straight to the table instead of registering again.
  static bool standard = false;
  if (!standard) {
    standard = true;
    RegisterStandardControls();
  }
  return Table();
}

}  // namespace

void RegisterControlKind(const std::string& kind, TControlMaker maker, TPropertyReader reader) {
  Kinds()[kind] = TKind{std::move(maker), std::move(reader)};
}

std::unique_ptr<TControl> MakeControlOfKind(const std::string& kind) {
  auto found = Kinds().find(kind);
  // An unknown kind is an error, unlike in ReadKindProperties, where an unknown kind or one with
  // no reader is skipped silently.
  if (found == Kinds().end()) throw std::runtime_error("layout: unknown control kind " + kind);
  return found->second.maker();
}

void ReadKindProperties(const nlohmann::json& j, TControl& control) {
  auto found = Kinds().find(control.Kind());
  if (found != Kinds().end() && found->second.reader) found->second.reader(j, control);
}

}  // namespace ui
