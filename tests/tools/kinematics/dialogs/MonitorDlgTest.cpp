// The kinematics calculator's window: opening by mechanism, the writable angle edit, Enter that
// keeps the dialog open, the beam particle's effect on the reaction kinds.

#include <gtest/gtest.h>

#include <QLayout>
#include <QTest>

#include "platform/owl/CommandRecorder.h"
#include "platform/owl/DialogBody.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "platform/win/ScriptedMessageBox.h"
#include "settings/MechanismOptions.h"
#include "tests/support/DialogPictures.h"
#include "tests/support/DialogTesting.h"
#include "tests/tools/kinematics/KinematicsTestSupport.h"
#include "tools/kinematics/KinematicsCalculatorIds.h"
#include "tools/kinematics/dialogs/MonitorDlg.h"

namespace {

class MonitorWindow : public KinematicsLine {
 protected:
  void TearDown() override {
    CloseOpenPlotWindows();
    MechanismOptions.reaction = 0;
    KinematicsLine::TearDown();
  }
  static bool Writable(TDialog& d, int id) { return !d.ControlById<TEdit>(id)->IsReadOnly(); }
  static bool Checked(TDialog& d, int id) {
    return d.ControlById<TCheckBox>(id)->IsChecked();
  }

  win::ScriptedMessageBox messages_;
  CommandRecorder commands_;
};

TEST_F(MonitorWindow, OpensOnTheMechanismsReactionKindAndMovesTheWritableAngle) {
  MechanismOptions.reaction = 7;
  KinematicsSettings.angleInput = kInputLabC;
  TMonitorDlg dialog(nullptr);
  ASSERT_TRUE(dialog.CreateModeless());
  EXPECT_TRUE(Checked(dialog, kIdKindRadio[kKindTwoBody]));
  EXPECT_EQ(dialog.ControlById<TButton>(kIdRutherfordPlot)->GetText(), "Diff.CS converter");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Writable(dialog, kIdAngle[i]), i == kInputLabC);
  Click(dialog.GetControl(kIdAngleRadio[kInputCmD]));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Writable(dialog, kIdAngle[i]), i == kInputCmD);
  EXPECT_EQ(KinematicsSettings.angleInput, kInputCmD);
}

// The calculator as its controls ask for it fits a laptop screen of 1366 x 768 pixels, title
// bar and frame included (it was 1390 x 926 with edits as wide as Qt makes them and rows shared
// by its two columns).
TEST_F(MonitorWindow, FitsALaptopScreen) {
  constexpr int kLaptopWidth = 1366, kLaptopHeight = 768, kFrameAndTitleBar = 40;
  TMonitorDlg dialog(nullptr);
  ASSERT_TRUE(dialog.CreateModeless());
  const QLayout* body = DialogBodyLayout(*dialog.GetWidget());
  ASSERT_NE(body, nullptr);
  EXPECT_LE(body->sizeHint().width(), kLaptopWidth - kFrameAndTitleBar);
  EXPECT_LE(body->sizeHint().height(), kLaptopHeight - kFrameAndTitleBar);
}

TEST_F(MonitorWindow, TypedAngleUpdatesTheOthersAndEnterKeepsTheDialogOpen) {
  TMonitorDlg dialog(nullptr);
  ASSERT_TRUE(dialog.CreateModeless());
  Type(dialog.ControlById<TEdit>(kIdAngle[kInputCmC]), "30");
  EXPECT_EQ(dialog.ControlById<TEdit>(kIdAngle[kInputCmD])->GetText(), "150");
  const int windows = OpenPlotWindowCount();
  QTest::keyClick(dialog.ControlById<TEdit>(kIdAngle[kInputCmC])->LineEdit(), Qt::Key_Return);
  EXPECT_EQ(OpenPlotWindowCount(), windows + 1);
  EXPECT_EQ(NewestPlotWindow()->panes.size(), 4u);
  EXPECT_TRUE(dialog.IsCreated());
  EXPECT_TRUE(dialog.GetWidget()->isVisible());
}

TEST_F(MonitorWindow, RutherfordButtonPlotsScatteringAndNothingForAStoppedBeam) {
  TMonitorDlg dialog(nullptr);
  ASSERT_TRUE(dialog.CreateModeless());
  const int windows = OpenPlotWindowCount();
  Click(dialog.GetControl(kIdRutherfordPlot));
  ASSERT_EQ(OpenPlotWindowCount(), windows + 1);
  EXPECT_EQ(NewestPlotWindow()->panes.size(), 3u);
  dialog.GetCalculator()->projectileStopped = true;
  dialog.PlotRutherfordScattering();
  EXPECT_EQ(OpenPlotWindowCount(), windows + 1);
}

TEST_F(MonitorWindow, FragmentPlotRunsTheMonteCarloAfterItsOptions) {
  MechanismOptions.reaction = 7;  // a two-body reaction
  TMonitorDlg dialog(nullptr);
  ASSERT_TRUE(dialog.CreateModeless());
  ASSERT_TRUE(dialog.GetControl(kIdFragmentPlot)->IsWindowEnabled());
  const int windows = OpenPlotWindowCount();
  CloseNextModal(false);
  Click(dialog.GetControl(kIdFragmentPlot));
  EXPECT_EQ(OpenPlotWindowCount(), windows) << "cancelled options open nothing";
  CloseNextModal(true);
  Click(dialog.GetControl(kIdFragmentPlot));
  ASSERT_EQ(OpenPlotWindowCount(), windows + 1);
  TGraph& plot = *NewestPlotWindow();
  EXPECT_EQ(plot.kind, kPlotFissionMonteCarlo);
  EXPECT_NE(plot.mcFissionPlot, nullptr);
  EXPECT_EQ(plot.runState, 0) << "the run starts at once";
}

TEST_F(MonitorWindow, GammaBeamDisablesBreakup) {
  MechanismOptions.reaction = 3;
  TMonitorDlg dialog(nullptr);
  ASSERT_TRUE(dialog.CreateModeless());
  EXPECT_TRUE(Checked(dialog, kIdKindRadio[kKindBreakup]));
  Click(dialog.GetControl(kIdBeamRadio[kBeamGamma]));
  EXPECT_TRUE(Checked(dialog, kIdKindRadio[kKindTwoBody]));
  EXPECT_FALSE(dialog.GetControl(kIdKindRadio[kKindBreakup])->IsWindowEnabled());
  EXPECT_EQ(dialog.ControlById<TStatic>(kIdName[0])->GetText(), "gamma");
  EXPECT_EQ(dialog.ControlById<TButton>(kIdBeamEnergyButton)->GetText(), "g-energy (MeV) =");
  EXPECT_TRUE(Writable(dialog, kIdLightBeamEnergy));
}

// The window reopened with a neutron beam stored: the neutron is the beam, at its own energy in
// the writable cell, the Beam button is off and BREAKUP gives way to TWO BODY.
TEST_F(MonitorWindow, ReopenedWithAStoredNeutronBeamShowsThatBeam) {
  MechanismOptions.reaction = 3;
  KinematicsSettings.beamParticle = kBeamNeutron;
  TMonitorDlg dialog(nullptr);
  ASSERT_TRUE(dialog.CreateModeless());
  SavePicturesOfOpenWindows();
  EXPECT_TRUE(Checked(dialog, kIdBeamRadio[kBeamNeutron]));
  EXPECT_TRUE(Checked(dialog, kIdKindRadio[kKindTwoBody]));
  EXPECT_FALSE(dialog.GetControl(kIdKindRadio[kKindBreakup])->IsWindowEnabled());
  EXPECT_FALSE(dialog.GetControl(kIdBeamButton)->IsWindowEnabled());
  EXPECT_EQ(dialog.ControlById<TStatic>(kIdName[0])->GetText(), dialog.GetCalculator()->beam.GetName(0));
  EXPECT_EQ(dialog.GetCalculator()->beam.GetZ(), 0);
  EXPECT_EQ(dialog.ControlById<TButton>(kIdBeamEnergyButton)->GetText(), "n-energy (MeV) =");
  EXPECT_TRUE(Writable(dialog, kIdLightBeamEnergy));
  EXPECT_EQ(dialog.ControlById<TEdit>(kIdLightBeamEnergy)->GetText(), "10");
}

}  // namespace
