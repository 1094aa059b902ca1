// The target optimisation options driven headless: filling from the settings, OK with its
// make-default bit, the point count checked to 4..2000, Cancel.

#include <gtest/gtest.h>

#include <memory>

#include "dialogs/options/OptTargetDlg.h"
#include "platform/win/ScriptedMessageBox.h"
#include "settings/DistributionSizes.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"
#include "tests/support/DialogTesting.h"

namespace {

class OptTargetDlgTest : public testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    ResetMechanismOptions();
    ResetDistributionSizes();
    ResetMakeDefaultMask();
  }

  TOptTargetDlg& Open() {
    dialog_ = std::make_unique<TOptTargetDlg>(nullptr);
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }

  win::ScriptedMessageBox messages_;
  std::unique_ptr<TOptTargetDlg> dialog_;
};

TEST_F(OptTargetDlgTest, ShowsTheStoredQuantityPointsAndSmoothing) {
  MechanismOptions.targetOptimizationQuantity = 3;
  MechanismOptions.optimumTargetSmoothing = 1;
  DistributionSizes.optimalTargetPlot = 250;
  TOptTargetDlg& d = Open();
  EXPECT_EQ(d.GetCaption(), "Target optimization options");
  for (int i = 0; i < kTargetOptimizationQuantities; ++i)
    EXPECT_EQ(d.quantityRadios[static_cast<std::size_t>(i)]->GetCheck(), i == 3 ? BF_CHECKED : BF_UNCHECKED) << i;
  EXPECT_EQ(d.quantityRadios[0]->GetText(), "[a]   One charge state && one reaction");
  EXPECT_EQ(d.pointsEdit->GetText(), "250");
  EXPECT_EQ(d.smoothingBox->GetCheck(), BF_CHECKED);
  EXPECT_EQ(d.makeDefaultBox->GetCheck(), BF_UNCHECKED);
}

TEST_F(OptTargetDlgTest, OkStoresTheChoicesAndMakeDefaultMarksTheGroup) {
  TOptTargetDlg& d = Open();
  Click(d.quantityRadios[1]);
  Type(d.pointsEdit, "2000");
  d.smoothingBox->Check();
  d.makeDefaultBox->Check();
  d.CmOk();
  EXPECT_EQ(MechanismOptions.targetOptimizationQuantity, 1);
  EXPECT_EQ(DistributionSizes.optimalTargetPlot, 2000);
  EXPECT_EQ(MechanismOptions.optimumTargetSmoothing, 1);
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultTargetOptimization));
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(OptTargetDlgTest, CancelStoresNothing) {
  const int quantity = MechanismOptions.targetOptimizationQuantity;
  TOptTargetDlg& d = Open();
  Click(d.quantityRadios[0]);
  Type(d.pointsEdit, "100");
  d.makeDefaultBox->Check();
  d.CmCancel();
  EXPECT_EQ(MechanismOptions.targetOptimizationQuantity, quantity);
  EXPECT_EQ(DistributionSizes.optimalTargetPlot, 32);
  EXPECT_TRUE(IsMakeDefaultMaskEmpty());
}

struct PointsCase {
  const char* name;
  const char* text;
  bool accepted;
};

const PointsCase kPoints[] = {
    {"Three", "3", false},       {"Four", "4", true},  {"TwoThousand", "2000", true},
    {"TwoThousandOne", "2001", false}, {"Empty", "", false},
};

class OptTargetDlgPoints : public OptTargetDlgTest, public testing::WithParamInterface<PointsCase> {};

TEST_P(OptTargetDlgPoints, OnlyFourToTwoThousandPointsCloseTheDialog) {
  TOptTargetDlg& d = Open();
  Click(d.quantityRadios[0]);
  Type(d.pointsEdit, GetParam().text);
  d.CmOk();
  if (GetParam().accepted) {
    EXPECT_TRUE(messages_.Messages().empty());
    EXPECT_EQ(d.Dialog()->result(), win::IDOK);
    EXPECT_EQ(DistributionSizes.optimalTargetPlot, std::atoi(GetParam().text));
    EXPECT_EQ(MechanismOptions.targetOptimizationQuantity, 0);
  } else {
    EXPECT_EQ(messages_.Messages().size(), 1u) << "the range is told";
    EXPECT_NE(d.Dialog()->result(), win::IDOK) << "the dialog stays open";
    EXPECT_EQ(DistributionSizes.optimalTargetPlot, 32);
    EXPECT_EQ(MechanismOptions.targetOptimizationQuantity, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Range, OptTargetDlgPoints, testing::ValuesIn(kPoints),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
