#pragma once
// The real program started in GUI mode ("dummy") with its start question
// (register the scheme?) answered No, as the end-to-end tests begin.
#include <windows.h>

#include <chrono>

#include "support/Process.Win.h"

namespace testsupport {

// Its main window, or null when the program or its question did not come up in time.
HWND StartGuiProgram(Child& app, std::chrono::milliseconds timeout);

}  // namespace testsupport
