#include "datasets/NuclideDatabase.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>

#include "datasets/DatabaseFileWriter.h"
#include "datasets/DecimalText.h"
#include "datasets/ElementSymbols.h"

namespace {

constexpr const char* kNoValue = "*";

struct Mass {
  double value_MeV = 0;
  double error_MeV = 0;
};

using MassTable = std::map<std::pair<int, int>, Mass>;  // (Z, N)

double KeVTextToMeV(const std::string& keV) { return std::strtod(keV.c_str(), nullptr) * 1e-3; }

// A published keV text as MeV text, digit for digit when it fits the field.
std::string MeVText(const std::string& keV) {
  if (keV.empty()) return kNoValue;
  std::string text = ShiftDecimalPoint(keV, -3);
  return text.size() <= kNuclideFieldWidth ? text : FormatMeV(KeVTextToMeV(keV));
}

struct Term {
  int z;
  int n;
  int coefficient;
};

// Sum of coefficient x mass excess of the nuclides, errors added in quadrature; nothing when
// a mass is missing.
std::optional<Mass> Combine(const MassTable& masses, std::initializer_list<Term> terms) {
  Mass sum;
  double variance = 0;
  for (const Term& term : terms) {
    const auto found = masses.find({term.z, term.n});
    if (found == masses.end()) return std::nullopt;
    sum.value_MeV += term.coefficient * found->second.value_MeV;
    variance += std::pow(term.coefficient * found->second.error_MeV, 2);
  }
  sum.error_MeV = std::sqrt(variance);
  return sum;
}

void PutEnergy(NuclideRecord& record, int valueField, int errorField,
               const std::optional<Mass>& energy) {
  record[valueField - 1] = energy ? FormatMeV(energy->value_MeV) : kNoValue;
  record[errorField - 1] = energy ? FormatMeV(energy->error_MeV) : kNoValue;
}

// Separation energies and Q-alpha from the mass excesses:
// Sn = M(Z,N-1) + M(n) - M(Z,N), S2n = M(Z,N-2) + 2 M(n) - M(Z,N), Sp = M(Z-1,N) + M(1H) - M(Z,N),
// S2p = M(Z-2,N) + 2 M(1H) - M(Z,N), Q-alpha = M(Z,N) - M(Z-2,N-2) - M(4He).
void PutComputedEnergies(const MassTable& masses, int z, int n, NuclideRecord& record) {
  PutEnergy(record, kFieldSn, kFieldSnError,
            Combine(masses, {{z, n - 1, 1}, {0, 1, 1}, {z, n, -1}}));
  PutEnergy(record, kFieldS2n, kFieldS2nError,
            Combine(masses, {{z, n - 2, 1}, {0, 1, 2}, {z, n, -1}}));
  PutEnergy(record, kFieldSp, kFieldSpError,
            Combine(masses, {{z - 1, n, 1}, {1, 0, 1}, {z, n, -1}}));
  PutEnergy(record, kFieldS2p, kFieldS2pError,
            Combine(masses, {{z - 2, n, 1}, {1, 0, 2}, {z, n, -1}}));
  PutEnergy(record, kFieldQAlpha, kFieldQAlphaError,
            Combine(masses, {{z, n, 1}, {z - 2, n - 2, -1}, {2, 2, -1}}));
  // Total binding energy B = Z M(1H) + N M(n) - M(Z,N) (atomic masses, as AME tabulates it).
  const std::optional<Mass> binding = Combine(masses, {{1, 0, z}, {0, 1, n}, {z, n, -1}});
  record[kFieldBindingEnergy - 1] = binding ? FormatMeV(binding->value_MeV) : kNoValue;
}

// Units above the peta-year are not among the database's units: such values are given in Py.
void PutHalfLife(const NubaseGroundState* state, NuclideRecord& record) {
  std::string unit = "unknown";
  std::string value = kNoValue;
  std::string error = kNoValue;
  if (state && state->kind == HalfLifeKind::Measured) {
    unit = state->halfLifeUnit;
    int shift = 0;
    if (unit == "s") unit = "sec";
    if (unit == "Ey") shift = 3;
    if (unit == "Zy") shift = 6;
    if (unit == "Yy") shift = 9;
    if (shift > 0) unit = "Py";
    value = ShiftDecimalPoint(state->halfLife, shift);
    if (!state->halfLifeError.empty()) error = ShiftDecimalPoint(state->halfLifeError, shift);
  } else if (state && state->kind == HalfLifeKind::Stable) {
    unit = "stable";
    if (!state->abundance.empty()) value = state->abundance;
    if (!state->abundanceError.empty()) error = state->abundanceError;
  } else if (state && state->kind == HalfLifeKind::ParticleUnbound) {
    unit = "unbound";
  }
  record[kFieldHalfLife - 1] = value;
  record[kFieldHalfLifeUnit - 1] = unit;
  record[kFieldHalfLifeError - 1] = error;
}

struct Nuclide {
  const AmeNuclide* ame = nullptr;
  const NubaseGroundState* nubase = nullptr;
};

}  // namespace

std::vector<DbfFieldSpec> NuclideDatabaseFields() {
  const char* names[kNuclideFieldCount] = {
      "KEY", "A",   "SYMBOL", "Z",    "ME",  "BE",  "QB",   "S2N",  "S2P", "QA",  "SN",
      "SP",  "T12", "UNIT",   "DT12", "DME", "DQB", "DS2N", "DS2P", "DQA", "DSN", "DSP"};
  std::vector<DbfFieldSpec> fields;
  for (const char* name : names) fields.push_back({name, 'C', kNuclideFieldWidth, 0});
  return fields;
}

std::vector<NuclideRecord> BuildNuclideRecords(const std::vector<AmeNuclide>& ame,
                                               const std::vector<NubaseGroundState>& nubase) {
  std::map<int, Nuclide> nuclides;  // by key Z * 1000 + N
  MassTable masses;
  for (const AmeNuclide& entry : ame) {
    nuclides[entry.z * 1000 + entry.n].ame = &entry;
    masses[{entry.z, entry.n}] = {KeVTextToMeV(entry.massExcess_keV),
                                  KeVTextToMeV(entry.massExcessError_keV)};
  }
  for (const NubaseGroundState& entry : nubase) {
    const int n = entry.a - entry.z;
    nuclides[entry.z * 1000 + n].nubase = &entry;
    masses.try_emplace({entry.z, n}, Mass{KeVTextToMeV(entry.massExcess_keV),
                                          KeVTextToMeV(entry.massExcessError_keV)});
  }

  std::vector<NuclideRecord> records;
  for (const auto& [key, nuclide] : nuclides) {
    const int z = key / 1000;
    const int n = key % 1000;
    NuclideRecord record;
    record[kFieldKey - 1] = std::to_string(key);
    record[kFieldA - 1] = std::to_string(z + n);
    record[kFieldSymbol - 1] = ElementSymbol(z);
    record[kFieldZ - 1] = std::to_string(z);
    if (nuclide.ame) {
      record[kFieldMassExcess - 1] = MeVText(nuclide.ame->massExcess_keV);
      record[kFieldMassExcessError - 1] = MeVText(nuclide.ame->massExcessError_keV);
      record[kFieldBetaDecayEnergy - 1] = MeVText(nuclide.ame->betaDecayEnergy_keV);
      record[kFieldBetaDecayEnergyError - 1] = MeVText(nuclide.ame->betaDecayEnergyError_keV);
    } else {
      record[kFieldMassExcess - 1] = MeVText(nuclide.nubase->massExcess_keV);
      record[kFieldMassExcessError - 1] = MeVText(nuclide.nubase->massExcessError_keV);
      record[kFieldBetaDecayEnergy - 1] = kNoValue;
      record[kFieldBetaDecayEnergyError - 1] = kNoValue;
    }
    PutComputedEnergies(masses, z, n, record);
    PutHalfLife(nuclide.nubase, record);
    records.push_back(std::move(record));
  }
  return records;
}

void WriteNuclideDatabase(const std::filesystem::path& file,
                          const std::vector<NuclideRecord>& records) {
  WriteDatabaseFile(file, NuclideDatabaseFields(), RecordTextsOf(records));
}
