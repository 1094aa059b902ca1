// The batch dialog driven headless: the rectangle in any corner order, a corner chosen in the
// main window's nucleus dialog, "Calculate" and Cancel.

#include <gtest/gtest.h>

#include "commands/BatchFileDlg.h"
#include "documents/startup/FileNameTable.h"
#include "physics/Globals.h"
#include "platform/win/MainWindowCommands.h"
#include "tests/physics/FreshPhysicsState.h"
#include "tests/support/DialogTesting.h"

namespace {

// Runs the batch dialog modally with a script that presses its controls, then reads what it left
// in the settings record it was given. The fixture refills that record before each test and resets
// the physics state and the file name table on both sides, because the dialog works with those
// globals and a nucleus or a name left over would reach the next test.
class BatchFileDlgTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetPhysicsState();
    ResetFileNameTable();
    settings_.corner1Z = 20;
    settings_.corner1N = 10;
    settings_.corner2Z = 8;
    settings_.corner2N = 28;
    settings_.optimumTarget = 0;
  }
  void TearDown() override {
    ResetFileNameTable();
    ResetPhysicsState();
  }
  static std::string Text(TBatchFileDlg& d, int id) { return d.ControlById<TStatic>(id)->GetText(); }

  BatchSettingsRecord settings_;
};

TEST_F(BatchFileDlgTest, CalculateTakesTheRectangleAndSwitches) {
  SetFileNameText(kSlotBatchResultFile, "/data/results/run_batch.txt");
  TBatchFileDlg d(nullptr, settings_);
  EXPECT_EQ(RunModal(d,
                     [&] {
                       // The corners (20, 10) and (8, 28) are sorted by coordinate: Z gives 8 to
                       // 20 and N gives 10 to 28, though neither corner holds both minima.
                       EXPECT_EQ(Text(d, IDC_BATCH_MIN_Z), "8");
                       EXPECT_EQ(Text(d, IDC_BATCH_MAX_Z), "20");
                       EXPECT_EQ(Text(d, IDC_BATCH_MIN_N), "10");
                       EXPECT_EQ(Text(d, IDC_BATCH_MAX_N), "28");
                       EXPECT_EQ(Text(d, IDC_BATCH_FILE), "run_batch.txt");  // without its folder
                       EXPECT_EQ(d.ControlById<TCheckBox>(IDC_BATCH_OPTIMUM_TARGET)->GetCheck(), BF_UNCHECKED);
                       EXPECT_FALSE(d.ControlById<TCheckBox>(IDC_BATCH_WEDGE_ANGLE)->IsWindowEnabled());
                       // Each click flips a switch: calculate ends at 0, the charge combination at
                       // 1.
                       Click(d.ControlById<TCheckBox>(IDC_BATCH_CALCULATE));
                       Click(d.ControlById<TCheckBox>(IDC_BATCH_CHARGE_COMBINATION));
                       d.EvCommand(win::IDOK);
                     }),
            win::IDOK);
  EXPECT_EQ(settings_.accepted, 1);
  EXPECT_EQ(settings_.calculate, 0);
  EXPECT_EQ(settings_.chargeCombination, 1);
  EXPECT_EQ(settings_.tune, 1);
  EXPECT_EQ(settings_.corner2N, 28);
}

TEST_F(BatchFileDlgTest, ACornerComesFromTheNucleusDialogAndCancelKeepsTheSettings) {
  // The sink stands in for the main window and picks Z 50, N 82. It is global, so the previous one
  // is kept to be put back.
  const MainWindowCommandSink previous = SetMainWindowCommandSink([](int id, CommandDelivery) {
    if (id == kCmChooseCurrentNucleus) CurrentNucleus.SetFullyStripped(50, 82, 50);
  });
  TBatchFileDlg d(nullptr, settings_);
  RunModal(d, [&] {
    d.EvCommand(IDC_BATCH_CORNER2);
    EXPECT_EQ(Text(d, IDC_BATCH_MAX_Z), "50");
    EXPECT_EQ(Text(d, IDC_BATCH_MAX_N), "82");
    EXPECT_EQ(Text(d, IDC_BATCH_MIN_Z), "20");
    d.EvCommand(win::IDCANCEL);
  });
  SetMainWindowCommandSink(previous);
  EXPECT_EQ(settings_.accepted, 0);
  // The corner chosen above stays in the dialog: Cancel leaves 8 here, not 50.
  EXPECT_EQ(settings_.corner2Z, 8);
}

}  // namespace
