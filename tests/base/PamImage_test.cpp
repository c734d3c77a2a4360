/*
 * Tests ReadPam. It accepts only a complete P7 image with four 8-bit samples per pixel, returning
 * its width, height and one packed, premultiplied pixel per position, and refuses anything else.
 */
#include "base/PamImage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Wraps a header and samples into P7 form, with the ENDHDR line between them.
std::string Pam(const std::string& header, const std::string& samples) {
  return "P7\n" + header + "ENDHDR\n" + samples;
}

const std::string kHeader2x1 = "WIDTH 2\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\n";

TEST(PamImage, PixelsArePremultipliedRowByRow) {
  // Opaque red, then half-transparent white; a comment line is allowed.
  const auto image = ui::ReadPam(Pam("# logo\n" + kHeader2x1, std::string("\xFF\x00\x00\xFF\xFF\xFF\xFF\x80", 8)));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Width, 2);
  EXPECT_EQ(image->Height, 1);
  ASSERT_EQ(image->Pixels.size(), 2u);
  // Pixels are packed as alpha, red, green, blue from the high byte, so opaque red is 0xFFFF0000.
  EXPECT_EQ(image->Pixels[0], 0xFFFF0000u);
  // White at alpha 0x80 premultiplies each channel to 255 * 128 / 255 = 128, so all four bytes are
  // 0x80.
  EXPECT_EQ(image->Pixels[1], 0x80808080u);
}

TEST(PamImage, AnythingButAWholeEightBitRgbaImageIsRefused) {
  const std::string eight(8, '\x7F');
  const std::string cases[] = {
      "",
      "P6\n2 1\n255\n",
      Pam(kHeader2x1, eight.substr(0, 7)),                                            // one byte short
      Pam(kHeader2x1, eight + "x"),                                                   // one byte over
      Pam("WIDTH 2\nHEIGHT 1\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\n", "\x7F\x7F\x7F\x7F\x7F\x7F"),
      Pam("WIDTH 2\nHEIGHT 1\nDEPTH 4\nMAXVAL 65535\nTUPLTYPE RGB_ALPHA\n", eight + eight),
      Pam("WIDTH 0\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\n", ""),
      Pam("WIDTH -2\nHEIGHT -1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\n", eight),
      Pam("WIDTH 2x\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\n", eight),
      Pam("WIDTH 99999\nHEIGHT 99999\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\n", eight),
      Pam("WIDTH 2\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nSHADE 3\n", eight),  // unknown key
      "P7\n" + kHeader2x1 + eight,                                                    // no end of header
  };
  // Each case breaks one rule: wrong magic, samples one byte short or over, depth 3, 16-bit
  // samples, a zero, negative or malformed size, a size far beyond the data, an unknown key, or no
  // ENDHDR.
  for (const std::string& data : cases) EXPECT_FALSE(ui::ReadPam(data)) << testing::PrintToString(data);
}

}  // namespace
