#pragma once
// The settings-page service of Windows: the shell opens an ms-settings: page.
namespace app {

void RegisterSettingsPageService();

}  // namespace app
