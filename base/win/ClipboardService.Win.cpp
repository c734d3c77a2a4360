/*
 * Writes and reads the Windows clipboard. SetClipboardItems copies every item into its own movable
 * global block before opening the clipboard, then empties it and hands over each block under its
 * format. SetClipboard sends a string through it as NUL-terminated CF_UNICODETEXT, and
 * GetClipboard reads that format back. OpenedClipboard and UniqueGlobal close or free what was
 * taken on each return path.
 */
#include "base/win/ClipboardService.Win.h"

#include <algorithm>
#include <cstring>

#include "base/win/UniqueHandle.Win.h"
#include "base/win/WinText.Win.h"

namespace ui {
namespace {

// Closes the clipboard on every path once it was opened.
class OpenedClipboard {
 public:
  // When OpenClipboard fails, open_ stays false, so the destructor makes no CloseClipboard call.
  explicit OpenedClipboard(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  explicit operator bool() const { return open_; }

 private:
  bool open_;
};

using UniqueGlobal = UniqueAny<HGLOBAL, GlobalFree, nullptr>;

UniqueGlobal GlobalCopy(const void* data, std::size_t bytes) {
  // At least one byte is allocated, so an empty item still gets a block that can be locked.
  UniqueGlobal memory(GlobalAlloc(GMEM_MOVEABLE, std::max<std::size_t>(bytes, 1)));
  if (!memory) return {};
  {
    // The lock ends with the inner scope, so the block is returned unlocked.
    GlobalLocked<void> locked(memory.get());
    if (!locked) return {};
    if (bytes) std::memcpy(locked.get(), data, bytes);
  }
  return memory;
}

}  // namespace

bool SetClipboardItems(HWND owner, const std::vector<TClipboardItem>& items) {
  std::vector<UniqueGlobal> memories;
  // Every block exists before the clipboard is opened, so an allocation failure returns false
  // without touching the clipboard.
  for (const auto& item : items) {
    memories.push_back(GlobalCopy(item.Data.data(), item.Data.size()));
    if (!memories.back()) return false;
  }
  OpenedClipboard clipboard(owner);
  if (!clipboard || !EmptyClipboard()) return false;
  bool all = true;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // On success the clipboard owns the memory.
    if (SetClipboardData(items[i].Format, memories[i].get())) {
      // release() runs only after success; a block the clipboard refused is still freed by its
      // UniqueGlobal.
      memories[i].release();
    } else {
      all = false;
    }
  }
  return all;
}

void TWinClipboardService::SetClipboard(const std::u16string& value) {
  TClipboardItem text{CF_UNICODETEXT, {}};
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(value.c_str());
  // size()+1 units include the terminating NUL that c_str provides. For example, "ab" gives 6
  // bytes.
  text.Data.assign(bytes, bytes + (value.size() + 1) * sizeof(char16_t));
  SetClipboardItems(nullptr, {text});
}

std::u16string TWinClipboardService::GetClipboard() {
  OpenedClipboard clipboard(nullptr);
  if (!clipboard) return {};
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (!data) return {};
  GlobalLocked<const wchar_t> locked(data);
  if (!locked) return {};
  // wcsnlen, bounded by the block's size in wchar_t units, stops at the first NUL and never reads
  // past the block, even when no terminator is present.
  const std::size_t capacity = GlobalSize(data) / sizeof(wchar_t);
  return U16(std::wstring_view(locked.get(), wcsnlen(locked.get(), capacity)));
}

}  // namespace ui
