#pragma once
// The user's documents folder and the two file operations of the start-up's user-folder set-up.
// Plain file-system calls, no desktop library: the documents folder is the one the desktop
// names in its "user-dirs.dirs" file, as the freedesktop.org user-directories convention
// defines it.

#include <filesystem>
#include <string>

// The user's documents folder: "XDG_DOCUMENTS_DIR" of $XDG_CONFIG_HOME/user-dirs.dirs
// (default ~/.config/user-dirs.dirs) when it names an existing folder, else "Documents" in the
// home folder. Empty when there is no home folder ($HOME unset or not a folder).
std::string GetMyDocumentsDir();

// Makes the folder (and any missing parents). true when it exists afterwards.
bool MyCreateDirectory(const std::filesystem::path& folder);
// Why the folder cannot be made, in plain words for a message: "<path> is not a folder" for a
// file that stands on its path, else the system's reason ("Permission denied"). Empty when the
// folder exists or can be made; a folder made while finding out is left in place.
std::string FolderCreationProblem(const std::filesystem::path& folder);

// Copies a regular file. An existing target stays unless overwrite is set; then it is replaced
// through a temporary copy and a rename, so it is never left half-written. true when the file
// was copied.
bool MyCopyFile(const std::filesystem::path& source, const std::filesystem::path& target,
                bool overwrite);
