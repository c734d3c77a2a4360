#include "support/GuiProgram.Win.h"

#include "support/Robot.Win.h"
#include "ui/win/WinWindowHandle.Win.h"

namespace testsupport {

HWND StartGuiProgram(Child& app, std::chrono::milliseconds timeout) {
  app = StartProcess(u"\"" + BinPath(u"krvl-scheme.exe") + u"\" dummy");
  if (!app.Started()) return nullptr;
  const HWND main = WaitForVisibleWindow(app.Pid(), ui::kFormWindowClass, timeout);
  if (!main || !AnswerNextDialog(app.Pid(), RobotClick::No).Clicked()) return nullptr;
  return main;
}

}  // namespace testsupport
