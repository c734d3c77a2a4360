#pragma once
// GDI+ for the process, started at its first use (the first paint) instead of
// at start: a process that never paints never loads it. Main thread only.
namespace ui {

// Loads and starts GDI+ on the first call; true when it may be used now.
bool UseGdiplus();
// Frees what its users cached (see AtGdiplusEnd) and shuts GDI+ down, when
// it was started; a later UseGdiplus starts it anew. Also done at process end.
void EndGdiplus();
// `release` frees GDI+ objects kept across paints; it runs at each
// EndGdiplus, before the shutdown. Registering one twice runs it once.
void AtGdiplusEnd(void (*release)());

}  // namespace ui
