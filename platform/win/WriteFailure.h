#pragma once
// Why a write of a user file failed, for the writer's message to the user: the failing step
// remembers the system's reason with the file (ReplaceFileContents does it itself), and the
// writer's message names the file and that reason after its own text.

#include <filesystem>
#include <string>
#include <string_view>

namespace win {

// A writer's message on a failed write of a file: its own text, then the file and, when the
// last failed write of that file left one, the system's reason, as
//   "Writing Error!\n/home/me/line.zad\nNo space left on device".
// Without a text of its own: the file and the reason. Telling the reason forgets it.
std::string WriteFailureText(std::string_view message, const std::filesystem::path& file);

// Remembers why a write of the file failed: an errno value, or the reason in words.
void NoteWriteFailure(const std::filesystem::path& file, int error);
void NoteWriteFailure(const std::filesystem::path& file, std::string reason);

// Why a settings file that exists but could not be read is not written: what kept it from being
// read, in the reader's words ("It is larger than the 4194304 bytes such a file can hold: it is not
// read.", "Permission denied"), and that it is not written over, so that none of its keys is lost.
std::string UnreadableSettingsReason(std::string_view notRead);

}  // namespace win
