#include "forms/uCreateBIPForm.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/ForcedQueue.h"
#include "support/FakeClipboard.h"
#include "support/ScopedService.h"
#include "support/SourceResources.h"
#include "support/StandInWindow.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Edit.h"
#include "ui/controls/FloatAnimation.h"
#include "ui/controls/RoundRect.h"

namespace {

// FilterAmount returns the filtered text and reports through its flag whether it put a zero before
// a leading point. For example, "a.b" loses both letters, leaving a leading point, so it gives
// "0." with the flag set. "1.2.3" keeps only the first point, giving "1.23". Full-width digits and
// superscripts are dropped.
TEST(AmountFilter, KeepsDigitsAndTheFirstPointAndPutsAZeroBeforeALeadingPoint) {
  const std::u16string full = u"\xFF11\xFF12";      // full-width 1 and 2
  const std::u16string pair = u"1\xD83D\xDE00" u"2";  // a surrogate pair between digits
  const struct {
    std::u16string in, out;
    bool zero;
  } cases[] = {
      {u"", u"", false},
      {u".", u"0.", true},
      {u".5", u"0.5", true},
      {u"0.5", u"0.5", false},
      {u"..", u"0.", true},
      {u"1.2.3", u"1.23", false},
      {u"-1,500", u"1500", false},
      {u"+7", u"7", false},
      {u"1e5", u"15", false},
      {u"abc", u"", false},
      {u" 1 2 ", u"12", false},
      {u"a.b", u"0.", true},
      {full, u"", false},
      {pair, u"12", false},
      {u"\xD800" u"5\xDC00", u"5", false},
      {u"\x00B9\x00B2", u"", false},  // superscripts are above "9"
      {std::u16string(u"1\0002", 3), u"12", false},
  };
  for (const auto& c : cases) {
    // The flag starts as the opposite of the expected value, so each case proves that FilterAmount
    // writes it in both directions.
    bool zero = !c.zero;
    EXPECT_TRUE(forms::FilterAmount(c.in, zero) == c.out) << testing::PrintToString(std::string(c.in.begin(), c.in.end()));
    EXPECT_EQ(zero, c.zero);
  }
  // A 32 K paste of mixed text keeps its digits in order.
  std::u16string big;
  // There are 8192 repeats of four characters, 32768 in all. They keep 8192 nines plus the first
  // point, which gives 8193 characters. That point follows the first 9, so the text starts "9.9".
  for (int i = 0; i < 8192; ++i) big += u"9a.,";
  bool zero = false;
  const std::u16string filtered = forms::FilterAmount(big, zero);
  EXPECT_EQ(filtered.size(), 8193u);
  EXPECT_EQ(filtered.substr(0, 3), u"9.9");
}

// Generate needs a non-empty address and either an amount or a ticked box with an amount in
// currency. Spaces count as text: the case of " " and " " passes. An amount in currency with the
// box unticked does not count.
TEST(GenerateRule, AddressAndEitherAmountOrATickedAmountInCurrency) {
  const struct {
    const char16_t* address;
    const char16_t* amount;
    bool kip21;
    const char16_t* amountExt;
    bool enabled;
  } cases[] = {
      {u"K1", u"", false, u"", false},      {u"K1", u"1", false, u"", true},
      {u"K1", u"", true, u"100", true},     {u"K1", u"", false, u"100", false},
      {u"", u"1", true, u"100", false},     {u"", u"", false, u"", false},
      {u" ", u" ", false, u"", true},       {u"K1", u"", true, u"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(forms::CanGenerate(c.address, c.amount, c.kip21, c.amountExt), c.enabled)
        << c.kip21 << " " << std::u16string(c.amount).size();
  }
}

// With the box unticked both fields are empty. With it ticked, an index of -1 keeps the amount but
// gives an empty currency type. Index 15 passes the given type text through.
TEST(GenerateRule, TheCurrencyFieldsPassOnlyWithTheBoxTicked) {
  const struct {
    bool kip21;
    int index;
    std::u16string ext, type;
  } cases[] = {
      {false, 15, u"", u""},
      {true, 15, u"100", u"JPY"},
      {true, -1, u"100", u""},
  };
  for (const auto& c : cases) {
    const forms::TKIP21Fields f = forms::KIP21Fields(c.kip21, u"100", c.index, u"JPY");
    EXPECT_TRUE(f.AmountExt == c.ext && f.AmountType == c.type) << c.kip21 << c.index;
  }
}

class GeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::InstallSourceResourceReader();
    form = std::make_unique<forms::TfrmCreateBIP>();
    form->Create(testsupport::SourceResourceJson(u"frmCreateBIP"));
  }
  void TearDown() override {
    form->Destroy();
    // Runs the queue until a pass does no work, so anything queued by Destroy finishes inside this
    // test.
    while (ui::RunForcedQueue() > 0) {
    }
  }
  template <class T>
  T& C(const char16_t* name) {
    return form->Component<T>(name);
  }
  // Sends each UTF-16 unit as a char event to the focused edit. This makes the form's own typing
  // path run rather than setting the text directly.
  void Type(const char16_t* edit, std::u16string_view text) {
    form->SetFocused(&C<ui::TCustomEdit>(edit));
    for (char16_t ch : text) {
      ui::TCharEvent e{ch};
      form->KeyChar(e);
    }
  }
  testsupport::ScopedStandInWindows windows;
  std::unique_ptr<forms::TfrmCreateBIP> form;
};

TEST_F(GeneratorTest, OpensEmptyWithJpySelectedTheGroupDisabledAndTheNoticeHidden) {
  EXPECT_EQ(form->Settings().ClientSize.Width, 400);
  EXPECT_EQ(form->Settings().ClientSize.Height, 565);
  EXPECT_EQ(form->Focused(), &C<ui::TCustomEdit>(u"edtAddress"));
  auto& combo = C<ui::TComboBox>(u"cmbbxAmountType");
  ASSERT_EQ(combo.Items.size(), 36u);
  EXPECT_EQ(combo.Text(), u"JPY");
  for (const char16_t* name : {u"edtAmountExt", u"cmbbxAmountType", u"lblAmountExt", u"lblAmountType"}) {
    EXPECT_FALSE(C<ui::TControl>(name).Enabled);
    EXPECT_EQ(C<ui::TControl>(name).Opacity, 0.5f);
  }
  EXPECT_FALSE(C<ui::TButton>(u"btnGenerate").Enabled);
  EXPECT_FALSE(C<ui::TButton>(u"btnCopy").Enabled);
  EXPECT_FALSE(C<ui::TRoundRect>(u"rectCopied").Visible);
  EXPECT_EQ(C<ui::TCustomEdit>(u"memoResult").Text(), u"");
  // The notice layer covers the window and centres the capsule in it.
  const ui::TRectF layer = C<ui::TControl>(u"layoutCopyBase").AbsoluteRect();
  EXPECT_EQ(layer.Width(), 400);
  EXPECT_EQ(layer.Height(), 565);
  const ui::TRectF notice = C<ui::TControl>(u"rectCopied").AbsoluteRect();
  // The capsule sits centred in the 400 by 565 layer. Its left and top margins of 91.5 and 258.5
  // make it 217 wide and 48 high.
  EXPECT_FLOAT_EQ(notice.Left, 91.5f);
  EXPECT_FLOAT_EQ(notice.Top, 258.5f);
  // The three bands of the window.
  EXPECT_EQ(C<ui::TControl>(u"layoutGenerateBase").AbsoluteRect().Top, 381);
  EXPECT_EQ(C<ui::TControl>(u"layoutResultBase").AbsoluteRect().Top, 437);
  const ui::TRectF copy = C<ui::TControl>(u"btnCopy").AbsoluteRect();
  const ui::TRectF exit = C<ui::TControl>(u"btnExit").AbsoluteRect();
  EXPECT_EQ(copy.Left, 8);
  EXPECT_EQ(exit.Right, 392);
  EXPECT_EQ(copy.Top, 529);
  EXPECT_EQ(C<ui::TControl>(u"memoResult").AbsoluteRect().Top, 465);
}

TEST_F(GeneratorTest, TabVisitsTheFieldsInTheWindowsKeyboardOrder) {
  C<ui::TCheckBox>(u"chbxKIP21").SetChecked(true);
  Type(u"edtAddress", u"K1");
  Type(u"edtAmount", u"1");
  // The ticked box enables the currency group, and the address and amount enable Generate. Copy is
  // enabled by hand, so every control in the order can take the focus.
  C<ui::TButton>(u"btnCopy").Enabled = true;
  form->SetFocused(&C<ui::TCustomEdit>(u"edtAddress"));
  const std::vector<std::u16string> order{u"edtAddress",      u"edtAmount",   u"edtLabel",   u"edtMessage",
                                          u"chbxKIP21",       u"edtAmountExt", u"cmbbxAmountType", u"btnGenerate",
                                          u"memoResult",      u"btnExit",     u"btnCopy",    u"edtAddress"};
  for (const auto& name : order) {
    ASSERT_NE(form->Focused(), nullptr);
    EXPECT_EQ(form->Focused()->Name, name);
    ui::TKeyEvent tab{ui::TVirtualKey::Tab};
    EXPECT_TRUE(form->KeyDown(tab));
  }
  // The last Tab went on to the amount; two back-tabs wrap to Copy.
  for (int i = 0; i < 2; ++i) {
    // From the amount, the first Shift+Tab goes back to the address and the second wraps round to
    // Copy.
    ui::TKeyEvent back{ui::TVirtualKey::Tab, ui::ssShift};
    form->KeyDown(back);
  }
  EXPECT_EQ(form->Focused()->Name, u"btnCopy");
}

TEST_F(GeneratorTest, TypingFollowsTheGenerateRuleAndTheAmountFilter) {
  auto& generate = C<ui::TButton>(u"btnGenerate");
  Type(u"edtAddress", u"K1");
  EXPECT_FALSE(generate.Enabled);
  Type(u"edtAmount", u".");
  EXPECT_EQ(C<ui::TCustomEdit>(u"edtAmount").Text(), u"0.");
  Type(u"edtAmount", u".5x");
  EXPECT_EQ(C<ui::TCustomEdit>(u"edtAmount").Text(), u"0.5");
  EXPECT_TRUE(generate.Enabled);
  // Space on the focused check box ticks it and enables the group.
  auto& box = C<ui::TCheckBox>(u"chbxKIP21");
  form->SetFocused(&box);
  ui::TKeyEvent down{ui::TVirtualKey::Space};
  form->KeyDown(down);
  ui::TKeyEvent up{ui::TVirtualKey::Space};
  form->KeyUp(up);
  EXPECT_TRUE(box.IsChecked());
  EXPECT_TRUE(C<ui::TControl>(u"edtAmountExt").Enabled);
  EXPECT_EQ(C<ui::TControl>(u"lblAmountType").Opacity, 1.0f);
}

TEST_F(GeneratorTest, GeneratePassesTheCurrencyOnlyWhileTheBoxIsTicked) {
  auto& memo = C<ui::TCustomEdit>(u"memoResult");
  auto& box = C<ui::TCheckBox>(u"chbxKIP21");
  box.SetChecked(true);
  Type(u"edtAddress", u"K1");
  Type(u"edtAmountExt", u"100");
  Type(u"edtLabel", u"a b");
  auto& generate = C<ui::TButton>(u"btnGenerate");
  ASSERT_TRUE(generate.Click());
  // The empty amount is left out of the link, and the label's space is encoded as %20.
  EXPECT_EQ(memo.Text(), u"korvalcoin:K1?amountExt=100&amountType=JPY&label=a%20b");
  EXPECT_TRUE(C<ui::TButton>(u"btnCopy").Enabled);
  // Unticked with text left in the currency edit: Generate is off, and with
  // an amount it builds the link without the currency fields.
  box.SetChecked(false);
  // Unticking leaves no amount in effect, so the rule turns Generate off even though the currency
  // edit still holds 100.
  EXPECT_FALSE(generate.Enabled);
  Type(u"edtAmount", u"2");
  ASSERT_TRUE(generate.Click());
  EXPECT_EQ(memo.Text(), u"korvalcoin:K1?amount=2&label=a%20b");
}

TEST_F(GeneratorTest, CopyPutsTheLinkOnTheClipboardAndRestartsTheFade) {
  auto& copy = C<ui::TButton>(u"btnCopy");
  auto& notice = C<ui::TRoundRect>(u"rectCopied");
  Type(u"edtAddress", u"K1");
  Type(u"edtAmount", u"1");
  C<ui::TButton>(u"btnGenerate").Click();
  // Without a clipboard service nothing happens.
  const testsupport::ScopedService<ui::IClipboardService> noClipboard;
  ASSERT_TRUE(copy.Click());
  EXPECT_FALSE(notice.Visible);

  const testsupport::ScopedFake<ui::IClipboardService, testsupport::FakeClipboard> clipboard;
  ASSERT_TRUE(copy.Click());
  EXPECT_EQ(clipboard.fake->set, (std::vector<std::u16string>{u"korvalcoin:K1?amount=1"}));
  EXPECT_TRUE(notice.Visible);
  auto& anim = C<ui::TFloatAnimation>(u"animOpacity");
  EXPECT_TRUE(anim.Running());
  EXPECT_EQ(notice.Opacity, 1.0f);
  // The fade runs from 1 to 0 over one second. Half a second in, at 100.5, the opacity is 0.5. At
  // 101.5, past the end, it is 0 and the animation stops, while the notice itself stays visible.
  anim.Start(100.0);
  anim.BeforePaint(100.5);
  EXPECT_NEAR(notice.Opacity, 0.5f, 1e-4);
  anim.BeforePaint(101.5);
  EXPECT_EQ(notice.Opacity, 0.0f);
  EXPECT_FALSE(anim.Running());
  EXPECT_TRUE(notice.Visible);
  anim.Start(102.0);  // a second copy starts again from full opacity
  EXPECT_EQ(notice.Opacity, 1.0f);
  // The notice is not hit-testable, so it takes no mouse input whether shown or faded.
  EXPECT_FALSE(notice.HitTest);
}

}  // namespace
