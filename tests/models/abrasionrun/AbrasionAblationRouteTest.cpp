// The abrasion-ablation route of the cross-section entry: a run made on demand, kept while its
// snapshot is current, the FAST settings and their return after a stop.

#include <gtest/gtest.h>

#include "models/AbrasionAblation.h"
#include "models/AbrasionAblationRunCache.h"
#include "models/EPAX.h"
#include "models/ReactionSettingsSnapshot.h"
#include "physics/Globals.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "settings/MechanismOptions.h"
#include "tests/models/abrasionrun/AbrasionRunSupport.h"

namespace {

using AbrasionRoute = AbrasionRouteTest;

TEST_F(AbrasionRoute, FragmentationRunIsMadeOnceAndKeptWhileCurrent) {
  EPAX epax;
  const double sigma = epax.CrossSection(19, 46, kModelAbrasionAblation, true);
  const ManagementAbrationAblation* run = AbrasionAblationResults().RunOf(kRunFragmentation);
  ASSERT_NE(run, nullptr);
  const Compound& target = BlockLine.target->GetMaterial();
  EXPECT_DOUBLE_EQ(sigma, target.GetIngredientAtomShare(0) * run->FragmentCrossSection(46, 19));
  EXPECT_GT(sigma, 0.0);
  EXPECT_EQ(AbrasionRange.AbrasionLastZ, 17);
  epax.CrossSection(18, 40, kModelAbrasionAblation, true);
  EXPECT_EQ(AbrasionAblationResults().RunOf(kRunFragmentation), run) << "the same run serves";
  // A fragment below the run's lowest Z asks for a new run.
  AbrasionRange.LastZValue = 16;
  epax.CrossSection(16, 34, kModelAbrasionAblation, true);
  EXPECT_EQ(AbrasionAblationResults().RunOf(kRunFragmentation)->LowestZ(), 16);
}

TEST_F(AbrasionRoute, FusionResiduesComeFromTheCompoundNucleus) {
  MechanismOptions.reaction = 1;
  GlobalProjectile.SetEnergy(10);
  AbrasionRange.LastZValue = 20;
  EPAX epax;
  epax.CrossSection(23, 52);
  const ManagementAbrationAblation* run = AbrasionAblationResults().RunOf(kRunFusionResidue);
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->Emitter().GetZ(), 24);
  EXPECT_EQ(run->Emitter().GetN(), 33);
  EXPECT_GT(run->FirstInitialCrossSection(), 1.0) << "the fusion of 48Ca with 9Be at 10 MeV/u";
  EXPECT_GT(run->ResidualSum(), 0.0);
}

TEST_F(AbrasionRoute, EscInAFastRunGivesNothingAndPutsTheSettingsBack) {
  MechanismOptions.fastAbrasionMode = 1;
  EvaporationSettings.pointCount = 20;
  EvaporationSettings.evaporationVelocity = 1;
  const ScriptedEscape escape({3});
  int owner = 0;
  EPAX epax(&owner);
  EXPECT_EQ(epax.CrossSection(19, 46, kModelAbrasionAblation, true), kCrossSectionFloor);
  EXPECT_TRUE(StopRequested);
  EXPECT_EQ(EvaporationSettings.pointCount, 20);
  EXPECT_EQ(EvaporationSettings.evaporationVelocity, 1);
}

// The snapshot of a fusion run and the beam energy.
struct EnergyChangeCase {
  const char* name;
  double factor;
  bool current;
};

const EnergyChangeCase kEnergyChanges[] = {
    {"unchanged", 1.0, true},           {"up 1.5 percent", 1.015, true},
    {"down 1.5 percent", 0.985, true},  {"up 2.5 percent", 1.025, false},
    {"down 2.5 percent", 0.975, false},
};

class FusionSnapshot : public AbrasionRunTest,
                       public testing::WithParamInterface<EnergyChangeCase> {};

TEST_P(FusionSnapshot, StaysCurrentWithinTwoPercentOfTheBeamEnergy) {
  MechanismOptions.reaction = 1;
  GlobalProjectile.SetEnergy(10);
  ReactionSettingsSnapshot snapshot;
  snapshot.Fill();
  GlobalProjectile.SetEnergy(10 * GetParam().factor);
  EXPECT_EQ(snapshot.IsCurrent(true), GetParam().current);
  EXPECT_EQ(snapshot.projectileEnergy, 10.0) << "an energy outside the window does not refill";
}

INSTANTIATE_TEST_SUITE_P(Cases, FusionSnapshot, testing::ValuesIn(kEnergyChanges),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST_F(AbrasionRunTest, SnapshotOfFragmentationFollowsThePrefragmentSettings) {
  ReactionSettingsSnapshot snapshot;
  snapshot.Fill();
  EXPECT_TRUE(snapshot.IsCurrent(true));
  MechanismOptions.excitation.friction = 0;
  EXPECT_FALSE(snapshot.IsCurrent(true));
  EXPECT_TRUE(snapshot.IsCurrent(true)) << "refilled";
  // The energy does not count for fragmentation; a FAST run ignores the point count.
  GlobalProjectile.SetEnergy(2 * GlobalProjectile.GetEnergy());
  EXPECT_TRUE(snapshot.IsCurrent(true));
  MechanismOptions.fastAbrasionMode = 1;
  snapshot.Fill();
  EvaporationSettings.pointCount = 16;
  EXPECT_TRUE(snapshot.IsCurrent(true));
  // A lowest Z asked for below the run's is not served.
  AbrasionRange.AbrasionLastZ = snapshot.lowestZ - 1;
  EXPECT_FALSE(snapshot.IsCurrent(false));
}

}  // namespace
