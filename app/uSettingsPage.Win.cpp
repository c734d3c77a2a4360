/*
 * Windows settings-page service: once registered as ISettingsPageService, it opens a URI through
 * the shell's "open" verb.
 */
#include "app/uSettingsPage.Win.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>

#include "app/uSchemeDialogs.h"
#include "base/PlatformServices.h"
#include "base/win/DelayLoad.Win.h"
#include "base/win/WinText.Win.h"

namespace app {
namespace {

// ShellExecute reports success with a value above 32.
constexpr INT_PTR kLastShellExecuteError = 32;

class TWinSettingsPageService final : public ISettingsPageService {
 public:
  bool OpenSettingsPage(const std::u16string& iUri) override {
    // The static object is created once per process. If shell32 cannot be loaded, the request
    // fails without calling ShellExecuteW.
    static ui::TDelayLoadedLibrary shell32(L"shell32.dll");
    if (!shell32.Load()) return false;
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", ui::W(iUri), nullptr, nullptr, SW_SHOWNORMAL));
    // For example, a result of 32 counts as failure and 33 as success.
    return result > kLastShellExecuteError;
  }
};

}  // namespace

void RegisterSettingsPageService() {
  ui::PlatformServices::Current().Add<ISettingsPageService>(std::make_shared<TWinSettingsPageService>());
}

}  // namespace app
