// The chart-of-nuclides button of the choose-a-nucleus dialog: the closing pick and the pick
// while the dialog waits.

#include "dialogs/nuclides/CNSDlg.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "physics/Globals.h"
#include "platform/win/MainWindowCommands.h"
#include "tests/physics/FreshPhysicsState.h"

namespace {

class ChartButton : public FreshPhysicsState {
 protected:
  void TearDown() override {
    SetMainWindowCommandSink({});
    FreshPhysicsState::TearDown();
  }
  // Runs the dialog and presses a button as soon as it shows.
  static int ExecutePressing(TCNSDlg& dialog, int id) {
    QTimer::singleShot(0, [&dialog, id] { dialog.EvCommand(id); });
    return dialog.Execute();
  }
};

TEST_F(ChartButton, ClosingKindEndsTheDialogAskingForAPick) {
  Celement nucleus(20, 28);
  TCNSDlg dialog(nullptr, nucleus, "Choose nucleus", 1020, kNucleusKindClosingPick);
  EXPECT_TRUE(dialog.HandlesCommand(IDC_NUCLEUS_CHART));
  EXPECT_EQ(ExecutePressing(dialog, IDC_NUCLEUS_CHART), win::IDCANCEL);
  EXPECT_EQ(dialog.GetExitCode(), kExitPickOnChart);
  EXPECT_TRUE(nucleus.IsSameNuclide(Celement(20, 28)));
}

TEST_F(ChartButton, WaitingKindTakesThePickedNucleusIntoItsCells) {
  std::vector<int> sent;
  SetMainWindowCommandSink([&sent](int id, CommandDelivery) {
    sent.push_back(id);
    CurrentNucleus.SetFullyStripped(50, 82, 50);  // the user picks 132Sn
  });
  Celement nucleus(20, 28);
  TCNSDlg dialog(nullptr, nucleus, "Choose nucleus", 1021, kNucleusKindWaitingPick);
  dialog.Create();
  dialog.PickOnChart();
  EXPECT_EQ(sent, std::vector<int>{kCmChooseOnChart});
  EXPECT_TRUE(dialog.GetTypedNucleus().IsSameNuclide(Celement(50, 82)));
  EXPECT_EQ(dialog.GetExitCode(), kExitNone);
}

TEST_F(ChartButton, PickersOfOtherDialogsHaveNone) {
  Celement nucleus(20, 28);
  TCNSDlg dialog(nullptr, nucleus, "Nucleus", 1020, kNucleusKindNoChart);
  EXPECT_FALSE(dialog.HandlesCommand(IDC_NUCLEUS_CHART));
  EXPECT_FALSE(dialog.HandlesCommand(IDC_NUCLEUS_CHART_PICK));
}

}  // namespace
