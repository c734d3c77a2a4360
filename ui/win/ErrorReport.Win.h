#pragma once
// The one place an unexpected exception ends up: the user is told what went
// wrong in a message box, rather than the program ending without a word.
#include <exception>
#include <string>

namespace ui {

// The text shown for an exception: its message, or a plain statement when it has none.
std::u16string ExceptionText(std::exception_ptr error);
void ReportException(std::exception_ptr error) noexcept;

}  // namespace ui
