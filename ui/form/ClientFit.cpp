/*
 * Decides which scroll bars a form needs on a work area and how far its client area shrinks to
 * fit. Two passes settle the bars, since each bar takes room from the other direction.
 */
#include "ui/form/ClientFit.h"

#include <algorithm>

namespace ui {

TClientFit FitClient(TPixelSize designed, TPixelSize frame, TPixelSize bars, TPixelSize workArea) {
  TClientFit fit;
  // Each bar takes room from the other direction: a second pass settles it.
  for (int pass = 0; pass < 2; ++pass) {
    fit.VScroll = designed.Height + frame.Height + (fit.HScroll ? bars.Height : 0) > workArea.Height;
    fit.HScroll = designed.Width + frame.Width + (fit.VScroll ? bars.Width : 0) > workArea.Width;
  }
  // The room left, at least 1 and at most the designed size: cut(400, 300) is 300, and cut(400,
  // -20) is 1.
  const auto cut = [](int want, int room) { return std::clamp(room, 1, want); };
  fit.Client.Width = fit.HScroll ? cut(designed.Width, workArea.Width - frame.Width - (fit.VScroll ? bars.Width : 0))
                                 : designed.Width;
  fit.Client.Height = fit.VScroll
                          ? cut(designed.Height, workArea.Height - frame.Height - (fit.HScroll ? bars.Height : 0))
                          : designed.Height;
  return fit;
}

}  // namespace ui
