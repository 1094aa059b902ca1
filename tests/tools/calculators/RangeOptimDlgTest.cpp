// The range optimiser's dialog on the test line: its lists and remembered references, the rate
// and backward thickness and how they follow a changed set-up, the enabling rules, the stored
// inputs and the 80-degree refusal; Esc in its scans' windows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "physics/EscapeKeyCheck.h"
#include "physics/FormatText.h"
#include "physics/LocaleFreeNumbers.h"
#include "platform/owl/GuiServices.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "separator/BlockLine.h"
#include "separator/SetupChange.h"
#include "settings/IdentPlotSettings.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/GlyphButtons.h"
#include "tests/support/SavedPaneTable.h"
#include "tests/support/WindowClicks.h"
#include "tests/tools/calculators/RangeLineSupport.h"
#include "tests/tools/calculators/SetupSnapshot.h"
#include "tools/calculators/dialogs/RangeOptimDlg.h"

namespace {

class RangeOptimizerWindow : public RangeLine {
 protected:
  void SetUp() override {
    RangeLine::SetUp();
    IdentPlotSettings.rangeTilting = "M1";
    IdentPlotSettings.rangeStopper = "M2";
    IdentPlotSettings.rangeWedge = "W1";
  }
  void TearDown() override {
    CloseOpenPlotWindows();
    IdentPlotSettings = {};
    RangeLine::TearDown();
  }
  static std::string Text(TDialog& d, int id) {
    if (auto* edit = d.ControlById<TEdit>(id)) return edit->GetText();
    return d.ControlById<TStatic>(id)->GetText();
  }
  static void Choose(TDialog& d, int id, int index) {
    d.ControlById<TComboBox>(id)->SetSelIndex(index);
    d.EvCommand(id);  // the selection-change notification
  }
  win::ScriptedMessageBox messages_;
};

TEST_F(RangeOptimizerWindow, RemembersTheBlocksAndShowsTheRate) {
  TRangeOptimDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.Degrader(), degrader);
  EXPECT_EQ(dialog.Stopper(), cell);
  EXPECT_EQ(dialog.Wedge(), wedge);
  EXPECT_EQ(dialog.ControlById<TComboBox>(IDC_RO_DEGRADER)->GetCount(), 2);
  EXPECT_EQ(dialog.ControlById<TComboBox>(IDC_RO_STOPPER)->GetCount(), 1);
  EXPECT_GT(dialog.Rate(), 0.0);
  EXPECT_EQ(Text(dialog, IDC_RO_RATE), FormattedNumber("%.3g", dialog.Rate()));
  EXPECT_NE(Text(dialog, IDC_RO_BACKWARD), "N/A");
  EXPECT_EQ(Text(dialog, IDC_RO_BACKWARD_UNIT), "mg/cm2");
  EXPECT_TRUE(dialog.GetControl(IDC_RO_SCAN)->IsWindowEnabled());
  EXPECT_EQ(dialog.OpticsCount(), 1);
  EXPECT_TRUE(dialog.GetControl(IDC_RO_AUTO_TUNE)->IsWindowEnabled());

  // Thickness mode: the maximum is the thickness that stops the fragment in the degrader.
  Click(dialog.GetControl(IDC_RO_VARY_THICKNESS));
  EXPECT_EQ(RangeOptimizerSettings.varyAngle, 0);
  EXPECT_EQ(Text(dialog, IDC_RO_MAXIMUM),
            FormattedNumber("%.2f", ComputeRangeDegraderFigures(degrader, cell).stoppingThickness));
  EXPECT_EQ(dialog.ControlById<TGroupBox>(IDC_RO_RANGE_GROUP)->GetText(), "Adjustable Degrader Thickness");
  EXPECT_EQ(Text(dialog, IDC_RO_MIN_UNIT), "mg/cm2");
}

// A faster beam brings another rate to the degrader and needs more matter to stop the fragment:
// the figures follow a changed set-up, the chosen blocks stay.
TEST_F(RangeOptimizerWindow, RateAndThicknessesFollowAChangedSetup) {
  TRangeOptimDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  Click(dialog.GetControl(IDC_RO_VARY_THICKNESS));
  const double rate = dialog.Rate();
  const std::string maximum = Text(dialog, IDC_RO_MAXIMUM);
  GlobalProjectile.SetEnergy(1.2 * GlobalProjectile.GetEnergy());
  CountSetupChange();
  TellSetupWatchers();
  EXPECT_EQ(dialog.Degrader(), degrader);
  EXPECT_EQ(dialog.Stopper(), cell);
  const RangeDegraderFigures figures = ComputeRangeDegraderFigures(degrader, cell);
  EXPECT_NE(dialog.Rate(), rate);
  EXPECT_EQ(dialog.Rate(), figures.rate);
  EXPECT_EQ(Text(dialog, IDC_RO_RATE), FormattedNumber("%.3g", figures.rate));
  EXPECT_NE(Text(dialog, IDC_RO_MAXIMUM), maximum);
  EXPECT_EQ(Text(dialog, IDC_RO_MAXIMUM), FormattedNumber("%.1f", figures.stoppingThickness));
}

TEST_F(RangeOptimizerWindow, ANewDegraderClearsAStopperNoLongerBehindIt) {
  TRangeOptimDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  Choose(dialog, IDC_RO_DEGRADER, 1);  // the gas cell itself
  EXPECT_EQ(dialog.Degrader(), cell);
  EXPECT_EQ(IdentPlotSettings.rangeTilting, "M2");
  EXPECT_EQ(dialog.Stopper(), nullptr);
  EXPECT_EQ(IdentPlotSettings.rangeStopper, "??");
  EXPECT_EQ(dialog.ControlById<TComboBox>(IDC_RO_STOPPER)->GetCount(), 0);
  EXPECT_EQ(Text(dialog, IDC_RO_BACKWARD), "N/A");
  EXPECT_FALSE(dialog.GetControl(IDC_RO_SCAN)->IsWindowEnabled());
  EXPECT_EQ(dialog.OpticsCount(), -1);
  EXPECT_FALSE(dialog.GetControl(IDC_RO_AUTO_TUNE)->IsWindowVisible());
  Choose(dialog, IDC_RO_DEGRADER, -1);
  EXPECT_EQ(IdentPlotSettings.rangeTilting, "??");
  EXPECT_EQ(Text(dialog, IDC_RO_RATE), "0");
}

TEST_F(RangeOptimizerWindow, ALineWithoutMaterialBehindTheStripperOffersNothing) {
  degrader->SetAvailable(false);
  cell->SetAvailable(false);
  TRangeOptimDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.ControlById<TComboBox>(IDC_RO_DEGRADER)->GetCount(), 0);
  EXPECT_EQ(dialog.ControlById<TComboBox>(IDC_RO_STOPPER)->GetCount(), 0);
  EXPECT_FALSE(dialog.GetControl(IDC_RO_SCAN)->IsWindowEnabled());
  EXPECT_EQ(Text(dialog, IDC_RO_RATE), "0");
}

TEST_F(RangeOptimizerWindow, StepsBelowTwoAreStoredAsTwo) {
  TRangeOptimDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  for (const char* typed : {"0", "1"}) {
    dialog.ControlById<TEdit>(IDC_RO_STEPS)->SetText(typed);
    dialog.ControlById<TEdit>(IDC_RO_WEDGE_STEPS)->SetText(typed);
    dialog.Store();
    EXPECT_EQ(RangeOptimizerSettings.steps, 2) << typed;
    EXPECT_EQ(RangeOptimizerSettings.wedgeSteps, 2) << typed;
  }
}

TEST_F(RangeOptimizerWindow, AnglesAbove80DegreesAreRefused) {
  TRangeOptimDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  ComputeRangeDegraderFigures(degrader, cell);  // the first transport sets the beam's least widths
  const std::string before = SetupSnapshot();
  dialog.ControlById<TEdit>(IDC_RO_STEPS)->SetText("4");
  dialog.ControlById<TEdit>(IDC_RO_MINIMUM)->SetText("10");
  dialog.ControlById<TEdit>(IDC_RO_MAXIMUM)->SetText("85");
  dialog.CmOk();  // Enter
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "The angle should be\n\rless than 80 degrees!");
  EXPECT_EQ(messages_.Messages()[0].caption, "\"ORSO++\" -  Attention!");
  EXPECT_EQ(OpenPlotWindowCount(), 0);
  dialog.ControlById<TEdit>(IDC_RO_MINIMUM)->SetText("0");
  dialog.ControlById<TEdit>(IDC_RO_MAXIMUM)->SetText("80");
  Click(dialog.GetControl(IDC_RO_SCAN));
  EXPECT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(OpenPlotWindowCount(), 1);
  EXPECT_EQ(SetupSnapshot(), before) << "degrader and retuned dipole put back";
}

TEST_F(RangeOptimizerWindow, TwoDimensionalScanNeedsAWedgeAndPutsItBack) {
  TRangeOptimDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  ComputeRangeDegraderFigures(degrader, cell);
  const std::string before = SetupSnapshot();
  Click(dialog.GetControl(IDC_RO_VARY_THICKNESS));
  Click(dialog.GetControl(IDC_RO_MODE_2D));
  EXPECT_TRUE(dialog.GetControl(IDC_RO_WEDGE_MIN)->IsWindowVisible());
  dialog.ControlById<TEdit>(IDC_RO_STEPS)->SetText("3");
  dialog.ControlById<TEdit>(IDC_RO_WEDGE_STEPS)->SetText("2");
  dialog.ControlById<TEdit>(IDC_RO_MINIMUM)->SetText("1500");
  Choose(dialog, IDC_RO_WEDGE, -1);
  Click(dialog.GetControl(IDC_RO_SCAN));
  EXPECT_EQ(OpenPlotWindowCount(), 0) << "no wedge chosen";
  Choose(dialog, IDC_RO_WEDGE, 0);
  EXPECT_EQ(IdentPlotSettings.rangeWedge, "W1");
  Click(dialog.GetControl(IDC_RO_SCAN));
  ASSERT_EQ(OpenPlotWindowCount(), 1);
  EXPECT_EQ(NewestPlotWindow()->panes[0]->valueUnit, "pps");
  EXPECT_EQ(SetupSnapshot(), before) << "degrader, dipole and wedge put back";
  Click(dialog.GetControl(IDC_RO_MODE_1D));
  EXPECT_FALSE(dialog.GetControl(IDC_RO_WEDGE_MIN)->IsWindowVisible());
}

// The scan button, Help and Quit show their pictures and say what they do.
TEST_F(RangeOptimizerWindow, ScanHelpAndQuitAreGlyphButtons) {
  TRangeOptimDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  dialog.Show();
  const GlyphButtonRow rows[] = {{IDC_RO_SCAN, nullptr}, {IDC_RO_HELP, "Help"}, {win::IDCANCEL, "Quit"}};
  for (const GlyphButtonRow& row : rows) EXPECT_EQ(GlyphButtonFault(dialog, row), "");
  ASSERT_TRUE(ClickThroughWindow(*dialog.GetControl(win::IDCANCEL)->GetWidget()));
  EXPECT_FALSE(dialog.IsWindowVisible()) << "Quit closes";
}

// The scan button names the degrader's parameter that the scan varies.
TEST_F(RangeOptimizerWindow, TheScanButtonNamesWhatVaries) {
  TRangeOptimDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  dialog.Show();
  const struct {
    int radio;
    const char* lastLine;
  } cases[] = {{IDC_RO_VARY_THICKNESS, "the  adjustable degrader thickness"},
               {IDC_RO_VARY_ANGLE, "the  tilting material angle"},
               {IDC_RO_VARY_THICKNESS, "the  adjustable degrader thickness"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(ClickThroughWindow(*dialog.GetControl(c.radio)->GetWidget()));
    const std::string text = dialog.ControlById<TButton>(IDC_RO_SCAN)->GetText();
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), c.lastLine) << c.radio;
  }
}

// A stopper so thick that the fragment arriving at the degrader cannot reach its middle even
// without a degrader: the backward thickness says so in words instead of a negative thickness.
TEST_F(RangeOptimizerWindow, NoDegraderReachingTheStoppersMiddleIsSaidInWords) {
  const struct {
    double stopper;  // [mg/cm2]
    bool reachable;
  } cases[] = {{20.0, true}, {1e5, false}};
  for (const auto& c : cases) {
    cell->SetThicknessInUnit(c.stopper, kMgCm2);
    TRangeOptimDlg dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    const std::optional<double> backward = ComputeRangeDegraderFigures(degrader, cell).backwardThickness;
    ASSERT_TRUE(backward) << c.stopper;
    EXPECT_EQ(*backward >= 0, c.reachable) << c.stopper;
    EXPECT_EQ(Text(dialog, IDC_RO_BACKWARD), c.reachable ? FormatText("%.3g", *backward) : "none") << c.stopper;
    EXPECT_EQ(Text(dialog, IDC_RO_BACKWARD_UNIT), c.reachable ? "mg/cm2" : " ") << c.stopper;
    EXPECT_EQ(dialog.GetControl(IDC_RO_BACKWARD_NOTE)->IsWindowVisible(), !c.reachable) << c.stopper;
    EXPECT_EQ(Text(dialog, IDC_RO_BACKWARD_NOTE).find("No degrader brings the fragment to the middle"), 0u);
  }
}

// The saved table of a stopped map: the title and header lines, the line saying where the scan
// stopped, the column names, then every cell, the wedge angle running fastest: the cells
// calculated with their values, the others with "-" from the one the stop names on.
void ExpectEveryCellInTheSavedTable(const TGraph& window, std::size_t cells) {
  const TMyPlot& pane = *window.panes[0];
  const auto table = SavedCellTable(pane, "Map", {window.GetHeaderText(0)->c_str(), window.GetHeaderText(1)->c_str(),
                                                  window.GetHeaderText(2)->c_str()});
  ASSERT_EQ(table.size(), 6 + cells);
  EXPECT_EQ(table[4], std::vector<std::string>{"! " + pane.subtitle});
  EXPECT_EQ(table[5][0], "! ");
  const std::size_t calculated = pane.cells.size();
  ASSERT_LT(calculated, cells);
  for (std::size_t k = 0; k < cells; ++k) {
    const std::vector<std::string>& row = table[6 + k];
    ASSERT_EQ(row.size(), 3u) << k;
    EXPECT_EQ(row[2] == "-", k >= calculated) << k;
  }
  const std::vector<std::string>& firstLeftOut = table[6 + calculated];
  EXPECT_EQ(pane.subtitle.rfind(FormatText("Stopped at x=%.2f & y=%.2f (", std::stod(firstLeftOut[0]),
                                           std::stod(firstLeftOut[1])), 0), 0u)
      << pane.subtitle;
}

// Esc stops a running scan at once, whether the poll hears it (pressed in another window) or the
// plot window takes it: the window's own Esc asks the running calculation to stop, and the poll
// then hears nothing. The window shows what was calculated and its pane says where the scan was
// stopped.
TEST_F(RangeOptimizerWindow, EscStopsEitherScanAtOnceAndItsWindowSaysWhere) {
  struct Row {
    const char* name;
    bool twoD;
    bool keyToThePlotWindow;
  };
  const Row rows[] = {{"1D, Esc heard by the poll", false, false},
                      {"1D, Esc to the plot window", false, true},
                      {"2D, Esc heard by the poll", true, false},
                      {"2D, Esc to the plot window", true, true}};
  constexpr int kStopAtPoll = 3;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TRangeOptimDlg dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    Click(dialog.GetControl(IDC_RO_VARY_THICKNESS));
    Click(dialog.GetControl(row.twoD ? IDC_RO_MODE_2D : IDC_RO_MODE_1D));
    dialog.ControlById<TEdit>(IDC_RO_STEPS)->SetText("40");
    dialog.ControlById<TEdit>(IDC_RO_WEDGE_STEPS)->SetText("4");
    int polls = 0;
    const win::EscapeKeyPoller previous = win::SetEscapeKeyPoller([&] {
      if (++polls != kStopAtPoll) return false;
      if (!row.keyToThePlotWindow) return true;
      QTest::keyClick(NewestPlotWindow()->GetWidget()->windowHandle(), Qt::Key_Escape);
      return false;
    });
    Click(dialog.GetControl(IDC_RO_SCAN));
    win::SetEscapeKeyPoller(previous);
    EXPECT_EQ(polls, kStopAtPoll) << "nothing calculated after the stop";
    ASSERT_EQ(OpenPlotWindowCount(), 1);
    // The stop's words stand on a line of their own in the pane, which the header's full last line
    // leaves room for.
    ASSERT_EQ(NewestPlotWindow()->panes.size(), 1u);
    const std::string& note = NewestPlotWindow()->panes[0]->subtitle;
    EXPECT_EQ(note.rfind(FormatText("Stopped at %s", row.twoD ? "x=" : ""), 0), 0u) << note;
    const std::string* header = NewestPlotWindow()->GetHeaderText(2);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->find("Stopped"), std::string::npos) << *header;
    if (row.twoD) ExpectEveryCellInTheSavedTable(*NewestPlotWindow(), 41 * 5);
    EXPECT_FALSE(StopRequested);
    CloseOpenPlotWindows();
  }
}

// Esc pressed twice in the plot window of a running scan, 150 ms apart as a person presses it
// twice: the first stops the scan, the second reaches no window, and the stopped plot stays with
// what was calculated; an Esc after a person's thought (600 ms) closes it, as Esc closes a plot
// window. The keys come as the window system gives them, with its times.
TEST_F(RangeOptimizerWindow, TheSecondEscOfADoublePressLeavesTheStoppedPlot) {
  InstallGuiServices();
  quint64 firstEsc = 100000;  // [ms] of the window system
  for (const bool twoD : {false, true}) {
    SCOPED_TRACE(twoD ? "2D" : "1D");
    firstEsc += 10000;
    TRangeOptimDlg dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    Click(dialog.GetControl(IDC_RO_VARY_THICKNESS));
    Click(dialog.GetControl(twoD ? IDC_RO_MODE_2D : IDC_RO_MODE_1D));
    dialog.ControlById<TEdit>(IDC_RO_STEPS)->SetText("40");
    dialog.ControlById<TEdit>(IDC_RO_WEDGE_STEPS)->SetText("4");
    int polls = 0;
    QTimer person;  // fires in the scan's Esc polls
    QObject::connect(&person, &QTimer::timeout, [&] {
      if (!win::IsListeningForEscapeKey() || !NewestPlotWindow() || ++polls != 3) return;
      ShortcutKeyThroughWindowAt(*NewestPlotWindow()->GetWidget(), Qt::Key_Escape, firstEsc);
    });
    person.start(0);
    Click(dialog.GetControl(IDC_RO_SCAN));
    person.stop();
    ASSERT_GE(polls, 3);
    TGraph* window = NewestPlotWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->panes.size(), 1u);
    EXPECT_EQ(window->panes[0]->subtitle.rfind("Stopped at", 0), 0u) << window->panes[0]->subtitle;

    ShortcutKeyThroughWindowAt(*window->GetWidget(), Qt::Key_Escape, firstEsc + 150);
    QApplication::processEvents();
    ASSERT_EQ(OpenPlotWindowCount(), 1) << "the second Esc closed the stopped plot";
    EXPECT_TRUE(window->GetWidget()->isVisible());

    ShortcutKeyThroughWindowAt(*window->GetWidget(), Qt::Key_Escape, firstEsc + 750);
    QApplication::processEvents();
    EXPECT_EQ(OpenPlotWindowCount(), 0) << "a later Esc closes the plot";
    CloseOpenPlotWindows();
  }
  UninstallGuiServices();
}

}  // namespace
