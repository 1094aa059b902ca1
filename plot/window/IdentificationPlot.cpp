/*
 * Turns calculated records into the positions and widths of the peaks of an identification plot. A
 * DetectorSet carries the two axis codes and the blocks that measure them; the blocks are looked
 * up by reference and checked before records are traced through them. Tracing fills IdentPoints,
 * whose arrays are indexed first by quantity code and then by point. The axis ranges are then
 * drawn from those arrays and one rate per point.
 */
#include "plot/window/IdentificationPlot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "physics/Celement.h"
#include "separator/Block.h"
#include "separator/BlockCible.h"
#include "separator/BlockCompound.h"
#include "separator/BlockDistances.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"
#include "separator/LineTrace.h"
#include "settings/IdentPlotSettings.h"
#include "transport/records/CalcList.h"
#include "transport/records/Ccalc.h"

// The index is the plot kind and must not shift: the window treats kind 15 as Range-X. After the
// title come the x and then the y quantity; the title's own order is no guide, as dE-TOF puts the
// second name on x and X-Y the first.
const std::array<IdentPlotKind, kIdentPlotKinds> IdentPlotKinds = {{
    {"dE-TOF", kIdentTimeOfFlight, kIdentEnergyLoss},
    {"TKE-TOF", kIdentTimeOfFlight, kIdentTKE},
    {"dE-TKE", kIdentTKE, kIdentEnergyLoss},
    {"dE-dE2", kIdentEnergyLoss, kIdentEnergyLoss2},
    {"dE-X", kIdentX, kIdentEnergyLoss},
    {"dE-Y", kIdentY, kIdentEnergyLoss},
    {"TKE-X", kIdentX, kIdentTKE},
    {"TKE-Y", kIdentY, kIdentTKE},
    {"TOF-X", kIdentTimeOfFlight, kIdentX},
    {"TOF-Y", kIdentTimeOfFlight, kIdentY},
    {"X-Y", kIdentX, kIdentY},
    {"X-X2", kIdentX, kIdentX2},
    {"Z-A/Q", kIdentAOverQ, kIdentZ},
    {"Z vs A-2Q", kIdentAMinus2Q, kIdentZ},
    {"Z vs A-3Q", kIdentAMinus3Q, kIdentZ},
    {"Range-X", kIdentX, kIdentRange},
}};

bool DetectorSet::NeedsEnergyLoss() const {
  // A-2Q and A-3Q need no mention here because their plots show Z on the other axis.
  return ShowsQuantity(kIdentEnergyLoss) || ShowsQuantity(kIdentZ) || ShowsQuantity(kIdentAOverQ);
}

bool DetectorSet::NeedsFlightPath() const {
  for (int code : {kIdentTimeOfFlight, kIdentAOverQ, kIdentZ, kIdentAMinus2Q, kIdentAMinus3Q})
    if (ShowsQuantity(code)) return true;
  return false;
}

namespace {

// Whether the block is the one a reference ("M7": letter and number among its type) names.
bool IsNamedBlock(const BLOCK& b, const std::string& reference) {
  if (reference.empty() || b.GetLetter() != reference[0]) return false;
  return b.IsAvailable() && b.CountSameTypeUpTo(BlockLine.first) == std::atoi(reference.c_str() + 1);
}

// Calls visit for every available non-fit block from the first up to the first Faraday cup.
template <typename Visit>
void WalkToFaradayCup(Visit visit) {
  for (BLOCK* b = BlockLine.first; b; b = NextActiveNonFitBlock(b)) {
    // The first block of the line enters the loop unfiltered, so availability and fit type are
    // tested here. The cup itself is visited before the loop ends.
    if (b->IsAvailable() && !b->IsFitBlock()) visit(*b);
    if (b->IsFaradayCup()) break;
  }
}

}  // namespace

void FindIdentDetectors(DetectorSet& set) {
  BLOCK* cup = FindFaradayCup();
  // The cup is the default for a reference that is empty or matches no block. If there is no cup
  // the pointers can stay null, which CheckIdentDetectors reports.
  set.tofStart = set.tofStop = cup;
  WalkToFaradayCup([&](BLOCK& b) {
    if (!b.IsMatter() || &b == static_cast<const BLOCK*>(BlockLine.stripper)) return;
    if (IsNamedBlock(b, IdentPlotSettings.tofStart)) set.tofStart = &b;
    if (IsNamedBlock(b, IdentPlotSettings.tofStop)) set.tofStop = &b;
  });
  set.energyLoss = set.energyLoss2 = set.tke = set.x = set.x2 = set.y = cup;
  const std::pair<BLOCK* DetectorSet::*, const std::string*> detectors[] = {
      {&DetectorSet::energyLoss, &IdentPlotSettings.energyLossDetector},
      {&DetectorSet::energyLoss2, &IdentPlotSettings.energyLossDetector2},
      {&DetectorSet::tke, &IdentPlotSettings.tkeDetector},
      {&DetectorSet::x, &IdentPlotSettings.xDetector},
      {&DetectorSet::x2, &IdentPlotSettings.xDetector2},
      {&DetectorSet::y, &IdentPlotSettings.yDetector}};
  WalkToFaradayCup([&](BLOCK& b) {
    // These detectors must be of type kBlockMaterial, while a TOF detector may be any matter
    // except the stripper. The loop below has no break, so one block can fill several roles.
    if (b.GetType() != kBlockMaterial) return;
    for (const auto& [member, reference] : detectors)
      if (IsNamedBlock(b, *reference)) set.*member = &b;
  });
}

namespace {

// A dE detector without thickness gets 100 micron; true when it did.
bool GiveThickness(BLOCK* detector) {
  auto* matter = dynamic_cast<BLOCK_Compound*>(detector);
  if (!matter || matter->GetMaterial().GetBeamThicknessMgCm2() > 0) return false;
  matter->GetMaterial().SetThicknessInUnit(100, 0);
  return true;
}

}  // namespace

std::string CheckIdentDetectors(DetectorSet& set, bool& thicknessChanged) {
  thicknessChanged = false;
  std::string error;
  // Each test overwrites the text of the one before, so with several detectors missing the last
  // one tested is named. The return after them comes before GiveThickness, so a missing detector
  // leaves the set-up unchanged.
  if (!set.energyLoss && set.NeedsEnergyLoss()) error = "dE-detector";
  if (!set.energyLoss2 && set.ShowsQuantity(kIdentEnergyLoss2)) error = "dE2-detector";
  if (!set.tke && (set.ShowsQuantity(kIdentTKE) || set.ShowsQuantity(kIdentAMinus2Q) ||
                   set.ShowsQuantity(kIdentAMinus3Q) || set.ShowsQuantity(kIdentRange)))
    error = "TKE(Range)-detector";
  if (!set.x && set.ShowsQuantity(kIdentX)) error = "X-detector";
  if (!set.x2 && set.ShowsQuantity(kIdentX2)) error = "X2-detector";
  if (!set.y && set.ShowsQuantity(kIdentY)) error = "Y-detector";
  if (!set.tofStart || !set.tofStop) error = "TOF settings";
  if (!error.empty()) return error;

  if (set.NeedsEnergyLoss() && GiveThickness(set.energyLoss)) thicknessChanged = true;
  if (set.ShowsQuantity(kIdentEnergyLoss2) && GiveThickness(set.energyLoss2)) thicknessChanged = true;
  // An unknown distance counts as 0, and the negated comparison rejects zero, negative and NaN
  // alike.
  if (set.NeedsFlightPath() && !(DistanceBetweenBlocks(set.tofStart, set.tofStop).value_or(0) > 0))
    return "The Path is equal to 0\n\r (for TOF)! Check for Faraday Cup";
  return {};
}

namespace {

double StoppingTerm(double beta) {
  // The velocity part of the Bethe stopping formula; beta must lie strictly between 0 and 1. At
  // beta 0.3 it is about 69.8, and it turns negative at very low beta, which both callers answer
  // with 0.
  return std::log(5930 * beta * beta / (1 - beta * beta)) / (beta * beta) - 1;
}

}  // namespace

double EnergyLossZFactor(const Celement& nuclide, double beta, double dE) {
  if (beta <= 0 || beta >= 1 || dE <= 0) return 0;
  // K inverts ZFromEnergyLoss at the reference point, so the same beta and dE give back the true
  // Z: Z 20, f 69.8 and dE 100 give K of about 16.7, and 16.7 * sqrt(100 / 69.8) is 20 again.
  const double f = StoppingTerm(beta);
  return f <= 0 ? 0 : nuclide.GetZ() * std::sqrt(f / dE);
}

double ZFromEnergyLoss(double beta, double dE, double K) {
  // ComputeIdentPoints passes beta and dE shifted by a width, which can push them out of range;
  // clamping keeps the logarithm, division and root defined. The negated tests also catch NaN.
  if (!(beta > 1e-5)) beta = 1e-5;
  if (beta >= 0.99999) beta = 0.99999;
  if (!(dE > 1e-5)) dE = 1e-5;
  const double f = StoppingTerm(beta);
  return f <= 0 ? 0 : K * std::sqrt(dE / f);
}

double MassMinusChargeWidth(double tke, double tkeSigma, double aOverQ, double aOverQSigma,
                            double aMinusKQ, int k) {
  if (!(tke > 0) || !(aOverQ > 0)) return -777;
  // The root is kept at 1 or more, so the width does not vanish where A equals kQ. Relative widths
  // of 0.01 for TKE and 0.005 for A/Q with k = 2 give 0.0141, and A - 2Q = 4 makes that 0.0283.
  const double relative = std::hypot(tkeSigma / tke, k * aOverQSigma / aOverQ);
  return relative * std::sqrt(std::max(std::abs(aMinusKQ), 1.0));
}

IdentPoints ComputeIdentPoints(const DetectorSet& set, int pointCount, int recordCount,
                               const std::function<bool(int)>& progress) {
  IdentPoints points;
  // After a stop only count is lowered; the arrays keep their full length, with zeros from there
  // on.
  points.count = pointCount;
  for (int q = 0; q < kIdentQuantities; ++q) {
    points.value[q].assign(static_cast<std::size_t>(pointCount), 0.0);
    points.sigma[q].assign(static_cast<std::size_t>(pointCount), 0.0);
  }
  if (recordCount < 1) return points;
  for (int i = 0; i < pointCount; ++i) {
    if (progress && !progress(i * 100 / pointCount)) {
      points.count = i;
      break;
    }
    const Ccalc* record = CalcList.At(i % recordCount);
    if (!record) continue;
    LineTraceRequest request(*record);
    request.reactionKind = record->GetReactionMechanism();
    request.energy = record->GetResult(7);
    request.energySpread = record->GetResult(8);
    request.rfPeriodNumber = i / recordCount;
    request.blocks = {set.energyLoss, set.energyLoss2, set.tke, set.x, set.x2, set.y,
                      set.tofStart, set.tofStop, set.tofStop};
    TraceAlongLine(request);
    const TraceResults& r = request.results;
    const auto store = [&](int q, double v, double s) {
      points.value[q][static_cast<std::size_t>(i)] = v;
      points.sigma[q][static_cast<std::size_t>(i)] = s;
    };
    store(kIdentTKE, r.totalEnergy, r.totalEnergyWidth);
    store(kIdentEnergyLoss, r.energyLoss1, r.energyLossWidth1);
    store(kIdentEnergyLoss2, r.energyLoss2, r.energyLossWidth2);
    store(kIdentTimeOfFlight, r.timeOfFlight, r.timeWidth);
    store(kIdentAOverQ, r.massOverCharge, r.massOverChargeResolution);
    store(kIdentX, r.meanX1, r.xSize1);
    store(kIdentX2, r.meanX2, r.xSize2);
    store(kIdentY, r.meanY, r.ySize);
    store(kIdentRange, r.range, r.rangeWidth);
    store(kIdentAMinus2Q, r.massMinus2Q,
          MassMinusChargeWidth(r.totalEnergy, r.totalEnergyWidth, r.massOverCharge,
                               r.massOverChargeResolution, r.massMinus2Q, 2));
    store(kIdentAMinus3Q, r.massMinus3Q,
          MassMinusChargeWidth(r.totalEnergy, r.totalEnergyWidth, r.massOverCharge,
                               r.massOverChargeResolution, r.massMinus3Q, 3));
    if (set.ShowsQuantity(kIdentZ)) {
      const double Z = record->GetZ();
      const double beta = r.betaAtEnergyBlock, dE = r.energyLoss1;
      const double K = EnergyLossZFactor(*record, beta, dE);
      // Averages the deviation from the true Z at two points, since Z does not respond equally to
      // a shift up and a shift down.
      const auto halfSpread = [&](double b1, double e1, double b2, double e2) {
        return (std::abs(ZFromEnergyLoss(b1, e1, K) - Z) + std::abs(ZFromEnergyLoss(b2, e2, K) - Z)) / 2;
      };
      const double a = halfSpread(beta - r.betaResolution, dE, beta + r.betaResolution, dE);
      const double b = halfSpread(beta, dE - r.energyLossWidthWithoutRays1, beta,
                                  dE + r.energyLossWidthWithoutRays1);
      // Faster ions lose less energy, so the lower velocity is paired with the larger loss. The
      // three terms add in quadrature: 0.2, 0.3 and 0.6 give a width of 0.7.
      const double c = halfSpread(beta - r.betaSpread, dE + r.energyLossWidth1,
                                  beta + r.betaSpread, dE - r.energyLossWidth1);
      store(kIdentZ, Z, std::sqrt(a * a + b * b + c * c));
    }
  }
  return points;
}

void ComputeIdentRanges(const DetectorSet& set, IdentPoints& points, const std::vector<double>& rates,
                        double threshold) {
  for (int q = 0; q < kIdentQuantities; ++q) {
    // Quantities that may be negative start their maximum below every value: positions, the
    // range, and A - 2Q and A - 3Q, negative for an ion of more than A/2 or A/3 charges (42S16+
    // has A - 3Q = -6), whose axis would otherwise end at 0 with the values at its far side.
    const bool signedRange = q == kIdentX || q == kIdentX2 || q == kIdentY || q == kIdentRange ||
                             q == kIdentAMinus2Q || q == kIdentAMinus3Q;
    points.max[q] = signedRange ? -1e10 : 0;
    points.min[q] = 1e10;
  }
  constexpr int kOrder[] = {kIdentEnergyLoss, kIdentAOverQ, kIdentAMinus2Q, kIdentAMinus3Q,
                            kIdentZ, kIdentTimeOfFlight, kIdentTKE, kIdentEnergyLoss2,
                            kIdentX, kIdentX2, kIdentY, kIdentRange};
  for (int i = 0; i < points.count; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    if (!(k < rates.size() && rates[k] > threshold)) continue;
    for (int q : kOrder) {
      if (!set.ShowsQuantity(q)) continue;
      const double v = points.value[q][k], s = points.sigma[q][k];
      if (q == kIdentTimeOfFlight) {
        // A time of -777 is a marker, not a value, and would drag the axis minimum far below zero.
        if (v == -777) continue;
        points.max[q] = std::max(points.max[q], v + s);
        points.min[q] = std::min(points.min[q], v - s);
        continue;
      }
      // The test looks one width out, but the limit is then set two widths out: 100 with width 5
      // sets the maximum to 110, 103 with width 5 leaves it there, and 106 moves it to 116.
      if (v + s > points.max[q]) points.max[q] = v + 2 * s;
      if (v - s < points.min[q]) points.min[q] = v - 2 * s;
      if (q == kIdentRange && points.min[q] < 0) points.min[q] = 0;
    }
  }
  // The two-width margin can reach below zero although these quantities cannot be negative.
  for (int q : {kIdentEnergyLoss, kIdentEnergyLoss2, kIdentZ})
    if (points.min[q] < 0) points.min[q] = 0;
}
