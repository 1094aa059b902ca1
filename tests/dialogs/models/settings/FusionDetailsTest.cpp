// The "Fusion Details" lines as text: the columns of the rows, the rows that appear only for
// some settings, the bold channel of the variant and the rate factor.

#include <gtest/gtest.h>

#include <algorithm>

#include "dialogs/models/settings/FusionDetails.h"
#include "settings/MechanismOptions.h"
#include "tests/dialogs/models/settings/SyntheticPartialCrossSections.h"

namespace {

// Checks the text lines that FusionDetailsLines builds from one fixed set of inputs and the shared
// synthetic partial cross sections. The fixture resets the global MechanismOptions before and
// after each test, so a test can change an option, ask for the lines again and see its effect
// alone. Rows are found by the label after a two-character prefix and their values are read at
// fixed columns, so a shift in the layout shows up here as a failure.
FusionDetailsInputs Inputs(int variant) {
  FusionDetailsInputs in;
  in.reactionText = "48Ca(4.4 MeV/u) + 208Pb -> 256No* (Ex=21.0MeV)";
  in.caption = variant == 0 ? "Fusion -> Residues" : "Fusion -> Fission";
  in.variant = variant;
  in.limits = {30.5, 20, 25, 28, 20};
  in.bassCrossSection = 100;
  in.formationAtL0 = 0.05;
  in.entranceFirstFission = 0;
  return in;
}

// Compares from the third character on, because the first two hold the prefix with the bold mark,
// and returns the first match or null. The pointer leads into the caller's vector, so that vector
// has to outlive it; a temporary will do only for a null check in the same expression.
const std::string* Find(const std::vector<std::string>& lines, const std::string& label) {
  for (const std::string& line : lines)
    if (line.size() > 2 && line.compare(2, label.size(), label) == 0) return &line;
  return nullptr;
}

class FusionDetailsTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetMechanismOptions();
    // With 1 the P_CN row is listed; the formation probability test sets 0 to make it vanish.
    MechanismOptions.compoundFormationProbability = 1;
  }
  void TearDown() override { ResetMechanismOptions(); }
  PartialCrossSections partial_ = SyntheticPartial();
};

TEST_F(FusionDetailsTest, HeadRowsColumnsAndRemarks) {
  const std::vector<std::string> lines = FusionDetailsLines(Inputs(0), partial_);
  EXPECT_EQ(lines[1], "_+48Ca(4.4 MeV/u) + 208Pb -> 256No* (Ex=21.0MeV)");
  EXPECT_EQ(lines[5], "_- Fusion -> Residues");
  EXPECT_EQ(lines[6], "-_" + std::string(70, ' '));
  const std::string* direct = Find(lines, "L direct @ CpCt");
  ASSERT_NE(direct, nullptr);
  // 28 is the direct limit given in Inputs. The value starts at column 31 and the remark at column
  // 43.
  EXPECT_EQ(direct->substr(31, 2), "28");
  EXPECT_EQ(direct->substr(43), "used in calculations");
  const std::string* potential = Find(lines, "Nuclear Potential");
  ASSERT_NE(potential, nullptr);
  EXPECT_EQ(potential->substr(60), "Wood-Saxon");
  EXPECT_NE(std::find(lines.begin(), lines.end(), " " + std::string(63, '-')), lines.end());
}

TEST_F(FusionDetailsTest, SmallFormationProbabilityIsWarnedAbout) {
  const std::vector<std::string> lines = FusionDetailsLines(Inputs(0), partial_);
  const auto row = std::find_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.rfind("  P_CN at L=0", 0) == 0; });
  ASSERT_NE(row, lines.end());
  EXPECT_EQ(row->substr(60), "5.00e-02");
  // The remark has to follow its row directly, which is why the iterator is kept instead of a
  // pointer from Find.
  EXPECT_EQ(*(row + 1), " + Be care here with using P_CN! It has been developed for SH element production with Lead");
  MechanismOptions.compoundFormationProbability = 0;
  EXPECT_EQ(Find(FusionDetailsLines(Inputs(0), partial_), "P_CN at L=0"), nullptr);
}

TEST_F(FusionDetailsTest, ListsShownChannelsButNeverElasticOrCapture) {
  const std::vector<std::string> lines = FusionDetailsLines(Inputs(0), partial_);
  EXPECT_NE(Find(lines, "Interaction"), nullptr);
  EXPECT_NE(Find(lines, "Compound"), nullptr);
  EXPECT_EQ(Find(lines, "Elastic"), nullptr);
  EXPECT_EQ(Find(lines, "Capture"), nullptr);
}

TEST_F(FusionDetailsTest, ChannelRowOfTheVariantIsBoldAndTheRateFactorCompares) {
  for (int variant : {0, 1}) {
    const std::vector<std::string> lines = FusionDetailsLines(Inputs(variant), partial_);
    auto rowOf = [&lines](const std::string& name) {
      return *std::find_if(lines.begin(), lines.end(),
                           [&name](const std::string& l) { return l.size() > 2 && l.compare(2, name.size(), name) == 0; });
    };
    EXPECT_EQ(rowOf("Fusion-Residue")[0] == '_', variant == 0);
    EXPECT_EQ(rowOf("Fusion-Fission")[0] == '_', variant == 1);
    EXPECT_EQ(rowOf("Fusion-Breakup")[0], ' ');
    const auto factor = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
      return l.rfind(" +Use this factor for rates", 0) == 0;
    });
    ASSERT_NE(factor, lines.end());
    // The reference value is 100 * 0.05 = 5 for variant 0. For variant 1 it is
    // entranceFirstFission, which Inputs sets to 0, so the floor of 1e-30 in the expected text
    // keeps the division finite.
    const double c = variant == 0 ? 100 * 0.05 : 0;
    const double d = variant == 0 ? partial_.sum[kPartialCompound] : partial_.channelCrossSection[kFirstStepFission];
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.3g", d / std::max(c, 1e-30));
    EXPECT_EQ(factor->substr(31), expected);
  }
}

TEST_F(FusionDetailsTest, VanishingOffMarksTheLimitNotUsed) {
  MechanismOptions.fissionBarrierVanishing = 0;
  const std::vector<std::string> lines = FusionDetailsLines(Inputs(0), partial_);
  const std::string* row = Find(lines, "L (Bfis=0)");
  // Switching the vanishing off keeps the row and changes only its remark.
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->substr(43), "not used");
}

}  // namespace
