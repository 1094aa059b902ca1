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
// in one message. A file that is there but cannot be read (a folder, a file larger than a settings
// file may be ...) is told in one message that names it and says why, that the defaults hold and
// that the file is not written over; every setting keeps its default.
void ReadProgramSettingsFile(const std::filesystem::path& file);

// Writes into the user INI, as it stands then, every key this program changed since it last read
// or wrote the file, every key the file lacks and a key the file holds as it did then in another
// form than the writer's, so that the changes another program wrote meanwhile stay; "WorkInROOT"
// goes into a writable installation INI when it changed here. Each file is replaced whole or not
// at all. A failure is told in one box that names, in the words of their dialogs, the settings it
// leaves unsaved; a later failure names only those no box named yet (or that changed since), and
// says nothing when there are none: a loss is told once. Not told is the failure of a user INI
// the start could not read and that still cannot be read: the start told it will not be written
// over. false when a file could not be written. Nothing is written (false) after a start that
// found no work folder.
bool WriteProgramSettings();

// The write at the end of the run (while the windows stand): WriteProgramSettings, and when the
// user INI is one the start could not read, the settings changed in this run, which are not saved,
// in one message; nothing when none changed.
bool WriteProgramSettingsAtEnd();

// Whether the file is the user INI that the start could not read (and told so), and it still
// cannot be read: writes into it fail without a further message.
bool IsSettingsFileUnreadSinceStart(const std::filesystem::path& file);

// Forgets what the user INI held when this program last read or wrote it, and that the start could
// not read it: the next write takes every key as changed (tests).
void ForgetStoredProgramSettings();

// The user INI and the installation INI.
std::filesystem::path UserIniPath();
std::filesystem::path InstallationIniPath();
