#pragma once
// The popup scaling fix: on a display whose scale is not 1, popup forms draw
// at scale 1 while their window, top offset and list rows are enlarged by the
// display scale by hand. One detector does the work from unit start to unit end.
#include <map>
#include <memory>

#include "base/MessageManager.h"
#include "qx/fix/QX.Fix.Scale.ComboBox.h"
#include "ui/win/WinWindowHandle.Win.h"

namespace ui {
class TCustomPopupForm;
}

namespace qx::fix {

class TFormDetector {
 public:
  // Subscribes FormHandleCreated to TAfterCreateFormHandle.
  TFormDetector();
  // Unsubscribes; handlers already given to popup forms and queued resize
  // steps find the detector gone and do nothing.
  ~TFormDetector();
  TFormDetector(const TFormDetector&) = delete;
  TFormDetector& operator=(const TFormDetector&) = delete;

  void FormHandleCreated(const void* Sender, const ui::TAfterCreateFormHandle& M);
  void FormShow(ui::TCustomPopupForm& Sender);
  void FormHide(ui::TCustomPopupForm& Sender);
  void FormAniTimer(ui::TCustomPopupForm& Sender);

  // The display scale the fix works with; 0 until the first popup form.
  float Scale() const { return FScale; }

 private:
  // One opening of one popup form: its window, and whether the resize step
  // has enlarged it already.
  struct TOpening {
    std::weak_ptr<void> window;
    bool resized = false;
    TListEnlargement lists;
  };
  void Resize(ui::TCustomPopupForm& form, ui::TWinWindowHandle& wnd, const ui::TRect& r);
  TOpening& OpeningOf(ui::TCustomPopupForm& form, const ui::TWinWindowHandle& wnd);

  float FScale = 0;
  int subscription_ = 0;
  std::shared_ptr<TFormDetector*> self_;
  std::map<const ui::TCustomPopupForm*, TOpening> openings_;
};

namespace scale_combobox {
// Creates the one detector.
void UnitStart();
// Frees it.
void UnitEnd();
// The live detector; null outside the unit's life (for tests).
TFormDetector* Detector();
}  // namespace scale_combobox

}  // namespace qx::fix
