/*
 * Fills the current platform-service registry with the Windows implementations of locale,
 * clipboard and message dialogs.
 */
#include "ui/win/WindowsServices.Win.h"

#include <memory>

#include "base/PlatformServices.h"
#include "base/win/ClipboardService.Win.h"
#include "base/win/LocaleService.Win.h"
#include "ui/win/MessageDialogService.Win.h"

namespace ui {

void RegisterWindowsServices() {
  // Each service is a new shared object, added under its interface type rather than its Windows
  // class.
  auto& services = PlatformServices::Current();
  services.Add<ILocaleService>(std::make_shared<TWinLocaleService>());
  services.Add<IClipboardService>(std::make_shared<TWinClipboardService>());
  services.Add<IMessageDialogService>(std::make_shared<TWinMessageDialogService>());
}

}  // namespace ui
