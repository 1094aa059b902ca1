#pragma once
// The program's isomer database ("isomer.dbf"): one record per gamma ray of an isomeric state,
// 21 text fields of at most 30 characters, sorted by the key A*1000000 + Z*10000 + the integer
// gamma energy [keV]. No public data set we convert gives isomeric gamma lines, so the program
// ships the table empty and the user enters the lines in the isomer database dialog.

#include <filesystem>
#include <vector>

#include "platform/dbf/Dbf.h"

constexpr int kIsomerFieldCount = 21;
constexpr int kIsomerFieldWidth = 30;

// Key, A, Z, gamma energy, isomeric ratio, half-life [us], level energy, J pi, gamma intensity,
// multipolarity, mixing ratio, conversion coefficient (each number with its error field),
// data source and user name.
std::vector<DbfFieldSpec> IsomerDatabaseFields();

// Writes an isomer database without records (through a temporary file and a rename); throws
// std::runtime_error, leaving any old file untouched, when that fails.
void WriteEmptyIsomerDatabase(const std::filesystem::path& file);
