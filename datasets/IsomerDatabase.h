#pragma once
// The program's isomer database ("isomer.dbf"): one record per gamma ray of an isomeric state,
// 21 text fields of at most 30 characters, sorted by the key A*1000000 + Z*10000 + the integer
// gamma energy [keV].
//
// Built from the isomers of NUBASE2020 (NubaseTable.h), one record per isomer. NUBASE gives
// the excitation energy, half-life and J pi of a state but not its gamma lines: a record's gamma
// energy is the excitation energy (the transition to the ground state), and the isomeric ratio
// and gamma intensity are those a new record of the isomer database dialog starts with (10 %
// and 100 %, marked "AP", approximate), for the user to replace with measured values.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "datasets/NubaseTable.h"
#include "platform/dbf/Dbf.h"

constexpr int kIsomerFieldCount = 21;
constexpr int kIsomerFieldWidth = 30;

using IsomerRecord = std::array<std::string, kIsomerFieldCount>;  // field f at [f - 1]

// Key, A, Z, gamma energy, isomeric ratio, half-life [us], level energy, J pi, gamma intensity,
// multipolarity, mixing ratio, conversion coefficient (each number with its error field),
// data source and user name.
std::vector<DbfFieldSpec> IsomerDatabaseFields();

// The records of the isomers, in the order given. An isomer at 10 MeV or more is left out: its
// key would fall among the next nuclide's keys.
std::vector<IsomerRecord> BuildIsomerRecords(const std::vector<NubaseIsomer>& isomers);

// Writes the database (through a temporary file and a rename, sorted by key); throws
// std::runtime_error, leaving any old file untouched, when that fails. No records: an empty
// database for the user's own lines.
void WriteIsomerDatabase(const std::filesystem::path& file, const std::vector<IsomerRecord>& records);
