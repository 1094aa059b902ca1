// The kinematics calculator's window: opening by mechanism, the writable angle edit, Enter that
// keeps the dialog open, the beam particle's effect on the reaction kinds.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLayout>
#include <QPointer>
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
  // The plot windows the dialog owns, the newest last.
  static std::vector<TGraph*> PlotsOf(TDialog& d) {
    std::vector<TGraph*> plots;
    for (TWindow* child : d.Children())
      if (auto* plot = dynamic_cast<TGraph*>(child)) plots.push_back(plot);
    return plots;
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
  QTest::keyClick(dialog.ControlById<TEdit>(kIdAngle[kInputCmC])->LineEdit(), Qt::Key_Return);
  ASSERT_EQ(PlotsOf(dialog).size(), 1u);
  EXPECT_EQ(PlotsOf(dialog).back()->panes.size(), 4u);
  EXPECT_TRUE(dialog.IsCreated());
  EXPECT_TRUE(dialog.GetWidget()->isVisible());
}

TEST_F(MonitorWindow, RutherfordButtonPlotsScatteringAndNothingForAStoppedBeam) {
  TMonitorDlg dialog(nullptr);
  ASSERT_TRUE(dialog.CreateModeless());
  Click(dialog.GetControl(kIdRutherfordPlot));
  ASSERT_EQ(PlotsOf(dialog).size(), 1u);
  EXPECT_EQ(PlotsOf(dialog).back()->panes.size(), 3u);
  dialog.GetCalculator()->projectileStopped = true;
  dialog.PlotRutherfordScattering();
  EXPECT_EQ(PlotsOf(dialog).size(), 1u);
}

// Its plots are its windows, maximised, not kept with the plots of the menus: they go with it.
TEST_F(MonitorWindow, ItsPlotsOpenMaximisedAndCloseWithIt) {
  MechanismOptions.reaction = 7;
  auto* dialog = new TMonitorDlg(nullptr);
  dialog->SetDeleteOnClose(true);
  ASSERT_TRUE(dialog->CreateModeless());
  const int kept = OpenPlotWindowCount();
  Click(dialog->GetControl(kIdKinematicsPlots));
  CloseNextModal(true);
  Click(dialog->GetControl(kIdFragmentPlot));
  Click(dialog->GetControl(kIdKindRadio[kKindScattering]));
  Click(dialog->GetControl(kIdRutherfordPlot));
  const std::vector<TGraph*> plots = PlotsOf(*dialog);
  ASSERT_EQ(plots.size(), 3u) << "kinematics, fragment and Rutherford plots";
  std::vector<QPointer<QWidget>> windows;
  for (const TGraph* plot : plots) {
    EXPECT_TRUE(plot->IsWindowVisible() && plot->GetWidget()->isWindow()) << plot->titleCopy;
    EXPECT_TRUE(plot->GetWidget()->isMaximized()) << plot->titleCopy;
    EXPECT_FALSE(plot->busy) << plot->titleCopy;
    windows.emplace_back(plot->GetWidget());
  }
  EXPECT_EQ(OpenPlotWindowCount(), kept);
  dialog->CloseWindow(win::IDCANCEL);
  QCoreApplication::processEvents();  // the dialog goes once its close is handled
  for (const QPointer<QWidget>& window : windows) EXPECT_TRUE(window.isNull());
}

TEST_F(MonitorWindow, FragmentPlotRunsTheMonteCarloAfterItsOptions) {
  MechanismOptions.reaction = 7;  // a two-body reaction
  TMonitorDlg dialog(nullptr);
  ASSERT_TRUE(dialog.CreateModeless());
  ASSERT_TRUE(dialog.GetControl(kIdFragmentPlot)->IsWindowEnabled());
  CloseNextModal(false);
  Click(dialog.GetControl(kIdFragmentPlot));
  EXPECT_TRUE(PlotsOf(dialog).empty()) << "cancelled options open nothing";
  CloseNextModal(true);
  Click(dialog.GetControl(kIdFragmentPlot));
  ASSERT_EQ(PlotsOf(dialog).size(), 1u);
  TGraph& plot = *PlotsOf(dialog).back();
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
