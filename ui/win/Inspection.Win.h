#pragma once
// The test protocol of form windows: a program that sends a form window the
// registered inspection message, with a reply window in wParam, gets the
// form's description back as WM_COPYDATA. The describer is installed from
// outside the host; without one, form windows do not answer.
#include <windows.h>

#include <functional>
#include <string>

namespace ui {

class Form;

inline constexpr ULONG_PTR kInspectReply = 0x4B52564C;  // "KRVL"

UINT InspectMessage();
void SetFormDescriber(std::function<std::string(Form&)> describer);
// Answers `msg` when it is an inspection request for `form`'s window `hwnd`.
bool AnswerInspection(HWND hwnd, Form& form, UINT msg, WPARAM wParam);

}  // namespace ui
