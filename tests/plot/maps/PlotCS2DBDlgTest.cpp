// The database-plot dialog: lists and texts by kind, the "All methods" rule, the difference
// and colour-source rules, the ISO and ISOLIST files, the confirmed and remembered answers.

#include "plot/dialogs/PlotCS2DBDlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <fstream>

#include "documents/startup/FileNameTable.h"
#include "models/FissionBarrierPlots.h"
#include "models/NuclideCodeTables.h"
#include "physics/FileNameEntries.h"
#include "platform/win/ScriptedFileChoice.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/support/DialogPictures.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// Drives the database-plot dialog by its kinds of plot, checking which lists, boxes and buttons it
// offers, and what OK writes back. Each dialog starts from two sources: the request array a test
// fills, and the global plot memories that keep earlier answers. Accepted answers return to both,
// so the fixture resets the globals around every test. It also points the user work folder at a
// temporary one, where the ISO and ISOLIST files are looked up under "bin".
class PlotCS2DBDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCSPlotMemory();
    DatabasePlotMemory = {};
    savedWork_ = UserWorkFolder();
    SetUserWorkFolder(folder_.Path().string());
    std::filesystem::create_directories(folder_.Path() / "bin");
    savedIso_ = FileNameText(kSlotIsoTableFile);
    savedList_ = FileNameText(kSlotDecayModeListFile);
    // Equal bounds mean a single chain, the condition under which the lists offer "All methods";
    // tests that need several chains widen the range themselves.
    CSPlotMemory.lower = CSPlotMemory.upper = 50;
  }
  void TearDown() override {
    SetFileNameText(kSlotIsoTableFile, savedIso_);
    SetFileNameText(kSlotDecayModeListFile, savedList_);
    SetUserWorkFolder(savedWork_);
    ResetCSPlotMemory();
    DatabasePlotMemory = {};
    // The external-colour test loads codes from its own ISO file into global tables, which would
    // otherwise carry over into later tests.
    ResetNuclideCodeTables();
  }
  // A code file with one row: Z = 1 has codes 1 at N = 0..2.
  std::string WriteIso(const std::string& name) {
    const std::filesystem::path path = folder_.Path() / "bin" / name;
    // Rows count from Z = 0 and characters from N = 0, so the leading "0" line is needed to put
    // "111" on Z = 1. The unnamed stream closes at the end of the statement, so the file is
    // complete before a dialog reads it.
    std::ofstream(path) << "0\n111\n";
    return path.string();
  }

  CSPlotChoice choice{};
  CSPlotRequest request{};
  TemporaryFolder folder_;

 private:
  std::string savedWork_, savedIso_, savedList_;
};

std::string Entry(TComboBox* list, int index) { return list->Combo()->itemText(index).toStdString(); }
// A simulated click emits the button's clicked signal as a user's would, so the dialog's own
// reaction runs, not just a change of state.
void Check(TRadioButton* button) { button->Button()->click(); }

}  // namespace

TEST_F(PlotCS2DBDlgTest, PropertyKindOffersAllMethodsForOneChainOnly) {
  TPlotCS2DB_Dlg dialog(nullptr, kDatabasePlotProperties, choice, request);
  DialogPicture(dialog, "PlotCS2DB_properties");
  EXPECT_EQ(dialog.Dialog()->windowTitle().toStdString(), "Choose a Plot Type");
  EXPECT_EQ(dialog.typeButtons.size(), 5u);
  ASSERT_EQ(dialog.firstList->GetCount(), 6);
  EXPECT_EQ(Entry(dialog.firstList, 5), "All methods");
  EXPECT_EQ(dialog.checkBox->GetCheck(), BF_CHECKED);  // remembered 1 for the properties
  EXPECT_EQ(dialog.secondList->GetSelIndex(), 2);
  EXPECT_FALSE(dialog.secondList->IsWindowVisible());
  // Selects "All methods", the entry about to vanish. With 50 to 52 there is more than one chain,
  // the list shrinks from 6 to 5, and the selection must move from index 5 to the last one left,
  // 4.
  dialog.firstList->SetSelIndex(5);
  Type(dialog.upperEdit, "52");
  EXPECT_EQ(dialog.firstList->GetCount(), 5);
  EXPECT_EQ(dialog.firstList->GetSelIndex(), 4);
  Type(dialog.upperEdit, "50");
  EXPECT_EQ(dialog.firstList->GetCount(), 6);
  // The difference mode removes it again and shows the second list.
  Check(dialog.differenceButton);
  // The choice reaches the request at the click, without waiting for OK.
  EXPECT_EQ(request[kDbRequestDifference], 1);
  EXPECT_EQ(dialog.firstList->GetCount(), 5);
  EXPECT_TRUE(dialog.secondList->IsWindowVisible());
}

TEST_F(PlotCS2DBDlgTest, HalfLifeKindSwitchesBetweenItsTwoLists) {
  request[kDbRequestCheckBox] = 0;
  TPlotCS2DB_Dlg dialog(nullptr, kDatabasePlotHalfLives, choice, request);
  DialogPicture(dialog, "PlotCS2DB_halflives");
  EXPECT_EQ(dialog.oneSetButton->DeclaredText(), "Exper,Beta,Alpha,Proton");
  EXPECT_EQ(dialog.checkBox->DeclaredText(), "Include \"unbound\" isotopes");
  EXPECT_TRUE(dialog.firstList->IsWindowVisible());
  EXPECT_EQ(dialog.secondList->GetCount(), 4);
  // The difference mode swaps the lists: the first is hidden, and the second grows from 4 entries
  // to 5 because "All methods" joins it for the single chain.
  Check(dialog.differenceButton);
  EXPECT_FALSE(dialog.firstList->IsWindowVisible());
  EXPECT_TRUE(dialog.secondList->IsWindowVisible());
  ASSERT_EQ(dialog.secondList->GetCount(), 5);
  EXPECT_EQ(Entry(dialog.secondList, 4), "All methods");
}

TEST_F(PlotCS2DBDlgTest, AHiddenCheckBoxLeavesItsWordAlone) {
  // This word is input and output at once: the special value hides the box, and OK must hand it
  // back unchanged instead of writing a check state over it.
  request[kDbRequestCheckBox] = kDbCheckBoxHidden;
  TPlotCS2DB_Dlg dialog(nullptr, kDatabasePlotBarriers, choice, request);
  ASSERT_TRUE(dialog.Create());
  EXPECT_FALSE(dialog.checkBox->IsWindowVisible());
  EXPECT_EQ(RunModal(dialog, [&] { dialog.CmOk(); }), win::IDOK);
  EXPECT_EQ(request[kDbRequestCheckBox], kDbCheckBoxHidden);
}

TEST_F(PlotCS2DBDlgTest, ExternalColoursNeedBothFiles) {
  const std::string iso = WriteIso("chart.iso");
  SetFileNameText(kSlotIsoTableFile, "chart.iso");
  SetFileNameText(kSlotDecayModeListFile, "missing.isolist");
  // Dimension 1 selects the map and colour source 1 the external files; both are set before the
  // dialog is built because it takes its starting state from these memories.
  CSPlotMemory.Dimension = 1;
  DatabasePlotMemory.colourSource = 1;
  TPlotCS2DB_Dlg dialog(nullptr, kDatabasePlotProperties, choice, request);
  DialogPicture(dialog, "PlotCS2DB_external");
  EXPECT_TRUE(dialog.isoButton->IsWindowVisible());
  EXPECT_EQ(dialog.isoButton->GetText(), "chart.iso");
  win::ScriptedMessageBox messages;
  // Called directly, not through a modal run, because this OK is refused. The ISO file is read
  // first and succeeds, so the one message concerns the list file, and its caption shows the short
  // name resolved against the "bin" folder.
  dialog.CmOk();
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "Can't open ISOLIST-file!");
  EXPECT_EQ(messages.Messages()[0].caption, (folder_.Path() / "bin" / "missing.isolist").string());
  EXPECT_TRUE(dialog.Dialog()->isVisible() || dialog.Dialog()->result() != win::IDOK);
  EXPECT_EQ(GetIsoFileTableCodeZN(1, 2), 1);  // the ISO file was read

  // Choosing the list file (inside the bin folder) keeps it relative.
  const std::string list = (folder_.Path() / "bin" / "colours.isolist").string();
  std::ofstream(list) << "x \"Stable\" 0\n";
  win::ScriptedFileChoice files;
  // Queues the path that the file choice will return when the button is clicked. It is absolute,
  // yet only "colours.isolist" is stored, since the file lies in "bin".
  files.Answer(list);
  Click(dialog.isoListButton);
  EXPECT_EQ(FileNameText(kSlotDecayModeListFile), "colours.isolist");
  EXPECT_EQ(dialog.isoListButton->GetText(), "colours.isolist");
  // Drops the earlier refusal so that the emptiness check below covers the second OK alone.
  messages.Clear();
  EXPECT_EQ(RunModal(dialog, [&] { dialog.CmOk(); }), win::IDOK);
  EXPECT_TRUE(messages.Messages().empty());
  EXPECT_EQ(request[kDbRequestColourSource], 1);
}

TEST_F(PlotCS2DBDlgTest, OkRemembersTheAnswersOfTheKind) {
  TPlotCS2DB_Dlg dialog(nullptr, kDatabasePlotAlphaDecay, choice, request);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.firstList->GetCount(), 6);
  EXPECT_EQ(Entry(dialog.firstList, 4), "4 - Experimental half-lives");
  dialog.firstList->SetSelIndex(4);
  dialog.decayList->SetSelIndex(6);
  // The box starts unchecked for this kind, so one click turns it to the 1 expected below.
  Click(dialog.checkBox);
  EXPECT_EQ(RunModal(dialog, [&] { dialog.CmOk(); }), win::IDOK);
  EXPECT_EQ(request[kDbRequestFirstSet], 4);
  EXPECT_EQ(request[kDbRequestDecayFilter], 6);
  EXPECT_EQ(request[kDbRequestCheckBox], 1);
  EXPECT_EQ(DatabasePlotMemory.firstSet[kDatabasePlotAlphaDecay], 4);
  EXPECT_EQ(DatabasePlotMemory.decayFilter[kDatabasePlotAlphaDecay], 6);
  EXPECT_EQ(DatabasePlotMemory.checkBox[kDatabasePlotAlphaDecay], 1);
  // Answers are remembered per kind: index 4 stored for alpha decay leaves the properties entry at
  // 0.
  EXPECT_EQ(DatabasePlotMemory.firstSet[kDatabasePlotProperties], 0);
  EXPECT_EQ(DecayFilterName(6), "Alpha decay");
}

TEST_F(PlotCS2DBDlgTest, BarrierChainsFromTheDialog) {
  CSPlotMemory.plotType = kPlotIsotones;
  CSPlotMemory.axis = kAxisZ;
  CSPlotMemory.lower = 140;
  CSPlotMemory.upper = 146;
  CSPlotMemory.parity = kParityEven;
  DatabasePlotMemory.difference[kDatabasePlotBarriers] = 1;
  DatabasePlotMemory.firstSet[kDatabasePlotBarriers] = 3;
  DatabasePlotMemory.secondSet[kDatabasePlotBarriers] = 5;
  DatabasePlotMemory.decayFilter[kDatabasePlotBarriers] = 6;
  // Must be arranged beforehand, as the next call does not return until its dialog is answered.
  // The dialog is confirmed untouched, so the values checked below have travelled from the
  // memories through it into the chain choice.
  ConfirmNextModal();
  BarrierChainChoice chains;
  ASSERT_TRUE(ChooseBarrierChains(nullptr, chains));
  EXPECT_EQ(chains.chainKind, kPlotIsotones);
  EXPECT_EQ(chains.axisKind, kAxisZ);
  EXPECT_TRUE(chains.difference);
  EXPECT_EQ(chains.modelA, 3);
  EXPECT_EQ(chains.modelB, 5);
  EXPECT_EQ(chains.first, 140);
  // The even parity does not alter the bounds: 140 and 146 come through as entered, with the
  // parity beside them.
  EXPECT_EQ(chains.last, 146);
  EXPECT_EQ(chains.parity, kParityEven);
  EXPECT_EQ(chains.decayFilter, 6);
  EXPECT_EQ(chains.decayFilterName, "Alpha decay");
  // A cancelled dialog is reported as false, which tells the caller not to go on with the plot.
  CloseNextModal(false);
  EXPECT_FALSE(ChooseBarrierChains(nullptr, chains));
}
