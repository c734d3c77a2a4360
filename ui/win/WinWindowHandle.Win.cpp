#include "ui/win/WinWindowHandle.Win.h"

#include <windowsx.h>

#include <cmath>
#include "ui/win/Gdiplus.Win.h"
#include <vector>

#include "base/win/UniqueHandle.Win.h"
#include "base/win/WinText.Win.h"
#include "ui/core/Animation.h"
#include "ui/core/PopupPlacement.h"
#include "ui/form/PopupForm.h"
#include "ui/form/Screen.h"
#include "ui/win/Application.Win.h"
#include "ui/win/Dpi.Win.h"
#include "ui/win/GdiplusCanvas.Win.h"
#include "ui/win/GdiplusSession.Win.h"
#include "ui/win/Inspection.Win.h"
#include "ui/win/KeyInput.Win.h"
#include "ui/win/Reflect.Win.h"

namespace ui {
namespace {

constexpr UINT_PTR kAnimationTimer = 1;
constexpr UINT_PTR kOpeningTimer = 2;
constexpr UINT kAnimationFrameMs = 15;
constexpr wchar_t kFormProperty[] = L"KrvlFormWindow";
float gForcedScale = 0;

float ScaleFor(UINT dpi) {
  return gForcedScale > 0 ? gForcedScale : static_cast<float>(dpi) / static_cast<float>(kDefaultDpi);
}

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

}  // namespace

TWinWindowHandle::TWinWindowHandle(Form& form)
    : form_(form), popup_(dynamic_cast<TCustomPopupForm*>(&form)), dpi_(kDefaultDpi) {
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &TWinWindowHandle::WndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = LoadIconW(wc.hInstance, MAKEINTRESOURCEW(1));
    wc.lpszClassName = kFormWindowClass;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  const auto& s = form.Settings();
  HWND owner = reinterpret_cast<HWND>(Application::Current().Handle());
  DWORD style = StyleOf(s);
  DWORD exStyle = 0;
  if (popup_) {
    // Owned by its form, so it stays above it and goes with it; it never
    // takes activation, so the form keeps the keyboard.
    if (const TWinWindowHandle* o = Of(popup_->Owner())) owner = o->Wnd();
    style = WS_POPUP | WS_CLIPCHILDREN;
    exStyle = WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
  }
  CreateWindowExW(exStyle, kFormWindowClass, W(s.Caption), style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, owner, nullptr, GetModuleHandleW(nullptr), this);
  if (hwnd_) {
    dpi_ = DpiOfWindow(hwnd_);
    scale_ = ScaleFor(dpi_);
    if (popup_) ApplySize(TPlace::UnderTarget);
    else ApplySize(s.Placement == TFormPosition::Designed ? TPlace::Designed : TPlace::Center);
  }
}

TWinWindowHandle::~TWinWindowHandle() {
  if (hwnd_) {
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

void TWinWindowHandle::ApplySize(TPlace place) {
  const TSizeF client = form_.Settings().ClientSize;
  const float scale = Scale();
  RECT r{0, 0, static_cast<LONG>(std::ceil(client.Width * scale)), static_cast<LONG>(std::ceil(client.Height * scale))};
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE));
  // The frame is drawn at the window's own DPI, whatever scale its content takes.
  AdjustWindowRectForDpi(r, style, exStyle, dpi_);
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  int x = 0;
  int y = 0;
  if (place == TPlace::UnderTarget) {
    PlaceUnderTarget(width, height);
    return;
  }
  if (place == TPlace::Center) {
    const Form* main = Application::Current().MainForm();
    HWND mainWnd = main ? reinterpret_cast<HWND>(main->Handle()) : nullptr;
    const bool onMain = form_.Settings().Placement == TFormPosition::MainFormCenter && mainWnd && mainWnd != hwnd_;
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    GetMonitorInfoW(MonitorFromWindow(onMain ? mainWnd : hwnd_, MONITOR_DEFAULTTOPRIMARY), &mi);
    RECT area = mi.rcWork;
    if (onMain) GetWindowRect(mainWnd, &area);
    x = area.left + (area.right - area.left - width) / 2;
    y = area.top + (area.bottom - area.top - height) / 2;
    // Centred on a small main window near an edge, it stays on the screen; a
    // window larger than the screen keeps its caption reachable.
    x = std::max(static_cast<int>(mi.rcWork.left), std::min(x, static_cast<int>(mi.rcWork.right) - width));
    y = std::max(static_cast<int>(mi.rcWork.top), std::min(y, static_cast<int>(mi.rcWork.bottom) - height));
  } else if (place == TPlace::Designed) {
    x = static_cast<int>(form_.Settings().Position.X * scale);
    y = static_cast<int>(form_.Settings().Position.Y * scale);
  } else {
    flags |= SWP_NOMOVE;
  }
  SetWindowPos(hwnd_, nullptr, x, y, width, height, flags);
}

void TWinWindowHandle::PlaceUnderTarget(int width, int height) {
  const TWinWindowHandle* owner = Of(popup_->Owner());
  if (!owner || !owner->Wnd()) return;
  const TRectF t = popup_->PlacementTarget();
  const float s = owner->Scale();
  POINT topLeft{static_cast<LONG>(std::lround(t.Left * s)), static_cast<LONG>(std::lround(t.Top * s))};
  POINT bottomRight{static_cast<LONG>(std::lround(t.Right * s)), static_cast<LONG>(std::lround(t.Bottom * s))};
  ClientToScreen(owner->Wnd(), &topLeft);
  ClientToScreen(owner->Wnd(), &bottomRight);
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  GetMonitorInfoW(MonitorFromPoint(topLeft, MONITOR_DEFAULTTONEAREST), &mi);
  const TRect work{mi.rcWork.left, mi.rcWork.top, mi.rcWork.right, mi.rcWork.bottom};
  const TRect at = PlacePopup({topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}, width, height, work);
  SetWindowPos(hwnd_, nullptr, at.Left, at.Top, at.Width(), at.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinWindowHandle::ScaleChanged() {
  if (!hwnd_) return;
  scale_ = ScaleFor(dpi_);
  ApplySize(TPlace::Keep);
  InvalidateRect(hwnd_, nullptr, FALSE);
}

TRect TWinWindowHandle::Bounds() const {
  RECT r{};
  if (hwnd_) GetWindowRect(hwnd_, &r);
  return {r.left, r.top, r.right, r.bottom};
}

void TWinWindowHandle::SetClientSize(TSizeF size) {
  form_.SetClientSize(size);
  if (hwnd_) ApplySize(TPlace::Keep);
}

TSizeF TWinWindowHandle::ClientSize() const {
  RECT r{};
  if (hwnd_) GetClientRect(hwnd_, &r);
  return {static_cast<float>(r.right) / scale_, static_cast<float>(r.bottom) / scale_};
}

float TWinWindowHandle::Top() const { return static_cast<float>(Bounds().Top) / scale_; }

void TWinWindowHandle::SetTop(float top) {
  if (!hwnd_) return;
  const TRect r = Bounds();
  SetWindowPos(hwnd_, nullptr, r.Left, static_cast<int>(std::lround(top * scale_)), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinWindowHandle::Show() {
  if (!hwnd_) return;
  if (popup_) {
    TWinWindowHandle* owner = Of(popup_->Owner());
    // Showing must not count as the owner losing activation.
    const bool wasDisabled = owner && owner->disableDeactivate_;
    if (owner) owner->disableDeactivate_ = true;
    popup_->StartOpening(ClockNow());
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
    // A click anywhere else closes the popup: it takes every mouse message.
    SetCapture(hwnd_);
    SetTimer(hwnd_, kOpeningTimer, kAnimationFrameMs, nullptr);
    UpdateWindow(hwnd_);
    if (owner) owner->disableDeactivate_ = wasDisabled;
    return;
  }
  Application::Current().FormShown(form_);
  ShowWindow(hwnd_, SW_SHOW);
  SetForegroundWindow(hwnd_);
  UpdateWindow(hwnd_);
}

void TWinWindowHandle::Hide() {
  if (!hwnd_) return;
  if (popup_) {
    KillTimer(hwnd_, kOpeningTimer);
    if (GetCapture() == hwnd_) ReleaseCapture();
  }
  ShowWindow(hwnd_, SW_HIDE);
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

void TWinWindowHandle::RunModal() {
  Application& app = Application::Current();
  HWND owner = GetWindow(hwnd_, GW_OWNER);
  // The other forms of the application are disabled meanwhile.
  struct Collect {
    HWND self;
    std::vector<HWND> windows;
  } collect{hwnd_, {}};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM p) noexcept -> BOOL {
        auto* c = reinterpret_cast<Collect*>(p);
        if (w != c->self && IsWindowVisible(w) && IsWindowEnabled(w) && FormOf(w)) c->windows.push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&collect));
  const std::vector<HWND>& disabled = collect.windows;
  for (HWND w : disabled) EnableWindow(w, FALSE);
  {
    // Enabled again on every path; the form that was on top of them (the
    // first in z-order) takes the activation back, as after a dialog.
    ScopeExit enable([&] {
      for (HWND w : disabled) EnableWindow(w, TRUE);
      if (!disabled.empty()) {
        SetActiveWindow(disabled.front());
      } else if (owner) {
        SetActiveWindow(owner);
      }
    });
    ++modalDepth_;
    ScopeExit depth([this] { --modalDepth_; });
    MSG msg;
    while (form_.ModalResult == mrNone && form_.Visible() && !app.Terminated() &&
           GetMessageW(&msg, nullptr, 0, 0) > 0) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  if (freeAfterModal_) app.ReleaseForm(form_);
}

void TWinWindowHandle::Closed(TCloseAction action) {
  Application& app = Application::Current();
  if (&form_ == app.MainForm()) {
    form_.Hide();
    app.Terminate();
    return;
  }
  switch (action) {
    case TCloseAction::caMinimize:
      ShowWindow(hwnd_, SW_MINIMIZE);
      break;
    case TCloseAction::caFree:
      form_.Hide();
      if (modalDepth_ > 0) freeAfterModal_ = true;
      else app.ReleaseForm(form_);
      break;
    default:
      form_.Hide();
      break;
  }
}

TPointF TWinWindowHandle::Logical(LPARAM lParam) const {
  const float scale = Scale();
  return {static_cast<float>(GET_X_LPARAM(lParam)) / scale, static_cast<float>(GET_Y_LPARAM(lParam)) / scale};
}

void TWinWindowHandle::Paint() {
  PaintScope paint(hwnd_);
  HDC dc = paint.get();
  RECT client;
  GetClientRect(hwnd_, &client);
  // Without GDI+ the window stays unpainted rather than the process ending.
  if (client.right > 0 && client.bottom > 0 && UseGdiplus()) {
    Gdiplus::Bitmap buffer(client.right, client.bottom, PixelFormat32bppPARGB);
    {
      Gdiplus::Graphics g(&buffer);
      TGdiplusCanvas canvas(g, Scale());
      form_.PaintTo(canvas, ClockNow());
    }
    Gdiplus::Graphics screen(dc);
    screen.DrawImage(&buffer, 0, 0);
  }
}

LRESULT CALLBACK TWinWindowHandle::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  try {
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
  if (form_.HasFormState(TFormState::Recreating) || form_.FormStyle() == TFormStyle::Popup || disableDeactivate_) {
    return;
  }
  TScreen& screen = TScreen::Current();
  if (LOWORD(wParam) == WA_INACTIVE) {
    screen.PrepareClosePopups(nullptr);
    form_.Deactivate();
    screen.ClosePopupForms();
  } else if (HIWORD(wParam) == 0) {
    form_.Activate();
  }
}

LRESULT TWinWindowHandle::PopupMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
  handled = true;
  switch (msg) {
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_TIMER:
      if (wParam != kOpeningTimer) break;
      if (!popup_->AniTick(ClockNow()) && hwnd_) KillTimer(hwnd_, kOpeningTimer);
      return 0;
    case WM_MOUSEMOVE:
      if (popup_->OnContentMouseMove) popup_->OnContentMouseMove(Logical(lParam));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      RECT client;
      GetClientRect(hwnd_, &client);
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (!PtInRect(&client, p)) popup_->ClosePopup();
      return 0;
    }
    case WM_LBUTTONUP:
      if (popup_->OnContentClick) popup_->OnContentClick(Logical(lParam));
      return 0;
    case WM_MOUSEWHEEL:
      // Held by the popup, the wheel belongs to the control that opened it.
      if (const TWinWindowHandle* owner = Of(popup_->Owner()); owner && owner->Wnd()) {
        return SendMessageW(owner->Wnd(), msg, wParam, lParam);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the mouse: the popup has lost its grip.
      if (form_.Visible() && reinterpret_cast<HWND>(lParam) != hwnd_) popup_->ClosePopup();
      return 0;
    case WM_CLOSE:
      popup_->ClosePopup();
      return 0;
    default:
      break;
  }
  handled = false;
  return 0;
}

LRESULT TWinWindowHandle::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  const double now = ClockNow();
  if (popup_) {
    bool handled = false;
    const LRESULT result = PopupMessage(msg, wParam, lParam, handled);
    if (handled) return result;
  }
  switch (msg) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_TIMER:
      if (wParam == kAnimationTimer) Invalidate();
      return 0;
    case WM_MOUSEMOVE: {
      if (!tracking_) {
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, hwnd_, 0};
        tracking_ = TrackMouseEvent(&tme) != FALSE;
      }
      TMouseEvent e{Logical(lParam), TMouseButton::Left, ShiftNow(), false, now};
      form_.MouseMove(e);
      return 0;
    }
    case WM_MOUSELEAVE:
      tracking_ = false;
      form_.MouseLeave(now);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: {
      const bool left = msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK;
      TMouseEvent e{Logical(lParam), left ? TMouseButton::Left : TMouseButton::Right, ShiftNow(),
                    msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK, now};
      form_.MouseDown(e);
      if (form_.Captured()) SetCapture(hwnd_);
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      TMouseEvent e{Logical(lParam), msg == WM_LBUTTONUP ? TMouseButton::Left : TMouseButton::Right, ShiftNow(), false,
                    now};
      form_.MouseUp(e);
      if (!form_.Captured() && GetCapture() == hwnd_) ReleaseCapture();
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Taken away by another window: the press in progress ends.
      if (reinterpret_cast<HWND>(lParam) != hwnd_ && form_.Captured()) form_.CaptureControl(nullptr);
      return 0;
    case WM_MOUSEWHEEL: {
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ScreenToClient(hwnd_, &pt);
      TMouseWheelEvent e{Logical(MAKELPARAM(pt.x, pt.y)),
                         static_cast<float>(GET_WHEEL_DELTA_WPARAM(wParam)) / WHEEL_DELTA, ShiftNow(), now};
      if (form_.MouseWheel(e)) return 0;
      break;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      TKeyEvent e{VirtualKeyOf(wParam), ShiftNow(), now};
      if (form_.KeyDown(e)) return 0;
      break;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      TKeyEvent e{VirtualKeyOf(wParam), ShiftNow(), now};
      if (form_.KeyUp(e)) return 0;
      break;
    }
    case WM_CHAR: {
      TCharEvent e{static_cast<char16_t>(wParam), ShiftNow(), now};
      if (form_.KeyChar(e)) return 0;
      break;
    }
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
      InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    }
    case WM_NCDESTROY:
      RemovePropW(hwnd_, kFormProperty);
      SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
      hwnd_ = nullptr;
      break;
    default:
      if (AnswerInspection(hwnd_, form_, msg, wParam)) return 1;
      break;
  }
  return DefWindowProcW(hwnd_, msg, wParam, lParam);
}

}  // namespace ui
