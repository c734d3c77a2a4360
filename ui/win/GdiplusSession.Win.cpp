#include "ui/win/GdiplusSession.Win.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/win/DelayLoad.Win.h"
#include "ui/win/Gdiplus.Win.h"

namespace ui {
namespace {

class TGdiplusToken {
 public:
  TGdiplusToken() {
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token_, &input, nullptr) != Gdiplus::Ok) token_ = 0;
  }
  ~TGdiplusToken() {
    if (token_) Gdiplus::GdiplusShutdown(token_);
  }
  TGdiplusToken(const TGdiplusToken&) = delete;
  TGdiplusToken& operator=(const TGdiplusToken&) = delete;
  bool Started() const { return token_ != 0; }

 private:
  ULONG_PTR token_ = 0;
};

// Constant-initialised, so at process end it goes after the canvas caches,
// which free their GDI+ objects while GDI+ still runs.
std::optional<TGdiplusToken> gSession;

std::vector<void (*)()>& Releasers() {
  static std::vector<void (*)()> releasers;
  return releasers;
}

}  // namespace

bool UseGdiplus() {
  if (gSession && gSession->Started()) return true;
  if (!GdiplusLibrary().Load()) return false;
  gSession.emplace();
  return gSession->Started();
}

void EndGdiplus() {
  if (!gSession) return;
  // Cached GDI+ objects must go before the shutdown.
  for (auto release : Releasers()) release();
  gSession.reset();
}

void AtGdiplusEnd(void (*release)()) {
  auto& releasers = Releasers();
  if (std::find(releasers.begin(), releasers.end(), release) == releasers.end()) releasers.push_back(release);
}

}  // namespace ui
