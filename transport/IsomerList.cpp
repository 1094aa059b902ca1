#include "transport/IsomerList.h"

#include <algorithm>
#include <cmath>

#include "distributions/distribution.h"
#include "physics/DatabaseSearch.h"
#include "physics/IsomerDatabase.h"
#include "physics/NuclideDatabase.h"
#include "platform/win/Hook.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "separator/CalcBlock.h"
#include "separator/TimeOfFlight.h"
#include "settings/CalculatorSettings.h"
#include "transport/TransportSettings.h"
#include "transport/records/CalcList.h"

IsomerListState IsomerList;
std::vector<std::array<int, 3>> StartupIsomerTable;

namespace {

// Without the detector model every gamma counts (100 %).
Hook<GammaEfficiencyModel> gammaEfficiencyHook("gamma-detector efficiency", [](double) { return 100.0; });

// Fields of an isomer database record.
enum IsomerField {
  kFieldGammaEnergy = 4,  // [keV]
  kFieldShare6 = 6,       // [%]
  kFieldHalfLife = 8,     // [microseconds]
  kFieldShare13 = 13,     // [%]
};

double FieldNumber(int field) {
  const double value = DbFieldValue(ReadDbFieldText(IsomerDatabase, field));
  return value == -777.0 ? 0.0 : value;
}

// A percentage field as a fraction; an empty or non-positive field counts as 100 %.
double ShareField(int field) {
  const double value = FieldNumber(field);
  return value > 0 ? 0.01 * value : 1.0;
}

constexpr double kLn2 = 0.693;

}  // namespace

double GammaDetectionEfficiency(double keV) { return gammaEfficiencyHook(keV); }

void SetGammaDetectionEfficiency(GammaEfficiencyModel model) { gammaEfficiencyHook.Install(std::move(model)); }

IsomericState ReadIsomericState(int record, double flightTime_ns) {
  IsomericState s;
  s.record = record;
  if (d_getrec(IsomerDatabase, static_cast<std::uint32_t>(record)) == kDbfOk) {
    s.gammaEnergy = FieldNumber(kFieldGammaEnergy);
    s.percentage6 = ShareField(kFieldShare6);
    const double halfLife = FieldNumber(kFieldHalfLife);
    s.halfLife = halfLife > 0 ? halfLife : 0.001;
    s.percentage13 = ShareField(kFieldShare13);
  } else {
    s.halfLife = 0.001;
  }
  s.flightTime = flightTime_ns * 0.001;
  const double lambda = kLn2 / s.halfLife;
  s.efficiency = 0.01 * GammaDetectionEfficiency(s.gammaEnergy);
  s.yield = s.percentage13 * s.percentage6;
  const double t1 = GammaDetector.start + s.flightTime;
  const double t2 = t1 + GammaDetector.gate;
  s.decayShare = std::exp(-lambda * t1) - std::exp(-lambda * t2);
  s.detected = s.efficiency * s.yield * s.decayShare;
  return s;
}

Cisomer::Cisomer(const Celement& nuclide, int firstRecord, int count, double flightTime_ns)
    : Celement(nuclide),
      firstRecord_(firstRecord),
      count_(count > 0 && count < kMaxIsomericStates ? count : 0) {
  for (int i = 0; i < count_; ++i) states_.push_back(ReadIsomericState(firstRecord + i, flightTime_ns));
}

int AddIsomerRecord(const Ccalc& record) {
  if (!(record.GetResult(kColumnAllReactionsTotal) > 0)) return -1;
  if (!IsomerDatabase.handle) return -2;
  if (const int existing = FindIsomerRecord(record); existing >= 0) return existing;
  int index = 1;
  const int count = FindIsomerRecords(record, index);
  if (count < 1) return -3;
  const int first = static_cast<int>(IsomerDatabase.current_record);
  if (IsomerList.Last() + 1 >= kIsomerListCapacity) return -4;
  const TimeOfFlight flight = TimeOfFlightBetween(record, LineTarget(), FindBeamLineEnd());
  const double flight_ns = flight.IsValid() ? flight.ns : 0.0;
  IsomerList.records.push_back(std::make_unique<Cisomer>(record, first, count, flight_ns));
  return IsomerList.Last();
}

int FindIsomerRecord(const Celement& nuclide) {
  if (IsomerList.records.empty()) return -1;
  for (int i = 0; i <= IsomerList.Last(); ++i) {
    if (IsomerList.records[static_cast<std::size_t>(i)]->IsSameNuclide(nuclide)) return i;
  }
  return -2;
}

int RebuildIsomerList() {
  ClearIsomerList();
  for (int i = 0; i <= CalcList.Last(); ++i) AddIsomerRecord(*CalcList.At(i));
  return IsomerList.Last();
}

void ClearIsomerList() { IsomerList.records.clear(); }

double SumListRates(const Cisomer& record) {
  double sum = 0.0;
  for (const IsomericState& s : record.States()) sum += s.detected;
  return sum;
}

double GammaBackgroundLevel() {
  const double rateSum = CalcList.RateSum();
  if (rateSum < 1e-99) return 0.0;
  const double K = 0.00025 * rateSum * GammaDetector.GammaPerFragment;
  distribution spectrum(0.0, 4000.0, 500);  // [keV]
  for (int i = 0; i <= spectrum.GetLastIndex(); ++i) {
    spectrum.SetValue(i, K * GammaDetector.gate * 1e-6 *
                             GammaDetectionEfficiency(spectrum.GetBinX(i)));
  }
  return spectrum.Integral() / rateSum;
}

int FindIsomerTableEntry(const Celement& nuclide) {
  const int key = nuclide.GetCode();
  for (std::size_t i = 0; i < StartupIsomerTable.size(); ++i) {
    if (StartupIsomerTable[i][0] == key) return static_cast<int>(i);
  }
  return -1;
}

int CountIsomerStatesInDatabase(const Celement& nuclide) {
  if (!IsomerDatabase.handle) return -1;
  if (nuclide.GetZ() < 0 || nuclide.GetZ() > 200 || nuclide.GetN() < 0 || nuclide.GetN() > 500) {
    return -2;
  }
  int index = 1;
  return std::max(FindIsomerRecords(nuclide, index), 0);
}
