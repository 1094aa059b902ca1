// The fission properties as the dialogs check and store them: the shell cells, "f", the
// switches and the suppression thresholds.

#include <gtest/gtest.h>

#include "dialogs/models/settings/FissionProperties.h"
#include "numerics/ScopedValue.h"
#include "settings/MechanismOptions.h"

namespace {

// Feeds texts and choices, as a user would enter them, to the parse and store functions, then
// checks both what they report and what reached the fission settings. The functions write to the
// global MechanismOptions.fission, which the fixture replaces with default settings for each test.
// The expected values of refused entries are therefore the defaults.
class FissionPropertiesTest : public testing::Test {
 protected:
  // A reference to the live settings and not a copy, so it shows at once what the tested functions
  // have stored.
  FissionSettings& f = MechanismOptions.fission;
  ScopedValue<FissionSettings> keep_{MechanismOptions.fission, FissionSettings{}};
};

// Each cell is judged separately: a refused one keeps its old value while the valid cells of the
// same row are still stored. With N = 501 the row is reported invalid and N stays 83, yet dU
// becomes -2.5 and C becomes 1.4.
TEST_F(FissionPropertiesTest, ShellCellsStoreValidValuesAndKeepTheLastValidOne) {
  struct Case {
    ShellCellTexts row;
    bool valid;
    FissionShellRecord stored;  // N, dU, C of record 1 afterwards
  };
  // Record 1 starts at 83, -2.65, 0.7.
  const Case cases[] = {
      {{"82", "-2.5", "1.4"}, true, {82, -2.5, 1.4}},
      {{"500", "-50", "30"}, true, {500, -50, 30}},    // the edges admitted
      {{"0", "-2.5", "1.4"}, false, {83, -2.5, 1.4}},  // N = 0 refused
      {{"501", "-2.5", "1.4"}, false, {83, -2.5, 1.4}},
      {{"82", "0", "1.4"}, false, {82, -2.65, 1.4}},   // a strength of 0 refused
      {{"82", "-50.1", "1.4"}, false, {82, -2.65, 1.4}},
      {{"82", "-2.5", "0"}, false, {82, -2.5, 0.7}},
      {{"82", "-2.5", "30.5"}, false, {82, -2.5, 0.7}},
  };
  for (const Case& c : cases) {
    // Back to the defaults for each case, otherwise a value stored by the case before could pass
    // for one that was kept.
    f = FissionSettings{};
    // The second row is valid in every case, so the result depends on the first row alone.
    EXPECT_EQ(ParseShellCells({c.row, {"90", "-3.8", "0.15"}}), c.valid)
        << c.row.N << " " << c.row.dU << " " << c.row.C;
    EXPECT_EQ(f.shells[0].N, c.stored.N);
    EXPECT_DOUBLE_EQ(f.shells[0].dU, c.stored.dU);
    EXPECT_DOUBLE_EQ(f.shells[0].C, c.stored.C);
    EXPECT_DOUBLE_EQ(f.shells[0].cpol, 0.65);  // carried along
    EXPECT_DOUBLE_EQ(f.shells[0].width, 0.63);
  }
}

TEST_F(FissionPropertiesTest, PresetsAndShownTexts) {
  EXPECT_TRUE(ParseShellCells(kShellPresetOriginal));
  EXPECT_EQ(f.shells[1].N, 90);
  EXPECT_DOUBLE_EQ(f.shells[1].dU, -5.5);
  EXPECT_DOUBLE_EQ(f.shells[1].C, 0.16);
  // The way back from numbers to texts, without padding zeros: -2.5 is shown as "-2.5".
  const ShellRowsTexts shown = ShellTextsInForce();
  EXPECT_EQ(shown[0].N, "82");
  EXPECT_EQ(shown[0].dU, "-2.5");
  EXPECT_EQ(shown[1].C, "0.16");
}

TEST_F(FissionPropertiesTest, FactorFRangeAndChangeMarks) {
  struct Case {
    const char* text;
    bool refused;
    double stored;
    bool changed;
  };
  // The factor must be above 0 and may be at most 0.2, so 0.2 is stored and 0.21 refused. Empty
  // text is refused like 0, and a refusal leaves the default of 0.0035 without a change mark.
  const Case cases[] = {
      {"0.2", false, 0.2, true},
      {"0.0035", false, 0.0035, false},  // the stored value: no change
      {"0", true, 0.0035, false},
      {"0.21", true, 0.0035, false},
      {"", true, 0.0035, false},
  };
  for (const Case& c : cases) {
    f = FissionSettings{};
    // The radio choices and switches equal the defaults, so only the factor can raise the change
    // mark.
    FissionPropertiesEntry entry{c.text, "4", 0, 0, 2, true, true};
    const FissionPropertiesOutcome outcome = StoreFissionProperties(entry);
    EXPECT_EQ(outcome.fRefused, c.refused) << c.text;
    EXPECT_EQ(outcome.changed, c.changed) << c.text;
    EXPECT_DOUBLE_EQ(f.fractionF, c.stored) << c.text;
    EXPECT_DOUBLE_EQ(f.excitationSigma, 4);  // stored in every case, no change mark
  }
}

TEST_F(FissionPropertiesTest, RadioGroupsAndSwitchesMarkChanges) {
  FissionPropertiesEntry entry{"0.0035", "5.5", -1, -1, -1, true, true};
  EXPECT_FALSE(StoreFissionProperties(entry).changed);  // none checked: fields kept
  EXPECT_EQ(f.momentumCutForAngles, 2);
  entry.txeMethod = 1;
  EXPECT_TRUE(StoreFissionProperties(entry).changed);
  EXPECT_EQ(f.txeMethod, 1);
  entry.postScission = false;
  EXPECT_TRUE(StoreFissionProperties(entry).changed);
  EXPECT_EQ(f.postScissionEvaporation, 0);
  // The same entry a second time differs in nothing from what is stored, so no change is reported.
  EXPECT_FALSE(StoreFissionProperties(entry).changed);
}

TEST_F(FissionPropertiesTest, SuppressionValuesStrictlyBetweenZeroAndOne) {
  EXPECT_EQ(FissionSuppressionTextsInForce()[0], "1e-9");
  // The result is the index of the refused text, or -1 when both are accepted and stored.
  EXPECT_EQ(StoreFissionSuppression({"1", "0.5"}), 0);
  // 0.5 would be valid by itself but is not kept, because the pair is stored only as a whole,
  // unlike the shell cells.
  EXPECT_EQ(StoreFissionSuppression({"0.5", "0"}), 1);
  EXPECT_DOUBLE_EQ(f.suppression, 1e-9);  // nothing stored
  EXPECT_EQ(StoreFissionSuppression({"0.999", "1e-15"}), -1);
  EXPECT_DOUBLE_EQ(f.suppression, 0.999);
  EXPECT_DOUBLE_EQ(f.suppressionTke, 1e-15);
}

}  // namespace
