/*
 * Clicks another process's window by posting a left button-down and button-up to the visible child
 * under a client point, with the point mapped into that child's own coordinates.
 */
#include "support/Click.Win.h"

namespace testsupport {

void PostClick(HWND window, POINT client) {
  HWND target = ChildWindowFromPointEx(window, client, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
  if (!target) target = window;
  POINT at = client;
  MapWindowPoints(window, target, &at, 1);
  PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  PostMessageW(target, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

}  // namespace testsupport
