#pragma once
// The application object of the Windows host: the hidden top-level window that
// owns the forms and carries the taskbar button, the forms it created, and the
// message loop. Main thread only.
//
// The application window is made at its first need (a form window to own, a
// wake of the loop, a taskbar button to show): a link's question comes before
// any of these and costs no window of ours.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "base/WindowHandle.h"
#include "base/win/UniqueHandle.Win.h"
#include "ui/form/Form.h"

namespace ui {

// The window class of the application window.
inline constexpr wchar_t kAppWindowClass[] = L"KrvlApplication";

class Application {
 public:
  static Application& Current();

  // Lets the forced queue wake the message loop. Idempotent; the host
  // installer calls it.
  void Initialize();
  // The application window, made now if it is not yet; 0 before Initialize
  // and after the run.
  TWindowHandle Handle();
  // The application window if it has been made, else 0; never makes it.
  TWindowHandle ExistingHandle() const { return reinterpret_cast<TWindowHandle>(window_.get()); }
  // The first form created; null when none.
  Form* MainForm() const { return mainForm_; }
  Form* ActiveForm() const;

  // Creates a form from the named layout resource; the application owns it.
  template <class T, class... Args>
  T& CreateForm(const std::u16string& layoutResource, Args&&... args) {
    auto form = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *form;
    Adopt(std::move(form), layoutResource);
    return ref;
  }

  // Shows the main form (if it may be shown) and runs the message loop until
  // Terminate; then destroys the forms and the application window. Rethrows
  // an exception that escaped an event handler.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Handles the messages waiting in the queue, then returns.
  void ProcessMessages();

  // Window procedures hand escaping exceptions here; the first one ends the run.
  void HandleException(std::exception_ptr error) noexcept;

  // Bookkeeping called by form windows.
  void FormShown(Form& form);
  // Frees the form after the current event.
  void ReleaseForm(Form& form);

 private:
  Application() = default;
  void Adopt(std::unique_ptr<Form> form, const std::u16string& layoutResource);
  void DestroyForms();

  HWND Window();

  UniqueWindow window_;
  bool windowEnded_ = false;
  Form* mainForm_ = nullptr;
  std::vector<std::unique_ptr<Form>> forms_;
  bool terminated_ = false;
  bool initialized_ = false;
  std::exception_ptr error_;
};

}  // namespace ui
