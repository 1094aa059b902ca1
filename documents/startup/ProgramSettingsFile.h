#pragma once
// The program INI file "zidova.ini": the user's program-wide choices kept between runs (the
// default files loaded at start, the display switches and colours of the chart of nuclides,
// the models of the decay calculators, the cell-label styles) and the version that wrote it.
// The user INI is the one of the work folder; the installation's INI keeps only "WorkInROOT".
//
// File names are stored relative to their folder when they lie in it (the configuration in the
// work folder's "config", the option file in its "options", the mass-excess and isotope files
// in its "bin" ...), else as full paths.

#include <filesystem>

// Start-up stage 5: reads the user INI (a missing file or key gives the default), then creates
// the mass object, the fission-barrier tables and the three empty decay tables.
void ReadProgramSettings();

// Reads the keys of an INI file into the settings and the file-name table (no objects made). The
// lines it cannot place, the keys and sections it does not know and the values it refuses are told
// in one message.
void ReadProgramSettingsFile(const std::filesystem::path& file);

// Writes into the user INI, as it stands then, every key this program changed since it last read
// or wrote the file, every key the file lacks and a key the file holds as it did then in another
// form than the writer's, so that the changes another program wrote meanwhile stay; "WorkInROOT"
// goes into a writable installation INI when it changed here. Each
// file is replaced whole or not at all; a failure is told to the user once. false when a file
// could not be written. Nothing is written (false) after a start that found no work folder.
bool WriteProgramSettings();

// Forgets what the user INI held when this program last read or wrote it: the next write takes
// every key as changed (tests).
void ForgetStoredProgramSettings();

// The user INI and the installation INI.
std::filesystem::path UserIniPath();
std::filesystem::path InstallationIniPath();
