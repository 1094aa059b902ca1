/*
 * Drives the plot options dialog without a modal loop, checking what its controls show once
 * created and what OK stores in the global settings. A test extends a line of target and stripper,
 * sets the globals it needs, then builds the dialog, changes controls and presses OK. Line and
 * settings must be ready before the dialog is created, because its lists and edits start from
 * them. Both outlive a test, so the fixture resets them before and after each one.
 */
#include "plot/dialogs/OplotDlg.h"

#include <gtest/gtest.h>

#include "distributions/DistributionDefaults.h"
#include "physics/DefaultMaterialRecord.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/BlockDipole.h"
#include "separator/BlockFit.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockTypes.h"
#include "settings/DisplayOptions.h"
#include "settings/IdentPlotSettings.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"
#include "tests/support/DialogTesting.h"
#include "transport/Rates.h"

namespace {

// Puts back the global records that these tests read or change. A test that uses a further
// settings record needs its reset added here, or its values leak into the next test.
void ResetPlotSettings() {
  ResetIdentPlotSettings();
  ResetMechanismOptions();
  ResetDefaultMaterialRecord();
  ResetDisplayOptions();
  ResetDistributionDefaults();
  ResetMakeDefaultMask();
}

// Target, stripper, then the blocks a test adds (material blocks are "M1", "M2", ... in line order).
class OplotDlgTest : public testing::Test {
 protected:
  void SetUp() override {
    CreateLineHead();
    // New blocks are appended after the stripper, the last block of the fresh line.
    last_ = BlockLine.stripper;
    ResetPlotSettings();
  }
  void TearDown() override {
    ResetBlockLine();
    ResetPlotSettings();
  }

  // The constructor receives the old last_ as its predecessor, because the right side is evaluated
  // before the assignment; last_ then moves on to the new block. Calls therefore build the line in
  // the order they are written.
  BLOCK* Material(const char* name) { return Numbered(last_ = new BLOCK_M(kBlockMaterial, name, 6, last_)); }
  BLOCK* Dipole(const char* name) { return Numbered(last_ = new BLOCK_D(kBlockDipole, name, last_)); }
  BLOCK* Fit() { return Numbered(last_ = new BLOCK_Fit("Fit", last_)); }
  // Numbers are given anew after each addition, so names such as "D2" are valid as soon as the
  // helper returns.
  static BLOCK* Numbered(BLOCK* b) {
    NumberBlocksOfType(b->GetType());
    return b;
  }

  // Creates the dialog, lets the test change it, and presses OK.
  template <class Change>
  static void RunWithOk(Change change) {
    // A failed ASSERT_TRUE leaves only this helper, so the checks in the calling test still run.
    TOplotDlg dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    change(dialog);
    dialog.CmOk();
  }

  BLOCK* last_ = nullptr;
};

TEST_F(OplotDlgTest, LineWithoutOpticsKeepsTheSelectionPlotBlocks) {
  Material("Degrader");
  // Neither name exists in this line. With no candidates the lists stay empty and disabled, and OK
  // must leave the stored names alone instead of blanking them.
  IdentPlotSettings.brhoPlot = "D3";
  IdentPlotSettings.wedgePlot = "S4";
  RunWithOk([](TOplotDlg& dialog) {
    for (const int id : {IDC_OPLOT_BRHO_BLOCK, IDC_OPLOT_WEDGE_BLOCK}) {
      EXPECT_EQ(dialog.Combo(id)->GetCount(), 0);
      EXPECT_FALSE(dialog.Combo(id)->IsWindowEnabled());
    }
  });
  EXPECT_EQ(IdentPlotSettings.brhoPlot, "D3");
  EXPECT_EQ(IdentPlotSettings.wedgePlot, "S4");
}

TEST_F(OplotDlgTest, StaleBlockNameSelectsAndWritesTheFirstCandidate) {
  Dipole("First");
  Dipole("Second");
  // "D2" is the second dipole and selects item 1. "D7" matches nothing, so item 0 is selected and
  // OK replaces the stale name by "D1".
  IdentPlotSettings.brhoPlot = "D2";
  IdentPlotSettings.wedgePlot = "D7";
  RunWithOk([](TOplotDlg& dialog) {
    EXPECT_EQ(dialog.Combo(IDC_OPLOT_BRHO_BLOCK)->GetSelIndex(), 1);
    EXPECT_EQ(dialog.Combo(IDC_OPLOT_WEDGE_BLOCK)->GetSelIndex(), 0);
  });
  EXPECT_EQ(IdentPlotSettings.brhoPlot, "D2");
  EXPECT_EQ(IdentPlotSettings.wedgePlot, "D1");
}

TEST_F(OplotDlgTest, TimeOfFlightStopUpstreamOfStartIsStoredExchanged) {
  Material("M1");
  Material("M2");
  RunWithOk([](TOplotDlg& dialog) {
    // The list: target, M1, M2 (the stripper is left out).
    EXPECT_EQ(dialog.Combo(IDC_OPLOT_TOF_START)->GetCount(), 3);
    // Start is set to M2 and stop to M1, against the order of the line. OK swaps them, so M1 is
    // stored as start and M2 as stop.
    dialog.Combo(IDC_OPLOT_TOF_START)->SetSelIndex(2);
    dialog.Combo(IDC_OPLOT_TOF_STOP)->SetSelIndex(1);
  });
  EXPECT_EQ(IdentPlotSettings.tofStart, "M1");
  EXPECT_EQ(IdentPlotSettings.tofStop, "M2");
}

TEST_F(OplotDlgTest, AcquisitionStartEnablesTheDelayAndTheFraction) {
  TOplotDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  TComboBox* acquisition = dialog.Combo(IDC_OPLOT_ACQUISITION);
  struct Case {
    int selection;
    bool enabled;
  };
  // Enabling comes first because the default is 0; the second pass then shows that the edits are
  // disabled again.
  for (const Case c : {Case{1, true}, Case{0, false}}) {
    acquisition->SetSelIndex(c.selection);
    // Selecting from code does not count as a user's choice, so the command is sent by hand to
    // make the dialog update its edits.
    dialog.EvCommand(IDC_OPLOT_ACQUISITION);  // the user's selection change
    EXPECT_EQ(dialog.Edit(IDC_OPLOT_TOF_DELAY)->IsWindowEnabled(), c.enabled) << acquisition->GetText();
    EXPECT_EQ(dialog.Edit(IDC_OPLOT_RF_FRACTION)->IsWindowEnabled(), c.enabled);
  }
}

TEST_F(OplotDlgTest, ChargeStateRadiosFollowTheChargeStateWord) {
  for (const int word : {0, 1}) {
    MechanismOptions.chargeStateOption = word;
    // A new dialog is built for each word, after the option is set, so that its radios start from
    // that value.
    TOplotDlg dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    for (const int id : {IDC_OPLOT_CHARGE_ONE, IDC_OPLOT_CHARGE_SEPARATE, IDC_OPLOT_CHARGE_SUMMED})
      EXPECT_EQ(dialog.ControlById<TRadioButton>(id)->IsWindowEnabled(), word == 1) << id;
  }
}

TEST_F(OplotDlgTest, OkWritesCombosAsPowersAndPixelCountsAndMakesDefault) {
  RunWithOk([](TOplotDlg& dialog) {
    // The compression list holds powers of two: item 1 is 2 and item 3 is 8. The two pixel lists
    // count from 1 instead, so item 4 gives 5 and item 0 gives 1.
    EXPECT_EQ(dialog.Combo(IDC_OPLOT_MC_COMPRESSION)->GetSelIndex(), 1) << "the option default 2";
    dialog.Combo(IDC_OPLOT_MC_COMPRESSION)->SetSelIndex(3);
    dialog.Combo(IDC_OPLOT_MC_PIXEL)->SetSelIndex(4);
    dialog.Combo(IDC_OPLOT_MC_PIXEL_TRANS)->SetSelIndex(0);
    Click(dialog.Box(IDC_OPLOT_MAKE_DEFAULT));
    Click(dialog.Box(IDC_OPLOT_ONE_ISOTOPE));
    Type(dialog.Edit(IDC_OPLOT_DISTRIBUTIONS), "12");
  });
  EXPECT_EQ(GetDistributionDefaults().monteCarloCompression, 8);
  EXPECT_EQ(MechanismOptions.monteCarloPixel, 5);
  EXPECT_EQ(MechanismOptions.monteCarloPixelTransmission, 1);
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultPlotOptions));
  EXPECT_EQ(IdentPlotSettings.plotSettingFragment, 0);
  EXPECT_EQ(MechanismOptions.plotDistributions, 12.0);
}

TEST_F(OplotDlgTest, RefusedOkChangesNothing) {
  // The scripted box has to exist before OK is pressed, or the validator's message would wait for
  // a user.
  win::ScriptedMessageBox boxes;
  {
    TOplotDlg dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    // Switching acquisition on enables the delay and fraction edits that are typed into below.
    dialog.Combo(IDC_OPLOT_ACQUISITION)->SetSelIndex(1);
    dialog.EvCommand(IDC_OPLOT_ACQUISITION);
    Type(dialog.Edit(IDC_OPLOT_DISTRIBUTIONS), "5");
    Type(dialog.Edit(IDC_OPLOT_TOF_DELAY), "12.5");
    // Only the fraction is out of range. The other entries are valid, yet none of them may be
    // stored: OK checks everything before it writes anything.
    Type(dialog.Edit(IDC_OPLOT_RF_FRACTION), "2000");
    dialog.CmOk();
    EXPECT_EQ(boxes.Messages().size(), 1u) << "the range validator's message";
    dialog.CmCancel();
  }
  // These are the values after a reset, so each of the four entries above is shown to be dropped.
  EXPECT_EQ(MechanismOptions.plotDistributions, 30.0);
  EXPECT_EQ(DisplayOptions.rfTimeOffset, 0.0);
  EXPECT_EQ(IdentPlotSettings.acquisitionStart, 0);
  EXPECT_EQ(IdentPlotSettings.hfDivider, 1);
}

TEST_F(OplotDlgTest, DelayIsTheOneTimeOfFlightShift) {
  // The delay edit shows and stores this one global value, with no second copy in the plot
  // settings to keep in step.
  DisplayOptions.rfTimeOffset = 3.5;
  RunWithOk([](TOplotDlg& dialog) {
    EXPECT_EQ(dialog.Edit(IDC_OPLOT_TOF_DELAY)->GetText(), "3.5");
    dialog.Combo(IDC_OPLOT_ACQUISITION)->SetSelIndex(1);
    dialog.EvCommand(IDC_OPLOT_ACQUISITION);
    Type(dialog.Edit(IDC_OPLOT_TOF_DELAY), "7.25");
  });
  EXPECT_EQ(DisplayOptions.rfTimeOffset, 7.25);
  EXPECT_EQ(IdentPlotSettings.acquisitionStart, 1);
}

TEST_F(OplotDlgTest, GateListCountsTheBlocksThePlotsCount) {
  Material("Degrader");
  Fit();
  BLOCK* dipole = Dipole("D1");
  IdentPlotSettings.useCondition = 0;
  RunWithOk([](TOplotDlg& dialog) {
    EXPECT_EQ(dialog.Combo(IDC_OPLOT_GATE_BLOCK)->GetCount(), 2) << "the fit block is no gate";
    EXPECT_FALSE(dialog.Combo(IDC_OPLOT_GATE_BLOCK)->IsWindowEnabled());
    Click(dialog.Box(IDC_OPLOT_GATE_USE));
    EXPECT_TRUE(dialog.Combo(IDC_OPLOT_GATE_BLOCK)->IsWindowEnabled());
    // Item 1 is the dipole. It is stored under the name "A1", which the lookup from the stripper
    // must resolve to the same block, so the list and the lookup have to skip the same blocks.
    dialog.Combo(IDC_OPLOT_GATE_BLOCK)->SetSelIndex(1);
  });
  EXPECT_EQ(IdentPlotSettings.useCondition, 1);
  EXPECT_EQ(IdentPlotSettings.conditionBlock, "A1");
  EXPECT_EQ(FindYieldGateBlock(BlockLine.stripper), dipole);
}

TEST_F(OplotDlgTest, UnitRadiosSwitchTheirEdits) {
  DefaultMaterialRecord.energyResolutionMode = 0;
  DefaultMaterialRecord.errorMode = 0;
  TOplotDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  dialog.Show();
  // The two pairs switch differently: the energy edits take turns being visible, while the defect
  // edits both stay and the inactive one becomes read-only. Mode 0 is percent in both; mode 1 is
  // MeV for the energy and micron for the defect.
  EXPECT_TRUE(dialog.Edit(IDC_OPLOT_ENERGY_PERCENT_VALUE)->IsWindowVisible());
  EXPECT_FALSE(dialog.Edit(IDC_OPLOT_ENERGY_MEV_VALUE)->IsWindowVisible());
  EXPECT_FALSE(dialog.Edit(IDC_OPLOT_DEFECT_PERCENT_VALUE)->IsReadOnly());
  EXPECT_TRUE(dialog.Edit(IDC_OPLOT_DEFECT_MICRON_VALUE)->IsReadOnly());
  Click(dialog.ControlById<TRadioButton>(IDC_OPLOT_ENERGY_MEV));
  Click(dialog.ControlById<TRadioButton>(IDC_OPLOT_DEFECT_MICRON));
  EXPECT_FALSE(dialog.Edit(IDC_OPLOT_ENERGY_PERCENT_VALUE)->IsWindowVisible());
  EXPECT_TRUE(dialog.Edit(IDC_OPLOT_ENERGY_MEV_VALUE)->IsWindowVisible());
  EXPECT_TRUE(dialog.Edit(IDC_OPLOT_DEFECT_PERCENT_VALUE)->IsReadOnly());
  dialog.CmOk();
  EXPECT_EQ(DefaultMaterialRecord.energyResolutionMode, 1);
  EXPECT_EQ(DefaultMaterialRecord.errorMode, 1);
}

}  // namespace
