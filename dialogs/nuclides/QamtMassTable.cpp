#include "dialogs/nuclides/QamtMassTable.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "physics/MassModel.h"
#include "physics/MassTable.h"
#include "platform/win/FileLines.h"
#include "platform/win/NumberRow.h"
#include "platform/win/UserFileReading.h"

namespace {

constexpr double kQamtNoValue = -777.0;

constexpr const char* kRowFormat = "a row \"Z N HFB_Energy_LN Pairing_gap_P Pairing_gap_N\"";

// A value by (A, Z); a nucleus without one is not in it.
using NucleusValues = std::map<std::pair<int, int>, double>;

// The tables of one conversion: energy and the two pairing gaps of the nuclei.
struct QamtTables {
  NucleusValues energy;
  NucleusValues gapP;
  NucleusValues gapN;
};

// Why a row of these numbers is none of the table's (nothing when it is one).
std::optional<std::string> RowProblem(int Z, int N, double energy, double gapP, double gapN) {
  if (Z < 1 || Z > kMassTableMaxZ || N < 0 || N > kMassTableMaxN)
    return "a nucleus of Z 1 to " + std::to_string(kMassTableMaxZ) + " and N 0 to " + std::to_string(kMassTableMaxN);
  if (Z % 2 != 0 || N % 2 != 0) return "an even-even nucleus (the odd ones are calculated)";
  // The tables below take -777 for a value the file lacks.
  if (energy == kQamtNoValue || gapP == kQamtNoValue || gapN == kQamtNoValue)
    return "a value, not the no-value mark -777";
  if (gapP < 0 || gapN < 0) return "pairing gaps not below 0";
  return std::nullopt;
}

// Reads the file, storing the even-even nuclei when tables are given; the lines that are no
// row go to refused (when given).
QamtLineCounts ReadTable(const std::filesystem::path& file, QamtTables* tables, win::RefusedValues* refused) {
  QamtLineCounts counts;
  // Read as files named by documents are: a pipe or a device is refused at once.
  const std::optional<std::string> text = win::ReadUserFile(file);
  if (!text) return counts;
  win::FileLines lines(*text);
  counts = {0, 0, 0};
  std::string line;
  while (lines.Next(line)) {
    ++counts.total;
    if (!line.empty() && (line[0] == '!' || line[0] == ';')) {
      ++counts.comments;
      continue;
    }
    if (win::IsEmptyRow(line)) continue;
    const auto refuse = [&](std::string_view expected, std::string_view fault) {
      if (refused) refused->Add(counts.total, "row", win::TrimmedField(line), expected, fault);
    };
    const win::NumberRow numbers = win::ReadNumberRow(line,
        {.kinds = "iirrr", .fewest = 5, .most = 5, .comment = true});
    if (!numbers.Ok()) {
      refuse(kRowFormat, win::NumberRowFaultText(numbers));
      continue;
    }
    const std::vector<double>& n = numbers.values;
    const int Z = static_cast<int>(std::clamp(n[0], -1.0, kMassTableMaxZ + 1.0));
    const int N = static_cast<int>(std::clamp(n[1], -1.0, kMassTableMaxN + 1.0));
    const double energy = n[2];  // [MeV]
    const double gapP = n[3];    // [MeV]
    const double gapN = n[4];    // [MeV]
    if (const auto problem = RowProblem(Z, N, energy, gapP, gapN)) {
      refuse(*problem, {});
      continue;
    }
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

QamtLineCounts CountQamtMassTable(const std::filesystem::path& file, win::RefusedValues* refused) {
  return ReadTable(file, nullptr, refused);
}

std::filesystem::path QamtOutputPath(const std::filesystem::path& table) {
  std::filesystem::path output = table;
  return output.replace_extension(".vur");
}

bool ConvertQamtMassTable(const std::filesystem::path& table, const std::filesystem::path& output) {
  QamtTables tables;
  if (ReadTable(table, &tables, nullptr).dataRows <= 0) return false;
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
