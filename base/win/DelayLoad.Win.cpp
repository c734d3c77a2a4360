/*
 * Loads each named system library at most once per object, behind std::call_once, and holds the
 * handle in a function-local static. A failed load throws nothing, so call_once counts it as done;
 * it is not retried, and Load keeps returning false.
 */
#include "base/win/DelayLoad.Win.h"

namespace ui {

bool TDelayLoadedLibrary::Load() {
  // Concurrent first callers block until the single load finishes, and then all of them see the
  // same handle.
  std::call_once(once_, [this] { module_.reset(LoadLibraryW(fileName_)); });
  return static_cast<bool>(module_);
}

TDelayLoadedLibrary& GdiplusLibrary() {
  static TDelayLoadedLibrary library(L"gdiplus.dll");
  return library;
}

TDelayLoadedLibrary& Ole32Library() {
  static TDelayLoadedLibrary library(L"ole32.dll");
  return library;
}

TDelayLoadedLibrary& OleaccLibrary() {
  static TDelayLoadedLibrary library(L"oleacc.dll");
  return library;
}

TDelayLoadedLibrary& OleautLibrary() {
  static TDelayLoadedLibrary library(L"oleaut32.dll");
  return library;
}

TDelayLoadedLibrary& Comctl32Library() {
  // The manifest's activation context makes this the version 6 library.
  static TDelayLoadedLibrary library(L"comctl32.dll");
  return library;
}

}  // namespace ui
