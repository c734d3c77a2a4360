#pragma once
// What a control is to a screen reader: role, name, value, states and its
// default action. The model decides all of it; hosts only translate it into
// their platform's accessibility interface.
#include <cstdint>
#include <string>

namespace ui {

// Controls without a role (layouts, lines, effects) are left out of the tree.
enum class TAccessibleRole { None, PushButton, CheckButton, StaticText, Graphic, ComboBox, List, ListItem, Text };

enum TAccessibleState : std::uint32_t {
  asUnavailable = 1u << 0,
  asFocusable = 1u << 1,
  asFocused = 1u << 2,
  asDefault = 1u << 3,
  asChecked = 1u << 4,
  asExpanded = 1u << 5,
  asCollapsed = 1u << 6,
  asSelectable = 1u << 7,
  asSelected = 1u << 8,
  asReadOnly = 1u << 9,
};

struct TAccessibleInfo {
  TAccessibleRole Role = TAccessibleRole::None;
  std::u16string Name;
  std::u16string Value;
  std::uint32_t States = 0;
  // Empty: the control has no default action.
  std::u16string DefaultAction;

  bool operator==(const TAccessibleInfo&) const = default;
};

}  // namespace ui
