/*
 * Wraps Win32 handles in owners that release them in their destructors. UniqueAny takes three
 * template arguments: the handle type, a release function and the empty value. The aliases bind it
 * to each handle kind through the detail wrappers, which discard the release call's result.
 * UniqueFile stands apart because both null and INVALID_HANDLE_VALUE count as empty for it. The
 * remaining classes are scope guards that pair an acquire call in the constructor with its release
 * in the destructor, and having deleted copies, they can be neither copied nor moved.
 */
#pragma once
// One small owner per Win32 handle kind: non-copyable, movable, closes once.
#include <windows.h>
#include <winreg.h>

#include <utility>

namespace ui {

// Close sees only values that differ from Invalid, and Invalid is also what a move or release
// leaves behind.
template <class T, auto Close, T Invalid = T{}>
class UniqueAny {
 public:
  UniqueAny() = default;
  explicit UniqueAny(T value) : value_(value) {}
  UniqueAny(const UniqueAny&) = delete;
  UniqueAny& operator=(const UniqueAny&) = delete;
  UniqueAny(UniqueAny&& other) noexcept : value_(std::exchange(other.value_, Invalid)) {}
  UniqueAny& operator=(UniqueAny&& other) noexcept {
    if (this != &other) reset(std::exchange(other.value_, Invalid));
    return *this;
  }
  ~UniqueAny() { reset(); }

  T get() const { return value_; }
  // Closes any held handle first, so an API writing through the pointer never overwrites a handle
  // still owed a close.
  T* put() {
    reset();
    return &value_;
  }
  // Ownership passes to the caller: nothing is closed and this object is left empty.
  T release() { return std::exchange(value_, Invalid); }
  // Closes the old value before storing the new one; with no argument the owner is left empty.
  void reset(T value = Invalid) {
    if (value_ != Invalid) Close(value_);
    value_ = value;
  }
  explicit operator bool() const { return value_ != Invalid; }

 private:
  T value_ = Invalid;
};

namespace detail {
inline void CloseHandleIgnore(HANDLE h) { ::CloseHandle(h); }
inline void RegCloseKeyIgnore(HKEY k) { ::RegCloseKey(k); }
inline void UnhookIgnore(HHOOK h) { ::UnhookWindowsHookEx(h); }
inline void DeleteObjectIgnore(HGDIOBJ o) { ::DeleteObject(o); }
inline void DestroyWindowIgnore(HWND w) { ::DestroyWindow(w); }
inline void DestroyIconIgnore(HICON i) { ::DestroyIcon(i); }
inline void LocalFreeIgnore(HLOCAL p) { ::LocalFree(p); }
inline void FreeLibraryIgnore(HMODULE m) { ::FreeLibrary(m); }
inline void DeleteDCIgnore(HDC dc) { ::DeleteDC(dc); }
}  // namespace detail

// Process and thread handles, events, mutexes: invalid is null.
using UniqueHandle = UniqueAny<HANDLE, detail::CloseHandleIgnore, nullptr>;

using UniqueKey = UniqueAny<HKEY, detail::RegCloseKeyIgnore, nullptr>;
using UniqueHook = UniqueAny<HHOOK, detail::UnhookIgnore, nullptr>;
using UniqueGdiObject = UniqueAny<HGDIOBJ, detail::DeleteObjectIgnore, nullptr>;
using UniqueWindow = UniqueAny<HWND, detail::DestroyWindowIgnore, nullptr>;
using UniqueIcon = UniqueAny<HICON, detail::DestroyIconIgnore, nullptr>;
using UniqueLocal = UniqueAny<HLOCAL, detail::LocalFreeIgnore, nullptr>;
using UniqueModule = UniqueAny<HMODULE, detail::FreeLibraryIgnore, nullptr>;
// A memory device context from CreateCompatibleDC.
using UniqueMemoryDC = UniqueAny<HDC, detail::DeleteDCIgnore, nullptr>;

// Closes pipe/file handles (INVALID_HANDLE_VALUE is the empty value).
class UniqueFile {
 public:
  UniqueFile() = default;
  explicit UniqueFile(HANDLE h) : h_(h) {}
  UniqueFile(const UniqueFile&) = delete;
  UniqueFile& operator=(const UniqueFile&) = delete;
  UniqueFile(UniqueFile&& o) noexcept : h_(std::exchange(o.h_, INVALID_HANDLE_VALUE)) {}
  UniqueFile& operator=(UniqueFile&& o) noexcept {
    if (this != &o) reset(std::exchange(o.h_, INVALID_HANDLE_VALUE));
    return *this;
  }
  ~UniqueFile() { reset(); }
  HANDLE get() const { return h_; }
  HANDLE* put() {
    reset();
    return &h_;
  }
  // Both null and INVALID_HANDLE_VALUE count as empty, so neither one ever reaches CloseHandle.
  void reset(HANDLE h = INVALID_HANDLE_VALUE) {
    if (h_ != INVALID_HANDLE_VALUE && h_ != nullptr) ::CloseHandle(h_);
    h_ = h;
  }
  explicit operator bool() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }

 private:
  HANDLE h_ = INVALID_HANDLE_VALUE;
};

// A device context from GetDC, released on every path.
class WindowDC {
 public:
  // On failure dc_ is null and the destructor releases nothing; hwnd_ is kept because ReleaseDC
  // needs the same window.
  explicit WindowDC(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
  ~WindowDC() {
    if (dc_) ReleaseDC(hwnd_, dc_);
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND hwnd_;
  HDC dc_;
};

// BeginPaint ... EndPaint for one WM_PAINT.
class PaintScope {
 public:
  // ps_ is declared before dc_, so its {} initializer runs before BeginPaint fills it rather than
  // zeroing the result afterwards.
  explicit PaintScope(HWND hwnd) : hwnd_(hwnd), dc_(BeginPaint(hwnd, &ps_)) {}
  ~PaintScope() { EndPaint(hwnd_, &ps_); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

// An object selected into a device context, the previous one restored on exit.
class SelectedObject {
 public:
  // SelectObject returns the object it replaced, or null on failure; only a non-null one is put
  // back, which drops object from the DC again.
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~SelectedObject() {
    if (previous_) SelectObject(dc_, previous_);
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// GlobalLock ... GlobalUnlock; null data when the lock failed.
template <class T>
class GlobalLocked {
 public:
  // data_ is null when the lock fails, and only a successful lock is unlocked; T is a view of the
  // bytes and no size is checked.
  explicit GlobalLocked(HGLOBAL memory) : memory_(memory), data_(static_cast<T*>(GlobalLock(memory))) {}
  ~GlobalLocked() {
    if (data_) GlobalUnlock(memory_);
  }
  GlobalLocked(const GlobalLocked&) = delete;
  GlobalLocked& operator=(const GlobalLocked&) = delete;
  T* get() const { return data_; }
  explicit operator bool() const { return data_ != nullptr; }

 private:
  HGLOBAL memory_;
  T* data_;
};

}  // namespace ui
