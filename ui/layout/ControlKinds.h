#pragma once
// The control kinds a layout may name. Each kind registers how to make a
// control and how to read its own layout properties (the ones every control
// shares are read by the layout reader). Main thread only.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/core/Control.h"

namespace ui {

using TControlMaker = std::function<std::unique_ptr<TControl>()>;
using TPropertyReader = std::function<void(const nlohmann::json&, TControl&)>;

bool HasControlKind(const std::string& kind);
// Adds or replaces a kind.
void RegisterControlKind(const std::string& kind, TControlMaker maker, TPropertyReader reader);
// A new control of `kind` with its properties read from `j`; throws
// std::runtime_error for an unknown kind.
std::unique_ptr<TControl> MakeControlOfKind(const std::string& kind);
void ReadKindProperties(const nlohmann::json& j, TControl& control);

// Template for a kind's registration: `T` made with new, `read` given a T&.
template <class T, class Read>
void RegisterControlKind(const std::string& kind, Read read) {
  RegisterControlKind(
      kind, [] { return std::make_unique<T>(); },
      [read](const nlohmann::json& j, TControl& c) { read(j, static_cast<T&>(c)); });
}

}  // namespace ui
