/*
 * Tests the clipboard guard: Start records the copied text and a start time, and each Check takes
 * one look at the clipboard plus the current time and returns Watching, Replaced or Done. A look
 * with other text, or with no text, is reported as Replaced once. A look owned by this tool, the
 * end of the watch window, or a Check without a Start ends the watch with Done.
 */
#include "app/uClipboardGuard.h"

#include <gtest/gtest.h>

namespace {

using app::TClipboardLook;
using app::TGuardVerdict;

constexpr double kStart = 100.0;
const std::u16string kLink = u"korvalcoin:KAbc?amount=1";

TClipboardLook Unchanged() { return {}; }
// Only the text and the second field, ownership, vary: the first, third and fourth fields are
// always set.
TClipboardLook Changed(std::u16string text, bool ownedByUs = false) { return {true, ownedByUs, true, true, std::move(text)}; }

TEST(ClipboardGuard, OneLookAfterTheCopy) {
  // Each case starts a fresh guard at kStart with kLink and makes one Check. A change seen after
  // the window has passed still counts as Replaced, and Watching() must match whether the verdict
  // was Watching.
  const struct {
    const char* what;
    TClipboardLook look;
    double at;
    TGuardVerdict verdict;
  } cases[] = {
      {"nothing happened yet", Unchanged(), kStart + 0.5, TGuardVerdict::Watching},
      {"the time is up", Unchanged(), kStart + app::TClipboardGuard::kWatchSeconds, TGuardVerdict::Done},
      {"another program's text", Changed(u"korvalcoin:KAttacker?amount=1"), kStart + 0.1, TGuardVerdict::Replaced},
      {"replaced at the last look", Changed(u"x"), kStart + 5, TGuardVerdict::Replaced},
      {"the same text put again", Changed(kLink), kStart + 0.1, TGuardVerdict::Watching},
      {"emptied of text", {true, false, false, false, u""}, kStart + 0.1, TGuardVerdict::Replaced},
      {"held open elsewhere", {true, false, true, false, u""}, kStart + 0.1, TGuardVerdict::Watching},
      {"this tool's own copy (the QR image)", {true, true, false, false, u""}, kStart + 0.1, TGuardVerdict::Done},
      {"this tool's own text", Changed(u"other", true), kStart + 0.1, TGuardVerdict::Done},
  };
  for (const auto& c : cases) {
    app::TClipboardGuard guard;
    guard.Start(kLink, kStart);
    EXPECT_EQ(guard.Check(c.look, c.at), c.verdict) << c.what;
    EXPECT_EQ(guard.Watching(), c.verdict == TGuardVerdict::Watching) << c.what;
  }
}

TEST(ClipboardGuard, ReportsOnceAndANewCopyWatchesAgain) {
  app::TClipboardGuard guard;
  EXPECT_EQ(guard.Check(Changed(u"x"), kStart), TGuardVerdict::Done);  // never started
  guard.Start(kLink, kStart);
  EXPECT_EQ(guard.Check(Changed(u"x"), kStart + 0.1), TGuardVerdict::Replaced);
  // Replaced is reported only once; the next change gives Done.
  EXPECT_EQ(guard.Check(Changed(u"y"), kStart + 0.2), TGuardVerdict::Done);
  // The user copies a second link: its own two seconds, its own text.
  const std::u16string second = u"korvalcoin:KSecond";
  // Restarting opens a new window from kStart + 1.5 and compares against the second text, so the
  // first link now counts as a change.
  guard.Start(second, kStart + 1.5);
  EXPECT_EQ(guard.Check(Changed(second), kStart + 3.0), TGuardVerdict::Watching);
  EXPECT_EQ(guard.Check(Changed(kLink), kStart + 3.1), TGuardVerdict::Replaced);
}

}  // namespace
