/*
 * Round-trips links through QR encoding, rendering at the image scale, PNG writing and an external
 * decoder, which must give back each link's exact UTF-8 bytes. The clipboard copy is read back by
 * a separate process once per format, and a write into a missing folder must fail and leave no
 * file.
 */
#include "qx/utils/QX.Utils.QRCode.Win.h"

#include <gtest/gtest.h>

#include "base/Text.h"
#include "support/Process.Win.h"
#include "support/Unix.Win.h"

namespace {

using namespace std::chrono_literals;

// A PNG starts with an 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type, so
// the width field begins at byte 16.
constexpr std::size_t kPngWidthOffset = 16;  // IHDR width, big-endian

// A failed encoding marks the test failed but still returns empty pixels, so the caller can go on.
qx::TQRPixels ImageOf(const std::u16string& link) {
  const auto modules = qx::EncodeQRCode(link);
  EXPECT_TRUE(modules);
  return modules ? qx::RenderQRPixels(*modules, qx::kQRImagePixelsPerModule) : qx::TQRPixels{};
}

// Bytes 00 00 01 28 give 0x128, that is 296; at() throws on a short buffer, which the size check
// before each call rules out.
std::uint32_t PngWidth(const std::vector<std::uint8_t>& png) {
  std::uint32_t width = 0;
  for (std::size_t i = 0; i < 4; ++i) width = (width << 8) | png.at(kPngWidthOffset + i);
  return width;
}

// The last link is 19 ASCII characters of prefix plus kQRMaxBytes - 19 letters, so it is exactly
// kQRMaxBytes bytes long.
const std::u16string kLinks[] = {
    u"korvalcoin:KAddr",
    // What the generator makes of a Japanese label with spaces and a KIP21 amount.
    u"korvalcoin:KAddr?amount=0.5&label=%E6%94%AF%E6%89%95%E3%81%84%20%E3%83%86%E3%82%B9%E3%83%88%20A"
    u"&amountExt=1000&amountType=JPY",
    // Raw UTF-8 bytes, not only ASCII, come back unchanged.
    u"\u652F\u6255\u3044 \u30C6\u30B9\u30C8",
    // The longest link that fits.
    u"korvalcoin:K?label=" + std::u16string(qx::kQRMaxBytes - 19, u'x'),
};

class QRImages : public ::testing::Test {
 protected:
  testsupport::TempDir dir_;
};

TEST_F(QRImages, SavedPngDecodesToExactlyTheLinkAtEightPixelsPerModule) {
  for (std::size_t i = 0; i < std::size(kLinks); ++i) {
    const qx::TQRPixels pixels = ImageOf(kLinks[i]);
    const std::u16string file = dir_.File(u"code" + ui::FromAscii(std::to_string(i)) + u".png");
    ASSERT_TRUE(qx::WriteQRPngFile(file, pixels));
    const auto png = qx::QRPng(pixels);
    ASSERT_GT(png.size(), kPngWidthOffset + 4);
    // Four quiet modules on each side add 8 to the module count, and each module is 8 pixels wide:
    // a 21-module code gives (21 + 8) × 8 = 232.
    EXPECT_EQ(PngWidth(png), static_cast<std::uint32_t>(qx::EncodeQRCode(kLinks[i])->Size + 8) * 8);
    EXPECT_EQ(testsupport::DecodeQRImage(file), ui::ToUtf8(kLinks[i])) << i;
  }
}

TEST_F(QRImages, ClipboardHoldsTheCodeAsPngAndAsDibForAnotherProcess) {
  const std::u16string& link = kLinks[1];
  ASSERT_TRUE(qx::CopyQRImageToClipboard(nullptr, ImageOf(link)));
  const struct {
    const char16_t* format;
    const char16_t* file;
  } reads[] = {{u"png", u"clip.png"}, {u"dib", u"clip.bmp"}};
  for (const auto& r : reads) {
    auto tool = testsupport::StartProcess(u"\"" + testsupport::BinPath(u"clipboard_tool.exe") + u"\" " + r.format +
                                          u" \"" + dir_.File(r.file) + u"\"");
    ASSERT_TRUE(tool.WaitExit(20s));
    ASSERT_EQ(tool.ExitCode(), 0u) << ui::ToUtf8(r.format);
    EXPECT_EQ(testsupport::DecodeQRImage(dir_.File(r.file)), ui::ToUtf8(link)) << ui::ToUtf8(r.format);
  }
}

TEST_F(QRImages, AFileThatCannotBeWrittenIsReportedAndLeavesNothing) {
  // The folders do not exist, and the writer is expected not to create them.
  const std::u16string file = dir_.File(u"missing\\folder\\code.png");
  EXPECT_FALSE(qx::WriteQRPngFile(file, ImageOf(kLinks[0])));
  EXPECT_EQ(GetFileAttributesW(reinterpret_cast<const wchar_t*>(file.c_str())), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
