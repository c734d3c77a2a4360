/*
 * Turns an exception into text for the user and shows it in a task-modal error box with no owner
 * window. The fixed text stands in when the message is empty, when the exception is not a
 * std::exception, or when building the text throws.
 */
#include "ui/win/ErrorReport.Win.h"

#include <windows.h>

#include "base/Text.h"
#include "base/win/WinText.Win.h"

namespace ui {
namespace {

constexpr char16_t kUnknownError[] = u"An unexpected error ended the program.";
constexpr wchar_t kCaption[] = L"KRVL Scheme";

}  // namespace

std::u16string ExceptionText(std::exception_ptr error) {
  try {
    // Rethrowing is the only way to see what an exception_ptr holds; each catch below turns it
    // into a return value.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::u16string text = FromUtf8(e.what());
    return text.empty() ? std::u16string(kUnknownError) : text;
  } catch (...) {
    return kUnknownError;
  }
}

void ReportException(std::exception_ptr error) noexcept {
  // A null pointer shows no box at all.
  if (!error) return;
  try {
    const std::u16string text = ExceptionText(error);
    MessageBoxW(nullptr, W(text), kCaption, MB_OK | MB_ICONERROR | MB_TASKMODAL);
  } catch (...) {
    // Nothing left to allocate with: the fixed text.
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(kUnknownError), kCaption, MB_OK | MB_ICONERROR | MB_TASKMODAL);
  }
}

}  // namespace ui
