// The analyzer's window: start values from the set-up, the settings that follow the selected
// one, the radius check, the drift switch, and the plot read back from its pane, a window of
// the analyzer's.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPointer>
#include <cstdlib>

#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "platform/owl/Pictures.h"
#include "plot/pane/PlotPane.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "separator/LineBeam.h"
#include "tests/separator/LineTestSupport.h"
#include "tests/support/DialogPictures.h"
#include "tools/utilities/beamanalyzer/BeamAnalyzerDlg.h"

namespace {

// The radio button and the edit of a setting.
int SettingRadio(AnalyzerSetting setting) { return IDC_BA_BRHO0 + static_cast<int>(setting); }
// Both helpers need the control ids of the settings to be consecutive and in the order of
// AnalyzerSetting.
int SettingEdit(AnalyzerSetting setting) { return IDC_BA_SETTING + static_cast<int>(setting); }

// Fixes the beam that the dialogs read when they are created: 40Ar18+ at 10 MeV/u with a known
// position and momentum spread. Both live in globals, so a test that needs another beam has to
// change them before it creates its dialog.
class BeamAnalyzerDialog : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    GlobalProjectile.Assign(Cproj(18, 22, 18, 10, 1000, kIntensityPnA));
    LineInitialBeam[0][0] = 1;    // dX [mm]
    LineInitialBeam[5][0] = 0.5;  // dP/P [%]
  }
  // The plots close first, while the line they were made from still exists; the initial beam is a
  // global and is reset so that its spreads do not leak into other tests.
  void TearDown() override {
    CloseOpenPlotWindows();
    ResetLineInitialBeam();
    FreshLine::TearDown();
  }
  // Tries the control as an edit, then as a group box, and takes it for a static text otherwise.
  // That last lookup is not checked, so the id must belong to one of these three kinds.
  static std::string Text(TBeamAnalyzer& d, int id) {
    if (auto* edit = d.ControlById<TEdit>(id)) return edit->GetText();
    if (auto* box = d.ControlById<TGroupBox>(id)) return box->GetText();
    return d.ControlById<TStatic>(id)->GetText();
  }
  // A cell without a number, such as "---", reads as 0 here, so compare Text where a missing value
  // matters.
  static double Number(TBeamAnalyzer& d, int id) { return std::atof(Text(d, id).c_str()); }
  // The tests read results right after this call, so the dialog must recalculate from the text
  // change itself, without a further command.
  static void Type(TBeamAnalyzer& d, int id, const char* text) { d.ControlById<TEdit>(id)->SetText(text); }
};

TEST_F(BeamAnalyzerDialog, WithoutDipoleStartsAtTheBeamsOwnRigidity) {
  TBeamAnalyzer dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(Text(dialog, IDC_BA_ANGLE), "45");
  EXPECT_EQ(Text(dialog, IDC_BA_RADIUS), "3");
  EXPECT_EQ(Text(dialog, IDC_BA_DRIFT_LENGTH), "1");
  EXPECT_EQ(Text(dialog, IDC_BA_KIND), "MAGNETIC");
  EXPECT_FALSE(dialog.GetControl(IDC_BA_PLOT)->IsWindowEnabled());
  EXPECT_FALSE(dialog.GetControl(IDC_BA_DRIFT_LENGTH)->IsWindowEnabled());
  ASSERT_GT(dialog.Geometry().beam.brho, 0);
  EXPECT_NEAR(dialog.Geometry().V[kSettingBrho], dialog.Geometry().beam.brho, 1e-5);

  dialog.CmOk();  // Enter calculates
  ASSERT_TRUE(dialog.IsCalculated());
  // The shift cells form a 3 x 3 grid of momentum by position, numbered row by row: 3 * 1 + 1 = 4
  // is the central ray.
  EXPECT_EQ(Text(dialog, IDC_BA_SHIFT + 4), "0") << "the beam at the setting";
  // With the beam at the setting the estimate rests on the 0.5 % spread of SetUp; without a spread
  // this cell would show dashes.
  EXPECT_NE(Text(dialog, IDC_BA_BRHO_DISPERSION), "---") << "the +-dP/P estimate";
  EXPECT_TRUE(dialog.GetControl(IDC_BA_PLOT)->IsWindowEnabled());
}

// "Calculate" and "Plot" show their pictures, Plot its grey one while there is nothing to plot.
TEST_F(BeamAnalyzerDialog, CalculateAndPlotAreGlyphButtons) {
  TBeamAnalyzer dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  for (int id : {IDC_BA_CALCULATE, IDC_BA_PLOT}) {
    // Checks both ends of the chain: the picture id must resolve to an image, and the Qt button
    // must really carry an icon.
    auto* button = dialog.ControlById<TGlyphButton>(id);
    ASSERT_NE(button, nullptr) << id;
    EXPECT_FALSE(PictureById(button->GetPicture()).isNull()) << id;
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(button->GetWidget())->icon().isNull()) << id;
  }
  EXPECT_FALSE(PictureById(dialog.ControlById<TGlyphButton>(IDC_BA_PLOT)->GetDisabledPicture()).isNull());
  DialogPicture(dialog, "BeamAnalyzer");
}

// Selecting Erho makes it the input from which Brho, B and E are derived, with the start radius of
// 3 m.
TEST_F(BeamAnalyzerDialog, ErhoSettingDrivesTheOthers) {
  TBeamAnalyzer dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  dialog.EvCommand(SettingRadio(kSettingErho));
  EXPECT_EQ(dialog.Selection(), kSettingErho);
  EXPECT_EQ(Text(dialog, IDC_BA_KIND), "ELECTROSTATIC");
  for (int i = 0; i < kAnalyzerSettingCount; ++i)
    EXPECT_EQ(dialog.ControlById<TRadioButton>(IDC_BA_BRHO0 + i)->IsChecked(), i == kSettingErho) << i;
  Type(dialog, SettingEdit(kSettingErho), "2");
  const BeamAnalyzerGeometry& g = dialog.Geometry();
  // The cell is in MJ/C and the geometry keeps J/C, so a typed 2 is stored as 2e6.
  EXPECT_DOUBLE_EQ(g.V[kSettingErho], 2e6);
  EXPECT_NEAR(Number(dialog, SettingEdit(kSettingBrho)),
              BrhoFromErho(2e6, g.beam.ionMass, g.beam.Q), 1e-5);
  EXPECT_NEAR(Number(dialog, SettingEdit(kSettingB)), g.V[kSettingBrho] / 3, 1e-5);
  // E = Erho / rho, shown in kV/m: 2e6 / 3 * 0.001 = 666.7, hence the tolerance of 1.
  EXPECT_NEAR(Number(dialog, SettingEdit(kSettingE)), 2e6 / 3 * 0.001, 1);
  EXPECT_EQ(Text(dialog, SettingEdit(kSettingErho)), "2") << "the typed cell is not rewritten";
}

TEST_F(BeamAnalyzerDialog, TooSmallRadiusIsRefusedAndKeepsTheLastOne) {
  TBeamAnalyzer dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  // Calculated first, so that the later IsCalculated check shows the bad radius dropping an
  // existing result.
  dialog.Calculate();
  Type(dialog, IDC_BA_RADIUS, "0.0005");
  EXPECT_TRUE(dialog.IsRadiusInvalid());
  // The geometry keeps the start radius of 3 m while the edit holds the refused 0.0005.
  EXPECT_EQ(dialog.Geometry().rho, 3.0);
  EXPECT_FALSE(dialog.IsCalculated());
  EXPECT_FALSE(dialog.GetControl(IDC_BA_PLOT)->IsWindowEnabled());
  EXPECT_TRUE(dialog.GetControl(IDC_BA_RADIUS_INVALID)->IsWindowVisible());
  Type(dialog, IDC_BA_RADIUS, "2");
  EXPECT_FALSE(dialog.IsRadiusInvalid());
  EXPECT_FALSE(dialog.GetControl(IDC_BA_RADIUS_INVALID)->IsWindowVisible());
  // A valid radius takes effect at once: Brho stays the selected setting, so B becomes Brho / 2
  // instead of Brho / 3.
  EXPECT_NEAR(Number(dialog, SettingEdit(kSettingB)), dialog.Geometry().V[kSettingBrho] / 2, 1e-5);
}

TEST_F(BeamAnalyzerDialog, DriftSwitchClearsAndRetitles) {
  TBeamAnalyzer dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  dialog.Calculate();
  auto* drift = dialog.ControlById<TCheckBox>(IDC_BA_USE_DRIFT);
  drift->SetCheck(BF_CHECKED);
  // SetCheck changes the box, and the command then makes the dialog act on it, as a click would.
  dialog.EvCommand(IDC_BA_USE_DRIFT);
  EXPECT_FALSE(dialog.IsCalculated());
  // A cleared cell holds one space, not an empty text.
  EXPECT_EQ(Text(dialog, IDC_BA_SHIFT + 4), " ");
  EXPECT_EQ(Text(dialog, IDC_BA_SHIFT_GROUP), "Shift(mm) from central axis at the end of DRIFT");
  EXPECT_TRUE(dialog.GetControl(IDC_BA_DRIFT_LENGTH)->IsWindowEnabled());
  drift->SetCheck(BF_UNCHECKED);
  dialog.EvCommand(IDC_BA_USE_DRIFT);
  EXPECT_EQ(Text(dialog, IDC_BA_SHIFT_GROUP), "Shift(mm) from central axis at the end of DIPOLE");
}

TEST_F(BeamAnalyzerDialog, PlotDrawsTheDipoleAndElevenCurves) {
  TBeamAnalyzer dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.Plot(), nullptr) << "nothing before a calculation";
  auto* drift = dialog.ControlById<TCheckBox>(IDC_BA_USE_DRIFT);
  drift->SetCheck(BF_CHECKED);
  dialog.EvCommand(IDC_BA_USE_DRIFT);
  // Calculation has to follow the drift switch, because switching discards the results and Plot
  // returns null without them.
  dialog.Calculate();
  TGraph* graph = dialog.Plot();
  ASSERT_NE(graph, nullptr);
  ASSERT_EQ(graph->panes.size(), 1u);
  const TMyPlot& pane = *graph->panes[0];
  // The outline, the central line and 3 x 3 rays make 11 curves; the rays start at index 2 with
  // the lowest momentum and position.
  ASSERT_EQ(pane.curves.size(), 11u);
  EXPECT_EQ(pane.curves[0].name, "Dipole/Drift");
  // Dipole outline and drift box take 601 points each, 2 * 601 = 1202.
  EXPECT_EQ(pane.curves[0].curve->GetLastIndex() + 1, 1202);
  EXPECT_EQ(pane.curves[1].name, "Central Line");
  EXPECT_EQ(pane.curves[2].name, " -dP/P & -dX");
  ASSERT_NE(graph->GetHeaderText(1), nullptr);
  EXPECT_NE(graph->GetHeaderText(1)->find("Drift =>   Length = 1.00 m"), std::string::npos);
  // The first 20 characters end right after "1.", so the 1 mm of SetUp is checked without fixing
  // the number of decimals.
  EXPECT_EQ(graph->GetHeaderText(2)->substr(0, 20), "Beam =>  dX = +/- 1.");
}

// The plot is a window of the analyzer's in its own size, not kept with the plots of the
// menus: Quit closes it with the analyzer.
TEST_F(BeamAnalyzerDialog, PlotIsTheAnalyzersWindowAndClosesWithIt) {
  // On the heap because the dialog deletes itself on close; a local object would be destroyed
  // twice.
  auto* dialog = new TBeamAnalyzer(nullptr);
  dialog->SetDeleteOnClose(true);
  ASSERT_TRUE(dialog->CreateModeless());
  dialog->Calculate();
  const TGraph* plot = dialog->Plot();
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->GetParentO(), dialog);
  EXPECT_TRUE(plot->IsWindowVisible() && plot->GetWidget()->isWindow());
  EXPECT_FALSE(plot->GetWidget()->isMaximized());
  EXPECT_FALSE(plot->busy) << "its gauge ran and is gone";
  EXPECT_EQ(OpenPlotWindowCount(), 0) << "not kept with the plots of the menus";
  // Taken before Quit, since plot dangles afterwards; the QPointer turns null once the widget is
  // destroyed.
  const QPointer<QWidget> window(plot->GetWidget());
  dialog->EvCommand(win::IDCANCEL);  // Quit
  QCoreApplication::processEvents();  // the analyzer goes once its close is handled
  EXPECT_TRUE(window.isNull());
}

}  // namespace
