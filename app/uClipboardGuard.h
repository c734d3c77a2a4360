#pragma once
// The watch over a link this tool just copied: clipboard hijackers put their
// own address in its place a moment later. For a short while every change of
// the clipboard is looked at; one that another program made and that no longer
// holds the link is reported, one made by this tool (another copy, the QR
// image) ends the watch quietly.
#include <string>

namespace app {

// What one look at the clipboard found.
struct TClipboardLook {
  bool Changed = false;    // something was put on it since our copy
  bool OwnedByUs = false;  // by a window of this process
  bool HasText = false;    // it holds Unicode text
  bool Readable = false;   // that text could be read (another process may hold the clipboard open)
  std::u16string Text;
};

enum class TGuardVerdict { Watching, Done, Replaced };

class TClipboardGuard {
 public:
  static constexpr double kWatchSeconds = 2.0;

  void Start(std::u16string iLink, double iNow);
  // Ends the watch at the first verdict other than Watching.
  TGuardVerdict Check(const TClipboardLook& iLook, double iNow);
  bool Watching() const { return FWatching; }

 private:
  std::u16string FLink;
  double FUntil = 0;
  bool FWatching = false;
};

}  // namespace app
