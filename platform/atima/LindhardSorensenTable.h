#pragma once
// The table of the Lindhard-Sorensen corrections dL_LS and X (LindhardSorensen.h) per ion Z at
// energies log-spaced over 1 MeV/u .. 100 GeV/u. The build writes it into
// bin/stopping/lindhard_sorensen.dat (datasets/stopping/convert_lindhard_sorensen), computed by
// the direct evaluation; the library reads the line of an ion Z on its first use. Without the
// file (or without a valid line for Z) the library reports it once on stderr and computes the
// columns of that Z at run time, with the same values.
//
// File: comment lines begin with "!"; the line "grid <points> <low> <high>" names the grid of
// this header; then one line per Z = 1 .. 120: Z, dL_LS at the energies, X at the energies.
//
// Accuracy of the linear interpolation in ln E against the direct evaluation, between 1 MeV/u
// and 100 GeV/u for Z = 1 .. 120: |dL_LS| within 6e-4 (at most 1e-4 of the stopping number),
// X within 2.5e-4 of its value.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kLindhardSorensenTableLastZ = 120;
inline constexpr int kLindhardSorensenTablePoints = 120;
inline constexpr double kLindhardSorensenTableLow_MeVu = 1.0;
inline constexpr double kLindhardSorensenTableHigh_MeVu = 1e5;

// Tabulation energy i (0 .. points - 1) [MeV/u].
double LindhardSorensenTableEnergy(int i);

// The grid line of the file.
std::string LindhardSorensenGridLine();

// dL_LS and X of one ion Z at the tabulation energies.
struct LindhardSorensenColumns {
  std::vector<double> stopping, straggling;
};

// A data line "Z dL_LS... X...", numbers in the shortest form that reads back exactly.
std::string LindhardSorensenDataLine(int z, const LindhardSorensenColumns& columns);

// The columns of one data line of z; false when the line is not the complete line of z.
bool ParseLindhardSorensenLine(std::string_view line, int z, LindhardSorensenColumns& columns);

// A table file indexed by Z (one pass over the file; no line is kept): problem is empty when
// the file could be read and names the grid of this header.
struct LindhardSorensenTableFile {
  std::filesystem::path path;
  std::vector<std::int64_t> lineStartOfZ;  // byte offset of the line of Z; -1 where none
  std::string problem;
};
LindhardSorensenTableFile IndexLindhardSorensenTableFile(const std::filesystem::path& file);

// The columns of z read from its line in an indexed file; false (columns unchanged) when the
// file has no complete line for z.
bool ReadLindhardSorensenColumns(const LindhardSorensenTableFile& table, int z,
                                 LindhardSorensenColumns& columns);

// dL_LS (or X) of a column interpolated linearly in ln E; the ends beyond the grid.
double InterpolateLindhardSorensenColumn(const std::vector<double>& column, double energy_MeVu);
