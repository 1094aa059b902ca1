// The pane's Monte Carlo trackers: the set of per-isotope trackers of a transmission run with
// their weights and per-tracker sums, and the envelope that one traced ion fills along the line.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "distributions/distribution.h"
#include "distributions/distribution2P.h"
#include "montecarlo/MonteCarloSettings.h"
#include "montecarlo/MonteCarloTracker.h"
#include "physics/Cproj.h"
#include "physics/Globals.h"
#include "platform/owl/Window.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Progress.h"
#include "platform/win/StatusText.h"
#include "plot/pane/PlotPane.h"
#include "separator/Block.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "separator/CalcBlock.h"
#include "settings/MechanismOptions.h"
#include "transport/TransportDriver.h"
#include "transport/records/Ccalc.h"

namespace {

constexpr double kTinyWeight = 1e-50;

template <typename... Values>
std::string Format(const char* format, Values... values) {
  char text[160];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

bool IsSecondaryReaction(int mechanism) { return mechanism >= 9 && mechanism <= 11; }

// The weight of a tracker's isotope in a yield run: its rate share behind the target.
double TrackerWeight(const MonteCarloTracker& tracker) {
  const Ccalc* record = tracker.ResultRecord();
  if (!record) return 1.0;
  const double transmission = record->GetResult(kColumnTotalTransmission);
  if (!(transmission > kTinyWeight)) return 0.0;
  const int c = BlockLine.target ? BlockLine.target->GetFirstColumn() : 0;
  double w = record->GetResult(kColumnRate) * record->GetResult(kColumnEnergyDeviation + c) / transmission;
  if (IsSecondaryReaction(record->GetReactionMechanism())) w *= record->GetResult(c);
  return w;
}

// Transports the record once with the settings' mechanism set to the record's.
void TransportTrackerNucleus(Ccalc& record) {
  const int savedMechanism = MechanismOptions.reaction;
  MechanismOptions.reaction = record.GetReactionMechanism();
  TransportNucleus(record, nullptr, nullptr, true, false);
  MechanismOptions.reaction = savedMechanism;
}

// Distance [m] along the line measured from the exit of the stripper-after-target block.
double LineStart() { return BlockLine.stripper ? BlockLine.stripper->GetExitPosition() : 0.0; }

// The available block that holds distance x of the line, and the distance inside it.
const BLOCK* BlockAtDistance(double x, double& inside) {
  const double start = LineStart();
  const BLOCK* b = BlockLine.stripper ? NextActiveNonFitBlock(BlockLine.stripper) : nullptr;
  for (; b; b = NextActiveNonFitBlock(b)) {
    const double entrance = b->GetEntrancePosition() - start;
    const double length = b->GetLength(false);
    if (length > 0 && x >= entrance && x <= entrance + length) {
      inside = x - entrance;
      return b;
    }
  }
  return nullptr;
}

// Whether b is ref or lies after it in the line.
bool IsAtOrAfter(const BLOCK* b, const BLOCK* ref) {
  if (!b) return false;
  for (const BLOCK* p = ref; p; p = p->GetNext())
    if (p == b) return true;
  return false;
}

// Which trajectory coordinates the quantity code needs.
struct NeededCoordinates {
  bool x = false, xAngle = false, y = false, yAngle = false;
};

NeededCoordinates CoordinatesOfCode(int q, bool bore) {
  NeededCoordinates need;
  need.x = q == 0 || q == 5 || bore;
  need.xAngle = q == 1 || q == 6;
  need.y = q == 2 || q == 5 || bore;
  need.yAngle = q == 3 || q == 6;
  return need;
}

bool Known(double v) { return v != kMonteCarloNoValue; }

// (a, b) turned by the angle [deg].
void Rotate(double& a, double& b, double degrees) {
  const double t = degrees * M_PI / 180.0;
  const double c = std::cos(t), s = std::sin(t);
  const double a2 = a * c - b * s;
  b = a * s + b * c;
  a = a2;
}

}  // namespace

int TMyPlot::InitMcTrackers(int n) {
  FreeMcTrackers();
  if (n < 1) return n;
  mcTrackerCapacity = n;
  mcTrackers.resize(static_cast<std::size_t>(n));
  mcTrackerCount = 0;
  for (auto* sum : {&mcWeights, &mcSumX, &mcSumY, &mcCounts, &mcSum4})
    *sum = std::make_unique<distribution>(0, n, n);
  mcWeights2 = std::make_unique<distribution2P>(n);
  return 1;
}

void TMyPlot::FreeMcTrackers() {
  mcTrackers.clear();
  mcTrackerCount = mcTrackerCapacity = 0;
  for (auto* sum : {&mcWeights, &mcSumX, &mcSumY, &mcCounts, &mcSum4}) sum->reset();
  mcWeights2.reset();
  mcWeightSum = 0;
}

int TMyPlot::AddMcTracker(MonteCarloTracker* tracker) {
  std::unique_ptr<MonteCarloTracker> owned(tracker);
  if (mcTrackerCount >= mcTrackerCapacity) return -1;
  if (!owned) return -2;
  Ccalc* record = owned->ResultRecord();
  if (record)
    owned->SetCrossSections(record->GetResult(kColumnCrossSectionTarget),
                            record->GetResult(kColumnCrossSectionStripper));
  else
    owned->SetCrossSections(1.0, 1.0);
  if (record && (mcInitMode == 0 || mcInitMode == 2) && BlockLine.target) TransportTrackerNucleus(*record);

  const double w = TrackerWeight(*owned);
  mcWeightSum += w;
  mcWeights->SetBinValue(mcTrackerCount + 1, w);
  mcRateFactor = GlobalProjectile.GetIntensity(kIntensityPps) / std::max(mcWeightSum, kTinyWeight);
  mcTrackers[static_cast<std::size_t>(mcTrackerCount)] = std::move(owned);
  return ++mcTrackerCount;
}

int TMyPlot::InitializeMcTrackers(TWindow* parent, const std::function<bool(int i, int n)>& stopped) {
  ResetLossCounters();
  win::Progress gauge("Isotopes for MC");
  gauge.SetPercent(0);
  const int count = mcTrackerCount;
  for (int i = 0; i < count; ++i) {
    if (i % 25 == 0) {
      gauge.SetStatusText(Format("Initialization: %d from %d", i + 1, count));
      gauge.SetPercent((100 * i + 100) / count);
    }
    if ((i + 1) % 50 == 0)
      ShowStatusText(Format(
          "Initialization %d. Sometimes the Counter is stocked. Do not panic! Check CPU for speed",
          i + 1));
    if (stopped && stopped(i, count)) return -(i + 1);
    const int r = mcTrackers[static_cast<std::size_t>(i)]->InitIsotope();
    if (r < 0) {
      win::MessageBox(parent ? parent->GetHandle() : nullptr,
                      "MC array initialization error! Please contact ORSO++ authors. Sorry",
                      Format("Error = %d", r), win::MB_OK | win::MB_ICONSTOP);
      return -(i + 1);
    }
  }
  if (mcWeights2 && mcWeights) mcWeights2->FillFromBins(2, false, *mcWeights);
  return count;
}

void TMyPlot::SetTrackersRayFileFlag(bool writes) {
  for (int i = 0; i < mcTrackerCount; ++i) mcTrackers[static_cast<std::size_t>(i)]->SetRayFileFlag(writes);
}

MonteCarloTracker* TMyPlot::GetMcPlot(int index) const {
  if (index < 0 || index >= mcTrackerCount) return nullptr;
  return mcTrackers[static_cast<std::size_t>(index)].get();
}

int TMyPlot::ChooseMcTracker() const {
  if (mcTrackerCount < 1) return -1;
  if (mcSettingsWord && mcWeights2)
    return std::clamp(static_cast<int>(mcWeights2->Sample()), 0, mcTrackerCount - 1);
  return mcGenerated % mcTrackerCount;
}

void TMyPlot::CreateEnvelope(double xmin, double xmax, int n) {
  FreeEnvelope();
  if (xmin <= 0) xmin = 1e-5;
  envelope = std::make_unique<distribution>(xmin, xmax, n, "Env", "m");
}

void TMyPlot::FreeEnvelope() { envelope.reset(); }

int TMyPlot::TraceEnvelopeRay(MonteCarloTracker& tracker) {
  if (!envelope) return 0;
  double px = 0, py = 0;
  const int result = tracker.TraceParticle(px, py);
  const bool showAll = MonteCarloOptions.envelopeShow != 0;
  if (!showAll && result < 0) return 0;
  const BLOCK* last = tracker.LastBlockReached();
  if (!last) return 0;

  const int lastIndex = envelope->GetLastIndex();
  const double end = last->GetExitPosition() - LineStart();
  const double reach = (end - envelope->GetXMin()) / envelope->GetBinWidth();
  const int n = reach > 0 ? std::min(static_cast<int>(reach), lastIndex) : 0;

  int q = tracker.PlotCodeX();
  if (q == kMonteCarloLengthCode) q = tracker.PlotCodeY();
  const bool bore = MonteCarloOptions.useBore != 0;
  const NeededCoordinates need = CoordinatesOfCode(q, bore);

  // Every point up to n lies within the traced part of the line: point n is computed like the
  // others, so that no point of an earlier ion stays behind.
  for (int i = 0; i <= n; ++i) {
    double inside = 0;
    const BLOCK* block = BlockAtDistance(envelope->GetBinX(i), inside);
    if (!block) {
      envelope->SetBinValue(i, kMonteCarloNoValue);
      continue;
    }
    const double angle = block->GetCumulativeRotation();
    const bool rotated = MonteCarloOptions.xyOrientation == 0 && angle != 0;
    const auto read = [&](bool wanted, TrajectoryCoordinate c) {
      return wanted ? tracker.TrajectoryAt(*block, inside, c) : 0.0;
    };
    double x = read(need.x || (rotated && need.y), TrajectoryCoordinate::kX);
    double xa = read(need.xAngle || (rotated && need.yAngle), TrajectoryCoordinate::kXAngle);
    double y = read(need.y || (rotated && need.x), TrajectoryCoordinate::kY);
    double ya = read(need.yAngle || (rotated && need.xAngle), TrajectoryCoordinate::kYAngle);
    if (bore && !(Known(x) && Known(y))) {
      envelope->SetBinValue(i, kMonteCarloNoValue);
      continue;
    }
    if (bore && !tracker.PassesAperture(*block, x, y) && !showAll && result >= 0) return 0;
    if (!Known(x) || !Known(xa) || !Known(y) || !Known(ya)) {
      envelope->SetBinValue(i, kMonteCarloNoValue);
      continue;
    }
    if (rotated) {
      Rotate(x, y, angle);
      Rotate(xa, ya, angle);
    }
    double value = kMonteCarloNoValue;
    switch (q) {
      case 0: value = x; break;
      case 1: value = xa; break;
      case 2: value = y; break;
      case 3: value = ya; break;
      case 5: value = std::hypot(x, y); break;
      case 6: value = std::hypot(xa, ya); break;
      default: {
        const BLOCK* before = PrevActiveNonFitBlock(block);
        const BLOCK* at = IsAtOrAfter(before, BlockLine.stripper) ? before : BlockLine.stripper;
        value = at ? tracker.ValueAtBlock(*at, q) : kMonteCarloNoValue;
      }
    }
    envelope->SetBinValue(i, value);
  }
  if (n + 1 <= lastIndex) envelope->SetBinValue(n + 1, kMonteCarloNoValue);
  return 1;
}
