#pragma once
// Where the program finds its own files: the "bin" folder of data tables and sounds.

#include <filesystem>

// The bin folder: the one set by SetProgramBinFolder, else $ORSO_BIN_DIR, else the one of the
// running executable (BinFolderOfExecutable), else the build tree's bin folder.
std::filesystem::path ProgramBinFolder();

// The bin folder that goes with an executable: "bin" beside it in a build tree (build/orso,
// build/bin), "share/orso/bin" under its folder's parent once installed (prefix/bin/orso,
// prefix/share/orso/bin). Empty when neither folder exists.
std::filesystem::path BinFolderOfExecutable(const std::filesystem::path& executable);

// Overrides the bin folder (tests, or a start-up that found it elsewhere); empty restores the search.
void SetProgramBinFolder(const std::filesystem::path& folder);
