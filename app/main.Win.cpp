/*
 * Program entry: starts the units, creates and runs the main form, and turns any exception into a
 * report and exit code 1.
 */
#include <windows.h>

#include "app/Units.Win.h"
#include "app/uMainGUI.h"
#include "ui/win/Application.Win.h"
#include "ui/win/ErrorReport.Win.h"

namespace {
constexpr int kExitFailure = 1;
}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int code = 0;
  try {
    app::StartUnits();
    ui::Application& application = ui::Application::Current();
    application.CreateForm<TfrmMain>(u"frmMain");
    application.Run();
  } catch (...) {
    ui::ReportException(std::current_exception());
    code = kExitFailure;
  }
  // Runs on both the normal and the exception path, so units started before a throw are still
  // ended.
  app::EndUnits();
  return code;
}
