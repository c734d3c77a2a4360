/*
 * Implements the drawing interface on a GDI+ Graphics whose world transform is scaled by the
 * window's scale, so callers work in logical units while edges, pen widths and straight lines are
 * rounded to whole device pixels. Text takes its family through the fallback, and bitmaps come
 * from PAM resources; font families and bitmaps are cached for the process in maps released
 * through AtGdiplusEnd before GDI+ shuts down. Clips nest as saved Graphics states. When the
 * caller hands over its own pixel buffer, an unclipped Clear writes that buffer directly.
 */
#include "ui/win/GdiplusCanvas.Win.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "base/PamImage.h"
#include "base/Resources.h"
#include "base/win/WinText.Win.h"
#include "ui/win/FontFallback.Win.h"
#include "ui/win/GdiplusSession.Win.h"

namespace ui {
namespace {

// Logical units between the rectangle's edge and the dotted focus outline.
constexpr float kFocusInset = 2.0f;
constexpr Gdiplus::REAL kQuarterTurn = 90;
// Appended to a resource name to find its double-size image, so a name N is looked up as N_2x
// first.
constexpr char16_t kDoubleSizeSuffix[] = u"_2x";

struct Caches {
  std::map<std::u16string, std::unique_ptr<Gdiplus::Bitmap>> bitmaps;
  std::map<std::wstring, std::unique_ptr<Gdiplus::FontFamily>> families;
};

Caches& TheCaches() {
  static Caches caches;
  return caches;
}

void ReleaseCaches() {
  TheCaches().bitmaps.clear();
  TheCaches().families.clear();
}

// The caches, registered to go before GDI+ does.
Caches& Cached() {
  // The comma expression registers ReleaseCaches on the first call only; every cache access goes
  // through here, so nothing is cached without the release being registered.
  static const bool registered = (AtGdiplusEnd(&ReleaseCaches), true);
  (void)registered;
  return TheCaches();
}

Gdiplus::Color WithOpacity(TAlphaColor c, float opacity) {
  constexpr int kAlphaShift = 24;
  constexpr int kRedShift = 16;
  constexpr int kGreenShift = 8;
  constexpr float kOpaque = 255.0f;
  // The colour's own alpha is scaled by opacity and clamped to 0..255: alpha 128 at opacity 0.5
  // gives 64. The colour channels are taken from their bytes unchanged.
  const auto alpha = static_cast<BYTE>(std::clamp(static_cast<float>(c >> kAlphaShift) * opacity, 0.0f, kOpaque));
  return Gdiplus::Color(alpha, static_cast<BYTE>(c >> kRedShift), static_cast<BYTE>(c >> kGreenShift),
                        static_cast<BYTE>(c));
}

std::uint32_t Premultiplied(TAlphaColor c) {
  constexpr std::uint32_t kMax = 255;
  const std::uint32_t alpha = c >> 24;
  // Each channel is multiplied by alpha and divided by 255, rounded to nearest by adding 127
  // first: red 200 at alpha 128 gives (25600 + 127) / 255 = 100.
  const auto channel = [&](int shift) { return ((c >> shift & kMax) * alpha + kMax / 2) / kMax << shift; };
  // Alpha stays as it is, so an opaque colour comes out unchanged.
  return alpha << 24 | channel(16) | channel(8) | channel(0);
}

Gdiplus::RectF ToRect(const TRectF& r) { return {r.Left, r.Top, r.Width(), r.Height()}; }

void RoundedPath(Gdiplus::GraphicsPath& path, const TRectF& r, float radius) {
  // The corner diameter is capped by the width and height, so a large radius gives round ends
  // rather than overlapping arcs: a 20 by 10 rectangle with radius 8 gets d = 10. A zero or
  // negative d draws a plain rectangle.
  const float d = std::min({radius * 2, r.Width(), r.Height()});
  if (d <= 0) {
    path.AddRectangle(ToRect(r));
    return;
  }
  // Clockwise from the top-left corner, a quarter turn each.
  path.AddArc(r.Left, r.Top, d, d, 2 * kQuarterTurn, kQuarterTurn);
  path.AddArc(r.Right - d, r.Top, d, d, 3 * kQuarterTurn, kQuarterTurn);
  path.AddArc(r.Right - d, r.Bottom - d, d, d, 0, kQuarterTurn);
  path.AddArc(r.Left, r.Bottom - d, d, d, kQuarterTurn, kQuarterTurn);
  path.CloseFigure();
}

// Null when the system has no such family.
const Gdiplus::FontFamily* Family(const std::wstring& name) {
  auto& families = Cached().families;
  auto found = families.find(name);
  if (found == families.end()) {
    auto family = std::make_unique<Gdiplus::FontFamily>(name.c_str());
    // A family GDI+ refuses is stored as null too, so the missing name is not looked up again.
    if (family->GetLastStatus() != Gdiplus::Ok) family.reset();
    found = families.emplace(name, std::move(family)).first;
  }
  return found->second.get();
}

Gdiplus::StringAlignment Alignment(TTextAlign a) {
  switch (a) {
    case TTextAlign::Leading: return Gdiplus::StringAlignmentNear;
    case TTextAlign::Center: return Gdiplus::StringAlignmentCenter;
    case TTextAlign::Trailing: return Gdiplus::StringAlignmentFar;
  }
  // Reached only by a value outside the enumeration.
  return Gdiplus::StringAlignmentNear;
}

// The font for `text`, in a family that can draw it. Null when no family is
// installed at all.
std::unique_ptr<Gdiplus::Font> FontFor(const std::u16string& text, const TFont& font) {
  // The family can change with the text, so two strings with the same TFont may be drawn in
  // different families.
  const std::wstring family = DrawableFamily(font.Family, text);
  INT style = Gdiplus::FontStyleRegular;
  if (font.Style & fsBold) style |= Gdiplus::FontStyleBold;
  if (font.Style & fsItalic) style |= Gdiplus::FontStyleItalic;
  if (font.Style & fsUnderline) style |= Gdiplus::FontStyleUnderline;
  const Gdiplus::FontFamily* fam = Family(family);
  if (!fam) return nullptr;
  // The size is in pixels of world space, so the scale transform enlarges text like every other
  // coordinate.
  return std::make_unique<Gdiplus::Font>(fam, font.Size, style, Gdiplus::UnitPixel);
}

Gdiplus::Bitmap* CachedBitmap(const std::u16string& name) {
  auto& bitmaps = Cached().bitmaps;
  if (auto found = bitmaps.find(name); found != bitmaps.end()) return found->second.get();
  std::unique_ptr<Gdiplus::Bitmap> bitmap;
  // A missing or undecodable resource caches null as well, so later calls return null without
  // reading it again.
  const auto data = ReadResource(name);
  if (auto image = data ? ReadPam(*data) : std::nullopt) {
    constexpr int kBytesPerPixel = 4;
    // This Bitmap only wraps the decoded pixels as premultiplied ARGB, with a stride of four bytes
    // per pixel.
    Gdiplus::Bitmap view(image->Width, image->Height, image->Width * kBytesPerPixel, PixelFormat32bppPARGB,
                         reinterpret_cast<BYTE*>(image->Pixels.data()));
    // A copy that owns its pixels, so the bitmap outlives the decoded image.
    if (view.GetLastStatus() == Gdiplus::Ok) {
      bitmap.reset(view.Clone(0, 0, image->Width, image->Height, PixelFormat32bppPARGB));
    }
  }
  return bitmaps.emplace(name, std::move(bitmap)).first->second.get();
}

}  // namespace

TGdiplusCanvas::TGdiplusCanvas(Gdiplus::Graphics& g, float scale, TCanvasPixels pixels)
    : g_(g), scale_(scale), pixels_(pixels) {
  g_.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  g_.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
  g_.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
  // With the half pixel offset, pixel centres lie at half coordinates, so a whole device
  // coordinate is the edge between two pixels; the snapping below relies on this.
  g_.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  // The scale is the first transform, and TranslateTransform prepends by default, so MoveOrigin's
  // offsets stay in logical units.
  g_.ScaleTransform(scale_, scale_);
}

void TGdiplusCanvas::Clear(TAlphaColor color) {
  // GDI+ clears pixel by pixel through its compositing (about 2 ms for a form
  // under Wine); an unclipped clear of pixels we own is one fill.
  if (pixels_.bits && clips_.empty()) {
    // Pending GDI+ drawing is flushed first, so it cannot land on top of the fill afterwards; the
    // fill covers the whole buffer and ignores the world transform.
    g_.Flush(Gdiplus::FlushIntentionSync);
    std::fill_n(pixels_.bits, static_cast<std::size_t>(pixels_.width) * static_cast<std::size_t>(pixels_.height),
                Premultiplied(color));
    return;
  }
  // The clipped or bufferless path, at the colour's full alpha.
  g_.Clear(WithOpacity(color, 1.0f));
}

void TGdiplusCanvas::FillRect(const TRectF& r, TAlphaColor color, float opacity) {
  Gdiplus::SolidBrush brush(WithOpacity(color, opacity));
  g_.FillRectangle(&brush, ToRect(r));
}

// At scale 1.5, 10.2 logical is 15.3 device pixels, rounded to 15, which is 10.0 logical.
float TGdiplusCanvas::Snap(float logical) const { return std::round(logical * scale_) / scale_; }

// At scale 1.25 one logical unit is 1 device pixel, at 1.75 it is 2, and a width that rounds to 0
// is raised to 1.
float TGdiplusCanvas::PenPixels(float logicalWidth) const { return std::max(1.0f, std::round(logicalWidth * scale_)); }

void TGdiplusCanvas::FillButtonFace(const TRectF& r, float radius, TAlphaColor top, TAlphaColor bottom,
                                    TAlphaColor border, float opacity) {
  // Edges on whole device pixels and the border's centre half its width
  // inside them, so the border stays sharp at every scale.
  const TRectF snapped{Snap(r.Left), Snap(r.Top), Snap(r.Right), Snap(r.Bottom)};
  // One logical unit's pen in device pixels, back in logical units: at scale 1.5 it is 2 / 1.5.
  const float pen = PenPixels(1.0f) / scale_;
  // Insetting by half the pen keeps the stroke inside the snapped edges, so it covers whole
  // pixels.
  const TRectF outline{snapped.Left + pen / 2, snapped.Top + pen / 2, snapped.Right - pen / 2,
                       snapped.Bottom - pen / 2};
  Gdiplus::GraphicsPath path;
  RoundedPath(path, outline, radius);
  // The face is filled as two flat halves clipped to the rounded path and split at a snapped row;
  // the border is drawn last, over both fills.
  const float mid = Snap(r.Top + r.Height() / 2);
  {
    Gdiplus::Region upper(&path);
    upper.Intersect(Gdiplus::RectF(snapped.Left, snapped.Top, snapped.Width(), mid - snapped.Top));
    Gdiplus::SolidBrush brush(WithOpacity(top, opacity));
    g_.FillRegion(&brush, &upper);
  }
  {
    Gdiplus::Region lower(&path);
    lower.Intersect(Gdiplus::RectF(snapped.Left, mid, snapped.Width(), snapped.Bottom - mid));
    Gdiplus::SolidBrush brush(WithOpacity(bottom, opacity));
    g_.FillRegion(&brush, &lower);
  }
  Gdiplus::Pen outlinePen(WithOpacity(border, opacity), pen);
  g_.DrawPath(&outlinePen, &path);
}

void TGdiplusCanvas::DrawLine(TPointF from, TPointF to, TAlphaColor color, float thickness, float opacity) {
  const float pen = PenPixels(thickness) / scale_;
  // Axis-aligned lines cover whole device pixels.
  if (from.Y == to.Y) {
    // The line's y is floored to a device row and moved half a pen down, so the stroke covers
    // whole rows: at scale 1, y 10.7 and a one-pixel pen become y 10.5, which fills row 10.
    from.Y = to.Y = std::floor(from.Y * scale_) / scale_ + pen / 2;
    from.X = Snap(from.X);
    to.X = Snap(to.X);
  } else if (from.X == to.X) {
    // The same for a vertical line, on device columns.
    from.X = to.X = std::floor(from.X * scale_) / scale_ + pen / 2;
    from.Y = Snap(from.Y);
    to.Y = Snap(to.Y);
  }
  // Diagonal lines keep their coordinates and are only anti-aliased.
  Gdiplus::Pen linePen(WithOpacity(color, opacity), pen);
  g_.DrawLine(&linePen, from.X, from.Y, to.X, to.Y);
}

void TGdiplusCanvas::DrawText(const std::u16string& text, const TRectF& r, const TFont& font, TAlphaColor color,
                              TTextAlign horz, TTextAlign vert, bool wordWrap, float opacity) {
  if (text.empty()) return;
  auto gdiFont = FontFor(text, font);
  // With no installed family nothing is drawn.
  if (!gdiFont) return;
  Gdiplus::StringFormat format;
  format.SetAlignment(Alignment(horz));
  format.SetLineAlignment(Alignment(vert));
  // Text wider than its box runs over the edges (centred text evenly)
  // instead of being cut; clipping is the caller's, through PushClip.
  INT flags = Gdiplus::StringFormatFlagsNoClip;
  if (!wordWrap) flags |= Gdiplus::StringFormatFlagsNoWrap;
  format.SetFormatFlags(flags);
  format.SetTrimming(Gdiplus::StringTrimmingNone);
  const std::wstring_view chars = WView(text);
  const auto length = static_cast<INT>(chars.size());
  // But a family standing in for a missing one may be wider than the layout
  // was made for: a line that would run past its box is drawn smaller, to
  // fit, instead of being cut at the window's edge.
  if (!wordWrap && FamilyMissing(font.Family) && r.Width() > 0) {
    Gdiplus::SizeF size;
    // A zero layout size measures the line without any bound.
    g_.MeasureString(chars.data(), length, gdiFont.get(), Gdiplus::SizeF(0, 0), &format, &size);
    if (size.Width > r.Width()) {
      TFont smaller = font;
      // The size shrinks by the ratio of box width to measured width: 12 px text measuring 150 in
      // a 100-wide box is drawn at 8 px. Only lines without word wrap are checked.
      smaller.Size = font.Size * r.Width() / size.Width;
      gdiFont = FontFor(text, smaller);
      if (!gdiFont) return;
    }
  }
  Gdiplus::SolidBrush brush(WithOpacity(color, opacity));
  g_.DrawString(chars.data(), length, gdiFont.get(), ToRect(r), &format, &brush);
}

TSizeF TGdiplusCanvas::MeasureText(const std::u16string& text, const TFont& font, float maxWidth, bool wordWrap) {
  if (text.empty()) return {};
  auto gdiFont = FontFor(text, font);
  if (!gdiFont) return {};
  // The typographic format leaves out the padding the default format adds around text, and
  // trailing spaces are counted in the width.
  Gdiplus::StringFormat format(Gdiplus::StringFormat::GenericTypographic());
  INT flags = format.GetFormatFlags() | Gdiplus::StringFormatFlagsMeasureTrailingSpaces;
  if (!wordWrap) flags |= Gdiplus::StringFormatFlagsNoWrap;
  format.SetFormatFlags(flags);
  // Without word wrap the width is unbounded, so maxWidth matters only when wrapping.
  const Gdiplus::SizeF layout(wordWrap ? maxWidth : 0, 0);
  Gdiplus::SizeF size;
  g_.MeasureString(WView(text).data(), static_cast<INT>(text.size()), gdiFont.get(), layout, &format, &size);
  return {size.Width, size.Height};
}

void TGdiplusCanvas::FillRoundRect(const TRectF& r, float radius, TAlphaColor color, float opacity) {
  Gdiplus::GraphicsPath path;
  RoundedPath(path, r, radius);
  Gdiplus::SolidBrush brush(WithOpacity(color, opacity));
  g_.FillPath(&brush, &path);
}

void TGdiplusCanvas::DrawRoundRect(const TRectF& r, float radius, TAlphaColor color, float thickness,
                                   float opacity) {
  const float pen = PenPixels(thickness) / scale_;
  Gdiplus::GraphicsPath path;
  // The same half-pen inset as the button face, but the rectangle itself is not snapped; only the
  // pen width is whole device pixels.
  RoundedPath(path, {r.Left + pen / 2, r.Top + pen / 2, r.Right - pen / 2, r.Bottom - pen / 2}, radius);
  Gdiplus::Pen outline(WithOpacity(color, opacity), pen);
  g_.DrawPath(&outline, &path);
}

void TGdiplusCanvas::PushClip(const TRectF& r) {
  // Each push saves the whole Graphics state, transform included, so PopClip also undoes any
  // MoveOrigin made after the push.
  clips_.push_back(g_.Save());
  g_.IntersectClip(ToRect(r));
}

void TGdiplusCanvas::PopClip() {
  // A pop without a matching push does nothing.
  if (clips_.empty()) return;
  g_.Restore(clips_.back());
  clips_.pop_back();
}

void TGdiplusCanvas::MoveOrigin(TPointF by) { g_.TranslateTransform(by.X, by.Y); }

void TGdiplusCanvas::DrawBitmap(const std::u16string& resourceName, const TRectF& r, float opacity) {
  // Above 100 % a double-size variant, when there is one, keeps the image sharp.
  Gdiplus::Bitmap* bitmap = scale_ > 1.0f ? CachedBitmap(resourceName + kDoubleSizeSuffix) : nullptr;
  if (!bitmap) bitmap = CachedBitmap(resourceName);
  if (!bitmap) return;
  Gdiplus::ColorMatrix matrix{};
  // An identity colour matrix whose alpha factor is the opacity fades the image evenly: opacity
  // 0.5 halves each pixel's alpha.
  for (int i = 0; i < 5; ++i) matrix.m[i][i] = 1.0f;
  matrix.m[3][3] = opacity;
  Gdiplus::ImageAttributes attributes;
  attributes.SetColorMatrix(&matrix);
  const auto w = static_cast<Gdiplus::REAL>(bitmap->GetWidth());
  const auto h = static_cast<Gdiplus::REAL>(bitmap->GetHeight());
  // The whole bitmap is stretched into r, so a double-size image drawn in its plain size's
  // rectangle at scale 2 maps one image pixel to one device pixel.
  g_.DrawImage(bitmap, ToRect(r), 0, 0, w, h, Gdiplus::UnitPixel, &attributes);
}

void TGdiplusCanvas::DrawFocusRect(const TRectF& r, TAlphaColor color, float radius) {
  Gdiplus::GraphicsPath path;
  // The edges are inset, snapped, then moved half a device pixel inward, so the one-pixel dotted
  // pen lies on whole pixels.
  RoundedPath(path,
              {Snap(r.Left + kFocusInset) + 0.5f / scale_, Snap(r.Top + kFocusInset) + 0.5f / scale_,
               Snap(r.Right - kFocusInset) - 0.5f / scale_, Snap(r.Bottom - kFocusInset) - 0.5f / scale_},
              radius);
  // The pen is one device pixel wide at every scale.
  Gdiplus::Pen pen(WithOpacity(color, 1.0f), 1.0f / scale_);
  pen.SetDashStyle(Gdiplus::DashStyleDot);
  g_.DrawPath(&pen, &path);
}
}  // namespace ui
