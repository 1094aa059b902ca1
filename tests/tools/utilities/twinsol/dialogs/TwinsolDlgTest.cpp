// The twin-solenoid utility's window and its solenoid and electrode dialogs: defaults, the place
// lists, the value table that goes blank with every change, the results of a plot read back
// from its panes, the scan that leaves no stale results, and the checks of the sub-dialogs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <string>

#include "physics/EscapeKeyCheck.h"
#include "physics/FileNameEntries.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/pane/PlotPane.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "separator/TwinSolenoid.h"
#include "tests/physics/FreshPhysicsState.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/WindowClicks.h"
#include "tools/utilities/twinsol/SolenoidDlg.h"
#include "tools/utilities/twinsol/SolenoidScheme.h"
#include "tools/utilities/twinsol/TwinsolDlg.h"
#include "tools/utilities/twinsol/TwinsolFile.h"
#include "tools/utilities/twinsol/TwinsolScan.h"

namespace {

class TwinsolDialog : public FreshPhysicsState {
 protected:
  void SetUp() override {
    FreshPhysicsState::SetUp();
    SetUserWorkFolder(folder.Path().string() + "/");
    std::filesystem::create_directories(folder / "files");
    SetCurrentTwinsolFile("twinsol_origin.twnsl");
  }
  void TearDown() override {
    CloseOpenPlotWindows();
    FreshPhysicsState::TearDown();
  }
  template <class D>
  static std::string Text(D& d, int id) {
    if (auto* edit = d.template ControlById<TEdit>(id)) return edit->GetText();
    return d.template ControlById<TStatic>(id)->GetText();
  }
  template <class D>
  static void Type(D& d, int id, const char* text) { d.template ControlById<TEdit>(id)->SetText(text); }
  template <class D>
  static bool Enabled(D& d, int id) { return d.GetControl(id)->IsWindowEnabled(); }
  static void Click(TDialog& d, int id, bool checked) {
    d.ControlById<TCheckBox>(id)->SetChecked(checked);
    d.EvCommand(id);
  }
  static void Select(TDialog& d, int id, int index) {
    d.ControlById<TComboBox>(id)->SetSelIndex(index);
    d.EvCommand(id);
  }
  TemporaryFolder folder;
  win::ScriptedMessageBox messages;
};

TEST_F(TwinsolDialog, OpensWithTheDefaultsWhenTheFileIsMissing) {
  TTwinsolDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  EXPECT_NE(Text(dialog, IDC_TW_PROJECTILE).find("(10.00 MeV/u)"), std::string::npos);
  const G_twinsol& s = dialog.System();
  EXPECT_EQ(s.projectile.GetZ(), 18);
  EXPECT_EQ(s.projectile.GetN(), 22);
  EXPECT_EQ(s.projectile.GetQ(), 18);
  EXPECT_EQ(Text(dialog, IDC_TW_DISTANCE), "7.4");
  EXPECT_EQ(Text(dialog, IDC_TW_STEP), "0.002");
  EXPECT_EQ(Text(dialog, IDC_TW_RAY + 3), "25");
  EXPECT_EQ(Text(dialog, IDC_TW_EMITTANCE + 1), "20");
  EXPECT_FALSE(dialog.ControlById<TCheckBox>(IDC_TW_USE_SECOND)->IsChecked());
  EXPECT_FALSE(Enabled(dialog, IDC_TW_SOLENOID_SETTINGS + 1));
  EXPECT_FALSE(Enabled(dialog, IDC_TW_ABSORBER_SETTINGS));
  EXPECT_EQ(dialog.ControlById<TComboBox>(IDC_TW_PLACE)->GetCount(), 8);
  EXPECT_EQ(dialog.ControlById<TComboBox>(IDC_TW_PLACE)->GetSelIndex(), 7) << "the distance to plot rays";
  EXPECT_EQ(dialog.ControlById<TComboBox>(IDC_TW_QUANTITY)->GetCount(), 36);
  EXPECT_EQ(dialog.ControlById<TComboBox>(IDC_TW_PARAMETER)->GetCount(), 7);
  EXPECT_TRUE(Enabled(dialog, IDC_TW_CALCULATE));
  EXPECT_FALSE(Enabled(dialog, IDC_TW_PLOT));
  EXPECT_EQ(Text(dialog, IDC_TW_VALUE), " ");
  EXPECT_FALSE(dialog.GetControl(IDC_TW_SAVE_MULTI)->IsWindowVisible());
}

TEST_F(TwinsolDialog, PlaceListsNameTheUsedSolenoids) {
  TTwinsolDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  Click(dialog, IDC_TW_USE_DEFOCUSING, true);
  auto* places = dialog.ControlById<TComboBox>(IDC_TW_SCAN_PLACE);
  ASSERT_EQ(places->GetCount(), 15);
  EXPECT_EQ(dialog.Places()[0].text, "1-st solenoid: x0 ");
  EXPECT_EQ(dialog.Places()[7].text, "3-nd solenoid: x0 ");
  EXPECT_EQ(dialog.Places()[14].text, "Distance to plot rays");
  EXPECT_EQ(places->GetSelIndex(), 7) << "the index brought down at opening stays";
  Select(dialog, IDC_TW_SCAN_PLACE, 10);  // the defocusing solenoid's coil centre
  EXPECT_EQ(Text(dialog, IDC_TW_SCAN_Z), "0.892 m");
  EXPECT_EQ(dialog.ControlById<TComboBox>(IDC_TW_PARAMETER)->GetCount(), 13);
}

TEST_F(TwinsolDialog, EveryChangeBlanksTheValuesUntilTheNextCalculation) {
  TTwinsolDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  dialog.CmOk();  // Enter calculates
  ASSERT_TRUE(dialog.State().calculated);
  EXPECT_NE(Text(dialog, IDC_TW_VALUE + 10 * kMatrRay), " ");
  EXPECT_TRUE(Enabled(dialog, IDC_TW_PLOT));
  EXPECT_FALSE(Enabled(dialog, IDC_TW_CALCULATE));
  EXPECT_TRUE(Enabled(dialog, IDC_TW_PLACE_MATRIX));
  Type(dialog, IDC_TW_RAY, "4");
  EXPECT_DOUBLE_EQ(dialog.System().initialRay[0][0], 4.0);
  EXPECT_FALSE(dialog.State().calculated);
  EXPECT_EQ(Text(dialog, IDC_TW_VALUE + 10 * kMatrRay), " ");
  EXPECT_EQ(Text(dialog, IDC_TW_ENERGY), " ");
  EXPECT_FALSE(Enabled(dialog, IDC_TW_PLOT));
  EXPECT_TRUE(Enabled(dialog, IDC_TW_CALCULATE));

  Type(dialog, IDC_TW_STEP, "0");
  EXPECT_DOUBLE_EQ(dialog.System().rayStep, 0.00001) << "the smallest step";
}

TEST_F(TwinsolDialog, APlaceBeyondTheDistanceShowsBlanks) {
  TTwinsolDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  Type(dialog, IDC_TW_DISTANCE, "0.5");
  dialog.CmCalculate();
  Select(dialog, IDC_TW_PLACE, 6);  // the solenoid's end, 0.5944 m
  EXPECT_TRUE(dialog.State().calculated);
  EXPECT_EQ(Text(dialog, IDC_TW_VALUE), " ");
  EXPECT_FALSE(Enabled(dialog, IDC_TW_PLACE_MATRIX));
  Select(dialog, IDC_TW_PLACE, 3);  // the coil centre
  EXPECT_NE(Text(dialog, IDC_TW_VALUE), " ");
}

// The dialog scrolls on a laptop's screen. A click on Calculate, through the window as the
// user's arrives, leaves it where it is: the Plot button beside Calculate stays under the
// user's eyes, and takes the keyboard.
TEST_F(TwinsolDialog, CalculateLeavesTheDialogWhereItIsAndGivesTheKeyboardToPlot) {
  TTwinsolDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  QWidget& window = *dialog.GetWidget();
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QScrollArea* area = window.findChild<QScrollArea*>();
  ASSERT_NE(area, nullptr) << "the dialog scrolls";
  QWidget& calculate = *dialog.GetControl(IDC_TW_CALCULATE)->GetWidget();
  const QWidget& plot = *dialog.GetControl(IDC_TW_PLOT)->GetWidget();
  area->ensureWidgetVisible(&calculate, 0, 0);  // scrolled by the user until the button shows
  QApplication::processEvents();
  const int scrolled = area->verticalScrollBar()->value();
  const QPoint plotAt = plot.mapTo(&window, QPoint());
  ASSERT_TRUE(ClickThroughWindow(calculate));
  QApplication::processEvents();
  ASSERT_TRUE(plot.isEnabled()) << "calculated";
  EXPECT_EQ(area->verticalScrollBar()->value(), scrolled);
  EXPECT_EQ(plot.mapTo(&window, QPoint()), plotAt);
  EXPECT_TRUE(plot.hasFocus());
}

TEST_F(TwinsolDialog, PlotAndScanOpenTheirWindows) {
  TTwinsolDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  dialog.CmCalculate();
  dialog.PlotResults();
  TGraph* plot = NewestPlotWindow();
  ASSERT_NE(plot, nullptr);
  ASSERT_EQ(plot->panes.size(), 6u);
  EXPECT_EQ(plot->panes[0]->curves.size(), 2u) << "ray values and ray trace";
  EXPECT_EQ(plot->panes[2]->curves.size(), 6u);
  EXPECT_EQ(plot->panes[1]->curves.size(), 4u);

  Select(dialog, IDC_TW_QUANTITY, 18);  // 19. matrix: X/X
  dialog.PlotParameterScan();
  TGraph* scan = NewestPlotWindow();
  ASSERT_NE(scan, plot);
  ASSERT_EQ(scan->panes.size(), 4u);
  EXPECT_EQ(*scan->GetHeaderText(0), "Matrix coefficients     from      \"1-st solenoid: B_field Max\"");
  EXPECT_FALSE(dialog.State().calculated) << "the results of the last scan step are not shown";
  EXPECT_FALSE(Enabled(dialog, IDC_TW_PLOT));
  EXPECT_EQ(Text(dialog, IDC_TW_VALUE), " ");
  EXPECT_DOUBLE_EQ(dialog.System().coils[0].BfieldMax, 2.0);
}

// Esc heard by a poll between steps, or pressed in the scan's window, stops the scan before the
// next step: the window stays and shows the steps calculated, the others are gaps of every
// curve, the last header line says where the scan stopped, and the system is as it was.
TEST_F(TwinsolDialog, EscStopsTheScanAndItsWindowSaysWhere) {
  struct Row {
    const char* how;
    int escAtPoll;  // one poll before each of the 129 steps
    bool inWindow;  // the key goes to the scan's window (else the poll hears it elsewhere)
    const char* stopText;
  };
  // "1-st solenoid: B_field Max" from 0.4 to 8 T in 128 intervals.
  const Row rows[] = {
      {"before the first step", 1, false, "Scan stopped at 0.4 (0% done)"},
      {"at the third step", 3, false, "Scan stopped at 0.5188 (1% done)"},
      {"half way, in the window", 65, true, "Scan stopped at 4.2 (49% done)"},
  };
  TTwinsolDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.how);
    int polls = 0;
    const win::EscapeKeyPoller previous = win::SetEscapeKeyPoller([&] {
      if (++polls != row.escAtPoll) return false;
      if (!row.inWindow) return true;
      QTest::keyClick(NewestPlotWindow()->GetWidget()->windowHandle(), Qt::Key_Escape);
      return false;
    });
    dialog.PlotParameterScan();
    win::SetEscapeKeyPoller(previous);
    EXPECT_EQ(polls, row.escAtPoll) << "no poll, and so no step, after the stop";
    TGraph* scan = NewestPlotWindow();
    ASSERT_NE(scan, nullptr);
    EXPECT_TRUE(scan->IsWindowVisible());
    EXPECT_EQ(scan->GetHeaderText(2)->rfind(row.stopText, 0), 0u) << *scan->GetHeaderText(2);
    const int done = row.escAtPoll - 1;
    ASSERT_EQ(scan->panes.size(), 3u);
    for (const auto& pane : scan->panes) {
      for (const PaneCurve& c : pane->curves) {
        ASSERT_EQ(c.curve->GetLastIndex(), 128);
        for (int i = 0; i <= 128; ++i)
          EXPECT_EQ(c.curve->GetValue(i) == kTwinsolStepNotCalculated, i >= done) << c.name << " " << i;
      }
    }
    EXPECT_DOUBLE_EQ(dialog.System().coils[0].BfieldMax, 2.0);
    EXPECT_FALSE(StopRequested);
  }
}

TEST_F(TwinsolDialog, AScanWithoutRangeSaysSoAndOpensNothing) {
  TTwinsolDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  Select(dialog, IDC_TW_PARAMETER, 4);  // "1-st solenoid: 1-st part" of a coil that fills its block
  const int windows = OpenPlotWindowCount();
  dialog.PlotParameterScan();
  EXPECT_EQ(OpenPlotWindowCount(), windows);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_NE(messages.Messages()[0].text.find("1-st solenoid: 1-st part"), std::string::npos);
}

TEST_F(TwinsolDialog, SaveAndExitWritesTheCurrentFile) {
  TTwinsolDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  Type(dialog, IDC_TW_DISTANCE, "5.5");
  dialog.CmSaveAndExit();
  const auto path = folder / "files" / "twinsol_origin.twnsl";
  ASSERT_TRUE(std::filesystem::exists(path));
  TTwinsolDlg again(nullptr);
  ASSERT_TRUE(again.Create());
  EXPECT_EQ(Text(again, IDC_TW_DISTANCE), "5.5");
}

TEST_F(TwinsolDialog, TheSolenoidBlocksOfferWritesAFileAndOpensTheUtilityOnIt) {
  G_twinsol system;
  system.utilityValue = 3.25;
  bool opened = false;
  std::string distance;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    opened = dialog != nullptr;
    if (!dialog) return;
    for (auto* edit : dialog->findChildren<QWidget*>())
      if (edit->property("text").toString() == "3.25") distance = "3.25";
    dialog->reject();
  });
  EXPECT_EQ(RunTwinsolForSolenoid(nullptr, system), 1);
  EXPECT_TRUE(opened);
  EXPECT_EQ(distance, "3.25") << "the utility shows the written system";
  const std::string name = CurrentTwinsolFile();
  EXPECT_EQ(name.rfind("SolBlock ", 0), 0u) << name;
  EXPECT_TRUE(std::filesystem::exists(folder / "files" / name));

  std::filesystem::remove_all(folder / "files");  // the file cannot be written: nothing opens
  opened = false;
  QTimer::singleShot(0, [&] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      opened = true;
      dialog->reject();
    }
  });
  messages.Clear();
  EXPECT_EQ(RunTwinsolForSolenoid(nullptr, system), -1);
  QApplication::processEvents();
  EXPECT_FALSE(opened);
  ASSERT_EQ(messages.Messages().size(), 1u) << "the failure is told";
  EXPECT_NE(messages.Messages()[0].text.find("could not be written"), std::string::npos);
  EXPECT_NE(messages.Messages()[0].text.find((folder / "files" / "SolBlock ").string()), std::string::npos)
      << messages.Messages()[0].text;
}

// --- The solenoid and its electrode

class SolenoidDialog : public TwinsolDialog {
 protected:
  o_solenoid solenoid;
  Cproj projectile{18, 22, 18, 10.0, 1.0, kIntensityEnA};
};

TEST_F(SolenoidDialog, FieldAndCurrentFollowEachOther) {
  TSolenoidDlg dialog(nullptr, solenoid, projectile, true);
  ASSERT_TRUE(dialog.Create());
  const double f = 0.5944 / std::sqrt(0.21 * 0.21 + 0.5944 * 0.5944 / 4);
  Type(dialog, IDC_SOLD_FIELD, "1.5");  // mode B(0)
  EXPECT_NEAR(std::stod(Text(dialog, IDC_SOLD_CURRENT)), 1.5 / f / 0.03618, 1e-3);
  dialog.ControlById<TRadioButton>(IDC_SOLD_FIELD_MODE)->SetCheck(BF_UNCHECKED);
  Click(dialog, IDC_SOLD_CURRENT_MODE, true);
  Type(dialog, IDC_SOLD_CURRENT, "50");
  EXPECT_NEAR(std::stod(Text(dialog, IDC_SOLD_FIELD)), f * 0.03618 * 50, 1e-5);
  Type(dialog, IDC_SOLD_RADIUS, "0.3");  // mode I: B(0) follows the geometry
  const double f2 = 0.5944 / std::sqrt(0.09 + 0.5944 * 0.5944 / 4);
  EXPECT_NEAR(std::stod(Text(dialog, IDC_SOLD_FIELD)), f2 * 0.03618 * 50, 1e-5);
  EXPECT_NEAR(std::stod(Text(dialog, IDC_SOLD_MA)), 0.03618 * 50, 1e-5);
  EXPECT_DOUBLE_EQ(solenoid.EffRadius, 0.21) << "the solenoid changes only on Ok";
}

TEST_F(SolenoidDialog, CoilLongerThanTwiceAPartIsRefused) {
  TSolenoidDlg dialog(nullptr, solenoid, projectile, true);
  ASSERT_TRUE(dialog.Create());
  Type(dialog, IDC_SOLD_COIL, "0.6");
  dialog.CmOk();
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].caption, "Error is the Solenoid Geometry!");
  EXPECT_DOUBLE_EQ(solenoid.CoilLength, 0.5944);
  Type(dialog, IDC_SOLD_COIL, "0.5944");
  Type(dialog, IDC_SOLD_BORE, "0.25");
  dialog.CmOk();
  EXPECT_EQ(messages.Messages().size(), 1u);
  EXPECT_DOUBLE_EQ(solenoid.Bore, 0.25);
}

TEST_F(SolenoidDialog, ElectrodeSettingsOnlyWithTheElectrode) {
  TSolenoidDlg dialog(nullptr, solenoid, projectile, true);
  ASSERT_TRUE(dialog.Create());
  EXPECT_FALSE(Enabled(dialog, IDC_SOLD_ELECTRODE));
  Click(dialog, IDC_SOLD_USE_ELECTRODE, true);
  EXPECT_TRUE(Enabled(dialog, IDC_SOLD_ELECTRODE));
  EXPECT_EQ(BuildSolenoidScheme(dialog.Copy()).curves.size(), 3u);
  Click(dialog, IDC_SOLD_USE_ELECTRODE, false);
  EXPECT_FALSE(Enabled(dialog, IDC_SOLD_ELECTRODE));
  EXPECT_EQ(BuildSolenoidScheme(dialog.Copy()).curves.size(), 2u);
  EXPECT_FALSE(Enabled(dialog, IDC_SOLD_GAS));
}

TEST_F(SolenoidDialog, ElectrodeRadiiAreChecked) {
  struct Case {
    const char *inner, *outer;
    bool accepted;
  } cases[] = {{"0", "0.1", false}, {"-0.01", "0.1", false}, {"0.05", "0.05", false}, {"0.02", "0.08", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.inner) + " " + c.outer);
    messages.Clear();
    SolenoidElectrode electrode;
    TElectrodeDlg dialog(nullptr, electrode);
    ASSERT_TRUE(dialog.Create());
    Type(dialog, IDC_ELD_INNER_RADIUS, c.inner);
    Type(dialog, IDC_ELD_OUTER_RADIUS, c.outer);
    Type(dialog, IDC_ELD_INNER_POTENTIAL, "-2000");
    dialog.CmOk();
    EXPECT_EQ(messages.Messages().size(), c.accepted ? 0u : 1u);
    EXPECT_EQ(electrode.innerVoltage, c.accepted ? -2000.0 : -30000.0);
  }
}

}  // namespace
