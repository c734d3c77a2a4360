#pragma once
// A message-dialog service that records each dialog and closes it at once
// with `answer`, as the synchronous Windows service does; `closeTwice` plays
// a faulty service.
#include <string>
#include <vector>

#include "base/MessageDialogService.h"

namespace testsupport {

struct ShownDialog {
  std::u16string message;
  ui::MsgDlgType type;
  ui::MsgDlgButtons buttons;
  ui::MsgDlgBtn defaultButton;
  int helpContext;
};

class FakeDialogs : public ui::IMessageDialogService {
 public:
  void MessageDialog(const std::u16string& message, ui::MsgDlgType type, ui::MsgDlgButtons buttons,
                     ui::MsgDlgBtn defaultButton, int helpContext, ui::TInputCloseDialogProc closeProc) override {
    shown.push_back({message, type, buttons, defaultButton, helpContext});
    closeProc(answer);
    if (closeTwice) closeProc(answer);
  }
  std::vector<ShownDialog> shown;
  ui::TModalResult answer = ui::mrOk;
  bool closeTwice = false;
};

}  // namespace testsupport
