#pragma once
// What the registration commands tell the user about who opens korvalcoin:
// links: the start question naming the current owner, the report of keys
// Unregister left, and the default-apps notice after a registration.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/uMessages.h"
#include "base/Guid.h"
#include "qx/utils/QX.Utils.CustomScheme.h"

namespace app {

// The owners of the three open commands, in the order of kSchemeCommands.
struct TSchemeOwners {
  qx::utils::TCommandOwner MachineScheme, UserScheme, Application;
};

// A text from outside (a path, a ProgId) made safe to show: control and
// direction characters become U+FFFD, and long text is broken into lines
// (after a backslash where one is near) so the dialog stays on the screen.
// Removing the inserted line breaks gives the text back whole, up to a
// length no real path reaches; beyond it the middle is elided with its count.
std::u16string DisplayText(std::u16string_view text);

// The start question for a scheme that is not fully registered; nullopt when
// it is. The owner for this user decides: the per-user command when there is
// one, else the machine's.
std::optional<std::u16string> StartQuestion(const TSchemeOwners& iOwners, TMessageCatalogue& iMessages);

// The message after Unregister: success, failure, or which keys were left and why.
struct TUnregisterReport {
  bool Error = false;
  std::u16string Text;
};
TUnregisterReport UnregisterReport(const qx::utils::TCustomScheme& iScheme,
                                   const qx::utils::TUnregisterResult& iResult, TMessageCatalogue& iMessages);

// Opens a page of the system's settings. A service, so that tests see the
// request without anything being launched.
class ISettingsPageService {
 public:
  static constexpr ui::Guid kGuid = ui::Guid::Parse("{5B0E6C4A-2F7D-4B8E-9C31-7A4E2D6F1B95}");
  virtual ~ISettingsPageService() = default;
  virtual bool OpenSettingsPage(const std::u16string& iUri) = 0;
};
inline constexpr char16_t kDefaultAppsPage[] = u"ms-settings:defaultapps";

// After a successful Register: when Windows' own per-user choice (a ProgId
// that is not ours; empty: none) still sends links elsewhere, says so and
// offers the default-apps page; then `iThen` runs (the restart question).
void AfterRegister(const std::u16string& iForeignChoice, TMessageCatalogue& iMessages, std::function<void()> iThen);

}  // namespace app
