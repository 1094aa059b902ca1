#pragma once
// Replacing a file's contents so that a failure at any point leaves the old file as it was:
// the text goes into a temporary file beside the file, which is synced and renamed over it,
// and the folder is synced after the rename so that the new name survives a power loss.
//
//  - The temporary file ".<name>.tmp<process id>" is made anew (O_EXCL), never through a
//    link or file that stands at its name; the temporary files that a save ended by a crash left
//    beside the file (of a process that no longer runs) are removed by the next save.
//  - A symbolic link at the name is kept, and the file it points to replaced (LinkAtName::
//    kFollowed: the user's own links to settings files and documents), or the name itself
//    becomes the new file and what the link points to stays untouched (kReplaced: outputs
//    that the program names after a document, which an archive could have planted as links).
//  - The replaced file keeps its permission bits (and its owner, where the process may set it).
//  - A file this process may not write (write-protected, or on a read-only file system) is
//    refused and left alone, as the database files are.

#include <filesystem>
#include <string_view>

namespace win {

enum class LinkAtName { kFollowed, kReplaced };

enum class FileReplacement {
  kReplaced,
  kProtected,     // the file exists and may not be written
  kWriteFailed,   // the temporary file could not be written completely (full disk, size limit)
  kRenameFailed,  // the temporary file could not take the file's place
  kFolderNotSynced,  // the file holds the text, but its folder could not be synced: a power
                     // loss may still bring the old file back
};

FileReplacement ReplaceFileContents(const std::filesystem::path& file, std::string_view text,
                                    LinkAtName link = LinkAtName::kFollowed);

// The same as one answer: true when the file now holds text.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text,
                         LinkAtName link = LinkAtName::kFollowed);

// Lets a write beyond the file-size limit (ulimit -f) fail with EFBIG, which the writers report
// and survive, instead of ending the program by the signal SIGXFSZ. Called once at start.
void LetWritesFailAtTheFileSizeLimit();

// Whether a file may be written at the path without touching it: an existing file that this
// process may write, or a new one that its folder accepts (a probe file made and removed).
bool CanCreateFileAt(const std::filesystem::path& file);

}  // namespace win
