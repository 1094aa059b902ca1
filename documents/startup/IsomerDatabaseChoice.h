#pragma once
// The isomer database in use is the file the user chose on the production-mechanism dialog's
// "Databases" tab (slot 47 of the file-name table, kept in the program INI file): a name relative
// to the installation's "bin", or a full path. The installation's own files serve every user and
// the next installation replaces them, so the program opens a database that lies there for
// reading only, unless the installation is the user's work folder; the record editors then show
// "Read only" mode, and a user who wants to edit records chooses a copy of their own.

#include <string>

#include "platform/win/MessageBox.h"

// The chosen database: the slot's name resolved against the installation's "bin".
std::string ChosenIsomerDatabasePath();

// Whether the program may write into the database file at path: not when it lies in the
// installation folder (links followed), unless the user works in the installation folder.
bool IsWritableDatabaseLocation(const std::string& path);

// Opens the file at path as the isomer database (OpenIsomerDatabaseFile), for writing only where
// IsWritableDatabaseLocation allows it. Returns the code of CheckIsomerDatabaseFile.
int OpenIsomerDatabaseAt(const std::string& path, win::HWND owner);

// Why the record editors cannot change the isomer database at path, which is open for reading
// only, and what the user can do about it (the tip of their "Read only" buttons).
std::string ReadOnlyIsomerDatabaseText(const std::string& path);
