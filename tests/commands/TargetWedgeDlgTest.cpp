// The target-wedge dialog driven headless: the ranges it proposes, the rules of "Make
// Analysis", the refusal of one wedge chosen twice, the question about the first wedge's last
// block, the modes and Cancel.

#include <gtest/gtest.h>

#include "commands/TargetWedgeDlg.h"
#include "dialogs/blocks/BlockDialogOpener.h"
#include "numerics/GridMerit.h"
#include "physics/Globals.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/BlockFactory.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWedge.h"
#include "settings/MakeDefaultMask.h"
#include "settings/OptimisationSettings.h"
#include "tests/physics/matter/FreshMatterState.h"
#include "tests/support/DialogTesting.h"

namespace {

constexpr double kT = 200.0;  // mg/cm2: the stand-in's largest target thickness

void ResetState() {
  ResetMatterState();
  ClearBlockDialogRegistry();
  ResetBlockLine();
  ResetOptimisationSettings();
  ResetMakeDefaultMask();
}

class TargetWedgeDlgTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    CreateLineHead();
    CreateBlock(kBlockDipole, "D1", nullptr);
    wedge1_ = static_cast<BLOCK_Wedge*>(CreateBlock(kBlockWedge, "W1", nullptr));
    wedge2_ = static_cast<BLOCK_Wedge*>(CreateBlock(kBlockWedge, "W2", nullptr));
    CreateBlock(kBlockDipole, "D2", nullptr);
    for (BLOCK_Wedge* w : {wedge1_, wedge2_}) w->SetShapeKind(kWedgeHomogeneous);
    CurrentNucleus = Creglage(50, 82);
  }
  void TearDown() override { ResetState(); }

  // Runs the dialog with the script; true when "Make Analysis" closed it.
  bool MakeAnalysis(const std::function<void(T_TW_Dlg&)>& script, bool chargeStatesPerPoint = false) {
    T_TW_Dlg d(nullptr, chargeStatesPerPoint);
    d.maxTargetThickness = [] { return kT; };
    return OkClosesAfter(d, [&] { script(d); });
  }
  static void Set(T_TW_Dlg& d, int id, const std::string& text) { d.ControlById<TEdit>(id)->SetText(text); }

  win::ScriptedMessageBox messages_;
  BLOCK_Wedge* wedge1_ = nullptr;
  BLOCK_Wedge* wedge2_ = nullptr;
};

TEST_F(TargetWedgeDlgTest, ProposesRangesFromTheLargestThicknessAndShowsTheDefaults) {
  EXPECT_TRUE(MakeAnalysis([](T_TW_Dlg& d) {
    EXPECT_EQ(ControlText(d, IDC_TWD_MIN1), "10");
    EXPECT_EQ(ControlText(d, IDC_TWD_MAX1), "160");
    EXPECT_EQ(ControlText(d, IDC_TWD_POINTS1), "20");
    EXPECT_EQ(ControlText(d, IDC_TWD_MIN2), "2");
    EXPECT_EQ(ControlText(d, IDC_TWD_MAX2), "140");
    EXPECT_EQ(ControlText(d, IDC_TWD_POINTS2), "15");
    EXPECT_EQ(ControlText(d, IDC_TWD_PROTONS), "3");
    EXPECT_EQ(ControlText(d, IDC_TWD_WI + 2), "0.1");
    EXPECT_EQ(ControlText(d, IDC_TWD_ROW1_LABEL), "Target");
    EXPECT_EQ(ControlText(d, IDC_TWD_WEDGE1_PROPERTIES), "Homogeneous");
    EXPECT_FALSE(d.ControlById<TComboBox>(IDC_TWD_WEDGE2)->GetWidget()->isVisibleTo(d.GetWidget()));
    EXPECT_NE(ControlText(d, IDC_TWD_REACTION).find(" -> "), std::string::npos);
  }));
  const TwoWedgeSettingsRecord& r = TwoWedgeSettings;
  EXPECT_DOUBLE_EQ(r.target.minimum, 0.05 * kT);
  EXPECT_DOUBLE_EQ(r.wedge1.maximum, 0.7 * kT);
  EXPECT_EQ(r.wedgeAngle, 1);
  EXPECT_FALSE(IsMakeDefaultBitSet(kMakeDefaultTwoWedge));
}

TEST_F(TargetWedgeDlgTest, MakeAnalysisNormalisesRangesAndCounts) {
  ASSERT_TRUE(MakeAnalysis([](T_TW_Dlg& d) {
    Set(d, IDC_TWD_MIN1, "10");
    Set(d, IDC_TWD_MAX1, "10");
    Set(d, IDC_TWD_POINTS1, "15");
    Set(d, IDC_TWD_MIN2, "30");
    Set(d, IDC_TWD_MAX2, "5");
    Set(d, IDC_TWD_POINTS2, "0");
    Set(d, IDC_TWD_PROTONS, "2");
    Click(d.ControlById<TRadioButton>(IDC_TWD_CALCULATE_ANGLE));
    Click(d.ControlById<TCheckBox>(IDC_TWD_MAKE_DEFAULT));
  }));
  const TwoWedgeSettingsRecord& r = TwoWedgeSettings;
  EXPECT_DOUBLE_EQ(r.target.maximum, 11.0);
  EXPECT_DOUBLE_EQ(GridStep(r.target.minimum, r.target.maximum, r.target.points), 1.0 / 14);
  EXPECT_EQ(r.wedge1.points, 1);  // below 1 is 1, and one point sits at the minimum
  EXPECT_DOUBLE_EQ(r.wedge1.minimum, 5.0);
  EXPECT_DOUBLE_EQ(r.wedge1.maximum, 5.0);
  EXPECT_EQ(r.dP, 2);
  EXPECT_EQ(r.wedgeAngle, 0);
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultTwoWedge));
}

TEST_F(TargetWedgeDlgTest, TheSameWedgeTwiceIsRefusedInWedgeWedgeMode) {
  EXPECT_FALSE(MakeAnalysis([](T_TW_Dlg& d) {
    Click(d.ControlById<TRadioButton>(IDC_TWD_MODE_WEDGE_WEDGE));
    EXPECT_EQ(ControlText(d, IDC_TWD_ROW1_LABEL), "Wedge1");
    EXPECT_EQ(ControlText(d, IDC_TWD_WEDGE1_LABEL), "Wedge Block 1");
  }));
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "The First Wedge block\nis identical to\nthe Second Wedge block!");
  EXPECT_EQ(messages_.Messages()[0].caption, "Optimization mode: Wedge & Wedge");
  EXPECT_EQ(TwoWedgeSettings.mode, 0);  // Cancel puts the mode back

  messages_.Clear();
  EXPECT_TRUE(MakeAnalysis([](T_TW_Dlg& d) {
    Click(d.ControlById<TRadioButton>(IDC_TWD_MODE_WEDGE_WEDGE));
    d.ControlById<TComboBox>(IDC_TWD_WEDGE2)->SetSelIndex(1);
    d.EvCommand(IDC_TWD_WEDGE2);
  }));
  EXPECT_EQ(TwoWedgeSettings.mode, 1);
  EXPECT_EQ(TwoWedgeSettings.wedge2Index, 1);
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(TargetWedgeDlgTest, AnAngleFollowingWedgeWithoutLastBlockIsQuestioned) {
  wedge1_->SetShapeKind(kWedgeSlope);
  wedge1_->SetDesiredProfile(0);
  wedge1_->SetCalculateForBlock(nullptr);
  messages_.Answer(win::IDCANCEL);
  EXPECT_FALSE(MakeAnalysis([](T_TW_Dlg&) {}));
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].caption, "ORSO++ attention");
  messages_.Clear();
  messages_.Answer(win::IDNO);
  EXPECT_TRUE(MakeAnalysis([](T_TW_Dlg&) {}));
}

TEST_F(TargetWedgeDlgTest, ChargeStatesPerPointKeepNoTuning) {
  TwoWedgeSettings.keepIndex = 1;
  EXPECT_TRUE(MakeAnalysis(
      [](T_TW_Dlg& d) { EXPECT_FALSE(d.ControlById<TComboBox>(IDC_TWD_KEEP_VALUE)->IsWindowEnabled()); }, true));
  EXPECT_EQ(TwoWedgeSettings.keepIndex, 0);
}

}  // namespace
