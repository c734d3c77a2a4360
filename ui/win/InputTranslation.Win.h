#pragma once
// Mouse and keyboard messages of a form window, translated once into the
// portable model's input events and handed to the form.
#include <windows.h>

namespace ui {

class Form;

struct TInputState {
  bool trackingLeave = false;  // a WM_MOUSELEAVE has been asked for
};

// Whether `msg` was input that the form used: the window then answers 0,
// else DefWindowProc gets it. `scale`: physical pixels per logical unit.
bool TranslateInput(Form& form, HWND hwnd, float scale, TInputState& state, UINT msg, WPARAM wParam,
                    LPARAM lParam);

}  // namespace ui
