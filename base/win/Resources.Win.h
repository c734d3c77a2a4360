#pragma once
// Serves ui::ReadResource from the executable's RCDATA resources; the ids of
// the executable's other resources.
namespace ui {

// The program's icon group, as the version resource script numbers it.
inline constexpr int kMainIconId = 1;

void InstallExecutableResourceReader();

}  // namespace ui
