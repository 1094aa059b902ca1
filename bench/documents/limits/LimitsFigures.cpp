#include "bench/documents/limits/LimitsFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>

#include "montecarlo/MonteCarloSettings.h"
#include "numerics/RandomSource.h"
#include "physics/Celement.h"
#include "physics/Kinematics.h"
#include "separator/BlockCompound.h"
#include "tests/montecarlo/engines/EngineRuns.h"
#include "transport/RangeDistribution.h"
#include "transport/RunState.h"

namespace {

// Resamples of the tracer's values that give the statistical error of a width.
constexpr int kResamples = 40;

// The tracer's seed of a run: a hash of its name, so that a run draws the same ions wherever it
// stands in the table and whichever share of the table a process measures.
std::int32_t SeedOf(const std::string& name) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  return static_cast<std::int32_t>(hash & 0x7fffffff) | 1;
}

// The place of the block in the line from the target on (the target 0).
std::size_t PlaceInLine(const BLOCK* block) {
  std::size_t place = 0;
  for (BLOCK* b = BlockLine.first; b != nullptr && b != block; b = NextActiveNonFitBlock(b)) ++place;
  return place;
}

const distribution& AnalyticalDistribution(BLOCK& block, int kind) {
  switch (kind) {
    case kKindMomentum: return *block.GetExitMomentum();
    case kKindXAngle: return *block.GetComponentX().o_A;
    case kKindY: return *block.GetComponentY().oc_S;
    case kKindYAngle: return *block.GetComponentY().o_A;
    default: return *block.GetComponentX().oc_S;
  }
}

// The share of the distribution's area below x (trapezoids, the density linear between its
// points), whichever way its abscissa runs.
double ShareBelow(const distribution& d, double x) {
  double below = 0;
  double total = 0;
  for (int i = 0; i < d.GetLastIndex(); ++i) {
    double a = d.GetBinX(i), b = d.GetBinX(i + 1);
    double fa = d.GetValue(i), fb = d.GetValue(i + 1);
    if (a > b) {
      std::swap(a, b);
      std::swap(fa, fb);
    }
    total += (fa + fb) / 2 * (b - a);
    if (x <= a) continue;
    const double end = std::min(x, b);
    const double fEnd = fa + (fb - fa) * (end - a) / (b - a);
    below += (fa + fEnd) / 2 * (end - a);
  }
  return total > 0 ? below / total : 0;
}

double MeanSquare(const distribution& d) { return std::pow(d.GetMeanFresh(), 2) + std::pow(d.GetSigmaFresh(), 2); }

// The spread of a statistic of the values over resamples of them.
double ResampledError(const std::vector<double>& values, const std::function<double(const std::vector<double>&)>& statistic,
                      std::uint32_t seed) {
  if (values.size() < 2) return 0;
  std::mt19937 draw(seed);
  std::uniform_int_distribution<std::size_t> pick(0, values.size() - 1);
  std::vector<double> resample(values.size());
  double sum = 0;
  double sumSquares = 0;
  for (int r = 0; r < kResamples; ++r) {
    for (double& v : resample) v = values[pick(draw)];
    const double s = statistic(resample);
    sum += s;
    sumSquares += s * s;
  }
  const double mean = sum / kResamples;
  return std::sqrt(std::max(sumSquares / kResamples - mean * mean, 0.0));
}

// The relative error of a share f of n ions.
double BinomialError(double f, std::size_t n) {
  return f > 0 && n > 0 ? std::sqrt((1 - f) / (f * static_cast<double>(n))) : 1.0;
}

const char* KindName(int kind) {
  switch (kind) {
    case kKindMomentum: return "p";
    case kKindXAngle: return "x'";
    case kKindY: return "y";
    case kKindYAngle: return "y'";
    default: return "x";
  }
}

std::string QuantityName(const Measure& m) {
  switch (m.quantity) {
    case Quantity::kThrough: return "through";
    case Quantity::kShare: return "share";
    case Quantity::kPathExcess: return "path-1";
    case Quantity::kRate: return "rate";
    case Quantity::kThickness: return "mg/cm2";
    case Quantity::kEnergy: return "MeV/u";
    case Quantity::kLeaving: return "left";
    case Quantity::kDepthBeyond: return "beyond";
    case Quantity::kDepthWidth: return "depth-rms";
    case Quantity::kShareBelow:
    case Quantity::kShareAbove: {
      char name[32];
      std::snprintf(name, sizeof name, "%s%c%g", KindName(m.kind), m.quantity == Quantity::kShareBelow ? '<' : '>',
                    m.edge);
      return name;
    }
    default: break;
  }
  const char* statistic = m.quantity == Quantity::kCentre     ? " median"
                          : m.quantity == Quantity::kRmsWidth ? " rms"
                                                              : " cw";
  return std::string(KindName(m.kind)) + statistic;
}

// The analytical value of a measure at its block, read right after the nucleus's transport.
double AnalyticalValue(const Ccalc& record, const Measure& m, BLOCK& block) {
  switch (m.quantity) {
    case Quantity::kThrough: {
      double through = 1;
      for (double t : BlockTransmissions(record, &block)) through *= t;
      return through;
    }
    case Quantity::kShare: return record.GetResult(block.GetFirstColumn());
    case Quantity::kCentralWidth: return CentralWidth(AnalyticalDistribution(block, m.kind));
    case Quantity::kRmsWidth: return AnalyticalDistribution(block, m.kind).GetSigmaFresh();
    case Quantity::kCentre: return Median(AnalyticalDistribution(block, m.kind));
    case Quantity::kShareBelow: return ShareBelow(AnalyticalDistribution(block, m.kind), m.edge);
    case Quantity::kShareAbove: return 1 - ShareBelow(AnalyticalDistribution(block, m.kind), m.edge);
    case Quantity::kPathExcess:
      return 1e-6 * (MeanSquare(*block.GetComponentX().o_A) + MeanSquare(*block.GetComponentY().o_A)) / 2;
    case Quantity::kRate: return record.GetResult(kColumnRate);
    case Quantity::kThickness: {
      const auto* layer = dynamic_cast<const BLOCK_Compound*>(&block);
      return layer != nullptr ? layer->GetThickness() : 0;
    }
    case Quantity::kEnergy: return EnergyFromMomentum(record, block.GetExitMomentum()->GetMeanFresh(), 0);
    case Quantity::kLeaving: {
      const auto* layer = dynamic_cast<const BLOCK_Compound*>(&block);
      return layer != nullptr ? layer->GetUnstoppedFactor() : 0;
    }
    case Quantity::kDepthBeyond:
    case Quantity::kDepthWidth: return 0;  // DepthValue, after the other values
  }
  return 0;
}

// The share of the record's depth distribution in the block beyond its thickness, or the
// distribution's r.m.s. width [mg/cm2] uncut. It transports the record again.
double DepthValue(const Ccalc& record, BLOCK& block, Quantity quantity) {
  ScratchCalc = record;
  distribution depth(0, 1, -1);
  double rate = 0;
  if (quantity == Quantity::kDepthBeyond)
    return 1 - RangeDistributionInBlock(&block, -1, depth, rate, false, false, rangeStragglingMode);
  RangeDistributionInBlock(&block, -1, depth, rate, true, false, rangeStragglingMode);
  const auto* layer = dynamic_cast<const BLOCK_Compound*>(&block);
  if (layer == nullptr || layer->GetMaterial().GetThickness() <= 0) return 0;
  return depth.GetSigmaFresh() * layer->GetThickness() / layer->GetMaterial().GetThickness();  // [its unit -> mg/cm2]
}

bool AnalyticalOnly(const Measure& m) {
  switch (m.quantity) {
    case Quantity::kRate:
    case Quantity::kThickness:
    case Quantity::kEnergy:
    case Quantity::kLeaving:
    case Quantity::kDepthBeyond:
    case Quantity::kDepthWidth: return true;
    default: return false;
  }
}

// The tracer's probes of a measure.
std::vector<TracerProbe> ProbesOf(const Measure& m, const BLOCK* block) {
  if (AnalyticalOnly(m)) return {};
  switch (m.quantity) {
    case Quantity::kThrough:
    case Quantity::kShare: return {};
    case Quantity::kPathExcess: return {{block, kKindXAngle}, {block, kKindYAngle}};
    default: return {{block, m.kind}};
  }
}

// The tracer's value of a measure and its statistical error (relative, or absolute for a centre),
// from the probes' values (the first of them at probe).
void MonteCarloValue(const TracedIons& traced, const Measure& m, std::size_t place, std::size_t probe,
                     std::uint32_t seed, FigureRow& row) {
  if (AnalyticalOnly(m)) {
    row.monteCarlo = row.compared = row.error = std::nan("");
    return;
  }
  switch (m.quantity) {
    case Quantity::kThrough: {
      // Losses in the target are booked at the target: the shares of the blocks multiply.
      row.monteCarlo = 1;
      for (std::size_t i = 0; i <= place; ++i) row.monteCarlo *= traced.Transmission(i);
      row.ions = static_cast<long>(traced.passed[place]);
      row.error = BinomialError(row.monteCarlo, static_cast<std::size_t>(traced.events));
      return;
    }
    case Quantity::kShare:
      row.monteCarlo = traced.Transmission(place);
      row.error = traced.TransmissionError(place);
      row.ions = static_cast<long>(traced.passed[place]);
      return;
    case Quantity::kPathExcess: {
      const std::vector<double>& x = traced.values[probe];
      const std::vector<double>& y = traced.values[probe + 1];
      std::vector<double> excess(std::min(x.size(), y.size()));
      for (std::size_t i = 0; i < excess.size(); ++i) excess[i] = 1e-6 * (x[i] * x[i] + y[i] * y[i]) / 2;
      row.monteCarlo = Mean(excess);
      row.error = excess.empty() ? 1.0 : RmsWidth(excess) / std::sqrt(static_cast<double>(excess.size())) / row.monteCarlo;
      row.ions = static_cast<long>(excess.size());
      return;
    }
    case Quantity::kShareBelow:
    case Quantity::kShareAbove: {
      const std::vector<double>& values = traced.values[probe];
      const bool below = m.quantity == Quantity::kShareBelow;
      row.ions = std::count_if(values.begin(), values.end(), [&](double v) { return below ? v < m.edge : v > m.edge; });
      row.monteCarlo = values.empty() ? 0 : static_cast<double>(row.ions) / static_cast<double>(values.size());
      row.error = BinomialError(row.monteCarlo, values.size());
      return;
    }
    default: break;
  }
  const std::vector<double>& values = traced.values[probe];
  row.ions = static_cast<long>(values.size());
  const auto statistic = [&m](const std::vector<double>& v) {
    switch (m.quantity) {
      case Quantity::kRmsWidth: return RmsWidth(v);
      case Quantity::kCentre: return Median(v);
      default: return CentralWidth(v);
    }
  };
  row.monteCarlo = statistic(values);
  row.error = ResampledError(values, statistic, seed);
  if (m.quantity != Quantity::kCentre) row.error = row.monteCarlo != 0 ? row.error / row.monteCarlo : 1.0;
}

}  // namespace

std::vector<FigureRow> MeasureRun(LimitsModel& model, const FigureRun& run, double eventScale, std::string& error) {
  if (std::optional<std::string> fault = model.Open(run.document, run.changes, run.Z, run.N)) {
    error = *fault;
    return {};
  }
  // The analytical values first: the blocks' distributions are those of the last transport.
  const Ccalc* record = TransportedRecord(run.Z, run.N);
  if (record == nullptr) {
    error = "the transport kept no result";
    return {};
  }
  const std::string nucleus = Celement(run.Z, run.N).GetName(0);
  std::vector<FigureRow> rows;
  std::vector<TracerProbe> probes;
  std::vector<std::size_t> firstProbe;
  BLOCK* last = LineStripper();
  for (const Measure& m : run.measures) {
    BLOCK* block = BlockFromStripper(m.block);
    if (block == nullptr) {
      error = "no block at place " + std::to_string(m.block);
      return {};
    }
    if (PlaceInLine(block) > PlaceInLine(last)) last = block;
    FigureRow row;
    row.key = MeasureKey(run, m);
    row.nucleus = nucleus;
    row.quantity = QuantityName(m);
    row.block = block->GetName();
    row.analytical = AnalyticalValue(*record, m, *block);
    rows.push_back(row);
    firstProbe.push_back(probes.size());
    for (const TracerProbe& p : ProbesOf(m, block)) probes.push_back(p);
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Quantity q = run.measures[i].quantity;
    if (q == Quantity::kDepthBeyond || q == Quantity::kDepthWidth)
      rows[i].analytical = DepthValue(*record, *BlockFromStripper(run.measures[i].block), q);
  }

  MonteCarloOptions.detectorResolution = 0;
  MonteCarloOptions.spatialResolution = 0;
  const std::int32_t seed = SeedOf(run.name);
  FixedSeedRandomSource random(seed);
  const ScopedRandomSource scope(random);
  const int events = std::max(1, static_cast<int>(std::lround(run.events * eventScale)));
  const TracedIons traced = TraceIons(run.Z, run.N, last, events, probes);
  if (traced.Blocks() == 0) {
    error = "the tracer cannot start the nucleus";
    return {};
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Measure& m = run.measures[i];
    FigureRow& row = rows[i];
    MonteCarloValue(traced, m, PlaceInLine(BlockFromStripper(m.block)), firstProbe[i], static_cast<std::uint32_t>(seed),
                    row);
    if (AnalyticalOnly(m)) continue;
    if (m.quantity == Quantity::kCentre) {
      row.compared = row.monteCarlo - row.analytical;
    } else {
      row.compared = row.analytical != 0 ? row.monteCarlo / row.analytical : 0;
      row.error *= row.compared;
    }
  }
  return rows;
}

std::string MeasureKey(const FigureRun& run, const Measure& m) {
  std::string quantity = QuantityName(m);
  std::replace(quantity.begin(), quantity.end(), ' ', '-');
  return run.name + ":" + quantity + "@" + (m.block < 0 ? std::string("end") : std::to_string(m.block));
}

std::string FigureTableHead() {
  char line[200];
  std::snprintf(line, sizeof line, "%-40s %-6s %-8s %-10s %11s %11s %8s %7s %8s", "key", "ion", "quantity", "behind",
                "analytical", "MonteCarlo", "MC/AN", "+-", "ions");
  return line;
}

std::string FigureTableLine(const FigureRow& row) {
  char line[300];
  if (std::isnan(row.monteCarlo)) {
    std::snprintf(line, sizeof line, "%-40s %-6s %-8s %-10s %11.6g %11s %8s %7s %8s", row.key.c_str(), row.nucleus.c_str(),
                  row.quantity.c_str(), row.block.c_str(), row.analytical, "-", "-", "-", "-");
    return line;
  }
  std::snprintf(line, sizeof line, "%-40s %-6s %-8s %-10s %11.6g %11.6g %8.3f %7.3f %8ld", row.key.c_str(),
                row.nucleus.c_str(), row.quantity.c_str(), row.block.c_str(), row.analytical, row.monteCarlo,
                row.compared, row.error, row.ions);
  return line;
}
