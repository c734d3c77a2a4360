#pragma once
// A window's own settings as its layout gives them.
#include <cstdint>
#include <string>

#include "ui/core/Types.h"

namespace ui {

enum class TFormBorderStyle { None, Single, Sizeable };
enum TBorderIcon : std::uint32_t { biSystemMenu = 1u << 0, biMinimize = 1u << 1, biMaximize = 1u << 2 };
// MainFormCenter: centred on the application's main form (the screen when there is none).
enum class TFormPosition { Designed, ScreenCenter, MainFormCenter };

struct TFormSettings {
  std::u16string Caption;
  TSizeF ClientSize;
  TPointF Position;  // used when Placement is Designed
  TFormBorderStyle BorderStyle = TFormBorderStyle::Sizeable;
  std::uint32_t BorderIcons = biSystemMenu | biMinimize | biMaximize;
  TFormPosition Placement = TFormPosition::Designed;
  std::u16string StyleBook;  // name of a style book resource; empty for none
  TAlphaColor Fill = 0;      // 0: the style's window background
};

}  // namespace ui
