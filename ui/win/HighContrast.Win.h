#pragma once
// The system's high-contrast setting handed to the theme: read at start and
// again whenever a form window hears the setting or the colours change.
#include <functional>
#include <optional>

#include "ui/style/Theme.h"

namespace ui {

// The system's colours now, whatever the mode.
THighContrastPalette SystemPalette();
// The system colours while high-contrast mode is on; none while it is off.
std::optional<THighContrastPalette> SystemHighContrast();

// Where the setting is read from; tests put a stand-in here (Wine cannot
// turn the mode on). Empty restores the system's.
using THighContrastSource = std::function<std::optional<THighContrastPalette>()>;
void SetHighContrastSource(THighContrastSource source);

// Reads the setting into the theme; when the look changed, repaints every
// window of the thread (forms, popups and their native edits). True then.
bool FollowSystemContrast();

}  // namespace ui
