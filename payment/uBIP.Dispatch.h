#pragma once
// The class of the payment links: its builder, and the dispatcher that takes a
// clicked link to the running wallet over the platform of uBIP.Platform.h.
#include <memory>
#include <string>
#include <string_view>

#include "base/ForcedQueue.h"
#include "base/WindowHandle.h"
#include "payment/uBIP.Platform.h"
#include "payment/uCoinMarketCap.h"
#include "qx/utils/QX.Utils.DateTime.h"
#include "qx/utils/QX.Utils.Form.h"

namespace payment {

class TBIPUtils {
 public:
  explicit TBIPUtils(std::shared_ptr<IBIPPlatform> iPlatform);
  ~TBIPUtils();
  TBIPUtils(const TBIPUtils&) = delete;
  TBIPUtils& operator=(const TBIPUtils&) = delete;

  static std::u16string CreateKIP21(std::u16string_view iAddress, std::u16string_view iAmount,
                                    std::u16string_view iLabel, std::u16string_view iMessage,
                                    std::u16string_view iAmountExt, std::u16string_view iAmountType);

  // Queues iProc exactly once when the flow has ended, on every path.
  void SendToAddress(const std::u16string& iBIP21URI, ui::TProc iProc);

 private:
  struct TSendState;
  void GotConvertedValue(const std::shared_ptr<TSendState>& iState, bool iSuccess, const std::u16string& iCode,
                         double iPrice, qx::TDateTime iLastUpdated);
  void QuerySend(const std::u16string& iQuestion, const std::u16string& iAddress, const std::u16string& iAmount,
                 const std::u16string& iLabel, const std::u16string& iMessage, ui::TWindowHandle iWnd,
                 const std::u16string& iPath, ui::TProc iProc);
  static void CallProc(ui::TProc iProc);

  std::shared_ptr<IBIPPlatform> FPlatform;
  std::shared_ptr<qx::utils::TFormUtils> FFormUtils;
  std::unique_ptr<TCoinMarketCap> FCoinMarketCap;
};

}  // namespace payment
