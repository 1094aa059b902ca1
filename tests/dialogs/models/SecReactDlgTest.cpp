// The secondary-reactions dialog driven headless: the set of the main mechanism, the buttons
// by the table, the model's Cancel, Apply's notifications and message, the reduced file, and the
// table's fill as one command: a stop left from before does not void it, a stop in it is told.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPixmap>
#include <QStyle>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "dialogs/models/CSfileDlg.h"
#include "dialogs/models/EvapCalcFileDlg.h"
#include "dialogs/models/ReducedCrossSectionPlot.h"
#include "dialogs/models/SecReactDlg.h"
#include "dialogs/models/SecondaryTargetDlg.h"
#include "physics/CalculationRun.h"
#include "physics/NuclideAxes.h"
#include "platform/owl/GuiServices.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/ScriptedFileChoice.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/chains/PlotChoice.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "separator/TransportServices.h"
#include "settings/DistributionSizes.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"
#include "settings/SecondaryReactionSettings.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/transport/secondaryproducts/SecondaryReactionsFixture.h"
#include "transport/SecondaryReactionTables.h"

namespace {

class SecReactDlgTest : public testing::Test {
 protected:
  void SetUp() override {
    Reset();
    // Created after the reset, so that the tables start from the default settings and not from
    // those of an earlier test.
    CreateSecondaryReactionTables();
  }
  void TearDown() override {
    // The dialog shows the tables, so it is destroyed before they are.
    dialog_.reset();
    ResetSecondaryReactionTables();
    Reset();
  }
  // Covers the global settings that the dialog reads or writes, including the switch in
  // TransportServices. It runs before and after each test, so the order of the tests does not
  // matter.
  static void Reset() {
    ResetMechanismOptions();
    ResetSecondaryReactionSettings();
    ResetDistributionSizes();
    ResetMakeDefaultMask();
    TransportServices.secondaryReactionsOption = 0;
  }

  // Opens the dialog on the settings as they are now. A further call replaces the dialog, after
  // which references to the earlier one are invalid; sent keeps collecting over both.
  TSecReactDlg& Open() {
    dialog_ = std::make_unique<TSecReactDlg>(nullptr, SettingsNotifier([this](int id) { sent.push_back(id); }));
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }
  // A table row of constant factor 1.5.
  static void AddRow(const Celement& nucleus) {
    distribution curve(0.0, 1000.0, 4);
    // GetLastIndex is itself a valid index, hence the <=. The tables must exist already, which
    // SetUp sees to.
    for (int i = 0; i <= curve.GetLastIndex(); ++i) curve.SetBinValue(i, 1.5);
    SecondaryReactionTable->AddNucleus(nucleus, curve);
  }

  std::vector<int> sent;
  win::ScriptedMessageBox messages_;
  std::unique_ptr<TSecReactDlg> dialog_;
};

// The plot types that sum each chain draw one curve, named by the type.
TEST_F(SecReactDlgTest, ASummaryOfReducedCrossSectionsIsNamedByItsPlotType) {
  // Three neighbouring elements, Z = 10, 11 and 12, with N = 12, 12 and 14, so there are several
  // chains to sum and a plot of one curve per chain would show more than one name.
  for (const Celement& nucleus : {Celement(10, 12), Celement(11, 12), Celement(12, 14)}) AddRow(nucleus);
  const struct {
    int plotType;
    std::vector<std::string> names;
  } rows[] = {{kPlotMeanNOverZ, {"<N> / Z"}},
              {kPlotSumOverZ, {"sum(CS); Z=const"}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.plotType);
    // The choice is remembered globally; it is reset in each pass so that nothing of the previous
    // plot type carries over.
    ResetCSPlotMemory();
    CSPlotMemory.plotType = row.plotType;
    CSPlotMemory.axis = kAxisN;
    CSPlotMemory.lower = 10;
    CSPlotMemory.upper = 12;
    // Plotting first asks for the plot choice in a modal dialog, which is answered as CSPlotMemory
    // prefills it. The answer has to be arranged before the call, because the call does not return
    // until the dialog is closed.
    ConfirmNextModal();
    TGraph* window = PlotReducedCrossSections(nullptr, *SecondaryReactionTable);
    ASSERT_NE(window, nullptr);
    std::vector<std::string> names;
    for (const auto& curve : window->panes[0]->curves) names.push_back(curve.name);
    EXPECT_EQ(names, row.names);
  }
  CloseOpenPlotWindows();
  ResetCSPlotMemory();
}

// 20Ne and 22Ne in the table, 21Ne not: the isotope chain has a gap at N = 11, not a value of 0
// that a linear axis draws as a drop and the text table writes as 0.
TEST_F(SecReactDlgTest, ANucleusNotInTheTableIsAGapInItsChain) {
  for (const Celement& nucleus : {Celement(10, 10), Celement(10, 12)}) AddRow(nucleus);
  MechanismOptions.reaction = 8;  // ISOL: 1 mb for every nucleus, the table's factor on it
  ResetCSPlotMemory();
  CSPlotMemory.plotType = kPlotIsotopes;
  CSPlotMemory.axis = kAxisN;
  // Lower and upper limit are both Z = 10, so there is a single isotope chain and hence one curve.
  CSPlotMemory.lower = CSPlotMemory.upper = 10;
  ConfirmNextModal();
  TGraph* window = PlotReducedCrossSections(nullptr, *SecondaryReactionTable);
  ASSERT_NE(window, nullptr);
  const TMyPlot& pane = *window->panes[0];
  ASSERT_EQ(pane.curves.size(), 1u);
  const distribution2& chain = *pane.curves[0].curve;
  // The last index 2 means three points, N = 10, 11 and 12: the missing nucleus keeps its place in
  // the chain, at index 1.
  ASSERT_EQ(chain.GetLastIndex(), 2);
  EXPECT_GT(chain.GetValue(0), 0.0);
  // A gap is stored as -777, which the drawing and the text table can tell from a true 0.
  EXPECT_EQ(chain.GetValue(1), -777.0);
  EXPECT_GT(chain.GetValue(2), 0.0);
  EXPECT_NE(window->GetHeaderText(2)->find("bad2=1"), std::string::npos) << *window->GetHeaderText(2);
  std::FILE* file = std::tmpfile();
  pane.WriteCurveTable(file);
  // A stream opened for both writing and reading needs a repositioning between the two; this also
  // goes back to the header.
  std::rewind(file);
  char line[256] = {};
  ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);  // the header
  ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
  // The third line read: after the header and N = 10 it holds N = 11, the gap. Its row is still
  // written, with a dash in place of the number.
  ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
  EXPECT_STREQ(line, "11.000000\t-\t\n");
  std::fclose(file);
  CloseOpenPlotWindows();
  ResetCSPlotMemory();
}

TEST_F(SecReactDlgTest, OpensOnTheSetOfTheMainMechanism) {
  // The list does not show the stored size as it is: 2000 appears as 64, and 100 below appears as
  // 128.
  DistributionSizes.secondaryReactions = 2000;
  MechanismOptions.reaction = 3;
  TSecReactDlg& d = Open();
  // The main mechanism picks one of two sets of values: under reaction 3 field 2 holds 25, under
  // reaction 0 it holds 6.
  EXPECT_EQ(d.modeText->GetText(), "FISSION mode");
  EXPECT_EQ(d.dimensionList->GetText(), "64");
  EXPECT_EQ(d.fields[2]->GetText(), "25");
  EXPECT_EQ(d.filterLists[0]->GetSelIndex(), 1);
  MechanismOptions.reaction = 0;
  DistributionSizes.secondaryReactions = 100;
  // The set is chosen on opening, so the changed mechanism needs a new dialog; d is no longer
  // valid from here on.
  TSecReactDlg& fragmentation = Open();
  EXPECT_EQ(fragmentation.modeText->GetText(), "FRAGMENTATION mode");
  EXPECT_EQ(fragmentation.dimensionList->GetText(), "128");
  EXPECT_EQ(fragmentation.fields[2]->GetText(), "6");
}

// A laptop's 1366 pixels at scale 2 leave 683 across: the dialog fits them beside its frame
// (16 pixels) and the bar it scrolls with up and down, so that it needs no bar across.
TEST_F(SecReactDlgTest, FitsTheWidthOfALaptopScreenAtScaleTwo) {
  TSecReactDlg& dialog = Open();
  // Shown first, so that the layout is done and width() is the real width.
  dialog.Dialog()->show();
  const int bar = dialog.Dialog()->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // The bar's width comes from the current style; with a bar of 15 pixels, for example, 683 - 16 -
  // 15 = 652 are left.
  EXPECT_LE(dialog.Dialog()->width(), 683 - 16 - bar);
}

TEST_F(SecReactDlgTest, TableButtonsFollowTheRows) {
  TSecReactDlg& d = Open();
  EXPECT_EQ(d.countText->GetText(), "0");
  // Without rows there is nothing to clear, save or plot. Apply is closed for another reason:
  // nothing has been edited yet.
  for (TButton* b : {d.clearButton, d.saveButton, d.coefficientPlotsButton, d.reducedPlotsButton})
    EXPECT_FALSE(b->IsWindowEnabled());
  EXPECT_FALSE(d.applyButton->IsWindowEnabled());
  AddRow(Celement(10, 12));
  // The row went into the table directly, which the dialog does not notice, so the update is asked
  // for by hand. Clear below updates the count and the buttons itself.
  d.UpdateButtons();
  EXPECT_EQ(d.countText->GetText(), "1");
  EXPECT_TRUE(d.saveButton->IsWindowEnabled());
  d.EvCommand(IDC_SECREACT_CLEAR);
  EXPECT_EQ(d.countText->GetText(), "0");
  EXPECT_FALSE(d.clearButton->IsWindowEnabled());
  EXPECT_EQ(sent, std::vector<int>{kCmMechanismRefresh});
}

TEST_F(SecReactDlgTest, CancelPutsTheModelBackAsAtTheLastApply) {
  TSecReactDlg& d = Open();
  d.modelList->SetSelIndex(0);
  d.EvCommand(IDC_SECREACT_MODEL);
  EXPECT_EQ(MechanismOptions.secondaryReactionCrossSection, 0) << "the model takes effect at once";
  EXPECT_TRUE(d.applyButton->IsWindowEnabled());
  d.EvCommand(win::IDCANCEL);
  // 2 is the value from the reset, with which the dialog opened; no Apply came in between.
  EXPECT_EQ(MechanismOptions.secondaryReactionCrossSection, 2);

  TSecReactDlg& again = Open();
  again.modelList->SetSelIndex(1);
  again.EvCommand(IDC_SECREACT_MODEL);
  // Apply moves the point to which Cancel returns: model 1 is applied and 0 only tried, so Cancel
  // gives 1, neither the tried 0 nor the 2 from before.
  again.EvCommand(IDC_SECREACT_APPLY);
  again.modelList->SetSelIndex(0);
  again.EvCommand(IDC_SECREACT_MODEL);
  again.EvCommand(win::IDCANCEL);
  EXPECT_EQ(MechanismOptions.secondaryReactionCrossSection, 1);
}

TEST_F(SecReactDlgTest, ApplySendsSetupChangedThenMechanismChangedOnlyForSwitchOrDimension) {
  TSecReactDlg& d = Open();
  d.EvCommand(IDC_SECREACT_APPLY);
  // Nothing was edited, so just the change of the set-up is announced. With the switch changed,
  // the second Apply adds the change of mechanism after it.
  EXPECT_EQ(sent, std::vector<int>{kCmSetupChanged});
  sent.clear();
  d.switchBox->Check();
  d.makeDefaultBox->Check();
  d.EvCommand(IDC_SECREACT_SWITCH);
  d.EvCommand(IDC_SECREACT_APPLY);
  EXPECT_EQ(sent, (std::vector<int>{kCmSetupChanged, kCmMechanismChanged}));
  EXPECT_EQ(TransportServices.secondaryReactionsOption, 1);
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultSecondaryReactions));
  // The box works once: Apply sets the bit and unchecks the box, so a later Apply does not mark
  // the section again unasked.
  EXPECT_EQ(d.makeDefaultBox->GetCheck(), BF_UNCHECKED);
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(SecReactDlgTest, NegativeFieldIsToldAndOkClosesAllTheSame) {
  TSecReactDlg& d = Open();
  // The bad field and the good one are treated separately: -3 is refused and the old 5 stays,
  // while the 9 beside it is stored.
  d.fields[0]->SetText("-3");
  d.fields[1]->SetText("9");
  d.EvCommand(win::IDOK);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "Values should be not negative!");
  EXPECT_EQ(messages_.Messages()[0].caption, "Check cells!");
  EXPECT_EQ(SecondaryReactionSettings.fragmentation.nDeltaTop, 5);
  EXPECT_EQ(SecondaryReactionSettings.fragmentation.zDeltaTop, 9);
  // Written so that it also holds when the closed dialog has no widget any more, in which case
  // GetWidget answers null.
  EXPECT_FALSE(d.GetWidget() && d.GetWidget()->isVisible());
}

TEST_F(SecReactDlgTest, SavedReducedFileAndItsFailure) {
  TemporaryFolder folder;
  AddRow(Celement(10, 12));
  TSecReactDlg& d = Open();
  win::ScriptedFileChoice files;
  const std::string path = (folder.Path() / "reduced.cs2").string();
  files.Answer(path);
  d.EvCommand(IDC_SECREACT_SAVE);
  std::ifstream file(path);
  std::string first;
  std::getline(file, first);
  EXPECT_EQ(first, "! Reduced cross sections = Calculated CS with SecondaryReactions");
  EXPECT_EQ(d.GetSavedFileName(), path);
  EXPECT_TRUE(messages_.Messages().empty());

  // The folder "absent" is never created, so opening the file fails and the system's reason ends
  // up in the message, after the path.
  const std::string absent = (folder.Path() / "absent" / "reduced.cs2").string();
  files.Answer(absent);
  d.EvCommand(IDC_SECREACT_SAVE);
  // The successful save before left no message, so the one counted here belongs to the failure.
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "error: open file\n" + absent + "\nNo such file or directory");
}

// "Calculate down to Z=1" on a small line (40Ar on 9Be, the chart up to Z 20).
class SecReactCalculateTest : public SecondaryReactionsLine {
 protected:
  // The line comes first and the tables and the dialog are built on it; TearDown goes the other
  // way. The notifier does nothing, because these tests look at the table and the messages, not at
  // the ids sent.
  void SetUp() override {
    SecondaryReactionsLine::SetUp();
    CreateSecondaryReactionTables();
    dialog_ = std::make_unique<TSecReactDlg>(nullptr, SettingsNotifier([](int) {}));
    ASSERT_TRUE(dialog_->Create());
  }
  void TearDown() override {
    // The simulated key is removed first, and the stop flag and the record of runs are cleared
    // before the line goes, so that a stopped or refused calculation has no effect on the next
    // test.
    win::SetEscapeKeyPoller({});
    dialog_.reset();
    StopRequested = false;
    ResetCalculationRuns();
    SecondaryReactionsLine::TearDown();
  }
  // Presses the button and answers how many values the dialog then says are in memory.
  std::string Calculate() {
    // The command returns when the calculation has ended, so the text read next is already its
    // result. "0" stands for a calculation that was stopped or refused.
    dialog_->EvCommand(IDC_SECREACT_CALCULATE);
    return dialog_->countText->GetText();
  }

  win::ScriptedMessageBox messages_;
  std::unique_ptr<TSecReactDlg> dialog_;
};

TEST_F(SecReactCalculateTest, AStopLeftFromAnEarlierCommandDoesNotVoidTheCalculation) {
  StopRequested = true;  // an Esc that went to no calculation
  // The calculation goes through many nuclei; the one selected beforehand, 34S (Z = 16, N = 18),
  // has to be selected again afterwards.
  CurrentNucleus = Creglage(16, 18);
  EXPECT_NE(Calculate(), "0");
  EXPECT_TRUE(CurrentNucleus.IsSameNuclide(Celement(16, 18))) << "the chart stays where the user left it";
  EXPECT_GT(SecondaryReactionTable->GetCount(), 0);
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_FALSE(StopRequested);
}

TEST_F(SecReactCalculateTest, AStopInTheCalculationIsToldAndLeavesNoValues) {
  // Esc counts as pressed at each look, so the calculation is stopped at its first one.
  win::SetEscapeKeyPoller([] { return true; });
  EXPECT_EQ(Calculate(), "0");
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].caption, "Stopped");
  EXPECT_EQ(messages_.Messages()[0].text,
            "The calculation of the secondary reactions was stopped: the values in memory are cleared.");
  // The flag has to be cleared at the end as well as at the start, or the stop would reach
  // whatever calculation runs next.
  EXPECT_FALSE(StopRequested) << "the stop belonged to this calculation only";
}

// The Esc that stops the calculation is the calculation's alone: the dialog stays open with the
// edits not yet applied.
TEST_F(SecReactCalculateTest, EscStopsTheCalculationAndKeepsTheDialogWithItsEdits) {
  InstallGuiServices();
  {
    // Lives in an inner block, so it is gone before the GUI services under it are uninstalled. The
    // stop is recorded here and not in messages_.
    win::ScriptedMessageBox messages;  // over the GUI's message boxes
    QDialog* window = dialog_->Dialog();
    window->show();
    dialog_->fields[0]->SetText("7");
    // Posted, not sent: the key waits in the queue until events are next handled, which happens
    // during the calculation started below. Sent at once, it would reach the dialog before that
    // calculation began. The queue owns the event and deletes it.
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    EXPECT_EQ(Calculate(), "0");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].caption, "Stopped");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(dialog_->fields[0]->GetText(), "7");
    // Apply is still open, so the edited 7 counts as not yet applied: the calculation has neither
    // stored nor dropped it.
    EXPECT_TRUE(dialog_->applyButton->IsWindowEnabled());
  }
  UninstallGuiServices();
}

TEST_F(SecReactCalculateTest, RefusedInsideARunningCalculation) {
  // Stands for a calculation in progress as long as it lives, which is to the end of the test; the
  // button must then refuse to start a second one.
  const CalculationRun running;
  // The button is pressed while the outer calculation listens for Esc, the time in which events,
  // and so a click, can arrive.
  win::ListenForEscapeKeyDuring([this] { EXPECT_EQ(Calculate(), "0"); });
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, kCalculationRunningText);
  EXPECT_EQ(SecondaryReactionTable->GetCount(), 0);
}

// With ORSO_DIALOG_PICTURES naming a folder, the dialogs are saved there as PNG files.
TEST(SecondaryReactionDialogPictures, Dialogs) {
  const char* folder = std::getenv("ORSO_DIALOG_PICTURES");
  if (!folder) GTEST_SKIP() << "ORSO_DIALOG_PICTURES not set";
  // An ASSERT may stand here because the lambda returns nothing. It leaves only the lambda, so a
  // dialog that can't be created costs its own picture and the others are still taken.
  const auto save = [folder](TDialog& dialog, const std::string& name) {
    ASSERT_TRUE(dialog.Create());
    QDialog* window = dialog.Dialog();
    window->adjustSize();
    window->show();
    EXPECT_TRUE(window->grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png")));
  };
  TSecReactDlg reactions(nullptr, SettingsNotifier([](int) {}));
  save(reactions, "secondary_reactions");
  TSecondaryTargetDlg material(nullptr, SettingsNotifier([](int) {}));
  save(material, "material_production");
  TCSfileDlg list(nullptr, SettingsNotifier([](int) {}));
  save(list, "user_cross_sections");
  // Declared before the dialog that is given it, so it is destroyed after that dialog.
  CsevStatistics statistics;
  TEvapCalcFileDlg initialSet(nullptr, statistics);
  save(initialSet, "evaporation_initial_set");
}

}  // namespace
