/*
 * Puts a per-thread Windows hook in lazily: at once when the current thread already owns a form
 * window, otherwise on the first TAfterCreateFormHandle message, after which the subscription is
 * dropped, so the hook is set once.
 */
#include "ui/win/FormWindowHook.Win.h"

#include <utility>

#include "base/MessageManager.h"
#include "ui/win/WinWindowHandle.Win.h"

namespace ui {
namespace {

BOOL CALLBACK IsFormWindow(HWND hwnd, LPARAM found) noexcept {
  if (!TWinWindowHandle::FormOf(hwnd)) return TRUE;
  *reinterpret_cast<bool*>(found) = true;
  return FALSE;
}

bool ThreadHasFormWindow() {
  bool found = false;
  // The callback sets the flag and stops the enumeration at the first window FormOf recognises.
  EnumThreadWindows(GetCurrentThreadId(), &IsFormWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace

TFormWindowHook::TFormWindowHook(int type, HOOKPROC proc) : type_(type), proc_(proc) {
  if (ThreadHasFormWindow()) {
    Install();
    return;
  }
  subscription_ = TMessageManager::DefaultManager().SubscribeToMessage<TAfterCreateFormHandle>(
      [this](const void*, const TAfterCreateFormHandle&) { Install(); });
}

TFormWindowHook::~TFormWindowHook() {
  if (subscription_) TMessageManager::DefaultManager().Unsubscribe(subscription_);
}

void TFormWindowHook::Install() {
  // exchange zeroes the id before unsubscribing, so the destructor does not unsubscribe it a
  // second time.
  if (subscription_) TMessageManager::DefaultManager().Unsubscribe(std::exchange(subscription_, 0));
  hook_.reset(SetWindowsHookExW(type_, proc_, nullptr, GetCurrentThreadId()));
}

}  // namespace ui
