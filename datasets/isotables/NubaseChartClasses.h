#pragma once
// The chart classes and discovery epochs of the ground states of NUBASE2020 (F.G. Kondev et
// al., Chinese Phys. C 45 (2021) 030001), as the isotope table files "table2016.iso" and
// "discovery.iso" hold them. The rules are stated in README.md beside this file.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Decay classes of the chart, by code (the character '0' + code in the table file).
enum ChartClass {
  kClassDoesNotExist = 0,
  kClassStable = 1,
  kClassBetaPlus = 2,
  kClassBetaMinus = 3,
  kClassBetaPlusBetaMinus = 4,
  kClassAlpha = 5,
  kClassAlphaBetaPlus = 6,
  kClassAlphaBetaMinus = 7,
  kClassProton = 8,
  kClassProtonBetaPlus = 9,
  kClassProtonAlpha = 10,
  kClassFission = 11,
  kClassFissionBetaPlus = 12,
  kClassFissionBetaMinus = 13,
  kClassFissionAlpha = 14,
  kClassUnbound = 15,
  kClassUnknown = 16,
  kClassBetaMinusNeutron = 17,
  kClassBetaPlusProton = 18,
};

// What the classification reads of one ground-state line.
struct NubaseDecayRecord {
  std::string halfLife;      // columns 70-78: a number, "stbl", "p-unst" or empty
  std::string halfLifeUnit;  // columns 79-80
  std::string decayModes;    // columns 120-209, e.g. "B-=100;B-n=86.3 9"
  int discoveryYear = 0;     // columns 115-118; 0 when none is given
};

// Branches below this share [%] do not make a class of their own.
inline constexpr double kSignificantBranch = 5.0;

int ChartClassOf(const NubaseDecayRecord& record);
// The share (0..1) of the first of the two branches that a two-branch class names (the
// branching table): for the classes of two decay groups the first group's share of both; for
// 17 and 18 the share of beta decay without the delayed particle. -1 for a class of one
// branch, or when the record gives no shares for it.
double FirstBranchShareOf(const NubaseDecayRecord& record, int chartClass);
// 0 for no year; else 1 + (year - 1890) / 10 (the decade), limited to 1..18.
int DiscoveryEpochOf(int year);

struct NubaseChartEntry {
  int z = 0;
  int n = 0;
  int chartClass = kClassDoesNotExist;
  int discoveryEpoch = 0;
  double firstBranchShare = -1;  // FirstBranchShareOf
};

// Every ground state of the file; a malformed line throws SourceLineError.
std::vector<NubaseChartEntry> ReadNubaseChartEntries(const std::filesystem::path& file);
