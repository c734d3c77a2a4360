/*
 * Polls the Windows clipboard on behalf of TClipboardGuard after a link is copied. Watch records
 * the clipboard sequence number and starts a 50 ms thread timer. Each tick builds a TClipboardLook
 * and passes it, with the clock, to the guard; any verdict other than Watching drops the timer. A
 * Replaced verdict withdraws the copied notice and shows the warning. The timer callback reaches
 * the watch through the static current pointer, which the constructor sets.
 */
#include "app/uClipboardGuard.Win.h"

#include <windows.h>

#include <utility>

#include "app/uMessages.h"
#include "base/win/ClipboardService.Win.h"
#include "base/win/UniqueHandle.Win.h"
#include "qx/utils/QX.Utils.Dialogs.h"
#include "ui/core/Animation.h"
#include "ui/win/Application.Win.h"

namespace app {
namespace {

constexpr UINT kLookIntervalMs = 50;

inline void KillThreadTimer(UINT_PTR id) { KillTimer(nullptr, id); }
using UniqueThreadTimer = ui::UniqueAny<UINT_PTR, KillThreadTimer, 0>;

// Returns false for a null owner, or when the process id of the owning thread cannot be read.
bool OwnedByThisProcess(HWND owner) {
  DWORD pid = 0;
  return owner && GetWindowThreadProcessId(owner, &pid) && pid == GetCurrentProcessId();
}

}  // namespace

struct TClipboardWatch::Impl {
  TClipboardGuard guard;
  // Clipboard sequence number taken at the last Watch; any other value means something was put on
  // the clipboard since then.
  DWORD sequence = 0;
  std::function<void()> withdraw;
  UniqueThreadTimer timer;
  // A thread timer carries no context: the one watch of the process.
  static inline Impl* current = nullptr;

  // Reads the owner and the text only after the sequence has changed; an unchanged sequence gives
  // a look in which everything is false.
  TClipboardLook Look() const {
    TClipboardLook look;
    look.Changed = GetClipboardSequenceNumber() != sequence;
    if (!look.Changed) return look;
    look.OwnedByUs = OwnedByThisProcess(GetClipboardOwner());
    look.HasText = IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE;
    if (look.HasText) {
      look.Text = ui::TWinClipboardService().GetClipboard();
      // Empty text from a clipboard that holds text: it was held open elsewhere.
      look.Readable = !look.Text.empty();
    }
    return look;
  }

  void Tick() {
    const TGuardVerdict verdict = guard.Check(Look(), ui::ClockNow());
    if (verdict == TGuardVerdict::Watching) return;
    // A final verdict has already stopped the guard, so further ticks would only return Done; the
    // timer is dropped at once, before the withdraw callback and the dialog run.
    timer.reset();
    if (verdict != TGuardVerdict::Replaced) return;
    if (withdraw) withdraw();
    qx::utils::ShowDialog(GetMessageText(MSG_CLIPBOARD_CHANGED), ui::MsgDlgType::Warning,
                          static_cast<ui::MsgDlgButtons>(ui::MsgDlgBtn::OK), ui::MsgDlgBtn::OK, nullptr);
  }

  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) noexcept {
    try {
      if (current) current->Tick();
    } catch (...) {
      // Nothing may cross the timer's dispatch: the watch ends and the run
      // ends with the error told to the user.
      if (current) current->timer.reset();
      ui::Application::Current().HandleException(std::current_exception());
    }
  }
};

// Each new watch becomes the one the timer callback reaches, replacing any earlier watch.
TClipboardWatch::TClipboardWatch() : FImpl(std::make_unique<Impl>()) { Impl::current = FImpl.get(); }

TClipboardWatch::~TClipboardWatch() {
  // Clears the pointer only if it still names this watch, so destroying an older watch does not
  // detach a newer one.
  if (Impl::current == FImpl.get()) Impl::current = nullptr;
}

void TClipboardWatch::Watch(const std::u16string& iLink, std::function<void()> iWithdrawNotice) {
  FImpl->sequence = GetClipboardSequenceNumber();
  FImpl->withdraw = std::move(iWithdrawNotice);
  FImpl->guard.Start(iLink, ui::ClockNow());
  // A running timer is kept: a new copy resets the sequence and restarts the guard, and the same
  // 50 ms tick continues.
  if (!FImpl->timer) FImpl->timer.reset(SetTimer(nullptr, 0, kLookIntervalMs, &Impl::OnTimer));
}

}  // namespace app
