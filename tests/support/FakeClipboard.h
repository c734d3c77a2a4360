#pragma once
// A clipboard service that keeps every text put on it; reading gives the last.
#include <string>
#include <vector>

#include "base/ClipboardService.h"

namespace testsupport {

class FakeClipboard : public ui::IClipboardService {
 public:
  void SetClipboard(const std::u16string& value) override { set.push_back(value); }
  std::u16string GetClipboard() override { return set.empty() ? u"" : set.back(); }
  std::vector<std::u16string> set;
};

}  // namespace testsupport
