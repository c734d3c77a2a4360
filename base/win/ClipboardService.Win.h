#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

#include "base/ClipboardService.h"

namespace ui {

// Plain Unicode text on the Windows clipboard; failures leave it unchanged
// (set) or give an empty text (get).
class TWinClipboardService : public IClipboardService {
 public:
  void SetClipboard(const std::u16string& value) override;
  std::u16string GetClipboard() override;
};

struct TClipboardItem {
  UINT Format = 0;
  std::vector<std::uint8_t> Data;
};

// Replaces the clipboard's content with all the items at once (one value in
// several formats); false when any of them could not be placed.
bool SetClipboardItems(HWND owner, const std::vector<TClipboardItem>& items);

}  // namespace ui
