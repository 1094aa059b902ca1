/*
 * Checks what ReadOptionsFile leaves in the global settings when the file is missing, holds a few
 * keys, or holds values with special rules. Because the settings are globals, several tests first
 * move them away from their defaults; otherwise a value that was never touched could pass for one
 * that was read. Two helpers do this by walking OptionKeyTable(): one disturbs the rows, the other
 * compares them after the read. Some tests also check the returned OptionsReadResult, and one
 * writes the settings back and inspects the file.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/win/Profile.h"

#include "tests/documents/options/FreshOptionSettings.h"

namespace {

class OptionsFileRead : public ::testing::Test {
 protected:
  FreshOptionFiles files;
};

// Every row that takes its own default when the key is missing holds that default.
void ExpectEveryRowAtItsDefault() {
  for (const OptionKey& row : OptionKeyTable()) {
    // Rows that keep the value in force or are not read have no fixed result to compare with.
    if (row.read != OptionRead::kWithDefault) continue;
    // The checks below are shared by all rows, so without the trace a failure would not tell which
    // key it belongs to.
    SCOPED_TRACE(row.section + " " + row.key);
    if (row.kind == OptionKind::kText) {
      EXPECT_EQ(*std::get<TextTarget>(row.target).text, row.text);
    } else if (row.kind == OptionKind::kReal) {
      // The default passes through "%g" (six significant digits).
      EXPECT_NEAR(GetOptionNumber(row), row.number, std::fabs(row.number) * 1e-5);
    } else if (row.kind != OptionKind::kLayer) {
      // Layer rows reach neither this check nor the others, since they hold no single number.
      EXPECT_EQ(GetOptionNumber(row), row.number);
    }
  }
}

// Every number target away from its default, every text changed.
void DisturbEveryRow() {
  // Ignores how a row is read, so keys that keep their value in force are changed too. Adding 3
  // makes the number differ from any default, but may leave it outside its codes: a switch with
  // default 1 becomes 4. A read should follow before the settings are used.
  for (const OptionKey& row : OptionKeyTable()) {
    if (row.kind == OptionKind::kText)
      *std::get<TextTarget>(row.target).text = "zz";
    else if (row.kind != OptionKind::kLayer)
      SetOptionNumber(row, row.number + 3);
  }
}

TEST_F(OptionsFileRead, MissingFileGivesEveryDefaultButPointsAndChannelsInForce) {
  // Comes first because it also changes rows that the next lines set to chosen values, such as the
  // evaporation channels.
  DisturbEveryRow();
  MechanismOptions.chargeStateOption = 1;  // taken from the file's default 0
  NP = 50;
  // Zeros and ones alternate so that a reset of all channels to one common value would be noticed.
  EvaporationSettings.channels = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
  const auto channels = EvaporationSettings.channels;
  IdentPlotSettings.plotSettingFragment = 0;

  const OptionsReadResult result = ReadOptionsFile("missing.lopt");

  ExpectEveryRowAtItsDefault();
  // No point key was read, so the 50 in force stays. As the charge-state option falls back to 0,
  // it is also the count for the simple case, and nothing is reported as changed.
  EXPECT_EQ(NP, 50);
  EXPECT_EQ(DistributionSizes.simple, 50);
  EXPECT_FALSE(result.pointCountChanged);
  EXPECT_EQ(EvaporationSettings.channels, channels);
  EXPECT_EQ(EvaporationSettings.calculateAblation, 1);
  EXPECT_EQ(MechanismOptions.peakFitSetting, 3);
  EXPECT_EQ(MechanismOptions.peakFitCompanion, 1);
  EXPECT_EQ(IdentPlotSettings.plotSettingFragment, 1) << "plots show the setting fragment after every read";
}

TEST_F(OptionsFileRead, PointCountFollowsTheChargeStateMode) {
  struct Case {
    const char* name;
    const char* text;
    int expectedNP;
  };
  // With ChargeState missing, its default 0 selects NPsimple, 40; with 1, NPcharge_states gives
  // 20. In the last case ChargeState comes after the point keys, so the choice must not depend on
  // the order within the file.
  const Case cases[] = {
      {"no point keys, no charge-state key", "[Display]\nthreshold=1e-5\n", 77},
      {"charge states off", "[Distribution]\nNPsimple=40\nNPcharge_states=20\n", 40},
      {"charge states on", "[Distribution]\nNPsimple=40\nNPcharge_states=20\n[Display]\nChargeState=1\n", 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again for each case, because the previous one may have left 40 in force and the change
    // is judged against 77.
    NP = 77;
    const OptionsReadResult result = ReadOptionsFile(files.WriteOptions("points.lopt", c.text));
    EXPECT_EQ(NP, c.expectedNP);
    EXPECT_EQ(result.pointCountChanged, c.expectedNP != 77);
  }
}

TEST_F(OptionsFileRead, PointCountGoesThroughTheInstalledService) {
  int asked = 0;
  // Only records the request. If the reader set the count without calling the service, asked would
  // stay 0.
  SetDistributionPointsService([&asked](int points) { asked = points; });
  ReadOptionsFile(files.WriteOptions("points.lopt", "[Distribution]\nNPsimple=96\n"));
  EXPECT_EQ(asked, 96);
}

// Small files, each checking the value kinds and the keys with rules of their own.
TEST_F(OptionsFileRead, ValueKindsAndKeyRules) {
  const std::string name = files.WriteOptions("kinds.lopt",
                                              "[Scheme]\nWidth=0\nHeight=-3\nFC=255l\n"
                                              "[Plots]\nRO_Wedge=W2\ndE-detector=ABCDE\n"
                                              "[RayFile]\nHeader=5\n"
                                              "[Mechanism]\nEPAX_p_H=2.0\n"
                                              "[Evaporation]\nCalculate ablation=0\nFis=0\n"
                                              "Create CS references file=1\nMode_manual=1e0\n"
                                              "[AbrasionFission]\nHML=2\n"
                                              "[Momentum]\nSigma0=abc\nSigmaM=12.5 MeV/c\n[Friedman]\nMode=x2\n");
  // Cleared first, so that 255 can only come from the file. Its trailing letter is accepted for a
  // colour, unlike the text after a number in SigmaM.
  SchemeOptions.colours[kSchemeFaradayCup] = 0;
  ReadOptionsFile(name);

  // Sizes below 1 are raised to 1: both the 0 for Width and the -3 for Height.
  EXPECT_EQ(SchemeOptions.width, 1);
  EXPECT_EQ(SchemeOptions.height, 1);
  EXPECT_EQ(SchemeOptions.colours[kSchemeFaradayCup], 255u);
  EXPECT_EQ(IdentPlotSettings.rangeWedge, "W2");
  EXPECT_EQ(IdentPlotSettings.rangeStopper, "M2");
  // The fifth letter of "ABCDE" is cut off.
  EXPECT_EQ(IdentPlotSettings.energyLossDetector, "ABCD");
  EXPECT_EQ(RayFileData.header, 1);
  EXPECT_EQ(MechanismOptions.epaxLightFragments, 2);  // a whole number written as a real
  // An exponent is allowed in a whole-number key as long as the value is whole: "1e0" is 1.
  EXPECT_EQ(EvaporationSettings.modeManual, 1);
  EXPECT_EQ(EvaporationSettings.calculateAblation, 1);  // not read: always 1
  // The file asks for 1, yet the setting is 0 after the read.
  EXPECT_EQ(EvaporationSettings.createCrossSectionReferences, 0);
  EXPECT_EQ(EvaporationSettings.channels[kChannelFission], 0);
  EXPECT_EQ(EvaporationSettings.channels[kChannel1n], 1);  // value in force
  EXPECT_EQ(MechanismOptions.abrasionFissionRegions, 2);  // middle region only
  // A number is the whole value: one that is no number, or a number followed by more text, is
  // refused and the key keeps its default.
  EXPECT_EQ(MechanismOptions.goldhaberSigma0, 90.0);
  // The leading 12.5 is not salvaged from "12.5 MeV/c".
  EXPECT_EQ(MechanismOptions.morrisseySigmaM, 87.0);
  EXPECT_EQ(MechanismOptions.friedmanEnergyMode, 2);

  // The flag byte goes back as 1, the colour with its letter.
  const std::filesystem::path path = files.OptionsPath(name);
  // The same path is overwritten, so a failed write would leave the old "Header=5" to be compared
  // below.
  ASSERT_TRUE(WriteOptionsFile(path, true));
  EXPECT_EQ(win::GetPrivateProfileString("RayFile", "Header", "", 9, path), "1");
  EXPECT_EQ(win::GetPrivateProfileString("Scheme", "FC", "", 9, path), "255l");
}

TEST_F(OptionsFileRead, OnlyReactionKeySetsCoulombFissionAndEveryOtherDefault) {
  // Without this, settings already at their defaults would hide keys that the read skipped.
  DisturbEveryRow();
  ReadOptionsFile(files.WriteOptions("reaction.lopt", "[Mechanism]\nReaction=3\n"));
  EXPECT_EQ(MechanismOptions.reaction, 3);
  EXPECT_EQ(MechanismOptions.energyLossMethod, 2);
  EXPECT_EQ(MechanismOptions.crossSectionModel, 2);
  EXPECT_NEAR(G_LeonP, 0.477, 1e-12);
  EXPECT_NEAR(MechanismOptions.epaxUser.up2, -1.303e-05, 1e-12);
}

TEST_F(OptionsFileRead, MissingKeysWithComputedOrRoundedDefaults) {
  GammaDetector.coef2 = 0;
  // Both arrays start at -1 because 0 is a valid default, for the first field and for each
  // location.
  RayFileData.fieldOrder.fill(-1);
  RayFileData.locationNumbers.fill(-1);
  ReadOptionsFile("missing.lopt");
  // The default passes through "%g".
  EXPECT_EQ(GammaDetector.coef2, -5.92199);
  // Field i defaults to its own number, so the fields start in natural order.
  for (int i = 0; i < kRayFieldCount; ++i) EXPECT_EQ(RayFileData.fieldOrder[static_cast<std::size_t>(i)], i);
  for (int block : RayFileData.locationNumbers) EXPECT_EQ(block, 0);
  // The next check date: "dd-mm-yyyy" after today.
  ASSERT_EQ(InternetSettings.checkingDate.size(), 10u);
  EXPECT_EQ(InternetSettings.checkingDate[2], '-');
  EXPECT_EQ(InternetSettings.checkingDate[5], '-');
}

TEST_F(OptionsFileRead, CompanionFieldsAreResetByTheirKeys) {
  // These fields get values that differ from the ones expected after the read, so each check
  // proves a reset.
  MechanismOptions.plotReactionCompanion = 0;
  MechanismOptions.chargeStateOptimizationDebug = 1;
  TwoWedgeSettings.target = {1, 2, 3};
  TwoWedgeSettings.wedge1 = {1, 2, 3};
  TwoWedgeSettings.wedge2 = {1, 2, 3};
  TwoWedgeSettings.mode = 1;
  TwoWedgeSettings.keepIndex = 2;
  TwoWedgeSettings.wedge1Index = 3;
  TwoWedgeSettings.wedge2Index = 4;
  ReadOptionsFile("missing.lopt");
  EXPECT_EQ(MechanismOptions.plotReactionCompanion, 1);
  EXPECT_EQ(MechanismOptions.chargeStateOptimizationDebug, 0);
  // The limits go back to kNoGridValue, whereas the number of points becomes 20.
  EXPECT_EQ(TwoWedgeSettings.target.minimum, kNoGridValue);
  EXPECT_EQ(TwoWedgeSettings.wedge1.maximum, kNoGridValue);
  EXPECT_EQ(TwoWedgeSettings.wedge2.minimum, kNoGridValue);
  EXPECT_EQ(TwoWedgeSettings.mode, 0);
  EXPECT_EQ(TwoWedgeSettings.keepIndex, 0);
  EXPECT_EQ(TwoWedgeSettings.wedge1Index, 0);
  EXPECT_EQ(TwoWedgeSettings.wedge2Index, 0);
  EXPECT_EQ(TwoWedgeSettings.target.points, 20);
}

TEST_F(OptionsFileRead, TheWedgeAngleHandlingIsAlsoReadUnderItsFormerSpelling) {
  ReadOptionsFile(files.WriteOptions("former.lopt", "[DataTW]\nWdegeAngle=0\n"));
  EXPECT_EQ(TwoWedgeSettings.wedgeAngle, 0);
  ReadOptionsFile(files.WriteOptions("current.lopt", "[DataTW]\nWedgeAngle=0\n"));
  EXPECT_EQ(TwoWedgeSettings.wedgeAngle, 0);
  // With neither spelling present the result is 1, so the zeros above come from the keys and not
  // from the default.
  ReadOptionsFile("missing.lopt");
  EXPECT_EQ(TwoWedgeSettings.wedgeAngle, 1);
}

TEST_F(OptionsFileRead, MassTablesAreRebuiltOnlyWhenTheirKeysChange) {
  // Gives the test its own table to start from, with the user file in the test's folder.
  GlobalMass = std::make_unique<s_mass>(0, 0, 1, files.Folder() / "user.vur");
  const std::string name = files.WriteOptions("mass.lopt", "[Mechanism]\nMassFormula=2\n");

  EXPECT_TRUE(ReadOptionsFile(name).massTablesRebuilt);
  EXPECT_EQ(GlobalMass->GetMassFormula(), 2);
  // The second read finds the formula already at 2, so the tables are kept.
  EXPECT_FALSE(ReadOptionsFile(name).massTablesRebuilt);
  EXPECT_EQ(GlobalMass->GetModelCode(), 2);
}

}  // namespace
