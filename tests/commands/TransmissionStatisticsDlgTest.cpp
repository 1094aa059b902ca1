// The transmission statistics dialog driven headless on a short line: the nucleus calculated
// and found again, the rows each block shows, the arrows, the shares, the energy-loss plot, the
// mechanisms that calculate nothing, what closing puts back and what a changed set-up does.

#include <gtest/gtest.h>

#include "commands/TransmissionStatisticsDlg.h"
#include "commands/core/TransmissionStatistics.h"
#include "dialogs/blocks/line/LineEditorFlags.h"
#include "models/CSfile.h"
#include "models/NuclideCodeTables.h"
#include "platform/owl/CommandRecorder.h"
#include "platform/owl/PostedMessages.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "separator/LineChange.h"
#include "separator/SetupChange.h"
#include "tests/support/DialogPictures.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "transport/records/CalcList.h"

namespace {

class TransmissionStatisticsDlgTest : public ShortLine {
 protected:
  void SetUp() override {
    ShortLine::SetUp();
    wedge_ = Material(50.0);
    Dipole(3.0);
    Finish();
    nucleus_ = Creglage(18, 22);
    SetIsoTableCode(nucleus_, 3);
    UserCrossSectionList.AddRow(nucleus_, 1.0, 0.0, 0);
    UserCrossSectionList.AddRow(nucleus_, 2.0, 0.0, 1);
  }
  void TearDown() override {
    CloseOpenPlotWindows();
    FlushPostedMessages();
    StatisticsQuantityChoice = 0;
    ShortLine::TearDown();
  }
  std::unique_ptr<TShowRateDlg> Open() {
    auto d = std::make_unique<TShowRateDlg>(nullptr, &nucleus_);
    EXPECT_TRUE(d->Create());
    return d;
  }
  static std::string Text(const TDialog& d, int id) { return d.ControlById<TStatic>(id)->GetText(); }
  static bool Visible(const TDialog& d, int id) { return d.GetControl(id)->IsWindowVisible(); }
  static void Select(TDialog& d, int listId, int entry) {
    d.ControlById<TComboBox>(listId)->SetSelIndex(entry);
    d.EvCommand(listId);
  }

  Creglage nucleus_{18, 22};
  BLOCK_M* wedge_ = nullptr;
  win::ScriptedMessageBox messages_;
  CommandRecorder commands_;
};

TEST_F(TransmissionStatisticsDlgTest, NucleusIsCalculatedOnceAndFoundAgain) {
  MechanismOptions.chargeStateOption = 0;
  {
    auto d = Open();
    EXPECT_TRUE(StatisticsDialogOpen);
    ASSERT_EQ(d->GetRecordIndex(), 0);
    EXPECT_EQ(CalcList.Last(), 0);
    // Entry 0: the target, whose AFTER values are its INTO values.
    EXPECT_EQ(Text(*d, IDC_STAT_AFTER_TOTAL), Text(*d, IDC_STAT_INTO_TOTAL));
    EXPECT_EQ(Text(*d, IDC_STAT_AFTER_UNREACTED), Text(*d, IDC_STAT_INTO_UNREACTED));
    EXPECT_EQ(Text(*d, IDC_STAT_SHARE_RATE), "100");  // the only record
    EXPECT_FALSE(Visible(*d, IDC_STAT_LOST_CHARGE_STATES));
    EXPECT_FALSE(Visible(*d, IDC_STAT_CHARGE_STATES_SUM));
    DialogPicture(*d, "transmission-statistics");
  }
  EXPECT_FALSE(StatisticsDialogOpen);
  auto again = Open();
  EXPECT_EQ(again->GetRecordIndex(), 0);
  EXPECT_EQ(CalcList.Last(), 0);
}

TEST_F(TransmissionStatisticsDlgTest, RowsFollowTheBlockAndTheArrowsStopAtTheEnds) {
  MechanismOptions.chargeStateOption = 1;
  auto d = Open();
  auto* blocks = d->ControlById<TComboBox>(IDC_STAT_BLOCK_LIST);
  ASSERT_EQ(blocks->GetCount(), 4);
  d->CmPreviousBlock();
  EXPECT_EQ(blocks->GetSelIndex(), 0);
  EXPECT_TRUE(Visible(*d, IDC_STAT_INTO_SECONDARY));
  EXPECT_TRUE(Visible(*d, IDC_STAT_CHARGE_STATES_SUM));
  d->CmNextBlock();  // the stripper: matter rows, no energy loss
  EXPECT_TRUE(Visible(*d, IDC_STAT_INTO_UNREACTED));
  EXPECT_FALSE(Visible(*d, IDC_STAT_INTO_SECONDARY));
  EXPECT_FALSE(Visible(*d, IDC_STAT_ENERGY_LOSS_MEAN));
  d->CmNextBlock();  // the wedge: energy loss with its plot
  EXPECT_TRUE(Visible(*d, IDC_STAT_ENERGY_LOSS_MEAN));
  EXPECT_TRUE(Visible(*d, IDC_STAT_PLOT));
  d->CmPlotEnergyLoss();
  // The plot is the dialog's window: it closes with the dialog.
  const TGraph* plot = nullptr;
  for (TWindow* child : d->Children())
    if (auto* graph = dynamic_cast<TGraph*>(child)) plot = graph;
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->GetCaption(), "Energy Loss in " + wedge_->GetName());
  EXPECT_TRUE(plot->IsWindowVisible() && plot->GetWidget()->isWindow());
  EXPECT_EQ(OpenPlotWindowCount(), 0) << "not kept with the plots of the menus";
  d->CmNextBlock();  // the dipole: neither matter nor energy loss
  EXPECT_FALSE(Visible(*d, IDC_STAT_INTO_UNREACTED));
  EXPECT_FALSE(Visible(*d, IDC_STAT_ENERGY_LOSS_MEAN));
  d->CmNextBlock();
  EXPECT_EQ(blocks->GetSelIndex(), 3);
}

TEST_F(TransmissionStatisticsDlgTest, QuantityWithoutDistributionShowsDashes) {
  auto d = Open();
  Select(*d, IDC_STAT_BLOCK_LIST, 3);
  Select(*d, IDC_STAT_QUANTITY_LIST, 5);
  EXPECT_EQ(StatisticsQuantityChoice, 5);
  EXPECT_EQ(Text(*d, IDC_STAT_QUANTITY_UNIT), "mm");
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Text(*d, IDC_STAT_DISTRIBUTION_MEAN + k), "-");
  Select(*d, IDC_STAT_QUANTITY_LIST, 9);
  EXPECT_NE(Text(*d, IDC_STAT_DISTRIBUTION_MEAN), "-");
}

TEST_F(TransmissionStatisticsDlgTest, OtherReactionsAndClosingRestoresTheMechanism) {
  MechanismOptions.reaction = 0;
  auto d = Open();
  Select(*d, IDC_STAT_REACTION_LIST, 1);
  EXPECT_EQ(MechanismOptions.reaction, 1);
  EXPECT_EQ(d->GetRecordIndex(), 1);
  EXPECT_EQ(d->ReactionRecords(), (std::vector<int>{0, 1}));
  Select(*d, IDC_STAT_REACTION_LIST, 7);  // two-body: nothing calculated
  EXPECT_EQ(d->GetRecordIndex(), -1);
  EXPECT_EQ(CalcList.Last(), 1);
  Select(*d, IDC_STAT_REACTION_LIST, 8);
  EXPECT_EQ(d->GetRecordIndex(), -1);
  EXPECT_EQ(CalcList.Last(), 1);
  d->CmCancel();
  EXPECT_EQ(MechanismOptions.reaction, 0);
  EXPECT_FALSE(StatisticsDialogOpen);
  EXPECT_EQ(commands_.Ids().back(), kCmRefreshSetupView);
}

TEST_F(TransmissionStatisticsDlgTest, RecordsAreFoundAgainAfterTheResultsWereCleared) {
  auto d = Open();
  ASSERT_EQ(d->GetRecordIndex(), 0);
  ClearCalcList();
  Select(*d, IDC_STAT_BLOCK_LIST, 1);
  EXPECT_EQ(d->GetRecordIndex(), -1);
  EXPECT_TRUE(d->ReactionRecords().empty());
  EXPECT_TRUE(d->ChargeStateRecords().empty());
}

// What the main window does when the set-up changed: it clears the results and, once done,
// tells the windows that show one.
void ChangeTheSetup() {
  ClearCalcList();
  CountSetupChange();
  TellSetupWatchers();
}

TEST_F(TransmissionStatisticsDlgTest, FiguresFollowAChangedSetup) {
  auto d = Open();
  Select(*d, IDC_STAT_BLOCK_LIST, 2);  // the wedge, with its energy loss
  const std::string loss = Text(*d, IDC_STAT_ENERGY_LOSS_MEAN);
  const std::string lost = Text(*d, IDC_STAT_LOST_EVENTS);
  wedge_->SetThicknessInUnit(400.0, kMgCm2);
  ChangeTheSetup();
  EXPECT_FALSE(d->IsOutOfDate());
  EXPECT_EQ(d->GetCaption(), "Transmission statistics dialog");
  EXPECT_EQ(d->ControlById<TComboBox>(IDC_STAT_BLOCK_LIST)->GetSelIndex(), 2) << "the block stays chosen";
  EXPECT_EQ(d->GetRecordIndex(), 0) << "calculated again";
  EXPECT_GT(std::stod(Text(*d, IDC_STAT_ENERGY_LOSS_MEAN)), 4 * std::stod(loss));
  EXPECT_NE(Text(*d, IDC_STAT_LOST_EVENTS), lost);
}

// A mechanism chosen in the main window while the dialog is open is the one it shows, and the
// one that stays when it closes.
TEST_F(TransmissionStatisticsDlgTest, MechanismChosenMeanwhileIsShownAndKept) {
  MechanismOptions.reaction = 0;
  auto d = Open();
  MechanismOptions.reaction = 1;
  ChangeTheSetup();
  EXPECT_EQ(d->ControlById<TComboBox>(IDC_STAT_REACTION_LIST)->GetSelIndex(), 1);
  ASSERT_EQ(d->GetRecordIndex(), 0);
  EXPECT_EQ(CalcList.At(0)->GetReactionMechanism(), 1);
  d->CmCancel();
  EXPECT_EQ(MechanismOptions.reaction, 1);
}

// A nucleus typed wrong cannot be calculated for the new set-up: no figure of the earlier one
// stays, and the caption says why until the nucleus is good again.
TEST_F(TransmissionStatisticsDlgTest, FiguresOfAnEarlierSetupAreNotShown) {
  auto d = Open();
  const std::string rate = Text(*d, IDC_STAT_PRODUCTION_RATE);
  ASSERT_NE(rate, "--");
  d->ControlById<TEdit>(IDC_NUCLEUS_A)->SetText("5");
  ChangeTheSetup();
  EXPECT_TRUE(d->IsOutOfDate());
  EXPECT_EQ(d->GetCaption(), "Transmission statistics dialog  (out of date)");
  for (int id : {IDC_STAT_PRODUCTION_RATE, IDC_STAT_AFTER_TOTAL, IDC_STAT_INTO_TOTAL, IDC_STAT_SHARE_RATE,
                 IDC_STAT_DISTRIBUTION_MEAN})
    EXPECT_EQ(Text(*d, id), "--") << id;
  Select(*d, IDC_STAT_BLOCK_LIST, 1);
  EXPECT_EQ(Text(*d, IDC_STAT_INTO_TOTAL), "--") << "another block shows none either";
  d->ControlById<TEdit>(IDC_NUCLEUS_A)->SetText("40");
  EXPECT_FALSE(d->IsOutOfDate());
  EXPECT_EQ(d->GetCaption(), "Transmission statistics dialog");
  EXPECT_EQ(Text(*d, IDC_STAT_PRODUCTION_RATE), rate);
}

// A nucleus whose cross section is too small to transport is not transported here either: no
// block shows a transmission, a rate or a distribution of it (the statistics window shows "-" in
// its rows too), where the dialog's own transport used to give the target a figure.
TEST_F(TransmissionStatisticsDlgTest, NucleusNotMadeHasNoFigureAtAnyBlock) {
  const Creglage lead(82, 126);
  SetIsoTableCode(lead, 1);
  UserCrossSectionList.AddRow(lead, 0.0, 0.0, 0);  // a listed 0 is 1e-99 mb
  nucleus_ = lead;
  auto d = Open();
  EXPECT_EQ(d->GetRecordIndex(), -1);
  for (int entry = 0; entry < d->ControlById<TComboBox>(IDC_STAT_BLOCK_LIST)->GetCount(); ++entry) {
    SCOPED_TRACE(entry);
    Select(*d, IDC_STAT_BLOCK_LIST, entry);
    for (int id : {IDC_STAT_INTO_TOTAL, IDC_STAT_INTO_X_SPACE, IDC_STAT_AFTER_TOTAL, IDC_STAT_AFTER_UNREACTED,
                   IDC_STAT_PRODUCTION_RATE, IDC_STAT_LOST_EVENTS, IDC_STAT_SHARE_RATE, IDC_STAT_LOST_REACTIONS,
                   IDC_STAT_REACTIONS_SUM, IDC_STAT_SHARE_REACTIONS})
      EXPECT_EQ(Text(*d, id), "-") << id;
    EXPECT_EQ(Text(*d, IDC_STAT_DISTRIBUTION_MEAN), " ");
  }
  Select(*d, IDC_STAT_BLOCK_LIST, 2);  // the wedge: no energy loss of another nucleus
  EXPECT_EQ(Text(*d, IDC_STAT_ENERGY_LOSS_MEAN), " ");
  EXPECT_FALSE(Visible(*d, IDC_STAT_PLOT));
}

TEST_F(TransmissionStatisticsDlgTest, ClosesWhenTheLineChanges) {
  auto d = Open();
  { const LineChange change; }
  EXPECT_FALSE(StatisticsDialogOpen);
}

}  // namespace
