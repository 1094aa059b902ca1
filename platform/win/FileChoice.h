#pragma once
// Choosing a file to open or to save. The GUI installs its file dialogs behind these
// functions; tests install a script (ScriptedFileChoice.h); without either every choice is
// cancelled. Each kind of file keeps one FileDialogData for the program's life, so that its
// dialog reopens in the folder and on the name chosen last.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/MessageBox.h"

namespace win {

// Flags of the dialog data (the numbers of the classic common dialogs).
inline constexpr unsigned OFN_READONLY = 0x0001;
inline constexpr unsigned OFN_OVERWRITEPROMPT = 0x0002;
inline constexpr unsigned OFN_HIDEREADONLY = 0x0004;
inline constexpr unsigned OFN_NOCHANGEDIR = 0x0008;
inline constexpr unsigned OFN_ALLOWMULTISELECT = 0x0200;
inline constexpr unsigned OFN_PATHMUSTEXIST = 0x0800;
inline constexpr unsigned OFN_FILEMUSTEXIST = 0x1000;

struct FileDialogData {
  unsigned flags = 0;
  // Pairs of description and patterns, each followed by '|':
  // "Text files (*.txt)|*.txt|All files (*.*)|*.*|"; several patterns are separated by ';'.
  std::string filter;
  int filterIndex = 1;           // the pair chosen, from 1
  std::string defaultExtension;  // without the dot; added to a typed name without extension
  std::string initialFolder;
  std::string fileName;          // the name chosen last (a path after a choice)
};

enum class FileChoiceKind { Open, Save, Folder };

struct FileChoiceRequest {
  HWND owner = nullptr;
  FileChoiceKind kind = FileChoiceKind::Open;
  std::string title;  // empty: the dialog's own title
  const FileDialogData* data = nullptr;
};

// What a dialog gives back: the chosen path (empty for Cancel) and the filter pair the user
// had chosen, from 1 (0: not told, the data's pair stays). A handler may give a path alone.
struct ChosenFile {
  ChosenFile(std::string chosenPath = {}, int chosenFilter = 0)
      : path(std::move(chosenPath)), filterIndex(chosenFilter) {}
  std::string path;
  int filterIndex = 0;
};

using FileChoiceHandler = std::function<ChosenFile(const FileChoiceRequest&)>;

// Installs a handler (an empty one: every choice is cancelled); returns the previous one.
FileChoiceHandler SetFileChoiceHandler(FileChoiceHandler handler);

// Asks for a file; on a choice stores the path in data.fileName, its folder in
// data.initialFolder and the chosen filter pair in data.filterIndex, and returns true. A name to
// save without an extension gets the extension of that filter pair (SaveExtension). Cancel
// returns false and leaves the data as it was; so does a file to open that is a pipe, a device or
// a folder (win::NotAPlainFileRefusal), after a message that says so.
bool ChooseFileToOpen(HWND owner, FileDialogData& data, const std::string& title = {});
bool ChooseFileToSave(HWND owner, FileDialogData& data, const std::string& title = {});
// Asks for an existing folder (the filter is not used); on a choice stores it in data.fileName
// and data.initialFolder and returns true.
bool ChooseFolder(HWND owner, FileDialogData& data, const std::string& title = {});

// The description and pattern pairs of a '|'-separated filter ("a|b|c|d|" gives {a,b},{c,d}).
struct FileFilter {
  std::string description;
  std::string patterns;
};
std::vector<FileFilter> SplitFileFilter(const std::string& filter);

// The extension (without the dot) that a name to save without one gets under filter pair
// filterIndex (from 1): the extension of the pair's first pattern ("*.spa" gives "spa"), or,
// for a pattern without one ("*.*"), the data's default extension; none where that is "*".
std::string SaveExtension(const FileDialogData& data, int filterIndex);

}  // namespace win
