#pragma once
// Opening the isomer database: a dBASE table of 21 fields per isomeric state (the readers of
// the isomer records and of the isomer list read fields 1 to 21). A file of another structure
// is refused, so that no reader takes a field of another meaning.

#include <string>

#include "platform/dbf/Dbf.h"
#include "platform/win/MessageBox.h"

inline constexpr int kIsomerDatabaseFieldCount = 21;
// The file opened but has another number of fields.
inline constexpr int kIsomerDatabaseWrongStructure = -100;

// Opens the file into a table of its own, checks its fields and closes it again: 0 for a
// readable isomer database, the library's opening code, or kIsomerDatabaseWrongStructure.
int CheckIsomerDatabaseFile(const std::string& path);

// Closes the isomer database and opens the file into it, for writing only when `access` asks for
// it (kDbfAccessReadOnly keeps the record editors from changing the file). A file that cannot be
// opened or has another structure is told to the user (owner of the message, may be null) and
// leaves the isomer database closed. Returns the code of CheckIsomerDatabaseFile.
int OpenIsomerDatabaseFile(const std::string& path, win::HWND owner, int access = kDbfAccessReadWrite);

// The message of a failed opening (code not 0) of the file: its path, then the note.
void ReportIsomerDatabaseFailure(const std::string& path, int code, win::HWND owner,
                                 const std::string& note = {});
