/*
 * Drives the foil lifetime dialog through its own controls and checks three results of each
 * action: the values stored in the global FoilSettings, the texts and states of the controls, and
 * the plots recorded and shown in windows. The settings, the projectile, the nuclide codes and the
 * open plot windows are shared by the whole process, so the base fixture sets up what the tests
 * rely on and cleans up after each one. A second fixture puts its own function in place of the Esc
 * poller, to look at the plot window while the pulsed run is still computing. One test covers the
 * small flux-sigma dialog by itself.
 */
#include "tools/utilities/foil/FoilLifeTimeDlg.h"

#include <gtest/gtest.h>

#include "models/NuclideCodeTables.h"
#include "physics/Globals.h"
#include "physics/foil/FoilSettings.h"
#include "platform/owl/Gauge.h"
#include "platform/owl/HelpPages.h"
#include "platform/win/EscapeKey.h"
#include "plot/pane/PlotPane.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "tests/dialogs/blocks/material/MaterialDialogFixture.h"
#include "tests/support/GlyphButtons.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/utilities/foil/FluxSigmaDlg.h"
#include "tools/utilities/foil/FoilFormulaPicture.h"

namespace {

class FoilLifeTimeDlgTest : public MaterialDialogTest {
 protected:
  void SetUp() override {
    MaterialDialogTest::SetUp();
    ResetFoilSettings();
    // Z = 18 and N = 22 make 40Ar, here at 10 MeV/u. Tests below depend on these numbers: the name
    // shown, the k1 derived from Z, and the text "10" by which the energy cell is found in the
    // beam dialog.
    GlobalProjectile.Assign(Cproj(18, 22, 18, 10, 1000, kIntensityPnA));
    LineInitialBeam[0][0] = 1;
    LineInitialBeam[2][0] = 1;
  }
  // Plot windows outlive the dialog that opened them, so they are closed here; otherwise
  // NewestPlotWindow could hand a later test a window of this one. The nuclide codes are reset
  // because a test below changes the one of 40Ar. The base class goes last, the reverse of SetUp.
  void TearDown() override {
    CloseOpenPlotWindows();
    ResetNuclideCodeTables();
    ResetFoilSettings();
    MaterialDialogTest::TearDown();
  }
  // Looks for an edit field first and falls back to a static text, so one helper reads both kinds.
  // The id must belong to one of the two, as the static is used without a check.
  std::string Text(TFoilLifeTimeDlg& d, int id) {
    if (auto* edit = d.ControlById<TEdit>(id)) return edit->GetText();
    return d.ControlById<TStatic>(id)->GetText();
  }
  bool Checked(TFoilLifeTimeDlg& d, int id) { return d.ControlById<TCheckBox>(id)->IsChecked(); }
};

TEST_F(FoilLifeTimeDlgTest, FirstOpeningShowsTheDefaults) {
  TFoilLifeTimeDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  EXPECT_TRUE(Checked(dialog, IDC_FOIL_FLUX_STRUCTURE));
  EXPECT_TRUE(Checked(dialog, IDC_FOIL_SHAPE));
  EXPECT_TRUE(Checked(dialog, IDC_FOIL_K1_FROM_Z));
  EXPECT_FALSE(dialog.GetControl(IDC_FOIL_K1)->IsWindowEnabled());
  // exp(-1.26) is 0.2837, and 50 times that is 14.18, shown as 14.2. The field is disabled because
  // its value is derived and not typed.
  EXPECT_EQ(Text(dialog, IDC_FOIL_K1), "14.2") << "50 exp(-0.07 x 18)";
  EXPECT_TRUE(Checked(dialog, IDC_FOIL_CAPACITY_MODE));
  EXPECT_FALSE(dialog.GetControl(IDC_FOIL_CAPACITY)->IsWindowEnabled());
  EXPECT_TRUE(Checked(dialog, IDC_FOIL_PLOT_MODE + 1));
  EXPECT_EQ(Text(dialog, IDC_FOIL_ON_OFF), "100");
  // An unset file name is shown as a single blank, not as an empty text.
  EXPECT_EQ(Text(dialog, IDC_FOIL_FILE_NAME), " ");
  // Visibility follows the choices above: the pulse length stays hidden for the default flux
  // structure, and the flux-sigma button belongs to the default shape; the rectangle hides it in
  // the next test.
  EXPECT_FALSE(dialog.GetControl(IDC_FOIL_PULSE_LENGTH)->IsWindowVisible());
  EXPECT_TRUE(dialog.GetControl(IDC_FOIL_FLUX_SIGMA)->IsWindowVisible());
  EXPECT_EQ(Text(dialog, IDC_FOIL_PROJECTILE_NAME), "40Ar");
}

TEST_F(FoilLifeTimeDlgTest, RectangleShowsWidthAndHeight) {
  TFoilLifeTimeDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  // The buttons of a group have consecutive ids, and the offset from the first is the value
  // stored: + 2 becomes beamShape 2.
  Click(dialog.GetControl(IDC_FOIL_SHAPE + 2));
  EXPECT_EQ(FoilSettings.beamShape, 2);
  EXPECT_EQ(Text(dialog, IDC_FOIL_SPOT_VALUE), "2");
  EXPECT_EQ(Text(dialog, IDC_FOIL_SPOT_VALUE + 1), "2");
  EXPECT_FALSE(dialog.GetControl(IDC_FOIL_FLUX_SIGMA)->IsWindowVisible());
  EXPECT_TRUE(dialog.GetControl(IDC_FOIL_SPOT_VALUE)->IsWindowVisible());
}

TEST_F(FoilLifeTimeDlgTest, MaterialFieldsAreClampedForTheCalculationOnly) {
  TFoilLifeTimeDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  Type(dialog.ControlById<TEdit>(IDC_FOIL_EMISSIVITY), "1.5");
  Type(dialog.ControlById<TEdit>(IDC_FOIL_COEFFICIENT), "20");
  // The upper ends are 1 and 10. The clamped value goes to the settings, while the edit field
  // keeps the typed text, so the two may differ on purpose.
  EXPECT_EQ(FoilSettings.emissivity, 1);
  EXPECT_EQ(FoilSettings.stationaryPowerCoefficient, 10);
  EXPECT_EQ(Text(dialog, IDC_FOIL_EMISSIVITY), "1.5");
  EXPECT_EQ(Text(dialog, IDC_FOIL_COEFFICIENT), "20");
}

TEST_F(FoilLifeTimeDlgTest, ClearingK1FromZBringsBackTheManualK1) {
  // 33 is neither the 14.2 derived from Z nor the default 50. Seeing it again at the end shows
  // that the recalculation with the derived k1 left the manual value alone.
  FoilSettings.k1 = 33;
  TFoilLifeTimeDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  Type(dialog.ControlById<TEdit>(IDC_FOIL_K2), "900");  // a material change while k1 comes from Z
  Click(dialog.GetControl(IDC_FOIL_K1_FROM_Z));
  EXPECT_EQ(FoilSettings.k1FromZ, 0);
  EXPECT_EQ(Text(dialog, IDC_FOIL_K1), "33");
  EXPECT_TRUE(dialog.GetControl(IDC_FOIL_K1)->IsWindowEnabled());
  EXPECT_EQ(Text(dialog, IDC_FOIL_K1_NOTE), "default 50   (Carbon)");
  EXPECT_EQ(dialog.Calculation().results.k1, 33);
}

TEST_F(FoilLifeTimeDlgTest, EnterKeepsTheDialogQuitCloses) {
  TFoilLifeTimeDlg dialog(nullptr);
  const int result = RunModal(dialog, [&] {
    // IDOK is what Enter sends to a dialog. It must leave the modal loop running, so that the
    // result comes from the IDCANCEL that follows.
    dialog.EvCommand(win::IDOK);
    EXPECT_TRUE(dialog.IsWindowVisible());
    dialog.EvCommand(win::IDCANCEL);
  });
  EXPECT_EQ(result, win::IDCANCEL);
}

TEST_F(FoilLifeTimeDlgTest, PlotButtonsBuildThePlots) {
  TFoilLifeTimeDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  Click(dialog.GetControl(IDC_FOIL_RADIATION_PLOT));
  EXPECT_EQ(dialog.LastPlot().panes.size(), 2u);
  // The window shows what was built: its panes with the recorded curves and titles.
  const TGraph* window = NewestPlotWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->panes.size(), 2u);
  // The record kept by the dialog is the reference here: the window has to show the same number of
  // curves and the same axis title.
  const RecordedPane& recorded = dialog.LastPlot().panes[0];
  EXPECT_EQ(window->panes[0]->curves.size(), recorded.curves.size());
  EXPECT_EQ(window->panes[0]->xTitle, recorded.xTitle);
  Click(dialog.GetControl(IDC_FOIL_PLOT_MODE));
  Click(dialog.GetControl(IDC_FOIL_PULSED_PLOT));
  EXPECT_EQ(dialog.LastPlot().title, "Influence of sublimation (Pulsed beam [1])");
}

// A pulsed beam on a rotating target, chosen with the dialog's buttons after a steady beam that
// thins the foil: at 0.01 % of the time the foil stays too cold to sublimate. The window's
// thickness pane draws no curve (not the steady beam's either) and says why, in ordered ranges.
TEST_F(FoilLifeTimeDlgTest, StationaryPlotOfABeamThatDoesNotThinTheFoilSaysWhy) {
  TFoilLifeTimeDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  // Without a finite lifetime at the start there would be no earlier curve that could wrongly stay
  // in the pane.
  ASSERT_GT(dialog.Calculation().results.sublimationLifetime, 0);
  Click(dialog.GetControl(IDC_FOIL_FLUX_STRUCTURE + 3));
  Click(dialog.GetControl(IDC_FOIL_SHAPE + 2));
  EXPECT_EQ(Text(dialog, IDC_FOIL_SUBLIMATION_S), "INF");
  Click(dialog.GetControl(IDC_FOIL_STATIONARY_PLOT));
  const TGraph* window = NewestPlotWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->panes.size(), 3u);
  for (const auto& pane : window->panes) {
    // A pane without curves needs a usable range too, since its axes are still drawn. These
    // comparisons also fail when an end is NaN.
    EXPECT_LT(pane->xMin, pane->xMax) << pane->subtitle;
    EXPECT_LT(pane->yMin, pane->yMax) << pane->subtitle;
  }
  EXPECT_TRUE(window->panes[0]->curves.empty());
  EXPECT_EQ(window->panes[0]->subtitle, "Foil thickness: 121 K under 0.0011 W/cm$2$, too cold to sublimate");
}

TEST_F(FoilLifeTimeDlgTest, FluxSigmaOutsideFiveToNinetyNinePointNinePercentIsZero) {
  double sigma = 0, percent = 90;
  TFluxSigmaDlg flux(nullptr, &sigma, &percent);
  ASSERT_TRUE(flux.Create());
  // Sigma is not zero at the opening 90 percent, so the zeros in the loop come from the typed
  // texts, which lie just outside the two limits.
  EXPECT_NE(flux.Sigma(), 0);
  for (const char* text : {"4.9", "99.95"}) {
    Type(flux.ControlById<TEdit>(IDC_FLUX_PERCENT), text);
    EXPECT_EQ(flux.Sigma(), 0) << text;
    EXPECT_EQ(flux.ControlById<TStatic>(IDC_FLUX_SIGMA)->GetText(), "0");
  }
  // 1 cm2 holding 50 percent: radius 5.64 mm = 1.1774 sigma.
  Type(flux.ControlById<TEdit>(IDC_FLUX_PERCENT), "50");
  // The radius is sqrt(100 mm2 / pi) = 5.6419 mm. A two-dimensional Gaussian holds half its
  // content within sqrt(2 ln 2) = 1.1774 sigma, which gives sigma = 4.79 mm; the tolerance is one
  // percent of it. The dialog must also recover from the zero left by the loop.
  EXPECT_NEAR(flux.Sigma(), 5.6419 / 1.1774, 0.01 * 4.79);
}

TEST_F(FoilLifeTimeDlgTest, AfterTheBeamDialogEveryInputIsTakenAndRecalculated) {
  TFoilLifeTimeDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  // Has to be arranged before CmBeam, which runs the beam dialog modally and returns only once
  // that is closed.
  CloseNextModal(false);  // the beam dialog left as it was
  dialog.CmBeam();
  Type(dialog.ControlById<TEdit>(IDC_FOIL_EMISSIVITY), "0.5");
  EXPECT_EQ(FoilSettings.emissivity, 0.5) << "the dialog still answers its inputs";
  Click(dialog.GetControl(IDC_FOIL_SHAPE + 2));
  EXPECT_EQ(FoilSettings.beamShape, 2);
  EXPECT_EQ(Text(dialog, IDC_FOIL_SPOT_VALUE), "2") << "recalculated for the rectangle";
}

// The picture of the lifetime formula stands among the material properties, and every button
// that opens a document, a plot or a file shows its picture beside its caption.
TEST_F(FoilLifeTimeDlgTest, ButtonsShowTheirPicturesAndTheFormulaItsPicture) {
  TFoilLifeTimeDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  // The captions are compared as they are set: a doubled ampersand displays as one, because a
  // single one would mark a shortcut letter. The k1 document button has a picture and no caption.
  const GlyphButtonRow rows[] = {
      {IDC_FOIL_DOCUMENTATION, "ORSO-doc"},
      {IDC_FOIL_ARTICLES, "Articles"},
      {IDC_FOIL_K1_DOCUMENT, ""},
      {IDC_FOIL_CAPACITY_TABLE, "Table"},
      {IDC_FOIL_PULSED_PLOT, "Height  && Temperature from Time"},
      {IDC_FOIL_RADIATION_PLOT, "Lifetime and Temperature from Beam Current"},
      {IDC_FOIL_STATIONARY_PLOT, "Height (time)  && Lifetime (Beam Current)"},
      {IDC_FOIL_FLUX_SIGMA, "Radius from Interaction Area"},
      {IDC_FOIL_OPEN, "Open"},
      {IDC_FOIL_SAVE, "Save"},
  };
  // GlyphButtonFault describes what is wrong with a button, so an empty text means that picture
  // and caption are as expected.
  for (const GlyphButtonRow& row : rows) EXPECT_EQ(GlyphButtonFault(dialog, row), "");
  const TControl* formula = dialog.GetControl(kFoilFormulaPictureId);
  ASSERT_NE(formula, nullptr);
  EXPECT_TRUE(formula->IsWindowVisible());
  EXPECT_GT(formula->GetWidget()->minimumWidth(), 100) << "two lines of formula";
}

// The three documentation buttons open the manual's page of the utility, also after Esc
// left the beam dialog and after a plot.
TEST_F(FoilLifeTimeDlgTest, DocumentButtonsOpenTheManualPageOfTheUtility) {
  TFoilLifeTimeDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  TemporaryFolder folder;
  const std::string base = GetDocumentationBase();
  // With no manual in this folder, each click produces a message that names the page instead of
  // opening it, and that name can be checked. The base is a global setting, hence the saved copy.
  SetDocumentationBase(folder.Path().string() + "/");
  OnNextModal([](QDialog& beam) { QTest::keyClick(&beam, Qt::Key_Escape); });
  Click(dialog.GetControl(IDC_FOIL_BEAM));
  Click(dialog.GetControl(IDC_FOIL_RADIATION_PLOT));
  for (int id : {IDC_FOIL_DOCUMENTATION, IDC_FOIL_ARTICLES, IDC_FOIL_K1_DOCUMENT}) {
    // Emptied for each button, so that the single message counted below belongs to this click.
    messages_.Clear();
    Click(dialog.GetControl(id));
    ASSERT_EQ(messages_.Messages().size(), 1u) << id << ": no manual installed in the test's folder";
    EXPECT_NE(messages_.Messages()[0].text.find("utilities.md"), std::string::npos) << id;
  }
  SetDocumentationBase(base);
}

// Changing the beam recalculates with the new projectile and keeps every text typed in the
// edit fields, also one the calculation takes clamped.
TEST_F(FoilLifeTimeDlgTest, ChangingTheBeamKeepsWhatWasTypedInTheFields) {
  SetIsoTableCode(Celement(18, 22), 1);  // 40Ar stable: the beam dialog takes it
  TFoilLifeTimeDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  Type(dialog.ControlById<TEdit>(IDC_FOIL_EMISSIVITY), "1.5");
  Type(dialog.ControlById<TEdit>(IDC_FOIL_COEFFICIENT), "20");
  // The trailing point reveals a rewritten field: a number formatted anew would read "900",
  // although the value is the same 900.
  Type(dialog.ControlById<TEdit>(IDC_FOIL_K2), "900.");
  const std::string lifetimeBefore = Text(dialog, IDC_FOIL_RADIATION_S);
  OnNextModal([](QDialog& beam) {
    // The beam dialog's energy cell shows the projectile's 10 MeV/u: 20 MeV/u instead.
    for (QLineEdit* cell : beam.findChildren<QLineEdit*>())
      if (cell->isVisible() && cell->text() == "10") {
        // Selecting the text first makes the typed digits replace the old "10" instead of being
        // added to it. The search stops at the first match, so no other cell is changed.
        cell->selectAll();
        QTest::keyClicks(cell, "20");
        break;
      }
    beam.accept();
    if (beam.isVisible()) beam.reject();  // refused: the test fails instead of waiting
  });
  Click(dialog.GetControl(IDC_FOIL_BEAM));
  EXPECT_EQ(dialog.Projectile().GetEnergy(), 20);
  EXPECT_EQ(Text(dialog, IDC_FOIL_ENERGY), "20.0 MeV/u");
  EXPECT_NE(Text(dialog, IDC_FOIL_RADIATION_S), lifetimeBefore) << "recalculated for the new beam";
  EXPECT_EQ(Text(dialog, IDC_FOIL_EMISSIVITY), "1.5");
  EXPECT_EQ(Text(dialog, IDC_FOIL_COEFFICIENT), "20");
  EXPECT_EQ(Text(dialog, IDC_FOIL_K2), "900.");
  EXPECT_EQ(FoilSettings.emissivity, 1);
  EXPECT_EQ(FoilSettings.k2, 900);
}

// What the plot window showed at each Esc poll of the pulsed run.
struct GaugeSighting {
  // Taken during the poll itself, because busy and the gauge are back to their idle state once the
  // run has ended.
  bool windowShown, maximised, busy, gaugeShown;
  int percent;
};

// The run computes inside the button's click, which returns only when it is over. The Esc poller
// is called from within the run, so the fixture uses it both to record the window's state and to
// answer Esc at a chosen poll.
class PulsedRunGauge : public FoilLifeTimeDlgTest {
 protected:
  void SetUp() override {
    FoilLifeTimeDlgTest::SetUp();
    // The setter returns the poller it replaces, which TearDown puts back. The function captures
    // this fixture, so it must not stay installed after the test.
    previousPoller_ = win::SetEscapeKeyPoller([this] {
      if (const TGraph* w = NewestPlotWindow())
        sightings.push_back({w->IsWindowVisible(), w->GetWidget()->isMaximized(), w->busy,
                             w->gauge->IsWindowVisible(), w->gauge->GetValue()});
      // Polls are counted from 0 and the count rises after the comparison: escapeAt = 5 answers
      // the sixth poll and no other, while -1 never matches.
      return polls_++ == escapeAt;
    });
  }
  void TearDown() override {
    win::SetEscapeKeyPoller(previousPoller_);
    FoilLifeTimeDlgTest::TearDown();
  }
  // The shortest run (mode 0, 1000 steps) from the dialog's button; its window.
  const TGraph& RunPulsedPlot() {
    // The dialog is destroyed on return, but the plot window stays open until TearDown closes it,
    // so the returned reference is good for the rest of the test. A window must have been opened,
    // as the pointer is not checked.
    TFoilLifeTimeDlg dialog(nullptr);
    EXPECT_TRUE(dialog.Create());
    Click(dialog.GetControl(IDC_FOIL_PLOT_MODE));
    Click(dialog.GetControl(IDC_FOIL_PULSED_PLOT));
    return *NewestPlotWindow();
  }

  std::vector<GaugeSighting> sightings;
  int escapeAt = -1;  // the poll that answers Esc; none by default

 private:
  win::EscapeKeyPoller previousPoller_;
  // Also counts polls made while no plot window exists, so it can run ahead of the number of
  // sightings.
  int polls_ = 0;
};

TEST_F(PulsedRunGauge, TheMaximisedWindowShowsItsGaugeAdvancingAndHidesItAfterTheRun) {
  const TGraph& window = RunPulsedPlot();
  ASSERT_GE(sightings.size(), 20u) << "the run polls Esc as its percent moves";
  for (const GaugeSighting& s : sightings) {
    EXPECT_TRUE(s.windowShown && s.maximised) << "the window is on the screen while the run computes";
    EXPECT_TRUE(s.busy && s.gaugeShown) << s.percent;
  }
  // Equal neighbours are allowed, since two polls may fall on the same percent; only a step
  // backwards fails. The two checks below make sure the sightings span the run from start to end.
  for (std::size_t i = 1; i < sightings.size(); ++i) EXPECT_GE(sightings[i].percent, sightings[i - 1].percent);
  EXPECT_LE(sightings.front().percent, 5);
  EXPECT_GE(sightings.back().percent, 95);
  EXPECT_FALSE(window.busy);
  EXPECT_FALSE(window.gauge->IsWindowVisible());
  EXPECT_EQ(window.panes.size(), 2u);
  EXPECT_TRUE(window.GetWidget()->isMaximized());
}

TEST_F(PulsedRunGauge, EscEndsTheRunAndTheGaugeGoesWithIt) {
  // Must be set before RunPulsedPlot, because the whole run happens inside that call.
  escapeAt = 5;
  const TGraph& window = RunPulsedPlot();
  ASSERT_FALSE(sightings.empty());
  // A complete run reaches at least 95 percent, as the test above requires, so a last sighting
  // below 50 shows that the run was cut short.
  EXPECT_LT(sightings.back().percent, 50) << "the run ends soon after the Esc";
  EXPECT_FALSE(window.busy);
  EXPECT_FALSE(window.gauge->IsWindowVisible());
  EXPECT_TRUE(window.IsWindowVisible()) << "the steps made are drawn";
  // Stopping early keeps the window and both of its panes, unlike a refused plot, which has none.
  EXPECT_EQ(window.panes.size(), 2u);
}

}  // namespace
