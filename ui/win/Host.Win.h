#pragma once
// Installs the Windows host under the portable toolkit: the process's DPI
// awareness, resources read from the executable, the application's message
// loop, native windows for forms and native edits. Idempotent.
namespace ui {

void InstallWindowsHost();

}  // namespace ui
