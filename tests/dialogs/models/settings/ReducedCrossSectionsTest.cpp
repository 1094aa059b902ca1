// Reduced cross sections of a secondary-reaction table and their file: values by mechanism,
// the user-list switch, the file's lines and its reading back as a user cross-section list.

#include <gtest/gtest.h>

#include <fstream>

#include "dialogs/models/settings/CrossSectionListChart.h"
#include "dialogs/models/settings/ReducedCrossSections.h"
#include "physics/Globals.h"
#include "models/CSfile.h"
#include "models/SecondaryReactionTable.h"
#include "platform/win/FileReplacement.h"
#include "settings/MechanismOptions.h"
#include "tests/support/TemporaryFolder.h"

namespace {

constexpr double kFactor = 1.5;

// Supplies a table of three nuclei with a constant correction factor, and sources that replace the
// real cross-section models. Expected values can thus be worked out by hand from the factor and
// the numbers in Sources.
class ReducedCrossSectionsTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetMechanismOptions();
    // A flat correction curve: the factor at any thickness.
    distribution curve(0.0, 1000.0, 4);
    // GetLastIndex is itself a valid bin, hence the inclusive bound. A bin left out would make the
    // factor depend on the thickness.
    for (int i = 0; i <= curve.GetLastIndex(); ++i) curve.SetBinValue(i, kFactor);
    for (const Celement& nucleus : {Celement(10, 12), Celement(11, 12), Celement(12, 14)})
      table.AddNucleus(nucleus, curve);
  }
  void TearDown() override {
    ResetMechanismOptions();
    ResetStartupNuclides();
  }

  // Primary cross sections by Z (the third nucleus is not produced); the abrasion-fission sum
  // adds 0.5 mb (low region) and 0.25 mb (high region) to the primary (middle region) value.
  ReducedCrossSectionSources Sources() {
    // The first function also records the user-list switch at the moment it is called, which is
    // the only way to see a setting that is restored before the calculation returns. The value
    // 1e-120 is positive but small enough to count as not produced.
    return {[this](int Z, int) {
              switchDuringCalculation = MechanismOptions.crossSectionFromFile;
              return Z == 10 ? 2.0 : Z == 11 ? 0.1 : 1e-120;
            },
            [](const Celement& nucleus) { return nucleus.GetZ() == 10 ? 2.75 : 0.0; }};
  }

  Base_SR table{1};
  // Starts at -1, which is neither switch position, so a source that was never called can't pass
  // for one called with the switch off.
  int switchDuringCalculation = -1;
};

TEST_F(ReducedCrossSectionsTest, FragmentationMultipliesThePrimaryCrossSectionByTheFactor) {
  MechanismOptions.reaction = 0;
  // Each value is primary times factor: 2.0 * 1.5 = 3.0 and 0.1 * 1.5 = 0.15. The third nucleus
  // gets the no-value mark instead of a tiny product.
  const std::vector<double> values = ComputeReducedCrossSections(kReducedCrossSections, table, Sources());
  ASSERT_EQ(values.size(), 3u);
  EXPECT_DOUBLE_EQ(values[0], 3.0);
  EXPECT_DOUBLE_EQ(values[1], 0.15);
  EXPECT_EQ(values[2], kNoReducedValue);
  // In this mode the factor itself is returned, but the primary cross section still decides
  // whether there is a value: the third nucleus has a curve in the table and yet gets none.
  const std::vector<double> factors = ComputeReducedCrossSections(kCorrectionFactors, table, Sources());
  EXPECT_EQ(factors, (std::vector<double>{kFactor, kFactor, kNoReducedValue}));
}

TEST_F(ReducedCrossSectionsTest, AbrasionFissionCorrectsOnlyTheMainRegion) {
  MechanismOptions.reaction = 5;
  MechanismOptions.abrasionFissionRegions = 7;
  const std::vector<double> values = ComputeReducedCrossSections(kReducedCrossSections, table, Sources());
  // The factor applies to the primary part only. The other regions contribute the sum less the
  // primary value, 2.75 - 2.0 = 0.75, uncorrected, so the result is 3.0 + 0.75 = 3.75.
  EXPECT_DOUBLE_EQ(values[0], 2.0 * kFactor + 0.75);
  // The sum vanishes: the primary value is dropped to the floor and nothing is added.
  EXPECT_EQ(values[1], kNoReducedValue);
}

TEST_F(ReducedCrossSectionsTest, UserListSwitchIsOffMeanwhileAndRestored) {
  // Both positions are tried because a calculation that merely left the switch off would pass with
  // 0 alone.
  for (int before : {0, 1}) {
    MechanismOptions.crossSectionFromFile = before;
    ComputeReducedCrossSections(kReducedCrossSections, table, Sources());
    EXPECT_EQ(switchDuringCalculation, 0);
    EXPECT_EQ(MechanismOptions.crossSectionFromFile, before);
  }
}

TEST_F(ReducedCrossSectionsTest, CoefficientChartHasCellsOnlyForProducedNuclei) {
  GlobalProjectile.SetNuclide(18, 22, 18);
  const CrossSectionListChart chart =
      SecondaryCoefficientChart(table, ComputeReducedCrossSections(kCorrectionFactors, table, Sources()), "TITLE");
  ASSERT_EQ(chart.cells.size(), 2u);
  EXPECT_EQ(chart.cells[0].n, 12);
  EXPECT_EQ(chart.cells[0].z, 10);
  EXPECT_EQ(chart.cells[0].value, kFactor);
  // The chart starts at the lowest neutron number of the cells and reaches past the projectile: 12
  // - 1.4 = 10.6 up to 22 + 2 + 1.4 = 25.4 in N, and up to 18 + 1 + 1.4 = 20.4 in Z.
  EXPECT_DOUBLE_EQ(chart.nMin, 12 - 1.4);
  EXPECT_DOUBLE_EQ(chart.nMax, 22 + 2 + 1.4);
  EXPECT_DOUBLE_EQ(chart.zMax, 18 + 1 + 1.4);
  EXPECT_EQ(chart.header[1], "TITLE");
  EXPECT_EQ(chart.header[2], "Total number of SR coefficients = 3;   Number with nonzero primary cross sections = 2");

  // With nothing produced the chart must still be built: it has no cells, and the header keeps the
  // table's total of 3 beside a count of 0.
  const ReducedCrossSectionSources nothing{[](int, int) { return 0.0; }, [](const Celement&) { return 0.0; }};
  const CrossSectionListChart empty =
      SecondaryCoefficientChart(table, ComputeReducedCrossSections(kCorrectionFactors, table, nothing), "TITLE");
  EXPECT_TRUE(empty.cells.empty());
  EXPECT_EQ(empty.header[2], "Total number of SR coefficients = 3;   Number with nonzero primary cross sections = 0");
}

TEST_F(ReducedCrossSectionsTest, FileHasFiveHeaderLinesAndTheProducedNucleiOnly) {
  MechanismOptions.reaction = 0;
  const std::string text = ReducedCrossSectionFileText(
      table, ComputeReducedCrossSections(kReducedCrossSections, table, Sources()), "REACTION", 0);
  EXPECT_EQ(text,
            "! Reduced cross sections = Calculated CS with SecondaryReactions\n"
            "! REACTION\n"
            "! primary reaction \"Projectile Fragmentation\"\n"
            "! Total number of SR coefficients = 3\n"
            "! Protons(Z) Neutrons(N) CS(mb)\n"
            "10\t12\t3.0000e+00\n"
            "11\t12\t1.5000e-01\n");
}

TEST_F(ReducedCrossSectionsTest, FileReadsBackAsUserListOfTheCurrentMechanism) {
  MechanismOptions.reaction = 0;
  TemporaryFolder folder;
  const std::string path = (folder.Path() / "reduced.cs2").string();
  ASSERT_TRUE(win::WriteFileAtomically(
      path, ReducedCrossSectionFileText(table, ComputeReducedCrossSections(kReducedCrossSections, table, Sources()),
                                        "REACTION", 0)));
  // The five lines starting with an exclamation mark must not become rows, so two rows remain.
  // Four decimals are enough for 3.0 and 0.15 to come back unchanged, and the tag equals the
  // reaction in force, 0.
  CSfile list;
  list.SetFileName(path);
  ASSERT_EQ(list.Read(1), 1);
  ASSERT_EQ(list.GetRowCount(), 2);
  EXPECT_EQ(list.GetZ(0), 10);
  EXPECT_EQ(list.GetN(0), 12);
  EXPECT_DOUBLE_EQ(list.GetCrossSection(0), 3.0);
  EXPECT_DOUBLE_EQ(list.GetCrossSection(1), 0.15);
  EXPECT_EQ(list.GetTag(1), 0);
}

// After a fill down to Z = 1 the current nucleus is 1H: the plots of the table name the
// reaction and the fragments the table holds instead.
TEST_F(ReducedCrossSectionsTest, PlotTitleNamesTheFragmentsOfTheTableNotTheCurrentNucleus) {
  GlobalProjectile.SetNuclide(18, 22, 18);
  CurrentNucleus.Set(1, 0, 1);
  const std::string title = SecondaryTableTitleText(table);
  EXPECT_NE(title.find("-> fragments of Z = 10 to 12, with secondary reactions   (NPsec="), std::string::npos) << title;
  EXPECT_EQ(title.find("1H"), std::string::npos) << title;
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // title begins with the projectile and its energy.
  EXPECT_EQ(title.rfind(GlobalProjectile.GetNameWithEnergy(1), 0), 0u) << title;

  // With a single Z in the table the title gives one number and drops the "to" part.
  Base_SR single{1};
  single.AddNucleus(Celement(10, 12), distribution(0.0, 1000.0, 4));
  EXPECT_NE(SecondaryTableTitleText(single).find("-> fragments of Z = 10, with"), std::string::npos);
}

}  // namespace
