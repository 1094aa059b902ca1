#include "physics/ElementTables.h"

#include <array>
#include <cmath>
#include <iterator>

#include "platform/loss/Scoef.h"

namespace {

constexpr int kTableSize = kMaxElementZ + 1;

// Symbols of Z 0..118, two characters each ("n " is the neutron).
constexpr char kSymbols[] =
    "n H HeLiBeB C N O F NeNaMgAlSiP S ClArK CaScTiV CrMnFeCoNiCuZnGaGeAsSeBrKrRbSrY ZrNbMoTc"
    "RuRhPdAgCdInSnSbTeI XeCsBaLaCePrNdPmSmEuGdTbDyHoErTmYbLuHfTaW ReOsIrPtAuHgTlPbBiPoAtRnFr"
    "RaAcThPaU NpPuAmCmBkCfEsFmMdNoLrRfDbSgBhHsMtDsRgCnNhFlMcLvTsOg";
constexpr int kLastNamedZ = 118;
static_assert(sizeof(kSymbols) - 1 == 2 * (kLastNamedZ + 1));

// Standard atomic weights [u] of Z 0..104: Z 0 holds 1.0; H to O as the program has always
// used them; then standard atomic weights (IUPAC), and above bismuth the mass number of a
// long-lived isotope.
constexpr double kWeightsToZ104[] = {
    1.0,     1.00797, 4.0026,  6.939,   9.0122,  10.811,  12.01115, 14.0067, 15.9994, 18.9984,
    20.183,  22.9898, 24.312,  26.9815, 28.086,  30.9738, 32.064,   35.453,  39.948,  39.102,
    40.08,   44.956,  47.90,   50.942,  51.996,  54.938,  55.847,   58.9332, 58.71,   63.546,
    65.37,   69.72,   72.59,   74.9216, 78.96,   79.904,  83.80,    85.47,   87.62,   88.905,
    91.22,   92.906,  95.94,   98.0,    101.07,  102.905, 106.4,    107.868, 112.40,  114.82,
    118.69,  121.75,  127.60,  126.9044, 131.30, 132.905, 137.34,   138.91,  140.12,  140.907,
    144.24,  145.0,   150.35,  151.96,  157.25,  158.924, 162.50,   164.930, 167.26,  168.934,
    173.04,  174.97,  178.49,  180.948, 183.85,  186.2,   190.2,    192.2,   195.09,  196.967,
    200.59,  204.37,  207.19,  208.98,  209.0,   210.0,   222.0,    223.0,   226.0,   227.0,
    232.038, 231.0,   238.03,  237.0,   244.0,   243.0,   247.0,    247.0,   251.0,   254.0,
    257.0,   258.0,   259.0,   260.0,   260.0};
static_assert(std::size(kWeightsToZ104) == 105);

// Above Z 104 a smoothly rising whole-number series from 260 at Z 104 to 525 at Z 200
// (no measured weights there); it goes on in the same way above Z 200.
constexpr double HeavyElementWeight(int Z) {
  constexpr long long kFromZ = 104, kToZ = 200, kFromA = 260, kToA = 525;
  constexpr long long span = kToZ - kFromZ;
  // In 64 bits: any int Z gives a whole number without overflow.
  return static_cast<double>(kFromA + ((Z - kFromZ) * (kToA - kFromA) + span / 2) / span);
}

// Densities of the elements as solids [g/cm3] for Z 0..100 (room-temperature solids, and the
// solid or liquid phase of the gaseous elements; CRC Handbook of Chemistry and Physics).
// Z 0 (the neutron) holds 1.0.
constexpr double kSolidDensitiesToZ100[] = {
    1.0,    0.0708, 0.125,  0.534,  1.848,  2.34,   2.267,  1.026,  1.426,  1.7,
    1.444,  0.971,  1.738,  2.698,  2.33,   1.82,   2.067,  2.03,   1.616,  0.862,
    1.55,   2.989,  4.54,   6.11,   7.19,   7.44,   7.874,  8.9,    8.902,  8.96,
    7.133,  5.904,  5.323,  5.73,   4.79,   4.05,   2.826,  1.532,  2.54,   4.469,
    6.506,  8.57,   10.22,  11.5,   12.41,  12.41,  12.02,  10.5,   8.65,   7.31,
    7.31,   6.691,  6.24,   4.93,   3.64,   1.873,  3.5,    6.145,  6.77,   6.773,
    7.008,  7.264,  7.52,   5.244,  7.901,  8.23,   8.551,  8.795,  9.066,  9.321,
    6.966,  9.841,  13.31,  16.654, 19.3,   21.02,  22.57,  22.42,  21.45,  19.32,
    13.546, 11.85,  11.35,  9.747,  9.32,   7.0,    4.4,    1.87,   5.0,    10.07,
    11.72,  15.37,  18.95,  20.25,  19.84,  13.67,  13.51,  14.78,  15.1,   8.84,
    9.7};
static_assert(std::size(kSolidDensitiesToZ100) == 101);
// No measured densities above Z 100: a typical heavy-metal value.
constexpr double kHeavyElementDensity = 10.0;

struct ElementTableSet {
  std::array<double, kTableSize> atomicWeight{};
  std::array<double, kTableSize> solidDensity{};
  std::array<double, kTableSize> gasDensity{};
};

constexpr ElementTableSet BuiltInElementTables() {
  ElementTableSet tables;
  for (int Z = 0; Z < kTableSize; ++Z) {
    const auto i = static_cast<std::size_t>(Z);
    tables.atomicWeight[i] = Z < static_cast<int>(std::size(kWeightsToZ104)) ? kWeightsToZ104[i]
                                                                           : HeavyElementWeight(Z);
    tables.solidDensity[i] = Z < static_cast<int>(std::size(kSolidDensitiesToZ100))
                                 ? kSolidDensitiesToZ100[i]
                                 : kHeavyElementDensity;
    tables.gasDensity[i] = tables.solidDensity[i] * 0.001;
  }
  return tables;
}

constinit ElementTableSet ElementTables = BuiltInElementTables();

std::size_t TableIndex(int Z) { return static_cast<std::size_t>(Z < 0 ? 0 : Z); }

}  // namespace

std::string ElementCode(int Z) {
  if (Z < 0) Z = 0;
  if (Z <= kLastNamedZ) return std::string(kSymbols + 2 * Z, 2);
  const int base = Z <= kMaxElementZ ? 100 : kMaxElementZ;
  const char first = static_cast<char>((Z <= kMaxElementZ ? 'A' : 'K') + (Z - base) / 10);
  return {first, static_cast<char>('0' + Z % 10)};
}

double AtomicWeightOf(int Z) {
  if (Z > kMaxElementZ) return HeavyElementWeight(Z);
  return ElementTables.atomicWeight[TableIndex(Z)];
}

double SolidDensityOf(int Z) {
  if (Z > kMaxElementZ) return kHeavyElementDensity;
  return ElementTables.solidDensity[TableIndex(Z)];
}

double GasDensityOf(int Z) {
  if (Z > kMaxElementZ) return kHeavyElementDensity * 0.001;
  return ElementTables.gasDensity[TableIndex(Z)];
}

double ElementDensity(int Z, bool gas) { return gas ? GasDensityOf(Z) : SolidDensityOf(Z); }

void ResetElementTables() { ElementTables = BuiltInElementTables(); }

void RefreshElementTables() {
  constexpr int kLibraryLastZ = 100;
  constexpr int kLibraryGasCount = 8;  // entries of the library's gas table
  for (int Z = 1; Z <= kLibraryLastZ; ++Z) {
    const auto i = static_cast<std::size_t>(Z);
    const double weight = Get_SCOEF(Z, 4);   // atomic weight [u]
    const double density = Get_SCOEF(Z, 5);  // solid density [g/cm3]
    if (weight > 0.0) ElementTables.atomicWeight[i] = weight;
    if (density > 0.0) ElementTables.solidDensity[i] = density;
  }
  for (int Z = 0; Z < kTableSize; ++Z) {
    const auto i = static_cast<std::size_t>(Z);
    ElementTables.gasDensity[i] = ElementTables.solidDensity[i] * 0.001;
  }
  for (int gas = 1; gas <= kLibraryGasCount; ++gas) {
    const int Z = static_cast<int>(std::lround(Get_SCOEFGAS(gas, 1)));
    const double density = Get_SCOEFGAS(gas, 2);  // [g/cm3] at 760 Torr, 293.15 K
    if (Z >= 0 && Z < kTableSize && density > 0.0) {
      ElementTables.gasDensity[static_cast<std::size_t>(Z)] = density;
    }
  }
}
