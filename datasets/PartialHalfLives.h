#pragma once
// The partial half-lives of alpha and of beta decay of the ground states, which the program
// reads at start-up from "bin/alpha_halflives.ltime" and "bin/beta_halflives.ltime" (the
// "*.vur" text form: "Z*1000+N value error" per line, seconds).
//
// Measured values: NUBASE2020's half-life over the branching of the decay (F.G. Kondev et al.,
// Chinese Phys. C 45 (2021) 030001), T_partial = T1/2 / b. How the qualifiers are taken:
// - the half-life: a number counts, also an approximate one ("~"); a limit ("<", ">"), an
//   estimate from systematics ("#"), "stbl", "p-unst" or none gives no value;
// - the branching, the sum of the intensities of the decay's modes: "=" and "~" as printed, ">"
//   at its limit (the partial half-life is then an upper limit); "<", "?" and estimates ("#")
//   do not count. When none counts but the decay's modes are the only ones the nucleus lists,
//   all of them "?", the branching is 100 % (NUBASE gives "B- ?" where beta decay is the only
//   decay); otherwise there is no value. A sum above 100 % counts as 100 %.
// - alpha decay is the mode "A". Beta decay is single beta decay of either sign, as the
//   program's beta estimates take it (the beta- and beta+ decays of a nucleus share one table
//   entry): "B-", "B+" (beta+ and electron capture together), "EC+B+", and "EC" and "e+" where
//   NUBASE lists no "B+" (where it does, they are its parts). Double beta decay ("2B-", "2B+")
//   and the beta-delayed modes ("B-n", "B+p", ...: parts of the beta branch) do not count.
// - the error: the half-life's and the branching's relative uncertainties added in quadrature;
//   none when the half-life has none or the branching is a limit or taken as 100 %.
//
// Calculated values (alpha only, without an error): Royer's formula (RoyerAlphaFormula.h) with
// Q-alpha from the AME2020 mass excesses, for every nucleus with Q-alpha >= 6 MeV (the energies
// from which the program's table model reads the table) that has no measured alpha value.

#include <optional>
#include <string>
#include <vector>

#include "datasets/AmeMassTable.h"
#include "datasets/NubaseTable.h"

enum class PartialDecay { Alpha, Beta };

struct PartialHalfLife {
  int z = 0;
  int n = 0;
  double value_s = 0;
  std::optional<double> error_s;
  bool calculated = false;  // from the formula, not from measured data
};

// The measured partial half-lives of one decay, Z ascending and A ascending within Z; the free
// neutron (Z = 0) is not kept, as the table has no place for it.
std::vector<PartialHalfLife> MeasuredPartialHalfLives(const std::vector<NubaseGroundState>& nubase,
                                                      PartialDecay decay);

// Q-alpha [MeV] of the AME2020 ground states whose daughter is in the table too, by (Z, A).
struct AlphaDecayEnergy {
  int z = 0;
  int a = 0;
  double q_MeV = 0;
};
std::vector<AlphaDecayEnergy> AlphaDecayEnergies(const std::vector<AmeNuclide>& ame);

// Q-alpha from which the table holds calculated values [MeV].
inline constexpr double kCalculatedAlphaFrom_MeV = 6.0;

// The measured alpha values and the calculated ones, sorted as above.
std::vector<PartialHalfLife> AlphaHalfLifeTableEntries(const std::vector<NubaseGroundState>& nubase,
                                                       const std::vector<AmeNuclide>& ame);

// The file text: comment lines naming the sources and the counts, then one line per entry.
std::string PartialHalfLifeFileText(PartialDecay decay, const std::vector<PartialHalfLife>& entries);

// Reads NUBASE2020 and AME2020 and writes both files (through temporary files and renames);
// throws SourceLineError for a malformed source line and std::runtime_error when a file cannot
// be written.
void WritePartialHalfLifeFiles(const std::filesystem::path& nubaseFile, const std::filesystem::path& ameFile,
                               const std::filesystem::path& betaFile, const std::filesystem::path& alphaFile);
