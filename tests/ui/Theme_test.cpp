/*
 * Checks the theme layer over a style book. StyleColor and StyleNumber look up values, and high
 * contrast set through SetHighContrast replaces colours by what each key means. PaintOpacity and
 * TextColor decide how disabled controls look, and a real button and label are painted through
 * RecordingCanvas. High contrast is a global setting, so the fixture turns it off after each test,
 * and every test loads its own copy of styleJet.
 */
#include "ui/style/Theme.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/SourceResources.h"
#include "support/StyleOwner.h"
#include "ui/controls/Button.h"
#include "ui/controls/Label.h"
#include "ui/controls/Layout.h"
#include "ui/core/Canvas.h"
#include "ui/style/StyleBook.h"

namespace {

using testsupport::StyleOwner;

// A fixed palette, so expected colours do not depend on the system's; tests read it by member
// name.
constexpr ui::THighContrastPalette kBlack{0xFF000000, 0xFFFFFFFF, 0xFF101010, 0xFF1AEBFF, 0xFF3FF23F};

// High contrast off again at the end of every test.
class Theme : public ::testing::Test {
 protected:
  void TearDown() override { ui::SetHighContrast(std::nullopt); }
  std::shared_ptr<ui::TStyleBook> jet = ui::TStyleBook::FromJson(testsupport::SourceResourceJson(u"styleJet"));
};

// What a control painted: the faces, fills and texts with their colours.
class RecordingCanvas : public ui::ICanvas {
 public:
  // Only the colour and opacity of each text are kept; the string, font and alignment are ignored.
  struct Text {
    ui::TAlphaColor color;
    float opacity;
  };
  std::vector<ui::TAlphaColor> faces, fills, focus;
  std::vector<Text> texts;
  // Clear, FillRect and FillRoundRect all record into fills. FillButtonFace records its top colour
  // and then its bottom colour, so a flat face shows up as two equal entries.
  void Clear(ui::TAlphaColor c) override { fills.push_back(c); }
  void FillRect(const ui::TRectF&, ui::TAlphaColor c, float) override { fills.push_back(c); }
  void FillButtonFace(const ui::TRectF&, float, ui::TAlphaColor top, ui::TAlphaColor bottom, ui::TAlphaColor,
                      float) override {
    faces.push_back(top);
    faces.push_back(bottom);
  }
  // Lines, bitmaps, outlines, clips and origin moves are dropped, and MeasureText reports a zero
  // size.
  void DrawLine(ui::TPointF, ui::TPointF, ui::TAlphaColor, float, float) override {}
  void DrawText(const std::u16string&, const ui::TRectF&, const ui::TFont&, ui::TAlphaColor c, ui::TTextAlign,
                ui::TTextAlign, bool, float opacity) override {
    texts.push_back({c, opacity});
  }
  void DrawBitmap(const std::u16string&, const ui::TRectF&, float) override {}
  void DrawFocusRect(const ui::TRectF&, ui::TAlphaColor c, float) override { focus.push_back(c); }
  void FillRoundRect(const ui::TRectF&, float, ui::TAlphaColor c, float) override { fills.push_back(c); }
  void DrawRoundRect(const ui::TRectF&, float, ui::TAlphaColor, float, float) override {}
  ui::TSizeF MeasureText(const std::u16string&, const ui::TFont&, float, bool) override { return {}; }
  void PushClip(const ui::TRectF&) override {}
  void PopClip() override {}
  void MoveOrigin(ui::TPointF) override {}
};

TEST_F(Theme, HighContrastReplacesTheStyleColoursByWhatEachKeyMeans) {
  const struct {
    const char* style;
    const char* key;
    ui::TAlphaColor styled;
    ui::TAlphaColor contrast;
  } cases[] = {
      {"backgroundstyle", "fill", 0xFF505050, kBlack.Window},  {"editstyle", "fill", 0xFF3C3C3C, kBlack.Window},
      {"buttonstyle", "faceTop", 0xFF626262, kBlack.ButtonFace}, {"buttonstyle", "hot", 0xFF707070, kBlack.ButtonFace},
      {"buttonstyle", "fontColor", 0xFFE0E0E0, kBlack.WindowText}, {"buttonstyle", "border", 0xFFA9A9A9, kBlack.WindowText},
      {"buttonstyle", "focus", 0xFFC8C8C8, kBlack.Highlight},   {"editstyle", "focusBorder", 0xFFE0E0E0, kBlack.Highlight},
      {"listboxitemstyle", "selected", 0xFF2A5A8A, kBlack.Highlight}, {"editstyle", "prompt", 0xFF909090, kBlack.GrayText},
      // A key with no meaning for high contrast, and a fallback without a book.
      {"roundrectstyle", "glow", 0xFF123456, 0xFF123456},
  };
  for (const auto& c : cases) {
    // Without high contrast the book's value wins. The fallback 0xFF123456 comes back only for
    // "glow", which the book does not hold; it stays that way even under high contrast because the
    // key has no meaning there.
    EXPECT_EQ(ui::StyleColor(jet.get(), c.style, c.key, 0xFF123456), c.styled) << c.style << "." << c.key;
  }
  // With no book the fallback is returned as is.
  EXPECT_EQ(ui::StyleColor(nullptr, "buttonstyle", "focus", ui::kFocusColor), ui::kFocusColor);

  // The result tells whether the setting changed: true the first time, false when the same palette
  // is set again.
  EXPECT_TRUE(ui::SetHighContrast(kBlack));
  EXPECT_FALSE(ui::SetHighContrast(kBlack));  // unchanged: no repaint needed
  for (const auto& c : cases) {
    EXPECT_EQ(ui::StyleColor(jet.get(), c.style, c.key, 0xFF123456), c.contrast) << c.style << "." << c.key;
  }
  // Under high contrast, a key with a meaning takes its colour from the palette even when there is
  // no book.
  EXPECT_EQ(ui::StyleColor(nullptr, "backgroundstyle", "fill", 0xFF123456), kBlack.Window);
  EXPECT_EQ(ui::StyleNumber(jet.get(), "buttonstyle", "radius", 0), 3.0f);  // numbers stay the style's
  EXPECT_TRUE(ui::SetHighContrast(std::nullopt));
  EXPECT_EQ(ui::StyleColor(jet.get(), "buttonstyle", "faceTop", 0), 0xFF626262u);
}

TEST_F(Theme, DisabledControlsPaintAtMostHalfOpaqueOrInGreyTextUnderHighContrast) {
  // With high contrast off, a disabled control paints at its own opacity capped at 0.5, so 1.0
  // becomes 0.5 while 0.5 and 0.2 stay as they are. An enabled control keeps its own opacity.
  // Under high contrast a disabled control keeps its opacity, since grey text marks it instead.
  const struct {
    bool enabled;
    float opacity;
    bool contrast;
    float painted;
  } cases[] = {
      {true, 1.0f, false, 1.0f},  {false, 1.0f, false, 0.5f},  // the generator's Generate button
      {false, 0.5f, false, 0.5f},                               // the main window's: not dimmed twice
      {false, 0.2f, false, 0.2f},  {true, 0.3f, false, 0.3f},  // fading stays fading
      {false, 1.0f, true, 1.0f},   {false, 0.5f, true, 0.5f},
  };
  for (const auto& c : cases) {
    ui::SetHighContrast(c.contrast ? std::optional(kBlack) : std::nullopt);
    // A fresh label for each case, so no state carries over from the previous case.
    ui::TLabel label;
    label.Enabled = c.enabled;
    label.Opacity = c.opacity;
    EXPECT_FLOAT_EQ(ui::PaintOpacity(label), c.painted) << c.enabled << " " << c.opacity << " " << c.contrast;
  }
  ui::SetHighContrast(std::nullopt);
  // TextColor(colour, enabled) returns the colour unchanged when contrast is off. When contrast is
  // on it returns WindowText for enabled text and GrayText for disabled text.
  EXPECT_EQ(ui::TextColor(0xFFE0E0E0, false), 0xFFE0E0E0u);
  ui::SetHighContrast(kBlack);
  EXPECT_EQ(ui::TextColor(0xFFE0E0E0, true), kBlack.WindowText);
  EXPECT_EQ(ui::TextColor(0xFFE0E0E0, false), kBlack.GrayText);
}

TEST_F(Theme, APaintedButtonAndLabelFollowTheThemeWhenItChanges) {
  // The owner hands the jet book to the controls under root, which is where their paint colours
  // come from.
  StyleOwner owner(jet.get());
  ui::TLayout root;
  root.SetOwner(&owner);
  auto& button = static_cast<ui::TButton&>(root.AddChild(std::make_unique<ui::TButton>()));
  auto& label = static_cast<ui::TLabel&>(root.AddChild(std::make_unique<ui::TLabel>()));
  button.Text = u"Exit";
  label.Text = u"Amount";
  label.Enabled = false;
  // A hover that has finished gliding: the face at rest is the hover colour.
  button.MouseEnter(1.0);
  // Each paint uses a new RecordingCanvas, so the lists it returns hold only that one paint's
  // calls.
  const auto paint = [&](ui::TControl& c) {
    RecordingCanvas canvas;
    c.Paint({canvas, jet.get(), 5.0, &c});
    return canvas;
  };
  auto dark = paint(button);
  // Both face entries are the book's buttonstyle "hot" colour, and the focus rectangle uses its
  // "focus" colour.
  EXPECT_EQ(dark.faces, (std::vector<ui::TAlphaColor>{0xFF707070, 0xFF707070}));
  ASSERT_EQ(dark.texts.size(), 1u);
  EXPECT_EQ(dark.texts[0].color, 0xFFE0E0E0u);
  EXPECT_EQ(dark.focus, std::vector<ui::TAlphaColor>{0xFFC8C8C8});

  // Nothing else changes before this repaint, so the new colours come only from the theme switch.
  ui::SetHighContrast(kBlack);
  auto contrast = paint(button);
  EXPECT_EQ(contrast.faces, (std::vector<ui::TAlphaColor>{kBlack.ButtonFace, kBlack.ButtonFace}));
  ASSERT_EQ(contrast.texts.size(), 1u);
  EXPECT_EQ(contrast.texts[0].color, kBlack.WindowText);
  EXPECT_EQ(contrast.focus, std::vector<ui::TAlphaColor>{kBlack.Highlight});
  // The disabled label under high contrast paints in GrayText at full opacity, matching the
  // PaintOpacity cases above.
  auto grey = paint(label);
  ASSERT_EQ(grey.texts.size(), 1u);
  EXPECT_EQ(grey.texts[0].color, kBlack.GrayText);
  EXPECT_FLOAT_EQ(grey.texts[0].opacity, 1.0f);

  // Turning contrast off brings back the exact earlier faces, and the label returns to the book's
  // text colour dimmed to kDisabledOpacity.
  ui::SetHighContrast(std::nullopt);
  EXPECT_EQ(paint(button).faces, dark.faces);
  auto dimmed = paint(label);
  ASSERT_EQ(dimmed.texts.size(), 1u);
  EXPECT_EQ(dimmed.texts[0].color, 0xFFE0E0E0u);
  EXPECT_FLOAT_EQ(dimmed.texts[0].opacity, ui::kDisabledOpacity);
}

}  // namespace
