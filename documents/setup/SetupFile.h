#pragma once
// Writing and reading set-up documents (*.zad) and configurations (*.lcn).
//
// A file is the version line, an empty line, the banner of the main part and the global
// sections, followed by the sections of each block after the stripper. A configuration holds
// only the sections of kind 1.

#include <filesystem>
#include <optional>
#include <string>

class BLOCK;
class SectionsGiven;

#include "documents/setup/SetupEntry.h"
#include "documents/setup/SetupFileText.h"

inline constexpr int kSetupWriteFailed = -1;
inline constexpr int kSetupCannotOpen = -1;

// Writes the sections of a list: kind-0 sections are skipped in a configuration, whose
// "general" section also leaves out "Configuration" and "Optionsfile".
void WriteSections(SetupFileWriter& out, SetupSectionList& list, int mode);

// Reads the sections of a list that the file gives, each found by its name wherever it stands
// (SectionWalk.h); a missing section leaves its values. What the sections gave goes to `given`
// when it is not null. Returns 1.
int ReadSections(SetupFileReader& in, SetupSectionList& list, int packedVersion, SectionsGiven* given = nullptr);

// Writes the set-up in the mode (SetupMode) to path. The file is replaced only when it was
// written completely; otherwise the old file stays and kSetupWriteFailed is returned.
// Returns 1 on success.
int WriteSetupFile(const std::filesystem::path& path, int mode);

// The target and the stripper become pure silicon of no thickness: what a document without its
// "target" section leaves.
void ResetTargetAndStripperToSilicon();

// Reads a set-up whose version line (packedVersion) the caller has read and accepted.
// Document mode first resets what a document always sets. Returns 1.
int ReadSetupFile(SetupFileReader& in, int mode, int packedVersion, bool progressWanted);

// Inserts the blocks of another set-up file after a block. Reading its "general" section also
// takes that file's "Configuration", "Optionsfile" and "Title". Returns 1, or
// kSetupNoBlocks when the file names no blocks.
inline constexpr int kSetupNoBlocks = -1;
int ReadAppendBlocks(SetupFileReader& in, BLOCK* after, int packedVersion);

// The refusal of a file whose line holds more blocks than a document can (kBlockStructureCapacity
// letters of "BlockStructure"; with blocksAlready, the blocks that the line it is appended to
// holds): the message names the line and the count. Nothing when the line fits. The callers ask
// before they change anything; the reading position goes back to the start of the file.
std::optional<std::string> OverlongLineRefusal(SetupFileReader& in, std::size_t blocksAlready = 0);

// Takes the reaction-model sections of another document; kSetupCannotOpen when the file
// cannot be opened, kSetupNotReadable (with a message) when its first line is not the version
// line of a document this program reads (UseOfVersion: kCurrent), else 1.
inline constexpr int kSetupNotReadable = -2;
int ReadSetupFromPath(const std::filesystem::path& path);

// The letters of the blocks after the stripper, in line order.
std::string BuildBlockStructure();
