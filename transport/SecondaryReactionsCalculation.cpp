#include "transport/SecondaryReactionsCalculation.h"

#include <algorithm>
#include <cmath>

#include "models/AbrasionAblation.h"
#include "models/EPAX.h"
#include "models/NuclideCodeTables.h"
#include "models/SecondaryReactionFilter.h"
#include "numerics/Interpolation.h"
#include "physics/Compound.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/Globals.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/reactions/ReactionCrossSections.h"
#include "platform/win/Progress.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "settings/DistributionSizes.h"
#include "settings/MechanismOptions.h"
#include "transport/ContributionReport.h"
#include "transport/TransportCrossSections.h"

SecondaryCurveSet SecondaryReactionCurves;
SecondaryCurveSet SecondaryReactionSums;
std::vector<Ccross> ContributionList;

namespace {

constexpr int kFirstAbrasionFissionMechanism = 4;
constexpr int kLastAbrasionFissionMechanism = 6;
constexpr double kSmallestSource = 1e-99;       // a source row below feeds nothing
constexpr double kSmallestPairCrossSection = 1e-80;  // [mb]
constexpr int kEscapePollSourceRows = 100;

// One nucleus of the chain: its cross sections [mb] and its amounts per beam particle.
struct ChainRow {
  Celement nucleus;
  double sigma0 = 0.0;  // target cross section of the production mechanism
  double I = 0.0;       // production cross section (summed regions for abrasion-fission)
  double R = 0.0;       // reaction cross section in the target at the mean energy
  double Q = 0.0;       // primary amount
  double Y = 0.0;       // primary lost
  double X = 0.0;       // secondary amount
  double L = 0.0;       // secondary lost in the slice
  double W = 0.0;       // total amount Q + X
  double V = 0.0;       // without corrections
  double C = 0.0;       // contribution to the current nucleus
  std::unique_ptr<distribution> curve;

  std::array<double, kSecondaryCurveCount> Outputs() const { return {W, Q, X, Y + L, V}; }
};

int EpaxModelOfSecondaryReactions() {
  switch (MechanismOptions.secondaryReactionCrossSection) {
    case 0: return kModelEpax1;
    case 1: return kModelEpax215;
    default: return kModelEpax31;
  }
}

void MakeCurves(SecondaryCurveSet& set, int n) {
  for (auto& curve : set) curve = std::make_unique<distribution>(0.0, 1.0, n, "trans", "***");
}

// The difference of two reaction cross sections as a divisor (10 mb when they are equal).
double Divisor(double d) { return std::fabs(d) < 1e-10 ? 10.0 : d; }

// Holds the calculation's changes of the program state and puts them back at any exit.
class CalculationScope {
 public:
  explicit CalculationScope(Compound& target)
      : target_(target), material_(target), projectile_(GlobalProjectile) {
    ++CalculationBusyCount;
  }
  ~CalculationScope() {
    RestoreProjectile();
    RestoreMaterial();
    --CalculationBusyCount;
  }
  CalculationScope(const CalculationScope&) = delete;
  CalculationScope& operator=(const CalculationScope&) = delete;
  void RestoreProjectile() { GlobalProjectile = projectile_; }
  void RestoreMaterial() { target_ = material_; }
  const Cproj& Projectile() const { return projectile_; }

 private:
  Compound& target_;
  Compound material_;
  Cproj projectile_;
};

bool StopAsked() {
  if (CheckEscapeKey() || StopRequested) StopRequested = true;
  return StopRequested;
}

// The nuclei of the window: the beam first, then by decreasing Z and N.
std::vector<ChainRow> ChainRows(const Cproj& beam, const Celement& current, int mode, int Zmin,
                                int Zmax, int Nmin, int Nmax,
                                const SecondaryReactionFilter& filter) {
  std::vector<ChainRow> rows(1);
  rows[0].nucleus = Celement(beam);
  for (int Z = Zmax; Z >= Zmin; --Z) {
    for (int N = Nmax; N >= Nmin; --N) {
      if (GetIsoTableCodeZN(Z, N) <= 0) continue;
      if (Z == beam.GetZ() && N == beam.GetN()) continue;
      if (mode != kSecondaryArea &&
          !FilterAccepts(filter, Z, N, beam.GetZ(), beam.GetN(), current.GetZ(), current.GetN(),
                         mode))
        continue;
      ChainRow row;
      row.nucleus = Celement(Z, N);
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

// A row fed by a source row and the cross section [mb] of making it from the source.
struct Feed {
  int row;
  double sigma;
};

// The rows that source row j feeds: at most one proton and two neutrons above it, in the area
// mode also accepted by the filter (source as nucleus, beam as top, product as bottom), with an
// EPAX cross section above 1e-80 mb. The global projectile becomes the source.
std::vector<Feed> FeedsOf(const std::vector<ChainRow>& rows, int j, EPAX& epax, int model,
                          int mode, const SecondaryReactionFilter& filter, const Celement& beam) {
  const Celement& source = rows[j].nucleus;
  GlobalProjectile.SetNuclide(source.GetZ(), source.GetN(), source.GetZ());
  std::vector<Feed> feeds;
  for (int k = 0; k < static_cast<int>(rows.size()); ++k) {
    // A nucleus that reacts is lost and does not feed itself: the systematics at its own mass
    // (8 to 10 % of its reaction cross section) describe no reaction of it (doc/limits.md).
    if (k == j) continue;
    const int Zk = rows[k].nucleus.GetZ();
    const int Nk = rows[k].nucleus.GetN();
    if (Zk > source.GetZ() + 1 || Nk > source.GetN() + 2) continue;
    if (mode == kSecondaryArea && !FilterAccepts(filter, source.GetZ(), source.GetN(),
                                                 beam.GetZ(), beam.GetN(), Zk, Nk, mode))
      continue;
    const double sigma = epax.CrossSection(Zk, rows[k].nucleus.GetAInt(), model, false);
    if (sigma > kSmallestPairCrossSection) feeds.push_back({k, sigma});
  }
  return feeds;
}

// Point 1 of a curve still at (almost) 0 while point 2 is not: from the straight line through
// the logarithms of points 2 and 3.
void RaiseFirstSlice(distribution& curve) {
  if (curve.GetLastIndex() < 3) return;
  const double y2 = curve.GetValue(2);
  const double y3 = curve.GetValue(3);
  if (!(y2 > 0) || curve.GetValue(1) > 1e-10 * y2 || !(y3 > 0)) return;
  curve.SetValue(1, std::exp(InterpolateLinear(curve.GetBinX(2), std::log(y2), curve.GetBinX(3),
                                               std::log(y3), curve.GetBinX(1))));
}

}  // namespace

void ResetSecondaryReactionCurves() {
  for (auto& curve : SecondaryReactionCurves) curve.reset();
  for (auto& curve : SecondaryReactionSums) curve.reset();
  ContributionList.clear();
}

int SecondaryReactionsCalculation(Base_SR& table, win::HWND owner, const Compound& material,
                                  int mode, int& rowCount, const Celement* corner1,
                                  const Celement* corner2) {
  rowCount = 0;
  if (BlockLine.target == nullptr) return 0;
  win::Progress gauge("Secondary reactions");
  const int n = std::max(DistributionSizes.secondaryReactions / 2, 1);
  if (!SecondaryReactionCurves[0] || SecondaryReactionCurves[0]->GetLastIndex() != n) {
    MakeCurves(SecondaryReactionCurves, n);
    MakeCurves(SecondaryReactionSums, n);
  }

  Compound& target = BlockLine.target->GetMaterial();
  CalculationScope scope(target);
  target = material;
  double t = target.GetBeamThicknessMgCm2();
  if (!(t > 0)) {
    t = 1e-5;
    target.SetThicknessInUnit(t, kMicron);
  }
  if (mode != kSecondaryPlot) {
    t *= SecondaryReactionThicknessFactor();
    target.SetThicknessInUnit(t, kMgCm2AlongBeam);
  }
  table.Validate();

  const double h = target.GetAtomsPerMillibarn() / n;  // target atoms per mb in one slice
  const Cproj& beam = scope.Projectile();
  const double E = beam.GetEnergy();
  const double E1 = std::max(EnergyAfterThickness(beam, E, target, t), 0.0);
  const double Emid = (E1 + E) / 2;
  for (auto* set : {&SecondaryReactionCurves, &SecondaryReactionSums})
    for (auto& curve : *set) curve->SetRange(0.0, t);

  // The window of the chart.
  const int mechanism = MechanismOptions.reaction;
  const SecondaryReactionFilter& filter = FilterOfMechanism(mechanism);
  const Celement current(CurrentNucleus);
  const Celement& c1 = corner1 != nullptr ? *corner1 : static_cast<const Celement&>(beam);
  const Celement& c2 = corner2 != nullptr ? *corner2 : current;
  int Zmax = beam.GetZ() + (mechanism == 0 ? 1 : 0);
  int Nmax = beam.GetN() + (mechanism == 0 ? 2 : 0);
  int Zmin, Nmin;
  if (mode == kSecondaryArea) {
    Zmax = std::max(Zmax, c1.GetZ());
    Nmax = std::max(Nmax, c1.GetN());
    Zmin = std::min({beam.GetZ(), c1.GetZ(), c2.GetZ()}) - 1;
    Nmin = std::min({beam.GetN(), c1.GetN(), c2.GetN()}) - 1;
  } else {
    Zmin = std::min(beam.GetZ(), current.GetZ()) - 1;
    Nmin = std::min(beam.GetN(), current.GetN()) - 1;
  }
  Zmin = std::max(Zmin, 1);
  Nmin = std::max(Nmin, 0);
  AbrasionRange.LastZValue = std::min(AbrasionRange.LastZValue, Zmin);

  // Rows and their cross sections.
  std::vector<ChainRow> rows = ChainRows(beam, current, mode, Zmin, Zmax, Nmin, Nmax, filter);
  rowCount = static_cast<int>(rows.size());
  int G = 0;
  for (int j = 1; j < rowCount; ++j)
    if (rows[j].nucleus.IsSameNuclide(current)) G = j;
  EPAX epax(owner);
  const int model = EpaxModelOfSecondaryReactions();
  rows[0].I = epax.CrossSection(beam.GetZ(), beam.GetAInt(), model, false);
  rows[0].R = ReactionCrossSectionInMaterial(beam, target, Emid);
  for (int j = 1; j < rowCount && !StopRequested; ++j) {
    ChainRow& row = rows[j];
    double stripper = kNoStripperCalculation;
    const Creglage nucleus(row.nucleus);
    CalcCrossSections(row.sigma0, stripper, &nucleus);
    row.sigma0 = std::max(row.sigma0, 0.0);
    row.I = mechanism >= kFirstAbrasionFissionMechanism && mechanism <= kLastAbrasionFissionMechanism
                ? SumAbrasionFissionCrossSections(row.nucleus)
                : row.sigma0;
    row.R = ReactionCrossSectionInMaterial(row.nucleus, target, Emid);
  }
  for (int j = 0; j < rowCount; ++j) {
    if (mode == kSecondaryArea || j == G) {
      rows[j].curve = std::make_unique<distribution>(0.0, t, n);
      rows[j].curve->SetValue(0, 1.0);
    }
  }

  // Start: the beam alone.
  rows[0].W = rows[0].V = rows[0].Q = 1.0;
  const auto startG = rows[G].Outputs();
  const std::array<double, kSecondaryCurveCount> startSums = {1, 1, 0, 0, 1};
  for (int c = 0; c < kSecondaryCurveCount; ++c) {
    SecondaryReactionCurves[c]->SetValue(0, startG[c]);
    SecondaryReactionSums[c]->SetValue(0, startSums[c]);
    for (int s = 1; s <= n; ++s) SecondaryReactionSums[c]->SetValue(s, 0.0);
  }

  // The slices.
  const double R0 = rows[0].R;
  std::vector<std::vector<Feed>> feeds(rows.size());
  std::vector<bool> feedsKnown(rows.size(), false);
  for (int s = 1; s <= n && !StopRequested; ++s) {
    const double x = s * h;
    gauge.SetPercent(s * 90 / n + 10);
    if (StopAsked()) break;
    rows[0].Q = std::exp(-x * R0);
    rows[0].Y = 1.0 - rows[0].Q;
    for (int j = 1; j < rowCount; ++j) {
      ChainRow& row = rows[j];
      const double d = Divisor(R0 - row.R);
      row.Q = std::fabs(std::exp(-x * row.R) * (1.0 - std::exp(-x * d)) * row.I / d);
      row.Y = (R0 > 0 ? (1.0 - std::exp(-x * R0)) * row.I / R0 : 0.0) - row.Q;
    }
    for (ChainRow& row : rows) row.L = (1.0 - std::exp(-row.R * h)) * row.X;

    // Secondary production: every source row feeds the rows at most one proton and two
    // neutrons above it. The pair cross sections do not change from slice to slice: each
    // source's list is evaluated once per calculation.
    int sources = 0;
    for (int j = 1; j < rowCount; ++j) {
      const ChainRow& source = rows[j];
      if (source.W < kSmallestSource) continue;
      if (++sources % kEscapePollSourceRows == 0 && StopAsked()) break;
      if (!feedsKnown[j]) {
        feeds[j] = FeedsOf(rows, j, epax, model, mode, filter, rows[0].nucleus);
        feedsKnown[j] = true;
      }
      for (const Feed& feed : feeds[j]) {
        ChainRow& product = rows[feed.row];
        const double dd = Divisor(product.R - source.R);
        const double c =
            std::fabs(std::exp(-h * product.R) * (1.0 - std::exp(-h * dd)) * feed.sigma / dd) *
            source.W;
        product.X += c;
        if (feed.row == G) rows[j].C += c;
      }
    }
    if (StopRequested) break;

    for (int j = 0; j < rowCount; ++j) {
      ChainRow& row = rows[j];
      row.X -= row.L;
      row.W = row.Q + row.X;
      row.V = j == 0 ? 1.0 : x * row.I;
      const auto outputs = row.Outputs();
      for (int c = 0; c < kSecondaryCurveCount; ++c)
        SecondaryReactionSums[c]->AddToBinNonNegative(s, outputs[c]);
    }
    const auto outputsG = rows[G].Outputs();
    for (int c = 0; c < kSecondaryCurveCount; ++c)
      SecondaryReactionCurves[c]->SetValue(s, outputsG[c]);
    for (int j = 0; j < rowCount; ++j) {
      ChainRow& row = rows[j];
      if (!row.curve) continue;
      double ratio = row.Q > 1e-130 && row.W > row.Q ? row.W / row.Q : 1.0;
      if (j >= 1 && row.I > row.sigma0 && row.sigma0 > 0)
        ratio = 1.0 + (ratio - 1.0) * row.I / row.sigma0;
      row.curve->SetValue(s, ratio);
    }
  }

  scope.RestoreProjectile();
  const bool stopped = StopRequested;
  if (!stopped) {
    for (const ChainRow& row : rows)
      if (row.curve) table.AddNucleus(row.nucleus, *row.curve);
  }
  scope.RestoreMaterial();
  gauge.SetPercent(100);

  if (!stopped && mode != kSecondaryArea) {
    for (auto& curve : SecondaryReactionCurves) RaiseFirstSlice(*curve);
  }
  if (!stopped && mode == kSecondaryPlot) {
    ContributionList.clear();
    std::vector<ContributionRow> report;
    for (const ChainRow& row : rows) {
      ContributionList.emplace_back(row.nucleus, row.C, 0.0, 0, 0.0, 0.0);
      report.push_back({row.nucleus, row.C, row.W, row.V, row.W / std::max(row.Q, 1e-99)});
    }
    ContributionOutputs outputs;
    for (int c = 0; c < kSecondaryCurveCount; ++c)
      outputs[c] = SecondaryReactionCurves[c]->GetValue(n);
    WriteContributionReport(report, current, material, outputs);
  }
  if (stopped) {
    table.Clear();
    return -1;
  }
  return (Nmax - Nmin + 1) * (Zmax - Zmin + 1);
}
