/*
 * Checks the accessible view of a form built from kLayout. The tests cover which controls are
 * exposed and in what order, what each reports about itself, and which changes a TAccessibleWatch
 * reports between looks. Names lists the controls AccessibleControls yields, by name. The line
 * separator and the hidden label are not among them.
 */
#include "ui/form/AccessibleTree.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ui/controls/CheckBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Edit.h"
#include "ui/form/Form.h"

namespace {

using ui::TAccessibleChange;
using ui::TAccessibleEvent;
using ui::TAccessibleRole;

// Tab stops in the order 2, 0, 1 (one of them disabled), and plain texts
// whose reading order differs from the order in the layout.
const char* const kLayout = R"({
  "form": {"caption": "Tree", "clientWidth": 300, "clientHeight": 200},
  "children": [
    {"kind": "label", "name": "lblLow", "position": [8, 150], "size": [100, 17], "text": "Low"},
    {"kind": "button", "name": "btnB", "position": [8, 100], "size": [80, 25], "text": "B", "tabOrder": 2},
    {"kind": "label", "name": "lblName", "position": [8, 8], "size": [200, 17], "text": "Name"},
    {"kind": "edit", "name": "edtName", "position": [8, 28], "size": [200, 22], "tabOrder": 0},
    {"kind": "checkbox", "name": "chbx", "position": [8, 60], "size": [80, 20], "text": "Check", "tabOrder": 1,
     "enabled": false},
    {"kind": "line", "name": "lineSep", "position": [0, 90], "size": [300, 8]},
    {"kind": "label", "name": "lblHidden", "position": [120, 150], "size": [80, 17], "text": "Hidden",
     "visible": false, "announced": true},
    {"kind": "label", "name": "lblRight", "position": [120, 100], "size": [80, 17], "text": "Right"}
  ]})";

class AccessibleTree : public ::testing::Test {
 protected:
  void SetUp() override { form.Create(nlohmann::json::parse(kLayout)); }
  std::vector<std::u16string> Names() {
    std::vector<std::u16string> out;
    for (ui::TControl* c : ui::AccessibleControls(form)) out.push_back(c->Name);
    return out;
  }
  ui::Form form;
};

TEST_F(AccessibleTree, TabStopsComeFirstInTabOrderEvenDisabledThenTheRestInReadingOrder) {
  // Tab stops come first by tabOrder 0, 1, 2: edtName, chbx, btnB. The labels follow top to
  // bottom: lblName at y 8, lblRight at y 100, lblLow at y 150.
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"edtName", u"chbx", u"btnB", u"lblName", u"lblRight", u"lblLow"}));
  // A disabled control keeps its child id when it is enabled.
  form.FindControl(u"chbx")->Enabled = true;
  EXPECT_EQ(Names()[1], u"chbx");
}

TEST_F(AccessibleTree, EachKindDescribesItselfAndAnEditIsNamedByTheLabelAboveIt) {
  const ui::TAccessibleInfo edit = form.FindControl(u"edtName")->Accessible();
  EXPECT_EQ(edit.Role, TAccessibleRole::Text);
  // The label just above the edit gives its name: lblName at y 8, over edtName at y 28.
  EXPECT_EQ(edit.Name, u"Name");
  // Only focusable is set, since nothing has focus yet.
  EXPECT_EQ(edit.States, ui::asFocusable);
  const ui::TAccessibleInfo box = form.FindControl(u"chbx")->Accessible();
  EXPECT_EQ(box.Role, TAccessibleRole::CheckButton);
  // Disabled drops focusable and leaves only unavailable.
  EXPECT_EQ(box.States, ui::asUnavailable);
  EXPECT_EQ(box.DefaultAction, u"Check");
  EXPECT_FALSE(form.FindControl(u"chbx")->DoDefaultAction()) << "a disabled control refuses";
  // A separator line has no role.
  EXPECT_EQ(form.FindControl(u"lineSep")->Accessible().Role, TAccessibleRole::None);
  // The button has nothing above it to name it; its own text does.
  EXPECT_EQ(form.FindControl(u"btnB")->Accessible().Name, u"B");
}

TEST_F(AccessibleTree, TheWatchReportsWhatChangedSinceItsLastLook) {
  ui::TAccessibleWatch watch;
  EXPECT_TRUE(watch.Update(form).empty()) << "the first look only takes the tree in";
  auto& box = form.Component<ui::TCheckBox>(u"chbx");
  box.Enabled = true;
  // Enabling and checking the box together give a single StateChange.
  box.SetChecked(true);
  form.SetFocused(&box);
  form.Component<ui::TTextControl>(u"btnB").Text = u"Renamed";
  // Child ids are 1-based positions in that order: chbx is 2 and btnB is 3. The focus moves to 2.
  EXPECT_EQ(watch.Update(form), (std::vector<TAccessibleChange>{{TAccessibleEvent::StateChange, 2},
                                                                {TAccessibleEvent::NameChange, 3},
                                                                {TAccessibleEvent::Focus, 2}}));
  // Nothing changed since the last look, so nothing is reported.
  EXPECT_TRUE(watch.Update(form).empty());
  form.FindControl(u"lblHidden")->Visible = true;
  // An announced notice appears: last in reading order, right of lblLow.
  EXPECT_EQ(watch.Update(form), (std::vector<TAccessibleChange>{{TAccessibleEvent::Reorder, 0},
                                                                {TAccessibleEvent::Alert, 7}}));
}

}  // namespace
