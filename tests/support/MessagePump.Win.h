#pragma once
// Runs the calling thread's message loop for in-process window tests.
#include <chrono>
#include <functional>

namespace testsupport {

// Dispatches messages until `done` holds or the time is up; returns `done()`.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));
// Dispatches messages for this long.
void PumpFor(std::chrono::milliseconds time);

}  // namespace testsupport
