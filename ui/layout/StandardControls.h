#pragma once
// Registers the toolkit's own control kinds with their layout properties,
// once; the layout reader calls it before it reads a layout.
namespace ui {

void RegisterStandardControls();

}  // namespace ui
