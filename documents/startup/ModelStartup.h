#pragma once
// The start-up of the calculation model once the work folder and the global objects exist:
// the isotope files, the nuclide database, the program settings, the nuclear tables, the start
// values with the default option file, the distribution, secondary-reaction and choice stages
// and the isomer list. Failures that leave the program unusable are told to the user and end
// the start-up with the exit code of the process.

#include <string>

inline constexpr int kExitNoUserFolder = -101;
inline constexpr int kExitIsotopeFilesMissing = -1;
inline constexpr int kExitNuclideDatabase = -3;

// The nuclide database of the installation's bin folder and the isomer database the file-name
// table names (IsomerDatabaseChoice.h), named in their handles (both stay closed).
void NameNuclearDatabases();

// The nuclide database is the installation's own and serves every user: it opens for writing only
// where IsWritableDatabaseLocation (IsomerDatabaseChoice.h) allows it, that is when the user
// works in the installation folder. Returns the access of d_open for the database at path.
int NuclideDatabaseAccess(const std::string& path);

// Why the record editor cannot change the nuclide database at path, which is open for reading
// only, and what the user can do about it (the tip of its "Read only" buttons).
std::string ReadOnlyNuclideDatabaseText(const std::string& path);

// A user work folder whose "bin" lacks the isotope table: the user is told and the
// installation folder becomes the work folder, with every folder and file slot derived from it.
void CheckWorkFolderIsotopeFiles();

// Stages 2 to 9 with the tables between them. Returns 0, or kExitIsotopeFilesMissing or
// kExitNuclideDatabase after telling the user.
int StartModel();
