#pragma once
// The start-up of the calculation model once the work folder and the global objects exist:
// the isotope files, the nuclide database, the program settings, the nuclear tables, the start
// values with the default option file, the distribution, secondary-reaction and choice stages
// and the isomer list. Failures that leave the program unusable are told to the user and end
// the start-up with the exit code of the process.

inline constexpr int kExitNoUserFolder = -101;
inline constexpr int kExitIsotopeFilesMissing = -1;
inline constexpr int kExitNuclideDatabase = -3;

// The nuclide database of the installation's bin folder and the isomer database the file-name
// table names (IsomerDatabaseChoice.h), named in their handles (both stay closed).
void NameNuclearDatabases();

// A user work folder whose "bin" lacks the isotope table: the user is told and the
// installation folder becomes the work folder, with every folder and file slot derived from it.
void CheckWorkFolderIsotopeFiles();

// Stages 2 to 9 with the tables between them. Returns 0, or kExitIsotopeFilesMissing or
// kExitNuclideDatabase after telling the user.
int StartModel();
