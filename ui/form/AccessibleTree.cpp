#include "ui/form/AccessibleTree.h"

#include <algorithm>
#include <iterator>

#include "ui/form/Form.h"

namespace ui {
namespace {

bool Described(const TControl& c) { return c.AbsoluteVisible() && c.Accessible().Role != TAccessibleRole::None; }

bool IsListItem(const TControl& c) { return c.Accessible().Role == TAccessibleRole::ListItem; }

// What a change of the focus bit alone already says through the focus event.
constexpr std::uint32_t kFocusStates = asFocused;

}  // namespace

std::vector<TControl*> AccessibleControls(Form& form) {
  std::vector<TControl*> out;
  // Disabled tab stops keep their place, so child ids hold while states change.
  for (TControl* c : form.FocusOrder(true)) {
    if (Described(*c)) out.push_back(c);
  }
  std::vector<TControl*> rest;
  ForEachControl(form.Root(), [&](TControl& c) {
    if (Described(c) && !IsListItem(c) && std::find(out.begin(), out.end(), &c) == out.end()) rest.push_back(&c);
  });
  // Reading order: rows from the top, left to right within a row.
  std::stable_sort(rest.begin(), rest.end(), [](TControl* a, TControl* b) {
    const TRectF ra = a->AccessibleRect();
    const TRectF rb = b->AccessibleRect();
    return ra.Top != rb.Top ? ra.Top < rb.Top : ra.Left < rb.Left;
  });
  // A list's items follow it in the list's own order: rows scrolled out of
  // view have no place on the screen to sort by.
  for (TControl* c : rest) {
    out.push_back(c);
    if (c->Accessible().Role != TAccessibleRole::List) continue;
    for (const auto& item : c->Children()) {
      if (Described(*item) && IsListItem(*item)) out.push_back(item.get());
    }
  }
  return out;
}

std::vector<TAccessibleChange> TAccessibleWatch::Update(Form& form) {
  const std::vector<TControl*> now = AccessibleControls(form);
  std::vector<TAccessibleInfo> infos;
  infos.reserve(now.size());
  for (TControl* c : now) infos.push_back(c->Accessible());
  std::vector<TAccessibleChange> changes;
  const bool first = !started_;
  const bool sameTree = std::equal(now.begin(), now.end(), controls_.begin(), controls_.end());
  if (!first && !sameTree) changes.push_back({TAccessibleEvent::Reorder, 0});
  for (std::size_t i = 0; i < now.size() && !first; ++i) {
    const int child = static_cast<int>(i) + 1;
    const auto was = std::find(controls_.begin(), controls_.end(), now[i]);
    if (was == controls_.end()) {
      if (now[i]->Announced) changes.push_back({TAccessibleEvent::Alert, child});
      continue;
    }
    const TAccessibleInfo& before = infos_[static_cast<std::size_t>(was - controls_.begin())];
    if (before.Name != infos[i].Name) changes.push_back({TAccessibleEvent::NameChange, child});
    if ((before.States | kFocusStates) != (infos[i].States | kFocusStates)) {
      changes.push_back({TAccessibleEvent::StateChange, child});
    }
    if (before.Value != infos[i].Value) changes.push_back({TAccessibleEvent::ValueChange, child});
  }
  const TControl* focused = form.Focused();
  if (!first && focused != focused_) {
    const auto at = std::find(now.begin(), now.end(), focused);
    if (at != now.end()) changes.push_back({TAccessibleEvent::Focus, static_cast<int>(at - now.begin()) + 1});
  }
  started_ = true;
  controls_.assign(now.begin(), now.end());
  infos_ = std::move(infos);
  focused_ = focused;
  return changes;
}

}  // namespace ui
