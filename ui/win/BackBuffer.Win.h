#pragma once
// The pixels a form window paints into before they reach the screen: a DIB
// section in premultiplied 32-bit ARGB, the layout GDI+ draws into directly,
// copied to the window with one BitBlt (GDI+'s own DrawImage to a window
// costs about fifty times as much under Wine).
#include <windows.h>

#include <cstdint>

#include "base/win/UniqueHandle.Win.h"
#include "ui/win/GdiplusCanvas.Win.h"

namespace ui {

class TBackBuffer {
 public:
  TBackBuffer(HDC screen, int width, int height);
  ~TBackBuffer();
  TBackBuffer(const TBackBuffer&) = delete;
  TBackBuffer& operator=(const TBackBuffer&) = delete;

  explicit operator bool() const { return bits_ != nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Stride() const { return width_ * kBytesPerPixel; }
  std::uint8_t* Bits() const { return bits_; }
  TCanvasPixels Pixels() const { return {reinterpret_cast<std::uint32_t*>(bits_), width_, height_}; }
  // Copies the buffer to `screen` at its origin.
  void CopyTo(HDC screen) const;

 private:
  static constexpr int kBytesPerPixel = 4;
  int width_;
  int height_;
  std::uint8_t* bits_ = nullptr;
  UniqueMemoryDC dc_;
  UniqueGdiObject bitmap_;
  HGDIOBJ previous_ = nullptr;
};

}  // namespace ui
