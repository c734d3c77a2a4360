#include "forms/uCreateBIPForm.h"

#include "ui/Application.Win.h"
#include "ui/UniqueHandle.Win.h"

namespace forms {

void TfrmCreateBIP::ShowSelf(std::shared_ptr<ui::TStyleBook> iStyleBook) {
  auto& form = ui::Application::Current().CreateForm<TfrmCreateBIP>(u"frmCreateBIP");
  // Closing an already released window does nothing more, so this frees it
  // once on every path.
  ui::ScopeExit closeAgain([&form] { form.Close(); });
  form.SetStyleBook(std::move(iStyleBook));
  form.ShowModal();
}

}  // namespace forms
