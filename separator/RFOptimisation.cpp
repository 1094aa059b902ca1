#include "separator/RFOptimisation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "numerics/GridMerit.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/FormatText.h"
#include "physics/LocaleFreeNumbers.h"
#include "separator/Block.h"
#include "separator/BlockKicker.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "settings/OptimisationSettings.h"

int RFOptimisationLastMode = -1;

BlockRef& RFOptimisationBlock() {
  static BlockRef block;
  return block;
}

bool RFOptimisationRunning() { return !RFOptimisationBlock().GetName().empty(); }

void ResetRFOptimisationLastMode() { RFOptimisationLastMode = -1; }

namespace {

constexpr double kTiny = 1e-50;
constexpr double kNone = -777.0;
constexpr int kDefaultFirstPoints = 20;
constexpr int kDefaultWidthPoints = 5;
constexpr int kPauseMs = 200;
constexpr std::size_t kLettersShown = 26;

// "Phase(deg)" or "Center(mm)" in the log's columns.
const char* ParameterColumn(int tuningMode) { return tuningMode == 0 ? "Phase(deg)" : "Center(mm)"; }

}  // namespace

void SetDefaultRFRanges(TwoWedgeSettingsRecord& record, double X, int tuningMode) {
  record.wedge1.minimum = 2.0;
  record.wedge1.maximum = X;
  if (tuningMode == 1) {
    record.target.minimum = -X;
    record.target.maximum = X;
  } else {
    record.target.minimum = 0.0;
    record.target.maximum = 180.0;
  }
  if (RFOptimisationLastMode == -1) {
    record.target.points = kDefaultFirstPoints;
    record.wedge1.points = kDefaultWidthPoints;
  }
}

void NormaliseRange(double& minimum, double& maximum) {
  if (minimum == maximum) maximum = minimum + 1.0;
  if (maximum < minimum) std::swap(minimum, maximum);
}

int PointCountFromText(const std::string& text) { return std::max(std::atoi(text.c_str()), 1); }

void ApplyRFOptimisationInput(TwoWedgeSettingsRecord& record, const RFOptimisationInput& input) {
  record.dP = std::atoi(input.dP.c_str());
  record.dN = std::atoi(input.dN.c_str());
  auto readGrid = [](ScanGrid& grid, const std::string& lo, const std::string& hi, const std::string& n) {
    grid.minimum = ReadLeadingNumber(lo);
    grid.maximum = ReadLeadingNumber(hi);
    NormaliseRange(grid.minimum, grid.maximum);
    grid.points = PointCountFromText(n);
    if (grid.points == 1) grid.maximum = grid.minimum;
  };
  readGrid(record.target, input.min1, input.max1, input.points1);
  readGrid(record.wedge1, input.min2, input.max2, input.points2);
  record.primaryBeam = input.primaryBeam ? 1 : 0;
  record.coefficients = {ReadLeadingNumber(input.WI), ReadLeadingNumber(input.WP), ReadLeadingNumber(input.WIP)};
}

RFOptimisationGrid RFOptimisationGridOf(const TwoWedgeSettingsRecord& record) {
  RFOptimisationGrid g;
  g.nT = std::max(record.target.points, 1);
  g.nW = std::max(record.wedge1.points, 1);
  g.min1 = record.target.minimum;
  g.max1 = record.target.maximum;
  g.min2 = record.wedge1.minimum;
  g.max2 = record.wedge1.maximum;
  g.step1 = GridStep(g.min1, g.max1, g.nT);
  g.step2 = GridStep(g.min2, g.max2, g.nW);
  return g;
}

RFOptimisationResults::RFOptimisationResults(const RFOptimisationGrid& g)
    : grid(g),
      parameter(g.Size(), 0.0),
      width(g.Size(), 0.0),
      rate(g.Size(), kNone),
      purity(g.Size(), kNone),
      IP(g.Size(), kNone),
      combined(g.Size(), kNone) {
  rateTracker.Reset();
  purityTracker.Reset();
  ipTracker.Reset();
  combinedTracker.Reset();
}

bool HasRFOptimisationResults(const RFOptimisationResults& r) {
  return !r.stopped && r.rateTracker.largest.value > kTiny && r.purityTracker.largest.value > kTiny;
}

std::string AnalyseRFOptimisation(RFOptimisationResults& r, const double weights[3], int tuningMode) {
  if (!HasRFOptimisationResults(r)) return {};
  const char* P = ParameterColumn(tuningMode);
  std::string log = FormatText(
      "N\t%s   \tSlits Width \tRate        \tPurity       \tRateN       \tPurityN      \tIP_N      \tCombined\n", P);
  const double maxRate = r.rateTracker.largest.value;
  const double maxPurity = r.purityTracker.largest.value;
  for (int k = 0; k < r.grid.Size(); ++k) {
    if (!(r.rate[k] > 0)) {
      r.IP[k] = r.combined[k] = kNone;
      continue;
    }
    const GridMerit m = GridMeritOf(r.rate[k], r.purity[k], maxRate, maxPurity, {weights[0], weights[1], weights[2]});
    const double rateN = m.rateN, purityN = m.purityN;
    r.IP[k] = m.IP;
    r.combined[k] = m.combined;
    r.combinedTracker.Update(r.combined[k], r.parameter[k], r.width[k], k);
    r.ipTracker.Update(r.IP[k], r.parameter[k], r.width[k], k);
    log += FormatText("%d\t%-10.3e\t%-10.3e\t%-10.3e\t%-10.3e\t%-10.3e\t%-10.3e\t%-10.3e\t%-10.3e\n", k, r.parameter[k],
                  r.width[k], r.rate[k], r.purity[k], rateN, purityN, r.IP[k], r.combined[k]);
  }
  log += "\n=============== statistics ==================\n\n";
  log += FormatText("model    \tmaximum     \t%s   \tSlits size  \tindex\n", P);
  auto statistics = [&](const char* format, const s_extremum& t) {
    log += FormatText(format, t.largest.value, t.largest.x, t.largest.y, t.largest.index);
  };
  statistics("Intensity\t%-10.3e\t%-10.3e\t%-10.3e\t%d\n", r.rateTracker);
  statistics("Purity   \t%-10.3e\t%-10.3e\t%-10.3e\t%d\n", r.purityTracker);
  statistics("IP       \t%-10.3e\t%-10.3e\t%-10.3e\t%d\n", r.ipTracker);
  statistics("Combined \t%-10.3e\t%-10.3e\t%-10.3e\t%d\n", r.combinedTracker);
  log += "\n\n=============== for combined plot ==================\n\n";
  log += "model    \tIntensity     \tPurity     \tIP\n";
  const int best = r.combinedTracker.largest.index;
  if (best >= 0) log += FormatText("Combined \t%-10.3e\t%-10.3e\t%-10.3e\n", r.rate[best], r.purity[best], r.IP[best]);
  r.analysed = true;
  return log;
}

const char* RFTuningPositionName(int position) {
  static const char* const names[] = {"0 (+/-)", "0 (-/+)", "Minimum", "Maximum", "manually (+/-)",
                                      "manually (-/+)"};
  return position >= 0 && position < 6 ? names[position] : "";
}

std::string RFConfigurationLetters() {
  std::string letters;
  BLOCK* stripper = LineStripper();
  for (BLOCK* b = stripper != nullptr ? stripper->GetNext() : nullptr; b != nullptr; b = b->GetNext()) {
    if (!b->IsAvailable()) continue;
    if (letters.size() == kLettersShown) return letters + "...";
    letters += b->GetLetter();
    if (b->GetType() == kBlockFaradayCup) break;
  }
  return letters;
}

std::vector<RFOptimisationMap> BuildRFOptimisationMaps(const RFOptimisationResults& r,
                                                       const TwoWedgeSettingsRecord& record, int tuningMode,
                                                       const std::string& tuningPositionName,
                                                       const std::string& reaction, const std::string& letters) {
  struct Criterion {
    const char* name;
    const std::vector<double>* values;
    const s_extremum* tracker;
  };
  const Criterion criteria[] = {{"Intensity", &r.rate, &r.rateTracker},
                                {"Purity", &r.purity, &r.purityTracker},
                                {"log10(I)*P", &r.IP, &r.ipTracker},
                                {"Combined", &r.combined, &r.combinedTracker}};
  const RFOptimisationGrid& g = r.grid;
  std::vector<RFOptimisationMap> maps;
  for (const Criterion& c : criteria) {
    RFOptimisationMap map;
    map.title = std::string("RF separator optimization plot: ") + c.name;
    map.values = *c.values;
    map.xLow = g.min1 - g.step1 / 2;
    map.xHigh = g.max1 + g.step1 / 2;
    map.yLow = std::max(g.min2 - g.step2 / 2, 0.0);
    map.yHigh = g.max2 + g.step2 / 2;
    map.xTitle = tuningMode == 0 ? "RF Phase shift(deg)" : "Slits Centre (mm)";
    map.markX = c.tracker->largest.x;
    map.markHalfX = g.step1 / 2;
    map.markY = c.tracker->largest.y;
    map.markHalfY = g.step2 / 2;
    map.header[0] = reaction + "    Config: " + letters;
    map.header[1] = FormatText("NofT=%d;  NofW=%d;      dP=%d;  dN=%d;      Weights: %.2f  %.2f  %.2f", g.nT, g.nW,
                           record.dP, record.dN, record.coefficients[0], record.coefficients[1],
                           record.coefficients[2]);
    map.header[2] = tuningMode == 1
                        ? "Tuning mode: find the PHASE SHIFT using the position value: " + tuningPositionName
                        : std::string("Tuning mode: find the POSITION value using the phase shift");
    maps.push_back(std::move(map));
  }
  return maps;
}

RFOptimisationResults RunRFOptimisation(const BlockRef& ref, const TwoWedgeSettingsRecord& record,
                                        const RFOptimisationServices& s) {
  RFOptimisationResults r(RFOptimisationGridOf(record));
  const CalculationRun run;
  if (run.Refused()) {
    r.stopped = true;
    return r;
  }
  const RFOptimisationGrid& g = r.grid;
  if (s.escapeWaiting && s.escapeWaiting()) StopRequested = true;
  const int Zhigh = s.fragmentZ + record.dP, Nhigh = s.fragmentN + record.dN;
  const int Zlow = std::max(s.fragmentZ - record.dP, 1), Nlow = std::max(s.fragmentN - record.dN, 1);
  const double threshold = std::max(s.rateThreshold, kTiny);
  const double start = s.clockSeconds();

  // The block as the line holds it now; null (and the user told) when it has gone.
  auto currentBlock = [&]() -> BLOCK_Kicker* {
    auto* kicker = dynamic_cast<BLOCK_Kicker*>(ref.Find());
    if (kicker == nullptr && !StopRequested) {
      StopRequested = true;
      if (s.blockGone) s.blockGone();
    }
    return kicker;
  };

  int step = 0;
  for (int c = 0; c < g.nT && !StopRequested; ++c) {
    for (int w = 0; w < g.nW && !StopRequested; ++w, ++step) {
      const int k = RFOptimisationGrid::Index(c, w, g.nW);
      if (step > 0 && s.progress) {
        s.progress(step * 100 / g.Size(), RemainingTimeText(step, g.Size(), s.clockSeconds() - start));
      }
      r.parameter[k] = g.min1 + c * g.step1;
      r.width[k] = g.min2 + w * g.step2;
      BLOCK_Kicker* block = currentBlock();
      if (block == nullptr) break;
      s_slit_one& slit = block->DeflectionSlit();
      slit.SetWidth(r.width[k]);
      if (block->TuningMode == 1) {
        slit.SetCentre(r.parameter[k]);
      } else {
        block->PhaseShift = r.parameter[k];
      }
      s.setupChanged();
      s.retune(*block);
      s.pause(kPauseMs);
      if (currentBlock() == nullptr) break;
      s.calculateArea(Zhigh, Nhigh, Zlow, Nlow);
      if (StopRequested || currentBlock() == nullptr) break;
      if (record.primaryBeam != 0) {
        s.calculatePrimaryBeam();
        if (StopRequested) break;
      }
      const double rate = s.fragmentRate();
      const double sum = s.sumOfRates();
      if (rate >= 0 && sum > threshold && rate < 1e50) r.rate[k] = rate;
      if (r.rate[k] > threshold) {
        r.purity[k] = r.rate[k] / sum;
        r.rateTracker.Update(r.rate[k], r.parameter[k], r.width[k], k);
        r.purityTracker.Update(r.purity[k], r.parameter[k], r.width[k], k);
      }
    }
  }
  r.stopped = StopRequested;
  return r;
}
