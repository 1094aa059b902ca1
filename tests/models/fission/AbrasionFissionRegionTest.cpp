// The abrasion-fission region set: beam matching and reset to the defaults, the class
// boundaries, the lowest Z of the abrasion step, applying results, save and restore, and the
// run with its evaporation settings restored (also after Esc).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "distributions/distribution2.h"
#include "models/AbrasionFissionRegion.h"
#include "physics/Globals.h"
#include "settings/EvaporationSettings.h"
#include "settings/MechanismOptions.h"
#include "tests/models/abrasionrun/AbrasionRunSupport.h"
#include "tests/models/fission/FissionTestSupport.h"
#include "tests/support/ParamCases.h"

namespace {

class RegionSetTest : public AbrasionRunTest {
 protected:
  void SetUp() override {
    AbrasionRunTest::SetUp();
    ReleaseFissionComparisonTables();
    ReleaseAbrasionFissionRegions();
    MechanismOptions = {};
  }
  void TearDown() override {
    ReleaseAbrasionFissionRegions();
    ReleaseFissionComparisonTables();
    MechanismOptions = {};
    AbrasionRunTest::TearDown();
  }
};

// --- Beam matching: Refresh(1) resets the regions to the defaults when the beam changed ---

struct BeamChange {
  std::string name;
  std::function<void()> change;
  bool kept;
};
PRINT_CASE_AS_NAME(BeamChange)

class RegionRefresh : public RegionSetTest, public testing::WithParamInterface<BeamChange> {};

TEST_P(RegionRefresh, KeepsOrResetsTheRegions) {
  AF_FissileRegion set;
  set.Region(1)->SetValues(123, 45, 6);
  ASSERT_FALSE(set.Region(1)->HasRegionDefaults());
  GetParam().change();

  EXPECT_EQ(set.Refresh(1), GetParam().kept);
  const AF_FissileNucleus& region = *set.Region(1);
  if (GetParam().kept) {
    EXPECT_DOUBLE_EQ(region.GetCrossSection(), 123);
    EXPECT_EQ(set.SavedRegion(1), nullptr);
    return;
  }
  // The defaults of the middle region: 1000 mb at 100 MeV, two protons and four neutrons
  // below the projectile, flagged; the previous region is kept as the saved copy.
  EXPECT_TRUE(region.HasRegionDefaults());
  EXPECT_DOUBLE_EQ(region.GetCrossSection(), 1000);
  EXPECT_DOUBLE_EQ(region.GetExcitationEnergy(), 100);
  EXPECT_EQ(region.GetZ(), GlobalProjectile.GetZ() - 2);
  ASSERT_NE(set.SavedRegion(1), nullptr);
  EXPECT_DOUBLE_EQ(set.SavedRegion(1)->GetCrossSection(), 123);
  EXPECT_TRUE(set.Refresh(0)) << "the beam state follows the current beam";
}

INSTANTIATE_TEST_SUITE_P(
    BeamChanges, RegionRefresh,
    testing::Values(
        BeamChange{"Energy5PercentUp", [] { GlobalProjectile.SetEnergy(1.05 * GlobalProjectile.GetEnergy()); }, true},
        BeamChange{"Energy5PercentDown", [] { GlobalProjectile.SetEnergy(0.95 * GlobalProjectile.GetEnergy()); }, true},
        BeamChange{"Energy15PercentUp", [] { GlobalProjectile.SetEnergy(1.15 * GlobalProjectile.GetEnergy()); }, false},
        BeamChange{"Energy15PercentDown", [] { GlobalProjectile.SetEnergy(0.85 * GlobalProjectile.GetEnergy()); }, false},
        BeamChange{"OtherIsotope", [] { GlobalProjectile.SetNuclide(20, 30, 20); }, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(RegionSetTest, RefreshWithoutResetOnlyAnswers) {
  AF_FissileRegion set;
  set.Region(0)->SetValues(5, 6, 7);
  GlobalProjectile.SetEnergy(2 * GlobalProjectile.GetEnergy());
  EXPECT_FALSE(set.Refresh(0));
  EXPECT_DOUBLE_EQ(set.Region(0)->GetCrossSection(), 5);
}

// --- Class boundaries and the lowest Z of the abrasion step ---

TEST_F(RegionSetTest, ClassesByExcitationAtFission) {
  // "Eboundary1" 40 MeV and "Eboundary2" 180 MeV: a boundary belongs to the class above it.
  const struct {
    double excitation;
    int expected;
  } rows[] = {{0, 0}, {39.999, 0}, {40, 1}, {179.999, 1}, {180, 2}, {700, 2}};
  for (const auto& row : rows)
    EXPECT_EQ(AbrasionFissionClassOf(row.excitation), row.expected) << row.excitation;
}

TEST_F(RegionSetTest, LowestZOfTheAbrasionStep) {
  // "Zb_coef" 0.8: max(4, integer part of 0.8 Zp).
  const struct {
    int Zp;
    int expected;
  } rows[] = {{92, 73}, {20, 16}, {6, 4}, {5, 4}, {4, 4}, {3, 4}};
  for (const auto& row : rows) EXPECT_EQ(AbrasionFissionLowestZ(row.Zp), row.expected) << row.Zp;
}

// --- Applying results ---

class RegionResults : public RegionSetTest {
 protected:
  void SetResults(double lowCrossSection, double electromagneticCrossSection) {
    set_.SetResult(0, std::make_unique<AF_FissileNucleus>(80, 120, lowCrossSection, 30, 4));
    set_.SetResult(1, std::make_unique<AF_FissileNucleus>(76, 110, 50, 90, 20));
    set_.SetResult(2, std::make_unique<AF_FissileNucleus>(70, 100, 20, 250, 40));
    set_.SetResult(kElectromagneticFissionResult,
                   std::make_unique<AF_FissileNucleus>(20, 28, electromagneticCrossSection, 12, 3));
  }
  AF_FissileRegion set_;
};

TEST_F(RegionResults, LowClassTakesTheLargerElectromagneticFission) {
  SetResults(100, 300);
  set_.TakeResult(0);
  const AF_FissileNucleus& region = *set_.Region(0);
  EXPECT_DOUBLE_EQ(region.GetCrossSection(), 400);
  EXPECT_DOUBLE_EQ(region.GetExcitationEnergy(), (100 * 30 + 300 * 12) / 400.0);
  EXPECT_DOUBLE_EQ(region.GetWidth(), 3);
  EXPECT_EQ(region.GetZ(), 20) << "the projectile of the electromagnetic fission";
  EXPECT_EQ(region.GetN(), 28);
  EXPECT_FALSE(region.HasRegionDefaults());
}

TEST_F(RegionResults, LowClassKeepsItsNucleusOnTies) {
  SetResults(100, 100);
  set_.TakeResult(0);
  EXPECT_EQ(set_.Region(0)->GetZ(), 80);
  EXPECT_DOUBLE_EQ(set_.Region(0)->GetWidth(), 4);
}

TEST_F(RegionResults, NothingBelowTheSmallestSum) {
  SetResults(0, 0);
  set_.TakeResult(0);
  EXPECT_DOUBLE_EQ(set_.Region(0)->GetCrossSection(), 300) << "the low region's default";
}

TEST_F(RegionResults, UpperClassesTakeTheirOwnResult) {
  SetResults(100, 300);
  set_.TakeResult(2);
  EXPECT_DOUBLE_EQ(set_.Region(2)->GetCrossSection(), 20);
  EXPECT_EQ(set_.Region(2)->GetZ(), 70);
  EXPECT_FALSE(set_.Region(2)->HasRegionDefaults());
  EXPECT_TRUE(set_.Region(1)->HasRegionDefaults()) << "the middle region untouched";
}

TEST_F(RegionResults, WithoutResultsNothingChanges) {
  set_.TakeResult(0);
  set_.TakeResult(1);
  EXPECT_TRUE(set_.Region(0)->HasRegionDefaults());
  EXPECT_TRUE(set_.Region(1)->HasRegionDefaults());
}

// --- Save and restore ---

TEST_F(RegionSetTest, RestoreBringsBackTheSavedRegionsAndMechanism) {
  AF_FissileRegion set;
  MechanismOptions.reaction = 5;
  MechanismOptions.abrasionFissionRegions = 3;
  set.Region(1)->SetValues(11, 22, 33);
  set.Save(&MechanismOptions);
  EXPECT_EQ(set.ClassIndex(), 1);
  EXPECT_EQ(set.ClassBits(), 3);

  set.Region(1)->SetValues(1, 2, 3);
  MechanismOptions.reaction = 0;
  MechanismOptions.abrasionFissionRegions = 7;
  set.Restore(&MechanismOptions);
  EXPECT_EQ(MechanismOptions.reaction, 5);
  EXPECT_EQ(MechanismOptions.abrasionFissionRegions, 3);
  EXPECT_DOUBLE_EQ(set.Region(1)->GetCrossSection(), 11);
  EXPECT_DOUBLE_EQ(set.Region(1)->GetWidth(), 33);
  EXPECT_FALSE(set.AnyRegionFlag()) << "restored regions lose the defaults flag";
}

TEST_F(RegionSetTest, RestoreWithoutSavedRegionsDoesNothing) {
  AF_FissileRegion set;
  MechanismOptions.reaction = 2;
  set.Restore(&MechanismOptions);
  EXPECT_EQ(MechanismOptions.reaction, 2);
  EXPECT_TRUE(set.AnyRegionFlag());
}

TEST_F(RegionSetTest, CopyKeepsSavedRegionsAndDistributions) {
  AF_FissileRegion source;
  source.Region(2)->SetValues(7, 8, 9);
  source.Save(nullptr);
  source.SetDistribution(1, std::make_unique<distribution2>(0, 10, 4));
  AF_FissileRegion copy;
  copy.CopyFrom(source);
  EXPECT_DOUBLE_EQ(copy.Region(2)->GetCrossSection(), 7);
  ASSERT_NE(copy.SavedRegion(2), nullptr);
  EXPECT_NE(copy.SavedRegion(2), source.SavedRegion(2)) << "a fresh copy";
  ASSERT_NE(copy.Distribution(1), nullptr);
  EXPECT_NE(copy.Distribution(1), source.Distribution(1));
  EXPECT_EQ(copy.Distribution(0), nullptr);
}

// --- The run ---

class RegionRun : public RegionSetTest {
 protected:
  void SetUp() override {
    RegionSetTest::SetUp();
    // Settings unlike those of the run, to see them come back.
    EvaporationSettings.pointCount = 8;
    EvaporationSettings.channels.fill(1);
    EvaporationSettings.stateDensityMode = 1;
    EvaporationSettings.takeAccountUnstable = 1;
    EvaporationSettings.tunnelling = 0;
    before_ = EvaporationSettings;
  }
  void ExpectSettingsBack() const {
    EXPECT_EQ(EvaporationSettings.pointCount, before_.pointCount);
    EXPECT_EQ(EvaporationSettings.channels, before_.channels);
    EXPECT_EQ(EvaporationSettings.stateDensityMode, before_.stateDensityMode);
    EXPECT_EQ(EvaporationSettings.takeAccountUnstable, before_.takeAccountUnstable);
    EXPECT_EQ(EvaporationSettings.tunnelling, before_.tunnelling);
  }
  EvaporationSettingsRecord before_;
};

TEST_F(RegionRun, NonFissioningProjectileGivesEmptyClassesAndSettingsComeBack) {
  // 48Ca on 9Be, followed down to Z = 18 only: nothing fissions.
  MechanismOptions.abrasionFissionZb = 0.9;
  AF_FissileRegion set;
  set.Region(0)->SetValues(1, 2, 3);
  AbrasionFissionRun(&set, nullptr);
  ExpectSettingsBack();
  for (int c = 0; c < kAbrasionFissionRegionCount; ++c) {
    const AF_FissileNucleus* result = set.Result(c);
    ASSERT_NE(result, nullptr) << c;
    EXPECT_EQ(result->GetCrossSection(), 0) << c;
    EXPECT_EQ(result->GetZ(), 1) << c;
    EXPECT_EQ(result->GetN(), 1) << c;
    EXPECT_GE(result->GetExcitationEnergy(), 0) << c;
    ASSERT_NE(set.Distribution(c), nullptr);
    EXPECT_EQ(set.Distribution(c)->GetLastIndex(), 32);
    EXPECT_DOUBLE_EQ(set.Distribution(c)->GetX(32), 700);
  }
  ASSERT_NE(set.Result(kElectromagneticFissionResult), nullptr);
  EXPECT_EQ(set.Result(kElectromagneticFissionResult)->GetZ(), 20);
  EXPECT_DOUBLE_EQ(set.Region(0)->GetCrossSection(), 1) << "a run does not change the regions";
}

TEST_F(RegionRun, SettingsComeBackAfterEsc) {
  MechanismOptions.abrasionFissionZb = 0.9;
  AF_FissileRegion set;
  {
    const ScriptedEscape escape({1});
    AbrasionFissionRun(&set, Owner());
    EXPECT_GE(escape.Polls(), 1);
  }
  EXPECT_TRUE(StopRequested);
  ExpectSettingsBack();
  EXPECT_NE(set.Result(0), nullptr) << "the run keeps what it got";
}

TEST_F(RegionRun, FissioningPrefragmentsAreCollected) {
  // 238U followed down to Z = 90 only (a short run): the prefragments that fission are
  // thorium to uranium, so every class nucleus with a cross section lies there.
  GlobalProjectile.SetNuclide(92, 146, 92);
  GlobalProjectile.SetEnergy(500);
  MechanismOptions.abrasionFissionZb = 0.98;
  AF_FissileRegion set;
  AbrasionFissionRun(&set, nullptr);
  ExpectSettingsBack();
  double total = 0;
  for (int c = 0; c < kAbrasionFissionRegionCount; ++c) {
    const AF_FissileNucleus& result = *set.Result(c);
    total += result.GetCrossSection();
    if (result.GetCrossSection() <= 0) continue;
    EXPECT_GE(result.GetZ(), 90) << c;
    EXPECT_LE(result.GetZ(), 92) << c;
    EXPECT_GT(set.Distribution(c)->GetMaxValue(), 0) << c;
  }
  EXPECT_GT(total, 0);
  const AF_FissileNucleus& electromagnetic = *set.Result(kElectromagneticFissionResult);
  EXPECT_GT(electromagnetic.GetCrossSection(), 0);
  EXPECT_EQ(electromagnetic.GetZ(), 92);
  EXPECT_EQ(electromagnetic.GetN(), 146);
}

TEST_F(RegionSetTest, FragmentEnergyWithoutRegionSetIsTheBeamEnergy) {
  EXPECT_DOUBLE_EQ(FissionFragmentEnergy(nullptr, 0, 345), 345);
  AF_FissileRegion set;
  const double E = FissionFragmentEnergy(&set, 0, 345);
  EXPECT_GT(E, 0);
  EXPECT_LE(E, 345 * 1.05) << "a prefragment moves about with the beam";
}

}  // namespace
