// A hook that only form windows need goes in with the first form window, or
// at once when one exists, and goes out with its owner.
#include "ui/win/FormWindowHook.Win.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "ui/form/Form.h"
#include "ui/win/Application.Win.h"
#include "ui/win/Host.Win.h"

namespace {

int gSeen = 0;

LRESULT CALLBACK CountSent(int code, WPARAM wParam, LPARAM lParam) noexcept {
  if (code >= 0) ++gSeen;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Whether the hook saw a message sent to the window.
bool Hooked(HWND window) {
  gSeen = 0;
  SendMessageW(window, WM_NULL, 0, 0);
  return gSeen > 0;
}

std::unique_ptr<ui::Form> MakeForm() {
  auto form = std::make_unique<ui::Form>();
  form->Create(nlohmann::json{{"form", {{"caption", "hooked"}, {"clientWidth", 200}, {"clientHeight", 100}}},
                              {"children", nlohmann::json::array()}});
  return form;
}

TEST(FormWindowHook, GoesInWithTheFirstFormWindowAndOutWithItsOwner) {
  ui::InstallWindowsHost();
  ui::UniqueWindow other(CreateWindowExW(0, L"STATIC", L"other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                         GetModuleHandleW(nullptr), nullptr));
  ASSERT_TRUE(other);
  {
    ui::TFormWindowHook hook(WH_CALLWNDPROC, &CountSent);
    EXPECT_EQ(hook.get(), nullptr);
    EXPECT_FALSE(Hooked(other.get()));

    std::unique_ptr<ui::Form> form = MakeForm();
    ASSERT_NE(form->Handle(), 0u);
    EXPECT_NE(hook.get(), nullptr);
    EXPECT_TRUE(Hooked(other.get()));

    // Made while a form window exists: in at once, and a second form window
    // leaves both as they are.
    ui::TFormWindowHook late(WH_CALLWNDPROC, &CountSent);
    EXPECT_NE(late.get(), nullptr);
    const HHOOK first = hook.get();
    std::unique_ptr<ui::Form> second = MakeForm();
    EXPECT_EQ(hook.get(), first);
    second->Destroy();
    form->Destroy();
  }
  EXPECT_FALSE(Hooked(other.get()));
}

}  // namespace
