/*
 * Runs Unix programs under Wine and gets their results back through files, because the started
 * process offers no handle to wait on. UnixPath maps a Windows path through Wine's own kernel32
 * export. RunUnix writes a shell script that redirects the command's output, then publishes its
 * exit status by renaming a temporary file. DecodeQRImage runs zbarimg through RunUnix.
 */
#include "support/Unix.Win.h"

#include <windows.h>

#include "base/Text.h"
#include "base/win/UniqueHandle.Win.h"
#include "base/win/WinText.Win.h"
#include "support/Process.Win.h"

namespace testsupport {
namespace {

std::string ReadBytes(const std::u16string& path) {
  ui::UniqueFile file(CreateFileW(ui::W(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  // A file that cannot be opened reads as an empty string, and so does a failed read.
  std::string bytes(file ? GetFileSize(file.get(), nullptr) : 0, '\0');
  DWORD done = 0;
  if (!bytes.empty() && !ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr)) return {};
  return bytes;
}

bool WriteBytes(const std::u16string& path, const std::string& bytes) {
  ui::UniqueFile file(CreateFileW(ui::W(path), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  DWORD done = 0;
  return file && WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
}

std::string Quoted(const std::string& s) {
  std::string q = "'";
  // Single quotes are closed, escaped and reopened: it's becomes 'it'\''s'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace

std::string UnixPath(const std::u16string& windowsPath) {
  using Fn = char*(CDECL*)(const wchar_t*);
  // Looked up once; outside Wine the export is absent, and every call returns an empty string.
  static const auto toUnix = reinterpret_cast<Fn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!toUnix) return {};
  char* path = toUnix(ui::W(windowsPath));
  if (!path) return {};
  std::string result(path);
  // Wine hands back a buffer on the process heap, which the caller has to free.
  HeapFree(GetProcessHeap(), 0, path);
  return result;
}

std::optional<std::string> RunUnix(const std::string& command, std::chrono::milliseconds timeout) {
  TempDir dir;
  const std::u16string script = dir.File(u"run.sh"), out = dir.File(u"out"), done = dir.File(u"done");
  // Writing the status to done.tmp and then renaming it means "done" appears only once the status
  // is complete, so the poll below never reads half of it.
  WriteBytes(script, "(" + command + ") >" + Quoted(UnixPath(out)) + " 2>/dev/null\necho $? >" +
                         Quoted(UnixPath(done) + ".tmp") + "\nmv " + Quoted(UnixPath(done) + ".tmp") + " " +
                         Quoted(UnixPath(done)) + "\n");
  StartProcess(u"Z:\\bin\\sh " + ui::FromUtf8(UnixPath(script)));
  if (!WaitUntil([&] { return GetFileAttributesW(ui::W(done)) != INVALID_FILE_ATTRIBUTES; }, timeout)) return std::nullopt;
  // Only exit status 0 counts as success; anything else gives nullopt, whatever the output was.
  if (ReadBytes(done) != "0\n") return std::nullopt;
  return ReadBytes(out);
}

std::optional<std::string> DecodeQRImage(const std::u16string& windowsPath) {
  auto text = RunUnix("zbarimg --raw -q " + Quoted(UnixPath(windowsPath)));
  // zbarimg ends each symbol's text with a line break.
  if (!text || text->empty() || text->back() != '\n') return std::nullopt;
  // Only the final line break is removed, so line breaks inside the decoded text stay.
  text->pop_back();
  return text;
}

}  // namespace testsupport
