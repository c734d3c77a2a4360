// A form opens its controls' drop-downs as popup forms of its own.
#include "ui/form/Form.h"

#include <utility>

#include "ui/form/PopupForm.h"

namespace ui {
namespace {

class TPopupFormWindow : public IPopupWindow {
 public:
  explicit TPopupFormWindow(std::unique_ptr<TCustomPopupForm> form) : form_(std::move(form)) {}
  void Show() override { form_->Show(); }
  void Hide() override { form_->Hide(); }
  void Invalidate() override { form_->Invalidate(); }
  const TStyleBook* Style() const override { return form_->Style(); }
  std::unique_ptr<TControl> TakeContent() override { return form_->TakeContent(); }

 private:
  std::unique_ptr<TCustomPopupForm> form_;
};

}  // namespace

std::unique_ptr<IPopupWindow> Form::OpenPopup(TPopupRequest&& request) {
  if (!Window()) return nullptr;
  // The drop-down opens at the target's visible place.
  auto form = std::make_unique<TCustomPopupForm>(*this, ModelToClient(request.target));
  form->CreatePopup(request.size);
  form->SetContent(std::move(request.content));
  form->OnClosePopup = std::move(request.onClose);
  form->OnContentMouseMove = std::move(request.onMouseMove);
  form->OnContentClick = std::move(request.onClick);
  return std::make_unique<TPopupFormWindow>(std::move(form));
}

}  // namespace ui
