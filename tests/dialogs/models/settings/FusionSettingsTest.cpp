// The fusion settings without windows: the floors of the stored cells, the heavy-nucleus warning
// rule, the vanishing limits of a nucleus outside the Barfit fit and the partner pages.

#include <gtest/gtest.h>

#include "dialogs/models/settings/FusionSettings.h"
#include "numerics/ScopedValue.h"
#include "physics/Celement.h"
#include "physics/reactions/CohenBarrier.h"
#include "settings/ExternalLinks.h"
#include "settings/MechanismOptions.h"

namespace {

// Checks the fusion settings without a dialog. StoreFusionEntry turns cell texts into the global
// MechanismOptions and FusionEntryOfSettings goes the other way; the warning rule reads the same
// options, so the fixture resets them around each test. The partner pages depend on ExternalLinks,
// which the fixture does not touch, so that test restores the link itself.
class FusionSettingsTest : public testing::Test {
 protected:
  void SetUp() override { ResetMechanismOptions(); }
  void TearDown() override { ResetMechanismOptions(); }
};

TEST_F(FusionSettingsTest, StoredCellsKeepTheirFloorsButTheDepthIsAsRead) {
  FusionEntry entry;
  // Positive but under the floor, so it is raised to 0.01. The radius of 0 and the lone point,
  // which holds no digits, end at the same value.
  entry.hOmega = "0.001";
  entry.woodsSaxonDepth = "";
  entry.woodsSaxonRadius = "0";
  entry.woodsSaxonDiffuseness = ".";
  entry.diffuseness = "";
  entry.compoundFormation = true;
  entry.barfitChecked = false;
  StoreFusionEntry(entry);
  const MechanismOptionsRecord& m = MechanismOptions;
  EXPECT_DOUBLE_EQ(m.barrierCurvature, 0.01);
  EXPECT_DOUBLE_EQ(m.woodsSaxonDepth, 0);
  EXPECT_DOUBLE_EQ(m.woodsSaxonRadius, 0.01);
  EXPECT_DOUBLE_EQ(m.woodsSaxonDiffuseness, 0.01);
  EXPECT_DOUBLE_EQ(m.fusionDiffuseness, 0.01);
  EXPECT_EQ(m.compoundFormationProbability, 1);
  // The unchecked Barfit box is stored as mode 1, the mode for which Chosen gives the fisRot
  // limit.
  EXPECT_EQ(m.barrierVanishMode, 1);
}

TEST_F(FusionSettingsTest, CellTextsOfTheStoredValuesReadBackUnchanged) {
  // Values go to text and back. The options were just reset, so they must still equal a
  // default-made record; a cell format with too few digits would fail here.
  StoreFusionEntry(FusionEntryOfSettings());
  const MechanismOptionsRecord fresh;
  const MechanismOptionsRecord& m = MechanismOptions;
  EXPECT_DOUBLE_EQ(m.barrierCurvature, fresh.barrierCurvature);
  EXPECT_DOUBLE_EQ(m.woodsSaxonDepth, fresh.woodsSaxonDepth);
  EXPECT_DOUBLE_EQ(m.woodsSaxonRadius, fresh.woodsSaxonRadius);
  EXPECT_EQ(m.barrierVanishMode, fresh.barrierVanishMode);
}

struct WarningCase {
  int Z;
  int model;
  double factor;
  bool shown;
};

class HeavyNucleusWarningTest : public FusionSettingsTest, public testing::WithParamInterface<WarningCase> {};

TEST_P(HeavyNucleusWarningTest, ShowsForHeavyCompoundsWithDoubtfulBarriers) {
  const WarningCase& c = GetParam();
  MechanismOptions.fissionBarrierMode = c.model;
  MechanismOptions.fissionBarrierFactor = c.factor;
  EXPECT_EQ(HeavyNucleusWarningShown(c.Z), c.shown);
}

// The warning starts at Z = 96. Model 4 warns even with a factor of 2.0, while models 3 and 5 stay
// quiet at 1.0. The factors 1.19 and 1.2 lie on the two sides of the bound: 1.2 itself no longer
// warns.
INSTANTIATE_TEST_SUITE_P(Cases, HeavyNucleusWarningTest,
                         testing::Values(WarningCase{95, 4, 1.0, false}, WarningCase{96, 4, 2.0, true},
                                         WarningCase{102, 0, 1.19, true}, WarningCase{102, 2, 1.2, false},
                                         WarningCase{110, 3, 1.0, false}, WarningCase{110, 5, 1.0, false},
                                         WarningCase{96, 1, 1.0, true}));

TEST_F(FusionSettingsTest, NucleusOutsideTheBarfitFitHasNoBarfitLimit) {
  const FusionVanishingLimits limits = VanishingLimitsOf(Celement(10, 11, -1, 1));
  EXPECT_EQ(limits.barfit, 0);
  EXPECT_FALSE(BarfitUsable(limits));
  // Celement takes protons and neutrons, CohenVanishingL the mass number and then the protons: 10
  // + 11 = 21.
  EXPECT_EQ(limits.fisRot, CohenVanishingL(21, 10));
  EXPECT_EQ(limits.Chosen(1), limits.fisRot);
}

TEST_F(FusionSettingsTest, PartnerPagesNeedAnAddress) {
  // Puts the original link back at the end of the scope, which also undoes the plain assignments
  // below.
  ScopedValue<std::string> keep(ExternalLinks.fusionTheorySite, std::string());
  EXPECT_EQ(FusionPartnerPage("fusion/"), "");
  ExternalLinks.fusionTheorySite = "https://example.org/theory";
  EXPECT_EQ(FusionPartnerPage("fission/"), "https://example.org/theory/fission/");
  // The slash is added only when the address lacks one, so both spellings lead to the same form of
  // page.
  ExternalLinks.fusionTheorySite = "https://example.org/theory/";
  EXPECT_EQ(FusionPartnerPage("fusion/"), "https://example.org/theory/fusion/");
}

}  // namespace
