#include "app/uClipboardGuard.h"

#include <utility>

namespace app {

void TClipboardGuard::Start(std::u16string iLink, double iNow) {
  FLink = std::move(iLink);
  FUntil = iNow + kWatchSeconds;
  FWatching = true;
}

TGuardVerdict TClipboardGuard::Check(const TClipboardLook& iLook, double iNow) {
  if (!FWatching) return TGuardVerdict::Done;
  TGuardVerdict verdict = iNow >= FUntil ? TGuardVerdict::Done : TGuardVerdict::Watching;
  if (iLook.Changed) {
    if (iLook.OwnedByUs) {
      verdict = TGuardVerdict::Done;
    } else if (!iLook.HasText || (iLook.Readable && iLook.Text != FLink)) {
      verdict = TGuardVerdict::Replaced;
    }
    // Text that could not be read yet is looked at again on the next tick.
  }
  if (verdict != TGuardVerdict::Watching) FWatching = false;
  return verdict;
}

}  // namespace app
