#pragma once
// The native window of a form. Bound to its form at WM_NCCREATE; paints the
// form's model with GDI+ into a back buffer; hands mouse and keys to the
// model's input. Each window takes its scale when it is created and at
// ScaleChanged: the class-wide forced scale when one is set, else its DPI's.
// Popup forms get the subclass TWinPopupWindow.
#include <windows.h>

#include <memory>

#include "ui/form/AccessibleTree.h"
#include "ui/form/ClientFit.h"
#include "ui/form/Form.h"
#include "ui/win/InputTranslation.Win.h"

namespace ui {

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
  void Scrolled() override;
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
  // Whether the form's activation changes are none of its business: while
  // it is recreated, for popups, and while it opens a popup.
  static bool IgnoresActivation(const Form& form);

 protected:
  // Makes the window with these styles, unplaced.
  TWinWindowHandle(Form& form, HWND owner, DWORD style, DWORD exStyle);
  // Messages the window answers itself; the rest go to DefWindowProc.
  virtual LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
  // The window's outer size for the form's client size at the current scale.
  SIZE FrameSize() const;
  Form& form_;
  HWND hwnd_ = nullptr;

 private:
  static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
  enum class TPlace { Keep, Center, Designed };
  void Paint();
  // Sizes (and places) the window for the form's client area at the current
  // scale, cut to the work area of its monitor when it does not fit.
  void ApplySize(TPlace place);
  // The designed client area in device pixels.
  TPixelSize ClientPixels() const;
  // The scroll bars and the client area a window with this designed frame
  // shows on a work area of this size.
  TClientFit FitOnWorkArea(SIZE frame, TPixelSize workArea) const;
  void ShowScrollBars(const TClientFit& fit);
  // Tells the form what part of its layout the client area shows.
  void UpdateView(const TClientFit& fit);
  void SetScrollBars();
  void ScrollBarMoved(int bar, WORD code, WORD thumb);
  void Activation(WPARAM wParam);
  void TrackAnimation();

  UINT dpi_;
  float scale_ = 1;
  // Made unplaced (a popup, a window that lays itself out): it sizes itself
  // at a DPI change too.
  bool sizesItself_ = true;
  bool disableDeactivate_ = false;
  std::shared_ptr<int> token_ = std::make_shared<int>();
  TInputState input_;
  bool animating_ = false;
  int modalDepth_ = 0;
  bool freeAfterModal_ = false;
  TAccessibleWatch accessibleWatch_;
};

}  // namespace ui
