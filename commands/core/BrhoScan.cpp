#include "commands/core/BrhoScan.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>

#include "commands/core/SearchGuards.h"
#include "commands/core/SearchState.h"
#include "documents/summary/SettingsSummary.h"
#include "models/AbrasionAblation.h"
#include "numerics/ScopedValue.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/SoundFiles.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Progress.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/BlockOptic.h"
#include "separator/CalcBlock.h"
#include "separator/RFOptimisation.h"
#include "settings/MechanismOptions.h"
#include "transport/CalcListOperations.h"
#include "transport/NucleusTransmission.h"
#include "transport/SettingFragmentTuning.h"
#include "transport/records/CalcList.h"

BrhoScanParametersRecord BrhoScanParameters;
double OptimumBrho = 0.0;

namespace {

// Fusion-fission to abrasion-fission spread over many rigidities: their points never stop.
bool SpreadOverRigidities(int mechanism) { return mechanism >= 2 && mechanism <= 7; }

void SetFirstSectionBrho(const std::vector<BLOCK_Optic*>& starts, double brho) {
  if (starts.empty()) return;
  starts.front()->SetBrho(brho);
  for (std::size_t k = 1; k < starts.size(); ++k) TuneBlockFromPreviousDispersive(starts[k]);
}

void CalculateFragment(const BrhoScanServices& services) {
  ClearAllCalculations();
  CurrentNucleus.Assign(SettingFragment);
  services.calculate();
}

}  // namespace

void InitBrhoScanParameters(BrhoScanParametersRecord& p) {
  if (p.corner1Z != 0) return;
  p.corner1Z = 1;
  p.corner1N = 0;
  p.corner2Z = GlobalProjectile.GetZ();
  p.corner2N = GlobalProjectile.GetN();
}

void OrderBrhoLimits(BrhoScanParametersRecord& p) {
  if (p.brhoMin > p.brhoMax) std::swap(p.brhoMin, p.brhoMax);
  if (p.brhoMin == p.brhoMax) p.brhoMax = p.brhoMin + 1.0;
}

bool IsInBrhoScanRectangle(const BrhoScanParametersRecord& p, int Z, int N) {
  const auto [zLow, zHigh] = std::minmax(p.corner1Z, p.corner2Z);
  const auto [nLow, nHigh] = std::minmax(p.corner1N, p.corner2N);
  return Z >= zLow && Z <= zHigh && N >= nLow && N <= nHigh;
}

BrhoScanServices DefaultBrhoScanServices() {
  BrhoScanServices s;
  s.calculate = [] { CalcNucleusTransmission(nullptr, 0, false); };
  s.calculateArea = [] {};
  s.calculateSelectedReactions = [] { CalcNucleusTransmission(nullptr, 0, false); };
  s.status = [](const std::string&) {};
  return s;
}

std::optional<BrhoScan> RunBrhoScan(BrhoScanParametersRecord& p, const BrhoScanServices& services) {
  if (CurrentNucleus.IsSameNuclide(GlobalProjectile)) {
    PlaySoundFile("monkey.wav", win::SND_ASYNC);
    win::MessageBox(nullptr, "You have chosen the beam for optimal target calculation!", "Error!",
                    win::MB_OK | win::MB_ICONSTOP);
    return std::nullopt;
  }
  const CalculationRun run;
  if (run.Refused()) return std::nullopt;
  const ResultListKeeper results;
  const SectionStartsGuard starts;  // put back after the setting fragment
  const ScopedValue<Creglage> settingFragment(SettingFragment, CurrentNucleus);
  const ScopedValue<double> threshold(MechanismOptions.minimalRate, 1e-20);
  const ScopedValue<int> lastZMode(AbrasionRange.LastZMode, 2);

  BrhoScan scan;
  scan.beamSeparately = p.primaryBeam != 0 &&
                        !IsInBrhoScanRectangle(p, GlobalProjectile.GetZ(), GlobalProjectile.GetN());
  OrderBrhoLimits(p);
  const int N = ScanIntervalCount();
  scan.points = N + 1;
  const std::string name = SettingFragment.GetName(MechanismOptions.chargeStateOption != 0 ? 2 : 0);
  std::string bgLegend = FormatText("Rectangle Z=%d-%d, N=%d-%d", p.corner1Z, p.corner2Z, p.corner1N, p.corner2N);
  if (scan.beamSeparately) bgLegend += " + PrimaryBeam";
  scan.curves = {ScanCurve{"Reglage", name, distribution(p.brhoMin, p.brhoMax, N, "Tm"), 1.0},
                 ScanCurve{"All", name + " All states & reactions", distribution(p.brhoMin, p.brhoMax, N, "Tm"), 1.0},
                 ScanCurve{"BG", bgLegend, distribution(p.brhoMin, p.brhoMax, N, "Tm"), 1.0}};
  distribution& setting = scan.curves[0].values;
  distribution& all = scan.curves[1].values;
  distribution& background = scan.curves[2].values;
  services.status(FormatText("Brho scanning for %s .....  ESC - abort", SettingFragment.GetName(0).c_str()));

  const std::vector<BLOCK_Optic*>& sections = starts.Blocks();
  FragmentScanState state = FragmentScanState::kNone;
  double largestAll = 0.0;
  double smallestSetting = 0.0;
  double largestBackground = 0.0;
  double smallestBackground = 0.0;
  auto trackSmallest = [](double& smallest, double v) {
    if (v > 0 && (smallest == 0.0 || v < smallest)) smallest = v;
  };
  const auto start = std::chrono::steady_clock::now();
  {
    std::unique_ptr<win::Progress> gauge = std::make_unique<win::Progress>("Brho Scanning Plot");
    for (int i = 0; i <= N; ++i) {
      AbrasionRange.AbrasionLastZ = SettingFragment.GetZ();
      if (CheckEscapeKey()) StopRequested = true;
      if (i > 0) {
        gauge = std::make_unique<win::Progress>("Brho Scanning Plot");
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gauge->SetStatusText(RemainingTimeText(i, N, t));
      }
      gauge->SetPercent(100 * i / N);
      if (StopRequested) {
        scan.aborted = true;
        continue;
      }
      if (sections.empty() || (state == FragmentScanState::kPassed && p.background == 0)) continue;
      SetFirstSectionBrho(sections, setting.GetBinX(i));
      // Past the fragment's peak the fragment is still calculated when the background is: the
      // result list starts empty at every point, or the area calculation would skip the nuclei
      // the previous rigidity left in it and the background would stand still.
      CalculateFragment(services);
      scan.transports += 1;
      if (CalcList.Last() < 0) {
        if (state == FragmentScanState::kSeen && !SpreadOverRigidities(MechanismOptions.reaction)) {
          state = FragmentScanState::kPassed;
        }
      } else {
        state = FragmentScanState::kSeen;
        const int found = FindCalcRecord(SettingFragment, kSameState, MechanismOptions.reaction);
        setting.SetValue(i, found >= 0 ? CalcList.At(found)->GetResult(kColumnRate) : 0.0);
        all.SetValue(i, CalcList.At(0)->GetResult(kColumnAllReactionsTotal));
        largestAll = std::max(largestAll, all.GetValue(i));
        trackSmallest(smallestSetting, setting.GetValue(i));
      }
      if (p.background != 0) {
        services.calculateArea();
        if (scan.beamSeparately) {
          CurrentNucleus.AssignFullyStripped(GlobalProjectile);
          services.calculateSelectedReactions();
        }
        background.SetValue(i, CalcList.RateSum());
        largestBackground = std::max(largestBackground, background.GetValue(i));
        trackSmallest(smallestBackground, background.GetValue(i));
      }
    }
  }
  scan.optimum = p.brhoMin;
  if (largestAll > 0 && !scan.aborted) {
    scan.optimum = setting.PeakPosition(1);
    SetFirstSectionBrho(sections, scan.optimum);
    CalculateFragment(services);
    const int found = FindCalcRecord(SettingFragment, kSameState, MechanismOptions.reaction);
    scan.events = found >= 0 ? CalcList.At(found)->GetResult(kColumnRate) : largestAll;
  }
  services.status("");

  for (std::size_t c = 0; c < 3; ++c) {
    if (c < 2 || p.background != 0) scan.curves[c].factor = scan.curves[c].values.NormalizeToMax(true);
  }
  // A background that was not asked for is neither drawn nor named in the legend.
  if (p.background == 0) scan.curves[2].factor = 0.0;
  scan.curves[1].factor = std::max(scan.curves[1].factor, scan.curves[0].factor);
  if (MechanismOptions.chargeStateOption == 0 && !(MechanismOptions.reaction >= 4 && MechanismOptions.reaction <= 6)) {
    scan.curves[1].factor = 0.0;
  }
  scan.largest = std::max(largestAll, largestBackground);
  scan.smallest = smallestSetting;
  trackSmallest(scan.smallest, smallestBackground);
  scan.header = {FormatSettingsSummary(0, true), FormatSettingsSummary(1, true),
                 FormatText("Optimum brho: %.4f Tm;    Events: %.3g", scan.optimum, scan.events)};
  OptimumBrho = scan.optimum;
  OptimumTargetThickness = BlockLine.target->GetThicknessInUnit(kMgCm2AlongBeam);
  ClearAllCalculations();
  PlaySoundFile("optimum.wav", win::SND_ASYNC);
  return scan;
}
