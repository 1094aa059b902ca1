// The radiation-residue calculator window: what each mode shows and enables, the results that
// a calculation makes valid and an input change makes invalid, Enter, Quit and the windows of
// the results.

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "documents/startup/FileNameTable.h"
#include "numerics/IntegratorLimits.h"
#include "physics/LocaleFreeNumbers.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/ScriptedMessageBox.h"
#include "settings/CalculatorSettings.h"
#include "settings/MakeDefaultMask.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/GlyphButtons.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/WindowClicks.h"
#include "tests/tools/calculators/ScriptedRadiationChart.h"
#include "tools/calculators/ImplantedList.h"
#include "tools/calculators/Radiation.h"
#include "tools/calculators/dialogs/RadiationCalculatorDlg.h"

namespace {

// The calculator works on globals (mode, settings, list figures, models), so each test sets those
// first, then opens the window, which reads them into its controls, and drives it by clicks and
// typing. The nucleus 20 22 decays by beta minus to the stable 21 21, a chain of two nuclides.
// Texts that the window would show in a viewer are caught in shownCaption_ and shownLines_, and
// messages in messages_. Tests that need a modal loop build their own dialog instead of using
// dialog_.
class RadiationCalculatorDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetCalculatorSettings();
    ResetMakeDefaultMask();
    ResetFileNameTable();
    SetFileNameText(kSlotDocumentsFolder, folder_.Path().string());
    ImplantMode = kImplantOneNucleus;
    // Deliberately not the value expected without detectors, so that a test can see the window
    // reset it to -1.
    DetectorIndex = 1;
    chart_.Add(20, 22, kBetaMinus, 30);
    chart_.Add(21, 21, kStable);
    RadiationModelAll = std::make_unique<Radiation>(chart_);
    // The replacement captures this fixture, so the former opener must be put back before the
    // fixture dies; a later call would otherwise write into a destroyed object.
    previousOpener_ = SetTextLinesWindowOpener(
        [this](TWindow*, const std::string& caption, const std::vector<std::string>& lines, bool) {
          shownCaption_ = caption;
          shownLines_ = lines;
        });
  }
  void TearDown() override {
    // The window is destroyed before the models and tables it works on are released or reset.
    dialog_.reset();
    SetTextLinesWindowOpener(previousOpener_);
    CloseOpenPlotWindows();
    ReleaseRadiationState();
    ResetMakeDefaultMask();
    ResetFileNameTable();
    ImplantMode = kImplantOneNucleus;
  }
  void Open() {
    dialog_ = std::make_unique<TRadiationCalculatorDlg>(nullptr, nucleus_);
    ASSERT_TRUE(dialog_->CreateModeless());
  }
  bool Enabled(int id) { return dialog_->GetControl(id)->GetWidget()->isEnabled(); }
  bool Shown(int id) { return dialog_->GetControl(id)->IsWindowVisible(); }
  std::string Text(int id) { return dialog_->ControlById<TStatic>(id)->GetText(); }
  // The identifiers of the mode buttons must be consecutive, since the mode number is added to the
  // first. Clicking, rather than setting ImplantMode, also runs the window's own reaction to the
  // change.
  void Mode(int mode) { Click(dialog_->GetControl(IDC_RADCALC_MODE0 + mode)); }

  TemporaryFolder folder_;
  ScriptedChart chart_;
  Celement nucleus_{20, 22};
  std::unique_ptr<TRadiationCalculatorDlg> dialog_;
  win::ScriptedMessageBox messages_;
  TextLinesWindowOpener previousOpener_;
  std::string shownCaption_;
  std::vector<std::string> shownLines_;
};

TEST_F(RadiationCalculatorDialogTest, ModesShowAndEnableTheirControls) {
  Open();
  EXPECT_FALSE(Shown(win::IDOK));
  EXPECT_TRUE(Shown(IDC_NUCLEUS_A));
  EXPECT_TRUE(Shown(IDC_RADCALC_RATE));
  EXPECT_FALSE(Shown(IDC_RADCALC_TOTAL_RATE));
  EXPECT_FALSE(Enabled(IDC_RADCALC_LIST_FILE));
  EXPECT_FALSE(Enabled(IDC_RADCALC_DETECTORS));
  EXPECT_EQ(Text(IDC_RADCALC_HALF_LIFE), "3.00e+01");
  Mode(1);
  EXPECT_EQ(ImplantMode, 1);
  EXPECT_FALSE(Shown(IDC_NUCLEUS_A));
  EXPECT_FALSE(Shown(IDC_RADCALC_RATE));
  EXPECT_TRUE(Shown(IDC_RADCALC_TOTAL_RATE));
  EXPECT_TRUE(Enabled(IDC_RADCALC_LIST_FILE));
  // No list is stored in the fresh file-name table, so the button shows this text in place of a
  // name.
  EXPECT_EQ(dialog_->ControlById<TButton>(IDC_RADCALC_LIST_FILE)->GetText(), "no file");
  EXPECT_FALSE(Enabled(IDC_RADCALC_REFRESH));
  Mode(2);
  EXPECT_TRUE(Enabled(IDC_RADCALC_DETECTORS));
  EXPECT_TRUE(Enabled(IDC_RADCALC_REFRESH));
  EXPECT_FALSE(Enabled(IDC_RADCALC_LIST_FILE));
}

TEST_F(RadiationCalculatorDialogTest, CalculationMakesResultsValidUntilAnInputChanges) {
  // Set before opening, because the window takes its initial edit texts from the settings.
  RadiationSettings.irradiationTime = 60;
  RadiationSettings.decayTime = 60;
  Open();
  EXPECT_TRUE(Enabled(IDC_RADCALC_CALCULATE));
  EXPECT_FALSE(Enabled(IDC_RADCALC_VIEW_RESULTS));
  Click(dialog_->GetControl(IDC_RADCALC_CALCULATE));
  ASSERT_TRUE(dialog_->GetCalculation().valid);
  // Calculate is enabled only while there is something new to calculate; valid results turn it off
  // and turn the result buttons on.
  EXPECT_FALSE(Enabled(IDC_RADCALC_CALCULATE));
  for (int id : {IDC_RADCALC_PLOT_RESIDUES, IDC_RADCALC_PLOT_ACTIVITY, IDC_RADCALC_PLOT_CHART, IDC_RADCALC_VIEW_RESULTS})
    EXPECT_TRUE(Enabled(id)) << id;
  EXPECT_EQ(Text(IDC_RADCALC_COUNT_IT), "2");
  // The total is the rate times the irradiation time: 1e10 * 60 = 6e11.
  EXPECT_EQ(Text(IDC_RADCALC_TOTAL_FT), FormattedNumber("%.3g", 1e10 * 60));
  // Only the beginning is compared, as the measured time differs from run to run.
  EXPECT_EQ(Text(IDC_RADCALC_ELAPSED).rfind("Elapsed time is ", 0), 0u);
  EXPECT_FALSE(Shown(IDC_RADCALC_STIFF_IRRADIATION));
  EXPECT_FALSE(Shown(IDC_RADCALC_STIFF_DECAY));

  Click(dialog_->GetControl(IDC_RADCALC_VIEW_RESULTS));
  EXPECT_EQ(shownCaption_, "Radiation Residue calculations results");
  ASSERT_GE(shownLines_.size(), 9u);
  EXPECT_EQ(shownLines_[0], "Radiation residue calculator");

  // Typing passes through the edit's change handling, so the setting is updated and the results
  // are dropped at once, without Enter. The total is then blanked with a single space, not an
  // empty text.
  Type(dialog_->ControlById<TEdit>(IDC_RADCALC_IT), "100");
  EXPECT_EQ(RadiationSettings.irradiationTime, 100);
  EXPECT_FALSE(dialog_->GetCalculation().valid);
  EXPECT_TRUE(Enabled(IDC_RADCALC_CALCULATE));
  EXPECT_FALSE(Enabled(IDC_RADCALC_PLOT_RESIDUES));
  EXPECT_EQ(Text(IDC_RADCALC_TOTAL_FT), " ");
}

TEST_F(RadiationCalculatorDialogTest, OptionsKeepTheResultsForPlotting) {
  Open();
  Click(dialog_->GetControl(IDC_RADCALC_CALCULATE));
  ASSERT_TRUE(dialog_->GetCalculation().valid);
  // The answer must be armed before the call: the options dialog is modal, and CmOptions would not
  // return without it.
  CloseNextModal(true);
  dialog_->CmOptions();
  // Options differ from the other inputs here: they allow a new calculation but leave the old
  // results valid, so both kinds of button are enabled together.
  EXPECT_TRUE(Enabled(IDC_RADCALC_CALCULATE));
  EXPECT_TRUE(Enabled(IDC_RADCALC_PLOT_RESIDUES));
  dialog_->CmOk();  // Enter refreshes; the changed settings still allow a calculation
  EXPECT_TRUE(Enabled(IDC_RADCALC_CALCULATE));
  Click(dialog_->GetControl(IDC_RADCALC_PLOT_ACTIVITY));
  ASSERT_NE(NewestPlotWindow(), nullptr);
  // Taken from the first plot window, which opens at the default place, to measure the offset of
  // the chart against it.
  const TRect defaultPlace = NewestPlotWindow()->GetWindowRect();
  Click(dialog_->GetControl(IDC_RADCALC_PLOT_RESIDUES));
  Click(dialog_->GetControl(IDC_RADCALC_PLOT_CHART));
  EXPECT_TRUE(messages_.Messages().empty());
  // The chart stands up and to the left of the default place of the plot windows.
  const TRect chart = NewestPlotWindow()->GetWindowRect();
  EXPECT_EQ(chart.left, defaultPlace.left - 30);
  EXPECT_EQ(chart.top, defaultPlace.top - 50);
}

TEST_F(RadiationCalculatorDialogTest, ResiduePlotWithoutACurveToDrawSaysSoInstead) {
  Open();
  Click(dialog_->GetControl(IDC_RADCALC_CALCULATE));
  ASSERT_TRUE(dialog_->GetCalculation().valid);
  // Both values are changed behind the window's back after the calculation, so the results stay
  // valid and the plot button stays enabled. The only plotted isotope then has no decay constant.
  RadiationSettings.isotopesToPlot = 1;
  RadiationModelChain->GetNuclide(0).lambda = 0;  // no radioactive nuclide left to draw
  Click(dialog_->GetControl(IDC_RADCALC_PLOT_RESIDUES));
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].caption, "Attention!");
}

TEST_F(RadiationCalculatorDialogTest, EnterOnlyRefreshesAndQuitMarksTheRunForDefaults) {
  TRadiationCalculatorDlg dialog(nullptr, nucleus_);
  bool openAfterEnter = false;
  // The function runs inside the modal loop, so it must end with CmCancel or RunModal would not
  // return. Visibility is noted in between, because the window is closed by the time RunModal is
  // back.
  const int result = RunModal(dialog, [&] {
    dialog.CmOk();
    openAfterEnter = dialog.IsWindowVisible();
    dialog.CmCancel();
  });
  EXPECT_TRUE(openAfterEnter);
  EXPECT_EQ(result, win::IDCANCEL);
  EXPECT_TRUE(IsMakeDefaultBit2Set(kMakeDefaultRadiationRun));
}

TEST_F(RadiationCalculatorDialogTest, EscapeStopsTheCalculationAndLeavesTheWindowOpen) {
  TRadiationCalculatorDlg dialog(nullptr, nucleus_);
  // The poll dispatches the Esc press to the window (as its cancel) and reports it.
  win::SetEscapeKeyPoller([&dialog] {
    dialog.EvCommand(win::IDCANCEL);
    // A command for another button, arriving during the calculation, must be ignored as well. No
    // answer for a modal dialog is armed, so an opened options dialog would block the test.
    dialog.EvCommand(IDC_RADCALC_OPTIONS);
    return true;
  });
  bool openAfterEscape = false;
  RunModal(dialog, [&] {
    dialog.CmCalculate();
    // The poller holds a reference to this local dialog and is set for the whole program, so it is
    // removed as soon as the calculation returns, before the dialog can go out of scope.
    win::SetEscapeKeyPoller({});
    openAfterEscape = dialog.IsWindowVisible();
    dialog.CmCancel();
  });
  EXPECT_TRUE(openAfterEscape);
  // A stopped calculation leaves no partial results that could be plotted, and it is not reported
  // as an error.
  EXPECT_FALSE(dialog.GetCalculation().valid);
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(RadiationCalculatorDialogTest, StiffnessLabelsShowWhereTheStepLimitWasReached) {
  IntegratorMaxSteps = 3;  // the Adams integrator reaches it at once
  Open();
  Click(dialog_->GetControl(IDC_RADCALC_CALCULATE));
  // Restored before the first assertion, so a failure cannot leave the tiny limit to the tests
  // that follow. Reaching the limit does not make the calculation fail: its results are still
  // valid.
  IntegratorMaxSteps = 50000;
  ASSERT_TRUE(dialog_->GetCalculation().valid);
  const int point = dialog_->GetCalculation().irradiationStiffPoint;
  // Point 0 is a real position and shows the label too; only a negative value would mean that no
  // stiff point was recorded.
  ASSERT_GE(point, 0);
  EXPECT_TRUE(Shown(IDC_RADCALC_STIFF_IRRADIATION));
  EXPECT_EQ(Text(IDC_RADCALC_STIFF_IRRADIATION), "Stiffness starts @ " + std::to_string(point) + " step");
  const auto colours = dialog_->EvCtlColor(dialog_->GetControl(IDC_RADCALC_STIFF_IRRADIATION), CTLCOLOR_STATIC);
  ASSERT_TRUE(colours && colours->text && colours->background);
  EXPECT_EQ(*colours->text, TColor(0, 85, 0)) << "dark green";
  EXPECT_EQ(*colours->background, TColor(0, 100, 0)) << "the dark green brush";
  // As drawn: the dark green brush around the text, which stands readable on its opaque white
  // ground.
  const QImage label = dialog_->GetControl(IDC_RADCALC_STIFF_IRRADIATION)->GetWidget()->grab().toImage();
  int brush = 0, ground = 0, ink = 0;
  for (int y = 0; y < label.height(); ++y)
    for (int x = 0; x < label.width(); ++x) {
      const QColor c = label.pixelColor(x, y);
      // The order of these tests matters: the brush colour (0, 100, 0) also meets the ink
      // condition, so it has to be counted first. The ink limits are loose to take in the blended
      // edges of the letters, not just the pure text colour.
      if (c == QColor(0, 100, 0)) ++brush;
      else if (c == Qt::white) ++ground;
      else if (c.red() < 100 && c.blue() < 100 && c.green() < 160) ++ink;
    }
  EXPECT_GT(brush, 0);
  EXPECT_GT(ground, ink);
  EXPECT_GT(ink, 20) << "the text is drawn";
  // One pixel in from the left edge at half height lies outside the text's white ground, so the
  // brush must show there.
  EXPECT_EQ(label.pixelColor(1, label.height() / 2), QColor(0, 100, 0)) << "the brush frames the label";
  // Any new input makes the results invalid, and the labels describe those results, so they must
  // vanish with them.
  Type(dialog_->ControlById<TEdit>(IDC_RADCALC_DT), "50");
  EXPECT_FALSE(Shown(IDC_RADCALC_STIFF_IRRADIATION));
  EXPECT_FALSE(Shown(IDC_RADCALC_STIFF_DECAY));
}

// Every button of the calculator shows its picture beside its caption and says what it does.
TEST_F(RadiationCalculatorDialogTest, TheTenButtonsAreGlyphButtons) {
  Open();
  const GlyphButtonRow rows[] = {
      {IDC_RADCALC_LIST_FILE, "no file"},
      {IDC_RADCALC_CALCULATE, "Calculate"},
      {IDC_RADCALC_OPTIONS, "Options"},
      {IDC_RADCALC_PLOT_RESIDUES, "1D : Residues as function of time"},
      {IDC_RADCALC_PLOT_ACTIVITY, "1D : Activity as function of time"},
      {IDC_RADCALC_PLOT_CHART, "2D : Final Residues (@ TF)"},
      {IDC_RADCALC_VIEW_RESULTS, "View Results (Text)"},
      {win::IDCANCEL, "Quit"},
      {IDC_RADCALC_HELP, "Link"},
      {win::IDOK, "OK"},
  };
  // An empty string means that no fault was found; otherwise the returned text appears in the
  // failure message. Hidden and disabled buttons are checked as well.
  for (const GlyphButtonRow& row : rows) EXPECT_EQ(GlyphButtonFault(*dialog_, row), "");
  EXPECT_FALSE(Shown(win::IDOK)) << "Enter refreshes; OK is not shown";
  // These clicks go through the window to the widget, so they also show that nothing covers the
  // button, which a direct call of the handler would miss.
  ASSERT_TRUE(ClickThroughWindow(*dialog_->GetControl(IDC_RADCALC_CALCULATE)->GetWidget()));
  EXPECT_TRUE(dialog_->GetCalculation().valid) << "Calculate, clicked as the user does";
  ASSERT_TRUE(ClickThroughWindow(*dialog_->GetControl(win::IDCANCEL)->GetWidget()));
  EXPECT_FALSE(dialog_->IsWindowVisible()) << "Quit closes";
  EXPECT_TRUE(IsMakeDefaultBit2Set(kMakeDefaultRadiationRun));
}

TEST_F(RadiationCalculatorDialogTest, WithoutMatterBlocksModeTwoHasNothingToImplant) {
  // The mode is set before opening, so the window starts in it. No transport line is built here,
  // hence the detector box stays empty and DetectorIndex falls from 1 to -1.
  ImplantMode = kImplantDetector;
  Open();
  EXPECT_EQ(dialog_->ControlById<TComboBox>(IDC_RADCALC_DETECTORS)->GetCount(), 0);
  EXPECT_EQ(DetectorIndex, -1);
  EXPECT_EQ(Text(IDC_RADCALC_DETECTOR_COUNT), "N of isotopes = 0");
  Click(dialog_->GetControl(IDC_RADCALC_CALCULATE));
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "No implanted isotopes\n in this mode!");
  // The refusal comes as a message when Calculate is clicked, and no results may be marked valid
  // afterwards.
  EXPECT_FALSE(dialog_->GetCalculation().valid);
}

TEST_F(RadiationCalculatorDialogTest, ListChosenInTheListDialogIsShownAndInvalidatesResults) {
  folder_.WriteFile("two.radlist", "20 22 5\n21 21 7\n");
  SetImplantedListEntry("two.radlist");
  ImplantedListRows = 2;
  // The window shows the row count and rate from these globals, so they are set to match the file
  // by hand: 5 + 7 = 12, shown as 1.200e+01.
  ImplantedListTotalRate = 12;
  ImplantMode = kImplantListFile;
  Open();
  EXPECT_EQ(dialog_->ControlById<TButton>(IDC_RADCALC_LIST_FILE)->GetText(), "\"two.radlist\"");
  EXPECT_EQ(Text(IDC_RADCALC_LIST_COUNT), "N of isotopes = 2");
  EXPECT_EQ(Text(IDC_RADCALC_TOTAL_RATE), "1.200e+01");
  Click(dialog_->GetControl(IDC_RADCALC_CALCULATE));
  ASSERT_TRUE(dialog_->GetCalculation().valid);
  // Accepting the list dialog is enough to drop the results, even though the same list is still
  // chosen. The action is armed first because CmListFile waits for the modal dialog to close.
  OnNextModal([](QDialog& list) { list.accept(); });
  dialog_->CmListFile();
  EXPECT_FALSE(dialog_->GetCalculation().valid);
}

}  // namespace
