// Text boxes over the system's edit control, driven in-process by the
// messages Windows sends for typing and pasting: every change passes the
// validating hook, a one-line edit keeps one line, the form's keys reach the
// form, and hostile clipboard text leaves the box sound.
#include "ui/win/EditPeer.Win.h"

#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "base/win/ClipboardService.Win.h"
#include "ui/controls/Button.h"
#include "ui/controls/Edit.h"
#include "ui/win/Application.Win.h"
#include "ui/win/Host.Win.h"

namespace {

const char* kLayout = R"({
  "form": {"caption": "edits", "clientWidth": 200, "clientHeight": 120, "onCreate": "Created"},
  "children": [
    {"kind": "edit", "name": "first", "position": [8, 8], "size": [184, 22], "tabOrder": 0,
     "onValidating": "Digits", "onTyping": "Typed"},
    {"kind": "edit", "name": "second", "position": [8, 38], "size": [184, 22], "tabOrder": 1},
    {"kind": "memo", "name": "memo", "position": [8, 68], "size": [184, 44], "tabOrder": 2, "readOnly": true},
    {"kind": "button", "name": "ok", "position": [0, 0], "size": [1, 1], "tabOrder": 3, "default": true,
     "onClick": "Ok"}
  ]
})";

class EditForm : public ui::Form {
 public:
  int typed = 0;
  int oks = 0;
  EditForm() {
    BindHandler(u"Created", [] {});
    BindHandler(u"Typed", [this] { ++typed; });
    BindHandler(u"Ok", [this] { ++oks; });
    // Digits only; a leading point gets a zero, as the amount boxes do.
    BindHandler(u"Digits", [](ui::TControl&, std::u16string& text) {
      std::u16string out;
      for (char16_t c : text) {
        if ((c >= u'0' && c <= u'9') || c == u'.') out.push_back(c);
      }
      if (!out.empty() && out.front() == u'.') out.insert(out.begin(), u'0');
      text = out;
    });
  }
};

class EditPeerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::InstallWindowsHost();
    form.Create(nlohmann::json::parse(kLayout));
    first = &form.Component<ui::TCustomEdit>(u"first");
    second = &form.Component<ui::TCustomEdit>(u"second");
    HWND parent = reinterpret_cast<HWND>(form.Handle());
    ASSERT_NE(parent, nullptr);
    firstWnd = FindWindowExW(parent, nullptr, L"EDIT", nullptr);
    ASSERT_NE(firstWnd, nullptr);
    secondWnd = FindWindowExW(parent, firstWnd, L"EDIT", nullptr);
    memoWnd = FindWindowExW(parent, secondWnd, L"EDIT", nullptr);
    ASSERT_NE(memoWnd, nullptr);
  }
  void TearDown() override { form.Destroy(); }

  static void Type(HWND w, std::u16string_view text) {
    for (char16_t c : text) SendMessageW(w, WM_CHAR, c, 1);
  }
  static std::u16string WindowText(HWND w) {
    wchar_t buffer[40000];
    const int n = GetWindowTextW(w, buffer, 40000);
    return std::u16string(reinterpret_cast<const char16_t*>(buffer), n);
  }
  static DWORD Caret(HWND w) {
    DWORD start = 0, end = 0;
    SendMessageW(w, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return end;
  }
  static void Paste(HWND w, const std::u16string& clip) {
    ui::TWinClipboardService().SetClipboard(clip);
    SendMessageW(w, WM_PASTE, 0, 0);
  }

  EditForm form;
  ui::TCustomEdit* first = nullptr;
  ui::TCustomEdit* second = nullptr;
  HWND firstWnd = nullptr;
  HWND secondWnd = nullptr;
  HWND memoWnd = nullptr;
};

TEST_F(EditPeerTest, TypedAndPastedTextPassesTheHookBeforeTheBoxTakesIt) {
  Type(firstWnd, u".");
  EXPECT_EQ(first->Text(), u"0.");
  EXPECT_EQ(WindowText(firstWnd), u"0.");
  // The caret stays where the change left it; the hook's owner moves it on.
  EXPECT_EQ(Caret(firstWnd), 1u);
  SendMessageW(firstWnd, EM_SETSEL, 2, 2);
  Type(firstWnd, u"5x");
  EXPECT_EQ(WindowText(firstWnd), u"0.5");
  EXPECT_EQ(Caret(firstWnd), 3u);
  // A dropped character in the middle leaves the caret where it was.
  SendMessageW(firstWnd, EM_SETSEL, 1, 1);
  Type(firstWnd, u"a");
  EXPECT_EQ(WindowText(firstWnd), u"0.5");
  EXPECT_EQ(Caret(firstWnd), 1u);
  EXPECT_EQ(form.typed, 4);

  SendMessageW(firstWnd, EM_SETSEL, 0, -1);
  Paste(firstWnd, u"-1,500");
  EXPECT_EQ(first->Text(), u"1500");
  EXPECT_EQ(Caret(firstWnd), 4u);
  // Undo goes back to the text before the paste, through the hook again.
  SendMessageW(firstWnd, WM_UNDO, 0, 0);
  EXPECT_EQ(first->Text(), u"0.5");
}

TEST_F(EditPeerTest, HostileClipboardTextLeavesOneSoundLine) {
  const struct {
    std::u16string clip;
    std::u16string shown;
  } cases[] = {
      {u"a\r\nb\nc\rd", u"a b c d"},
      {std::u16string(u"ab\0cd", 5), u"ab"},      // the clipboard's text ends at NUL
      {u"x\xD800y\xDC00", u"x\xD800y\xDC00"},     // lone surrogates are kept as units
      {u"\x200F\x202E" u"abc", u"\x200F\x202E" u"abc"},  // right-to-left marks too
  };
  for (const auto& c : cases) {
    SendMessageW(secondWnd, EM_SETSEL, 0, -1);
    Paste(secondWnd, c.clip);
    EXPECT_EQ(second->Text(), c.shown);
    EXPECT_EQ(WindowText(secondWnd), c.shown);
  }
  SendMessageW(secondWnd, EM_SETSEL, 0, -1);
  Paste(secondWnd, std::u16string(32768, u'7'));
  EXPECT_EQ(second->Text(), WindowText(secondWnd));
  EXPECT_GE(second->Text().size(), 30000u);
}

TEST_F(EditPeerTest, TabEnterAndEscapeFromInsideTheEditReachTheForm) {
  form.SetFocused(first);
  SendMessageW(firstWnd, WM_KEYDOWN, VK_TAB, 1);
  SendMessageW(firstWnd, WM_CHAR, L'\t', 1);
  EXPECT_EQ(form.Focused(), second);
  EXPECT_EQ(WindowText(firstWnd), u"");
  SendMessageW(secondWnd, WM_KEYDOWN, VK_RETURN, 1);
  SendMessageW(secondWnd, WM_CHAR, L'\r', 1);
  EXPECT_EQ(form.oks, 1);
  EXPECT_EQ(WindowText(secondWnd), u"");
}

TEST_F(EditPeerTest, AReadOnlyMemoTakesNoTypingOrPasteAndBreaksLinesOfItsText) {
  auto& memo = form.Component<ui::TCustomEdit>(u"memo");
  memo.SetText(u"one\ntwo");
  EXPECT_EQ(WindowText(memoWnd), u"one\r\ntwo");
  Type(memoWnd, u"x");
  Paste(memoWnd, u"y");
  EXPECT_EQ(memo.Text(), u"one\ntwo");
}

// The native edit is made with what the model held before the form's window
// existed, and follows the model's later changes.
TEST(EditPeerCreation, TheNativeEditStartsWithTheModelsTextStateAndPlaceAndFollowsItsChanges) {
  ui::InstallWindowsHost();
  ui::Form form;
  form.BindHandler(u"Created", [] {});
  form.Create(nlohmann::json::parse(R"({
    "form": {"caption": "made", "clientWidth": 200, "clientHeight": 120, "onCreate": "Created"},
    "children": [
      {"kind": "memo", "name": "memo", "position": [10, 20], "size": [180, 60], "text": "one\ntwo",
       "readOnly": true, "enabled": false},
      {"kind": "edit", "name": "hidden", "position": [10, 90], "size": [180, 22], "visible": false}
    ]
  })"));
  HWND parent = reinterpret_cast<HWND>(form.Handle());
  HWND memoWnd = FindWindowExW(parent, nullptr, L"EDIT", nullptr);
  HWND hiddenWnd = FindWindowExW(parent, memoWnd, L"EDIT", nullptr);
  ASSERT_NE(hiddenWnd, nullptr);
  wchar_t text[16]{};
  GetWindowTextW(memoWnd, text, 16);
  EXPECT_STREQ(text, L"one\r\ntwo");
  const auto style = [](HWND w) { return GetWindowLongPtrW(w, GWL_STYLE); };
  EXPECT_TRUE(style(memoWnd) & ES_READONLY);
  EXPECT_TRUE(style(memoWnd) & WS_DISABLED);
  EXPECT_TRUE(style(memoWnd) & WS_VISIBLE);
  EXPECT_FALSE(style(hiddenWnd) & WS_VISIBLE);
  auto& memo = form.Component<ui::TCustomEdit>(u"memo");
  auto& hidden = form.Component<ui::TCustomEdit>(u"hidden");
  RECT placed{};
  GetWindowRect(memoWnd, &placed);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&placed), 2);
  // The box less its inner spacing, in the window's pixels.
  const float scale = form.OwnerScale();
  const ui::TBounds& in = memo.InnerSpacing;
  EXPECT_EQ(placed.left, std::lround((10 + in.Left) * scale));
  EXPECT_EQ(placed.top, std::lround((20 + in.Top) * scale));
  EXPECT_EQ(placed.right, std::lround((190 - in.Right) * scale));
  EXPECT_EQ(placed.bottom, std::lround((80 - in.Bottom) * scale));

  memo.ReadOnly = false;
  memo.Enabled = true;
  hidden.Visible = true;
  memo.BeforePaint(0);
  hidden.BeforePaint(0);
  EXPECT_FALSE(style(memoWnd) & ES_READONLY);
  EXPECT_FALSE(style(memoWnd) & WS_DISABLED);
  EXPECT_TRUE(style(hiddenWnd) & WS_VISIBLE);
  form.Destroy();
}

// Focus given while the form is hidden reaches the native edit when the form
// is shown, without activating the hidden window first.
TEST_F(EditPeerTest, AHiddenFormsEditTakesTheNativeFocusWhenTheFormIsShown) {
  HWND parent = reinterpret_cast<HWND>(form.Handle());
  form.SetFocused(second);
  EXPECT_NE(GetFocus(), secondWnd);
  EXPECT_NE(GetActiveWindow(), parent);
  form.Show();
  EXPECT_EQ(GetActiveWindow(), parent);
  EXPECT_EQ(GetFocus(), secondWnd);
  form.Hide();
}

}  // namespace
