// The evaporation calculator's dialog: the set-up from the fusion table, the refused lowest Z,
// the run and its rows, the CALCULATE button after a run, and the outputs of each mode.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <fstream>

#include "models/AbraAbla.h"
#include "models/fusion/FusionTable.h"
#include "physics/FileNameEntries.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "models/InitialSetFile.h"
#include "models/PrefragmentModel.h"
#include "platform/owl/Gauge.h"
#include "platform/win/Progress.h"
#include "platform/win/ScriptedFileChoice.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "settings/EvaporationSettings.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"
#include "tests/dialogs/TextLinesRecorder.h"
#include "tests/models/abrasionrun/AbrasionRunSupport.h"
#include "tests/support/DialogPictures.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/WindowSightings.h"
#include "tools/calculators/dialogs/DecayChannelAnalysisDlg.h"
#include "tools/calculators/dialogs/EvaporationDlg.h"
#include "tools/calculators/dialogs/InitialPrefragmentsWindow.h"
#include "tools/calculators/dialogs/PickupDlg.h"

namespace {

// 20Ne as the compound nucleus of the calculator, 18F as the final nucleus.
class EvaporationDialogTest : public AbrasionRunTest {
 protected:
  // The reaction and the fragment are global settings that the dialog picks up when it is set up,
  // so they must be written before it is created; the initial nucleus is likewise given before
  // CreateModeless.
  void SetUp() override {
    AbrasionRunTest::SetUp();
    MechanismOptions.reaction = 1;  // fusion: the calculator starts in mode 0
    SettingFragment.Set(9, 9, 9);
    dialog_ = new TEvaporationDlg(nullptr);
    dialog_->SetInitialNucleus(Celement(10, 10));
    ASSERT_TRUE(dialog_->CreateModeless());
  }
  // The dialog goes first, together with the windows that belong to it. The plot windows kept
  // outside it are closed separately, then the fusion table filled by the set-up is reset, and the
  // base fixture cleans up last.
  void TearDown() override {
    delete dialog_;
    CloseOpenPlotWindows();
    ResetFusionTable();
    AbrasionRunTest::TearDown();
  }
  TEdit* Edit(int id) { return dialog_->ControlById<TEdit>(id); }
  // Some of the ids name an edit field and others a static text, so the edit is tried first. The
  // id must belong to one of the two.
  std::string Text(int id) {
    if (auto* edit = dialog_->ControlById<TEdit>(id)) return edit->GetText();
    return dialog_->ControlById<TStatic>(id)->GetText();
  }
  // Qt also reports a control as disabled when a parent widget of it is disabled.
  bool Enabled(int id) { return dialog_->GetControl(id)->GetWidget()->isEnabled(); }
  // Replaces the values that the set-up took from the fusion table with the short 20Ne run. The
  // lowest Z of 6 stands in place of the default 8, so the run goes further down than 18F needs.
  void TypeWindow() {
    Type(Edit(IDC_EVAP_LOWER), "30");
    Type(Edit(IDC_EVAP_UPPER), "40");
    Type(Edit(IDC_EVAP_CROSS_SECTION), "100");
    Type(Edit(IDC_EVAP_LOWEST_Z), "6");
  }

  // Built before SetUp runs, so it already catches the message boxes when the dialog is created.
  win::ScriptedMessageBox messages_;
  // Owned by the fixture. A test may delete it and put a new dialog in its place, which TearDown
  // then deletes.
  TEvaporationDlg* dialog_ = nullptr;
};

TEST_F(EvaporationDialogTest, ARunShowsTheFinalNucleusAsTheEngineLeftIt) {
  EXPECT_EQ(dialog_->Mode(), kEvaporateExcitedNucleus);
  TypeWindow();
  EXPECT_TRUE(Enabled(IDC_EVAP_CALCULATE));
  EXPECT_FALSE(Enabled(IDC_EVAP_PLOT_RESIDUES));
  Click(dialog_->GetControl(IDC_EVAP_CALCULATE));
  ASSERT_TRUE(dialog_->ResultsValid());
  // Kept as a reference so that its address can be compared later: the same address after the
  // change of nucleus shows that nothing was recalculated.
  ManagementAbrationAblation& run = *dialog_->Result();
  const AbraAbla* node = run.Node(9, 9);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(Text(IDC_EVAP_FINAL_CS), FormatText("%.2e", node->residualCrossSection));
  EXPECT_EQ(Text(IDC_EVAP_INITIAL_TOTAL), FormatText("%.2e", run.InitialSum()));
  EXPECT_DOUBLE_EQ(run.InitialSum(), 100) << "the typed cross section starts the run";
  EXPECT_FALSE(Enabled(IDC_EVAP_CALCULATE)) << "mode 0 after a run: nothing to recalculate";
  EXPECT_TRUE(Enabled(IDC_EVAP_PLOT_RESIDUES));
  Click(dialog_->GetControl(IDC_EVAP_PLOT_RESIDUES));
  ASSERT_NE(NewestChildWindowOf<TGraph>(*dialog_), nullptr) << "the map is the calculator's window";
  EXPECT_TRUE(NewestChildWindowOf<TGraph>(*dialog_)->panes[0]->sizedCells) << "the residues' map: cells sized by value";

  // Another final nucleus: its rows at once, from the same run.
  Click(dialog_->GetControl(IDC_NUCLEUS_N_UP));
  // One step up in N turns 18F into 19F, which the run has already passed through, so its node
  // supplies the new rows.
  ASSERT_EQ(dialog_->Result(), &run);
  ASSERT_EQ(dialog_->FinalNucleus().GetN(), 10);
  ASSERT_NE(run.Node(9, 10), nullptr);
  EXPECT_EQ(Text(IDC_EVAP_FINAL_CS), FormatText("%.2e", run.Node(9, 10)->residualCrossSection));

  // Any input change asks for a new run.
  Type(Edit(IDC_EVAP_UPPER), "45");
  // The old results are dropped at once, not at the next run: the final cross section goes back to
  // a blank.
  EXPECT_FALSE(dialog_->ResultsValid());
  EXPECT_TRUE(Enabled(IDC_EVAP_CALCULATE));
  EXPECT_EQ(Text(IDC_EVAP_FINAL_CS), " ");
}

// Every energy of the results stands beside its unit, shown and hidden with it.
TEST_F(EvaporationDialogTest, EnergiesOfTheResultsCarryTheirUnit) {
  // Finds the control in the same group and row, one column to the right. Children that are not
  // controls or have no layout cell are passed over; null means that nothing stands there.
  const auto unitBeside = [this](int id) -> TControl* {
    const TLayoutCell cell = dialog_->GetControl(id)->GetLayoutCell();
    for (TWindow* child : dialog_->Children()) {
      auto* control = dynamic_cast<TControl*>(child);
      if (control == nullptr || !control->HasLayoutCell()) continue;
      const TLayoutCell& c = control->GetLayoutCell();
      if (c.group == cell.group && c.row == cell.row && c.column == cell.column + 1) return control;
    }
    return nullptr;
  };
  for (const int id : {IDC_EVAP_MIN_SEPARATION, IDC_EVAP_MIN_BARRIER, IDC_EVAP_FISSION_BARRIER,
                       IDC_EVAP_MEAN_EXCITATION, IDC_EVAP_TEMPERATURE, IDC_EVAP_FISSION_EXCITATION}) {
    TControl* unit = unitBeside(id);
    ASSERT_NE(unit, nullptr) << id;
    EXPECT_EQ(unit->DeclaredText(), "MeV") << id;
  }
  TControl* fissionUnit = unitBeside(IDC_EVAP_FISSION_EXCITATION);
  // isVisibleTo tells whether the control would show if the dialog did, so the check does not
  // depend on the dialog being on the screen.
  EXPECT_EQ(fissionUnit->GetWidget()->isVisibleTo(dialog_->GetWidget()),
            dialog_->GetControl(IDC_EVAP_FISSION_EXCITATION)->GetWidget()->isVisibleTo(dialog_->GetWidget()));
}

TEST_F(EvaporationDialogTest, PrefragmentsPlotOpensItsMapAndLeavesTheCalculatorAsItWas) {
  // The prefragments start from the global projectile, not from the compound nucleus of the
  // dialog. With the line's own 48Ca there would be far more candidates to follow.
  GlobalProjectile.SetNuclide(10, 10, 10);  // 20Ne: nine candidate cells down to 18F
  TypeWindow();
  Click(dialog_->GetControl(IDC_EVAP_CALCULATE));
  ASSERT_TRUE(dialog_->ResultsValid());
  // The windows are counted before the click, so the check is on the difference and not on a
  // total.
  const int windows = OpenPlotWindowCount();
  const TextLinesRecorder texts;
  Click(dialog_->GetControl(IDC_EVAP_PLOT_PREFRAGMENTS));
  EXPECT_EQ(OpenPlotWindowCount(), windows + 1);
  EXPECT_TRUE(NewestPlotWindow()->panes[0]->sizedCells) << "cells sized by their cross sections";
  EXPECT_TRUE(NewestPlotWindow()->GetWidget()->isMaximized());
  EXPECT_EQ(NewestPlotWindow()->GetCaption().rfind("Initial Prefragments Plot for 18F (", 0), 0u)
      << NewestPlotWindow()->GetCaption();
  ASSERT_EQ(texts.Count(), 1);
  EXPECT_EQ(texts.Last()->caption, "Initial prefragments plots log");
  // The log opens with the title of the map, so the two can be matched once they are apart.
  EXPECT_EQ(texts.Last()->lines.front(), NewestPlotWindow()->titleCopy);
  SavePicturesOfOpenWindows();
  // The plot works with the dialog's nuclei and puts the initial one back afterwards. The earlier
  // results do not survive it, so CALCULATE must be enabled again.
  EXPECT_TRUE(dialog_->InitialNucleus().IsNuclide(20, 10));
  EXPECT_FALSE(dialog_->ResultsValid()) << "a new calculation is needed";
  EXPECT_TRUE(Enabled(IDC_EVAP_CALCULATE));
}

// While the prefragments are followed, their map's window stands maximised on the screen under
// its title with its gauge moving; closing it ends the loop, and a new map and the log show what
// was computed.
TEST_F(EvaporationDialogTest, ClosingThePrefragmentsWindowStopsTheLoop) {
  GlobalProjectile.SetNuclide(10, 10, 10);  // eight prefragments to follow
  // The loop runs inside one call and reports to the progress sink, so the sink is the place where
  // the test can act while the loop is still running. SetPercent does the work; the other calls do
  // nothing.
  struct CloseAtFirstStep : win::ProgressSink {
    void Start(const std::string&) override {}
    void SetPercent(int percent) override {
      // Counted before the window is looked up, so a further step after the closing would still
      // show in the count.
      ++steps;
      TGraph* window = NewestPlotWindow();
      if (!window) return;
      caption = window->GetCaption();
      // The window's state is read before CloseWindow, since it cannot be relied on afterwards.
      busyOnScreen = window->busy && window->IsWindowVisible() && window->gauge->IsWindowVisible() &&
                     window->GetWidget()->isMaximized();
      // The window's gauge must already show the percentage that the sink is being told.
      gauge = window->gauge->GetValue() == percent;
      window->CloseWindow();
    }
    void SetStatusText(const std::string&) override {}
    void Close() override {}
    int steps = 0;
    std::string caption;
    bool busyOnScreen = false, gauge = false;
  };
  TypeWindow();
  Click(dialog_->GetControl(IDC_EVAP_CALCULATE));
  // The test keeps its own share of the sink, so the recorded values can be read after the
  // previous sink is back.
  const auto sink = std::make_shared<CloseAtFirstStep>();
  // Installed after CALCULATE, so the steps of the evaporation run are not counted and do not
  // close a window.
  const auto previous = win::SetProgressSink(sink);
  const TextLinesRecorder texts;
  const int windows = OpenPlotWindowCount();
  TGraph* map = InitialPrefragmentsPlot(*dialog_);
  win::SetProgressSink(previous);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map, NewestPlotWindow());
  // The window closed in the loop and the new map cancel out to one more window, not two.
  EXPECT_EQ(OpenPlotWindowCount(), windows + 1) << "the closed window's place taken by the map";
  EXPECT_TRUE(map->IsWindowVisible());
  EXPECT_TRUE(map->GetWidget()->isMaximized());
  ASSERT_EQ(map->panes.size(), 1u);
  EXPECT_EQ(map->GetCaption().rfind("Initial Prefragments Plot for 18F (", 0), 0u) << map->GetCaption();
  // While the loop runs the caption is the bare title; the part in brackets is added when the
  // result is known.
  EXPECT_EQ(sink->caption, "Initial Prefragments Plot for 18F");
  EXPECT_TRUE(sink->busyOnScreen);
  EXPECT_TRUE(sink->gauge) << "the window's own gauge moves with the loop";
  EXPECT_EQ(sink->steps, 1) << "the loop ended at the next prefragment";
  ASSERT_EQ(texts.Count(), 1) << "the log of the prefragment followed";
  EXPECT_EQ(texts.Last()->caption, "Initial prefragments plots log");
  EXPECT_EQ(texts.Last()->lines.front().rfind("Initial Prefragments Plot for $18$F (", 0), 0u)
      << texts.Last()->lines.front();
  EXPECT_EQ(texts.Last()->lines.front(), map->titleCopy);
  // A row of the log has its rank in the first three characters and "| " right after it. The
  // search returns the first match, so position 3 picks out these rows.
  const auto ranked = std::count_if(texts.Last()->lines.begin(), texts.Last()->lines.end(),
                                    [](const std::string& line) { return line.find("| ") == 3; });
  EXPECT_LE(ranked, 1) << "one prefragment followed at most";
  EXPECT_FALSE(dialog_->ResultsValid());
}

// Esc pressed in the prefragments' map window while the loop runs (the window takes the key and
// asks the running calculation to stop) ends the loop at the next prefragment; the window stays
// and shows what was computed.
TEST_F(EvaporationDialogTest, EscInThePrefragmentsWindowStopsTheLoop) {
  GlobalProjectile.SetNuclide(10, 10, 10);  // eight prefragments to follow
  // Presses the key at the first step alone; later steps would still be counted and fail the check
  // on the number of steps.
  struct EscAtFirstStep : win::ProgressSink {
    void Start(const std::string&) override {}
    void SetPercent(int) override {
      // The key goes to the native window handle, so it takes Qt's normal route to the widget
      // instead of being handed to one directly.
      if (++steps == 1) QTest::keyClick(NewestPlotWindow()->GetWidget()->windowHandle(), Qt::Key_Escape);
    }
    void SetStatusText(const std::string&) override {}
    void Close() override {}
    int steps = 0;
  };
  TypeWindow();
  Click(dialog_->GetControl(IDC_EVAP_CALCULATE));
  const auto sink = std::make_shared<EscAtFirstStep>();
  const auto previous = win::SetProgressSink(sink);
  const int windows = OpenPlotWindowCount();
  TGraph* map = InitialPrefragmentsPlot(*dialog_);
  win::SetProgressSink(previous);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(sink->steps, 1) << "the loop ended at the next prefragment";
  // Unlike a closed window, this one is kept and shows the result itself, so again there is one
  // window more.
  EXPECT_EQ(OpenPlotWindowCount(), windows + 1);
  EXPECT_TRUE(map->IsWindowVisible());
  // The flag is global. Left set, it would carry the stop over into the next calculation.
  EXPECT_FALSE(StopRequested);
}

TEST_F(EvaporationDialogTest, SubDialogsHideTheCalculatorWhileTheyRun) {
  // A dialog of its own is run modally here, as the fixture's is modeless.
  TEvaporationDlg modal(nullptr);
  bool hidden = false;
  const int result = RunModal(modal, [&] {
    // Registered before the click, because the click does not return until the settings dialog is
    // closed.
    OnNextModal([&](QDialog& settings) {
      hidden = !modal.IsWindowVisible();
      settings.reject();
    });
    Click(modal.GetControl(IDC_EVAP_SETTINGS));
    EXPECT_TRUE(modal.IsWindowVisible()) << "shown again after the settings";
    // Ends the outer modal loop; without it RunModal would not return.
    Click(modal.GetControl(win::IDCANCEL));
  });
  EXPECT_TRUE(hidden);
  EXPECT_EQ(result, win::IDCANCEL);
}

// The five maps are windows of the calculator, on the screen with their title and gauge while
// the results are walked, maximised.
TEST_F(EvaporationDialogTest, EachMapIsTheCalculatorsWindowTitledWhileItsGaugeRuns) {
  TypeWindow();
  Click(dialog_->GetControl(IDC_EVAP_CALCULATE));
  ASSERT_TRUE(dialog_->ResultsValid());
  const struct {
    int button;
    const char* title;
  } maps[] = {{IDC_EVAP_PLOT_RESIDUES, "Final Evaporation Residue cross-sections (OrsFus)"},
              {IDC_EVAP_PLOT_TEMPERATURE, "Temperature (from average excitation energy excluding break-up)"},
              {IDC_EVAP_PLOT_FISSION_EXCITATION, "Average fission excitation energy"},
              {IDC_EVAP_PLOT_FISSION, "Fission channel cross-sections"},
              {IDC_EVAP_PLOT_BREAKUP, "Break-up channel cross-sections"}};
  for (const auto& map : maps) {
    SCOPED_TRACE(map.title);
    // Created anew in each round and before the command, so it holds the title that the gauge's
    // window had when it appeared, not one set later.
    const TitlesWhenShown seen;
    // The map is built within this call, so the window is no longer busy when it returns.
    dialog_->EvCommand(map.button);
    const TGraph* window = NewestChildWindowOf<TGraph>(*dialog_);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(seen.Of(window->gauge).toStdString(), map.title) << "the gauge under the map's title";
    EXPECT_FALSE(window->busy);
    EXPECT_TRUE(window->GetWidget()->isMaximized());
    EXPECT_EQ(window->panes.size(), 1u);
  }
  // These maps are children of the dialog and are not entered in the list of open plot windows.
  EXPECT_EQ(OpenPlotWindowCount(), 0) << "none kept with the plots of the menus";
}

TEST_F(EvaporationDialogTest, AnUnreachedFinalNucleusHasNoExcitationPlot) {
  TypeWindow();
  Click(dialog_->GetControl(IDC_EVAP_CALCULATE));
  ASSERT_TRUE(dialog_->ResultsValid());
  // Counts again at each call, so the same lambda serves before and after the clicks.
  const auto windows = [this] { return ChildWindowsOf<TGraph>(*dialog_).size(); };
  const std::size_t before = windows();
  Click(dialog_->GetControl(IDC_EVAP_PLOT_EXCITATION));
  EXPECT_EQ(windows(), before + 1) << "18F was reached: a window of the calculator";
  // 14B lies below the lowest Z of the run: the run is repeated for it and does not reach it.
  for (int step = 0; step < 4; ++step) Click(dialog_->GetControl(IDC_NUCLEUS_Z_DOWN));
  // Four steps down in Z lead from 9 to 5 with N still 9. Messages from these steps are cleared,
  // so the count below belongs to the plot button alone.
  messages_.Clear();
  Click(dialog_->GetControl(IDC_EVAP_PLOT_EXCITATION));
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "Cross sections for this isotop have not been calculated!");
  // The message takes the place of the plot; no empty window is opened.
  EXPECT_EQ(windows(), before + 1);
}

TEST_F(EvaporationDialogTest, ALowestZOutsideTheInitialNucleusRunsNothing) {
  TypeWindow();
  // The values just outside the allowed range of 1 to 10 for 20Ne.
  for (const char* typed : {"0", "11"}) {
    Type(Edit(IDC_EVAP_LOWEST_Z), typed);
    messages_.Clear();
    Click(dialog_->GetControl(IDC_EVAP_CALCULATE));
    ASSERT_EQ(messages_.Messages().size(), 1u) << typed;
    EXPECT_EQ(messages_.Messages()[0].text, "Last Z must be >= 1 and  =< 10 !");
    EXPECT_EQ(messages_.Messages()[0].caption, "\"ORSO++\" -  Attention!");
    // The value is refused before a run is created, so there is no result at all, not merely an
    // invalid one.
    EXPECT_EQ(dialog_->Result(), nullptr);
  }
}

TEST_F(EvaporationDialogTest, SetUpTakesTheWindowOfTheFusionTableThroughTheTarget) {
  // 48Ca on 9Be: the set-up computes the fusion through the target and opens its window.
  const ExcitationWindow window = ExcitationWindowFromFusionTable();
  EXPECT_GT(window.crossSection, 0);
  // The window is at least 0.2 MeV wide even for a thin target. The small allowance covers
  // rounding in the subtraction.
  EXPECT_GE(window.upper - window.lower, 0.2 - 1e-12);
  // The fields hold rounded text, so the table's values are put through the same formats: three
  // significant digits here and one decimal for the energy.
  EXPECT_EQ(Text(IDC_EVAP_CROSS_SECTION), FormatText("%.3g", window.crossSection));
  EXPECT_EQ(Text(IDC_EVAP_UPPER), FormatText("%.1f", window.upper));
  EXPECT_EQ(Text(IDC_EVAP_LOWEST_Z), "8") << "one below the final 18F";

  // A hydrogen compound nucleus: the lowest Z becomes 0, which cannot run.
  delete dialog_;
  // The initial nucleus goes in before the dialog is created, so a new dialog is needed to see the
  // set-up for another one.
  dialog_ = new TEvaporationDlg(nullptr);
  dialog_->SetInitialNucleus(Celement(1, 1));
  ASSERT_TRUE(dialog_->CreateModeless());
  EXPECT_EQ(Text(IDC_EVAP_LOWEST_Z), "0");
  Click(dialog_->GetControl(IDC_EVAP_CALCULATE));
  ASSERT_EQ(messages_.Messages().size(), 1u);
  // The upper limit in the message is the Z of the initial nucleus, here 1, so the message changes
  // with it.
  EXPECT_EQ(messages_.Messages()[0].text, "Last Z must be >= 1 and  =< 1 !");
  EXPECT_EQ(dialog_->Result(), nullptr);
}

TEST_F(EvaporationDialogTest, ModeOfTheBeamNamesOutputsAfterProjectileAndTarget) {
  // The ids of the mode buttons follow each other in the order of the mode constants, so the base
  // id plus 1 selects the beam.
  Click(dialog_->GetControl(IDC_EVAP_MODE0 + 1));
  EXPECT_EQ(dialog_->Mode(), kFragmentBeam);
  EXPECT_EQ(std::filesystem::path(dialog_->OutputPaths()[1]).filename(), "04820_00904.lpd");
  // The projectile replaces the 20Ne given in SetUp. Since the beam fixes the initial nucleus, its
  // button is disabled and the window's energies cannot be typed.
  EXPECT_TRUE(dialog_->InitialNucleus().IsSameNuclide(GlobalProjectile));
  EXPECT_TRUE(Edit(IDC_EVAP_UPPER)->IsReadOnly());
  EXPECT_FALSE(Enabled(IDC_EVAP_INITIAL_BUTTON));
}

TEST_F(EvaporationDialogTest, AUsersFileOfTheDerivedNameIsReplacedOnlyWhenAllowed) {
  // The output must be switched on, otherwise the run would leave the old file alone and the last
  // check would fail.
  Click(dialog_->GetControl(kEvapOutputBox[0]));  // cross-section output on
  dialog_->MakeOutputFileNames(false);
  TypeWindow();
  // Mode 0 names end in ".lcs": the calculator's own cache, replaced without a question.
  ASSERT_EQ(std::filesystem::path(dialog_->OutputPaths()[0]).extension(), ".lcs");
  // The file is put at the exact path the dialog derived, so the run meets an existing file of
  // that name.
  std::ofstream(dialog_->OutputPaths()[0]) << "old cache\n";
  Click(dialog_->GetControl(IDC_EVAP_CALCULATE));
  EXPECT_TRUE(messages_.Messages().empty());
  ASSERT_TRUE(dialog_->ResultsValid());
  // The changed content shows that the cache was really rewritten and not just passed over in
  // silence.
  EXPECT_NE(TemporaryFolder::ReadFile(dialog_->OutputPaths()[0]), "old cache\n");
}

TEST_F(EvaporationDialogTest, FileModeNamesOutputsAfterTheFileAndAsksBeforeReplacingAUsersList) {
  // One row of tab-separated fields: 20Ne with a cross section of 100 and an excitation of 30 to
  // 40 MeV. The 100 comes back as the initial sum of the run further down.
  std::ofstream(CrossSections() / "run.csev") << "! one excited 20Ne\n10\t10\t100\t0\tR0\t30.000\t40.000\n";
  SetEvaporationInitialSetFile("run.csev");
  // From run.csev the run derives run.cs, so this list stands exactly where the output would go.
  std::ofstream(CrossSections() / "run.cs") << "my own list\n";
  Click(dialog_->GetControl(IDC_EVAP_MODE0 + 2));
  Type(Edit(IDC_EVAP_LOWEST_Z), "6");
  Click(dialog_->GetControl(kEvapOutputBox[0]));

  // The file dialog cancelled: nothing runs.
  CloseNextModal(false);
  // The click opens the file dialog first. Its cancellation ends the command before the question
  // about replacing, hence no message.
  Click(dialog_->GetControl(IDC_EVAP_CALCULATE));
  EXPECT_EQ(dialog_->Result(), nullptr);
  EXPECT_TRUE(messages_.Messages().empty());

  // The user keeps the list of the derived name: nothing runs, the list stays.
  messages_.Answer(win::IDNO);
  // Accepted unchanged, so the dialog returns the file it was opened with. The handler serves one
  // dialog, which is why it is registered again for the next click.
  OnNextModal([](QDialog& fileDialog) { fileDialog.accept(); });
  Click(dialog_->GetControl(IDC_EVAP_CALCULATE));
  // The names are already derived from the file although the run is refused: the question needs
  // them.
  EXPECT_EQ(std::filesystem::path(dialog_->OutputPaths()[0]).filename(), "run.cs");
  EXPECT_EQ(std::filesystem::path(dialog_->OutputPaths()[2]).filename(), "run.fcs");
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(dialog_->Result(), nullptr);
  EXPECT_EQ(TemporaryFolder::ReadFile(CrossSections() / "run.cs"), "my own list\n");

  // Replacing allowed: the run starts from the file's nucleus; CALCULATE stays enabled.
  messages_.Answer(win::IDYES);
  OnNextModal([](QDialog& fileDialog) { fileDialog.accept(); });
  Click(dialog_->GetControl(IDC_EVAP_CALCULATE));
  ASSERT_TRUE(dialog_->ResultsValid());
  EXPECT_DOUBLE_EQ(dialog_->Result()->InitialSum(), 100);
  EXPECT_NE(TemporaryFolder::ReadFile(CrossSections() / "run.cs"), "my own list\n");
  // In contrast to mode 0, where a finished run disables the button until an input changes.
  EXPECT_TRUE(Enabled(IDC_EVAP_CALCULATE));
  EXPECT_EQ(dialog_->FileSummary().count, 1);
  EXPECT_EQ(PlotCaption(dialog_->PlotState())[0], "File with initial set of excited nuclei   -   run.csev");
}

}  // namespace

namespace {

// The evaporation settings are global and decide which channels can be chosen. They are reset
// before the test, which relies on 2n being off, and again after it.
class DecayChannelDialogTest : public testing::Test {
 protected:
  void SetUp() override { ResetEvaporationSettings(); }
  void TearDown() override { ResetEvaporationSettings(); }
  static bool Enabled(TDialog& dialog, int id) { return dialog.GetControl(id)->GetWidget()->isEnabled(); }
};

TEST_F(DecayChannelDialogTest, ChannelsSteerTheValuesAndPlotHandsBackTheChoice) {
  // Starts on a channel that is switched off, so the dialog has to correct the choice while it is
  // being set up.
  DecayChannelChoiceRecord choice{kChannel2n, kValueResidue, kRatioValue, kRatioParent};  // 2n is off
  std::string text;
  TDecayChannelAnalysisDlg dialog(nullptr, choice, text);
  ASSERT_TRUE(dialog.CreateModeless());
  EXPECT_EQ(dialog.Choice().channel, kChannel1n) << "a channel switched off falls back to 1n";
  EXPECT_FALSE(Enabled(dialog, IDC_DCA_CHANNEL0 + kChannel2n));
  EXPECT_TRUE(Enabled(dialog, IDC_DCA_CHANNEL0 + kChannelFission));

  // Fission leaves one value and one reference: residue over parent becomes outgoing over the
  // outgoing total, and the buttons for the other values are disabled.
  Click(dialog.GetControl(IDC_DCA_CHANNEL0 + kChannelFission));
  EXPECT_EQ(dialog.Choice().value, kValueOutgoing);
  EXPECT_EQ(dialog.Choice().ratioTo, kRatioOutgoingTotal);
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(Enabled(dialog, IDC_DCA_VALUE0 + k)) << k;
  EXPECT_FALSE(Enabled(dialog, IDC_DCA_RATIO0));
  EXPECT_EQ(dialog.ControlById<TStatic>(IDC_DCA_MODE_TEXT)->GetText(),
            "Current mode:  Fis  ->    [ (So total) evap ] / [ So total ]");

  Click(dialog.GetControl(IDC_DCA_CHANNEL0 + kDecayChannelInitial));
  EXPECT_EQ(dialog.Choice().value, kValueParent);
  EXPECT_FALSE(Enabled(dialog, IDC_DCA_VALUE0 + kValueOutgoing));
  // An absolute value has no reference, so the ratio buttons are hidden, not just disabled.
  Click(dialog.GetControl(IDC_DCA_MODE0));
  EXPECT_TRUE(dialog.GetControl(IDC_DCA_RATIO0 + 1)->GetWidget()->isHidden());
  dialog.CmOk();
  // After CmOk the caller's record and text hold the choice. The text ends after the value, since
  // an absolute value has no second bracket.
  EXPECT_EQ(choice.channel, kDecayChannelInitial);
  EXPECT_EQ(choice.mode, kAbsoluteValue);
  EXPECT_EQ(text, "Current mode:  Initial CS  ->    [ S parent ]");
}

}  // namespace

namespace {

// The pick-up dialog on 48Ca at its energy on the 9Be target of the line.
class PickupDialogTest : public AbrasionRunTest {
 protected:
  // The mechanism options and the name of the initial set are global. Both are put back before the
  // dialog is created, so it starts without a file and with default options.
  void SetUp() override {
    AbrasionRunTest::SetUp();
    ResetMechanismOptions();
    SetEvaporationInitialSetFile("no file");
    dialog_ = new TPickupDlg(nullptr);
    ASSERT_TRUE(dialog_->CreateModeless());
  }
  // The tests change the options by typing and the file name by saving, so both are reset again
  // before the base fixture cleans up.
  void TearDown() override {
    delete dialog_;
    SetEvaporationInitialSetFile("no file");
    ResetMechanismOptions();
    AbrasionRunTest::TearDown();
  }
  bool Enabled(int id) { return dialog_->GetControl(id)->GetWidget()->isEnabled(); }
  std::string Text(int id) { return dialog_->ControlById<TStatic>(id)->GetText(); }

  win::ScriptedMessageBox messages_;
  // Supplies the answer to the file choice of Save. A test must set it before the click.
  win::ScriptedFileChoice files_;
  TPickupDlg* dialog_ = nullptr;
};

TEST_F(PickupDialogTest, CalculateSaveViewAndTheFlagsBetween) {
  EXPECT_TRUE(Enabled(win::IDOK));
  EXPECT_FALSE(Enabled(IDC_PICKUP_SAVE));
  EXPECT_FALSE(Enabled(IDC_PICKUP_CS0)) << "geometrical overlap is not offered";
  Click(dialog_->GetControl(win::IDOK));
  // CALCULATE stays disabled until an input changes, and Save opens up. View waits for a saved
  // file.
  EXPECT_FALSE(Enabled(win::IDOK));
  EXPECT_TRUE(Enabled(IDC_PICKUP_SAVE));
  EXPECT_FALSE(Enabled(IDC_PICKUP_VIEW));
  EXPECT_EQ(Text(IDC_PICKUP_FILE_NAME), "it is necessary to write results to file!");
  EXPECT_EQ(Text(IDC_PICKUP_SUM), "100");
  EXPECT_EQ(dialog_->CurrentTable().size(), 210u);

  const std::filesystem::path file = CrossSections() / "pickup.csev";
  files_.Answer(file.string());
  Click(dialog_->GetControl(IDC_PICKUP_SAVE));
  EXPECT_TRUE(dialog_->Saved);
  EXPECT_TRUE(Enabled(IDC_PICKUP_VIEW));
  EXPECT_EQ(EvaporationInitialSetFile(), "pickup.csev") << "relative to the CrossSections folder";
  EXPECT_EQ(Text(IDC_PICKUP_FILE_NAME), "pickup.csev");
  // The file is read back, and its number of entries must equal the count the dialog gives in its
  // statistics.
  EXPECT_EQ(static_cast<int>(ReadInitialSetFile(file.string()).size()), dialog_->Statistics().Count);

  // An edit after Calculate: Save waits for the next Calculate; the settings change at once.
  Type(dialog_->ControlById<TEdit>(IDC_PICKUP_START), "12");
  EXPECT_EQ(MechanismOptions.pickupStart, 12);
  // The table no longer matches the typed input, so it can neither be saved nor viewed, although a
  // file was written before.
  EXPECT_FALSE(Enabled(IDC_PICKUP_SAVE));
  EXPECT_FALSE(Enabled(IDC_PICKUP_VIEW));
  EXPECT_TRUE(Enabled(win::IDOK));

  // A cancelled Save forgets the file.
  Click(dialog_->GetControl(win::IDOK));
  files_.Cancel();
  Click(dialog_->GetControl(IDC_PICKUP_SAVE));
  // The earlier successful save does not count any more once the choice of a file is cancelled.
  EXPECT_FALSE(dialog_->FileSet);
}

TEST_F(PickupDialogTest, AFileThatCannotBeWrittenIsToldAndChangesNothing) {
  Click(dialog_->GetControl(win::IDOK));
  // The parent folder does not exist, so the file cannot be opened for writing.
  files_.Answer((CrossSections() / "absent folder" / "pickup.csev").string());
  Click(dialog_->GetControl(IDC_PICKUP_SAVE));
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_NE(messages_.Messages()[0].text.find("could not be written"), std::string::npos);
  EXPECT_FALSE(dialog_->Saved);
  EXPECT_FALSE(dialog_->FileSet);
  // The shared setting changes after a successful write alone, so the evaporation calculator is
  // not pointed to a file that does not exist.
  EXPECT_EQ(EvaporationInitialSetFile(), "no file");
}

TEST_F(PickupDialogTest, GeometricalOverlapLimitsEachCandidateByTheRings) {
  delete dialog_;
  // The button for this choice is disabled, so the option is set directly, and before the new
  // dialog is created.
  MechanismOptions.pickupCrossSection = kPickupGeometricalOverlap;  // as an option file may hold
  dialog_ = new TPickupDlg(nullptr);
  ASSERT_TRUE(dialog_->CreateModeless());
  Click(dialog_->GetControl(win::IDOK));
  EXPECT_TRUE(GlobalProjectile.IsNuclide(48, 20)) << "the projectile comes back after the inverted reaction";
  int limited = 0;
  for (const PickupCandidate& c : dialog_->CurrentTable()) {
    if (!(c.PickupProbability > 0)) {
      EXPECT_EQ(c.CS, 0.0);
      continue;
    }
    // Counts the nucleons gained and ignores those lost: DeltaN = 2 with DeltaZ = -1 gives 2, not
    // 1.
    const int picked = std::max(c.DeltaN, 0) + std::max(c.DeltaZ, 0);
    if (picked < 9) {  // all of 9Be leaves no ring
      EXPECT_GT(c.CS, 0.0) << c.DeltaZ << " " << c.DeltaN;
    }
    EXPECT_LT(c.CS, 1e6) << "the target's ring limits even a pure pick-up";
    if (c.DeltaN < 0) {
      // Neutrons lost by the projectile leave a lighter prefragment, for example mass 46 for
      // DeltaN = -2. The ring of that mass is the upper limit.
      const double ring = AbrasionFireballModel().PrefragmentRingCrossSection(48 + c.DeltaN);
      EXPECT_LE(c.CS, ring);
      ++limited;
    }
  }
  // Without this count the loop would also pass if no candidate had lost neutrons.
  EXPECT_GT(limited, 0);
}

TEST_F(PickupDialogTest, QuitWithMakeDefaultKeepsTheSection) {
  // The mask is global. It is cleared first so that a bit set earlier cannot satisfy the check,
  // and again at the end for the tests that follow.
  ResetMakeDefaultMask();
  Click(dialog_->GetControl(IDC_PICKUP_MAKE_DEFAULT));
  // Leaving through Cancel still honours the ticked box.
  dialog_->CmCancel();
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultPickup));
  ResetMakeDefaultMask();
}

}  // namespace
