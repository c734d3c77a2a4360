#pragma once
// How a modal window or dialog ended; the values are those of the Windows dialog ids.
namespace ui {

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;

}  // namespace ui
