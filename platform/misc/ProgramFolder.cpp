#include "platform/misc/ProgramFolder.h"

#include <cstdlib>

#include "BuildPaths.h"

namespace {

std::filesystem::path& OverriddenBinFolder() {
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

std::filesystem::path ProgramBinFolder() {
  if (!OverriddenBinFolder().empty()) return OverriddenBinFolder();
  if (const char* fromEnvironment = std::getenv("ORSO_BIN_DIR"); fromEnvironment && *fromEnvironment)
    return fromEnvironment;
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    if (std::filesystem::path folder = BinFolderOfExecutable(executable); !folder.empty()) return folder;
  }
  return ORSO_BIN_DIR;
}

std::filesystem::path BinFolderOfExecutable(const std::filesystem::path& executable) {
  const std::filesystem::path folder = executable.parent_path();
  std::error_code error;
  for (const std::filesystem::path& candidate : {folder / "bin", folder.parent_path() / "share" / "orso" / "bin"})
    if (std::filesystem::is_directory(candidate, error)) return candidate;
  return {};
}

void SetProgramBinFolder(const std::filesystem::path& folder) { OverriddenBinFolder() = folder; }
