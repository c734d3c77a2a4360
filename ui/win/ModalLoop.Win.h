#pragma once
// The one modal loop of the host: the other visible form windows of the
// thread are disabled, messages are handled until `ended` says so (or the
// application quits), then the others are enabled again and the one that
// was on top of them takes the activation back, as after a dialog.
#include <windows.h>

#include <functional>

namespace ui {

void RunModalLoop(HWND window, const std::function<bool()>& ended);

}  // namespace ui
