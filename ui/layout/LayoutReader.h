#pragma once
// Reads a window layout (our JSON resource format) into a control tree and
// the window's settings. Event handlers are named in the layout and bound by
// the form that loads it.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ui/controls/Layout.h"
#include "ui/core/Control.h"
#include "ui/layout/FormSettings.h"
#include "ui/style/Translation.h"

namespace ui {

struct THandlerBinding {
  TControl* control;  // null for the form's own events
  std::string event;  // "onClick", "onCreate", ...
  std::u16string handler;
};

struct TFormLayout {
  TFormSettings settings;
  std::unique_ptr<TLayout> root;  // the client area
  std::optional<TLang> lang;
  std::vector<THandlerBinding> handlers;
};

// Throws std::runtime_error (or nlohmann::json's exceptions) on a malformed layout.
TFormLayout ReadLayout(const nlohmann::json& layout);

}  // namespace ui
