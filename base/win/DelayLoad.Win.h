#pragma once
// The system libraries that only some paths need are linked as delay imports
// (cmake/delay-import.cmake): each loads at the first call into it. A call into
// one that cannot be loaded would end the process, so a path asks its
// library's owner first and takes its own failure route on false.
#include <windows.h>

#include <mutex>

#include "base/win/UniqueHandle.Win.h"

namespace ui {

class TDelayLoadedLibrary {
 public:
  explicit TDelayLoadedLibrary(const wchar_t* fileName) : fileName_(fileName) {}
  TDelayLoadedLibrary(const TDelayLoadedLibrary&) = delete;
  TDelayLoadedLibrary& operator=(const TDelayLoadedLibrary&) = delete;

  // Loads the library on the first call; true when its functions may be called.
  bool Load();

 private:
  const wchar_t* fileName_;
  std::once_flag once_;
  UniqueModule module_;
};

// The delay-imported libraries of the toolkit.
TDelayLoadedLibrary& GdiplusLibrary();
TDelayLoadedLibrary& Ole32Library();
TDelayLoadedLibrary& Comctl32Library();
// Screen readers' objects: loaded only once one asks for them.
TDelayLoadedLibrary& OleaccLibrary();
TDelayLoadedLibrary& OleautLibrary();

}  // namespace ui
