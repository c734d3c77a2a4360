/*
 * Reads the system's high-contrast state and colours and hands them to the theme through
 * SetHighContrast. When the theme reports a change, it repaints every top-level window of the
 * calling thread. A process-wide source function, when one is set, is asked instead of the system.
 */
#include "ui/win/HighContrast.Win.h"

#include <windows.h>

#include <utility>

namespace ui {
namespace {

constexpr TAlphaColor kOpaque = 0xFF000000;

TAlphaColor SystemColour(int index) {
  const COLORREF c = GetSysColor(index);
  // COLORREF's red, green and blue bytes are packed into an opaque ARGB value: red 0x12, green
  // 0x34 and blue 0x56 give 0xFF123456.
  return kOpaque | (TAlphaColor{GetRValue(c)} << 16) | (TAlphaColor{GetGValue(c)} << 8) | GetBValue(c);
}

THighContrastSource& Source() {
  static THighContrastSource source;
  return source;
}

BOOL CALLBACK Repaint(HWND hwnd, LPARAM) noexcept {
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  return TRUE;
}

}  // namespace

THighContrastPalette SystemPalette() {
  return {SystemColour(COLOR_WINDOW), SystemColour(COLOR_WINDOWTEXT), SystemColour(COLOR_BTNFACE),
          SystemColour(COLOR_HIGHLIGHT), SystemColour(COLOR_GRAYTEXT)};
}

std::optional<THighContrastPalette> SystemHighContrast() {
  HIGHCONTRASTW setting{};
  setting.cbSize = sizeof setting;
  if (!SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof setting, &setting, 0) ||
      !(setting.dwFlags & HCF_HIGHCONTRASTON)) {
    return std::nullopt;
  }
  return SystemPalette();
}

void SetHighContrastSource(THighContrastSource source) { Source() = std::move(source); }

bool FollowSystemContrast() {
  if (!SetHighContrast(Source() ? Source()() : SystemHighContrast())) return false;
  // Repaint returns TRUE, so the enumeration goes on through each window of the thread.
  EnumThreadWindows(GetCurrentThreadId(), Repaint, 0);
  return true;
}

}  // namespace ui
