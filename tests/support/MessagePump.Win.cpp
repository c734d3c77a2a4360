/*
 * Runs the calling thread's message loop until a condition holds or the time runs out. It
 * dispatches all queued messages, then sleeps up to 5 ms or until new input arrives.
 */
#include "support/MessagePump.Win.h"

#include <windows.h>


namespace testsupport {
namespace {

constexpr std::chrono::milliseconds kIdleWait{5};

void DispatchWaiting() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    // done is checked before the deadline, so a condition already true returns true even with a
    // zero timeout.
    if (std::chrono::steady_clock::now() > end) return false;
    DispatchWaiting();
    if (!done()) MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(kIdleWait.count()), QS_ALLINPUT);
  }
  return true;
}

void PumpFor(std::chrono::milliseconds time) {
  // A condition that never holds makes the pump run the full time.
  PumpUntil([] { return false; }, time);
}

}  // namespace testsupport
