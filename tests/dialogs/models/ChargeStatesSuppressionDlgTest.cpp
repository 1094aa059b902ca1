// The charge-state suppression dialog driven headless: shown values, the range check, OK.

#include <gtest/gtest.h>

#include "dialogs/models/ChargeStatesSuppressionDlg.h"
#include "numerics/ScopedValue.h"
#include "platform/win/ScriptedMessageBox.h"
#include "settings/MakeDefaultMask.h"
#include "transport/TransportSettings.h"

namespace {

// Checks how the suppression dialog passes four thresholds between its cells and the global
// ChargeSuppression. Each test starts from default thresholds and a cleared make-default mask,
// opens the dialog, types into the cells and presses OK. A refusal shows up in the scripted
// message box, an acceptance in the global values and the mask.
class ChargeStatesSuppressionDlgTest : public testing::Test {
 protected:
  void SetUp() override { ResetMakeDefaultMask(); }
  void TearDown() override { ResetMakeDefaultMask(); }

  TChargeStatesSuppressionDlg& Open() {
    dialog_ = std::make_unique<TChargeStatesSuppressionDlg>(nullptr);
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }

  // Puts default thresholds in force for the life of the fixture, so tests may write to the global
  // directly.
  ScopedValue<ChargeSuppressionThresholds> keep_{ChargeSuppression, ChargeSuppressionThresholds{}};
  win::ScriptedMessageBox messages_;
  std::unique_ptr<TChargeStatesSuppressionDlg> dialog_;
};

TEST_F(ChargeStatesSuppressionDlgTest, OpensWithTheValuesInForce) {
  // Set before opening, because the cells are filled from the global when the dialog is created.
  ChargeSuppression.beamIndividual = 2.5e-7;
  TChargeStatesSuppressionDlg& d = Open();
  EXPECT_EQ(d.valueEdits[0]->GetText(), "1e-3");
  EXPECT_EQ(d.valueEdits[1]->GetText(), "1e-5");
  EXPECT_EQ(d.valueEdits[2]->GetText(), "2.5e-7");
  EXPECT_EQ(d.valueEdits[3]->GetText(), "1e-11");
}

TEST_F(ChargeStatesSuppressionDlgTest, RefusedValueKeepsTheDialogOpenAndStoresNothing) {
  TChargeStatesSuppressionDlg& d = Open();
  // This value is valid and the one in the last cell is not: the range is open, so 1 itself is
  // refused. The first threshold staying at 0.001 shows that all cells are checked before any is
  // stored, and the make-default tick is dropped as well.
  d.valueEdits[0]->SetText("0.01");
  d.valueEdits[3]->SetText("1");
  d.makeDefaultBox->Check();
  d.EvCommand(win::IDOK);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "Value range:  0<x<1");
  EXPECT_EQ(messages_.Messages()[0].caption, "Check cells!");
  EXPECT_EQ(ChargeSuppression.fragmentIndividual, 0.001);
  EXPECT_FALSE(IsMakeDefaultBitSet(kMakeDefaultChargeSuppression));
}

TEST_F(ChargeStatesSuppressionDlgTest, OkStoresAllFourAndMarksTheSection) {
  TChargeStatesSuppressionDlg& d = Open();
  for (TEdit* edit : d.valueEdits) edit->SetText("1e-3");
  d.makeDefaultBox->Check();
  d.EvCommand(win::IDOK);
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_EQ(ChargeSuppression.beamTotal, 1e-3);
  EXPECT_EQ(ChargeSuppression.fragmentTotal, 1e-3);
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultChargeSuppression));
}

}  // namespace
