#pragma once
// Texts and the file name of the QR window; the window is uQRCodeForm.Win.
#include <string>
#include <string_view>

namespace forms {

// Source texts of the translation table.
inline constexpr std::u16string_view kQRCaption = u"QR Code";
inline constexpr std::u16string_view kQRCopyImage = u"Copy image";
inline constexpr std::u16string_view kQRSave = u"Save...";
inline constexpr std::u16string_view kQRClose = u"Close";
inline constexpr std::u16string_view kQRTooLong = u"This link is too long for a QR code. Shorten the label or the message.";
inline constexpr std::u16string_view kQRCopyFailed = u"The QR code image could not be copied.";
inline constexpr std::u16string_view kQRSaveFailed = u"The QR code image could not be saved.";
inline constexpr std::u16string_view kQRPngFilter = u"PNG image (*.png)";
// The result box's menu items.
inline constexpr std::u16string_view kQRMenuShow = u"Show QR code...";
inline constexpr std::u16string_view kQRMenuCopy = u"Copy QR code image";
inline constexpr std::u16string_view kQRMenuSave = u"Save QR code as PNG...";

// The Save dialog's default name: the link's address with the characters a
// file name cannot hold left out, then ".png"; "qrcode.png" without one.
std::u16string QRCodeFileName(std::u16string_view link);

}  // namespace forms
