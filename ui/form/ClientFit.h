#pragma once
// Whether a form's designed client area fits the work area it opens on, and
// if not, the client area cut to it and the scroll bars that reach the rest.
// Device pixels.
namespace ui {

struct TPixelSize {
  int Width = 0;
  int Height = 0;
};

struct TClientFit {
  TPixelSize Client;  // the client area the window shows
  bool VScroll = false;
  bool HScroll = false;
};

// `frame`: what the caption and borders add; `bars`: a vertical bar's width
// and a horizontal bar's height.
TClientFit FitClient(TPixelSize designed, TPixelSize frame, TPixelSize bars, TPixelSize workArea);

}  // namespace ui
