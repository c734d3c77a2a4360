// How a form window's modal run and its close end: hidden, freed (after the
// modal loop it runs, if any), minimised, or the application ended.
#include "base/ScopeExit.h"
#include "ui/win/WinWindowHandle.Win.h"

#include "base/win/UniqueHandle.Win.h"
#include "ui/win/Application.Win.h"
#include "ui/win/ModalLoop.Win.h"

namespace ui {

void TWinWindowHandle::RunModal() {
  Application& app = Application::Current();
  ++modalDepth_;
  {
    ScopeExit depth([this] { --modalDepth_; });
    RunModalLoop(hwnd_, [&] { return form_.ModalResult != mrNone || !form_.Visible() || app.Terminated(); });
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

}  // namespace ui
