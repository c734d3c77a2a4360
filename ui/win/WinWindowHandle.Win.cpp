/*
 * Native window behind a Form. The constructor registers the shared class and creates the window,
 * passing this object so that WndProc binds it at WM_NCCREATE through GWLP_USERDATA and a window
 * property. Every later message goes to the virtual Handle, which offers input to TranslateInput
 * first and leaves unhandled messages to DefWindowProc. Painting draws the form model with GDI+
 * into a back buffer. An animation timer keeps invalidating while the form reports that it is
 * animating.
 */
#include "ui/win/WinWindowHandle.Win.h"

#include "base/win/Resources.Win.h"
#include "base/win/WinText.Win.h"
#include "ui/core/Animation.h"
#include "ui/form/Screen.h"
#include "ui/win/Accessible.Win.h"
#include "ui/win/Application.Win.h"
#include "ui/win/BackBuffer.Win.h"
#include "ui/win/Dpi.Win.h"
#include "ui/win/Gdiplus.Win.h"
#include "ui/win/GdiplusCanvas.Win.h"
#include "ui/win/GdiplusSession.Win.h"
#include "ui/win/HighContrast.Win.h"
#include "ui/win/InputTranslation.Win.h"
#include "ui/win/Inspection.Win.h"
#include "ui/win/Reflect.Win.h"

namespace ui {
namespace {

constexpr UINT_PTR kAnimationTimer = 1;
constexpr UINT kAnimationFrameMs = 15;
constexpr wchar_t kFormProperty[] = L"KrvlFormWindow";
// Zero means no forced scale. SetForcedScale clamps to at least 1, so once set it never returns to
// zero.
float gForcedScale = 0;

float ScaleFor(UINT dpi) {
  // A window at twice kDefaultDpi gets scale 2, unless a forced scale overrides every window.
  return gForcedScale > 0 ? gForcedScale : static_cast<float>(dpi) / static_cast<float>(kDefaultDpi);
}

// A property read from another process's window would point into that process, so only this
// process's windows are looked up.
bool IsOurs(HWND hwnd) {
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  return process == GetCurrentProcessId();
}

DWORD StyleOf(const TFormSettings& s) {
  switch (s.BorderStyle) {
    case TFormBorderStyle::None:
      return WS_POPUP;
    case TFormBorderStyle::Single:
    case TFormBorderStyle::Sizeable: {
      DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
      if (s.BorderIcons & biSystemMenu) style |= WS_SYSMENU;
      if (s.BorderIcons & biMinimize) style |= WS_MINIMIZEBOX;
      if (s.BorderIcons & biMaximize) style |= WS_MAXIMIZEBOX;
      if (s.BorderStyle == TFormBorderStyle::Sizeable) style |= WS_THICKFRAME;
      return style;
    }
  }
  return WS_OVERLAPPEDWINDOW;
}

void RegisterFormWindowClass(WNDPROC proc) {
  // The static initialiser registers the class once per process, and the procedure passed on the
  // first call is the one kept.
  static const bool registered = [proc] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    // CS_DBLCLKS is needed for the double-click messages that TranslateInput reports as double
    // clicks.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = LoadIconW(wc.hInstance, MAKEINTRESOURCEW(kMainIconId));
    wc.lpszClassName = kFormWindowClass;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
}

}  // namespace

TWinWindowHandle::TWinWindowHandle(Form& form)
    : TWinWindowHandle(form, reinterpret_cast<HWND>(Application::Current().Handle()), StyleOf(form.Settings()), 0) {
  // This constructor places the window from the form's settings, so a DPI change re-fits it with
  // ApplySize. The protected constructor leaves the flag set and leaves placement to the subclass.
  sizesItself_ = false;
  if (hwnd_) ApplySize(form.Settings().Placement == TFormPosition::Designed ? TPlace::Designed : TPlace::Center);
}

TWinWindowHandle::TWinWindowHandle(Form& form, HWND owner, DWORD style, DWORD exStyle)
    : form_(form), dpi_(kDefaultDpi) {
  RegisterFormWindowClass(&TWinWindowHandle::WndProc);
  // CreateWindowEx sends WM_NCCREATE before it returns, so hwnd_ is set by then. On failure hwnd_
  // stays null, and the methods check it.
  CreateWindowExW(exStyle, kFormWindowClass, W(form.Settings().Caption), style, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, GetModuleHandleW(nullptr), this);
  if (hwnd_) {
    dpi_ = DpiOfWindow(hwnd_);
    scale_ = ScaleFor(dpi_);
  }
}

TWinWindowHandle::~TWinWindowHandle() {
  if (hwnd_) {
    // Clearing the user data first keeps messages sent during DestroyWindow from reaching this
    // object.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

void TWinWindowHandle::SetForcedScale(float scale) { gForcedScale = scale < 1.0f ? 1.0f : scale; }
float TWinWindowHandle::ForcedScale() { return gForcedScale; }

Form* TWinWindowHandle::FormOf(HWND hwnd) {
  if (!hwnd || !IsOurs(hwnd)) return nullptr;
  auto* self = static_cast<TWinWindowHandle*>(GetPropW(hwnd, kFormProperty));
  return self ? &self->form_ : nullptr;
}

TWinWindowHandle* TWinWindowHandle::Of(const Form& form) { return dynamic_cast<TWinWindowHandle*>(form.Window()); }

bool TWinWindowHandle::IgnoresActivation(const Form& form) {
  const TWinWindowHandle* wnd = Of(form);
  return form.HasFormState(TFormState::Recreating) || form.FormStyle() == TFormStyle::Popup ||
         (wnd && wnd->disableDeactivate_);
}

void TWinWindowHandle::ScaleChanged() {
  if (!hwnd_) return;
  scale_ = ScaleFor(dpi_);
  ApplySize(TPlace::Keep);
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void TWinWindowHandle::Show() {
  if (!hwnd_) return;
  Application::Current().FormShown(form_);
  ShowWindow(hwnd_, SW_SHOW);
  SetForegroundWindow(hwnd_);
  UpdateWindow(hwnd_);
}

void TWinWindowHandle::Hide() {
  if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
}

void TWinWindowHandle::BringToFront() {
  if (hwnd_) SetActiveWindow(hwnd_);
}

void TWinWindowHandle::Invalidate() {
  if (!hwnd_) return;
  InvalidateRect(hwnd_, nullptr, FALSE);
  TrackAnimation();
}

void TWinWindowHandle::TrackAnimation() {
  const bool need = form_.Animating(ClockNow());
  if (need && !animating_) SetTimer(hwnd_, kAnimationTimer, kAnimationFrameMs, nullptr);
  if (!need && animating_) KillTimer(hwnd_, kAnimationTimer);
  animating_ = need;
}

void TWinWindowHandle::Paint() {
  PaintScope paint(hwnd_);
  RECT client;
  GetClientRect(hwnd_, &client);
  // Without GDI+ the window stays unpainted rather than the process ending.
  if (client.right <= 0 || client.bottom <= 0 || !UseGdiplus()) return;
  TBackBuffer buffer(paint.get(), client.right, client.bottom);
  if (!buffer) return;
  {
    // The GDI+ bitmap draws straight into the back buffer's pixels. The inner scope ends Graphics
    // and Bitmap before the buffer is copied to the window's DC.
    Gdiplus::Bitmap pixels(buffer.Width(), buffer.Height(), buffer.Stride(), PixelFormat32bppPARGB, buffer.Bits());
    Gdiplus::Graphics g(&pixels);
    TGdiplusCanvas canvas(g, Scale(), buffer.Pixels());
    form_.PaintTo(canvas, ClockNow());
  }
  buffer.CopyTo(paint.get());
}

LRESULT CALLBACK TWinWindowHandle::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  try {
    // WM_NCCREATE is the first message that carries the create parameter; earlier messages find no
    // object and go to DefWindowProc.
    if (msg == WM_NCCREATE) {
      auto* self = static_cast<TWinWindowHandle*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
      if (self) {
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        SetPropW(hwnd, kFormProperty, self);
      }
    }
    auto* self = reinterpret_cast<TWinWindowHandle*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self) return self->Handle(msg, wParam, lParam);
  } catch (...) {
    Application::Current().HandleException(std::current_exception());
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void TWinWindowHandle::Activation(WPARAM wParam) {
  if (IgnoresActivation(form_)) return;
  TScreen& screen = TScreen::Current();
  // Popups are marked for closing before the form is told, and closed after.
  if (LOWORD(wParam) == WA_INACTIVE) {
    screen.PrepareClosePopups(nullptr);
    form_.Deactivate();
    screen.ClosePopupForms();
  } else if (HIWORD(wParam) == 0) {
    form_.Activate();
  }
}

LRESULT TWinWindowHandle::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Input comes first: a message that TranslateInput uses answers 0 and never reaches the switch.
  if (TranslateInput(form_, hwnd_, Scale(), input_, msg, wParam, lParam)) return 0;
  switch (msg) {
    case WM_PAINT:
      Paint();
      AnnounceChanges(hwnd_, form_, accessibleWatch_);
      return 0;
    case WM_GETOBJECT:
      if (LRESULT result = 0; AnswerFormObject(hwnd_, form_, token_, wParam, lParam, result)) return result;
      break;
    case WM_ERASEBKGND:
      // Nonzero reports the background as erased; Paint copies the buffer over the whole client
      // area.
      return 1;
    case WM_TIMER:
      if (wParam == kAnimationTimer) Invalidate();
      return 0;
    case WM_CLOSE:
      form_.Close();
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_COMMAND:
      if (LRESULT result = 0; lParam && ReflectToChild(msg, wParam, lParam, result)) return result;
      break;
    case WM_SETFOCUS:
      // Back from another window: the focused control takes its native focus again.
      if (TControl* focused = form_.Focused()) focused->DoEnter();
      return 0;
    case WM_ACTIVATE:
      Activation(wParam);
      break;
    case WM_DPICHANGED: {
      dpi_ = HIWORD(wParam);
      scale_ = ScaleFor(dpi_);
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      // On the new monitor the layout may fit where it did not, or the reverse.
      if (!sizesItself_) ApplySize(TPlace::Keep);
      InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    }
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE:
      // break, not return, so DefWindowProc still gets these broadcasts.
      FollowSystemContrast();
      break;
    case WM_VSCROLL:
    case WM_HSCROLL:
      ScrollBarMoved(msg == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam), HIWORD(wParam));
      return 0;
    // The window's last message: the object stays alive but unbound, so later calls see a null
    // hwnd_.
    case WM_NCDESTROY:
      RemovePropW(hwnd_, kFormProperty);
      SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
      hwnd_ = nullptr;
      break;
    default:
      // The registered inspection message has no fixed id, so it is checked in the default branch.
      if (AnswerInspection(hwnd_, form_, msg, wParam)) return 1;
      break;
  }
  return DefWindowProcW(hwnd_, msg, wParam, lParam);
}

}  // namespace ui
