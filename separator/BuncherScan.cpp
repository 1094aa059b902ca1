/*
 * Samples the buncher by sending five ions through the gap repeatedly while its settings are
 * varied. The ions come from a trace of the setting fragment up to the block before the buncher.
 * The phase scan turns their final energies into four spread criteria at each phase shift, and the
 * voltage map repeats that scan at each voltage. Settings are changed on the caller's block itself
 * and put back at the end, so the block must not be used by anything else during a scan.
 * EnergyAfterGap does the physics and also leaves the step curves that the scan copies.
 */
#include "separator/BuncherScan.h"

#include <algorithm>
#include <cmath>

#include "numerics/Interpolation.h"
#include "physics/Angles.h"
#include "physics/Creglage.h"
#include "physics/Kinematics.h"
#include "separator/BlockBuncher.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "separator/LineTrace.h"
#include "separator/RFTiming.h"

namespace {

// 91 points make 90 intervals, so the step is 360 / 90 = 4 degrees. Both 0 and 360 are sampled,
// although they are the same phase.
constexpr int kLastPhase = BuncherPhaseScan::kPoints - 1;
constexpr double kPhaseStep = 360.0 / kLastPhase;  // [deg]

// Ion index (0..4) of each final-energy curve: E2, E4, E5, E1, E3.
constexpr std::array<int, 5> kCurveIon = {1, 3, 4, 0, 2};

void Widen(double value, double& low, double& high) {
  low = std::min(low, value);
  high = std::max(high, value);
}

// The 90 intervals passed here must match kPhaseStep, because the scan fills point i with the
// value for i x 4 degrees and the map reads the phase back with GetBinX(i).
std::unique_ptr<distribution> PhaseCurve() {
  return std::make_unique<distribution>(0.0, 360.0, kLastPhase, "deg", "phase");
}

}  // namespace

// The slowest ion gets the latest time. With E = 100, dE = 2, T = 50, dT = 0.5 the energies are
// 98, 100, 102, 99, 101; the first three times are 50.5, 50, 49.5, and since these lie on a
// straight line the parabola gives 50.25 and 49.75 for the last two.
BuncherIons BuncherIonsOf(double E, double dE, double T, double dT) {
  BuncherIons ions;
  auto& e = ions.energy;
  auto& t = ions.time;
  e[0] = std::max(E - dE, 0.0);
  e[1] = E;
  e[2] = E + dE;
  e[3] = (e[0] + e[1]) / 2;
  e[4] = (e[2] + e[1]) / 2;
  t[0] = T + dT;
  t[1] = T;
  t[2] = std::max(T - dT, 0.0);
  t[3] = InterpolateThreePoints(e[0], t[0], e[1], t[1], e[2], t[2], e[3]);
  t[4] = InterpolateThreePoints(e[0], t[0], e[1], t[1], e[2], t[2], e[4]);
  return ions;
}

BuncherIons TraceToBuncher(const Creglage& fragment, BLOCK_Buncher& block) {
  BLOCK* before = PrevActiveBlock(&block);
  LineTraceRequest request(fragment);
  request.blocks.timeStartBlock = LineTarget();
  request.blocks.timeStopBlock = before;
  request.blocks.energyAtBlock = before;
  TraceAlongLine(request);
  const TraceResults& r = request.results;
  // All ten values become kNotTraced on failure, so a caller can test any one of them before using
  // the ions.
  if (before == nullptr || r.energy == kNotTraced || r.timeOfFlight == kNotTraced) {
    BuncherIons none;
    none.energy.fill(kNotTraced);
    none.time.fill(kNotTraced);
    return none;
  }
  return BuncherIonsOf(r.energy, r.energySpread, r.timeOfFlight, r.halfTimeSpread);
}

BuncherTable ComputeBuncherTable(BLOCK_Buncher& block, const Creglage& fragment, const BuncherIons& ions) {
  BuncherTable table;
  const double omega = block.GetOmega();
  const double phi = DegToRad(block.PhaseShift);
  for (int i = 0; i < 3; ++i) {
    const double beta = BetaFromEnergy(ions.energy[i]);
    // The flight to the middle, over La and half the gap, is taken at the ion's entrance energy;
    // the change of speed inside the gap does not enter the table's time and phase.
    table.timeToMiddle[i] = ions.time[i] + FlightTime(block.GetGap() / 2 + block.La, beta);
    // The buncher's field runs as sin(omega t + phase shift).
    table.phase[i] = RadToDeg(RFArrivalPhase(table.timeToMiddle[i], omega, -phi));
    // EnergyAfterGap takes the time before the block, not timeToMiddle.
    table.finalEnergy[i] = block.EnergyAfterGap(fragment, ions.energy[i], ions.time[i]);
  }
  return table;
}

const char* BuncherCriterionName(int criterion) {
  static const char* const names[kBuncherCriterionCount] = {"d3", "d3m", "d5", "d5m"};
  return criterion >= 0 && criterion < kBuncherCriterionCount ? names[criterion] : "";
}

const char* BuncherCriterionLegend(int criterion) {
  static const char* const legends[kBuncherCriterionCount] = {"delta3 ", "delta3 mean", "delta5 ", "delta5 mean"};
  return criterion >= 0 && criterion < kBuncherCriterionCount ? legends[criterion] : "";
}

const std::array<const char*, 5>& BuncherEnergyLegends() {
  static const std::array<const char*, 5> legends = {"<E>", "<E>-dE/2", "<E>+dE/2", "<E>-dE", "<E>+dE"};
  return legends;
}

// The plain criteria measure spread between ions or from ion 2, the mean ones spread about the
// average. For F = {98, 100, 102, 99, 101} they are sqrt(6/3) = 1.41, sqrt(2/3) = 0.82, sqrt(10/4)
// = 1.58 and sqrt(10/5) = 1.41. The order must match the name and legend tables.
std::array<double, kBuncherCriterionCount> BuncherCriteria(const std::array<double, 5>& F) {
  const double F1 = F[0], F2 = F[1], F3 = F[2], F4 = F[3], F5 = F[4];
  const double m3 = (F2 + F4 + F5) / 3;
  const double m5 = (F1 + F2 + F3 + F4 + F5) / 5;
  auto sq = [](double x) { return x * x; };
  return {std::sqrt((sq(F2 - F4) + sq(F5 - F2) + sq(F5 - F4)) / 3),
          std::sqrt((sq(F2 - m3) + sq(F4 - m3) + sq(F5 - m3)) / 3),
          std::sqrt((sq(F1 - F2) + sq(F3 - F2) + sq(F4 - F2) + sq(F5 - F2)) / 4),
          std::sqrt((sq(F1 - m5) + sq(F2 - m5) + sq(F3 - m5) + sq(F4 - m5) + sq(F5 - m5)) / 5)};
}

BuncherPhaseScan ScanBuncherPhase(BLOCK_Buncher& block, const Creglage& fragment, const BuncherIons& ions) {
  BuncherPhaseScan scan;
  for (auto& curve : scan.finalEnergy) curve = PhaseCurve();
  for (auto& curve : scan.criteria) curve = PhaseCurve();

  const double savedPhase = block.PhaseShift;
  for (int i = 0; i <= kLastPhase; ++i) {
    // EnergyAfterGap has no phase argument, so the phase shift is passed through the block.
    block.PhaseShift = i * kPhaseStep;
    std::array<double, 5> F{};
    for (int j = 0; j < 5; ++j) F[j] = block.EnergyAfterGap(fragment, ions.energy[j], ions.time[j]);
    for (int c = 0; c < 5; ++c) {
      scan.finalEnergy[c]->SetBinValue(i, F[kCurveIon[c]]);
      Widen(F[kCurveIon[c]], scan.energyLow, scan.energyHigh);
    }
    const auto criteria = BuncherCriteria(F);
    for (int c = 0; c < kBuncherCriterionCount; ++c) {
      scan.criteria[c]->SetBinValue(i, criteria[c]);
      Widen(criteria[c], scan.criterionLow, scan.criterionHigh);
    }
  }
  const int criterion = std::clamp(block.tuning_mode, 0, kBuncherCriterionCount - 1);
  // The minimum is found as the peak of the negated curve.
  scan.optimumPhase = scan.criteria[criterion]->PeakPositionOfNegative(5);
  // This must come before the loop below, which would otherwise run at the scan's last value, 360
  // degrees.
  block.PhaseShift = savedPhase;

  // Each ion through the gap once more at the block's phase shift: energy and voltage along x.
  for (int c = 0; c < 5; ++c) {
    const int j = kCurveIon[c];
    // The returned energy is dropped; the call is made for the step curves, which must be copied
    // before the next ion goes through.
    block.EnergyAfterGap(fragment, ions.energy[j], ions.time[j]);
    const distribution* energy = block.GetStepDistribution(BLOCK_Buncher::kEnergy);
    const distribution* phase = block.GetStepDistribution(BLOCK_Buncher::kPhase);
    if (energy == nullptr || phase == nullptr) {
      // A one-interval placeholder keeps the pointers non-null for whoever draws the curves.
      scan.energyInGap[c] = std::make_unique<distribution>(0.0, block.GetGap(), 1, "m", "x");
      scan.voltageInGap[c] = std::make_unique<distribution>(0.0, block.GetGap(), 1, "m", "x");
      continue;
    }
    scan.energyInGap[c] = std::make_unique<distribution>(*energy);
    // The copy supplies the x axis only; the loop replaces each phase, in radians, by its voltage.
    // Energy is read with the same index, so both step curves need the same grid.
    scan.voltageInGap[c] = std::make_unique<distribution>(*phase);
    const double amplitude = block.GetVoltage() * block.TransitTimeFactor(ions.energy[j]);  // [kV]
    for (int i = 0; i <= phase->GetLastIndex(); ++i) {
      scan.voltageInGap[c]->SetBinValue(i, amplitude * std::sin(phase->GetValue(i)));
      Widen(energy->GetValue(i), scan.gapEnergyLow, scan.gapEnergyHigh);
    }
  }
  return scan;
}

BuncherPhaseVoltageMap ScanBuncherPhaseAndVoltage(BLOCK_Buncher& block, const Creglage& fragment,
                                                  const BuncherIons& ions,
                                                  const std::function<void(int percent)>& progress) {
  BuncherPhaseVoltageMap map;
  const int savedMode = block.GetVoltageMode();
  block.SetVoltageMode(1);
  // Read after the mode switch, so U0 is the voltage that belongs to mode 1, the mode in which the
  // scan sets voltages.
  map.U0 = block.GetVoltage();
  const int lastVoltage = BuncherPhaseVoltageMap::kVoltages - 1;
  const double lowest = 0.001;  // [kV]
  // For U0 = 100 kV the step is (300 - 0.001) / 99 = 3.03 kV, and the last voltage is 3 U0.
  const double voltageStep = (3.0 * map.U0 - lowest) / lastVoltage;
  map.halfPhaseStep = kPhaseStep / 2;
  map.halfVoltageStep = voltageStep / 2;
  const int criterion = std::clamp(block.tuning_mode, 0, kBuncherCriterionCount - 1);
  map.cells.reserve(static_cast<std::size_t>(BuncherPhaseScan::kPoints) * BuncherPhaseVoltageMap::kVoltages);
  for (int v = 0; v <= lastVoltage; ++v) {
    block.SetVoltage(lowest + v * voltageStep);
    // A full scan includes the pass for the gap curves, so the map costs 100 x (91 x 5 + 5) =
    // 46000 calls of EnergyAfterGap.
    const BuncherPhaseScan scan = ScanBuncherPhase(block, fragment, ions);
    const distribution& curve = *scan.criteria[criterion];
    for (int i = 0; i <= kLastPhase; ++i) {
      const BuncherMapCell cell{curve.GetBinX(i), block.GetVoltage(), curve.GetValue(i)};
      map.cells.push_back(cell);
      if (cell.value < map.minimum.value) map.minimum = cell;
    }
    if (progress) progress(v * 100 / lastVoltage);
  }
  // The voltage goes back while mode 1 is still set, as it was read, and the mode after it.
  // GetField comes last so that it sees the restored settings; its result is not used.
  block.SetVoltage(map.U0);
  block.SetVoltageMode(savedMode);
  block.GetField();
  return map;
}
