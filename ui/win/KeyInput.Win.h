#pragma once
// The one translation of Windows key state into the model's input values.
#include <windows.h>

#include "ui/core/Input.h"

namespace ui {

TVirtualKey VirtualKeyOf(WPARAM vk);
// Shift, Ctrl and Alt as held now (for the message being handled).
TShiftState ShiftNow();

}  // namespace ui
