/*
 * Maps Windows virtual-key codes onto the model's small key set, and reads the modifier keys for
 * the message being handled.
 */
#include "ui/win/KeyInput.Win.h"

namespace ui {

TVirtualKey VirtualKeyOf(WPARAM vk) {
  switch (vk) {
    case VK_TAB: return TVirtualKey::Tab;
    case VK_RETURN: return TVirtualKey::Enter;
    case VK_ESCAPE: return TVirtualKey::Escape;
    case VK_SPACE: return TVirtualKey::Space;
    case VK_BACK: return TVirtualKey::Back;
    case VK_DELETE: return TVirtualKey::Delete;
    case VK_INSERT: return TVirtualKey::Insert;
    case VK_LEFT: return TVirtualKey::Left;
    case VK_RIGHT: return TVirtualKey::Right;
    case VK_UP: return TVirtualKey::Up;
    case VK_DOWN: return TVirtualKey::Down;
    case VK_HOME: return TVirtualKey::Home;
    case VK_END: return TVirtualKey::End;
    case VK_PRIOR: return TVirtualKey::PageUp;
    case VK_NEXT: return TVirtualKey::PageDown;
    case VK_F4: return TVirtualKey::F4;
    case VK_F10: return TVirtualKey::F10;
    case VK_APPS: return TVirtualKey::Apps;
    // Letter virtual keys equal their uppercase ASCII codes. Only these letters are told apart;
    // every other key becomes Other.
    case 'A': return TVirtualKey::A;
    case 'C': return TVirtualKey::C;
    case 'V': return TVirtualKey::V;
    case 'X': return TVirtualKey::X;
    case 'Z': return TVirtualKey::Z;
    default: return TVirtualKey::Other;
  }
}

TShiftState ShiftNow() {
  TShiftState s = 0;
  // GetKeyState sets the high bit for a held key, which makes the SHORT negative. It reflects the
  // thread's input state at the current message.
  if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

}  // namespace ui
