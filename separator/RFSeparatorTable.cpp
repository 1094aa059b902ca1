#include "separator/RFSeparatorTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "numerics/PolynomialFit.h"
#include "physics/Angles.h"
#include "physics/Creglage.h"
#include "physics/FormatText.h"
#include "physics/Kinematics.h"
#include "physics/NumberText.h"
#include "separator/BlockKicker.h"
#include "separator/BlockLine.h"
#include "separator/LineTrace.h"
#include "separator/RFTiming.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The position at the block's end, or NaN for an arrival time the trace did not reach.
double PositionAt(BLOCK_Kicker& block, const Creglage& ion, double E, double t, double angle) {
  return IsKnownTime(t) ? block.DeflectionAtExit(ion, E, t, angle) : kNaN;
}

// Smallest and largest of the curves' points.
void WidenToCurves(const std::vector<std::unique_ptr<distribution>>& curves, double& low, double& high) {
  for (const auto& curve : curves) {
    for (int i = 0; i <= curve->GetLastIndex(); ++i) {
      low = std::min(low, curve->GetValue(i));
      high = std::max(high, curve->GetValue(i));
    }
  }
}

}  // namespace

RFSeparatorColumns RFSeparatorColumnsOf(double E, double dE, double T, double dT) {
  RFSeparatorColumns c;
  c.energy = {std::max(E - dE, 0.0), E, E + dE};
  c.time = {T + dT, T, std::max(T - dT, 0.0)};
  return c;
}

RFTraceAtBlock TraceToRFBlock(const Creglage& fragment, BLOCK_Kicker& block) {
  LineTraceRequest request(fragment);
  request.blocks.timeStartBlock = LineTarget();
  request.blocks.timeStopBlock = &block;
  request.blocks.energyAtBlock = &block;
  TraceAlongLine(request);
  const TraceResults& r = request.results;
  if (r.energy == kNotTraced || r.timeOfFlight == kNotTraced) {
    return {kNotTraced, kNotTraced, kNotTraced, kNotTraced};
  }
  return {r.energy, r.energySpread, r.timeOfFlight, r.halfTimeSpread};
}

bool IsKnownTime(double t) { return t != kNotTraced && std::isfinite(t); }

RFSeparatorTable ComputeRFSeparatorTable(BLOCK_Kicker& block, const Creglage& fragment,
                                         const RFSeparatorColumns& columns) {
  RFSeparatorTable table;
  table.columns = columns;
  const double omega = block.GetOmega();
  const double phi = DegToRad(block.PhaseShift);
  std::array<double, 3> momentum{};
  bool fittable = true;
  for (int i = 0; i < 3; ++i) {
    const double t = columns.time[i];
    table.phase[i] = IsKnownTime(t) ? RadToDeg(RFArrivalPhase(t, omega, phi)) : kNaN;
    table.position[i] = PositionAt(block, fragment, columns.energy[i], t, 0.0);
    momentum[i] = MomentumFromEnergy(fragment, columns.energy[i], 0);  // [MeV/c]
    fittable = fittable && std::isfinite(table.position[i]);
  }
  table.reducedDispersion = kNaN;
  double coef[2] = {0, 0};
  double relativeError = 0, rms = 0;
  if (fittable && PolynomialFit(momentum.data(), table.position.data(), nullptr, coef, 3, 1, kFitLinear,
                                relativeError, rms) == 1) {
    table.reducedDispersion = coef[1] * momentum[1] * 0.01;  // mm per % of momentum
  }
  return table;
}

double LargestRFDeflection(BLOCK_Kicker& block, const Creglage& fragment, double E, double t) {
  const double saved = block.PhaseShift;
  const distribution phases(0.001, 360.000220703125, 90);
  double largest = -1e300;
  for (int i = 0; i <= phases.GetLastIndex(); ++i) {
    block.PhaseShift = phases.GetBinX(i);
    largest = std::max(largest, PositionAt(block, fragment, E, t, 0.0));
  }
  block.PhaseShift = saved;
  return std::isfinite(largest) && largest > -1e300 ? largest : 0.0;
}

std::string RFTableNumber(double value) { return std::isfinite(value) ? FormatText("%.2f", value) : kNotReachedCell; }

std::array<std::string, 2> RFSlitTexts(BLOCK_Kicker& block) {
  const s_slit_one& slit = block.DeflectionSlit();
  if (!slit.GetUse()) return {"no slits", "no slits"};
  return {TrimmedNumber("%.2f", slit.GetCentre()), TrimmedNumber("%.2f", slit.GetHalfWidth())};
}

RFBeamProfilePlot BuildRFBeamProfilePlot(BLOCK_Kicker& block, const Creglage& fragment,
                                         const RFSeparatorColumns& columns,
                                         const std::function<int(int Z, int N)>& listedCode,
                                         const std::function<void(int percent)>& progress) {
  RFBeamProfilePlot plot;
  const int last = RFBeamProfilePlot::kPoints - 1;
  auto newCurve = [&](int pane, const std::string& name) -> distribution& {
    plot.curves[pane].push_back(std::make_unique<distribution>(0.0, 360.0, last, "deg", "x"));
    plot.names[pane].push_back(name);
    return *plot.curves[pane].back();
  };

  // First pane: the fragment at (E, T, angle) of the table.
  struct Ray {
    const char* name;
    int column;
    double angle;  // [mrad]
  };
  const Ray rays[] = {{"<E>-dE", 0, 0.0},
                      {"<E>", 1, 0.0},
                      {"<E>+dE", 2, 0.0},
                      {"<E> & angle =  1 mrad", 1, 1.0},
                      {"<E> & angle = -1 mrad", 1, -1.0}};
  for (const Ray& ray : rays) newCurve(0, ray.name);

  // Second pane: N - 1 and N + 1 fully stripped, then the fragment with its own charges.
  struct Isotope {
    Creglage ion;
    RFTraceAtBlock trace;
  };
  std::vector<Isotope> isotopes;
  for (int dN : {-1, 1}) {
    const int Z = fragment.GetZ(), N = fragment.GetN() + dN;
    const int code = listedCode(Z, N);
    if (code < 1 || code == 15) continue;
    Creglage ion(Z, N);
    ion.SetFullyStripped(Z, N, Z);
    isotopes.push_back({ion, TraceToRFBlock(ion, block)});
  }
  isotopes.push_back({Creglage(fragment), TraceToRFBlock(fragment, block)});
  for (const Isotope& isotope : isotopes) newCurve(1, isotope.ion.GetName(0));

  const double savedPhase = block.PhaseShift;
  for (int i = 0; i <= last; ++i) {
    block.PhaseShift = plot.curves[0][0]->GetBinX(i);
    for (std::size_t r = 0; r < std::size(rays); ++r) {
      const double x = PositionAt(block, fragment, columns.energy[rays[r].column], columns.time[rays[r].column],
                                  rays[r].angle);
      plot.curves[0][r]->SetBinValue(i, std::isfinite(x) ? x : 0.0);
    }
    for (std::size_t k = 0; k < isotopes.size(); ++k) {
      const double x = PositionAt(block, isotopes[k].ion, isotopes[k].trace.E, isotopes[k].trace.T, 0.0);
      plot.curves[1][k]->SetBinValue(i, std::isfinite(x) ? x : 0.0);
    }
    if (progress) progress(i * 100 / last);
  }
  block.PhaseShift = savedPhase;

  const s_slit_one& slit = block.DeflectionSlit();
  for (int pane = 0; pane < 2; ++pane) {
    double low = 1e300, high = -1e300;
    if (slit.GetUse()) {
      low = std::min(slit.GetLeft(), slit.GetRight());
      high = std::max(slit.GetLeft(), slit.GetRight());
    }
    WidenToCurves(plot.curves[pane], low, high);
    plot.yLow[pane] = low - 1.0;
    plot.yHigh[pane] = high + 1.0;
  }
  plot.phaseMark = savedPhase;
  if (slit.GetUse()) {
    plot.slitMark = slit.GetCentre();
    plot.slitHalf = slit.GetHalfWidth();
  }
  plot.subtitles = {fragment.GetName(0), "<E> & angle=0"};
  char line[160];
  std::snprintf(line, sizeof line, "RFseparator: U=%.1fkV  Gap=%.1fmm   RF=%.1fMHz   L,Lb=%.2f,%.2fm",
                block.GetVoltage(), block.GetGap(), block.GetFrequency(), block.Lelectrode, block.Lb);
  plot.header[2] = line;
  return plot;
}
