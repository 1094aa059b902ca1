// The abrasion-fission settings dialog driven headless: the primary region and the calculate
// boxes, the region cells, the hint panel, the checks and the stop of the estimate, OK with
// the reaction selection and Cancel with everything put back.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>

#include "dialogs/models/AbrasionFissionDlg.h"
#include "dialogs/models/settings/AbrasionFissionSettings.h"
#include "models/AbrasionFissionRegion.h"
#include "numerics/ScopedValue.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/ScriptedMessageBox.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"
#include "tests/models/FreshModelsState.h"
#include "transport/ReactionSelection.h"

namespace {

// Exercises a dialog whose edits go straight into global state: the mechanism options, the
// abrasion-fission regions and, at OK, the reaction selection. The fixture creates the regions
// before any dialog opens and destroys the dialog before it releases them. Tests set the options,
// call Open, work the controls or send commands through EvCommand, and compare the globals with
// what is shown. The notifications the dialog sends are collected in order, so a test can check
// exactly which ones an action caused.
class AbrasionFissionDlgTest : public LineWithTarget {
 protected:
  void SetUp() override {
    LineWithTarget::SetUp();
    ResetMakeDefaultMask();
    ResetReactionSelectionState();
    CreateAbrasionFissionRegions();
  }
  void TearDown() override {
    // The dialog goes first because it works on the regions released next.
    dialog_.reset();
    ReleaseAbrasionFissionRegions();
    ResetReactionSelectionState();
    ResetMakeDefaultMask();
    LineWithTarget::TearDown();
  }
  TAbrasionFissionDlg& Open() {
    dialog_ = std::make_unique<TAbrasionFissionDlg>(nullptr, SettingsNotifier([this](int id) { sent_.push_back(id); }));
    // EXPECT instead of ASSERT, because a fatal assertion can only be used in a function returning
    // void.
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }
  std::string Text(int id) const { return dialog_->ControlById<TStatic>(id)->GetText(); }
  bool Enabled(int id) const { return dialog_->GetControl(id)->IsWindowEnabled(); }

  // An alias of the global options: what a test writes here is what the dialog reads, and the
  // reverse.
  MechanismOptionsRecord& o = MechanismOptions;
  // Keeps the options found at the start, so that a test's changes do not leak into the next one.
  ScopedValue<MechanismOptionsRecord> keep_{MechanismOptions};
  win::ScriptedMessageBox messages_;
  std::vector<int> sent_;
  std::unique_ptr<TAbrasionFissionDlg> dialog_;
};

TEST_F(AbrasionFissionDlgTest, PrimaryRegionForcesItsCalculateBox) {
  o.reaction = 0;  // no region button checked
  // Only region 2 is to be calculated, and the reaction matches no button, so the dialog has to
  // fall back to the first region.
  o.abrasionFissionRegions = 0b100;
  TAbrasionFissionDlg& d = Open();
  EXPECT_TRUE(AbrasionFissionDlgOpen);
  EXPECT_EQ(d.primaryRadios[0]->GetCheck(), BF_CHECKED);
  // The reaction number is 4 plus the region index, so buttons 0, 1 and 2 stand for 4, 5 and 6.
  EXPECT_EQ(o.reaction, 4);
  EXPECT_EQ(d.calculateBoxes[0]->GetCheck(), BF_CHECKED);
  EXPECT_FALSE(d.calculateBoxes[0]->IsWindowEnabled());
  d.primaryRadios[1]->Button()->click();
  EXPECT_EQ(o.reaction, 5);
  EXPECT_EQ(d.calculateBoxes[1]->GetCheck(), BF_CHECKED);
  EXPECT_FALSE(d.calculateBoxes[1]->IsWindowEnabled());
  EXPECT_TRUE(d.calculateBoxes[0]->IsWindowEnabled());
  // Bits are only added here: 0b100 gains bit 0 at opening and bit 1 at the click. Region 0 is no
  // longer primary, so its box can be changed again, but it stays ticked.
  EXPECT_EQ(o.abrasionFissionRegions, 0b111);
}

TEST_F(AbrasionFissionDlgTest, RegionCellsReachTheRegionsAndTheSum) {
  o.reaction = 4;
  o.abrasionFissionRegions = 0b111;
  TAbrasionFissionDlg& d = Open();
  d.crossSectionEdits[0]->SetText("10");
  d.crossSectionEdits[1]->SetText("0.05");
  d.crossSectionEdits[2]->SetText("2");
  d.excitationEdits[1]->SetText("120");
  EXPECT_DOUBLE_EQ(AbrasionFissionRegions->Region(1)->GetCrossSection(), 0.05);
  EXPECT_DOUBLE_EQ(AbrasionFissionRegions->Region(1)->GetExcitationEnergy(), 120);
  // 10 + 0.05 + 2 = 12.05, shown rounded.
  EXPECT_EQ(Text(IDC_AF_SUM), "12.1");
  d.calculateBoxes[2]->Button()->click();
  // Leaving region 2 out hides its cross section but only disables its excitation energy; the sum
  // drops to 10.05, shown as 10.1.
  EXPECT_FALSE(d.crossSectionEdits[2]->IsWindowVisible());
  EXPECT_TRUE(d.crossSectionEdits[1]->IsWindowVisible());
  EXPECT_FALSE(d.excitationEdits[2]->IsWindowEnabled());
  EXPECT_EQ(Text(IDC_AF_SUM), "10.1");
  EXPECT_EQ(o.abrasionFissionRegions, 0b011);
  // Refilling writes the cells from the regions, so the value typed as 0.05 comes back in the
  // dialog's own number form.
  d.FillRegionCells();
  EXPECT_EQ(d.crossSectionEdits[1]->GetText(), "5e-2");
}

TEST_F(AbrasionFissionDlgTest, HintPanelBeforeTheFirstEstimateAndAfterAStoppedOne) {
  TAbrasionFissionDlg& d = Open();
  EXPECT_EQ(Text(IDC_AF_STATUS), "no calculations were found");
  EXPECT_TRUE(Enabled(IDC_AF_RUN));
  EXPECT_FALSE(Enabled(IDC_AF_PLOT));
  EXPECT_FALSE(Enabled(IDC_AF_USE0));
  EXPECT_FALSE(Enabled(IDC_AF_USE_ALL));
  // Hints of an earlier estimate, then an estimate stopped by Esc: they stay.
  AbrasionFissionRegions->SetResult(0, std::make_unique<AF_FissileNucleus>(18, 20, 7, 30, 5));
  // The result was planted behind the dialog's back, so the panel has to be refreshed by hand. A
  // result the dialog did not compute itself counts as out of date.
  d.RefreshHintPanel();
  EXPECT_EQ(Text(IDC_AF_STATUS), "probably settings have been changed");
  // Esc appears pressed at every poll, so the estimate stops as soon as it looks. The previous
  // poller is put back right after the run to keep later estimates unaffected.
  const auto previousPoller = win::SetEscapeKeyPoller([] { return true; });
  d.EvCommand(IDC_AF_RUN);
  win::SetEscapeKeyPoller(previousPoller);
  // A stopped estimate must not replace or drop the earlier result, here the cross section 7, nor
  // mark it as current.
  ASSERT_NE(AbrasionFissionRegions->Result(0), nullptr);
  EXPECT_DOUBLE_EQ(AbrasionFissionRegions->Result(0)->GetCrossSection(), 7);
  EXPECT_FALSE(d.ResultsCurrent());
  EXPECT_TRUE(Enabled(IDC_AF_RUN));
  EXPECT_EQ(Text(IDC_AF_HINT_CROSS0), "7");
}

TEST_F(AbrasionFissionDlgTest, BoundaryAndZbChecksKeepTheDialogOpen) {
  TAbrasionFissionDlg& d = Open();
  // Just under the lower limit, which is exclusive. The mirrored text follows the edit at once,
  // while the range is checked only at OK.
  d.boundaryEdits[0]->SetText("14.9");
  EXPECT_EQ(Text(IDC_AF_BOUNDARY1_TEXT), "14.9");
  d.EvCommand(win::IDOK);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "15 < E_boundary_1 < 150!");
  EXPECT_EQ(messages_.Messages()[0].caption, "Check cells!");
  // A dialog closed by OK has the result IDOK; 0 shows that OK was refused.
  EXPECT_EQ(d.Dialog()->result(), 0);
  // A valid boundary is needed again, or the next OK would stop at the boundary check and never
  // reach the one for Zb.
  d.boundaryEdits[0]->SetText("40");
  // Drops the notifications of the boundary edits so that the comparison below sees the Zb edit
  // alone.
  sent_.clear();
  d.zbEdit->SetText("0.95");
  EXPECT_EQ(sent_, (std::vector<int>{19057, kCmMechanismChanged, kCmSetupChanged}));
  d.EvCommand(win::IDOK);
  ASSERT_EQ(messages_.Messages().size(), 2u);
  EXPECT_EQ(messages_.Messages()[1].text, "0.1 < coef for Zb < 0.9!");
  EXPECT_EQ(d.Dialog()->result(), 0);
}

TEST_F(AbrasionFissionDlgTest, OkSelectsTheReactionsOfTheCalculatedRegions) {
  o.reaction = 4;
  o.abrasionFissionRegions = 0b101;
  // Reaction 5 belongs to region 1, which is not in 0b101, so OK must deselect it as well as
  // select 4 and 6.
  SelectReaction(5);
  TAbrasionFissionDlg& d = Open();
  d.makeDefaultBox->Check();
  d.EvCommand(win::IDOK);
  EXPECT_EQ(d.Dialog()->result(), win::IDOK);
  EXPECT_TRUE(IsReactionSelected(4));
  EXPECT_FALSE(IsReactionSelected(5));
  EXPECT_TRUE(IsReactionSelected(6));
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultAbrasionFission));
  EXPECT_FALSE(AbrasionFissionDlgOpen);
  // The list was not cleared after opening, so this also shows that opening with these options
  // sends nothing.
  EXPECT_EQ(sent_, (std::vector<int>{19057, kCmMechanismChanged, kCmSetupChanged}));
}

TEST_F(AbrasionFissionDlgTest, CancelPutsBackWhatTheDialogFound) {
  o.reaction = 4;
  o.abrasionFissionRegions = 0b001;
  // Read before the dialog opens, since typing 999 below goes directly into the region.
  const double regionCrossSection = AbrasionFissionRegions->Region(0)->GetCrossSection();
  TAbrasionFissionDlg& d = Open();
  // This also forces the calculate box of region 2, so Cancel has both the reaction and the region
  // bits to undo.
  d.primaryRadios[2]->Button()->click();
  d.boundaryEdits[0]->SetText("60");
  d.boundaryEdits[1]->SetText("200");
  d.zbEdit->SetText("0.5");
  d.crossSectionEdits[0]->SetText("999");
  d.EvCommand(win::IDCANCEL);
  EXPECT_EQ(o.reaction, 4);
  EXPECT_EQ(o.abrasionFissionRegions, 0b001);
  EXPECT_DOUBLE_EQ(o.abrasionFissionBoundary1, 40);
  EXPECT_DOUBLE_EQ(o.abrasionFissionBoundary2, 180);
  EXPECT_DOUBLE_EQ(o.abrasionFissionZb, 0.8);
  EXPECT_DOUBLE_EQ(AbrasionFissionRegions->Region(0)->GetCrossSection(), regionCrossSection);
  EXPECT_FALSE(AbrasionFissionDlgOpen);
}

}  // namespace
