// The angular acceptance of a block: planes not in use, spectra inside the acceptance,
// rectangular and elliptic shapes, the source cuts and their thresholds.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/transport/opticssteps/OpticsStepsLine.h"
#include "transport/AngularAcceptance.h"
#include "transport/MatrixKinem.h"

namespace {

// The angle spectra that Prepare builds have a sigma of 5 mrad and end at +-20 mrad, so the limits
// passed to UseAcceptance are chosen against those two numbers. UseAcceptance must set the value
// and the in-use flag together. The tests call it before Prepare, which computes the line as it
// stands.
class AcceptanceStep : public OpticsStepsLine {
 protected:
  static void UseAcceptance(BLOCK* block, int plane, double A) {
    block->GetComponent(plane).angularAcceptance = A;
    block->GetComponent(plane).angularAcceptanceInUse = true;
  }
};

// The share of a centred Gaussian (sigma s) inside +-A, weighted by |sin theta| for the
// ellipse, by a midpoint sum over +-5 s (independent of the distribution's integrals).
double GaussianShare(double s, double A, bool sinWeighted) {
  // Both sums carry the same weights, so the Gaussian needs no normalising factor and the step h
  // cancels in the ratio. s must be above 0, because s = 0 would divide zero by zero in the
  // exponent.
  double inside = 0.0;
  double all = 0.0;
  const int n = 20000;
  // For s = 5 mrad the step is 10 * 5 / 20000 = 0.0025 mrad, so the error at the two edges of the
  // acceptance is far below the tolerance of 1% used with it.
  const double h = 10 * s / n;
  for (int i = 0; i < n; ++i) {
    const double x = -5 * s + (i + 0.5) * h;
    // The factor 1e-3 turns mrad into the radians that std::sin expects. The absolute value keeps
    // the negative half of the spectrum from cancelling the positive half.
    const double w = std::exp(-0.5 * x * x / (s * s)) * (sinWeighted ? std::fabs(std::sin(x * 1e-3)) : 1.0);
    all += w;
    if (std::fabs(x) <= A) inside += w;
  }
  return inside / all;
}

TEST_F(AcceptanceStep, PlaneNotInUsePassesThePreviousAngles) {
  BLOCK_Drift* drift = Drift();
  Prepare();
  // The last argument switches kinematic mode on; only the two tests at the end of this suite pass
  // true.
  EXPECT_DOUBLE_EQ(ApplyAngularAcceptance(drift, nucleus_, false), 1.0);
  const distribution& before = *LineStripper()->GetComponentX().o_A;
  const distribution& after = *drift->GetComponentX().o_A;
  EXPECT_DOUBLE_EQ(after.GetSigmaFresh(), before.GetSigmaFresh());
  EXPECT_DOUBLE_EQ(drift->GetComponentX().angularFactor, 1.0);
  EXPECT_FALSE(AcceptanceChangedMomentum);
}

TEST_F(AcceptanceStep, SpectrumInsideTheAcceptanceGivesExactlyOneAndCutsNothing) {
  BLOCK_Drift* drift = Drift();
  // 100 mrad is five times the +-20 mrad at which the prepared spectra end, so not even a tail bin
  // lies outside.
  UseAcceptance(drift, kPlaneX, 100.0);
  Prepare();
  // This has to be an object of its own, taken before the step. A reference, like the one used for
  // the result below, would compare the live source with itself and could not fail.
  const distribution sourceAngle = TargetSource(kPlaneX, kSourceAngle);
  // The comparison is exact on purpose: a ratio of two sums that comes out as 0.9999999 would not
  // pass.
  EXPECT_EQ(ApplyAngularAcceptance(drift, nucleus_, false), 1.0);
  EXPECT_EQ(drift->GetComponentX().angularFactor, 1.0);
  const distribution& after = TargetSource(kPlaneX, kSourceAngle);
  for (int i = 0; i <= after.GetLastIndex(); ++i) EXPECT_EQ(after.GetValue(i), sourceAngle.GetValue(i));
}

TEST_F(AcceptanceStep, RectangleGivesThePlainShareEllipseTheRootOfTheSinWeightedShare) {
  struct Row {
    const char* name;
    int shape;
    double A;
  };
  // Expected values: the rectangle gives 0.683 at one sigma and 0.383 at half a sigma. For small
  // angles the sin-weighted share is 1 - exp(-A*A / (2*s*s)), so the ellipse gives sqrt(0.393) =
  // 0.627 at one sigma and sqrt(0.865) = 0.930 at two. Because of the root, two equal planes
  // multiply back to the share of the whole ellipse.
  const Row rows[] = {{"rectangle, one sigma", 0, kAngleSigma},
                      {"rectangle, half sigma", 0, 0.5 * kAngleSigma},
                      {"ellipse, one sigma", 1, kAngleSigma},
                      {"ellipse, two sigma", 1, 2 * kAngleSigma}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    distribution incoming(-4 * kAngleSigma, 4 * kAngleSigma, 256);
    incoming.SetGaussianCentred(-4 * kAngleSigma, 4 * kAngleSigma, 0.0, kAngleSigma);
    distribution outgoing(0.0, 1.0, -1);
    // Five null entries stand for both the sources and the gates, so this test looks only at the
    // returned transmission.
    distribution* none[5] = {};
    double c[5] = {0, 0, 0, 0, 0};
    const double t = CutAngleDistribution(incoming, outgoing, row.A, row.shape, none, none, c,
                                          kPlaneX, false);
    const double share = GaussianShare(kAngleSigma, row.A, row.shape == 1);
    // 1%: the Gaussian's tails beyond 4 sigma and the 256-point grid.
    EXPECT_NEAR(t, row.shape == 1 ? std::sqrt(share) : share, 0.01);
  }
}

TEST_F(AcceptanceStep, WithoutAnOpticalBlockBeforeOnlyTheOwnAngleIsCut) {
  BLOCK_Drift* drift = Drift();
  drift->SetAngAcceptanceShape(0);
  UseAcceptance(drift, kPlaneX, kAngleSigma);
  Prepare();
  // The widths are stored as numbers before the step, because TargetSource hands out the live
  // distributions that the step may cut.
  const double otherAngle = TargetSource(kPlaneY, kSourceAngle).GetSigmaFresh();
  const double ownPosition = TargetSource(kPlaneX, kSourcePosition).GetSigmaFresh();
  const double t = ApplyAngularAcceptance(drift, nucleus_, false);
  EXPECT_NEAR(t, std::erf(1 / std::sqrt(2.0)), 0.02);
  // A Gaussian cut at +-1 sigma keeps a width of about 0.54 sigma, here 2.7 mrad, well under the
  // limit of 4 mrad.
  EXPECT_LT(TargetSource(kPlaneX, kSourceAngle).GetSigmaFresh(), 0.8 * kAngleSigma);
  EXPECT_DOUBLE_EQ(TargetSource(kPlaneY, kSourceAngle).GetSigmaFresh(), otherAngle);
  EXPECT_DOUBLE_EQ(TargetSource(kPlaneX, kSourcePosition).GetSigmaFresh(), ownPosition);
  EXPECT_FALSE(AcceptanceChangedMomentum);
}

TEST_F(AcceptanceStep, BehindAnOpticalBlockTheMomentumCorrelatedAnglesAreCutToo) {
  BLOCK_D* dipole = Dipole();
  BLOCK_Drift* drift = Drift();
  drift->SetAngAcceptanceShape(0);
  UseAcceptance(drift, kPlaneX, 0.5 * kAngleSigma);
  Prepare();
  // Prepare fills only the stripper's spectra. Here the dipole stands directly before the drift,
  // so its exit angles have to be filled by hand as the incoming spectrum.
  dipole->GetComponentX().o_A->SetGaussianCentred(-4 * kAngleSigma, 4 * kAngleSigma, 0.0,
                                                  kAngleSigma);
  // The set's angles spread over +-2 sigma of the source angle with the momentum.
  distrFour& set = TargetComponentSet(kFirstTargetSet);
  const int n = set.GetLastIndex();
  for (int j = 0; j <= n; ++j) {
    // The angle runs linearly from -10 mrad at the first point to +10 mrad at the last, while the
    // momentum rises with j. With an acceptance of 2.5 mrad only about the middle quarter of the
    // points stays inside.
    set.Component(kFourAngleX).SetBinValue(j, -2 * kAngleSigma + 4 * kAngleSigma * j / n);
  }
  const double t = ApplyAngularAcceptance(drift, nucleus_, false);
  EXPECT_GT(t, 0.0);
  EXPECT_LT(t, 0.5);
  EXPECT_TRUE(AcceptanceChangedMomentum);
  // Points whose angle lies outside the acceptance lose their intensity.
  set.SelectComponent(kFourAngleX, false);
  const distribution2& intensity = set.Component(kFourIntensity);
  // Prepare gives the end points, 4 sigma from the mean momentum, an intensity of exp(-8) =
  // 3.4e-4. The limit of 1e-6 is therefore met only if they were really cut, while the peak of 1
  // in the middle survives.
  EXPECT_LT(intensity.GetValue(0), 1e-6);
  EXPECT_LT(intensity.GetValue(n), 1e-6);
  EXPECT_GT(intensity.GetMaxValue(), 0.5);
}

TEST_F(AcceptanceStep, CoefficientsBelowTheThresholdLeaveTheirSourcesAlone) {
  Prepare();
  distribution incoming(-4 * kAngleSigma, 4 * kAngleSigma, 64);
  incoming.SetGaussianCentred(-4 * kAngleSigma, 4 * kAngleSigma, 0.0, kAngleSigma);
  distribution outgoing(0.0, 1.0, -1);
  distribution ownAngle = TargetSource(kPlaneX, kSourceAngle);
  distribution otherAngle = TargetSource(kPlaneY, kSourceAngle);
  distribution ownPosition = TargetSource(kPlaneX, kSourcePosition);
  const double otherSigma = otherAngle.GetSigmaFresh();
  const double positionSigma = ownPosition.GetSigmaFresh();
  // The order of the entries matches the coefficients in c: own angle, other angle, own position,
  // and the momentum term last. They point to local distributions, so the line's own sources stay
  // as Prepare left them.
  distribution* sources[5] = {&ownAngle, &otherAngle, &ownPosition, nullptr, nullptr};
  distribution* gates[5] = {};
  // Only the first coefficient is large enough to cut its source. The third is negative, so the
  // threshold is also tried on a small value below zero.
  double c[5] = {1.0, 0.0009, -0.0005, 0.0, 0.0};
  CutAngleDistribution(incoming, outgoing, kAngleSigma, 0, sources, gates, c, kPlaneX, false);
  EXPECT_DOUBLE_EQ(otherAngle.GetSigmaFresh(), otherSigma);
  EXPECT_DOUBLE_EQ(ownPosition.GetSigmaFresh(), positionSigma);
  EXPECT_LT(ownAngle.GetSigmaFresh(), 0.8 * kAngleSigma);
}

TEST_F(AcceptanceStep, MomentumTermCutIsMarked) {
  Prepare();
  distribution incoming(-4 * kAngleSigma, 4 * kAngleSigma, 64);
  incoming.SetGaussianCentred(-4 * kAngleSigma, 4 * kAngleSigma, 0.0, kAngleSigma);
  distribution outgoing(0.0, 1.0, -1);
  distribution momentumTerm(incoming);
  distribution* sources[5] = {nullptr, nullptr, nullptr, nullptr, &momentumTerm};
  distribution* gates[5] = {};
  // The array is also an output: the call overwrites c[4] with -777.0 once it has cut the momentum
  // term. It must therefore be filled anew before each call.
  double c[5] = {1.0, 0.0, 0.0, 0.0, 1.0};
  CutAngleDistribution(incoming, outgoing, kAngleSigma, 0, sources, gates, c, kPlaneX, false);
  EXPECT_EQ(c[4], -777.0);
  EXPECT_LT(momentumTerm.GetSigmaFresh(), incoming.GetSigmaFresh());
}

// Two-body kinematics of 48Ca + 9Be at 100 MeV/u: the acceptance cuts the record too, and the
// plane transmission is not above the share of the angle spectrum.
TEST_F(AcceptanceStep, InKinematicModeTheReactionRecordIsCutToo) {
  GlobalProjectile.SetNuclide(20, 28, 20);
  GlobalProjectile.SetEnergy(100.0);
  // The record is shared state, so it is cleared before it is filled and again at the end;
  // otherwise a cut record would reach the next test.
  ResetTargetKinematicsRecord();
  MatrixKinem& record = TargetKinematicsRecord();
  ASSERT_GT(record.Fill(Celement(19, 29), nullptr, nullptr, 0.0, 0.0, false, kKinemNominal), 0.0);
  BLOCK_Drift* drift = Drift();
  drift->SetAngAcceptanceShape(0);
  UseAcceptance(drift, kPlaneX, 0.5 * kAngleSigma);
  Prepare();
  const double t = ApplyAngularAcceptance(drift, nucleus_, true);
  EXPECT_GT(t, 0.0);
  EXPECT_LE(t, std::erf(0.5 / std::sqrt(2.0)) + 0.02);
  EXPECT_TRUE(record.IsCut());
  ResetTargetKinematicsRecord();
}

TEST_F(AcceptanceStep, LosingMoreThanHalfInKinematicModeLeavesTheEnergyAsAbscissa) {
  BLOCK_Drift* drift = Drift();
  // An acceptance of 1 mrad lets through about 0.16 with the rectangle and 0.14 with the ellipse,
  // so the loss exceeds one half for either shape.
  UseAcceptance(drift, kPlaneX, 0.2 * kAngleSigma);
  Prepare();
  const double t = ApplyAngularAcceptance(drift, nucleus_, true);
  ASSERT_GT(t, 0.0);
  ASSERT_LT(t, 0.5);
  EXPECT_EQ(TargetComponentSet(kFirstTargetSet).GetComponentIndex(), kFourEnergy);
}

}  // namespace
