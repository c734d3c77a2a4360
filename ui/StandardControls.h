#pragma once
// Registers the toolkit's own control kinds with their layout properties;
// the kind registry calls it before its first use.
namespace ui {

void RegisterStandardControls();

}  // namespace ui
