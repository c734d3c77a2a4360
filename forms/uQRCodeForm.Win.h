#pragma once
// The QR window: the code of one link, the link below it, and the commands
// Copy image, Save... and Close. Also the two image commands on their own,
// for the result box's menu.
#include <windows.h>

#include <string>

namespace forms {

class TfrmQRCode {
 public:
  // Opens the window modally, owned by iOwner; returns after it has closed.
  static void ShowSelf(HWND iOwner, const std::u16string& iLink);
  // Copies the code as CF_DIB and PNG; tells the user when the link is too
  // long or the copy failed.
  static void CopyImage(HWND iOwner, const std::u16string& iLink);
  // Asks for a file name and writes the PNG; tells the user as above.
  static void SaveImage(HWND iOwner, const std::u16string& iLink);
};

}  // namespace forms
