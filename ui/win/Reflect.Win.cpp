/*
 * Sends a parent's control message synchronously to the child window given in lParam, wrapped in a
 * TReflectedMessage that the child fills in.
 */
#include "ui/win/Reflect.Win.h"

namespace ui {

UINT ReflectMessage() {
  static const UINT message = RegisterWindowMessageW(L"KrvlReflect");
  return message;
}

bool ReflectToChild(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  HWND child = reinterpret_cast<HWND>(lParam);
  if (!child || !IsWindow(child)) return false;
  TReflectedMessage m{msg, wParam, lParam};
  SendMessageW(child, ReflectMessage(), 0, reinterpret_cast<LPARAM>(&m));
  if (m.handled) result = m.result;
  return m.handled;
}

}  // namespace ui
