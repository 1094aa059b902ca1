#pragma once
// What the RF buncher's editor computes: the setting fragment's five ions before the gap, the
// table of their phases and final energies, the energy-spread criteria over the phase shift
// with the phase of their minimum, and the map of a criterion over phase and voltage.
//
// Units: energies in MeV/u, times in ns, phases in degrees, voltages in kV, the gap in m.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution.h"

class BLOCK_Buncher;
class Creglage;

// The five ions: E1 = <E>-dE (not below 0), E2 = <E>, E3 = <E>+dE, E4 = (E1+E2)/2,
// E5 = (E3+E2)/2; T1 = T+dT, T2 = T, T3 = T-dT (not below 0), T4 and T5 on the parabola through
// (E1, T1), (E2, T2), (E3, T3). Index 0..4 holds ion 1..5.
struct BuncherIons {
  std::array<double, 5> energy{};
  std::array<double, 5> time{};
};
BuncherIons BuncherIonsOf(double E, double dE, double T, double dT);

// The setting fragment's E, dE, T, dT behind the block before the buncher; nullopt-like -777s
// when it does not get there.
BuncherIons TraceToBuncher(const Creglage& fragment, BLOCK_Buncher& block);

// Table columns "<E>-dE", "<E>", "<E>+dE" (ions 1 to 3).
struct BuncherTable {
  std::array<double, 3> timeToMiddle{};  // [ns] to the middle of the gap
  std::array<double, 3> phase{};         // [deg] in [0, 360) in the middle of the gap
  std::array<double, 3> finalEnergy{};   // [MeV/u] behind the block (-776, -777 on failure)
};
BuncherTable ComputeBuncherTable(BLOCK_Buncher& block, const Creglage& fragment, const BuncherIons& ions);

// The tuning criteria by index 0..3: "d3", "d3m", "d5", "d5m".
inline constexpr int kBuncherCriterionCount = 4;
const char* BuncherCriterionName(int criterion);   // "d3" ...
const char* BuncherCriterionLegend(int criterion);  // "delta3 ", "delta3 mean", "delta5 ", "delta5 mean"
// The four criteria of the final energies F[0..4] of ions 1..5 (ion 2 the central one).
std::array<double, kBuncherCriterionCount> BuncherCriteria(const std::array<double, 5>& F);

// The phase scan: nine curves over the phase shift 0..360 degrees (91 points), the optimum
// phase, and the ions' energy and voltage along the gap at the block's phase shift.
struct BuncherPhaseScan {
  static constexpr int kPoints = 91;
  std::array<std::unique_ptr<distribution>, 5> finalEnergy;  // by legend order: E2, E4, E5, E1, E3
  std::array<std::unique_ptr<distribution>, kBuncherCriterionCount> criteria;
  std::array<std::unique_ptr<distribution>, 5> energyInGap;
  std::array<std::unique_ptr<distribution>, 5> voltageInGap;  // U ttf sin(phase(x)) [kV]
  double optimumPhase = 0.0;  // minimum of the block's criterion
  double energyLow = 1e300, energyHigh = -1e300;
  double criterionLow = 1e300, criterionHigh = -1e300;
  double gapEnergyLow = 1e300, gapEnergyHigh = -1e300;
};
// Leaves the block's phase shift as it was.
BuncherPhaseScan ScanBuncherPhase(BLOCK_Buncher& block, const Creglage& fragment, const BuncherIons& ions);
// Legends of the final-energy curves, in the scan's order.
const std::array<const char*, 5>& BuncherEnergyLegends();

// Phase-and-voltage map of the block's criterion: 100 voltages from 0.001 to 3 U0 kV, 91
// phases; cell i + 91 x (voltage index). The block's voltage and voltage mode are restored.
struct BuncherMapCell {
  double phase, voltage, value;
};
struct BuncherPhaseVoltageMap {
  static constexpr int kVoltages = 100;
  std::vector<BuncherMapCell> cells;
  double halfPhaseStep = 2.0, halfVoltageStep = 0.0;
  double U0 = 0.0;
  BuncherMapCell minimum{0.0, 0.0, 1e300};  // the first of equal minima
};
BuncherPhaseVoltageMap ScanBuncherPhaseAndVoltage(BLOCK_Buncher& block, const Creglage& fragment,
                                                  const BuncherIons& ions,
                                                  const std::function<void(int percent)>& progress);
