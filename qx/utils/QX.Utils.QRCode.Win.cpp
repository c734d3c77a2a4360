/*
 * Turns a QR pixel grid into a 1-bit DIB and a GDI+ PNG, and draws it on a device context, puts it
 * on the clipboard or writes it to a file. DrawQRPixels and the clipboard's CF_DIB both use
 * QRPackedDib's layout. QRPng locks a 24-bit bitmap, fills it, and saves it to an in-memory stream
 * whose bytes are copied out. The clipboard and file paths fail when the PNG comes back empty.
 */
#include "qx/utils/QX.Utils.QRCode.Win.h"

#include <cstring>

#include "base/win/ClipboardService.Win.h"
#include "base/win/DelayLoad.Win.h"
#include "base/win/UniqueHandle.Win.h"
#include "base/win/WinText.Win.h"
#include "ui/win/Gdiplus.Win.h"
#include "ui/win/GdiplusSession.Win.h"

namespace qx {
namespace {

constexpr RGBQUAD kBlack{0, 0, 0, 0};
constexpr RGBQUAD kWhite{255, 255, 255, 0};
constexpr int kPaletteSize = 2;

// DIB rows are padded to whole 32-bit words.
std::size_t DibStride(int width) { return ((static_cast<std::size_t>(width) + 31) / 32) * 4; }

void ReleaseStream(IStream* stream) { stream->Release(); }
using UniqueStream = ui::UniqueAny<IStream*, ReleaseStream, nullptr>;

// GetImageEncodersSize reports the whole block of codec records and their strings. The encoder is
// then picked by MIME type.
bool FindPngEncoder(CLSID& clsid) {
  UINT count = 0, bytes = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) return false;
  std::vector<std::uint8_t> buffer(bytes);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (Gdiplus::GetImageEncoders(count, bytes, codecs) != Gdiplus::Ok) return false;
  for (UINT i = 0; i < count; ++i) {
    if (codecs[i].MimeType && std::wstring_view(codecs[i].MimeType) == L"image/png") {
      clsid = codecs[i].Clsid;
      return true;
    }
  }
  return false;
}

std::vector<std::uint8_t> StreamBytes(IStream* stream) {
  STATSTG stat{};
  // STATFLAG_NONAME skips the stream's name, so there is nothing to free.
  if (FAILED(stream->Stat(&stat, STATFLAG_NONAME))) return {};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.cbSize.QuadPart));
  LARGE_INTEGER start{};
  // The stream is rewound first because Save leaves its position at the end.
  if (FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) return {};
  ULONG read = 0;
  // A short read returns empty, not a partial PNG.
  if (FAILED(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read)) || read != bytes.size()) return {};
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> QRPackedDib(const TQRPixels& pixels) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(header);
  header.biWidth = pixels.Width;
  // A positive height makes the rows bottom-up.
  header.biHeight = pixels.Width;
  header.biPlanes = 1;
  header.biBitCount = 1;
  header.biCompression = BI_RGB;
  header.biClrUsed = kPaletteSize;
  const std::size_t stride = DibStride(pixels.Width);
  header.biSizeImage = static_cast<DWORD>(stride * pixels.Width);
  const RGBQUAD palette[kPaletteSize] = {kBlack, kWhite};

  // The zero fill makes every pixel palette index 0, black. Only light pixels get a bit set below.
  std::vector<std::uint8_t> dib(sizeof(header) + sizeof(palette) + header.biSizeImage, 0);
  std::memcpy(dib.data(), &header, sizeof(header));
  std::memcpy(dib.data() + sizeof(header), palette, sizeof(palette));
  std::uint8_t* bits = dib.data() + sizeof(header) + sizeof(palette);
  for (int y = 0; y < pixels.Width; ++y) {
    // Because the rows are bottom-up, grid row y is stored at row Width - 1 - y.
    std::uint8_t* row = bits + stride * (pixels.Width - 1 - y);
    for (int x = 0; x < pixels.Width; ++x) {
      // Palette index 1 is white; the leftmost pixel is the byte's top bit.
      if (!pixels.At(x, y)) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  }
  return dib;
}

std::vector<std::uint8_t> QRPng(const TQRPixels& pixels) {
  CLSID png{};
  // A zero-width grid gives an empty result. The ole32 library is loaded for
  // CreateStreamOnHGlobal.
  if (pixels.Width <= 0 || !ui::UseGdiplus() || !ui::Ole32Library().Load() || !FindPngEncoder(png)) return {};
  Gdiplus::Bitmap bitmap(pixels.Width, pixels.Width, PixelFormat24bppRGB);
  if (bitmap.GetLastStatus() != Gdiplus::Ok) return {};
  Gdiplus::Rect all(0, 0, pixels.Width, pixels.Width);
  Gdiplus::BitmapData data{};
  if (bitmap.LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat24bppRGB, &data) != Gdiplus::Ok) return {};
  for (int y = 0; y < pixels.Width; ++y) {
    // The bitmap's Stride is used because rows may be padded beyond 3 × Width bytes.
    auto* row = static_cast<std::uint8_t*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride;
    // All three channel bytes get the same value, so the channel order does not matter.
    for (int x = 0; x < pixels.Width; ++x) std::memset(row + 3 * x, pixels.At(x, y) ? 0 : 255, 3);
  }
  if (bitmap.UnlockBits(&data) != Gdiplus::Ok) return {};

  UniqueStream stream;
  // TRUE lets releasing the stream free its memory block as well.
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.put()))) return {};
  if (bitmap.Save(stream.get(), &png, nullptr) != Gdiplus::Ok) return {};
  return StreamBytes(stream.get());
}

void DrawQRPixels(HDC dc, int x, int y, const TQRPixels& pixels) {
  const std::vector<std::uint8_t> dib = QRPackedDib(pixels);
  const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
  // This skips the header and the two-entry palette, the same layout QRPackedDib writes.
  const std::uint8_t* bits = dib.data() + sizeof(BITMAPINFOHEADER) + kPaletteSize * sizeof(RGBQUAD);
  SetDIBitsToDevice(dc, x, y, pixels.Width, pixels.Width, 0, 0, 0, pixels.Width, bits, info, DIB_RGB_COLORS);
}

bool CopyQRImageToClipboard(HWND owner, const TQRPixels& pixels) {
  std::vector<std::uint8_t> png = QRPng(pixels);
  // Registering a name returns the same format id in every process, or 0 on failure.
  const UINT pngFormat = RegisterClipboardFormatW(L"PNG");
  if (png.empty() || !pngFormat) return false;
  return ui::SetClipboardItems(owner, {{CF_DIB, QRPackedDib(pixels)}, {pngFormat, std::move(png)}});
}

bool WriteQRPngFile(const std::u16string& path, const TQRPixels& pixels) {
  const std::vector<std::uint8_t> png = QRPng(pixels);
  if (png.empty()) return false;
  // The flag lives outside the block so the file is closed before DeleteFileW runs. With share
  // mode 0, an open handle would block the delete.
  bool written = false;
  {
    ui::UniqueFile file(
        CreateFileW(ui::W(path), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD done = 0;
    written = WriteFile(file.get(), png.data(), static_cast<DWORD>(png.size()), &done, nullptr) && done == png.size();
  }
  if (!written) DeleteFileW(ui::W(path));
  return written;
}

}  // namespace qx
