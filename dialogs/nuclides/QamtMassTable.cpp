#include "dialogs/nuclides/QamtMassTable.h"

#include <array>
#include <fstream>
#include <string>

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

// The tables of one conversion: energy and the two pairing gaps by (A, Z).
struct QamtTables {
  s_me_table energy{nullptr, kActiveMassTable, false};
  s_me_table gapP{nullptr, kActiveMassTable, false};
  s_me_table gapN{nullptr, kActiveMassTable, false};
  QamtTables() {
    for (s_me_table* t : {&energy, &gapP, &gapN}) {
      t->DisableModelFill();
      t->Clear();
    }
  }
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
    tables->energy.Store(Z + N, Z, energy, 0);
    tables->gapP.Store(Z + N, Z, gapP, 0);
    tables->gapN.Store(Z + N, Z, gapN, 0);
  }
  return counts;
}

double Value(s_me_table& table, int A, int Z) {
  double error = 0;
  return table.HasValue(A, Z) ? table.Get(A, Z, error) : kQamtNoValue;
}

// The mean of two stored values, or none.
double Mean(s_me_table& table, int A1, int Z1, int A2, int Z2) {
  const double a = Value(table, A1, Z1);
  const double b = Value(table, A2, Z2);
  return a == kQamtNoValue || b == kQamtNoValue ? kQamtNoValue : (a + b) / 2;
}

// The nucleus between (A1, Z1) and (A2, Z2): energy their mean plus the mean gap of the
// odd kind (the pairing energy it lacks), which becomes its gap; the other gap the mean.
void FillBetween(QamtTables& t, int A1, int Z1, int A2, int Z2, bool oddProton) {
  s_me_table& oddGap = oddProton ? t.gapP : t.gapN;
  s_me_table& otherGap = oddProton ? t.gapN : t.gapP;
  const double energy = Mean(t.energy, A1, Z1, A2, Z2);
  const double gap = Mean(oddGap, A1, Z1, A2, Z2);
  if (energy == kQamtNoValue || gap == kQamtNoValue) return;
  const int A = (A1 + A2) / 2;
  const int Z = (Z1 + Z2) / 2;
  t.energy.Store(A, Z, energy + gap, 0);
  oddGap.Store(A, Z, gap, 0);
  const double other = Mean(otherGap, A1, Z1, A2, Z2);
  if (other != kQamtNoValue) otherGap.Store(A, Z, other, 0);
}

// Odd N, then odd Z with even N, then odd-odd; each walks the A range the energies of the
// even element Z had before the step.
void FillOddNuclei(QamtTables& t) {
  for (int Z = 2; Z <= 198; Z += 2) {
    if (t.energy.GetMinA(Z) == -777) continue;
    for (int A = t.energy.GetMinA(Z); A < t.energy.GetMaxA(Z); A += 2) FillBetween(t, A, Z, A + 2, Z, false);
  }
  for (int Z = 2; Z <= 198; Z += 2) {
    if (t.energy.GetMinA(Z) == -777) continue;
    for (int A = t.energy.GetMinA(Z); A < t.energy.GetMaxA(Z); A += 2) FillBetween(t, A, Z, A + 2, Z + 2, true);
  }
  for (int Z = 2; Z <= 198; Z += 2) {
    if (t.energy.GetMinA(Z) == -777) continue;
    for (int A = t.energy.GetMinA(Z); A < t.energy.GetMaxA(Z); A += 2) FillBetween(t, A + 1, Z, A + 3, Z + 2, true);
  }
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
  for (int Z = 1; Z <= 200; ++Z) {
    if (tables.energy.GetMinA(Z) == -777) continue;
    for (int A = tables.energy.GetMinA(Z); A <= tables.energy.GetMaxA(Z); ++A) {
      const double energy = Value(tables.energy, A, Z);
      if (energy == kQamtNoValue) continue;
      massExcess.Store(A, Z, energy + (A - Z) * kNeutronMassExcessMeV + Z * kHydrogenMassExcessMeV, kQamtNoValue);
    }
  }
  return massExcess.Write(output);
}
