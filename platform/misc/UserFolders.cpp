#include "platform/misc/UserFolders.h"

#include <cstdlib>
#include <string_view>

#include "platform/win/FileLines.h"
#include "platform/win/UserFileReading.h"

namespace fs = std::filesystem;

namespace {

// The home folder, empty when there is none.
fs::path HomeFolder() {
  const char* home = std::getenv("HOME");
  std::error_code error;
  if (!home || !*home || !fs::is_directory(home, error)) return {};
  return home;
}

// The value of XDG_DOCUMENTS_DIR in a user-dirs.dirs file: a quoted path in which "$HOME"
// stands for the home folder. Empty when the line is missing.
fs::path DocumentsEntry(const fs::path& userDirs, const fs::path& home) {
  const std::string text = win::ReadUserFile(userDirs).value_or(std::string());
  win::FileLines lines(text);
  std::string line;
  constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=";
  while (lines.Next(line)) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, kKey.size(), kKey) != 0) continue;
    std::string value = line.substr(start + kKey.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) return home.string() + value.substr(5);
    if (!value.empty() && value.front() == '/') return value;
    return {};
  }
  return {};
}

}  // namespace

std::string GetMyDocumentsDir() {
  const fs::path home = HomeFolder();
  if (home.empty()) return {};
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  const fs::path config = configHome && *configHome ? fs::path(configHome) : home / ".config";
  const fs::path entry = DocumentsEntry(config / "user-dirs.dirs", home);
  std::error_code error;
  // A documents entry that is the home folder itself does not count, as the convention says.
  if (!entry.empty() && fs::is_directory(entry, error) && !fs::equivalent(entry, home, error))
    return entry.string();
  return (home / "Documents").string();
}

bool MyCreateDirectory(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  return fs::is_directory(folder, error);
}

std::string FolderCreationProblem(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  std::error_code ignored;
  if (fs::is_directory(folder, ignored)) return {};
  // The nearest part of the path that exists is in the way when it is not a folder.
  for (fs::path part = folder.lexically_normal(); !part.empty(); part = part.parent_path()) {
    if (!part.filename().empty() && fs::exists(part, ignored)) {
      if (!fs::is_directory(part, ignored)) return part.string() + " is not a folder";
      break;
    }
    if (part == part.parent_path()) break;
  }
  return error ? error.message() : std::string("it could not be made");
}

bool MyCopyFile(const fs::path& source, const fs::path& target, bool overwrite) {
  std::error_code error;
  if (!fs::is_regular_file(source, error)) return false;
  if (fs::exists(target, error) && !overwrite) return false;
  fs::path temporary = target;
  temporary += ".copy-tmp";
  if (!fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, error)) {
    fs::remove(temporary, error);
    return false;
  }
  fs::rename(temporary, target, error);
  if (error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return false;
  }
  return true;
}
