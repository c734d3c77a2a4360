#pragma once
// The real program started in GUI mode ("dummy") with its start question
// (register the scheme?) answered No, as the end-to-end tests begin.
#include <windows.h>

#include <chrono>
#include <string>

#include "support/Process.Win.h"

namespace testsupport {

// Its main window, or null when the program or its question did not come up in time.
HWND StartGuiProgram(Child& app, std::chrono::milliseconds timeout);

// Starts the program in GUI mode under a Unix locale. Wine takes the user
// locale from the Unix environment it starts in, which a Windows environment
// block does not change, so it starts through the Unix side; there is no
// process handle then, its window tells.
void StartGuiProgramUnderLocale(const std::u16string& locale);

}  // namespace testsupport
