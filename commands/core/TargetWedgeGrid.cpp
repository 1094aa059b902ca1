/*
 * Steps through a grid of two thicknesses and records the fragment's rate, the total rate and the
 * purity at the grid points, then derives figures of merit and a text report. RunTargetWedgeGrid
 * lays out the points, lets a local TargetWedgeRun fill them, and forms the merit afterwards,
 * because the scaling needs the maxima of the finished grid. At a point the order is fixed:
 * thicknesses, retuning, wedge angles, clearing of old results, new calculation, reading of the
 * rates. The steps share the global line, CurrentNucleus, SettingFragment and CalcList, so the run
 * changes program state and relies on scope guards to restore it.
 */
#include "commands/core/TargetWedgeGrid.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "commands/core/ChargeStateCombinationSearch.h"
#include "commands/core/KeptBlockTuning.h"
#include "commands/core/SearchGuards.h"
#include "numerics/GridMerit.h"
#include "numerics/ScopedValue.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/RemainingTime.h"
#include "platform/win/Pause.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/BlockWedge.h"
#include "separator/CalcBlock.h"
#include "separator/Sections.h"
#include "separator/WedgeEditCompanion.h"
#include "settings/MechanismOptions.h"
#include "settings/OptimisationSettings.h"
#include "transport/CalcListOperations.h"
#include "transport/RunState.h"
#include "transport/SettingFragmentTuning.h"
#include "transport/wedge/WedgeAngles.h"
#include "transport/records/CalcList.h"

namespace {

// Lower floor for the rate threshold and the limit HasRates tests against. Being above zero, it
// keeps the purity division in TakeRates away from a zero total even when the display threshold is
// 0.
constexpr double kTiny = 1e-50;
// Rates at or above this are not accepted as results, which also keeps an infinite value out of
// the trackers.
constexpr double kHuge = 1e50;
constexpr unsigned kSettlePauseMs = 500;  // before the grid
constexpr unsigned kPointPauseMs = 200;   // before each area calculation
constexpr int kProjectileFragmentation = 0;

// A wedge's material (thickness included) and slope angle, put back at the end.
class WedgeGuard {
 public:
  // A null wedge is allowed: nothing is saved, Angle() and Thickness() give 0, and the destructor
  // leaves the line alone.
  explicit WedgeGuard(BLOCK_Wedge* wedge)
      : wedge_(wedge), angle_(wedge != nullptr ? wedge->GetSlopeAngle() : 0.0) {
    if (wedge_ != nullptr) material_.emplace(wedge_->GetMaterial());
  }
  ~WedgeGuard() {
    if (wedge_ != nullptr) wedge_->SetSlopeAngle(angle_);
  }
  WedgeGuard(const WedgeGuard&) = delete;
  WedgeGuard& operator=(const WedgeGuard&) = delete;

  double Angle() const { return angle_; }
  // Reads the saved material, not the wedge itself, whose thickness the grid has changed since.
  // ScaledWedgeAngle needs this starting value as its denominator.
  double Thickness() const { return material_ ? material_->Saved().GetThicknessInUnit(kMgCm2AlongBeam) : 0.0; }

 private:
  BLOCK_Wedge* wedge_;
  double angle_;
  std::optional<ScopedValue<Compound>> material_;  // put back before the angle
};

// Picks the wedges whose angle the grid may change: slope profile with desired profile 0
// (achromatic) or 1 (monochromatic). Another wedge keeps the angle it has while its thickness
// varies.
bool IsAngleFollowingWedge(const BLOCK_Wedge& wedge) {
  return wedge.GetProfileMode() == kWedgeSlope && (wedge.GetDesiredProfile() == 0 || wedge.GetDesiredProfile() == 1);
}

// Holds references to the request, services and results, so these must outlive it. Points are
// written in place into the results, which is why a stopped run still leaves the values found so
// far.
class TargetWedgeRun {
 public:
  TargetWedgeRun(const TargetWedgeRequest& request, const TargetWedgeServices& services,
                 TargetWedgeResults& results)
      : request_(request), services_(services), results_(results) {}

  void Run();

 private:
  // False when the grid stops at this point.
  bool Point(int k);
  void SetThicknesses(const TargetWedgePoint& point);
  // False when the point is skipped.
  bool Retune();
  void SetWedgeAngles(TargetWedgePoint& point);
  void SetWedgeAngle(BLOCK_Wedge* wedge, const WedgeGuard& start, double* recorded);
  void TakeRates(TargetWedgePoint& point, int k);

  const TargetWedgeRequest& request_;
  const TargetWedgeServices& services_;
  TargetWedgeResults& results_;
  // These point at locals of Run and are valid only while Run executes.
  const WedgeGuard* wedge1Start_ = nullptr;
  const WedgeGuard* wedge2Start_ = nullptr;
  double threshold_ = kTiny;
};

// Sets up the guards, prepares charge states and secondary-reaction tables, then visits the points
// in index order until the end, a stop request or a false from Point. The guards are declared
// before the first change to what they protect, and as locals they are undone in reverse order on
// return or on an exception.
void TargetWedgeRun::Run() {
  ResultListKeeper resultList;
  ChargeStateSettingsGuard chargeStates;
  ScopedValue<Compound> target(BlockLine.target->GetMaterial());
  const WedgeGuard wedge1(request_.wedge1), wedge2(request_.wedge2);
  wedge1Start_ = &wedge1;
  wedge2Start_ = &wedge2;
  ScopedValue<int> secondary(SecondaryReactionsOn, request_.secondaryReactions ? 1 : 0);
  if (request_.chargeStatesPerPoint && MechanismOptions.chargeStateOption == 0) services_.enableChargeStates();
  // The setting fragment starts as the current nucleus. With a charge-state search per point,
  // Retune copies it back into CurrentNucleus before searching.
  SettingFragment.Assign(CurrentNucleus);
  std::optional<SearchSecondaryReactions> secondaryTables;
  if (request_.secondaryReactions) {
    // The tables are built once for the whole grid, so in target mode the target is first set to
    // the largest thickness on the x axis. The target's material was saved above, and
    // SetThicknesses replaces this value at the first point.
    if (request_.mode == kTargetAndWedge) BlockLine.target->SetThicknessInUnit(request_.x.maximum, kMgCm2AlongBeam);
    const NuclideRectangle& r = request_.rectangle;
    secondaryTables.emplace(Celement(r.zHigh, r.nHigh), Celement(r.zLow, r.nLow));
  }
  threshold_ = std::max(services_.rateThreshold, kTiny);

  services_.pause(kSettlePauseMs);
  const double start = services_.clockSeconds();
  const int total = static_cast<int>(results_.points.size());
  for (int k = 0; k < total && !StopRequested; ++k) {
    // The remaining time is extrapolated from finished points, so there is nothing to report at k
    // = 0. With k = 3 of 12 points the percentage is 100 * 3 / 12 = 25.
    if (k > 0) services_.progress(100 * k / total, RemainingTimeText(k, total, services_.clockSeconds() - start));
    if (!Point(k)) break;
    // Counts skipped points as well, since Point returns true for them. A point broken off by a
    // stop is not counted.
    results_.pointsDone = k + 1;
  }
  results_.aborted = StopRequested;
}

// Handles one grid point. False ends the grid after a stop request; true means go on, also when
// retuning failed and the point keeps its -777 figures. The stop is checked again after each
// calculation, so that rates from a half-filled result list are not recorded.
bool TargetWedgeRun::Point(int k) {
  if (PollStopRequest()) return false;
  TargetWedgePoint& point = results_.points[static_cast<std::size_t>(k)];
  SetThicknesses(point);
  if (!Retune()) return true;
  SetWedgeAngles(point);
  services_.setupChanged();
  services_.pause(kPointPauseMs);
  // TakeRates sums the whole result list, so records of the previous point must be gone before the
  // rectangle is calculated.
  ClearAllCalculations();
  services_.calculateArea(request_.rectangle);
  if (StopRequested) return false;
  if (request_.primaryBeam) {
    // The reaction is switched for the beam alone. The scope ends before TakeRates, which looks
    // for the fragment under the user's own reaction mechanism.
    const ScopedValue<int> mechanism(MechanismOptions.reaction, kProjectileFragmentation);
    services_.calculateBeam();
    if (StopRequested) return false;
  }
  TakeRates(point, k);
  return true;
}

// x goes to the target and y to wedge 1, or, with two wedges, x to wedge 1 and y to wedge 2. A
// missing block is passed over, so its axis then changes nothing.
void TargetWedgeRun::SetThicknesses(const TargetWedgePoint& point) {
  BLOCK_Compound* first = request_.mode == kWedgeAndWedge ? static_cast<BLOCK_Compound*>(request_.wedge1)
                                                          : static_cast<BLOCK_Compound*>(BlockLine.target);
  BLOCK_Compound* second = request_.mode == kWedgeAndWedge ? request_.wedge2 : request_.wedge1;
  if (first != nullptr) first->SetThicknessInUnit(point.x, kMgCm2AlongBeam);
  if (second != nullptr) second->SetThicknessInUnit(point.y, kMgCm2AlongBeam);
}

bool TargetWedgeRun::Retune() {
  if (request_.chargeStatesPerPoint) {
    // The search works on CurrentNucleus, so each point starts from the last accepted combination.
    // SettingFragment is overwritten only after a rate above the threshold; a failed search
    // therefore leaves it as it was for the next point.
    CurrentNucleus.Assign(SettingFragment);
    // Written as a negated comparison so that a NaN rate also skips the point.
    if (!(services_.optimiseChargeStates() > threshold_)) return false;
    SettingFragment.Assign(CurrentNucleus);
    AssignSectionCharges();
    services_.resetFragment();
  }
  // Tuning around a kept block reports no failure, so on this path the point goes on to the
  // calculation.
  if (request_.keepBlock != nullptr) {
    services_.retuneAroundBlock(request_.keepBlock);
    return true;
  }
  return services_.retune();
}

void TargetWedgeRun::SetWedgeAngles(TargetWedgePoint& point) {
  // Wedge 1's angle alone is recorded, as a point has a single wedgeAngle field. It stays 0 when
  // the wedge is missing or does not follow the thickness.
  SetWedgeAngle(request_.wedge1, *wedge1Start_, &point.wedgeAngle);
  SetWedgeAngle(request_.wedge2, *wedge2Start_, nullptr);
}

void TargetWedgeRun::SetWedgeAngle(BLOCK_Wedge* wedge, const WedgeGuard& start, double* recorded) {
  if (wedge == nullptr || !IsAngleFollowingWedge(*wedge)) return;
  const bool achromatic = wedge->GetDesiredProfile() == 0;
  double angle = start.Angle();
  if (request_.angleHandling == kScaleWedgeAngle) {
    // Scaling starts from the saved angle and thickness, not from the previous point, so errors do
    // not build up along the grid. The current thickness was set by SetThicknesses, which must
    // have run before.
    angle = ScaledWedgeAngle(start.Angle(), start.Thickness(), wedge->GetThicknessInUnit(kMgCm2AlongBeam), achromatic);
  } else {
    const std::array<double, 2> angles = services_.opticsWedgeAngles(*wedge);
    angle = angles[achromatic ? 0 : 1];
    // -777 marks an angle the optics could not give; as a slope it would be meaningless, so 0 mrad
    // is set.
    if (angle == kNoGridResult) angle = 0.0;
  }
  wedge->SetSlopeAngle(angle);
  if (recorded != nullptr) *recorded = angle;
}

// Reads the point's figures from the result list. The total is stored even if the fragment has no
// usable rate; rate and purity then stay at -777 and no tracker sees the point.
void TargetWedgeRun::TakeRates(TargetWedgePoint& point, int k) {
  point.total = CalcList.RateSum();
  const int found = FindCalcRecord(SettingFragment, kSameNuclideAndMechanism, MechanismOptions.reaction);
  if (found >= 0 && point.total > threshold_) {
    const double rate = CalcList.At(found)->GetResult(kColumnAllReactionsTotal);
    if (rate > threshold_ && rate < kHuge) point.rate = rate;
  }
  if (!(point.rate > threshold_)) return;
  // A fraction, not a percentage: a rate of 20 pps in a total of 80 pps gives 0.25. The total is
  // above the threshold here, because the rate was accepted only under that condition.
  point.purity = point.rate / point.total;
  results_.rateTracker.Update(point.rate, point.x, point.y, k);
  results_.purityTracker.Update(point.purity, point.x, point.y, k);
  results_.totalTracker.Update(point.total, point.x, point.y, k);
}

}  // namespace

// The limits are inclusive. With Z = 19, dP = 3, zReference = 20 and excess = 2, Z runs from 16 to
// min(22, 22) = 22; with Z = 2 the lower limit is held at 1.
NuclideRectangle RectangleAroundFragment(int Z, int N, int dP, int dN, int zReference, int nReference,
                                         int excess) {
  return {std::max(Z - dP, 1), std::min(Z + dP, zReference + excess), std::max(N - dN, 1),
          std::min(N + dN, nReference + excess)};
}

// An achromatic wedge of 200 mg/cm2 at 10 mrad gets 15 mrad at 300 mg/cm2. The test on thickness0
// prevents a division by zero.
double ScaledWedgeAngle(double angle0, double thickness0, double thickness, bool achromatic) {
  if (!achromatic || !(thickness0 > 0)) return angle0;
  return angle0 * thickness / thickness0;
}

bool TargetWedgeResults::HasRates() const {
  return rateTracker.largest.value > kTiny && purityTracker.largest.value > kTiny;
}

TargetWedgeResults MakeTargetWedgeGrid(int mode, const GridAxis& x, const GridAxis& y) {
  TargetWedgeResults r;
  r.mode = mode;
  r.x = x;
  r.y = y;
  r.points.resize(static_cast<std::size_t>(x.points) * static_cast<std::size_t>(y.points));
  for (int i = 0; i < x.points; ++i) {
    for (int j = 0; j < y.points; ++j) {
      // y runs fastest: with 5 y points, i = 2 and j = 3 give index 13. The trackers store this
      // index, and the report uses it to find the best point again.
      TargetWedgePoint& p = r.points[static_cast<std::size_t>(j + i * y.points)];
      p.x = x.At(i);
      p.y = y.At(j);
      p.halfX = x.step / 2;
      p.halfY = y.step / 2;
    }
  }
  // The list holds pointers because a braced list of the trackers themselves would reset copies.
  for (s_extremum* t : {&r.rateTracker, &r.purityTracker, &r.ipTracker, &r.combinedTracker, &r.totalTracker})
    t->Reset();
  return r;
}

// A second pass over the points, needed because the scaling uses the largest rate and purity of
// the whole grid. A stopped grid has maxima of a part only, so it gets no merit and meritDone
// stays false.
void ApplyTargetWedgeMerit(TargetWedgeResults& r, const std::array<double, 3>& weights) {
  if (r.aborted || !r.HasRates()) return;
  const double maxRate = r.rateTracker.largest.value;
  const double maxPurity = r.purityTracker.largest.value;
  for (std::size_t k = 0; k < r.points.size(); ++k) {
    TargetWedgePoint& p = r.points[k];
    if (!(p.rate > 0)) {
      p.IP = p.combined = kNoGridResult;
      continue;
    }
    const GridMerit m = GridMeritOf(p.rate, p.purity, maxRate, maxPurity, weights);
    p.rateN = m.rateN;
    p.purityN = m.purityN;
    p.IP = m.IP;
    p.combined = m.combined;
    r.combinedTracker.Update(p.combined, p.x, p.y, static_cast<int>(k));
    r.ipTracker.Update(p.IP, p.x, p.y, static_cast<int>(k));
  }
  r.meritDone = true;
}

std::string TargetWedgeReport(const TargetWedgeResults& r) {
  if (!r.HasRates()) return {};
  std::string text;
  if (r.aborted) {
    const int total = static_cast<int>(r.points.size());
    // With 12 of 48 points done this reads "point 13 of 48 (25% done)".
    text += FormatText("Stopped at point %d of %d (%d%% done): the points from there on were not calculated; the "
                       "statistics hold the points calculated, and no merit (IP, Combined) was formed.\n",
                       r.pointsDone + 1, total, 100 * r.pointsDone / std::max(total, 1));
  }
  if (r.meritDone) {
    text += FormatText("N\t%s       \t%s          \tRate        \tTotal        \tPurity       \tRateN       \tPurityN      "
                   "\tIP_N      \tCombined  \tWedgeAngle\n",
                   r.XName(), r.YName());
    for (std::size_t k = 0; k < r.points.size(); ++k) {
      const TargetWedgePoint& p = r.points[k];
      if (!(p.rate > 0)) continue;
      text += FormatText("%d\t%-10.3e\t%-10.3e\t%-10.3e\t%-10.3e\t%-10.3e\t%-10.3e\t%-10.3e\t%-10.3e\t%-10.3e\t%-10.3e\n",
                     static_cast<int>(k), p.x, p.y, p.rate, p.total, p.purity, p.rateN, p.purityN, p.IP, p.combined,
                     p.wedgeAngle);
    }
  }
  text += "\n=============== statistics ==================\n\n";
  text += FormatText("model    \tmaximum     \t%s    \t%s      \tindex\n", r.XName(), r.YName());
  // A figure that no point has (its tracker empty) is no value.
  auto statistics = [&text](const char* model, const s_extremum& t) {
    if (t.largest.index < 0)
      text += FormatText("%s\t-\t-\t-\t-\n", model);
    else
      text += FormatText("%s\t%-10.3e\t%-10.3e\t%-10.3e\t%d\n", model, t.largest.value, t.largest.x, t.largest.y,
                         t.largest.index);
  };
  statistics("Intensity", r.rateTracker);
  statistics("Purity   ", r.purityTracker);
  statistics("IP       ", r.ipTracker);
  statistics("Combined ", r.combinedTracker);
  // The last section shows rate, purity and IP at the point with the best Combined value, which
  // need not be the maxima listed above it. The index is negative when no merit was formed.
  const int best = r.combinedTracker.largest.index;
  if (best < 0) return text;
  const TargetWedgePoint& p = r.points[static_cast<std::size_t>(best)];
  text += "\n\n=============== for combined plot ==================\n\n";
  text += "model    \tIntensity     \tPurity     \tIP\n";
  text += FormatText("Combined \t%-10.3e\t%-10.3e\t%-10.3e\n", p.rate, p.purity, p.IP);
  return text;
}

// Fills the services that need no main window. The caller must still set enableChargeStates,
// resetFragment, setupChanged, calculateArea, calculateBeam and progress; calling an empty
// std::function throws std::bad_function_call.
TargetWedgeServices DefaultTargetWedgeServices() {
  TargetWedgeServices s;
  s.retune = [] { return CalcSettingFragmentTransport() >= 0; };
  s.retuneAroundBlock = RetuneAroundKeptBlock;
  s.optimiseChargeStates = [] { return OptimizeChargeStateCombination(nullptr, CurrentNucleus, true); };
  s.opticsWedgeAngles = [](BLOCK_Wedge& wedge) {
    BLOCK_Wedge_Dlg shape(&wedge);
    shape.ComputeAngleLimits();
    // A wedge that names no setting block still has its monochromatic angle (the optics to the
    // setting block are then the unit matrix; no achromatic angle).
    shape.settingBlock = wedge.GetCalculateForBlock();
    std::array<double, 2> angles = {kAngleNotFound, kAngleNotFound};
    // Slot 0 receives the achromatic angle and slot 1 the monochromatic one, the order
    // SetWedgeAngle indexes by.
    ComputeWedgeAnglesFromOptics(&angles[0], &angles[1], shape);
    return angles;
  };
  s.pause = [](unsigned ms) { win::Pause(ms); };
  // A steady clock does not jump when the system time is changed, so the elapsed time cannot run
  // backwards.
  const auto start = std::chrono::steady_clock::now();
  s.clockSeconds = [start] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  s.rateThreshold = MechanismOptions.minimalRate;
  return s;
}

TargetWedgeResults RunTargetWedgeGrid(const TargetWedgeRequest& request, const TargetWedgeServices& services,
                                      const std::array<double, 3>& weights) {
  TargetWedgeResults results = MakeTargetWedgeGrid(request.mode, request.x, request.y);
  {
    // The inner scope ends the calculation run before the merit is formed. A refused run returns
    // the empty grid: no points done and aborted still false.
    const CalculationRun run;
    if (run.Refused()) return results;
    TargetWedgeRun(request, services, results).Run();
  }
  ApplyTargetWedgeMerit(results, weights);
  return results;
}
