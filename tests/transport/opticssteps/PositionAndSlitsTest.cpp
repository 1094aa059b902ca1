// The position step of a block: the copies it starts from, the slit transmission and its
// cuts, the reference momenta and the RF separator's plane; and its small tools (flattened
// gate tops, relative spread, width pairs).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "separator/BlockBuncher.h"
#include "separator/BlockElecDipole.h"
#include "separator/BlockKicker.h"
#include "tests/support/ParamCases.h"
#include "tests/transport/opticssteps/OpticsStepsLine.h"
#include "transport/BlockMomentum.h"
#include "transport/BlockWidthPairs.h"
#include "transport/PositionAndSlits.h"
#include "transport/SlitGateCuts.h"
#include "transport/SlitPointCut.h"

namespace {

class PositionStep : public OpticsStepsLine {
 protected:
  static void UseSlit(BLOCK* block, int plane, double halfWidth) {
    s_slit_one& slit = block->GetComponent(plane).slit;
    slit.SetInterval(-halfWidth, halfWidth, false, kEdgeKeep);
    slit.TurnOn();
  }
  static void NoSlits(BLOCK* block) {
    block->GetComponentX().slit.TurnOff();
    block->GetComponentY().slit.TurnOff();
  }
  static void ExpectSameValues(const distribution& a, const distribution& b) {
    ASSERT_EQ(a.GetLastIndex(), b.GetLastIndex());
    EXPECT_DOUBLE_EQ(a.GetXMin(), b.GetXMin());
    EXPECT_DOUBLE_EQ(a.GetXmax(), b.GetXmax());
    for (int i = 0; i <= a.GetLastIndex(); ++i) EXPECT_DOUBLE_EQ(a.GetValue(i), b.GetValue(i));
  }
};

TEST_F(PositionStep, BlockWithoutOpticsOrSlitKeepsThePlanesAsCopied) {
  BLOCK_M* material = Material(10.0);
  NoSlits(material);
  Prepare();
  const double t = ComputeBlockPositionAndSlits(material, nucleus_);
  EXPECT_DOUBLE_EQ(t, 1.0);
  for (int plane = 0; plane < 2; ++plane) {
    ExpectSameValues(*material->GetComponent(plane).ou_S, *LineStripper()->GetComponent(plane).oc_S);
    ExpectSameValues(*material->GetComponent(plane).oc_S, *LineStripper()->GetComponent(plane).oc_S);
  }
  EXPECT_FALSE(PositionChangedMomentum);
}

TEST_F(PositionStep, BetweenTwoMatterBlocksTheSlitCutsTheCopiedSpectrum) {
  BLOCK_M* first = Material(10.0);
  BLOCK_M* second = Material(10.0);
  NoSlits(first);
  NoSlits(second);
  UseSlit(second, kPlaneX, kSourceSigma);
  Prepare();
  ComputeBlockPositionAndSlits(first, nucleus_);
  const double t = ComputeBlockPositionAndSlits(second, nucleus_);
  ExpectSameValues(*second->GetComponentX().ou_S, *first->GetComponentX().oc_S);
  // The copy is the stripper's Gaussian of sigma 1 mm: +-1 sigma keeps erf(1/sqrt 2) = 0.6827;
  // 1% for the 64-point grid.
  EXPECT_NEAR(second->GetComponentX().spaceFactor, 0.6827, 0.01);
  EXPECT_NEAR(t, second->GetComponentX().spaceFactor, 1e-12);
  EXPECT_LT(second->GetComponentX().oc_S->GetSigma(), second->GetComponentX().ou_S->GetSigma());
}

TEST_F(PositionStep, SlitOutsideTheWholeSpectrumTransmitsEverything) {
  BLOCK_Drift* drift = Drift();
  NoSlits(drift);
  UseSlit(drift, kPlaneX, 200.0);
  Prepare();
  EXPECT_DOUBLE_EQ(ComputeBlockPositionAndSlits(drift, nucleus_), 1.0);
  EXPECT_DOUBLE_EQ(drift->GetComponentX().spaceFactor, 1.0);
}

// Slit transmission of a Gaussian spectrum against the error function of the slit half-width
// over the spectrum's width (the image at a unit-matrix drift is the convolution of the source
// position, sigma 1 mm, with the narrow momentum terms).
TEST_F(PositionStep, SlitTransmissionOfAGaussianFollowsTheErrorFunction) {
  struct Row {
    const char* name;
    double halfWidthInSigma;
  };
  const Row rows[] = {{"half sigma", 0.5}, {"one sigma", 1.0}, {"two sigma", 2.0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ResetTransportState();
    SetUp();
    BLOCK_Drift* drift = Drift();
    NoSlits(drift);
    Prepare();
    ComputeBlockPositionAndSlits(drift, nucleus_);
    const double sigma = drift->GetComponentX().ou_S->GetSigma();
    UseSlit(drift, kPlaneX, row.halfWidthInSigma * sigma);
    ComputeBlockPositionAndSlits(drift, nucleus_);
    // 2% absolute: the point count of the spectrum (64) and the soft slit edges.
    EXPECT_NEAR(drift->GetComponentX().spaceFactor, std::erf(row.halfWidthInSigma / std::sqrt(2.0)),
                0.02);
  }
}

// Behind a map that takes every position to itself (here a drift of no length) the ions the
// slits before let through meet the same slits again and all pass: the spectrum is the one those
// slits left, not one rebuilt from the sources, and nothing of it is cut twice. (A Wien filter
// whose quadrupoles give a unit matrix lost 10 to 26 % a second time behind the dipole's slits.)
TEST_F(PositionStep, SameSlitsBehindAUnitMapTransmitEverything) {
  BLOCK_D* dipole = Dipole();
  BLOCK_Drift* drift = Drift();
  NoSlits(dipole);
  NoSlits(drift);
  Prepare();
  ComputeBlockPositionAndSlits(dipole, nucleus_);
  const double halfWidth = dipole->GetComponentX().ou_S->GetSigma();
  UseSlit(dipole, kPlaneX, halfWidth);
  UseSlit(drift, kPlaneX, halfWidth);
  ComputeBlockPositionAndSlits(dipole, nucleus_);
  const double t = ComputeBlockPositionAndSlits(drift, nucleus_);
  // The soft edges of the cut spectrum reach beyond the slits' edges: cut there again, 0.6 %
  // were lost a second time.
  EXPECT_DOUBLE_EQ(t, 1.0);
  ExpectSameValues(*drift->GetComponentX().ou_S, *dipole->GetComponentX().oc_S);
}

// Slits in a dispersive plane: a dipole of dispersion 10 mm/% and unit magnification, the
// fragment's momenta a Gaussian of 1 % around the dipole's reference momentum (10 mm at the
// slits), the image of the sources 1 mm, slits of +-2 mm. The ions that pass at a momentum
// deviation u (in units of the 1 %) are the Gaussian's times the share of the image that falls
// in the window at 10 u mm: Phi(2 - 10 u) - Phi(-2 - 10 u).
class DispersiveSlit : public PositionStep {
 protected:
  static constexpr double kDispersion = 10.0;  // [mm/%]
  static constexpr double kHalfWidth = 2.0;    // [mm]

  BLOCK_D* DispersiveDipole(double brho = 3.0) {
    BLOCK_D* dipole = Dipole(brho);
    NoSlits(dipole);
    OPTICAL_MATRIX& r = dipole->OwnMatrix();
    for (int i = 0; i < 4; ++i) r[i][i] = 1.0;
    r[0][5] = kDispersion;
    return dipole;
  }
  double ReferenceMomentum(BLOCK* dipole) {
    return dipole->ReferenceMomentum2(nucleus_, nucleus_.GetResult(7), false);
  }
  // Every point of the set with the lower and upper momentum widths low and high [MeV/c].
  static void GivePointsMomentumWidths(double low, double high) {
    distrFour& set = TargetComponentSet(kFirstTargetSet);
    for (int j = 0; j <= set.GetLastIndex(); ++j) {
      set.Component(kFourMomentumLow).SetBinValue(j, low);
      set.Component(kFourMomentumHigh).SetBinValue(j, high);
    }
    set.MomentumToEnergy(false);
  }
  // The intensity-weighted mean momentum of the set's points [MeV/c].
  static double MeanMomentumOfTheSet() {
    distrFour& set = TargetComponentSet(kFirstTargetSet);
    set.SelectComponent(kFourMomentum, false);
    double sum = 0;
    double first = 0;
    for (int j = 0; j <= set.GetLastIndex(); ++j) {
      const double I = set.Component(kFourIntensity).GetValue(j);
      sum += I;
      first += I * set.Component(kFourMomentum).GetX(j);
    }
    return first / sum;
  }
  // The mean and r.m.s. deviation [in units of the 1 %] of the momentum deviations u of the ions
  // that pass slits from x1 to x2 [mm] at this fixture's dispersion, with the image of the
  // sources of 1 mm: u is the set's Gaussian of 1 folded with two half Gaussians of the lower
  // and upper widths joined at their peak, taken about their mean.
  struct PassingMoments {
    double mean = 0;
    double spread = 0;
  };
  static PassingMoments PassingThroughWindow(double lower, double upper, double x1, double x2) {
    const double peakToMean = std::sqrt(2 / M_PI) * (upper - lower);
    // The widths' steps: a hundredth of the narrower side, the window's scale 2e-3 at least.
    const double step = std::max(2e-3, 0.01 * std::min(lower, upper));
    double sum = 0;
    double first = 0;
    double second = 0;
    for (double v = -6; v <= 6; v += 2e-3) {
      for (double w = -6 * lower; w <= 6 * upper; w += step) {
        const double u = v + w - peakToMean;
        const double x = kDispersion * u;
        const double side = w < 0 ? lower : upper;
        const double f =
            std::exp(-0.5 * (v * v + w * w / (side * side))) * (Phi(x2 - x) - Phi(x1 - x));
        sum += f;
        first += f * u;
        second += f * u * u;
      }
    }
    const double mean = first / sum;
    return {mean, std::sqrt(second / sum - mean * mean)};
  }
  // The r.m.s. momentum deviation [in units of the 1 %] of the ions that pass, for ions whose
  // momentum deviations are a Gaussian of sigma s [in the same units].
  static double PassingSpread(double s) {
    double sum = 0;
    double second = 0;
    for (double u = -6 * s; u <= 6 * s; u += 1e-4) {
      const double x = kDispersion * u;
      const double pass = Phi(kHalfWidth - x) - Phi(-kHalfWidth - x);
      const double w = std::exp(-0.5 * u * u / (s * s)) * pass;
      sum += w;
      second += w * u * u;
    }
    return std::sqrt(second / sum);
  }
  static double Phi(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }
};

// The points carry the momentum spread (no widths of their own): each keeps the share of its
// ions that the image lets through at its position. (Weighted by that share relative to the
// flattened top of the slit's gate function, the momenta at the window's edges kept twice
// their share, and the spread came out 13 % wider.)
TEST_F(DispersiveSlit, KeepsTheMomentaItsWindowLetsThrough) {
  BLOCK_D* dipole = DispersiveDipole();
  UseSlit(dipole, kPlaneX, kHalfWidth);
  Prepare(ReferenceMomentum(dipole));
  ComputeBlockPositionAndSlits(dipole, nucleus_);
  const distrFour& set = TargetComponentSet(kFirstTargetSet);
  double sum = 0;
  double first = 0;
  double second = 0;
  for (int j = 0; j <= set.GetLastIndex(); ++j) {
    const double I = set.Component(kFourIntensity).GetValue(j);
    const double p = set.Component(kFourMomentum).GetValue(j);
    sum += I;
    first += I * p;
    second += I * p * p;
  }
  const double spread = std::sqrt(second / sum - std::pow(first / sum, 2)) /
                        (kMomentumSpread * momentum_);
  // 2 %: the soft edges of the slits and the set's 64 points over the window.
  EXPECT_NEAR(spread / PassingSpread(1.0), 1.0, 0.02);
}

// Each point of the set spreads its ions by its own momentum widths (2 %, 20 mm at the slits,
// ten times the window): the slits keep of each the ions in their window, and the momentum
// distribution behind them is that of the ions that pass (the Gaussian of the points and their
// widths, sigma sqrt(5) %, through the window). (Carried over whole, the widths kept the
// momentum distribution at sqrt(5) % behind the slits, 14 times too wide.)
TEST_F(DispersiveSlit, NarrowsThePointsMomentumWidthsToItsWindow) {
  BLOCK_D* dipole = DispersiveDipole();
  UseSlit(dipole, kPlaneX, kHalfWidth);
  Prepare(ReferenceMomentum(dipole));
  GivePointsMomentumWidths(2 * kMomentumSpread * momentum_, 2 * kMomentumSpread * momentum_);
  ComputeBlockPositionAndSlits(dipole, nucleus_);
  BuildBlockMomentumDistribution(dipole, nucleus_, kExitMomentum);
  const double spread = dipole->GetExitMomentum()->GetSigma() / (kMomentumSpread * momentum_);
  // 5 %: each point's ions that pass as a half Gaussian on either side of the mean of those ions.
  EXPECT_NEAR(spread / PassingSpread(std::sqrt(5.0)), 1.0, 0.05);
}

// A pass without ions cuts nothing; the momentum is still the set's axis again after the cut of
// the positions before it. (It stayed the position.)
TEST_F(DispersiveSlit, PassWithoutIonsLeavesTheMomentumAsAxis) {
  Prepare(ReferenceMomentum(DispersiveDipole()));
  distrFour& set = TargetComponentSet(kFirstTargetSet);
  set.SelectComponent(kFourX + kPlaneX, false);
  CutPointSpreadsAtSlit(distribution(-1.0, 1.0, 16), kPlaneX);
  EXPECT_EQ(set.GetComponentIndex(), kFourMomentum);
}

// A slit whose window holds every point of the set, within the top of its gate function, still
// takes part of the ions of the points near its edges: at a dispersion of 2 mm/% the points lie
// within +-8 mm, slits of +-10 mm, and the image of the sources (3 mm) reaches beyond them from
// the points 3.5 sigma out (7 mm), of which Phi(1) = 0.84 pass, against 0.999 at the centre.
// (Cut only where the points reached beyond the flattened top of the gate function, the points
// kept all their ions: behind the example's second dipole the momentum spread of 42S came out
// 5 % wider than the Monte Carlo's.)
TEST_F(DispersiveSlit, TakesThePointsShareWithinTheTopOfItsGateFunction) {
  constexpr double kNarrowDispersion = 2.0;  // [mm/%]
  constexpr double kMagnification = 3.0;
  constexpr double kWideHalfWidth = 10.0;    // [mm]
  constexpr double kOut = 3.5;               // [sigma]
  BLOCK_D* dipole = DispersiveDipole();
  dipole->OwnMatrix()[0][0] = kMagnification;
  dipole->OwnMatrix()[0][5] = kNarrowDispersion;
  UseSlit(dipole, kPlaneX, kWideHalfWidth);
  const double reference = ReferenceMomentum(dipole);
  Prepare(reference);
  ComputeBlockPositionAndSlits(dipole, nucleus_);
  distrFour& set = TargetComponentSet(kFirstTargetSet);
  set.SelectComponent(kFourMomentum, false);
  const distribution2& intensity = set.Component(kFourIntensity);
  const double s = kMomentumSpread * momentum_;
  const double kept = intensity.ValueAtX(reference + kOut * s, 2) /
                      intensity.ValueAtX(reference, 2) / std::exp(-0.5 * kOut * kOut);
  const auto pass = [&](double x) {
    const double image = kMagnification * kSourceSigma;
    return Phi((kWideHalfWidth - x) / image) - Phi((-kWideHalfWidth - x) / image);
  };
  // 2 %: the soft edges of the slits and the interpolation between the points.
  EXPECT_NEAR(kept, pass(kNarrowDispersion * kOut) / pass(0), 0.02);
}

// Momentum widths of a point whose lower side is twice the upper (as the straggling in a
// degrader leaves them; 1 and 2 mm at the slits): the point's momentum and position are the
// mean of its ions. The image of the points is centred on them, and slits off the centre (3 to
// 7 mm) keep the momenta of the ions whose momentum deviation u, the set's Gaussian of 1 %
// folded with the widths' two half Gaussians about their mean, lies in their window at 10 u mm
// with the image of the sources around it. (With the two sides mirrored and peaked at the
// point, the image lay 0.8 mm to the side of the points; peaked there in the slit's cut of each
// point, the ions passed from 0.8 mm further out, and the mean came out 0.08 high; kept at
// their density as the cut drew the points in towards the window, the points drawn in counted
// too few ions, 0.017 low.)
TEST_F(DispersiveSlit, UnequalMomentumWidthsPassAroundTheirMean) {
  constexpr double kLower = 0.2;  // [in units of the 1 %]
  constexpr double kUpper = 0.1;
  BLOCK_D* dipole = DispersiveDipole();
  Prepare(ReferenceMomentum(dipole));
  const double unit = kMomentumSpread * momentum_;
  GivePointsMomentumWidths(kLower * unit, kUpper * unit);
  ComputeBlockPositionAndSlits(dipole, nucleus_);
  // The points lie symmetric about 0.
  EXPECT_NEAR(dipole->GetComponentX().ou_S->GetMean(), 0.0, 0.02);

  ResetTransportState();
  SetUp();
  dipole = DispersiveDipole();
  s_slit_one& slit = dipole->GetComponentX().slit;
  slit.SetInterval(3.0, 7.0, false, kEdgeKeep);
  slit.TurnOn();
  const double reference = ReferenceMomentum(dipole);
  Prepare(reference);
  GivePointsMomentumWidths(kLower * unit, kUpper * unit);
  ComputeBlockPositionAndSlits(dipole, nucleus_);
  BuildBlockMomentumDistribution(dipole, nucleus_, kExitMomentum);
  const PassingMoments exact = PassingThroughWindow(kLower, kUpper, 3.0, 7.0);
  // The set's momenta are the means of their points' ions: their mean is that of the ions that
  // pass, within 0.005 (the soft edges of the slits); the spread within 3 % (each point's ions
  // that pass taken as a half Gaussian on either side).
  EXPECT_NEAR((MeanMomentumOfTheSet() - reference) / unit, exact.mean, 0.005);
  EXPECT_NEAR(dipole->GetExitMomentum()->GetSigma() / unit / exact.spread, 1.0, 0.03);
}

// Momentum widths ten times the window (lower 2 %, upper 1 %, as a thick degrader's straggling
// leaves them; 20 and 10 mm at the slits), slits of 3 to 7 mm off the centre: of each point the
// window keeps the ions at its own momenta, whose spread is the window's with the image of the
// sources around it (0.15 % of the 2.2 % the points and widths spread over). (Split at the
// point's peak moved by the shift of their mean, the ions that passed all fell on one side of
// it, 0.8 % away, and the spread came out 3.2 times the window's.)
TEST_F(DispersiveSlit, WideUnequalMomentumWidthsKeepTheWindowsSpread) {
  constexpr double kLower = 2.0;  // [in units of the 1 %]
  constexpr double kUpper = 1.0;
  BLOCK_D* dipole = DispersiveDipole();
  s_slit_one& slit = dipole->GetComponentX().slit;
  slit.SetInterval(3.0, 7.0, false, kEdgeKeep);
  slit.TurnOn();
  const double reference = ReferenceMomentum(dipole);
  Prepare(reference);
  const double unit = kMomentumSpread * momentum_;
  GivePointsMomentumWidths(kLower * unit, kUpper * unit);
  ComputeBlockPositionAndSlits(dipole, nucleus_);
  BuildBlockMomentumDistribution(dipole, nucleus_, kExitMomentum);
  const PassingMoments exact = PassingThroughWindow(kLower, kUpper, 3.0, 7.0);
  // The mean within 0.01 and the spread within 5 % (the soft edges of the slits, the points'
  // ions that pass taken as a half Gaussian on either side).
  EXPECT_NEAR((dipole->GetExitMomentum()->GetMean() - reference) / unit, exact.mean, 0.01);
  EXPECT_NEAR(dipole->GetExitMomentum()->GetSigma() / unit / exact.spread, 1.0, 0.05);
}

// The position widths of a point at a block are those the optics before gave its momentum
// widths, magnified, and the block's own dispersion of them as they are there: behind a degrader
// the second dipole (magnification 2, dispersion 5 mm/%) is set for momenta 10 % lower than the
// first (10 mm/%). (Widened by the dispersion of the whole line less the first dipole's
// magnified, both per momentum at their own reference, the widths came out 2 (10 mm/%) (1/0.9 -
// 1) of a momentum width per % too wide.)
TEST_F(DispersiveSlit, PositionWidthsFollowTheOwnDispersionOfEachBlock) {
  BLOCK_D* first = DispersiveDipole(3.0);
  BLOCK_D* second = DispersiveDipole(2.7);
  second->OwnMatrix()[0][0] = 2.0;
  second->OwnMatrix()[0][5] = kDispersion / 2;
  Prepare(ReferenceMomentum(first));
  const double w = kMomentumSpread * momentum_;
  GivePointsMomentumWidths(w, w);
  ComputeBlockPositionAndSlits(first, nucleus_);
  ComputeBlockPositionAndSlits(second, nucleus_);
  const double p1 = ReferenceMomentum(first);
  const double p2 = ReferenceMomentum(second);
  EXPECT_NEAR(p2 / p1, 0.9, 1e-12);
  const double expected = 2.0 * kDispersion * 100 / p1 * w + kDispersion / 2 * 100 / p2 * w;
  const distrFour& set = TargetComponentSet(kFirstTargetSet);
  const int j = set.GetLastIndex() / 2;
  EXPECT_NEAR(set.Component(kFourXLow).GetValue(j), expected, 1e-9 * expected);
  EXPECT_NEAR(set.Component(kFourXHigh).GetValue(j), expected, 1e-9 * expected);
}

TEST_F(PositionStep, ASlitCutNarrowsTheSourcePositionsBehindIt) {
  BLOCK_Drift* drift = Drift();
  NoSlits(drift);
  UseSlit(drift, kPlaneX, 0.5 * kSourceSigma);
  Prepare();
  const double before = TargetSource(kPlaneX, kSourcePosition).GetSigma();
  ComputeBlockPositionAndSlits(drift, nucleus_);
  EXPECT_LT(TargetSource(kPlaneX, kSourcePosition).GetSigma(), before);
  EXPECT_TRUE(PositionChangedMomentum);
  // The other plane's slit is not in use: its position source is cut only through the
  // coupling terms, which a drift does not have.
  EXPECT_NEAR(TargetSource(kPlaneY, kSourcePosition).GetSigma(), kSourceSigma, 0.05);
}

// Slits of +-1 mm in a drift of 0.2 m, where the source positions (1 mm) and angles (5 mrad,
// 1 mm) spread the image alike: of each source value the slit keeps the share of its ions that
// pass. The image is x0 + u with x0 and u independent Gaussians of 1 mm; of the ions whose
// image falls within +-1 mm, x0 (and so u) has the variance 1/2 + var/4, var = 0.315 mm2 being
// that of a Gaussian of variance 2 within +-1 mm: 0.761 mm, and 3.80 mrad for the angles.
// (Weighted by the gate function flattened over the slit's width, whose top is its lowest
// value there, the values at the edges kept 1.4 times their share: 0.81 mm.)
TEST_F(PositionStep, ASlitKeepsOfEachSourceValueTheShareOfItsIonsThatPass) {
  constexpr double kLength = 0.2;  // [m]
  constexpr double kPassingSigma = 0.761;  // of the sources, in units of their own sigma
  BLOCK_Drift* drift = Drift();
  drift->SetLength(kLength, false);
  NoSlits(drift);
  UseSlit(drift, kPlaneX, kSourceSigma);
  Prepare();
  ComputeBlockPositionAndSlits(drift, nucleus_);
  // 2 %: the soft edges of the slits and the sources' points.
  EXPECT_NEAR(TargetSource(kPlaneX, kSourcePosition).GetSigma() / kSourceSigma, kPassingSigma,
              0.02 * kPassingSigma);
  EXPECT_NEAR(TargetSource(kPlaneX, kSourceAngle).GetSigma() / kAngleSigma, kPassingSigma,
              0.02 * kPassingSigma);
}

TEST_F(PositionStep, DipoleUsesOneReferenceMomentumForBothPlanes) {
  BLOCK_D* dipole = Dipole();
  NoSlits(dipole);
  Prepare();
  ComputeBlockPositionAndSlits(dipole, nucleus_);
  EXPECT_GT(PlaneReferenceMomentum[kPlaneX], 1.0);
  EXPECT_DOUBLE_EQ(PlaneReferenceMomentum[kPlaneX], PlaneReferenceMomentum[kPlaneY]);
}

TEST_F(PositionStep, ElectrostaticDipoleHasAReferenceMomentumPerPlane) {
  BLOCK_D* dipole = Dipole(2.0);
  auto* ed = new BLOCK_ED(nullptr, dipole);
  ed->E_F = 4000.0;  // [kV/m]
  NoSlits(ed);
  nucleus_.SetResult(7, 10.0);
  Prepare();
  ComputeBlockPositionAndSlits(ed, nucleus_);
  const int bending = ed->Direction;
  const double inBendingPlane = ed->ReferenceMomentumInPlane(nucleus_, 10.0, bending, true);
  const double inOtherPlane = dipole->ReferenceMomentum(nucleus_, 10.0, true);
  EXPECT_GT(inBendingPlane, 1.0);
  EXPECT_DOUBLE_EQ(PlaneReferenceMomentum[bending], inBendingPlane);
  EXPECT_NE(PlaneReferenceMomentum[bending], PlaneReferenceMomentum[OtherPlane(bending)]);
  EXPECT_DOUBLE_EQ(PlaneReferenceMomentum[OtherPlane(bending)], inOtherPlane);
}

// The slit cuts the momentum-width term of the image (the points' momentum widths of 1 MeV/c
// spread their ions by 1 mm, the image of the sources is 1 mm): only a cut that narrows it by
// one per cent or more narrows the set's widths (+-6 mm takes a few ions from beyond 4 widths).
TEST_F(PositionStep, SmallMomentumWidthCutLeavesTheWidthsUnchanged) {
  struct Row {
    const char* name;
    double slitHalfWidth;  // [mm]
    bool rescaled;
  };
  const Row rows[] = {{"wide slit", 6.0, false}, {"narrow slit", 0.6, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ResetTransportState();
    SetUp();
    BLOCK_Drift* drift = Drift();
    NoSlits(drift);
    UseSlit(drift, kPlaneX, row.slitHalfWidth);
    Prepare();
    distrFour& set = TargetComponentSet(kFirstTargetSet);
    for (int j = 0; j <= set.GetLastIndex(); ++j) {
      for (int k : {kFourMomentumLow, kFourMomentumHigh, kFourXLow, kFourXHigh})
        set.Component(k).SetBinValue(j, 1.0);
    }
    set.MomentumToEnergy(false);
    ComputeBlockPositionAndSlits(drift, nucleus_);
    const double width = set.Component(kFourXHigh).GetValue(set.GetLastIndex() / 2);
    if (row.rescaled) {
      EXPECT_LT(width, 0.99);
    } else {
      EXPECT_DOUBLE_EQ(width, 1.0);
    }
  }
}

TEST_F(PositionStep, ReferenceMomentumBelowOneTakesThePreviousMeanMomentum) {
  BLOCK_M* material = Material(10.0);
  NoSlits(material);
  UseSlit(material, kPlaneX, 100.0);
  Prepare(2500.0);
  ComputeBlockPositionAndSlits(material, nucleus_);
  // The record has no energy behind the target (column 7 is 1 MeV/u): the material's reference
  // momentum is that of the energy, or the previous block's mean momentum when below 1 MeV/c.
  EXPECT_GT(PlaneReferenceMomentum[kPlaneX], 1.0);
}

TEST_F(PositionStep, KickerWidensOnlyItsDeflectionPlane) {
  struct Row {
    const char* name;
    int deflectionPlane;
  };
  for (const Row row : {Row{"deflects in X", kPlaneX}, Row{"deflects in Y", kPlaneY}}) {
    SCOPED_TRACE(row.name);
    ResetTransportState();
    SetUp();
    BLOCK_Drift* drift = Drift();
    auto* kicker = new BLOCK_Kicker(nullptr, drift);
    kicker->XYdirection = row.deflectionPlane;
    NoSlits(kicker);
    nucleus_.SetResult(7, 100.0);
    nucleus_.SetResult(8, 2.0);
    Prepare();
    ComputeBlockPositionAndSlits(kicker, nucleus_);
    const double deflected = kicker->GetComponent(row.deflectionPlane).ou_S->GetSigma();
    const double other = kicker->GetComponent(OtherPlane(row.deflectionPlane)).ou_S->GetSigma();
    EXPECT_NE(kicker->fragmentDeflection.slope, 0.0);
    EXPECT_GT(deflected, other);
  }
}

TEST_F(PositionStep, BuncherKicksTheMomentaOfTheSet) {
  BLOCK_Drift* drift = Drift();
  auto* buncher = new BLOCK_Buncher(nullptr, drift);
  NoSlits(buncher);
  nucleus_.SetResult(7, 10.0);
  nucleus_.SetResult(8, 0.2);
  Prepare(MomentumFromEnergy(nucleus_, 10.0, 0.0));
  const distrFour before = TargetComponentSet(kFirstTargetSet);
  ComputeBlockPositionAndSlits(buncher, nucleus_);
  EXPECT_TRUE(PositionChangedMomentum);
  const distrFour& after = TargetComponentSet(kFirstTargetSet);
  EXPECT_NE(after.Component(kFourMomentum).GetX(0), before.Component(kFourMomentum).GetX(0));
  // The energies follow the kicked momenta.
  const int j = after.GetLastIndex() / 2;
  EXPECT_NEAR(MomentumFromEnergy(nucleus_, after.Component(kFourEnergy).GetValue(j), 0.0),
              after.Component(kFourMomentum).GetX(j), 1e-6 * after.Component(kFourMomentum).GetX(j));
}

// --- Tools ---

TEST(FlattenGateTop, WidensTowardsTheLargerNeighbourAndFlattens) {
  distribution F(0.0, 10.0, 10);
  const double values[11] = {0, 1, 2, 5, 9, 10, 8, 4, 1, 0, 0};
  F.SetValues(values);
  double low = 0.0;
  double high = 0.0;
  FlattenGateTop(F, 3.0, low, high);  // 3 points wide: 5 (10), then 4 (9), then 6 (8)
  EXPECT_DOUBLE_EQ(low, 4.0);
  EXPECT_DOUBLE_EQ(high, 6.0);
  for (int i = 4; i <= 6; ++i) EXPECT_DOUBLE_EQ(F.GetValue(i), 8.0);
  EXPECT_DOUBLE_EQ(F.GetValue(3), 5.0);
}

TEST(FlattenGateTop, AMaximumAtTheEdgeStillGivesTwoPoints) {
  struct Row {
    const char* name;
    double values[5];
    double low;
    double high;
  };
  const Row rows[] = {{"maximum first", {9, 1, 0, 0, 0}, 0.0, 1.0},
                      {"maximum last", {0, 0, 0, 1, 9}, 3.0, 4.0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    distribution F(0.0, 4.0, 4);
    F.SetValues(row.values);
    double low = 0.0;
    double high = 0.0;
    FlattenGateTop(F, 0.5, low, high);
    EXPECT_DOUBLE_EQ(low, row.low);
    EXPECT_DOUBLE_EQ(high, row.high);
  }
}

TEST(RelativeSpread, SpreadOverTheMeanMagnitudeAtLeastOne) {
  struct Row {
    const char* name;
    std::vector<double> b;
    double expected;
  };
  const std::vector<Row> rows = {
      {"around 100", {99, 100, 101}, 2.0 / 100.0},
      {"around zero uses 1", {-0.5, 0.0, 0.5}, 1.0},
      {"constant", {7, 7, 7}, 0.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_DOUBLE_EQ(RelativeSpread(row.b.data(), row.b.data(), 2), row.expected);
  }
}

class WidthPairs : public OpticsStepsLine {};

TEST_F(WidthPairs, MeansAreIntensityWeighted) {
  BLOCK_Drift* drift = Drift();
  Prepare();
  distrFour& set = TargetComponentSet(kFirstTargetSet);
  for (int j = 0; j <= set.GetLastIndex(); ++j) {
    set.Component(kFourMomentumHigh).SetBinValue(j, 2.0);
    set.Component(kFourMomentumLow).SetBinValue(j, -1.0);
    set.Component(kFourXLow).SetBinValue(j, 0.2);
    set.Component(kFourXHigh).SetBinValue(j, 0.4);
    set.Component(kFourYLow).SetBinValue(j, 0.3);
  }
  UpdateBlockWidthMeans(drift);
  EXPECT_NEAR(drift->MeanValues().first, 2.0, 1e-12);
  EXPECT_NEAR(drift->MeanValues().second, 1.0, 1e-12);
  EXPECT_NEAR(drift->GetComponentX().meanValues.first, 0.2, 1e-12);
  EXPECT_NEAR(drift->GetComponentX().meanValues.second, 0.4, 1e-12);
  EXPECT_NEAR(drift->GetComponentY().meanValues.first, 0.3, 1e-12);

  for (int j = 0; j <= set.GetLastIndex(); ++j) set.Component(kFourIntensity).SetBinValue(j, 0.0);
  UpdateBlockWidthMeans(drift);
  EXPECT_EQ(drift->MeanValues().first, 0.0);
  EXPECT_EQ(drift->GetComponentX().meanValues.first, 0.0);
}

// A point's lower position width holds the offset of its ions one upper momentum width above
// it, its upper position width that of the ions one lower width below, sign reversed. The
// plane's pair gives the width towards +x first: with a positive dispersion that of the upper
// momenta, with a negative one that of the lower. (Paired upper with upper, the momentum-width
// term of every dipole of positive dispersion had its two sides mirrored.)
struct PositionSidesRow {
  const char* name;
  double lowWidth, highWidth;  // components 11 and 12 [mm]
  double towardsPlus, towardsMinus;
};

PRINT_CASE_AS_NAME(PositionSidesRow)

class PositionSides : public WidthPairs, public testing::WithParamInterface<PositionSidesRow> {};

TEST_P(PositionSides, TowardsPlusFirst) {
  const PositionSidesRow& row = GetParam();
  BLOCK_Drift* drift = Drift();
  Prepare();
  distrFour& set = TargetComponentSet(kFirstTargetSet);
  for (int j = 0; j <= set.GetLastIndex(); ++j) {
    set.Component(kFourXLow).SetBinValue(j, row.lowWidth);
    set.Component(kFourXHigh).SetBinValue(j, row.highWidth);
  }
  UpdateBlockWidthMeans(drift);
  EXPECT_NEAR(drift->GetComponentX().meanValues.first, row.towardsPlus, 1e-12);
  EXPECT_NEAR(drift->GetComponentX().meanValues.second, row.towardsMinus, 1e-12);
}

const PositionSidesRow kPositionSides[] = {
    {"PositiveDispersion", 1.0, 2.0, 1.0, 2.0},
    {"NegativeDispersion", -1.0, -2.0, 2.0, 1.0},
};

INSTANTIATE_TEST_SUITE_P(Dispersions, PositionSides, testing::ValuesIn(kPositionSides), CaseName());

}  // namespace
