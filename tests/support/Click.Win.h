#pragma once
// A posted mouse click, as a test or benchmark gives it from another process.
#include <windows.h>

namespace testsupport {

// A left click at `client` (client pixels of `window`), posted to the visible
// child window there or, where there is none (a windowless control), to the
// window itself.
void PostClick(HWND window, POINT client);

}  // namespace testsupport
