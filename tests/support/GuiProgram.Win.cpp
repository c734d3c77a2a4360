/*
 * Starts the program in GUI mode in one of two ways. One keeps a process handle and answers its
 * start question No; the other goes through Wine's Unix side with a chosen locale and keeps no
 * handle.
 */
#include "support/GuiProgram.Win.h"

#include "base/win/WinText.Win.h"
#include "support/Robot.Win.h"
#include "ui/win/WinWindowHandle.Win.h"

namespace testsupport {

HWND StartGuiProgram(Child& app, std::chrono::milliseconds timeout) {
  app = StartProcess(u"\"" + BinPath(u"krvl-scheme.exe") + u"\" dummy");
  if (!app.Started()) return nullptr;
  const HWND main = WaitForVisibleWindow(app.Pid(), ui::kFormWindowClass, timeout);
  // The main window counts only if the next dialog gets its No click. Otherwise the result is
  // null, and app stays started until its destructor ends it.
  if (!main || !AnswerNextDialog(app.Pid(), RobotClick::No).Clicked()) return nullptr;
  return main;
}

void StartGuiProgramUnderLocale(const std::u16string& locale) {
  wchar_t loader[MAX_PATH] = {};
  // Without WINELOADER set, nothing is started.
  if (!GetEnvironmentVariableW(L"WINELOADER", loader, MAX_PATH)) return;
  StartProcess(u"/usr/bin/env LANG=" + locale + u" LC_ALL=" + locale + u" " + ui::U16(loader) + u" \"" +
               BinPath(u"krvl-scheme.exe") + u"\" dummy");
}

}  // namespace testsupport
