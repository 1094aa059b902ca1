/*
 * Steps one gas-filled dipole through a geometric series of pressures and collects charge,
 * momentum, rate and width curves. RunGasPressureScan sets up guards that undo its changes on
 * leaving, then at each pressure retunes the dipole and the later section starts, calculates the
 * current nucleus and transports the leading record once more to read the dipole's distributions.
 * A stop request ends the loop, but the curves gathered so far are still returned, with a note in
 * the header. Both services must be set, since they are called without a check.
 */
#include "commands/core/GasPressureScan.h"
#include "numerics/NoValue.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "commands/core/OptimumTargetScan.h"
#include "commands/core/SearchGuards.h"
#include "distributions/distribution.h"
#include "documents/summary/SettingsSummary.h"
#include "numerics/ScopedValue.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/SoundFiles.h"
#include "platform/win/Progress.h"
#include "separator/BlockComponent.h"
#include "separator/BlockOptic.h"
#include "separator/CalcBlock.h"
#include "separator/BlockGasFilled.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"
#include "separator/LineAcceptance.h"
#include "settings/MechanismOptions.h"
#include "transport/CalcListOperations.h"
#include "transport/NucleusTransmission.h"
#include "transport/SettingFragmentTuning.h"
#include "transport/TransportDriver.h"
#include "transport/records/CalcList.h"

GasPressureScanParametersRecord GasPressureScanParameters;

namespace {

// Above zero because GasPressureGrid divides by the lower limit and takes a logarithm.
constexpr double kLowestPressure = 1e-5;  // Torr

// The tuning of the dipole and of every section start after it, put back at the end.
class DipoleSectionsGuard {
 public:
  explicit DipoleSectionsGuard(BLOCK_GFS& dipole) {
    blocks_.push_back(&dipole);
    for (BLOCK* b = FindNextSectionStart(NextActiveBlock(&dipole), true); b != nullptr;
         b = FindNextSectionStart(NextActiveBlock(b), true)) {
      if (auto* optic = dynamic_cast<BLOCK_Optic*>(b)) blocks_.push_back(optic);
    }
    // A block has one slot for a saved tuning. What an outer command may have stored there is kept
    // in outer_ before SaveTuning overwrites it.
    for (BLOCK_Optic* b : blocks_) {
      outer_.push_back(b->GetSavedTuning());
      b->SaveTuning();
    }
  }
  ~DipoleSectionsGuard() {
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
      // The restore reads the slot filled by the constructor, so the outer content may go back
      // into it only afterwards.
      blocks_[i]->RestoreTuning();
      blocks_[i]->SetSavedTuning(outer_[i]);
    }
  }
  // A copy would restore the same blocks a second time.
  DipoleSectionsGuard(const DipoleSectionsGuard&) = delete;
  DipoleSectionsGuard& operator=(const DipoleSectionsGuard&) = delete;
  const std::vector<BLOCK_Optic*>& Blocks() const { return blocks_; }

 private:
  std::vector<BLOCK_Optic*> blocks_;
  std::vector<BLOCK_Optic::Tuning> outer_;
};

}  // namespace

void OrderGasPressureLimits(GasPressureScanParametersRecord& p) {
  if (p.pMin > p.pMax) std::swap(p.pMin, p.pMax);
  // The floor comes after the swap, so it acts on the smaller limit: 5 and 0 become 1e-5 and 5.
  // Two zeros become 1e-5 and 0, which the next line turns into 1e-5 and 10.
  p.pMin = std::max(p.pMin, kLowestPressure);
  if (p.pMin >= p.pMax) p.pMax = 10.0;
}

std::vector<double> GasPressureGrid(double pMin, double pMax, int N) {
  // The N-th root of pMax / pMin, so N must be above 0. From 0.1 to 10 with N = 4 the ratio is
  // 3.162 and the grid 0.1, 0.316, 1, 3.16, 10; the last value meets pMax up to rounding.
  const double ratio = std::exp(std::log(pMax / pMin) / N);
  std::vector<double> grid{pMin};
  for (int i = 1; i <= N; ++i) grid.push_back(grid.back() * ratio);
  return grid;
}

BLOCK_GFS* FindGasFilledDipole(int n) {
  for (BLOCK* b = NextActiveBlock(LineStripper()); b != nullptr; b = NextActiveBlock(b)) {
    // The count goes down only at gas-filled dipoles, because the null test is evaluated first.
    if (auto* gfs = dynamic_cast<BLOCK_GFS*>(b); gfs != nullptr && n-- == 0) return gfs;
  }
  return nullptr;
}

GasPressureServices DefaultGasPressureServices() {
  GasPressureServices s;
  s.calculate = [] { CalcNucleusTransmission(nullptr, 0, false); };
  s.status = [](const std::string&) {};
  return s;
}

GasPressureScan RunGasPressureScan(GasPressureScanParametersRecord& p, BLOCK_GFS& dipole,
                                   const GasPressureServices& services) {
  const CalculationRun run;
  // Leaves before anything is changed, so a refused run returns a scan without pressures or
  // header.
  if (run.Refused()) return GasPressureScan{};
  // The guards are undone from the bottom up: option values first, then the gas, the tunings and
  // the result list. The run, declared first, outlives them all.
  const ResultListKeeper results;
  const DipoleSectionsGuard tunings(dipole);  // put back last
  const GasGuard gas(dipole);
  const ScopedValue<double> threshold(MechanismOptions.minimalRate, 1e-20);
  const ScopedValue<Creglage> settingFragment(SettingFragment, CurrentNucleus);
  const ScopedValue<int> chargeStates(MechanismOptions.chargeStateOption, 0);
  dipole.SetGasMode(1);

  OrderGasPressureLimits(p);
  const int N = ScanIntervalCount();
  GasPressureScan scan;
  scan.pressure = GasPressureGrid(p.pMin, p.pMax, N);
  // Filled beforehand, so that points which are skipped or never reached read as not calculated.
  for (auto& curve : scan.values) curve.assign(static_cast<std::size_t>(N + 1), kNoValue);
  services.status(FormatText("Gas pressure for %s .....  ESC - abort", SettingFragment.GetName(0).c_str()));

  bool seen = false;
  std::size_t stoppedAt = 0;  // the first pressure a stop left out
  std::array<bool, 4> tracked{};
  auto track = [&scan, &tracked](int pane, double smallest, double largest) {
    auto& s = scan.smallest[static_cast<std::size_t>(pane)];
    auto& l = scan.largest[static_cast<std::size_t>(pane)];
    // The first point replaces the initial zeros; otherwise a smallest value of 0 would stay for
    // positive data.
    if (!tracked[static_cast<std::size_t>(pane)]) {
      s = smallest;
      l = largest;
      tracked[static_cast<std::size_t>(pane)] = true;
    }
    s = std::min(s, smallest);
    l = std::max(l, largest);
  };
  {
    win::Progress gauge("Gas pressure (GFS) plot");
    for (int i = 0; i <= N; ++i) {
      gauge.SetPercent(100 * i / N);
      PollStopRequest();
      // A stop, also one during the point's calculation, leaves the point and the later ones out.
      const auto stopped = [&] {
        if (!StopRequested) return false;
        scan.aborted = true;
        stoppedAt = static_cast<std::size_t>(i);
        return true;
      };
      if (stopped()) break;
      dipole.SetPressure(scan.pressure[static_cast<std::size_t>(i)]);
      // The blocks are in line order with the dipole first, so each one is tuned after those
      // before it have been set for the new pressure.
      for (BLOCK_Optic* b : tunings.Blocks()) TuneBlockFromPreviousDispersive(b);
      ClearAllCalculations();
      services.calculate();
      scan.transports += 1;
      if (stopped()) break;
      if (CalcList.Last() < 0) {
        // Empty points are skipped until the first result; after that an empty one ends the scan.
        // With results at points 5 to 9, the loop stops at 10 after 11 transports.
        if (seen) break;  // passed: the remaining points keep -777
        continue;
      }
      seen = true;
      const auto at = static_cast<std::size_t>(i);
      scan.values[kAllChargeStates][at] = CalcList.At(0)->GetResult(kColumnAllReactionsTotal);
      SortCalcListByRateUpToBlock(&dipole, true);
      // After the sort the first record may be a different one. It is copied, so the transport
      // works on the copy, and the dipole values read below come from this run.
      Ccalc first(*CalcList.At(0));
      TransportNucleus(first, nullptr, nullptr, false, false);
      scan.values[kMeanCharge][at] = dipole.GetMeanCharge();
      scan.values[kChargeWidth][at] = dipole.GetChargeWidth();
      if (const distribution* momentum = dipole.GetExitMomentum()) {
        scan.values[kMeanMomentum][at] = momentum->GetMean();
        scan.values[kMomentumWidth][at] = momentum->GetSigma();
      }
      for (int plane = 0; plane < 2; ++plane) {
        const distribution* position = dipole.GetComponent(plane).ou_S.get();
        // A missing position distribution counts as width 0, whereas a missing momentum leaves the
        // point at kNoValue.
        scan.values[plane == 0 ? kWidthX : kWidthY][at] = position ? position->GetSigma() : 0.0;
      }
      track(0, scan.values[kChargeWidth][at], scan.values[kMeanCharge][at]);
      track(1, scan.values[kMomentumWidth][at], scan.values[kMeanMomentum][at]);
      track(2, scan.values[kAllChargeStates][at], scan.values[kAllChargeStates][at]);
      track(3, std::min(scan.values[kWidthX][at], scan.values[kWidthY][at]),
            std::max(scan.values[kWidthX][at], scan.values[kWidthY][at]));
    }
  }
  services.status("");
  // Built while the guards still hold, so the text describes the settings used in the scan.
  scan.header = {FormatSettingsSummary(0, true),
                 FormatText("dp/p=%.2f%%    Charge exchange coefficient=%.1f", LineMomentumAcceptance(),
                            dipole.CoefExchange),
                 FormatText("Methods->  Charge State: %1d    Energy Loss: %1d",
                            MechanismOptions.chargeStateFormula, MechanismOptions.energyLossMethod)};
  if (scan.aborted) {
    // The share counts pressures, not intervals: a stop at index 3 of 11 gives 27%.
    scan.header[2] += FormatText("    Stopped at %.3g Torr (%d%% done): the pressures from there on were not calculated",
                                 scan.pressure[stoppedAt], static_cast<int>(100 * stoppedAt / scan.pressure.size()));
  }
  // The last results belong to a scanned pressure, so they are dropped before the guards put the
  // dipole back.
  ClearAllCalculations();
  PlaySoundFile("optimum.wav", win::SND_ASYNC);
  return scan;
}
