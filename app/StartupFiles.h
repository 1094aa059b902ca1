#pragma once
// The files the start-up loads: the default option file, the default configuration, and the
// set-up document or configuration named on the command line. The File menu's commands will
// load them the same way; until then the start-up reads them here, with the readers' messages.

#include <filesystem>
#include <string>

// A name of the file-name table or the command line as a path: relative names lie in the
// folder given.
std::filesystem::path ResolveInFolder(const std::string& name, const std::string& folder);

// Reads a set-up document (kSetupModeDocument) or a configuration (kSetupModeConfiguration)
// by its version line: version 6 and later, or the old formats 4 and 5. Tells the user when the
// file cannot be opened ("Can't open file!"), is too old or is no set-up file ("This is not
// ORSO's file!"). Returns true when the file was read.
bool ReadSetupFileForStart(const std::filesystem::path& path, int mode);

// The option file: read when it can be opened, else "Can't open file!" (not on the first run).
// Returns true when it was read.
bool ReadOptionsFileForStart(const std::filesystem::path& path);
