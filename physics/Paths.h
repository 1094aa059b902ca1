#pragma once
// Path helpers of file dialogs, settings readers and file writers.
//
// Paths are joined with '/'. When a path is split into folder and name, both '/' and '\'
// separate (paths written by older versions use backslashes). A path is absolute when it
// starts with '/' or '\', or with a drive letter and a colon ("C:"); other paths are relative.

#include <cstddef>
#include <string>
#include <string_view>

bool IsPathSeparator(char c);
bool IsAbsolutePath(std::string_view path);

// Puts folder and '/' in front of a relative path (not when the folder is empty or the path is
// absolute; no second separator when the folder ends with one). Then removes the path's first
// newline unless it is the first character. Returns that newline's position in the path, or -1
// when there is none.
int AppendPath(std::string& path, std::string_view folder);

// When the path begins with folder and a separator, removes them and returns the number of
// characters removed; otherwise -1 and the path is unchanged. Case matters, as on the file system.
int RemovePathPrefix(std::string& path, std::string_view folder);

// Whether the file at path lies in folder or in a folder below it, as the file system finds it:
// links and ".." of the folders on the way are resolved (the file's own name may be a link). A
// name that climbs out of the folder, or leads out through a linked folder, does not.
bool LiesInFolder(std::string_view path, std::string_view folder);

// The folder part of a path (before its last separator; "/" for a file in the root folder,
// empty without a separator).
std::string FolderOfPath(std::string_view path);
// Remembers the folder of a path as the last folder used, which file dialogs open next.
void StoreFolderOfPath(std::string_view path);

// Removes the extension (from the last '.' of the file name, when that '.' does not begin the
// name). Returns the former length, or 0 when nothing was removed.
std::size_t RemoveExtension(std::string& path);
// The file name without its folder, and without its extension unless keepExtension.
std::string FileTitle(std::string_view path, bool keepExtension);
// The text after the last '.' of the file name into out; returns the position of that '.', or
// npos (out unchanged) when the name has no extension or it is longer than 29 characters.
std::size_t GetExtension(std::string_view path, std::string& out);

// The two fields of a file dialog that a path fills.
struct FileDialogPaths {
  std::string fileName;       // file name with extension
  std::string initialFolder;  // folder the dialog opens in
};
// The file name of the path, and its folder (the path made absolute against folder first).
FileDialogPaths FillFileDialogPaths(std::string_view folder, std::string_view path);
