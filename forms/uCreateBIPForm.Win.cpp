#include "forms/uCreateBIPForm.h"

#include <windows.h>

#include "base/ScopeExit.h"
#include "base/win/UniqueHandle.Win.h"
#include "forms/uQRCodeForm.Win.h"
#include "forms/uQRCodeForm.h"
#include "ui/controls/Edit.h"
#include "ui/win/Application.Win.h"

namespace forms {

void TfrmCreateBIP::ShowSelf(std::shared_ptr<ui::TStyleBook> iStyleBook, TCopyWatch iCopyWatch) {
  auto& form = ui::Application::Current().CreateForm<TfrmCreateBIP>(u"frmCreateBIP");
  // Closing an already released window does nothing more, so this frees it
  // once on every path.
  ui::ScopeExit closeAgain([&form] { form.Close(); });
  form.SetStyleBook(std::move(iStyleBook));
  form.FCopyWatch = std::move(iCopyWatch);
  form.AddQRCodeMenu();
  form.ShowModal();
}

void TfrmCreateBIP::AddQRCodeMenu() {
  // Enabled once Generate has put a link into the result box.
  const auto generated = [this] { return !memoResult->Text().empty(); };
  const auto command = [this](void (*run)(HWND, const std::u16string&)) {
    return [this, run] { run(reinterpret_cast<HWND>(Handle()), memoResult->Text()); };
  };
  memoResult->MenuItems.push_back({std::u16string(kQRMenuShow), generated, command(&TfrmQRCode::ShowSelf)});
  memoResult->MenuItems.push_back({std::u16string(kQRMenuCopy), generated, command(&TfrmQRCode::CopyImage)});
  memoResult->MenuItems.push_back({std::u16string(kQRMenuSave), generated, command(&TfrmQRCode::SaveImage)});
}

}  // namespace forms
