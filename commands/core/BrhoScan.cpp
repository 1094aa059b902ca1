#include "commands/core/BrhoScan.h"

#include <algorithm>
#include <chrono>
#include <cmath>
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
#include "physics/RemainingTime.h"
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
  s.openWindow = [] {};
  s.progress = [](int) {};
  return s;
}

std::optional<std::pair<double, double>> UnsampledBrhoPeak(const std::vector<double>& brho,
                                                           const std::vector<double>& values) {
  const std::size_t count = std::min(brho.size(), values.size());
  if (count == 0) return std::nullopt;
  const std::size_t m =
      static_cast<std::size_t>(std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count)) -
                               values.begin());
  const double peak = values[m];
  if (!(peak > 0)) return std::nullopt;
  const std::size_t low = m > 0 ? m - 1 : m;
  const std::size_t high = m + 1 < count ? m + 1 : m;
  // A range's end beside the peak leaves nothing to sample beyond it.
  const bool lowSampled = low == m || values[low] >= 0.5 * peak;
  const bool highSampled = high == m || values[high] >= 0.5 * peak;
  if (lowSampled && highSampled) return std::nullopt;
  if (brho[high] - brho[low] < 2 * kBrhoFinestRelativeStep * std::fabs(brho[m])) return std::nullopt;
  return std::make_pair(brho[low], brho[high]);
}

namespace {

struct BrhoScanPoint {
  double brho = 0.0;  // [Tm]
  double setting = 0.0;
  double all = 0.0;
  double background = 0.0;
  bool calculated = true;  // false: left out by a stop (its rates are no values)
};

// The calculations of the scan at one rigidity, and what they have met so far.
class BrhoPointCalculator {
 public:
  BrhoPointCalculator(const BrhoScanParametersRecord& p, const BrhoScanServices& services,
                      const std::vector<BLOCK_Optic*>& sections, bool beamSeparately)
      : p_(p), services_(services), sections_(sections), beamSeparately_(beamSeparately) {}

  // The point at the rigidity; the fragment only while it has not passed its peak, or always
  // with the background (refined points lie around the peak: always).
  BrhoScanPoint Calculate(double brho, bool refining) {
    BrhoScanPoint point;
    point.brho = brho;
    if (sections_.empty() || (!refining && state_ == FragmentScanState::kPassed && p_.background == 0)) return point;
    SetFirstSectionBrho(sections_, brho);
    // Past the fragment's peak the fragment is still calculated when the background is: the
    // result list starts empty at every point, or the area calculation would skip the nuclei
    // the previous rigidity left in it and the background would stand still.
    CalculateFragment(services_);
    transports += 1;
    if (CalcList.Last() < 0) {
      if (state_ == FragmentScanState::kSeen && !SpreadOverRigidities(MechanismOptions.reaction))
        state_ = FragmentScanState::kPassed;
    } else {
      state_ = FragmentScanState::kSeen;
      const int found = FindCalcRecord(SettingFragment, kSameState, MechanismOptions.reaction);
      point.setting = found >= 0 ? CalcList.At(found)->GetResult(kColumnRate) : 0.0;
      point.all = CalcList.At(0)->GetResult(kColumnAllReactionsTotal);
    }
    if (p_.background != 0) {
      services_.calculateArea();
      if (beamSeparately_) {
        CurrentNucleus.AssignFullyStripped(GlobalProjectile);
        services_.calculateSelectedReactions();
      }
      point.background = CalcList.RateSum();
    }
    return point;
  }

  int transports = 0;

 private:
  const BrhoScanParametersRecord& p_;
  const BrhoScanServices& services_;
  const std::vector<BLOCK_Optic*>& sections_;
  bool beamSeparately_;
  FragmentScanState state_ = FragmentScanState::kNone;
};

// The progress of the scan: the percent of the points done on the gauge of its plot window,
// and from the second point on a progress window, made anew at every point, with the time the
// points still planned will take. The points planned around the peak later hold the gauges
// where they stand (they do not go back).
class BrhoScanProgress {
 public:
  BrhoScanProgress(int planned, const std::function<void(int)>& windowGauge)
      : windowGauge_(windowGauge), planned_(planned) {}
  void Point() {
    percent_ = std::max(percent_, 100 * done_ / planned_);
    windowGauge_(percent_);
    if (done_ > 0) {
      gauge_.reset();
      gauge_ = std::make_unique<win::Progress>("Brho Scanning Plot");
      const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
      gauge_->SetStatusText(RemainingTimeText(done_, planned_, t));
      gauge_->SetPercent(percent_);
    }
    ++done_;
  }
  void Plan(int more) { planned_ += more; }
  // Of the points planned so far, those done before the current one, as the gauge counts them:
  // a stop in a refinement round is not told as the whole scan done (the gauge itself never goes
  // back), and a stop at the last point leaves that point out.
  int Percent() const { return std::min(99, 100 * std::max(done_ - 1, 0) / planned_); }

 private:
  const std::function<void(int)>& windowGauge_;
  std::unique_ptr<win::Progress> gauge_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  int planned_;
  int done_ = 0;
  int percent_ = 0;
};

std::vector<double> PointValues(const std::vector<BrhoScanPoint>& points, double BrhoScanPoint::*value) {
  std::vector<double> values;
  values.reserve(points.size());
  for (const BrhoScanPoint& point : points) values.push_back(point.*value);
  return values;
}

std::vector<double> PointRigidities(const std::vector<BrhoScanPoint>& points) {
  return PointValues(points, &BrhoScanPoint::brho);
}

// The rate the peak is looked for in: the setting's, or over all states when the setting's
// charge states never arrived.
double BrhoScanPoint::*PeakCurve(const std::vector<BrhoScanPoint>& points) {
  const bool settingSeen =
      std::any_of(points.begin(), points.end(), [](const BrhoScanPoint& point) { return point.setting > 0; });
  return settingSeen ? &BrhoScanPoint::setting : &BrhoScanPoint::all;
}

}  // namespace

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
  // The line as the user tuned it; replaced by the line at the optimum when there is one.
  scan.header = {FormatSettingsSummary(0, true), FormatSettingsSummary(1, true), ""};
  scan.beamSeparately = p.primaryBeam != 0 &&
                        !IsInBrhoScanRectangle(p, GlobalProjectile.GetZ(), GlobalProjectile.GetN());
  services.openWindow();
  OrderBrhoLimits(p);
  const int N = ScanIntervalCount();
  const std::string name = SettingFragment.GetName(MechanismOptions.chargeStateOption != 0 ? 2 : 0);
  std::string bgLegend = FormatText("Rectangle Z=%d-%d, N=%d-%d", p.corner1Z, p.corner2Z, p.corner1N, p.corner2N);
  if (scan.beamSeparately) bgLegend += " + PrimaryBeam";
  services.status(FormatText("Brho scanning for %s .....  ESC - abort", SettingFragment.GetName(0).c_str()));

  BrhoPointCalculator calculator(p, services, starts.Blocks(), scan.beamSeparately);
  std::vector<BrhoScanPoint> points;
  {
    BrhoScanProgress progress(N, services.progress);
    // A stop request ends the calculations: the point it comes before (or during) and the later
    // ones are left out.
    const auto calculate = [&](double brho, bool refining) {
      const BrhoScanPoint leftOut{brho, 0.0, 0.0, 0.0, false};
      if (scan.aborted) {
        points.push_back(leftOut);
        return;
      }
      progress.Point();
      AbrasionRange.AbrasionLastZ = SettingFragment.GetZ();
      PollStopRequest();
      const BrhoScanPoint point = StopRequested ? leftOut : calculator.Calculate(brho, refining);
      if (StopRequested) {
        scan.aborted = true;
        scan.stoppedAt = brho;
        scan.percentDone = progress.Percent();
      }
      points.push_back(scan.aborted ? leftOut : point);
    };
    for (int i = 0; i <= N; ++i) calculate(p.brhoMin + (p.brhoMax - p.brhoMin) * i / N, false);
    // An even grid coarser than the peak steps over it: more points between the neighbours of
    // the highest one, until the peak is sampled.
    for (int round = 0; round < kBrhoPeakRefinements && !scan.aborted; ++round) {
      const auto bracket = UnsampledBrhoPeak(PointRigidities(points), PointValues(points, PeakCurve(points)));
      if (!bracket) break;
      progress.Plan(N);
      const std::vector<double> known = PointRigidities(points);
      for (int j = 1; j <= N && !scan.aborted; ++j) {
        const double brho = bracket->first + (bracket->second - bracket->first) * j / (N + 1);
        // The highest point may lie on the new grid: it is not calculated twice.
        const bool calculated = std::any_of(known.begin(), known.end(), [brho](double b) {
          return std::fabs(b - brho) <= 1e-12 * std::fabs(brho);
        });
        if (!calculated) calculate(brho, true);
      }
      std::stable_sort(points.begin(), points.end(),
                       [](const BrhoScanPoint& a, const BrhoScanPoint& b) { return a.brho < b.brho; });
    }
  }
  scan.transports = calculator.transports;
  scan.points = static_cast<int>(points.size());

  double BrhoScanPoint::*const columns[] = {&BrhoScanPoint::setting, &BrhoScanPoint::all, &BrhoScanPoint::background};
  const std::string legends[] = {name, name + " All states & reactions", bgLegend};
  const char* const names[] = {"Reglage", "All", "BG"};
  for (std::size_t c = 0; c < 3; ++c) {
    BrhoScanCurve& curve = scan.curves[c];
    curve.name = names[c];
    curve.legend = legends[c];
    curve.values = distribution2(p.brhoMin, p.brhoMax, scan.points - 1, "Tm");
    for (int i = 0; i < scan.points; ++i) {
      const BrhoScanPoint& point = points[static_cast<std::size_t>(i)];
      curve.values.SetPoint(i, point.brho, point.*columns[c]);
    }
  }
  const auto largestOf = [&points](double BrhoScanPoint::*column) {
    double largest = 0.0;
    for (const BrhoScanPoint& point : points) largest = std::max(largest, point.*column);
    return largest;
  };
  const auto smallestPositiveOf = [&points](double BrhoScanPoint::*column) {
    double smallest = 0.0;
    for (const BrhoScanPoint& point : points)
      if (point.*column > 0 && (smallest == 0.0 || point.*column < smallest)) smallest = point.*column;
    return smallest;
  };
  const double largestAll = largestOf(&BrhoScanPoint::all);

  if (largestAll > 0 && !scan.aborted) {
    const double optimum = scan.curves[PeakCurve(points) == &BrhoScanPoint::setting ? 0 : 1].values.PeakPosition(1);
    scan.optimum = optimum;
    SetFirstSectionBrho(starts.Blocks(), optimum);
    CalculateFragment(services);
    const int found = FindCalcRecord(SettingFragment, kSameState, MechanismOptions.reaction);
    scan.events = found >= 0 ? CalcList.At(found)->GetResult(kColumnRate) : largestAll;
    scan.header[0] = FormatSettingsSummary(0, true);
    scan.header[1] = FormatSettingsSummary(1, true);
    scan.header[2] = FormatText("Optimum brho: %.4f Tm;    Events: %.3g", optimum, scan.events);
    OptimumBrho = optimum;
  } else if (scan.aborted) {
    scan.header[2] = FormatText("Scan stopped at %.4f Tm (%d%% done): the points after the stop were not "
                                "calculated; no optimum was sought",
                                scan.stoppedAt, scan.percentDone);
  } else {
    scan.header[2] = FormatText("No rate at any rigidity from %.4f to %.4f Tm: no optimum", p.brhoMin, p.brhoMax);
  }
  services.status("");

  for (std::size_t c = 0; c < 3; ++c) {
    if (c < 2 || p.background != 0) scan.curves[c].factor = scan.curves[c].values.NormalizeToMax(true);
  }
  // Normalised over the points calculated, the others are gaps.
  for (BrhoScanCurve& curve : scan.curves) {
    for (int i = 0; i < scan.points; ++i)
      if (!points[static_cast<std::size_t>(i)].calculated) curve.values.SetBinValue(i, kScanPointNotCalculated);
  }
  // A background that was not asked for is neither drawn nor named in the legend. A drawn curve
  // with no rate at any rigidity calculated (its factor 0) keeps its rigidities with no value, at
  // a factor that shows them: its table saves them with "-" rather than an empty file, and the
  // pane says that nothing arrived.
  const std::size_t drawnCurves = p.background != 0 ? 3 : 2;
  for (std::size_t c = 0; c < drawnCurves; ++c) {
    BrhoScanCurve& curve = scan.curves[c];
    if (curve.factor > 0) continue;
    for (int i = 0; i < scan.points; ++i) curve.values.SetBinValue(i, kScanPointNotCalculated);
    curve.factor = 1.0;
  }
  if (p.background == 0) scan.curves[2].factor = 0.0;
  scan.curves[1].factor = std::max(scan.curves[1].factor, scan.curves[0].factor);
  if (MechanismOptions.chargeStateOption == 0 && !(MechanismOptions.reaction >= 4 && MechanismOptions.reaction <= 6)) {
    scan.curves[1].factor = 0.0;
  }
  const double largestBackground = p.background != 0 ? largestOf(&BrhoScanPoint::background) : 0.0;
  scan.largest = std::max(largestAll, largestBackground);
  // The pane speaks only of the rigidities calculated.
  const bool anyCalculated =
      std::any_of(points.begin(), points.end(), [](const BrhoScanPoint& point) { return point.calculated; });
  if (!anyCalculated)
    scan.note = FormatText("Stopped at %.4f Tm, before the first rigidity: nothing was calculated", scan.stoppedAt);
  else if (!(scan.largest > 0))
    scan.note = scan.aborted ? FormatText("No rate at the rigidities calculated (stopped at %.4f Tm)", scan.stoppedAt)
                             : std::string("No rate at any rigidity");
  scan.smallest = smallestPositiveOf(&BrhoScanPoint::setting);
  const double smallestBackground = p.background != 0 ? smallestPositiveOf(&BrhoScanPoint::background) : 0.0;
  if (smallestBackground > 0 && (scan.smallest == 0.0 || smallestBackground < scan.smallest))
    scan.smallest = smallestBackground;
  OptimumTargetThickness = BlockLine.target->GetThicknessInUnit(kMgCm2AlongBeam);
  ClearAllCalculations();
  PlaySoundFile("optimum.wav", win::SND_ASYNC);
  return scan;
}
