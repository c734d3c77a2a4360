#pragma once
// Input as the portable model sees it: small event values that the host
// translates once from its own messages. A control that uses an event sets
// Handled; the form routes what nobody handled.
#include <cstdint>

#include "ui/core/Types.h"

namespace ui {

// Our own key codes: only the keys that controls or the form act on have a
// name; letters and digits arrive as characters.
enum class TVirtualKey : std::uint16_t {
  Other,
  Tab,
  Enter,
  Escape,
  Space,
  Back,
  Delete,
  Insert,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  PageUp,
  PageDown,
  F4,
  F10,
  Apps,  // the context-menu key
  A,
  C,
  V,
  X,
  Z,
};

enum TShiftStateFlag : std::uint32_t { ssShift = 1u << 0, ssCtrl = 1u << 1, ssAlt = 1u << 2 };
using TShiftState = std::uint32_t;

struct TKeyEvent {
  TVirtualKey Key = TVirtualKey::Other;
  TShiftState Shift = 0;
  double Now = 0;  // seconds, for animations started by the key
  bool Handled = false;
};

// One UTF-16 unit typed (a surrogate pair arrives as two events).
struct TCharEvent {
  char16_t Char = 0;
  TShiftState Shift = 0;
  double Now = 0;
  bool Handled = false;
};

enum class TMouseButton { Left, Right, Middle };

struct TMouseEvent {
  TPointF Point;  // form coordinates, logical units
  TMouseButton Button = TMouseButton::Left;
  TShiftState Shift = 0;
  bool DoubleClick = false;
  double Now = 0;
  bool Handled = false;
};

struct TMouseWheelEvent {
  TPointF Point;
  float Delta = 0;  // notches; positive turns away from the user (scroll up)
  TShiftState Shift = 0;
  double Now = 0;
  bool Handled = false;
};

}  // namespace ui
