#pragma once
// A drop-down's own window as the control that opens it sees it. The form
// that holds the control makes it; the control hands its content over and
// takes it back when the popup closes.
#include <functional>
#include <memory>

#include "ui/core/Types.h"

namespace ui {

class TControl;
class TStyleBook;

struct TPopupRequest {
  TRectF target;  // the rectangle it drops from, in the owner's model units
  TSizeF size;    // its client size (logical units)
  std::unique_ptr<TControl> content;
  // Asked to close: a click outside, a key, the owner deactivated.
  std::function<void()> onClose;
  // The mouse over the content, in the popup's logical units; the popup's
  // window holds the mouse while open.
  std::function<void(TPointF)> onMouseMove;
  std::function<void(TPointF)> onClick;
};

class IPopupWindow {
 public:
  virtual ~IPopupWindow() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Invalidate() = 0;
  virtual const TStyleBook* Style() const = 0;
  // The content handed over at opening; null once taken.
  virtual std::unique_ptr<TControl> TakeContent() = 0;
};

}  // namespace ui
