#include "commands/core/OptimumTargetScan.h"

#include <algorithm>
#include <optional>

#include "commands/core/ChargeStateCombinationSearch.h"
#include "commands/core/KeptBlockTuning.h"
#include "commands/core/ResultColumns.h"
#include "commands/core/SearchGuards.h"
#include "commands/core/SearchState.h"
#include "documents/summary/SettingsSummary.h"
#include "models/AbrasionAblation.h"
#include "models/FissionRunObjects.h"
#include "models/NuclideCodeTables.h"
#include "numerics/ScopedValue.h"
#include "physics/CalculationRun.h"
#include "physics/ChargeStates.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/SoundFiles.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Pause.h"
#include "platform/win/Progress.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/BlockOptic.h"
#include "separator/BlockWalk.h"
#include "separator/CalcBlock.h"
#include "separator/Sections.h"
#include "settings/DistributionSizes.h"
#include "settings/MechanismOptions.h"
#include "transport/CalcListOperations.h"
#include "transport/EnergyWindows.h"
#include "transport/NucleusTransmission.h"
#include "transport/RunState.h"
#include "transport/SecondaryReactionTables.h"
#include "transport/SecondaryReactionsCalculation.h"
#include "transport/SettingFragmentTuning.h"
#include "transport/TransportCrossSections.h"
#include "transport/records/CalcList.h"

namespace {

constexpr double kLargestAngle = 75.0;     // degrees
constexpr double kDeadTargetPercent = 3.4;  // below: the fragments no longer leave the target
constexpr double kVanishedBrho = 1e-5;      // Tm: the fragment cannot be tuned
constexpr int kCoulombFission = 3;
constexpr int kTargetSecondaryColumn = 8;  // the target's secondary-reaction coefficient

// At the end of the scan the fission snapshots compare again and are taken anew.
struct FissionSnapshotsRenewal {
  FissionSnapshotsRenewal() = default;
  FissionSnapshotsRenewal(const FissionSnapshotsRenewal&) = delete;
  FissionSnapshotsRenewal& operator=(const FissionSnapshotsRenewal&) = delete;
  ~FissionSnapshotsRenewal() {
    for (const int mechanism : {2, kCoulombFission}) {
      FissionRun* run = FissionRunOfMechanism(mechanism);
      if (run == nullptr || !run->snapshot) continue;
      run->snapshot->SetChecking(true);
      if (run->calculator) run->snapshot->Apply(run->calculator.get(), true);
    }
  }
};

bool IsAbrasionFission(int mechanism) { return mechanism >= 4 && mechanism <= 6; }

// The blocks a scan reads its transmissions at, found once before it.
struct ScanBlocks {
  BLOCK_Optic* firstStart = nullptr;
  BLOCK_Optic* lastStart = nullptr;
  BLOCK* lastOptical = nullptr;
};

ScanBlocks FindScanBlocks(const SectionStartsGuard& starts) {
  ScanBlocks blocks{starts.First(), starts.Last(), nullptr};
  for (BLOCK* b = NextActiveBlock(LineStripper()); b != nullptr && !IsBehindFaradayCup(b);
       b = NextActiveBlock(b)) {
    if (b->HasOptics()) blocks.lastOptical = b;
  }
  return blocks;
}

ScanCurve MakeCurve(const char* name, std::string legend, double from, double to, int N,
                    const char* unit) {
  return ScanCurve{name, std::move(legend), distribution(from, to, N, unit), 1.0};
}

// The target at x: its thickness [mg/cm2] or its angle [degrees], the stripper's angle following.
void SetTargetPoint(int kind, double x, int i, const Compound& savedTarget) {
  BLOCK_Cible* target = BlockLine.target;
  if (kind == kThicknessScan) {
    target->SetThicknessInUnit(x, kMgCm2AlongBeam);
    return;
  }
  if (i == 0) target->SetThicknessInUnit(savedTarget.GetThicknessInUnit(kMgCm2AlongBeam), kMgCm2AlongBeam);
  target->SetAngle(x);
  if (MechanismOptions.angleTargetStripper != 0) BlockLine.stripper->SetAngle(x);
}

std::string FragmentLegend(const Creglage& fragment) {
  return fragment.GetName(MechanismOptions.chargeStateOption != 0 ? 2 : 0);
}

// After a stop, the points not calculated are gaps of every curve: not drawn, "-" in the saved
// tables.
void LeaveOutPointsNotCalculated(OptimumTargetScan& scan) {
  const auto leaveOut = [&scan](ScanCurve& curve) { curve.values.SetNoValueFrom(scan.pointsDone); };
  std::for_each(scan.rates.begin(), scan.rates.end(), leaveOut);
  std::for_each(scan.transmission.begin(), scan.transmission.end(), leaveOut);
  std::for_each(scan.rigidity.begin(), scan.rigidity.end(), leaveOut);
  std::for_each(scan.energy.begin(), scan.energy.end(), leaveOut);
  if (scan.withCrossSection) leaveOut(scan.crossSection);
}

class OptimumTargetRun {
 public:
  OptimumTargetRun(const OptimumTargetRequest& request, const OptimumTargetServices& services)
      : request_(request), services_(services) {}

  // One scan with its guards; the charge-state steps after it when asked.
  OptimumTargetScan Run(int& resultCode, bool& resetSettingCharges);

 private:
  void CreateCurves(OptimumTargetScan& scan, int N);
  bool ScanPoint(OptimumTargetScan& scan, int i, const Compound& savedTarget);
  void RecordPoint(OptimumTargetScan& scan, int i, const Creglage& beforeStripping);
  void Finish(OptimumTargetScan& scan, const Compound& savedTarget);
  void Headers(OptimumTargetScan& scan) const;

  const OptimumTargetRequest& request_;
  const OptimumTargetServices& services_;
  ScanBlocks blocks_;
  double coefficient_ = 1.0;  // secondary-reaction coefficient of the point
};

void OptimumTargetRun::CreateCurves(OptimumTargetScan& scan, int N) {
  const double from = scan.kind == kThicknessScan ? 0.001 * scan.rangeEnd : 0.0;
  const double to = scan.kind == kThicknessScan ? 0.999 * scan.rangeEnd : kLargestAngle;
  const char* unit = scan.kind == kThicknessScan ? "mg/cm2" : "angle";
  const std::string name = FragmentLegend(SettingFragment);
  scan.rates = {MakeCurve("Reglage", name, from, to, N, unit),
                MakeCurve("All", name + " All states & reactions", from, to, N, unit),
                MakeCurve("Regl+SecR", name + " + Second.react.", from, to, N, unit),
                MakeCurve("All+SecR", name + " All states & reactions + Second.react.", from, to, N,
                          unit)};
  scan.transmission = {MakeCurve("XAngle", "X-Angular", from, to, N, unit),
                       MakeCurve("YAngle", "Y-Angular", from, to, N, unit),
                       MakeCurve("XSpace", "X-Space", from, to, N, unit),
                       MakeCurve("YSpace", "Y-Space", from, to, N, unit),
                       MakeCurve("Dead", "'Dead' target", from, to, N, unit),
                       MakeCurve("React", "Reactions", from, to, N, unit)};
  if (request_.secondaryReactions) {
    scan.transmission.push_back(MakeCurve("Second", "SecondReactCoef", from, to, N, unit));
  }
  scan.rigidity = {MakeCurve("Brho1", "First Brho", from, to, N, unit),
                   MakeCurve("Brho2", "Last Brho", from, to, N, unit)};
  scan.energy = {MakeCurve("Energy", "Energy after stripper", from, to, N, unit),
                 MakeCurve("dE", "d_energy", from, to, N, unit)};
  scan.withCrossSection =
      MechanismOptions.reaction == kCoulombFission && request_.energyDependentCrossSections;
  if (scan.withCrossSection) scan.crossSection = MakeCurve("CS", "Cross section", from, to, N, unit);
}

// Retunes and calculates point i; false when the scan ends here (the point stays 0).
bool OptimumTargetRun::ScanPoint(OptimumTargetScan& scan, int i, const Compound& savedTarget) {
  AbrasionRange.AbrasionLastZ = SettingFragment.GetZ();
  if (PollStopRequest()) {
    scan.aborted = true;
    return false;
  }
  SetTargetPoint(scan.kind, scan.rates[0].values.GetBinX(i), i, savedTarget);
  bool tuned = true;
  if (request_.keepBlock == nullptr) {
    tuned = services_.retune();
    if (tuned && blocks_.lastStart != nullptr && blocks_.lastStart->GetBrho() <= kVanishedBrho) {
      return false;
    }
  }
  ClearAllCalculations();
  if (tuned) services_.calculate();
  // A stop during the point's calculation leaves it incomplete: it is left out as well.
  if (StopRequested) {
    scan.aborted = true;
    return false;
  }
  if (CalcList.Last() >= 0) {
    const Ccalc& first = *CalcList.At(0);
    const double dead = 100.0 * ColumnOf(first, BlockLine.target, kColumnUnstopped) *
                        ColumnOf(first, BlockLine.stripper, kColumnUnstopped);
    if (dead < kDeadTargetPercent) return false;
  }
  return true;
}

void OptimumTargetRun::RecordPoint(OptimumTargetScan& scan, int i,
                                   const Creglage& beforeStripping) {
  if (CalcList.Last() < 0) return;
  const Ccalc& first = *CalcList.At(0);
  const int found = FindCalcRecord(SettingFragment, kSameStateAndMechanism, MechanismOptions.reaction);
  const Ccalc& setting = found >= 0 ? *CalcList.At(found) : first;
  const double settingRate = found >= 0 ? setting.GetResult(kColumnRate) : 0.0;
  const double allRate = first.GetResult(kColumnAllReactionsTotal);
  coefficient_ = request_.secondaryReactions
                     ? ColumnOf(first, BlockLine.target, kTargetSecondaryColumn)
                     : 1.0;
  if (request_.secondaryReactions) {
    const double divisor = std::max(coefficient_, 1.0);
    scan.rates[kCurveSettingSecondary].values.SetValue(i, settingRate);
    scan.rates[kCurveAllSecondary].values.SetValue(i, allRate);
    scan.rates[kCurveSetting].values.SetValue(i, settingRate / divisor);
    scan.rates[kCurveAll].values.SetValue(i, allRate / divisor);
  } else {
    scan.rates[kCurveSetting].values.SetValue(i, settingRate);
    scan.rates[kCurveAll].values.SetValue(i, allRate);
  }
  if (ChargeStateStepFlag == 1) {
    // Fully stripped, the rate counts every charge state: divide by the spread of the states.
    double sigma = 0.0;
    ChargeStateMeanAndWidth(beforeStripping, first.GetResult(kColumnEnergyAfterTarget),
                            BlockLine.target->GetMaterial(), sigma, true);
    const double divisor = std::max(sigma, 0.5);
    for (ScanCurve& curve : scan.rates) curve.values.ScaleBinNonNegative(i, 1.0 / divisor);
    scan.yTitle = "Rate (pps) / ChargeStateSigma";
  }
  if (scan.primaryCrossSectionZero && request_.secondaryReactions) {
    scan.rates[kCurveSetting].values.SetValue(i, 0.0);
    scan.rates[kCurveAll].values.SetValue(i, 0.0);
  }

  BLOCK* afterStripper = NextActiveBlock(LineStripper());
  BLOCK* target = LineTarget();
  const double percent = 100.0;
  scan.transmission[kXAngle].values.SetValue(
      i, percent * ColumnProduct(setting, afterStripper, blocks_.lastStart, kColumnXAngular, false));
  scan.transmission[kYAngle].values.SetValue(
      i, percent * ColumnProduct(setting, afterStripper, blocks_.lastStart, kColumnYAngular, false));
  scan.transmission[kXSpace].values.SetValue(
      i, percent * ColumnProduct(setting, target, blocks_.lastOptical, kColumnXSpace, false));
  scan.transmission[kYSpace].values.SetValue(
      i, percent * ColumnProduct(setting, target, blocks_.lastOptical, kColumnYSpace, false));
  scan.transmission[kDead].values.SetValue(
      i, percent * ColumnOf(first, BlockLine.target, kColumnUnstopped) *
             ColumnOf(first, BlockLine.stripper, kColumnUnstopped));
  scan.transmission[kReact].values.SetValue(
      i, percent * ColumnProduct(setting, target, blocks_.lastStart, kColumnUnreacted, true));
  if (request_.secondaryReactions) scan.transmission[kSecond].values.SetValue(i, percent * coefficient_);
  scan.rigidity[kFirstBrho].values.SetValue(i, blocks_.firstStart ? blocks_.firstStart->GetBrho() : 0.0);
  scan.rigidity[kLastBrho].values.SetValue(i, blocks_.lastStart ? blocks_.lastStart->GetBrho() : 0.0);
  scan.energy[kEnergyAfterStripper].values.SetValue(i, first.GetResult(kColumnEnergyAfterTarget));
  scan.energy[kEnergyDifference].values.SetValue(i, first.GetResult(kColumnEnergyDeviation));
  if (scan.withCrossSection) scan.crossSection.values.SetValue(i, first.GetResult(kColumnCrossSectionTarget));
}

void OptimumTargetRun::Finish(OptimumTargetScan& scan, const Compound& savedTarget) {
  for (ScanCurve& curve : scan.rates) {
    distribution& v = curve.values;
    if (!(v.GetValue(0) > 0.001 * v.GetValue(1))) v.SetBinValue(0, 0.001 * v.GetValue(1));
  }
  if (MechanismOptions.optimumTargetSmoothing != 0 && !scan.aborted) {
    const int n = scan.rates[0].values.GetLastIndex();
    const int smoothed = request_.secondaryReactions ? 4 : 2;
    for (int c = 0; c < smoothed; ++c) {
      if (scan.rates[c].values.GetMaxValue() > 0) scan.rates[c].values.Smooth(0, n, 1.0);
    }
  }
  int y = std::clamp(MechanismOptions.targetOptimizationQuantity, 0, 3);
  if (!request_.secondaryReactions) {
    y %= 2;
  } else if (y < 2 && !(scan.rates[y].values.GetMaxValue() > 0)) {
    y += 2;
  }
  scan.optimumCurve = y;
  scan.optimum = scan.rates[y].values.PeakPosition(1);
  SetTargetPoint(scan.kind, scan.optimum, 1, savedTarget);
  if (request_.keepBlock == nullptr && !scan.aborted) services_.retune();
  ClearAllCalculations();
  if (scan.aborted) {
    if (OptimumTargetMode != kOptimumTargetBatch) StopRequested = false;
  } else {
    services_.calculate();
  }
  services_.status("");

  auto normalise = [](ScanCurve& curve) { curve.factor = curve.values.NormalizeToMax(true); };
  std::for_each(scan.rates.begin(), scan.rates.end(), normalise);
  std::for_each(scan.rigidity.begin(), scan.rigidity.end(), normalise);
  std::for_each(scan.energy.begin(), scan.energy.end(), normalise);
  scan.rates[kCurveAll].factor = std::max(scan.rates[kCurveAll].factor, scan.rates[kCurveSetting].factor);
  scan.rates[kCurveAllSecondary].factor =
      std::max(scan.rates[kCurveAllSecondary].factor, scan.rates[kCurveSettingSecondary].factor);
  const double largestReported = scan.rates[y].factor;

  // Hidden curves; the reported curve moves to its visible partner.
  auto hide = [&scan](int c) { scan.rates[c].factor = 0.0; };
  if (!request_.secondaryReactions) {
    hide(kCurveSettingSecondary);
    hide(kCurveAllSecondary);
  }
  if (MechanismOptions.chargeStateOption == 0 && !IsAbrasionFission(MechanismOptions.reaction)) {
    hide(kCurveAll);
    hide(kCurveAllSecondary);
  }
  if (scan.primaryCrossSectionZero) {
    hide(kCurveSetting);
    hide(kCurveAll);
  }
  int reported = y;
  if (scan.rates[reported].factor == 0.0) reported ^= 1;  // All <-> Reglage
  if (scan.rates[reported].factor == 0.0) reported ^= 2;  // with <-> without secondary reactions
  scan.reportedCurve = reported;
  scan.events = scan.rates[reported].factor > 0 ? scan.rates[reported].factor : largestReported;
  scan.optimumThickness = BlockLine.target->GetThicknessInUnit(kMgCm2AlongBeam);
  if (scan.aborted) LeaveOutPointsNotCalculated(scan);
  Headers(scan);
}

void OptimumTargetRun::Headers(OptimumTargetScan& scan) const {
  const Compound& target = BlockLine.target->GetMaterial();
  const double microns = target.GetThicknessInUnit(kMicron);
  const char* unit = scan.kind == kThicknessScan ? "mg/cm$2$" : "degrees";
  std::string optimum = FormatText(
      "Searching Mode : %s;  Events : %.3g; Optimum : %s %.1f %s (%.0f \xC2\xB5m)",
      kRateCurveNames[static_cast<std::size_t>(scan.optimumCurve)], scan.events,
      target.GetName(0).c_str(), scan.optimum, unit, microns);
  if (!scan.HasOptimum()) {
    optimum = "Stopped before the first point: nothing was calculated, no optimum";
  } else if (scan.aborted) {
    optimum += FormatText("   Stopped at %.1f %s (%d%% done): the optimum of the points calculated",
                          scan.rates[0].values.GetBinX(scan.pointsDone), unit, 100 * scan.pointsDone / scan.points);
  }
  if (scan.primaryCrossSectionZero) optimum += "   Primary CS=0!!!!";
  scan.header = {FormatSettingsSummary(0, true), FormatSettingsSummary(1, true), optimum};
}

OptimumTargetScan OptimumTargetRun::Run(int& resultCode, bool& resetSettingCharges) {
  OptimumTargetScan scan;
  scan.kind = request_.kind;
  const int N = ScanIntervalCount();
  scan.points = N + 1;

  scan.title = "Optimal target plot";
  if (request_.keepBlock != nullptr) {
    scan.title += FormatText(" (keep %s value)", request_.keepBlock->GetName().c_str());
  } else if (ChargeStateStepFlag != 0) {
    scan.title += " -- Charge state optimization: 1st step";
  } else if (OptimumTargetMode == kOptimumTargetThirdStep) {
    scan.title += " -- Charge state optimization: 3rd step";
  }
  scan.transmissionHidden = OptimumTargetMode == kOptimumTargetBatch || ChargeStateStepFlag == 1;

  // Everything the scan changes, put back in reverse order of these lines.
  const TargetAndStripperGuard targetAndStripper;
  const Compound savedTarget = BlockLine.target->GetMaterial();
  ChargeStateSettingsGuard chargeStates;
  blocks_ = FindScanBlocks(chargeStates.SectionStarts());
  if (OptimumTargetMode == kOptimumTargetInteractive || OptimumTargetMode == kOptimumTargetThirdStep) {
    SettingFragment.Assign(CurrentNucleus);
  }
  const ScopedValue<double> threshold(MechanismOptions.minimalRate, 0.0);
  const ScopedValue<int> fissionPoints(MechanismOptions.fission.excitationFunctionPoints, 3);
  const ScopedValue<bool> running(OptimumTargetRunning, true);
  const ScopedValue<int> secondaryOn(SecondaryReactionsOn);
  const ScopedValue<bool> searchTables(UseBatchSecondaryReactionTable, true);
  const ScopedValue<int> secondaryPoints(DistributionSizes.secondaryReactions);
  const ScopedValue<int> lastZMode(AbrasionRange.LastZMode, 3);
  const FissionSnapshotsRenewal fissionSnapshots;

  const Creglage beforeStripping(CurrentNucleus);
  if (ChargeStateStepFlag == 1) {
    MechanismOptions.chargeStateOption = 0;
    SettingFragment.SetAllCharges(SettingFragment.GetZ());
    CurrentNucleus.Assign(SettingFragment);
    AssignSectionCharges();
    BlockLine.columnMap->Refresh();
  }
  BlockLine.target->SetAngle(0.0);
  ClearAllCalculations();
  if (OptimumTargetMode != kOptimumTargetThirdStep) SecondaryReactionsOn = request_.secondaryReactions ? 1 : 0;

  if (request_.keepBlock != nullptr) RetuneAroundKeptBlock(request_.keepBlock);

  Ccalc& scratch = ScratchCalc;
  scratch.AssignState(SettingFragment);
  scan.rangeEnd = scan.kind == kThicknessScan ? services_.maxThickness() : kLargestAngle;
  CreateCurves(scan, N);
  if (services_.openWindows) services_.openWindows(scan);
  if (request_.secondaryReactions) {
    DistributionSizes.secondaryReactions = std::max(DistributionSizes.secondaryReactions, 64);
    BlockLine.target->SetThicknessInUnit(services_.maxThickness(), kMgCm2AlongBeam);
    Base_SR* table = BatchSecondaryReactionTable;
    if (table != nullptr && table->FindNucleus(CurrentNucleus, true) < 0) {
      int rows = 0;
      SecondaryReactionsCalculation(*table, nullptr, BlockLine.target->GetMaterial(), 0, rows,
                                    nullptr, nullptr);
    }
    scratch.AssignState(SettingFragment);
    AbrasionRange.AbrasionLastZ = SettingFragment.GetZ() - 1;
    CopyOrCalcCrossSections(scratch);
    scan.primaryCrossSectionZero = scratch.GetResult(kColumnCrossSectionTarget) < 1e-98;
  }
  services_.status(FormatText("Optimal target thickness for %s .....  ESC - abort",
                              SettingFragment.GetName(0).c_str()));

  {
    std::optional<win::Progress> ownGauge;
    if (!services_.progress) ownGauge.emplace(scan.title);
    const auto showProgress = [&](int percent) {
      if (ownGauge)
        ownGauge->SetPercent(percent);
      else
        services_.progress(percent);
    };
    for (int i = 0; i <= N; ++i) {
      if (i == 1 && !request_.energyDependentCrossSections) {
        // The fission cross sections of the first point serve all points.
        if (FissionRun* run = FissionRunOfMechanism(MechanismOptions.reaction);
            run != nullptr && run->snapshot && MechanismOptions.reaction <= kCoulombFission) {
          run->snapshot->SetChecking(false);
        }
      }
      if (!ScanPoint(scan, i, savedTarget)) break;
      showProgress(100 * i / N);
      RecordPoint(scan, i, beforeStripping);
      scan.pointsDone = i + 1;
    }
  }
  Finish(scan, savedTarget);
  if (scan.HasOptimum()) OptimumTargetThickness = scan.optimumThickness;
  if (services_.plot) services_.plot(scan);

  // A stop ends the command: the charge-state steps that would follow the scan do not run.
  if (ChargeStateStepFlag == 1 && !scan.aborted) {
    MechanismOptions.chargeStateOption = chargeStates.SavedChargeStateOption();
    services_.pause(200);
    const double rate = OptimizeChargeStateCombination(nullptr, CurrentNucleus, true);
    if (rate > 0) {
      resultCode = OptimumTargetMode == kOptimumTargetBatch ? -777 : 0;
      services_.showChargeStateResults(beforeStripping, CurrentNucleus, resultCode, rate,
                                       OptimumTargetThickness);
    }
    resetSettingCharges = resultCode > 0 || OptimumTargetMode == kOptimumTargetBatch;
    if (resultCode > 0) chargeStates.KeepChargeStates();
  }
  return scan;
}

}  // namespace

int ScanIntervalCount() {
  const int n = DistributionSizes.optimalTargetPlot;
  return n < 4 ? 32 : n;
}

std::vector<double> OptimumTargetAxis(int kind, double T, int N) {
  const distribution axis(kind == kThicknessScan ? 0.001 * T : 0.0,
                          kind == kThicknessScan ? 0.999 * T : kLargestAngle, N);
  std::vector<double> x;
  for (int i = 0; i <= N; ++i) x.push_back(axis.GetBinX(i));
  return x;
}

OptimumTargetServices DefaultOptimumTargetServices() {
  OptimumTargetServices s;
  s.retune = [] { return CalcSettingFragmentTransport() == 1; };
  s.calculate = [] { CalcNucleusTransmission(nullptr, 0, false); };
  s.maxThickness = [] {
    ScratchCalc.AssignState(SettingFragment);
    return MaxEscapeDepthRange(ScratchCalc);
  };
  s.status = [](const std::string&) {};
  s.pause = [](unsigned milliseconds) { win::Pause(milliseconds); };
  s.showChargeStateResults = [](const Creglage&, const Creglage&, int&, double, double) {};
  return s;
}

OptimumTargetScan RunOptimumTargetSearch(const OptimumTargetRequest& request,
                                         const OptimumTargetServices& services) {
  const CalculationRun calculation;  // inside a batch run, the batch's
  if (calculation.Refused()) return {};
  PollStopRequest();
  if (GetIsoTableCode(CurrentNucleus) == 0) return {};
  if (OptimumTargetMode == kOptimumTargetInteractive && CurrentNucleus.IsSameNuclide(GlobalProjectile)) {
    PlaySoundFile("monkey.wav", win::SND_ASYNC);
    if (win::MessageBox(nullptr, "You have chosen the beam for optimal target calculation!",
                        "Continue?", win::MB_OKCANCEL | win::MB_ICONQUESTION) != win::IDOK) {
      return {};
    }
  }
  const ResultListKeeper results;  // the user's list, when this is the outermost command
  int resultCode = 0;
  bool resetSettingCharges = false;
  OptimumTargetScan scan;
  {
    OptimumTargetRun run(request, services);
    scan = run.Run(resultCode, resetSettingCharges);
  }
  // The saved setting fragment is back: the accepted charges follow the strippers.
  if (resetSettingCharges) SettingFragment.SetChargesFromStrippers();
  ClearAllCalculations();
  PlaySoundFile("optimum.wav", win::SND_ASYNC);
  // The side windows of the charge-state steps go; the third step opens its own.
  if (ChargeStateStepFlag == 1 && services.closeSideWindows) services.closeSideWindows();
  ChargeStateStepFlag = 0;
  if (OptimumTargetMode == kOptimumTargetBatch) {
    // Each nucleus of a batch run shows its curves for two seconds and leaves no window behind.
    if (services.closeSideWindows) services.closeSideWindows();
    if (!scan.aborted) services.pause(2000);
    if (services.closeMainWindow) services.closeMainWindow();
    OptimumTargetMode = kOptimumTargetInteractive;
  } else if (resultCode == 2 && OptimumTargetMode == kOptimumTargetInteractive) {
    const ScopedValue<int> thirdStep(OptimumTargetMode, kOptimumTargetThirdStep);
    scan = RunOptimumTargetSearch(request, services);
  }
  return scan;
}
