// The reaction and transport model sections: bound to the option-file keys' fields, the
// values a document resets, the old fragmentation models, the reduced read.

#include "documents/options/OptionKeyTable.h"
#include "documents/setup/ModelSections.h"
#include "documents/setup/SetupLine.h"
#include "models/AbrasionFissionRegion.h"
#include "settings/EvaporationSettings.h"
#include "settings/SecondaryReactionSettings.h"
#include "tests/documents/setupsections/SetupSectionsTestSupport.h"
#include "transport/SecondaryReactionsCalculation.h"

namespace {

// Searches the table from the start and gives the first row where both names match; the same key
// may appear under another section. The result is a reference into the table, not a copy.
const OptionKey& OptionRow(const std::string& section, const std::string& key) {
  for (const OptionKey& row : OptionKeyTable())
    if (row.section == section && row.key == key) return row;
  // A misspelt name throws instead of giving some default, so the test fails with the section and
  // key in its message and not with a puzzling number.
  throw std::runtime_error("no option key " + section + "/" + key);
}
// Gives a double for whole-number options too, so the tests compare 211 or 3 in the same way as
// 1.75.
double OptionValue(const std::string& section, const std::string& key) {
  return GetOptionNumber(OptionRow(section, key));
}
// Changes the program's own setting behind the key, not a copy, so the change lasts beyond the
// test unless the fixture puts it back.
void SetOptionValue(const std::string& section, const std::string& key, double value) {
  SetOptionNumber(OptionRow(section, key), value);
}

// Restores every model setting a test changes.
class ModelSectionsTest : public SetupSectionsTest {
 protected:
  // The base class goes first, so the copies hold the state it leaves, which is the one each test
  // starts from.
  void SetUp() override {
    SetupSectionsTest::SetUp();
    savedMechanism_ = MechanismOptions;
    savedEvaporation_ = EvaporationSettings;
    savedSecondary_ = SecondaryReactionSettings;
  }
  // The reverse order of SetUp: the records are put back while the base fixture still stands.
  void TearDown() override {
    MechanismOptions = savedMechanism_;
    EvaporationSettings = savedEvaporation_;
    SecondaryReactionSettings = savedSecondary_;
    SetupSectionsTest::TearDown();
  }

  // Whole records are copied by value, so fields that a read changes in passing come back as well
  // as those a test sets by name. A further record changed by tests needs a copy here and a line
  // in both methods above, unless the base class restores it.
  MechanismOptionsRecord savedMechanism_;
  EvaporationSettingsRecord savedEvaporation_;
  SecondaryReactionSettingsRecord savedSecondary_;
};

// A plain TEST, since it looks at the tables alone and reads no document.
TEST(ModelSectionTables, EveryEntryIsBoundAndEachSectionHasItsEntries) {
  EXPECT_TRUE(UnboundModelEntries().empty()) << UnboundModelEntries().front();
  // In the order of the list built below, which is compared index by index. An entry added to a
  // section needs its count raised here, and a moved section fails on its name.
  const std::pair<const char*, std::size_t> kCounts[] = {
      {"mechanism", 66},     {"fission", 22},         {"charge_suppression", 4}, {"convolution", 8},
      {"evaporation", 31},   {"fission_barrier", 8},  {"excitation_energy", 17}, {"evapauto", 5},
      {"sec_reactions", 18}, {"abrasion_fission", 10}};
  SetupSectionList list = ModelSections();
  // These two sections do not come with ModelSections(), so they are appended, in the same order
  // as the last two rows of kCounts.
  list.push_back(SecondaryReactionsSection());
  list.push_back(AbrasionFissionSection());
  // The loop runs over the list and indexes kCounts with the same number; with a longer list it
  // would read past the array, hence the ASSERT.
  ASSERT_EQ(list.size(), std::size(kCounts));
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].name, kCounts[i].first);
    EXPECT_EQ(list[i].entries.size(), kCounts[i].second) << kCounts[i].first;
  }
}

TEST_F(ModelSectionsTest, ADocumentWithoutMechanismKeepsTheModelsExceptTheResetValues) {
  // Each value set here differs from what a reset gives (5.5 against 8, 0 against 1, 4 against 0),
  // so a reset that did not happen is seen. 123 stands for the settings that must survive.
  SetOptionValue("Momentum", "Sigma0", 123.0);
  SetOptionValue("Velocity", "BindingEnergyVV0", 5.5);
  SetOptionValue("Velocity", "Pfaff", 0);
  MechanismOptions.reaction = 4;
  const auto file = documents_.WriteFile("bare.zad", "Version 10.0.10\n\n[general]\n");
  ReadFile(file);
  EXPECT_DOUBLE_EQ(OptionValue("Momentum", "Sigma0"), 123.0);
  EXPECT_DOUBLE_EQ(OptionValue("Velocity", "BindingEnergyVV0"), 8.0);
  EXPECT_DOUBLE_EQ(OptionValue("Velocity", "Pfaff"), 1.0);
  EXPECT_EQ(MechanismOptions.reaction, 0);
}

TEST_F(ModelSectionsTest, RemovedFragmentationModelsReadAsTheDefaultModel) {
  // Pairs of the number written and the number expected after the read: 7 and 5 become 2, while 4
  // and 0 come back unchanged, so the replacement must not touch the models still offered.
  const std::pair<int, int> kCases[] = {{7, 2}, {5, 2}, {4, 4}, {0, 0}};
  for (const auto& [written, read] : kCases) {
    const auto file = documents_.WriteFile(
        "epax.zad", "Version 10.0.10\n\n[mechanism]\n      EPAX Cross Section = " +
                        std::to_string(written) + "\n");
    ReadFile(file);
    EXPECT_EQ(MechanismOptions.crossSectionModel, read) << written;
  }
}

// The secondary-reaction curves are made with a number of points: a file that changes it has
// them made again at their next use; a file that keeps it leaves them.
TEST_F(ModelSectionsTest, AnotherNumberOfSecondaryReactionPointsHasTheCurvesMadeAgain) {
  // Fixes the number in force, so that the first round below is the one that changes nothing.
  DistributionSizes.secondaryReactions = 16;
  // The order counts. The first round writes 16 over 16 and keeps the curve; the second writes 32
  // over 16 and drops it. Swapped, both rounds would change the number and the first expectation
  // would fail.
  const std::pair<int, bool> kCases[] = {{16, false}, {32, true}};
  for (const auto& [points, madeAgain] : kCases) {
    SCOPED_TRACE(points);
    // A fresh curve in each round, there only to be found or missed afterwards; its contents do
    // not matter.
    SecondaryReactionCurves[0] = std::make_unique<distribution>(0.0, 1.0, 8);
    const auto file = documents_.WriteFile(
        "points.zad",
        "Version 10.0.10\n\n[sec_reactions]\n        NP sec.reactions = " + std::to_string(points) + "\n");
    ReadFile(file);
    EXPECT_EQ(DistributionSizes.secondaryReactions, points);
    // A null entry is how a dropped curve shows: it is gone at once and made again when next
    // needed.
    EXPECT_EQ(SecondaryReactionCurves[0] == nullptr, madeAgain);
  }
  // Removes the curve put in by hand, so that later tests do not calculate with it.
  ResetSecondaryReactionCurves();
}

TEST_F(ModelSectionsTest, FrictionCoefficientsAreReadIntoTheirOwnEntries) {
  // Friction shares its beginning with the two coefficient keys. Set to 0, it shows at the end
  // whether a coefficient landed in the wrong entry.
  SetOptionValue("Excitation", "Friction", 0);
  const auto file = documents_.WriteFile("friction.zad",
                                         "Version 10.0.10\n\n[excitation_energy]\n"
                                         "         G_FrictionCoef1 = 2.500\n"
                                         "         G_FrictionCoef2 = 7.250\n");
  ReadFile(file);
  EXPECT_DOUBLE_EQ(OptionValue("Excitation", "FrictionCoef1"), 2.5);
  EXPECT_DOUBLE_EQ(OptionValue("Excitation", "FrictionCoef2"), 7.25);
  EXPECT_DOUBLE_EQ(OptionValue("Excitation", "Friction"), 0.0);
}

TEST_F(ModelSectionsTest, TheReducedReadTakesOnlyTheSixSections) {
  // A document whose every model value differs from the values in force.
  SetOptionValue("Fission", "Fis_f", 0.0123);
  SetOptionValue("Evaporation", "R_Evaporation", 1.75);
  SetOptionValue("FissionBarrier", "Factor", 0.85);
  SetOptionValue("Excitation", "MeanTemperature", 3.25);
  SetOptionValue("EvapAuto", "Auto_A_Bound", 211);
  // The regions have to exist before Region(1) can be given values.
  CreateAbrasionFissionRegions();
  AbrasionFissionRegions->Region(1)->SetValues(45.0, 60.0, 4.0);
  SetOptionValue("Momentum", "Sigma0", 111.0);
  SetOptionValue("Convolution", "Coef0", 9.5);
  SetOptionValue("SecReactions", "fiss_ellipse", 3);
  EvaporationSettings.channels[1] = 1;
  const auto file = documents_ / "models.zad";
  // The full document holds all the changed values, also those of the sections that the reduced
  // read must pass over.
  ASSERT_EQ(WriteSetupFile(file, kSetupModeDocument), 1);

  // Puts the starting values back, so that what is found after the read can only come from the
  // file. The regions belong to none of the three records and are set to zero separately.
  MechanismOptions = savedMechanism_;
  EvaporationSettings = savedEvaporation_;
  SecondaryReactionSettings = savedSecondary_;
  AbrasionFissionRegions->Region(1)->SetValues(0.0, 0.0, 0.0);
  // This is the reduced read; the other tests go through ReadFile.
  ASSERT_EQ(ReadSetupFromPath(file), 1);
  EXPECT_DOUBLE_EQ(OptionValue("Fission", "Fis_f"), 0.0123);
  EXPECT_DOUBLE_EQ(OptionValue("Evaporation", "R_Evaporation"), 1.75);
  EXPECT_DOUBLE_EQ(OptionValue("FissionBarrier", "Factor"), 0.85);
  EXPECT_DOUBLE_EQ(OptionValue("Excitation", "MeanTemperature"), 3.25);
  EXPECT_DOUBLE_EQ(OptionValue("EvapAuto", "Auto_A_Bound"), 211);
  EXPECT_DOUBLE_EQ(AbrasionFissionRegions->Region(1)->GetCrossSection(), 45.0);
  EXPECT_DOUBLE_EQ(AbrasionFissionRegions->Region(1)->GetWidth(), 4.0);
  EXPECT_EQ(EvaporationSettings.channels[1], 1);
  // Not in the reduced list.
  EXPECT_NE(OptionValue("Momentum", "Sigma0"), 111.0);
  // These checks rest on the starting values being other than 111, 9.5 and 3. A default changed to
  // one of them would fail here although the section was skipped correctly.
  EXPECT_NE(OptionValue("Convolution", "Coef0"), 9.5);
  EXPECT_NE(OptionValue("SecReactions", "fiss_ellipse"), 3);
}

TEST_F(ModelSectionsTest, AFissionClassIsTakenOnlyWithAPositiveThirdValue) {
  const auto file = documents_.WriteFile("classes.zad",
                                         "Version 10.0.10\n\n[abrasion_fission]\n"
                                         "                 L_CS_Ex = 1.5e+02 30.00 5.00\n"
                                         "                 M_CS_Ex = 2.5e+02 60.00 0\n");
  // Read before the regions exist: the read makes them and keeps the classes.
  ReleaseAbrasionFissionRegions();
  ReadFile(file);
  // Dereferenced from here on, so the test stops if the read did not make the regions.
  ASSERT_NE(AbrasionFissionRegions, nullptr);
  // The first number of the line is the cross section and the third the width: 1.5e+02 30.00 5.00
  // gives 150 and 5.
  EXPECT_DOUBLE_EQ(AbrasionFissionRegions->Region(0)->GetCrossSection(), 150.0);
  EXPECT_DOUBLE_EQ(AbrasionFissionRegions->Region(0)->GetWidth(), 5.0);
  EXPECT_FALSE(AbrasionFissionRegions->Region(0)->HasRegionDefaults());
  // The M line ends in 0, so its 250 and 60 are dropped as well and the region keeps its defaults.
  EXPECT_TRUE(AbrasionFissionRegions->Region(1)->HasRegionDefaults());
}

}  // namespace
