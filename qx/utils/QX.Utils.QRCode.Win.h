#pragma once
// The QR pixel grid as Windows images: a 1-bpp DIB for the screen and the
// clipboard, PNG through GDI+'s encoder for the clipboard and for files.
// Black on white always. The PNG functions start GDI+ when it is not yet
// running, so they belong to the main thread.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qx/utils/QX.Utils.QRCode.h"

namespace qx {

// Pixels per module of the images that leave the program (clipboard, file).
inline constexpr int kQRImagePixelsPerModule = 8;

// BITMAPINFOHEADER, a black and white palette and the rows, bottom-up (CF_DIB).
std::vector<std::uint8_t> QRPackedDib(const TQRPixels& pixels);
// A PNG file's bytes; empty when GDI+ failed.
std::vector<std::uint8_t> QRPng(const TQRPixels& pixels);

// Draws the grid 1:1 with its top-left corner at x, y: no scaling, no smoothing.
void DrawQRPixels(HDC dc, int x, int y, const TQRPixels& pixels);

// Replaces the clipboard's content with the image as CF_DIB and as "PNG".
bool CopyQRImageToClipboard(HWND owner, const TQRPixels& pixels);
// Writes the PNG file; a file that could not be written whole is removed.
bool WriteQRPngFile(const std::u16string& path, const TQRPixels& pixels);

}  // namespace qx
