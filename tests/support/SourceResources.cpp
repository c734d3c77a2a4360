/*
 * Lets tests read resource JSON straight from the source tree's resources directory. The reader
 * can be installed as the program's resource reader, and SourceResourceJson parses one resource by
 * name and throws when the file is absent.
 */
#include "support/SourceResources.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/Resources.h"
#include "base/Text.h"

namespace testsupport {
namespace {

// From the build, not __FILE__: the Windows build maps source paths away.
std::filesystem::path ResourceDir() { return std::filesystem::path(KRVL_SOURCE_DIR) / "resources"; }

std::optional<std::string> ReadSourceResource(const std::u16string& name) {
  // Name "frmMain" opens resources/frmMain.json, read as raw bytes.
  std::ifstream in(ResourceDir() / (ui::ToUtf8(name) + ".json"), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream data;
  data << in.rdbuf();
  return data.str();
}

}  // namespace

void InstallSourceResourceReader() { ui::SetResourceReader(ReadSourceResource); }

nlohmann::json SourceResourceJson(const std::u16string& name) {
  auto data = ReadSourceResource(name);
  if (!data) throw std::runtime_error("no resource " + ui::ToUtf8(name));
  return nlohmann::json::parse(*data);
}

}  // namespace testsupport
