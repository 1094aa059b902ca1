#include "physics/Paths.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "physics/FileNameEntries.h"

namespace {

// Position of the last separator, npos when there is none.
std::size_t LastSeparator(std::string_view path) { return path.find_last_of("/\\"); }

// Where the file name begins.
std::size_t NameStart(std::string_view path) {
  const std::size_t separator = LastSeparator(path);
  return separator == std::string_view::npos ? 0 : separator + 1;
}

// Position of the '.' that starts the extension of the file name, npos when there is none
// (a '.' that begins the name, as in ".profile", starts no extension).
std::size_t ExtensionDot(std::string_view path) {
  const std::size_t start = NameStart(path);
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || dot <= start) return std::string_view::npos;
  return dot;
}

}  // namespace

bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

bool IsAbsolutePath(std::string_view path) {
  if (path.empty()) return false;
  if (IsPathSeparator(path[0])) return true;
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

int AppendPath(std::string& path, std::string_view folder) {
  if (!folder.empty() && !IsAbsolutePath(path)) {
    std::string joined(folder);
    if (!IsPathSeparator(joined.back())) joined += '/';
    path.insert(0, joined);
  }
  const std::size_t newline = path.find('\n');
  if (newline == std::string::npos) return -1;
  if (newline != 0) path.erase(newline, 1);
  return static_cast<int>(newline);
}

int RemovePathPrefix(std::string& path, std::string_view folder) {
  if (folder.empty()) return -1;
  // The folder may end with its separator already.
  const std::size_t prefix = IsPathSeparator(folder.back()) ? folder.size() : folder.size() + 1;
  if (path.size() < prefix || path.compare(0, folder.size(), folder) != 0) return -1;
  if (prefix > folder.size() && !IsPathSeparator(path[folder.size()])) return -1;
  path.erase(0, prefix);
  return static_cast<int>(prefix);
}

bool LiesInFolder(std::string_view path, std::string_view folder) {
  std::error_code error;
  const std::filesystem::path file = std::filesystem::absolute(std::filesystem::path(path), error);
  if (error || file.filename() == ".." || file.filename() == "." || file.filename().empty()) return false;
  const std::filesystem::path place = std::filesystem::weakly_canonical(file.parent_path(), error);
  if (error) return false;
  const std::filesystem::path root =
      std::filesystem::weakly_canonical(std::filesystem::absolute(std::filesystem::path(folder), error), error);
  if (error) return false;
  const std::filesystem::path within = place.lexically_relative(root);
  return !within.empty() && *within.begin() != "..";
}

std::string FolderOfPath(std::string_view path) {
  const std::size_t separator = LastSeparator(path);
  if (separator == std::string_view::npos) return {};
  if (separator == 0) return std::string(path.substr(0, 1));
  return std::string(path.substr(0, separator));
}

void StoreFolderOfPath(std::string_view path) { SetLastFolderUsed(FolderOfPath(path)); }

std::size_t RemoveExtension(std::string& path) {
  const std::size_t dot = ExtensionDot(path);
  if (dot == std::string::npos) return 0;
  const std::size_t formerLength = path.size();
  path.erase(dot);
  return formerLength;
}

std::string FileTitle(std::string_view path, bool keepExtension) {
  std::string title(path.substr(NameStart(path)));
  if (!keepExtension) RemoveExtension(title);
  return title;
}

std::size_t GetExtension(std::string_view path, std::string& out) {
  constexpr std::size_t kLongestExtension = 29;
  const std::size_t dot = ExtensionDot(path);
  if (dot == std::string_view::npos || path.size() - dot - 1 > kLongestExtension) {
    return std::string_view::npos;
  }
  out = std::string(path.substr(dot + 1));
  return dot;
}

FileDialogPaths FillFileDialogPaths(std::string_view folder, std::string_view path) {
  FileDialogPaths fields;
  fields.fileName = FileTitle(path, true);
  std::string absolute(path);
  AppendPath(absolute, folder);
  fields.initialFolder = FolderOfPath(absolute);
  return fields;
}
