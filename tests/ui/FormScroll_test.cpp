#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/SourceResources.h"
#include "support/StandInWindow.h"
#include "ui/controls/Button.h"
#include "ui/core/Canvas.h"
#include "ui/form/Form.h"

namespace {

class MainLayoutForm : public ui::Form {
 public:
  int exitClicks = 0;
  MainLayoutForm() {
    BindHandler(u"FormCreate", [] {});
    BindHandler(u"FormDestroy", [] {});
    BindHandler(u"btnExitClick", [this] { ++exitClicks; });
  }
};

// Where button faces land on the window, after the origin moves.
class FaceRecorder : public ui::ICanvas {
 public:
  std::vector<ui::TRectF> faces;
  void Clear(ui::TAlphaColor) override {}
  void FillRect(const ui::TRectF&, ui::TAlphaColor, float) override {}
  void FillButtonFace(const ui::TRectF& r, float, ui::TAlphaColor, ui::TAlphaColor, ui::TAlphaColor,
                      float) override {
    // Adds the accumulated origin, so each rectangle is recorded where it lands on the window
    // rather than in model coordinates.
    faces.push_back({r.Left + origin_.X, r.Top + origin_.Y, r.Right + origin_.X, r.Bottom + origin_.Y});
  }
  void DrawLine(ui::TPointF, ui::TPointF, ui::TAlphaColor, float, float) override {}
  void DrawText(const std::u16string&, const ui::TRectF&, const ui::TFont&, ui::TAlphaColor, ui::TTextAlign,
                ui::TTextAlign, bool, float) override {}
  void DrawBitmap(const std::u16string&, const ui::TRectF&, float) override {}
  void DrawFocusRect(const ui::TRectF&, ui::TAlphaColor, float) override {}
  void FillRoundRect(const ui::TRectF&, float, ui::TAlphaColor, float) override {}
  void DrawRoundRect(const ui::TRectF&, float, ui::TAlphaColor, float, float) override {}
  ui::TSizeF MeasureText(const std::u16string&, const ui::TFont&, float, bool) override { return {}; }
  void PushClip(const ui::TRectF&) override {}
  void PopClip() override {}
  // Origin moves accumulate, so a nested move adds to the one before it.
  void MoveOrigin(ui::TPointF by) override { origin_ = {origin_.X + by.X, origin_.Y + by.Y}; }

 private:
  ui::TPointF origin_;
};

bool Wheel(ui::Form& f, ui::TPointF at, float notches, ui::TShiftState shift = 0) {
  ui::TMouseWheelEvent e{at, notches, shift};
  return f.MouseWheel(e);
}

// A press and a release 0.1 s later at the same point, which the form treats as a click.
void Click(ui::Form& f, ui::TPointF at, double now) {
  ui::TMouseEvent down{at, ui::TMouseButton::Left, 0, false, now};
  f.MouseDown(down);
  ui::TMouseEvent up{at, ui::TMouseButton::Left, 0, false, now + 0.1};
  f.MouseUp(up);
}

bool Inside(const ui::TRectF& r, ui::TSizeF view) {
  return r.Left >= 0 && r.Top >= 0 && r.Right <= view.Width && r.Bottom <= view.Height;
}

class FormScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before Create, which reads the layout resource by name.
    testsupport::InstallSourceResourceReader();
    form.Create(testsupport::SourceResourceJson(u"frmMain"));
    form.Show();
  }
  bool Key(ui::TVirtualKey key, ui::TShiftState shift = 0) {
    ui::TKeyEvent e{key, shift};
    return form.KeyDown(e);
  }
  testsupport::ScopedStandInWindows windows;
  MainLayoutForm form;
};

TEST_F(FormScrollTest, AFormThatFitsNeverScrolls) {
  // No viewport told, the designed size, and a larger one: all fit.
  for (const ui::TSizeF view : {ui::TSizeF{}, ui::TSizeF{270, 263}, ui::TSizeF{800, 600}}) {
    // An empty size leaves the viewport untold, which the form treats as fitting.
    if (view.Width > 0) form.SetViewport(view);
    EXPECT_FALSE(form.Scrolls());
    EXPECT_FALSE(Wheel(form, {10, 10}, -3));
    EXPECT_FALSE(Key(ui::TVirtualKey::PageDown));
    form.ScrollTo({50, 50});
    EXPECT_EQ(form.ScrollOffset().Y, 0);
    const ui::TRectF r{1, 2, 3, 4};
    // Without scrolling, model and client coordinates coincide.
    EXPECT_EQ(form.ModelToClient(r).Top, 2);
  }
}

TEST_F(FormScrollTest, WheelAndKeysScrollWithinTheLayout) {
  form.SetViewport({270, 100});
  ASSERT_TRUE(form.Scrolls());
  // The layout is 263 tall, so a 100-high viewport can scroll 263 − 100 = 163.
  EXPECT_EQ(form.MaxScroll().Y, 163);
  EXPECT_EQ(form.MaxScroll().X, 0);
  EXPECT_TRUE(Wheel(form, {10, 10}, -1));  // towards the user: down
  // 48 per notch. Ten notches clamp to 163, and one back gives 163 − 48 = 115.
  EXPECT_EQ(form.ScrollOffset().Y, 48);
  Wheel(form, {10, 10}, -10);
  EXPECT_EQ(form.ScrollOffset().Y, 163);
  Wheel(form, {10, 10}, 1);
  EXPECT_EQ(form.ScrollOffset().Y, 115);
  EXPECT_TRUE(Key(ui::TVirtualKey::Home, ui::ssCtrl));
  EXPECT_EQ(form.ScrollOffset().Y, 0);
  Key(ui::TVirtualKey::PageDown);
  // 100 less a line of 16. PageUp from 163 likewise gives 163 − 84 = 79.
  EXPECT_EQ(form.ScrollOffset().Y, 84);  // a page less one line
  Key(ui::TVirtualKey::End, ui::ssCtrl);
  EXPECT_EQ(form.ScrollOffset().Y, 163);
  Key(ui::TVirtualKey::PageUp);
  EXPECT_EQ(form.ScrollOffset().Y, 79);
  // A wider layout than the viewport scrolls sideways with Shift.
  form.SetViewport({200, 100});
  Wheel(form, {10, 10}, -1, ui::ssShift);
  // At 200 wide the layout can scroll sideways by 70. Shift turns the notch sideways, and the
  // vertical offset stays put.
  EXPECT_EQ(form.ScrollOffset().X, 48);
  EXPECT_EQ(form.ScrollOffset().Y, 79);
  // Grown back to fit, the offset returns to the origin.
  form.SetViewport({270, 263});
  EXPECT_EQ(form.ScrollOffset().X, 0);
  EXPECT_EQ(form.ScrollOffset().Y, 0);
}

TEST_F(FormScrollTest, TheFocusedControlIsScrolledIntoView) {
  form.SetViewport({270, 100});
  auto& exit = form.Component<ui::TButton>(u"btnExit");
  auto& reg = form.Component<ui::TButton>(u"btnReg");
  // Tab order: Reg, Unreg, Exit (2), CreateParam (3).
  form.SetFocused(&reg);
  Key(ui::TVirtualKey::Tab);
  Key(ui::TVirtualKey::Tab);
  ASSERT_EQ(form.Focused(), &exit);
  EXPECT_TRUE(Inside(form.ModelToClient(exit.AbsoluteRect()), form.Viewport()));
  EXPECT_GT(form.ScrollOffset().Y, 0);
  // Back to the top: the least scroll that shows it.
  form.SetFocused(&reg);
  // Scrolling up stops with Reg's top exactly at the viewport's top, no further.
  EXPECT_EQ(form.ScrollOffset().Y, reg.AbsoluteRect().Top);
}

TEST_F(FormScrollTest, ClicksAndPaintingFollowTheOffset) {
  form.SetViewport({270, 100});
  auto& exit = form.Component<ui::TButton>(u"btnExit");
  const ui::TRectF model = exit.AbsoluteRect();
  // Exit lies beyond the unscrolled viewport, so the click below depends on scrolling.
  ASSERT_GT(model.Top, 100);  // below the viewport until scrolled
  Wheel(form, {10, 10}, -10);
  const ui::TRectF shown = form.ModelToClient(exit.AbsoluteRect());
  ASSERT_TRUE(Inside(shown, form.Viewport()));

  Click(form, {shown.Left + 5, shown.Top + 5}, 1);
  EXPECT_EQ(form.exitClicks, 1);
  EXPECT_EQ(form.Focused(), &exit);
  // The same window point unscrolled lies elsewhere in the model.
  Key(ui::TVirtualKey::Home, ui::ssCtrl);
  // At offset 0 this window point maps elsewhere in the model and misses Exit.
  Click(form, {shown.Left + 5, shown.Top + 5}, 2);
  EXPECT_EQ(form.exitClicks, 1);

  Wheel(form, {10, 10}, -10);
  FaceRecorder canvas;
  form.PaintTo(canvas, 3);
  const auto at = std::find_if(canvas.faces.begin(), canvas.faces.end(), [&](const ui::TRectF& r) {
    return r.Left == shown.Left && r.Top == shown.Top && r.Bottom == shown.Bottom;
  });
  // A face matching Exit's shown rectangle proves painting is shifted by the same offset as
  // clicks.
  EXPECT_NE(at, canvas.faces.end()) << "no button face where Exit shows";
}

}  // namespace
