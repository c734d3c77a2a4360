// The generator's accessible objects in this process: edits named by their
// labels, the check box and combo box and their events, the open list, and
// the "Copied" notice as an alert.
#include "AccessibleTest.Win.h"
#include "forms/uCreateBIPForm.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/ListBox.h"

namespace {

using namespace accessible_test;

// Runs the shared fixture first, so the main window exists, then builds the generator form from
// its resource and shows it. TearDown destroys the generator before the shared teardown closes the
// main window.
class GeneratorObjects : public AccessibleObjects {
 protected:
  void SetUp() override {
    AccessibleObjects::SetUp();
    generator = std::make_unique<forms::TfrmCreateBIP>();
    generator->Create(testsupport::SourceResourceJson(u"frmCreateBIP"));
    generator->Show();
    testsupport::PumpFor(50ms);
  }
  void TearDown() override {
    if (generator) generator->Destroy();
    generator.reset();
    AccessibleObjects::TearDown();
  }
  std::unique_ptr<forms::TfrmCreateBIP> generator;
};

TEST_F(GeneratorObjects, EditsAreNamedByTheirLabelsAndTheRestByTheirTexts) {
  Object o(Wnd(*generator));
  ASSERT_NE(o.get(), nullptr);
  struct Want {
    const char16_t* name;
    LONG role;
  } want[] = {
      {u"KORVALCOIN Address", ROLE_SYSTEM_TEXT}, {u"Amount", ROLE_SYSTEM_TEXT},
      {u"Label (Optional)", ROLE_SYSTEM_TEXT},   {u"Message (Optional)", ROLE_SYSTEM_TEXT},
      {u"KIP21", ROLE_SYSTEM_CHECKBUTTON},       {u"Generate", ROLE_SYSTEM_PUSHBUTTON},
      {u"Close", ROLE_SYSTEM_PUSHBUTTON},
  };
  for (const auto& w : want) {
    // Names come through T, so they match the tree in whatever language the process runs.
    const LONG id = IdOf(o.get(), T(w.name));
    ASSERT_GT(id, 0) << ui::ToUtf8(w.name);
    EXPECT_EQ(Read(o.get(), id).role, w.role) << ui::ToUtf8(w.name);
  }
  // The edit's own object, as a screen reader reaches it at the edit's focus.
  IDispatch* child = nullptr;
  // Asks for the Amount edit's own object. A screen reader reaches it there when the edit has
  // focus, and it must carry the same name and role as the tree entry.
  ASSERT_EQ(o->get_accChild(Id(IdOf(o.get(), T(u"Amount"))), &child), S_OK);
  IAccessible* edit = nullptr;
  ASSERT_EQ(child->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&edit)), S_OK);
  // The IDispatch reference is released once the IAccessible one is held, and that one is released
  // after use.
  child->Release();
  EXPECT_EQ(Read(edit, CHILDID_SELF).name, T(u"Amount"));
  EXPECT_EQ(Read(edit, CHILDID_SELF).role, ROLE_SYSTEM_TEXT);
  edit->Release();
  // Hidden until a copy: the notice is not in the tree.
  EXPECT_EQ(IdOf(o.get(), T(u"Copied")), -1);
  // The role filter picks the combo box among children carrying that name. Its value is the
  // selected text, JPY before any change.
  const Node combo = Read(o.get(), IdOf(o.get(), T(u"AmountType (Optional)"), ROLE_SYSTEM_COMBOBOX));
  EXPECT_EQ(combo.role, ROLE_SYSTEM_COMBOBOX);
  EXPECT_EQ(combo.value, u"JPY");
}

TEST_F(GeneratorObjects, CheckBoxAndComboBoxActionsAreAnnounced) {
  EventLog events;
  HWND w = Wnd(*generator);
  Object o(w);
  ASSERT_NE(o.get(), nullptr);
  const LONG box = IdOf(o.get(), T(u"KIP21"));
  auto& kip21 = generator->Component<ui::TCheckBox>(u"chbxKIP21");
  const bool was = kip21.IsChecked();
  // The check box's default action toggles it. The new state and a state-change event for its
  // child id must follow.
  ASSERT_EQ(o->accDoDefaultAction(Id(box)), S_OK);
  EXPECT_TRUE(testsupport::PumpUntil([&] { return kip21.IsChecked() != was; }));
  EXPECT_EQ((Read(o.get(), box).state & STATE_SYSTEM_CHECKED) != 0, !was);
  EXPECT_TRUE(testsupport::PumpUntil([&] { return events.Seen(w, EVENT_OBJECT_STATECHANGE, box); }));

  auto& combo = generator->Component<ui::TComboBox>(u"cmbbxAmountType");
  // The combo box is enabled before it takes focus. Its focus event is then expected for its own
  // child id.
  combo.Enabled = true;
  generator->SetFocused(&combo);
  generator->Invalidate();
  const LONG id = IdOf(o.get(), T(u"AmountType (Optional)"), ROLE_SYSTEM_COMBOBOX);
  EXPECT_TRUE(testsupport::PumpUntil([&] { return events.Seen(w, EVENT_OBJECT_FOCUS, id); }));
  EXPECT_TRUE(Read(o.get(), id).state & STATE_SYSTEM_COLLAPSED);
  // The default action of a closed combo box drops the list down, which flips the state from
  // collapsed to expanded.
  ASSERT_EQ(o->accDoDefaultAction(Id(id)), S_OK);
  EXPECT_TRUE(testsupport::PumpUntil([&] { return combo.DroppedDown(); }));
  EXPECT_TRUE(Read(o.get(), id).state & STATE_SYSTEM_EXPANDED);
  // The list is closed again before the test ends.
  combo.CloseUp(false);
  testsupport::PumpFor(30ms);
}

// The open list is a window of its own: a list of list items in the list's
// order, the highlighted row selected, and the highlight followed as it moves.
TEST_F(GeneratorObjects, TheOpenListIsAListOfItemsWithTheHighlightedOneSelected) {
  auto& combo = generator->Component<ui::TComboBox>(u"cmbbxAmountType");
  combo.Enabled = true;
  combo.DropDown();
  HWND popup = nullptr;
  ASSERT_TRUE(testsupport::PumpUntil([&] {
    for (HWND p = FindWindowExW(nullptr, nullptr, ui::kFormWindowClass, nullptr); p;
         p = FindWindowExW(nullptr, p, ui::kFormWindowClass, nullptr)) {
      // The list is found as a visible form window owned by the generator that is neither the
      // generator nor the main window.
      if (p != Wnd(*generator) && p != Wnd(*main) && IsWindowVisible(p) && GetWindow(p, GW_OWNER) == Wnd(*generator)) popup = p;
    }
    return popup != nullptr;
  }));
  Object o(popup);
  ASSERT_NE(o.get(), nullptr);
  // Rows are the list-item children; the first child is the list itself.
  const auto items = [&] {
    std::vector<Node> rows;
    for (const Node& n : Children(o.get())) {
      if (n.role == ROLE_SYSTEM_LISTITEM) rows.push_back(n);
    }
    return rows;
  };
  const std::vector<Node> kids = Children(o.get());
  ASSERT_FALSE(kids.empty());
  EXPECT_EQ(kids[0].role, ROLE_SYSTEM_LIST);
  std::vector<std::u16string> names, selected;
  for (const Node& n : items()) {
    names.push_back(n.name);
    EXPECT_TRUE(n.state & STATE_SYSTEM_SELECTABLE) << ui::ToUtf8(n.name);
    if (n.state & STATE_SYSTEM_SELECTED) selected.push_back(n.name);
  }
  // Row names must equal the combo's items in the same order, untranslated, and only the current
  // item, JPY, may be selected.
  EXPECT_EQ(names, combo.Items);
  EXPECT_EQ(selected, std::vector<std::u16string>{u"JPY"});
  // A shown row lies inside the list on the screen.
  const Node jpy = items()[static_cast<std::size_t>(combo.ItemIndex)];
  EXPECT_GT(jpy.at.bottom, jpy.at.top);
  // The row's screen rectangle must fall inside the list's rectangle.
  EXPECT_TRUE(jpy.at.top >= kids[0].at.top && jpy.at.bottom <= kids[0].at.bottom);

  // Step moves the highlight by one row; the selected row must follow it while ItemIndex itself
  // stays put, hence the +1.
  ASSERT_TRUE(combo.Step(1));
  selected.clear();
  for (const Node& n : items()) {
    if (n.state & STATE_SYSTEM_SELECTED) selected.push_back(n.name);
  }
  EXPECT_EQ(selected, std::vector<std::u16string>{combo.Items[static_cast<std::size_t>(combo.ItemIndex) + 1]});

  // A row's default action picks it and closes the list, a row out of view too.
  const LONG aud = IdOf(o.get(), u"AUD", ROLE_SYSTEM_LISTITEM);
  BSTR action = nullptr;
  // A row's default action is named Select, and running it must pick the row and close the list,
  // even for a row scrolled out of view.
  ASSERT_EQ(o->get_accDefaultAction(Id(aud), &action), S_OK);
  EXPECT_EQ(Take(action), u"Select");
  int changes = 0;
  combo.OnChange = [&] { ++changes; };
  ASSERT_EQ(o->accDoDefaultAction(Id(aud)), S_OK);
  EXPECT_TRUE(testsupport::PumpUntil([&] { return !combo.DroppedDown(); }));
  EXPECT_EQ(combo.Text(), u"AUD");
  // OnChange must fire exactly once for one pick.
  EXPECT_EQ(changes, 1);
  testsupport::PumpFor(30ms);
}

TEST_F(GeneratorObjects, TheCopiedNoticeIsAnAlert) {
  EventLog events;
  HWND w = Wnd(*generator);
  Object o(w);
  ASSERT_NE(o.get(), nullptr);
  generator->FindControl(u"rectCopied")->Visible = true;
  generator->Invalidate();
  // The notice enters the tree only once it is visible, and the alert event carries its new child
  // id.
  EXPECT_TRUE(testsupport::PumpUntil([&] { return IdOf(o.get(), T(u"Copied")) > 0; }));
  EXPECT_TRUE(testsupport::PumpUntil([&] { return events.Seen(w, EVENT_SYSTEM_ALERT, IdOf(o.get(), T(u"Copied"))); }));
}

}  // namespace
