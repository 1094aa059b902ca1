#include "dialogs/nuclides/QamtMassTable.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "physics/LineParsing.h"
#include "physics/MassModel.h"
#include "physics/MassTable.h"

namespace {

constexpr double kQamtNoValue = -777.0;

// The next number of the line; false when the line has none left.
bool NextInt(const char*& position, int& out) {
  if (!position || !SkipSeparators(position)) return false;
  position = ReadInt(out, position);
  return true;
}

bool NextDouble(const char*& position, double& out) {
  if (!position || !SkipSeparators(position)) return false;
  position = ReadDouble(out, position);
  return out != kQamtNoValue;
}

// A value by (A, Z); a nucleus without one is not in it.
using NucleusValues = std::map<std::pair<int, int>, double>;

// The tables of one conversion: energy and the two pairing gaps of the nuclei.
struct QamtTables {
  NucleusValues energy;
  NucleusValues gapP;
  NucleusValues gapN;
};

// Reads the file, storing the even-even nuclei when tables are given.
QamtLineCounts ReadTable(const std::filesystem::path& file, QamtTables* tables) {
  QamtLineCounts counts;
  std::ifstream in(file);
  if (!in) return counts;
  counts = {0, 0, 0};
  std::string line;
  while (std::getline(in, line)) {
    ++counts.total;
    if (!line.empty() && (line[0] == '!' || line[0] == ';')) {
      ++counts.comments;
      continue;
    }
    const char* p = line.c_str();
    int Z = 0;
    int N = 0;
    if (!NextInt(p, Z) || !NextInt(p, N) || Z <= 0 || Z > 200 || N < 0 || N > 500) continue;
    double energy = 0;
    double gapP = 0;
    double gapN = 0;
    if (!NextDouble(p, energy) || !NextDouble(p, gapP) || !NextDouble(p, gapN)) continue;
    ++counts.dataRows;
    if (!tables) continue;
    tables->energy[{Z + N, Z}] = energy;
    tables->gapP[{Z + N, Z}] = gapP;
    tables->gapN[{Z + N, Z}] = gapN;
  }
  return counts;
}

double Value(const NucleusValues& table, int A, int Z) {
  const auto entry = table.find({A, Z});
  return entry == table.end() ? kQamtNoValue : entry->second;
}

// The mean of two stored values, or none.
double Mean(const NucleusValues& table, int A1, int Z1, int A2, int Z2) {
  const double a = Value(table, A1, Z1);
  const double b = Value(table, A2, Z2);
  return a == kQamtNoValue || b == kQamtNoValue ? kQamtNoValue : (a + b) / 2;
}

// The lightest and the heaviest A of element Z in the table; false without any.
bool MassRange(const NucleusValues& table, int Z, int& lowest, int& highest) {
  lowest = highest = -1;
  for (const auto& [nucleus, value] : table) {
    if (nucleus.second != Z) continue;
    if (lowest < 0 || nucleus.first < lowest) lowest = nucleus.first;
    highest = std::max(highest, nucleus.first);
  }
  return lowest >= 0;
}

// The nucleus between (A1, Z1) and (A2, Z2): energy their mean plus the mean gap of the
// odd kind (the pairing energy it lacks), which becomes its gap; the other gap the mean.
void FillBetween(QamtTables& t, int A1, int Z1, int A2, int Z2, bool oddProton) {
  NucleusValues& oddGap = oddProton ? t.gapP : t.gapN;
  NucleusValues& otherGap = oddProton ? t.gapN : t.gapP;
  const double energy = Mean(t.energy, A1, Z1, A2, Z2);
  const double gap = Mean(oddGap, A1, Z1, A2, Z2);
  if (energy == kQamtNoValue || gap == kQamtNoValue) return;
  const int A = (A1 + A2) / 2;
  const int Z = (Z1 + Z2) / 2;
  t.energy[{A, Z}] = energy + gap;
  oddGap[{A, Z}] = gap;
  const double other = Mean(otherGap, A1, Z1, A2, Z2);
  if (other != kQamtNoValue) otherGap[{A, Z}] = other;
}

// Odd N, then odd Z with even N, then odd-odd; each walks the A range of the even element Z
// as it stands before the step.
void FillOddNuclei(QamtTables& t) {
  const auto walk = [&t](const auto& fill) {
    int lowest = 0;
    int highest = 0;
    for (int Z = 2; Z <= 198; Z += 2)
      if (MassRange(t.energy, Z, lowest, highest))
        for (int A = lowest; A < highest; A += 2) fill(A, Z);
  };
  walk([&t](int A, int Z) { FillBetween(t, A, Z, A + 2, Z, false); });
  walk([&t](int A, int Z) { FillBetween(t, A, Z, A + 2, Z + 2, true); });
  walk([&t](int A, int Z) { FillBetween(t, A + 1, Z, A + 3, Z + 2, true); });
}

}  // namespace

QamtLineCounts CountQamtMassTable(const std::filesystem::path& file) { return ReadTable(file, nullptr); }

std::filesystem::path QamtOutputPath(const std::filesystem::path& table) {
  std::filesystem::path output = table;
  return output.replace_extension(".vur");
}

bool ConvertQamtMassTable(const std::filesystem::path& table, const std::filesystem::path& output) {
  QamtTables tables;
  if (ReadTable(table, &tables).dataRows <= 0) return false;
  FillOddNuclei(tables);
  s_me_table massExcess(nullptr, kActiveMassTable, false);
  massExcess.DisableModelFill();
  massExcess.Clear();
  for (const auto& [nucleus, energy] : tables.energy) {
    const auto [A, Z] = nucleus;
    massExcess.Store(A, Z, energy + (A - Z) * kNeutronMassExcessMeV + Z * kHydrogenMassExcessMeV, kQamtNoValue);
  }
  return massExcess.Write(output);
}
