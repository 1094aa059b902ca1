/*
 * Turns the answer of an installed handler into a path and the dialog state kept for the next
 * choice. The three public choosers differ only in the kind they pass to Choose, which asks the
 * handler, completes a name to save or checks a file to open, and then updates the caller's data.
 * SaveExtension splits the same filter string that the handler sees through the request.
 */
#include "platform/win/FileChoice.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "platform/win/Hook.h"
#include "platform/win/UserFileReading.h"

namespace win {

namespace {

// Without file dialogs no file is chosen.
Hook<FileChoiceHandler> fileChoiceHook("file choice");

bool Choose(FileChoiceKind kind, HWND owner, FileDialogData& data, const std::string& title) {
  if (!fileChoiceHook.Get()) return false;
  const ChosenFile chosen = fileChoiceHook(FileChoiceRequest{owner, kind, title, &data});
  if (chosen.path.empty()) return false;
  std::filesystem::path path(chosen.path);
  const int filterIndex = chosen.filterIndex >= 1 ? chosen.filterIndex : data.filterIndex;
  // Whatever follows the last dot counts as an extension: "run.5" stays as it is, while "run"
  // under "*.spa" becomes "run.spa".
  if (kind == FileChoiceKind::Save && !path.has_extension()) {
    const std::string extension = SaveExtension(data, filterIndex);
    if (!extension.empty()) path += "." + extension;
  }
  // A file to read is checked as a file named by a document is: a pipe, whose reader would wait
  // for a writer, or an endless device is refused here, before any reader opens it.
  if (kind == FileChoiceKind::Open) {
    if (const std::optional<std::string> refusal = NotAPlainFileRefusal(path)) {
      MessageBox(owner, "Can't open file!\n" + *refusal, path.string(), MB_OK | MB_ICONERROR);
      return false;
    }
  }
  // The data changes only from here on, so a cancelled or refused choice keeps the earlier name,
  // folder and filter pair.
  data.fileName = path.string();
  data.filterIndex = filterIndex;
  if (kind == FileChoiceKind::Folder)
    data.initialFolder = path.string();
  else if (path.has_parent_path())
    data.initialFolder = path.parent_path().string();
  return true;
}

}  // namespace

FileChoiceHandler SetFileChoiceHandler(FileChoiceHandler handler) {
  return fileChoiceHook.Install(std::move(handler));
}

bool ChooseFileToOpen(HWND owner, FileDialogData& data, const std::string& title) {
  return Choose(FileChoiceKind::Open, owner, data, title);
}

bool ChooseFileToSave(HWND owner, FileDialogData& data, const std::string& title) {
  return Choose(FileChoiceKind::Save, owner, data, title);
}

bool ChooseFolder(HWND owner, FileDialogData& data, const std::string& title) {
  return Choose(FileChoiceKind::Folder, owner, data, title);
}

std::vector<FileFilter> SplitFileFilter(const std::string& filter) {
  std::vector<FileFilter> pairs;
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t bar = filter.find('|'); bar != std::string::npos; bar = filter.find('|', start)) {
    parts.push_back(filter.substr(start, bar - start));
    start = bar + 1;
  }
  // Text after the last bar still counts as a part; a closing bar adds no empty one.
  if (start < filter.size()) parts.push_back(filter.substr(start));
  // Parts are taken two by two, so a last description without patterns is dropped.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
    if (!parts[i].empty()) pairs.push_back({parts[i], parts[i + 1]});
  return pairs;
}

std::string SaveExtension(const FileDialogData& data, int filterIndex) {
  const std::vector<FileFilter> pairs = SplitFileFilter(data.filter);
  std::string extension = data.defaultExtension;
  if (filterIndex >= 1 && filterIndex <= static_cast<int>(pairs.size())) {
    const std::string& patterns = pairs[static_cast<std::size_t>(filterIndex - 1)].patterns;
    const std::string first = patterns.substr(0, patterns.find(';'));
    // The last dot decides: "*.tar.gz;*.tgz" gives "gz". In "*.*" a wildcard follows the dot, so
    // the default extension stays.
    const std::size_t dot = first.rfind('.');
    if (dot != std::string::npos && first.find_first_of("*?", dot) == std::string::npos)
      extension = first.substr(dot + 1);
  }
  return extension.find_first_of("*?") == std::string::npos ? extension : std::string();
}

}  // namespace win
