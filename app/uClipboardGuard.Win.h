#pragma once
// The clipboard guard on Windows: a thread timer looks at the clipboard's
// change count while the guard watches, and a replaced link is reported with
// a warning box.
#include <functional>
#include <memory>
#include <string>

#include "app/uClipboardGuard.h"

namespace app {

class TClipboardWatch {
 public:
  TClipboardWatch();
  ~TClipboardWatch();
  TClipboardWatch(const TClipboardWatch&) = delete;
  TClipboardWatch& operator=(const TClipboardWatch&) = delete;

  // Called right after `iLink` was put on the clipboard; `iWithdrawNotice`
  // takes back the "Copied" notice when the link is replaced. A new copy
  // starts a new watch.
  void Watch(const std::u16string& iLink, std::function<void()> iWithdrawNotice);

 private:
  struct Impl;
  std::unique_ptr<Impl> FImpl;
};

}  // namespace app
