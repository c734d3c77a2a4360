#pragma once
// What screen readers get from our windows: an IAccessible over the model's
// own description (ui/form/AccessibleTree.h) for each form window, and a
// wrapper that names the system's edit object after its label. This unit
// only speaks COM; names, roles and states come from the model.
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/core/Types.h"

namespace ui {

class Form;
class TAccessibleWatch;

// Answers WM_GETOBJECT for a form's window while `alive` holds; false leaves
// the message to DefWindowProc.
bool AnswerFormObject(HWND hwnd, Form& form, std::weak_ptr<void> alive, WPARAM wParam, LPARAM lParam,
                      LRESULT& result);

// The edit's name as the model gives it; empty once the edit is gone.
using TEditName = std::function<std::optional<std::u16string>()>;
// Answers WM_GETOBJECT for a native edit with the system's object, renamed.
bool AnswerEditObject(HWND edit, TEditName name, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Tells WinEvent listeners what changed in the form since the last call.
void AnnounceChanges(HWND hwnd, Form& form, TAccessibleWatch& watch);

// Screen pixels of a rectangle in the form's units: the one place that maps
// the model's geometry onto the screen.
RECT ScreenRect(HWND hwnd, float scale, const TRectF& r);

}  // namespace ui
