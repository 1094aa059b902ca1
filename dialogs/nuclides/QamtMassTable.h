#pragma once
// The facility's mass table: Hartree-Fock-Bogoliubov energies and pairing gaps of even-even
// nuclei, one nucleus a line ("Z N HFB_Energy_LN Pairing_gap_P Pairing_gap_N", separated by
// blanks, commas or tabs, every number read whole (win::ReadNumberRow), a comment after them
// allowed; lines beginning with "!" or ";" are comments). A line that breaks that rule, of a
// nucleus beyond Z 200 or N 500 or not even-even, or of a pairing gap below 0, is no data row.
// The conversion fills in the odd nuclei from their even-even neighbours and the pairing gaps
// and writes the mass excesses as a user mass-excess file (".vur"). Energies [MeV].

#include <filesystem>
#include <string>

#include "platform/win/RefusedValues.h"

// The line counts of a table file; all -1 when it cannot be read.
struct QamtLineCounts {
  int dataRows = -1;
  int comments = -1;
  int total = -1;
};

// Counts the lines of the file; the lines that are no data row go to refused (when given).
QamtLineCounts CountQamtMassTable(const std::filesystem::path& file, win::RefusedValues* refused = nullptr);

// The ".vur" file of a table file: its path without extension, with ".vur".
std::filesystem::path QamtOutputPath(const std::filesystem::path& table);

// Converts the table file into its ".vur" file (through a temporary file and a rename). False,
// with nothing written, when the file cannot be read or holds no data row, or when the
// output cannot be written (an old output file then stays as it was).
bool ConvertQamtMassTable(const std::filesystem::path& table, const std::filesystem::path& output);
