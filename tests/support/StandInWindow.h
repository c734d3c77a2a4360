#pragma once
// Native windows that do nothing, for portable tests of forms: while a
// ScopedStandInWindows lives, every form gets one, and what the forms ask of
// their windows is logged ("show", "hide", "closed").
#include <memory>
#include <string>
#include <vector>

#include "ui/form/Form.h"

namespace testsupport {

class StandInWindow : public ui::IFormWindow {
 public:
  static constexpr ui::TWindowHandle kHandle = 42;
  explicit StandInWindow(std::vector<std::string>& log) : log_(log) {}
  ui::TWindowHandle Handle() const override { return kHandle; }
  void Show() override { log_.push_back("show"); }
  void Hide() override { log_.push_back("hide"); }
  void RunModal() override {}
  void Invalidate() override {}
  void BringToFront() override {}
  void Closed(ui::TCloseAction) override { log_.push_back("closed"); }
  float Scale() const override { return 1.0f; }

 private:
  std::vector<std::string>& log_;
};

// Declare it before the forms it serves, so that they go first.
class ScopedStandInWindows {
 public:
  ScopedStandInWindows() {
    ui::SetFormWindowFactory([this](ui::Form&) { return std::make_unique<StandInWindow>(log); });
  }
  ~ScopedStandInWindows() { ui::SetFormWindowFactory(nullptr); }
  ScopedStandInWindows(const ScopedStandInWindows&) = delete;
  ScopedStandInWindows& operator=(const ScopedStandInWindows&) = delete;

  std::vector<std::string> log;
};

}  // namespace testsupport
