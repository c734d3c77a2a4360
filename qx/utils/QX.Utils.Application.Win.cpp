/*
 * Reports the running executable's path, its product version from the file's version resource, and
 * the first command-line argument lowercased and stripped of switch prefixes. Lowercasing uses the
 * thread locale captured at program start, so later locale changes on the main thread do not
 * change how switches compare.
 */
#include "qx/utils/QX.Utils.Application.Win.h"

#include <windows.h>

#include <vector>

#include "base/win/CommandLine.Win.h"
#include "base/win/WinText.Win.h"
#include "qx/utils/QX.Utils.Application.h"

namespace qx::utils {

namespace {

const std::u16string kUnknownVersion = u"unknown";

// The locale the system reported for the main thread when the program started.
const LCID kStartThreadLocale = GetThreadLocale();

std::u16string LowerCase(const std::u16string& text) {
  if (text.empty()) return text;
  constexpr DWORD kFlags = LCMAP_LOWERCASE | LCMAP_LINGUISTIC_CASING;
  const int length = static_cast<int>(text.size());
  // The first call passes no buffer and only learns the output length; the second fills the
  // buffer. Any failure returns the text unchanged rather than empty.
  const int needed = LCMapStringW(kStartThreadLocale, kFlags, ui::W(text), length, nullptr, 0);
  if (needed <= 0) return text;
  std::u16string lowered(static_cast<std::size_t>(needed), u'\0');
  const int written = LCMapStringW(kStartThreadLocale, kFlags, ui::W(text), length, ui::W(lowered), needed);
  if (written <= 0) return text;
  lowered.resize(static_cast<std::size_t>(written));
  return lowered;
}

}  // namespace

std::u16string GetApplicationPath(const ui::Application&) { return ui::ParamStr(0); }

std::u16string GetApplicationVersion(const ui::Application& application) {
  return GetFileProductVersion(GetApplicationPath(application));
}

std::u16string GetFileProductVersion(const std::u16string& path) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(ui::W(path), &ignored);
  // A file without a version resource, or one the system cannot read, gives "unknown" rather than
  // an error.
  if (size == 0) return kUnknownVersion;
  std::vector<unsigned char> block(size);
  if (!GetFileVersionInfoW(ui::W(path), 0, size, block.data())) return kUnknownVersion;
  VS_FIXEDFILEINFO* info = nullptr;
  UINT infoSize = 0;
  // The root block "\\" holds VS_FIXEDFILEINFO; a block shorter than that structure is treated as
  // missing.
  if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &infoSize) || info == nullptr ||
      infoSize < sizeof(VS_FIXEDFILEINFO)) {
    return kUnknownVersion;
  }
  return FormatProductVersion(info->dwProductVersionMS, info->dwProductVersionLS);
}

std::u16string NormalizeSwitch(const std::u16string& argument) { return StripSwitchPrefixes(LowerCase(argument)); }

std::u16string GetCommandSwitch() { return NormalizeSwitch(ui::ParamStr(1)); }

}  // namespace qx::utils
