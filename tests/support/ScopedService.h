#pragma once
// Puts a test's own implementation of a platform service (or none) in place of
// what the program registered, and restores that afterwards.
#include <memory>
#include <utility>

#include "base/PlatformServices.h"

namespace testsupport {

template <class I>
class ScopedService {
 public:
  explicit ScopedService(std::shared_ptr<I> replacement = nullptr)
      : saved_(ui::PlatformServices::Current().Get<I>()) {
    ui::PlatformServices::Current().Remove<I>();
    if (replacement) ui::PlatformServices::Current().Add<I>(std::move(replacement));
  }
  ~ScopedService() {
    ui::PlatformServices::Current().Remove<I>();
    if (saved_) ui::PlatformServices::Current().Add<I>(saved_);
  }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;

 private:
  std::shared_ptr<I> saved_;
};

// A fake made and put in place as service I for one scope; `fake` is the
// test's hold on it.
template <class I, class Fake>
class ScopedFake {
 public:
  template <class... Args>
  explicit ScopedFake(Args&&... args)
      : fake(std::make_shared<Fake>(std::forward<Args>(args)...)), scope_(fake) {}

  const std::shared_ptr<Fake> fake;

 private:
  ScopedService<I> scope_;
};

}  // namespace testsupport
