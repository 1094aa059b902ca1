// The measured cluster decays the cluster calculator compares with, and the radius parameter
// that makes its estimate reproduce each one.
#include "models/ClusterDecayReferences.h"

#include <gtest/gtest.h>

#include <cmath>

#include "models/DecayCalculators.h"
#include "settings/MechanismOptions.h"
#include "tests/models/HalfLifeTestSupport.h"

namespace {

using ClusterDecayReferences = HalfLifeData;

const MeasuredClusterDecay* Find(int parentZ, int parentA, int clusterZ) {
  for (const MeasuredClusterDecay& d : MeasuredClusterDecays())
    if (d.parentZ == parentZ && d.parentA == parentA && d.clusterZ == clusterZ) return &d;
  return nullptr;
}

// Partial half-lives from NUBASE2020 (half-life / branch): 222Ra -> 14C 33.6 s / 3.0e-10,
// 223Ra -> 14C 11.4352 d / 8.9e-10, 234U -> 28Mg 245.5 ky / 1.4e-13.
TEST_F(ClusterDecayReferences, PartialHalfLivesFollowFromHalfLifeAndBranch) {
  const struct {
    int parentZ, parentA, clusterZ;
    double log10T;
  } kCases[] = {{88, 222, 6, 11.049}, {88, 223, 6, 15.045}, {92, 234, 12, 25.743}};
  for (const auto& c : kCases) {
    const MeasuredClusterDecay* decay = Find(c.parentZ, c.parentA, c.clusterZ);
    ASSERT_NE(decay, nullptr) << c.parentA;
    EXPECT_NEAR(Log10PartialHalfLife(*decay), c.log10T, 0.002) << c.parentA;
  }
}

// With the radius found, the estimate gives the measured half-life. For the even-even emitters
// (14C to 34Si, Ra to Cm) one radius parameter of the proton_f estimate, within 0.97-1.05 fm,
// reproduces every measurement: the known smooth systematics of cluster emission.
TEST_F(ClusterDecayReferences, TheRadiusFoundReproducesEachMeasuredHalfLife) {
  MechanismOptions.decayModels.clusterCode = 1;
  int found = 0;
  for (const MeasuredClusterDecay& d : MeasuredClusterDecays()) {
    const double r0 = ReproducingClusterRadius(d);
    if (std::isnan(r0)) continue;
    ++found;
    const ClusterEmissionEstimate e = EstimateClusterEmission(Celement(d.parentZ, d.parentA - d.parentZ),
                                                              Celement(d.clusterZ, d.clusterA - d.clusterZ), 0.0, r0);
    ASSERT_TRUE(e.halfLifeKnown) << d.parentA;
    EXPECT_NEAR(e.log10HalfLife, Log10PartialHalfLife(d), 0.005) << d.parentA << " " << d.clusterA;
  }
  EXPECT_EQ(found, static_cast<int>(MeasuredClusterDecays().size()));
  for (const MeasuredClusterDecay& d : MeasuredClusterDecays()) {
    if (d.parentZ % 2 != 0 || d.parentA % 2 != 0) continue;
    const double r0 = ReproducingClusterRadius(d);
    EXPECT_GT(r0, 0.97) << d.parentA << " " << d.clusterA;
    EXPECT_LT(r0, 1.05) << d.parentA << " " << d.clusterA;
  }
}

// A half-life no radius of 0.5-2.5 fm gives, and a split that is bound, have no radius.
TEST_F(ClusterDecayReferences, NoRadiusWhenTheEstimateCannotReachTheMeasurement) {
  MechanismOptions.decayModels.clusterCode = 1;
  EXPECT_TRUE(std::isnan(ReproducingClusterRadius({88, 222, 6, 14, 33.6, 1e-40}))) << "far too long";
  EXPECT_TRUE(std::isnan(ReproducingClusterRadius({88, 222, 6, 14, 33.6, 1e+40}))) << "far too short";
  EXPECT_TRUE(std::isnan(ReproducingClusterRadius({26, 56, 6, 12, 1e30, 1e-10}))) << "iron keeps its carbon";
}

}  // namespace
