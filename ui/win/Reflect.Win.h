#pragma once
// Messages that Windows sends to a parent about a native child (colours,
// notifications) are handed back to the child that they concern, so each
// control wrapper answers for itself.
#include <windows.h>

namespace ui {

struct TReflectedMessage {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result = 0;
  bool handled = false;
};

UINT ReflectMessage();
// For WM_CTLCOLOR* and WM_COMMAND from a control: asks the child; true
// when it answered (its answer in `result`).
bool ReflectToChild(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace ui
