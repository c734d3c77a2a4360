#pragma once
// The user's price-sources setting (HKCU\Software\KRVL Scheme, PriceSources)
// set for one test and put back as it was afterwards. Tests run in a
// throwaway Wine prefix; putting it back keeps the tests of one run apart.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class ScopedPriceSources {
 public:
  // As REG_MULTI_SZ, one line each.
  explicit ScopedPriceSources(const std::vector<std::u16string>& lines);
  // Any type and data, for settings no user should write.
  ScopedPriceSources(DWORD type, const std::u16string& data);
  ~ScopedPriceSources();
  ScopedPriceSources(const ScopedPriceSources&) = delete;
  ScopedPriceSources& operator=(const ScopedPriceSources&) = delete;

  bool Set(const std::vector<std::u16string>& lines);
  bool Set(DWORD type, const std::u16string& data);
  bool Ok() const { return ok_; }

 private:
  void Save();

  bool keyExisted_ = false;
  std::optional<std::pair<DWORD, std::string>> saved_;
  bool ok_ = false;
};

}  // namespace testsupport
