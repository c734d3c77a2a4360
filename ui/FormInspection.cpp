/*
 * Serialises a form into a JSON string. DescribeForm walks each child of the form's root, and
 * Describe appends one flat object per control in pre-order, a control before its children, so
 * nesting shows only through bounds. The result also carries the caption and the focused control's
 * name, which is empty when nothing has focus.
 */
#include "ui/FormInspection.h"

#include <nlohmann/json.hpp>

#include "ui/CheckBox.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Text.h"

namespace ui {
namespace {

void Describe(const TControl& c, nlohmann::json& out) {
  const TRectF r = c.AbsoluteRect();
  nlohmann::json item{{"name", ToUtf8(c.Name)},
                      {"kind", c.Kind()},
                      {"enabled", c.Enabled},
                      {"opacity", c.Opacity},
                      {"visible", c.Visible},
                      {"bounds", {r.Left, r.Top, r.Right, r.Bottom}}};
  // A control that matches both the text-control and edit casts ends with the edit's Text(),
  // because that assignment runs second.
  if (auto* t = dynamic_cast<const TTextControl*>(&c)) item["text"] = ToUtf8(t->DisplayText());
  if (auto* e = dynamic_cast<const TCustomEdit*>(&c)) item["text"] = ToUtf8(e->Text());
  if (auto* b = dynamic_cast<const TCheckBox*>(&c)) item["checked"] = b->IsChecked();
  out.push_back(std::move(item));
  for (const auto& k : c.Children()) Describe(*k, out);
}

}  // namespace

std::string DescribeForm(Form& form) {
  nlohmann::json controls = nlohmann::json::array();
  for (const auto& c : form.Root().Children()) Describe(*c, controls);
  const TControl* focused = form.Focused();
  nlohmann::json out{{"caption", ToUtf8(form.Settings().Caption)},
                     {"focused", focused ? ToUtf8(focused->Name) : std::string()},
                     {"controls", std::move(controls)}};
  return out.dump();
}

}  // namespace ui
