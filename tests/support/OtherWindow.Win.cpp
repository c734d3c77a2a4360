#include "support/OtherWindow.Win.h"

namespace testsupport {

// Creates a visible 200 by 100 top-level STATIC window in this process, held by the returned
// UniqueWindow, to take activation away from a form.
ui::UniqueWindow OtherProgramWindow() {
  return ui::UniqueWindow(CreateWindowExW(0, L"STATIC", L"other program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                                          100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
}

}  // namespace testsupport
