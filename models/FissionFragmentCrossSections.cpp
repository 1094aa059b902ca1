#include "models/FissionFragmentCrossSections.h"

#include <memory>

#include "distributions/distribution.h"
#include "models/AbrasionFissionRegion.h"
#include "models/CompoundNucleusDeexcitation.h"
#include "models/FissionCS.h"
#include "models/FissionCompare.h"
#include "models/FissionExcitationFunction.h"
#include "models/FissionRunObjects.h"
#include "models/ProductionTarget.h"
#include "models/fusion/FusionTable.h"
#include "physics/Globals.h"
#include "physics/matter/RangeEnergy.h"
#include "platform/win/MainWindowCommands.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr int kFusionFission = 2;
constexpr int kCoulombFission = 3;
constexpr int kAbrasionFissionLow = 4;
constexpr int kAbrasionFissionHigh = 6;

// Upper excitation energy [MeV] of the Coulomb-fission excitation function: given values need
// it only near the barrier.
constexpr double kExcitationLimitGiven = 4;
constexpr double kExcitationLimitDerived = 70;

// Every row of the fusion table in the first-step de-excitation.
constexpr int kAllFusionRows = 3;
// The fusion-table selectors: first-step fission cross section, its weighted mean E*.
constexpr int kAverageFirstStepFission = 1;
constexpr int kMeanExcitationOfFirstStepFission = 11;

std::unique_ptr<distribution>& ExcitationTable() {
  static std::unique_ptr<distribution> table;
  return table;
}

bool IsOwnMechanism(int low, int high) {
  const int mechanism = MechanismOptions.reaction;
  return mechanism >= low && mechanism <= high;
}

double YieldOf(FissionCS& calculator, double A, double Z, int table) {
  const int z = static_cast<int>(Z);
  const int n = static_cast<int>(A) - z;
  return calculator.FissionYield(z, n, table == 1);
}

// The common run of every preparer: the flags from the settings, the nucleus, its cross
// section and excitation, the snapshot of the inputs, then one yield lookup that computes the
// tables.
bool RunCalculator(win::HWND owner, FissionCS& calculator, FissionCompare& snapshot,
                   const Celement& nucleus, double excitationEnergy, double crossSection) {
  const FissionSettings& fission = MechanismOptions.fission;
  calculator.SetOddEvenCorrections(fission.oddEvenCorrections != 0);
  calculator.SetPostScissionEvaporation(fission.postScissionEvaporation != 0);
  calculator.SetNucleus(&nucleus);
  calculator.SetCrossSection(crossSection, false);
  calculator.SetExcitationEnergy(excitationEnergy, true);
  snapshot.Apply(&calculator, true);
  calculator.SetOwnerWindow(owner);
  calculator.FissionYield(calculator.GetZ() / 2, calculator.GetN() / 2, true);
  if (!calculator.YieldsDone()) {
    snapshot.Invalidate();
    return false;
  }
  // A run made for a window: what shows the mechanism's results refreshes.
  if (owner != nullptr) PostMainWindowCommand(kCmMechanismChanged);
  return true;
}

// The entry of the Coulomb-fission and fusion-fission calculators: made on first use, rerun
// when the snapshot no longer fits (never in the keep-tables mode).
template <typename Prepare>
double KeptRunYield(FissionRun& run, const Celement& nucleus, int kind, double A, double Z,
                    int table, Prepare prepare) {
  if (run.snapshot == nullptr) return 0;
  if (run.calculator == nullptr) {
    run.calculator = std::make_unique<FissionCS>(&nucleus, kind);
    if (!prepare()) return 0;
  } else if (MechanismOptions.fission.excitationFunctionPoints != kFissionKeepCalculatedTables &&
             !run.snapshot->IsCurrent(run.calculator.get(), false)) {
    if (!prepare()) return 0;
  }
  return YieldOf(*run.calculator, A, Z, table);
}

}  // namespace

double CoulombFissionCrossSection(win::HWND owner, double A, double Z, int table) {
  if (Z <= 1 || !IsOwnMechanism(kCoulombFission, kCoulombFission)) return 0;
  const FissionSettings& fission = MechanismOptions.fission;
  const bool byHand = fission.excitationFunctionPoints == kFissionExcitationByHand;
  const double E = byHand ? fission.manualExcitation : 0;
  const double cs = byHand ? fission.manualCrossSection : 0;
  FissionRun& run = FissionRuns.coulombFission;
  return KeptRunYield(run, GlobalProjectile, kCoulombFission, A, Z, table, [&] {
    return PrepareCoulombFission(owner, run.calculator.get(), run.snapshot.get(), E,
                                 cs);
  });
}

double FusionFissionCrossSection(win::HWND owner, double A, double Z, int table) {
  if (Z <= 1 || !IsOwnMechanism(kFusionFission, kFusionFission)) return 0;
  FissionRun& run = FissionRuns.fusionFission;
  const Celement compound = FusionCompoundNucleus();
  return KeptRunYield(run, compound, kFusionFission, A, Z, table, [&] {
    return PrepareFusionFission(owner, run.calculator.get(), run.snapshot.get());
  });
}

double AbrasionFissionCrossSection(win::HWND owner, double A, double Z, int region, int table) {
  if (Z <= 1 || !IsOwnMechanism(kAbrasionFissionLow, kAbrasionFissionHigh)) return 0;
  if (region < 0 || region >= kAbrasionFissionRegionCount || AbrasionFissionRegions == nullptr)
    return 0;
  FissionRun& run = FissionRuns.abrasionFission[static_cast<std::size_t>(region)];
  if (run.snapshot == nullptr) return 0;
  const AF_FissileNucleus* fissile = AbrasionFissionRegions->Region(region);
  const bool current = run.calculator != nullptr &&
                       AF_FissileNucleus::IsSameRegion(*run.calculator, *fissile) &&
                       run.snapshot->IsCurrent(run.calculator.get(), false);
  if (!current && !PrepareAbrasionFission(owner, region)) return 0;
  return YieldOf(*run.calculator, A, Z, table);
}

bool PrepareCoulombFission(win::HWND owner, FissionCS* calculator, FissionCompare* snapshot,
                           double excitationEnergy, double crossSection) {
  if (calculator == nullptr || snapshot == nullptr) return false;
  const double limit = excitationEnergy != 0 && crossSection != 0 ? kExcitationLimitGiven
                                                                  : kExcitationLimitDerived;
  // The projectile's energy in the middle of the target.
  double T = GlobalProjectile.GetEnergy();
  if (const Compound* target = ProductionTargetMaterial(); target && BlockLine.target)
    T = EnergyAfterThickness(GlobalProjectile, T, *target, BlockLine.target->GetThickness() / 2);
  std::unique_ptr<distribution>& table = ExcitationTable();
  if (table == nullptr) table = std::make_unique<distribution>(2.0, 50.0, 12, "MeV", "E*");
  if (!FissionExcitationFunction(owner, table.get(), T, limit)) {
    snapshot->Invalidate();
    return false;
  }
  table->ResetStatistics();
  if (excitationEnergy == 0) excitationEnergy = table->GetMean();
  if (crossSection == 0) crossSection = table->Integral();
  return RunCalculator(owner, *calculator, *snapshot, GlobalProjectile, excitationEnergy,
                       crossSection);
}

bool PrepareFusionFission(win::HWND owner, FissionCS* calculator, FissionCompare* snapshot) {
  if (calculator == nullptr || snapshot == nullptr) return false;
  ComputeFusionThroughTarget();
  CompoundNucleusDeexcitation(owner, 0, kAllFusionRows, nullptr);
  const double crossSection = FusionTableAverage(kAverageFirstStepFission);
  const double excitationEnergy = FusionTableAverage(kMeanExcitationOfFirstStepFission);
  return RunCalculator(owner, *calculator, *snapshot, FusionCompoundNucleus(), excitationEnergy,
                       crossSection);
}

bool PrepareAbrasionFission(win::HWND owner, int region) {
  if (region < 0 || region >= kAbrasionFissionRegionCount || AbrasionFissionRegions == nullptr)
    return false;
  FissionRun& run = FissionRuns.abrasionFission[static_cast<std::size_t>(region)];
  if (run.snapshot == nullptr) return false;
  AbrasionFissionRegions->Refresh(1);
  const AF_FissileNucleus* fissile = AbrasionFissionRegions->Region(region);
  if (run.calculator == nullptr)
    run.calculator = std::make_unique<FissionCS>(fissile, region + kAbrasionFissionLow);
  return RunCalculator(owner, *run.calculator, *run.snapshot, *fissile,
                       fissile->GetExcitationEnergy(), fissile->GetCrossSection());
}

const distribution* CoulombFissionExcitationTable() { return ExcitationTable().get(); }

void ReleaseFissionExcitationTables() { ExcitationTable().reset(); }
