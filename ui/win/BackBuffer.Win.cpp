#include "ui/win/BackBuffer.Win.h"

namespace ui {

TBackBuffer::TBackBuffer(HDC screen, int width, int height) : width_(width), height_(height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down, as GDI+ lays out its rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = kBytesPerPixel * 8;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  dc_.reset(CreateCompatibleDC(screen));
  if (!dc_) return;
  bitmap_.reset(CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap_ || !bits) return;
  previous_ = SelectObject(dc_.get(), bitmap_.get());
  bits_ = static_cast<std::uint8_t*>(bits);
}

TBackBuffer::~TBackBuffer() {
  // The bitmap leaves the device context before either is deleted.
  if (previous_) SelectObject(dc_.get(), previous_);
}

void TBackBuffer::CopyTo(HDC screen) const {
  if (bits_) BitBlt(screen, 0, 0, width_, height_, dc_.get(), 0, 0, SRCCOPY);
}

}  // namespace ui
