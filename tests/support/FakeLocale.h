#pragma once
// A locale service with a fixed language id, counting how often it is asked.
#include <string>
#include <utility>

#include "base/LocaleService.h"

namespace testsupport {

class FakeLocale : public ui::ILocaleService {
 public:
  explicit FakeLocale(std::u16string id) : id_(std::move(id)) {}
  std::u16string GetCurrentLangID() override {
    ++asked;
    return id_;
  }
  int asked = 0;

 private:
  std::u16string id_;
};

}  // namespace testsupport
