#pragma once
// A thread hook of the main thread that only form windows need. It goes in
// when the first form window is made (at once when one exists already): a
// process that never makes one, such as a link's hand-off, then pays nothing
// for it. Under Wine every hook call is a round trip to the server, and a
// message box alone sends hundreds of messages.
#include <windows.h>

#include "base/win/UniqueHandle.Win.h"

namespace ui {

class TFormWindowHook {
 public:
  TFormWindowHook(int type, HOOKPROC proc);
  ~TFormWindowHook();
  TFormWindowHook(const TFormWindowHook&) = delete;
  TFormWindowHook& operator=(const TFormWindowHook&) = delete;

  // Null until installed.
  HHOOK get() const { return hook_.get(); }

 private:
  void Install();

  int type_;
  HOOKPROC proc_;
  int subscription_ = 0;
  UniqueHook hook_;
};

}  // namespace ui
