#pragma once
// What every comparison of the analytical transport with the Monte Carlo tracer does, in the
// tests of the two engines and in the program that measures the figures of the manual's limits
// page alike: the widths of a distribution or of a sample, as half their central 68.3 % (sigma
// for a Gaussian; the long tails of Moyal straggling draws do not weigh in) or as their r.m.s.;
// the analytical transport of one nucleus and the transmission of each block it gives; and a run
// of the tracer that counts the ions that reach and leave each block and keeps the values of the
// quantities asked for behind their blocks.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "distributions/distribution.h"
#include "montecarlo/MC_TransPlot.h"
#include "montecarlo/ParameterKinds.h"
#include "montecarlo/TraceParticle.h"
#include "models/NuclideCodeTables.h"
#include "physics/Globals.h"
#include "separator/Block.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "separator/CalcBlock.h"
#include "transport/NucleusTransmission.h"
#include "transport/records/CalcList.h"

inline constexpr double kCentralLowerQuantile = 0.158655;
inline constexpr double kCentralUpperQuantile = 0.841345;

// The value below which the share q of a sample lies (interpolated between its values).
inline double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const double u = q * static_cast<double>(v.size() - 1);
  const auto k = static_cast<std::size_t>(u);
  return v[k] + (u - static_cast<double>(k)) * (v[std::min(k + 1, v.size() - 1)] - v[k]);
}

// The value below which the share q of a distribution lies.
inline double Quantile(const distribution& d, double q) {
  const int n = d.GetLastIndex();
  std::vector<double> cumulative(static_cast<std::size_t>(n) + 1, 0.0);
  for (int i = 1; i <= n; ++i) {
    cumulative[static_cast<std::size_t>(i)] =
        cumulative[static_cast<std::size_t>(i) - 1] +
        (std::max(d.GetValue(i - 1), 0.0) + std::max(d.GetValue(i), 0.0)) / 2;
  }
  const double c = q * cumulative.back();
  for (int i = 1; i <= n; ++i) {
    const double above = cumulative[static_cast<std::size_t>(i)];
    if (above >= c) {
      const double below = cumulative[static_cast<std::size_t>(i) - 1];
      const double share = above > below ? (c - below) / (above - below) : 0.0;
      return d.GetBinX(i - 1) + share * (d.GetBinX(i) - d.GetBinX(i - 1));
    }
  }
  return d.GetBinX(n);
}

template <typename Values>
double CentralWidth(const Values& values) {
  return (Quantile(values, kCentralUpperQuantile) - Quantile(values, kCentralLowerQuantile)) / 2;
}

template <typename Values>
double Median(const Values& values) {
  return Quantile(values, 0.5);
}

inline double Mean(const std::vector<double>& v) {
  double sum = 0;
  for (double x : v) sum += x;
  return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

inline double RmsWidth(const std::vector<double>& v) {
  const double mean = Mean(v);
  double sum = 0;
  for (double x : v) sum += (x - mean) * (x - mean);
  return v.empty() ? 0 : std::sqrt(sum / static_cast<double>(v.size()));
}

// The analytical transport of nucleus (Z, N) through the line as the all-nuclei command runs it:
// its record, or none when the transport ended the line before keeping one.
inline const Ccalc* TransportedRecord(int Z, int N) {
  SetIsoTableCode(Creglage(Z, N), 3);
  CurrentNucleus = Creglage(Z, N);
  CalcNucleusTransmission(nullptr, 0, false);
  return CalcList.Last() < 0 ? nullptr : CalcList.At(CalcList.Last());
}

// The transmission of each block of the record's line from the target on, up to the block at
// (or to the end of the line).
inline std::vector<double> BlockTransmissions(const Ccalc& record, const BLOCK* at = nullptr) {
  std::vector<double> transmissions;
  for (BLOCK* b = BlockLine.first; b != nullptr; b = NextActiveNonFitBlock(b)) {
    transmissions.push_back(record.GetResult(b->GetFirstColumn()));
    if (b == at) break;
  }
  return transmissions;
}

// A quantity the tracer measures behind a block (a kind of montecarlo/ParameterKinds.h).
struct TracerProbe {
  const BLOCK* block;
  int kind;
};

// What a run of the tracer gives up to its last block: of each block from the target on, the
// ions that reached it and those that left it, and of each probe the values of the ions that
// passed its block.
struct TracedIons {
  int events = 0;
  std::vector<std::int64_t> arrivals;
  std::vector<std::int64_t> passed;
  std::vector<std::vector<double>> values;

  std::size_t Blocks() const { return arrivals.size(); }
  // The i-th block's transmission, and its relative binomial error.
  double Transmission(std::size_t i) const {
    return arrivals[i] > 0 ? static_cast<double>(passed[i]) / static_cast<double>(arrivals[i]) : 0.0;
  }
  double TransmissionError(std::size_t i) const {
    const double t = Transmission(i);
    return t > 0 ? std::sqrt((1 - t) / (t * static_cast<double>(arrivals[i]))) : 1.0;
  }
};

// Runs the tracer for nucleus (Z, N) with the events through the line up to the block last.
// The tracer's random source and settings are the caller's.
inline TracedIons TraceIons(int Z, int N, BLOCK* last, int events, const std::vector<TracerProbe>& probes = {}) {
  TransPlot_component x;
  TransPlot_component y;
  InitTransPlotComponent(x, kKindX, last, LineStripper(), last);
  InitTransPlotComponent(y, kKindXAngle, last, LineStripper(), last);
  MC_TransPlot r(Ccalc(Z, N), 0, x, y, nullptr, false, false);
  for (const TracerProbe& probe : probes) r.readKinds |= 1u << probe.kind;
  TracedIons traced;
  traced.events = events;
  traced.values.resize(probes.size());
  const int init = r.InitIsotope();
  if (init != kInitReady && init != kInitBeamItself) return traced;
  ResetLossCounters();
  // An ion that a layer stops is stored at the layer before it is lost there: a probe keeps the
  // values of the ions that its block's counter lets through in the event.
  std::vector<BLOCK*> probeBlocks;
  for (const TracerProbe& probe : probes) {
    BLOCK* b = BlockLine.first;
    while (b != nullptr && b != probe.block) b = b->GetNext();
    probeBlocks.push_back(b);
  }
  auto passedAt = [&probeBlocks](std::size_t k) {
    return probeBlocks[k] != nullptr ? probeBlocks[k]->GetLossCounters().Entered(1) : 0;
  };
  std::vector<std::int64_t> passedBefore(probes.size());
  for (int i = 0; i < events; ++i) {
    for (std::size_t k = 0; k < probes.size(); ++k) passedBefore[k] = passedAt(k);
    double u = 0;
    double v = 0;
    TraceParticle(r, u, v);
    for (std::size_t k = 0; k < probes.size(); ++k) {
      if (probeBlocks[k] != nullptr && passedAt(k) == passedBefore[k]) continue;
      const double value = r.ValueAtBlock(*probes[k].block, probes[k].kind);
      if (value != kMonteCarloNoValue) traced.values[k].push_back(value);
    }
  }
  for (BLOCK* b = BlockLine.first; b != nullptr; b = NextActiveNonFitBlock(b)) {
    traced.arrivals.push_back(b->GetLossCounters().Entered(0));
    traced.passed.push_back(b->GetLossCounters().Entered(1));
    if (b == last) break;
  }
  return traced;
}
