/*
 * Sets up the Windows host once per process, in this order: DPI awareness, executable resources,
 * the application, a factory choosing a native window for each form, native edits, and a first
 * high-contrast reading.
 */
#include "ui/win/Host.Win.h"

#include <memory>

#include "base/win/Resources.Win.h"
#include "ui/win/Application.Win.h"
#include "ui/win/CustomFormWindow.Win.h"
#include "ui/win/Dpi.Win.h"
#include "ui/win/EditPeer.Win.h"
#include "ui/win/HighContrast.Win.h"
#include "ui/win/WinPopupWindow.Win.h"
#include "ui/win/WinWindowHandle.Win.h"

namespace ui {

void InstallWindowsHost() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  EnablePerMonitorDpi();
  InstallExecutableResourceReader();
  Application::Current().Initialize();
  SetFormWindowFactory([](Form& form) -> std::unique_ptr<IFormWindow> {
    // The order of the checks decides: a form that makes its own window wins, a popup form gets a
    // popup window, and any other form gets a plain one.
    if (auto* custom = dynamic_cast<ICustomFormWindow*>(&form)) return custom->MakeFormWindow();
    if (auto* popup = dynamic_cast<TCustomPopupForm*>(&form)) return std::make_unique<TWinPopupWindow>(*popup);
    return std::make_unique<TWinWindowHandle>(form);
  });
  InstallEditPeers();
  FollowSystemContrast();
}

}  // namespace ui
