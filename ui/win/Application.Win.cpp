/*
 * Runs the Windows message loop for a set of forms and owns a hidden popup window that carries the
 * taskbar button and receives wake messages. Initialize installs a waker so the forced queue can
 * post kWakeMessage; Window() makes that window only at first need after Initialize, and never
 * again once Run has ended it. Forms are adopted from JSON layout resources, and the first one
 * adopted becomes the main form. Run shows the main form, pumps messages until Terminate, destroys
 * the forms newest first, and then rethrows the first exception that a window procedure captured.
 */
#include "ui/win/Application.Win.h"

#include <windows.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "base/ForcedQueue.h"
#include "base/Resources.h"
#include "base/ScopeExit.h"
#include "base/Text.h"
#include "base/win/Resources.Win.h"
#include "base/win/UniqueHandle.Win.h"
#include "base/win/WinText.Win.h"
#include "ui/form/Screen.h"
#include "ui/win/GdiplusSession.Win.h"

namespace ui {
namespace {

// Wakes the loop to drain the forced queue, or to notice Terminate.
constexpr UINT kWakeMessage = WM_APP + 1;

// Exceptions cannot leave a window procedure. A handled message returns 0, and any other message
// goes to DefWindowProcW.
LRESULT CALLBACK AppWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  try {
    Application& app = Application::Current();
    switch (msg) {
      case kWakeMessage:
        RunForcedQueue();
        return 0;
      case WM_CLOSE:
        // When there is a main form, closing goes through that form's Close. Only when there is no
        // main form does the run end directly.
        if (app.Terminated()) return 0;
        if (Form* main = app.MainForm()) main->Close();
        else app.Terminate();
        return 0;
      case WM_SETFOCUS:
        // A click on the taskbar button activates this window: pass it on.
        if (Form* active = app.ActiveForm(); active && active->Visible()) active->BringToFront();
        else if (Form* main = app.MainForm(); main && main->Visible()) main->BringToFront();
        return 0;
      default:
        break;
    }
  } catch (...) {
    // The error is stored and ends the run, and Run rethrows it once the forms are destroyed.
    Application::Current().HandleException(std::current_exception());
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

Application& Application::Current() {
  static Application instance;
  return instance;
}

void Application::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  // Calling Window() here may make the window. Before Initialize or after the run it returns null,
  // and the wake is dropped.
  SetForcedQueueWaker([this] {
    if (HWND hwnd = Window()) PostMessageW(hwnd, kWakeMessage, 0, 0);
  });
}

TWindowHandle Application::Handle() { return reinterpret_cast<TWindowHandle>(Window()); }

HWND Application::Window() {
  // The windowEnded_ flag stops a late call, made after Run has cleaned up, from making a fresh
  // window.
  if (window_ || !initialized_ || windowEnded_) return window_.get();
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = AppWndProc;
  wc.hInstance = instance;
  wc.lpszClassName = kAppWindowClass;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kMainIconId));
  RegisterClassExW(&wc);
  // A zero-sized popup: invisible itself, it carries the taskbar button once shown.
  window_.reset(CreateWindowExW(WS_EX_APPWINDOW, kAppWindowClass, L"", WS_POPUP | WS_GROUP, 0, 0, 0, 0, nullptr,
                                nullptr, instance, nullptr));
  return window_.get();
}

Form* Application::ActiveForm() const { return TScreen::Current().ActiveForm(); }

// The form is pushed into forms_ before its layout is read. If the resource is missing or the
// parse throws, the form is still owned and is destroyed with the rest.
void Application::Adopt(std::unique_ptr<Form> form, const std::u16string& layoutResource) {
  Form& ref = *form;
  forms_.push_back(std::move(form));
  if (!mainForm_) mainForm_ = &ref;
  auto data = ReadResource(layoutResource);
  if (!data) throw std::runtime_error("layout resource missing: " + ToUtf8(layoutResource));
  ref.Create(nlohmann::json::parse(*data));
}

// Only the main form's showing titles the application window. SW_SHOWNA shows it without taking
// activation from the form.
void Application::FormShown(Form& form) {
  if (&form != mainForm_) return;
  if (HWND hwnd = Window()) {
    SetWindowTextW(hwnd, W(form.Settings().Caption));
    ShowWindow(hwnd, SW_SHOWNA);
  }
}

// The form is freed later through the forced queue, so it is not destroyed while its own handler
// is still on the stack. If the pointer is no longer in forms_, nothing happens.
void Application::ReleaseForm(Form& form) {
  Form* target = &form;
  ForceQueue([this, target] {
    auto found = std::find_if(forms_.begin(), forms_.end(), [&](const auto& f) { return f.get() == target; });
    if (found == forms_.end()) return;
    std::unique_ptr<Form> owned = std::move(*found);
    forms_.erase(found);
    if (mainForm_ == target) mainForm_ = nullptr;
    owned->Destroy();
  });
}

// ScopeExit objects end in reverse order of declaration. So endWindow runs first and endGdiplus
// runs last.
void Application::Run() {
  // Last, after the forms: GDI+ started at their first paint, if they painted.
  ScopeExit endGdiplus([] { EndGdiplus(); });
  // The application window and the queue's waker end with the run, on every path.
  ScopeExit endWindow([this] {
    SetForcedQueueWaker(nullptr);
    windowEnded_ = true;
    window_.reset();
  });
  if (mainForm_ && !terminated_) mainForm_->Show();
  MSG msg;
  // Terminate posts a wake message so that a GetMessageW which is blocked returns. The loop then
  // sees terminated_ and stops; a result of 0 or -1 also stops it.
  while (!terminated_ && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  DestroyForms();
  // The exchange clears error_ before the rethrow.
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

// Forms are destroyed newest first: for forms main, B, C, the order is C, B, main.
void Application::DestroyForms() {
  // The main form goes last, as the other forms may belong to it.
  while (!forms_.empty()) {
    std::unique_ptr<Form> form = std::move(forms_.back());
    forms_.pop_back();
    form->Destroy();
    if (form.get() == mainForm_) mainForm_ = nullptr;
  }
}

void Application::Terminate() {
  terminated_ = true;
  if (window_) PostMessageW(window_.get(), kWakeMessage, 0, 0);
}

void Application::ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // A WM_QUIT met here is not dispatched; it becomes Terminate, which ends Run's loop.
    if (msg.message == WM_QUIT) {
      Terminate();
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void Application::HandleException(std::exception_ptr error) noexcept {
  // Only the first error is kept, and later ones are dropped.
  if (!error_) error_ = error;
  terminated_ = true;
}

}  // namespace ui
