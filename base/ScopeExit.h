#pragma once
#include <utility>

namespace ui {

// Runs a callable on scope exit (EndUpdate after BeginUpdate, detach after attach).
template <class F>
class ScopeExit {
 public:
  explicit ScopeExit(F f) : f_(std::move(f)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() { f_(); }

 private:
  F f_;
};

}  // namespace ui
