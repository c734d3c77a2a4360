#pragma once
// A form as a screen reader reads it: its described controls in one flat list
// (the tab order first, then the rest from the top left), and what changed
// between two looks at it, for the host to announce.
#include <vector>

#include "ui/core/Accessibility.h"

namespace ui {

class Form;
class TControl;

// Shown controls with a role; the place in the list plus one is the child id.
std::vector<TControl*> AccessibleControls(Form& form);

enum class TAccessibleEvent { Focus, StateChange, NameChange, ValueChange, Alert, Reorder };

struct TAccessibleChange {
  TAccessibleEvent Event;
  int Child;  // 0: the form itself

  bool operator==(const TAccessibleChange&) const = default;
};

// Remembers the tree as last announced; each Update tells what changed since.
class TAccessibleWatch {
 public:
  // The first look only takes the tree in.
  std::vector<TAccessibleChange> Update(Form& form);

 private:
  bool started_ = false;
  std::vector<const TControl*> controls_;
  std::vector<TAccessibleInfo> infos_;
  const TControl* focused_ = nullptr;
};

}  // namespace ui
