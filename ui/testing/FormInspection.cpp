/*
 * Serialises a form's state into a JSON string. DescribeForm writes form-wide fields, then walks
 * the control tree depth-first through Describe. Describe appends one flat object per control in
 * pre-order, each parent before its children. Type-specific fields are added by separate
 * dynamic_casts, so a control matching several types gets each set, and a later match overwrites
 * an earlier "text".
 */
#include "ui/testing/FormInspection.h"

#include <nlohmann/json.hpp>

#include "base/Text.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Edit.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/TextControl.h"
#include "ui/form/Form.h"
#include "ui/form/Screen.h"

namespace ui {
namespace {

void Describe(const Form& form, const TControl& c, nlohmann::json& out) {
  const TStyleBook* style = form.Style();
  const TRectF r = c.AbsoluteRect();
  // Bounds are recorded twice: as the model's absolute rectangle and as mapped into the window's
  // client area by the form.
  const TRectF shown = form.ModelToClient(r);
  nlohmann::json item{{"name", ToUtf8(c.Name)},
                      {"kind", c.Kind()},
                      {"enabled", c.Enabled},
                      {"opacity", c.Opacity},
                      {"visible", c.Visible},
                      {"bounds", {r.Left, r.Top, r.Right, r.Bottom}},
                      // Where it shows in the window's client area (logical units).
                      {"client", {shown.Left, shown.Top, shown.Right, shown.Bottom}}};
  if (auto* t = dynamic_cast<const TTextControl*>(&c)) {
    item["text"] = ToUtf8(t->DisplayText());
    // Font size is resolved against the form's style book, so it reflects style values rather than
    // only the control's own setting.
    item["fontSize"] = t->ResolvedTextSettings(style).Size;
  }
  // For an edit that is also a text control, its edited text replaces the display text set above.
  if (auto* e = dynamic_cast<const TCustomEdit*>(&c)) item["text"] = ToUtf8(e->Text());
  if (auto* b = dynamic_cast<const TCheckBox*>(&c)) item["checked"] = b->IsChecked();
  if (auto* b = dynamic_cast<const TComboBox*>(&c)) {
    item["text"] = ToUtf8(b->Text());
    item["itemIndex"] = b->ItemIndex;
    item["droppedDown"] = b->DroppedDown();
  }
  if (auto* l = dynamic_cast<const TListBox*>(&c)) {
    item["itemHeight"] = l->ItemHeight;
    item["itemIndex"] = l->ItemIndex;
    item["topIndex"] = l->TopIndex();
  }
  out.push_back(std::move(item));
  // Recursion appends to the same array, so the output carries no nesting; order alone shows the
  // tree.
  for (const auto& k : c.Children()) Describe(form, *k, out);
}

}  // namespace

std::string DescribeForm(Form& form) {
  nlohmann::json controls = nlohmann::json::array();
  // The root itself is not described, only its descendants.
  for (const auto& c : form.Root().Children()) Describe(form, *c, controls);
  const TControl* focused = form.Focused();
  nlohmann::json out{{"caption", ToUtf8(form.Settings().Caption)},
                     {"focused", focused ? ToUtf8(focused->Name) : std::string()},
                     {"active", TScreen::Current().ActiveForm() == &form},
                     {"activations", form.ActivateCount()},
                     {"deactivations", form.DeactivateCount()},
                     {"popup", form.FormStyle() == TFormStyle::Popup},
                     {"scroll", {form.ScrollOffset().X, form.ScrollOffset().Y}},
                     {"controls", std::move(controls)}};
  return out.dump();
}

}  // namespace ui
