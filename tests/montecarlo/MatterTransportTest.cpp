#include "montecarlo/MatterTransport.h"

#include <algorithm>

#include "montecarlo/MC_TransPlot.h"
#include "physics/matter/AngularStraggling.h"
#include "physics/matter/EnergyStraggling.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/reactions/ReactionCrossSections.h"
#include "settings/MechanismOptions.h"
#include "tests/montecarlo/MonteCarloTestSupport.h"

namespace {

class MatterTransport : public MonteCarloLine {
 protected:
  static Compound Aluminium() { return Compound(13, 0.0, kMgCm2AlongBeam); }
};

TEST(MaterialSlices, CountGrowsWithPathAndShareOfRange) {
  struct Case {
    double t, pathMm, pathThickness, range;
    bool beam;
    int slices;
  };
  const Case kCases[] = {
      {10, 0.5, 10, 1000, false, 1},    // thin
      {10, 0.5, 10, 1000, true, 2},     // thin, the beam
      {10, 0.5, 600, 1000, false, 50},  // more than half the range
      {10, 0.5, 600, 1000, true, 100},
      {10, 101, 10, 1e6, false, 50},    // longer than 100 mm
      {10, 11, 10, 1e6, false, 10},     // longer than 10 mm
      {10, 0.5, 101, 1000, false, 10},  // more than a tenth of the range
      {10, 2, 10, 1e6, false, 3},       // longer than 1 mm
      {10, 0.5, 31, 1000, false, 3},    // more than 3 % of the range
      {-10, 500, 1e6, 1, true, 1},      // negative thickness: one slice
  };
  for (const Case& c : kCases)
    EXPECT_EQ(MaterialSliceCount(c.t, c.pathMm, c.pathThickness, c.range, c.beam), c.slices)
        << c.t << " " << c.pathMm << " " << c.pathThickness;
}

TEST_F(MatterTransport, ZeroThicknessChangesNothingAndARayAtRightAnglesIsLost) {
  auto r = MakeRecord(18, 18, 100);
  const Compound al = Aluminium();
  r->StartRay(1.0, 2.0, 3.0, 4.0);
  const RayVector v = r->velocity;
  EXPECT_EQ(TransportThroughMaterial(*r, r->nucleus, al, 0.0, 0, false), 0.0);
  EXPECT_EQ(r->E, 100.0);
  EXPECT_EQ(r->velocity.x, v.x);
  EXPECT_EQ(r->position.x, 1.0);
  r->velocity = {0.1, 0.0, 0.0};
  const double code = TransportThroughMaterial(*r, r->nucleus, al, 100.0, 0, false);
  EXPECT_TRUE(code == kMatterBackwards || code == kMatterNoForwardVelocity) << code;
}

// Behind a thin layer (one slice) the mean and spread of the exit energy are those of the
// range tables and the energy straggling, the spread of the projected angle that of the
// angular straggling; tolerances of three standard deviations of the estimates.
TEST_F(MatterTransport, ThinLayerGivesTabulatedEnergyAndStraggling) {
  MechanismOptions.energyStragglingShape = 0;  // a Gaussian per slice
  MonteCarloOptions.reactionLosses = 0;
  const Compound al = Aluminium();
  const double t = 20.0, E0 = 100.0;
  auto r = MakeRecord(18, 18, E0);
  const double range = RangeFromEnergy(r->nucleus, E0, al);
  ASSERT_EQ(MaterialSliceCount(t, t * MillimetresPerMgCm2(al), t, range, false), 1);
  constexpr int kEvents = 20000;
  std::vector<double> energies, angles;
  for (int i = 0; i < kEvents; ++i) {
    r->E = E0;
    r->StartRay(0, 0, 0, 0);
    ASSERT_GE(TransportThroughMaterial(*r, r->nucleus, al, t, 0, false), 0.0);
    energies.push_back(r->E);
    angles.push_back(1000.0 * std::atan(r->velocity.x / r->velocity.z));
  }
  const double mean = EnergyAfterThickness(r->nucleus, E0, al, t);
  const double sigma = EnergyStragglingAfterThickness(r->nucleus, E0, al, t, -1, -1);
  const double sigmaAngle = AngularStraggling(r->nucleus, E0, al, t, -1);
  ASSERT_GT(sigma, 0.0);
  ASSERT_GT(sigmaAngle, 0.0);
  EXPECT_NEAR(Mean(energies), mean, 3 * sigma / std::sqrt(kEvents));
  EXPECT_NEAR(Spread(energies), sigma, 3 * sigma / std::sqrt(2.0 * kEvents));
  EXPECT_NEAR(Spread(angles), sigmaAngle, 3 * sigmaAngle / std::sqrt(2.0 * kEvents));
}

// Behind a thick layer the projected angles spread as the whole layer scatters, whatever the
// number of slices the ion is carried through it in: the angular spread of a layer grows more
// slowly than the square root of its thickness (here the reduced-thickness law, t^0.55), so
// that slices drawn each as a layer of their own scattered 48Ca at 136 MeV/u behind 1000 mg/cm2
// of carbon 17 % too little in its 50 slices. The angles are Gaussian: their central 68.3 % spans
// two standard deviations (a polar angle drawn as |Gaussian| gave a narrower core). Tolerances
// of three standard deviations of the estimates.
TEST_F(MatterTransport, ThickLayerScattersAsTheWholeLayer) {
  MonteCarloOptions.reactionLosses = 0;
  const Compound carbon(6, 0.0, kMgCm2AlongBeam);
  const double t = 1000.0, E0 = 136.0;
  auto r = MakeRecord(20, 28, E0);
  const int slices = MaterialSliceCount(t, t * MillimetresPerMgCm2(carbon), t,
                                        RangeFromEnergy(r->nucleus, E0, carbon), false);
  ASSERT_EQ(slices, 50);
  constexpr int kEvents = 20000;
  std::vector<double> angles;
  for (int i = 0; i < kEvents; ++i) {
    r->E = E0;
    r->StartRay(0, 0, 0, 0);
    ASSERT_GE(TransportThroughMaterial(*r, r->nucleus, carbon, t, 0, false), 0.0);
    angles.push_back(1000.0 * std::atan(r->velocity.x / r->velocity.z));
  }
  const double layer = AngularStraggling(r->nucleus, E0, carbon, t, -1);
  EXPECT_NEAR(Spread(angles), layer, 3 * layer / std::sqrt(2.0 * kEvents));
  std::sort(angles.begin(), angles.end());
  const auto quantile = [&angles](double q) { return angles[static_cast<std::size_t>(q * (kEvents - 1))]; };
  const double central = (quantile(0.841345) - quantile(0.158655)) / 2;
  EXPECT_NEAR(central, layer, 0.02 * layer);
}

// The share surviving reactions in a thick layer follows exp(-N sigma t); at 1 GeV/u the
// cross section hardly changes across the layer, so the survival lies between the values of
// the entry and exit cross sections (widened by three binomial errors).
TEST_F(MatterTransport, ReactionSurvivalFollowsTheExponentialLaw) {
  const Celement ion(6, 6, 6);
  const Compound al = Aluminium();
  const double t = 5000.0, E0 = 1000.0;
  const double sigmaIn = ReactionCrossSectionInMaterial(ion, al, E0);
  const double sigmaOut = ReactionCrossSectionInMaterial(ion, al, EnergyAfterThickness(ion, E0, al, t));
  Compound layer = al;
  layer.SetThicknessInUnit(t, kMgCm2AlongBeam);
  const double atoms = layer.GetAtomsPerMillibarn();
  const double high = std::exp(-atoms * std::min(sigmaIn, sigmaOut));
  const double low = std::exp(-atoms * std::max(sigmaIn, sigmaOut));
  constexpr int kEvents = 20000;
  auto record = MakeRecord(6, 6, E0);
  int survived = 0;
  for (int i = 0; i < kEvents; ++i) survived += SurvivesNuclearReactions(*record, ion, al, t, E0) ? 1 : 0;
  const double share = static_cast<double>(survived) / kEvents;
  const double error = std::sqrt(high * (1 - high) / kEvents);
  EXPECT_GT(share, low - 3 * error);
  EXPECT_LT(share, high + 3 * error);
  EXPECT_LT(high, 0.9);  // the layer is thick enough to matter
}

TEST_F(MatterTransport, MoyalShapeNeverGivesEnergyAndNegativeThicknessReportsTheGain) {
  MechanismOptions.energyStragglingShape = 1;
  MonteCarloOptions.reactionLosses = 0;
  const Compound al = Aluminium();
  auto r = MakeRecord(18, 18, 50);
  for (int i = 0; i < 2000; ++i) {
    r->E = 50;
    r->StartRay(0, 0, 0, 0);
    const double dE = TransportThroughMaterial(*r, r->nucleus, al, 100.0, 0, false);
    ASSERT_GE(dE, 0.0);
    ASSERT_LE(r->E, 50.0);
  }
  r->E = 50;
  r->StartRay(0, 0, 0, 0);
  const double gained = TransportThroughMaterial(*r, r->nucleus, al, -100.0, 0, false);
  EXPECT_GT(r->E, 50.0);
  EXPECT_NEAR(gained, (r->E - 50.0) * r->nucleus.GetBareIonMass(), 1e-9);
}

TEST_F(MatterTransport, AnIonThatStopsIsReportedStopped) {
  MonteCarloOptions.reactionLosses = 0;
  const Compound al = Aluminium();
  auto r = MakeRecord(18, 18, 10);
  const double range = RangeFromEnergy(r->nucleus, 10, al);
  EXPECT_EQ(TransportThroughMaterial(*r, r->nucleus, al, 3 * range, 0, false), kMatterStopped);
  EXPECT_EQ(r->E, 0.0);
}

}  // namespace
