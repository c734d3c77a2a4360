#pragma once
// The native window of a form. Bound to its form at WM_NCCREATE; paints the
// form's model with GDI+ into a back buffer; turns mouse and keys into the
// model's input. Each window takes its scale when it is created and at
// ScaleChanged: the class-wide forced scale when one is set, else its DPI's.
// A popup form's window is a borderless owned popup that never activates.
#include <windows.h>

#include <memory>

#include "ui/form/Form.h"

namespace ui {

class TCustomPopupForm;

// The window class of every form window; programs that look for our forms from
// outside (tests, benchmarks) find them by it.
inline constexpr wchar_t kFormWindowClass[] = L"KrvlForm";

class TWinWindowHandle : public IFormWindow {
 public:
  explicit TWinWindowHandle(Form& form);
  ~TWinWindowHandle() override;
  // One object per native window: a copy would destroy the window twice.
  TWinWindowHandle(const TWinWindowHandle&) = delete;
  TWinWindowHandle& operator=(const TWinWindowHandle&) = delete;

  TWindowHandle Handle() const override { return reinterpret_cast<TWindowHandle>(hwnd_); }
  HWND Wnd() const { return hwnd_; }
  void Show() override;
  void Hide() override;
  void RunModal() override;
  void Invalidate() override;
  void BringToFront() override;
  void Closed(TCloseAction action) override;
  float Scale() const override { return scale_; }
  float Top() const override;
  void SetTop(float top) override;
  // Takes the (forced) scale anew: the window is resized for it and repainted.
  void ScaleChanged();
  // The window's rectangle on the screen.
  TRect Bounds() const;
  // Sets the client area in logical units; its pixels are that times the
  // scale, rounded up.
  void SetClientSize(TSizeF size);
  TSizeF ClientSize() const;

  // While set, activation changes of the window leave the form alone (set
  // while the window opens one of its popups).
  bool DisableDeactivate() const { return disableDeactivate_; }
  void SetDisableDeactivate(bool value) { disableDeactivate_ = value; }

  // Alive while this window handle is: queued work checks it before touching the window.
  std::weak_ptr<void> Token() const { return token_; }

  // Class-wide: every window then reports this scale. Values below 1 count
  // as 1; once set it is never unset.
  static void SetForcedScale(float scale);
  static float ForcedScale();

  // The form of a native window; null for windows that are not forms. Found
  // by a window property, so it holds for subclassed windows too.
  static Form* FormOf(HWND hwnd);
  // The window handle of a form; null when it has none.
  static TWinWindowHandle* Of(const Form& form);
  // Registered window message a test sends (wParam: the reply window) to
  // receive the controls as JSON through WM_COPYDATA.

 private:
  static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
  LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
  enum class TPlace { Keep, Center, Designed, UnderTarget };
  void Paint();
  void ApplySize(TPlace place);
  void PlaceUnderTarget(int width, int height);
  LRESULT PopupMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);
  void Activation(WPARAM wParam);
  TPointF Logical(LPARAM lParam) const;
  void TrackAnimation();

  Form& form_;
  HWND hwnd_ = nullptr;
  TCustomPopupForm* popup_ = nullptr;  // the form, when it is a popup form
  UINT dpi_;
  float scale_ = 1;
  bool disableDeactivate_ = false;
  std::shared_ptr<int> token_ = std::make_shared<int>();
  bool tracking_ = false;
  bool animating_ = false;
  bool placed_ = false;
  int modalDepth_ = 0;
  bool freeAfterModal_ = false;
};

}  // namespace ui
