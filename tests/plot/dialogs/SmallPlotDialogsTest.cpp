// The elapsed-time window and the block choices of the charge-state plots, the range
// distributions and the optimum-target search, on a line of target, stripper and a few blocks.

#include <gtest/gtest.h>

#include "numerics/ScopedValue.h"
#include "plot/dialogs/DebugPlotDlg.h"
#include "plot/dialogs/ExpTimeDlg.h"
#include "plot/dialogs/MaterialChoiceDlgs.h"
#include "plot/dialogs/OptimalPlotDlg.h"
#include "separator/BlockDipole.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockTypes.h"
#include "settings/MechanismOptions.h"
#include "tests/support/DialogTesting.h"

namespace {

TEST(ExpTimeDlg, ShowsHoursMinutesSecondsAndSeconds) {
  struct Case {
    long seconds;
    const char* clock;
  };
  for (const Case& c : {Case{3725, "01:02:05"}, Case{360000, "100:00:00"}, Case{0, "00:00:00"}}) {
    TExpTimeDlg dialog(nullptr, c.seconds);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.clock->GetText(), c.clock);
    EXPECT_EQ(dialog.secondsText->GetText(), std::to_string(c.seconds));
  }
}

// Target, stripper, then the blocks a test adds.
class BlockChoiceTest : public testing::Test {
 protected:
  void SetUp() override {
    CreateLineHead();
    last_ = BlockLine.stripper;
    TInputNumberDlg::rememberedIndex = 0;
    TOptimalPlotDlg::rememberedSelection = 0;
  }
  void TearDown() override { ResetBlockLine(); }

  BLOCK* Material(const char* name) { return last_ = new BLOCK_M(kBlockMaterial, name, 6, last_); }
  BLOCK* Dipole(const char* name) { return last_ = new BLOCK_D(kBlockDipole, name, last_); }

  static std::vector<std::string> Entries(TComboBox* box) {
    std::vector<std::string> entries;
    const int selection = box->GetSelIndex();
    for (int i = 0; i < box->GetCount(); ++i) {
      box->SetSelIndex(i);
      entries.push_back(box->GetText());
    }
    box->SetSelIndex(selection);
    return entries;
  }

  BLOCK* last_ = nullptr;
};

TEST_F(BlockChoiceTest, ChargePlotListsTheAvailableMatterFromTheTarget) {
  Material("Degrader");
  Dipole("D1");
  Material("Off")->SetAvailable(false);
  BLOCK* detector = Material("Detector");
  BLOCK* chosen = nullptr;
  TInputAfterMaterialDlg dialog(nullptr, &chosen);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.GetCaption(), "Charge Distribution plot AFTER:");
  EXPECT_EQ(Entries(dialog.list),
            (std::vector<std::string>{BlockLine.target->GetName(), BlockLine.stripper->GetName(), "Degrader",
                                      "Detector"}));
  EXPECT_EQ(dialog.list->GetSelIndex(), 0);
  dialog.list->SetSelIndex(3);
  dialog.CmOk();
  EXPECT_EQ(chosen, detector);
}

TEST_F(BlockChoiceTest, ChargePlotOnTheBareHeadReturnsTheTargetAndQuitWritesNothing) {
  ResetBlockLine();
  CreateLineHead();
  BlockLine.stripper->SetAvailable(false);
  BLOCK* chosen = nullptr;
  {
    TInputAfterMaterialDlg dialog(nullptr, &chosen);
    EXPECT_EQ(RunModal(dialog, [&] { dialog.CmCancel(); }), win::IDCANCEL);
  }
  EXPECT_EQ(chosen, nullptr);
  TInputAfterMaterialDlg dialog(nullptr, &chosen);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.list->GetCount(), 1);
  dialog.CmOk();
  EXPECT_EQ(chosen, BlockLine.target);
}

TEST_F(BlockChoiceTest, RangeChoiceRemembersAndClampsItsEntry) {
  Material("Degrader");
  BLOCK* detector = Material("Detector");
  BLOCK* chosen = nullptr;
  {
    TInputNumberDlg dialog(nullptr, &chosen);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(Entries(dialog.list), (std::vector<std::string>{"Degrader", "Detector"}));
    dialog.list->SetSelIndex(1);
    dialog.CmOk();
  }
  EXPECT_EQ(chosen, detector);
  EXPECT_EQ(TInputNumberDlg::rememberedIndex, 1);
  detector->SetAvailable(false);
  TInputNumberDlg dialog(nullptr, &chosen);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.list->GetSelIndex(), 0) << "lowered to the last entry";
}

TEST_F(BlockChoiceTest, RangeChoiceWithoutMatterBehindTheStripperPicksTheTarget) {
  Dipole("D1");
  BLOCK* chosen = nullptr;
  TInputNumberDlg dialog(nullptr, &chosen);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.list->GetCount(), 0);
  EXPECT_EQ(dialog.list->GetSelIndex(), -1);
  dialog.CmOk();
  EXPECT_EQ(chosen, BlockLine.target);
}

TEST_F(BlockChoiceTest, OptimalTargetModeStartsOnThicknessAndClampsTheKeptBlock) {
  Dipole("D1");
  BLOCK* second = Dipole("D2");
  BLOCK* keep = nullptr;
  int scan = -1;
  {
    TOptimalPlotDlg dialog(nullptr, &keep, &scan);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(Entries(dialog.keepValue), (std::vector<std::string>{"no keep value", "D1", "D2"}));
    dialog.angleScan->Check();
    dialog.thicknessScan->Uncheck();
    dialog.keepValue->SetSelIndex(2);
    dialog.CmOk();
  }
  EXPECT_EQ(keep, second);
  EXPECT_EQ(scan, kScanAngle);
  second->SetAvailable(false);
  TOptimalPlotDlg dialog(nullptr, &keep, &scan);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.thicknessScan->GetCheck(), BF_CHECKED) << "the thickness scan every time";
  EXPECT_EQ(dialog.keepValue->GetSelIndex(), 1) << "clamped to the one section start left";
}

TEST_F(BlockChoiceTest, OptimalTargetQuitLeavesBothResults) {
  Dipole("D1");
  BLOCK* keep = BlockLine.target;
  int scan = 7;
  TOptimalPlotDlg dialog(nullptr, &keep, &scan);
  EXPECT_EQ(RunModal(dialog, [&] { dialog.CmCancel(); }), win::IDCANCEL);
  EXPECT_EQ(keep, BlockLine.target);
  EXPECT_EQ(scan, 7);
}

class DebugPlotDlgTest : public testing::Test {
 protected:
  void SetUp() override { DebugPlotChoice = {}; }
  void TearDown() override { DebugPlotChoice = {}; }
  ScopedValue<int> mechanism_{MechanismOptions.reaction};
};

TEST_F(DebugPlotDlgTest, FissionViewOnlyForFissionLikeMechanisms) {
  struct Case {
    int mechanism;
    bool fissionLike;
  };
  for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{7, true}, Case{8, false}}) {
    MechanismOptions.reaction = c.mechanism;
    DebugPlotChoice = {kDebugFissionAbscissa, kDebugClassCurrent, true};
    int abscissa = -1, debugClass = -1;
    TDebugPlotDlg dialog(nullptr, &abscissa, &debugClass);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.AbscissaButton(kDebugFissionAbscissa)->IsWindowEnabled(), c.fissionLike) << c.mechanism;
    EXPECT_EQ(dialog.AbscissaButton(c.fissionLike ? kDebugFissionAbscissa : 0)->GetCheck(), BF_CHECKED)
        << c.mechanism << ": the remembered fission view falls back to momentum";
    EXPECT_EQ(dialog.generateDelta->IsWindowEnabled(), !c.fissionLike) << c.mechanism;
    EXPECT_EQ(dialog.generateDelta->GetCheck(), c.fissionLike ? BF_UNCHECKED : BF_CHECKED) << c.mechanism;
  }
}

TEST_F(DebugPlotDlgTest, OkWritesAndRemembersTheChoice) {
  MechanismOptions.reaction = 0;
  int abscissa = -1, debugClass = -1;
  TDebugPlotDlg dialog(nullptr, &abscissa, &debugClass);
  EXPECT_EQ(RunModal(dialog,
                     [&] {
                       dialog.AbscissaButton(0)->SetCheck(BF_UNCHECKED);
                       dialog.AbscissaButton(4)->SetCheck(BF_CHECKED);
                       dialog.classCurrent->SetCheck(BF_UNCHECKED);
                       dialog.classPrevious->SetCheck(BF_CHECKED);
                       dialog.generateDelta->SetCheck(BF_CHECKED);
                       dialog.CmOk();
                     }),
            win::IDOK);
  EXPECT_EQ(abscissa, 4);
  EXPECT_EQ(debugClass, kDebugClassPrevious);
  EXPECT_EQ(DebugPlotChoice.abscissa, 4);
  EXPECT_TRUE(DebugPlotChoice.generateDelta);
}

TEST_F(DebugPlotDlgTest, FissionViewOfThePreviousSetCannotBeConfirmed) {
  MechanismOptions.reaction = 3;
  DebugPlotChoice = {kDebugFissionAbscissa, kDebugClassPrevious, false};
  int abscissa = -1, debugClass = -1;
  TDebugPlotDlg dialog(nullptr, &abscissa, &debugClass);
  bool stayedOpen = false;
  EXPECT_EQ(RunModal(dialog,
                     [&] {
                       dialog.CmOk();
                       stayedOpen = dialog.IsWindowVisible();
                       dialog.CmCancel();
                     }),
            win::IDCANCEL);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(abscissa, -1) << "nothing written";
  EXPECT_EQ(debugClass, -1);
}

}  // namespace
