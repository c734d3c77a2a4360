// The same message box under the tool's manifest: the version 6 common
// controls (themed buttons) and per-monitor DPI awareness that the tool's own
// question box has.
#include "../minimal_msgbox/main.cpp"
