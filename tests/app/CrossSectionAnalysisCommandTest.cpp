// The main window's abrasion-ablation parameter analysis from its menu item to its files: the
// dialog it opens, the log and statistics files in the results folder (named after the
// document), and a file that cannot be made.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "documents/commands/DocumentState.h"
#include "documents/startup/FileNameTable.h"
#include "models/CSfile.h"
#include "platform/owl/Application.h"
#include "plot/window/OpenPlotWindows.h"
#include "settings/EvaporationSettings.h"
#include "settings/MechanismOptions.h"
#include "settings/OptimisationSettings.h"
#include "tests/app/AppFixture.h"
#include "tests/support/DialogTesting.h"

namespace {

// Runs the analysis on a small prepared case, either through the menu command or by calling the
// main window's method. The analysis opens a modal dialog, so a test queues what is to be done in
// it before starting the command, and checks messages and files after the command returns.
// Settings, cross-section list and file names are shared program state: the fixture fills them
// after the program has started, and the files are looked for under the names in the file-name
// table.
constexpr int kCmUserCrossSectionAnalysis = 19036;

// A file that cannot be opened gives an empty text, so the header checks fail for a missing file
// as well.
std::string FileText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Finds the button by its label, so the test needs no control id; a changed label would leave the
// dialog without a click.
void ClickMakeAnalysis(QDialog& dialog) {
  for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
    if (button->text() == "Make Analysis") button->click();
}

class CrossSectionAnalysisCommand : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    frame_ = Start();
    ASSERT_NE(frame_, nullptr);
    // Drops whatever was said during the start, so that the message counts in the tests belong to
    // the analysis alone.
    box_->Clear();
    // The four conditions hold; one grid point of the abrasion stage alone (no model run).
    MechanismOptions.reaction = 0;
    MechanismOptions.crossSectionModel = 0;
    MechanismOptions.crossSectionFromFile = 1;
    EvaporationSettings.calculateAblation = 0;
    UserCrossSectionList.AddRow(Celement(6, 6), 10.0, 0.0, 0);
    UserCrossSectionList.AddRow(Celement(6, 7), 20.0, 0.0, 0);
    DataFitSettings.first = {10.0, 10.0, 1};
    DataFitSettings.second = {5.0, 5.0, 1};
    // Opening a file for writing does not make its folder, so the folder has to be there before
    // the logs are written.
    fs::create_directories(FileNameText(kSlotFitLogFolder));
  }
  void TearDown() override {
    CloseOpenPlotWindows();
    ResetDocumentState();
    ResetUserCrossSectionList();
    AppFixture::TearDown();
  }

  TFrameWindow* frame_ = nullptr;
};

TEST_F(CrossSectionAnalysisCommand, TheMenuItemOpensTheDialogAndCancelWritesNothing) {
  std::string title;
  OnNextModal([&title](QDialog& dialog) {
    title = dialog.windowTitle().toStdString();
    dialog.reject();
  });
  DispatchUserCommand(*frame_, kCmUserCrossSectionAnalysis);
  EXPECT_EQ(title, "User Cross-Section analysis using Abrasion-Ablation model");
  EXPECT_FALSE(fs::exists(fs::path(FileNameText(kSlotFitLogFolder)) / "ORSO_net.fit"));
  EXPECT_TRUE(box_->Messages().empty());
}

TEST_F(CrossSectionAnalysisCommand, WritesTheLogAndTheStatisticsIntoTheResultsFolder) {
  // Kept to show that the analysis leaves the program's own value as it was.
  const double energy = MechanismOptions.excitation.cModel.abrasionMean.c1;
  OnNextModal(ClickMakeAnalysis);
  Main()->CmUserCrossSectionAnalysis();
  // The abrasion stage alone leaves no model run to compare with: no map, and a word why.
  ASSERT_EQ(box_->Messages().size(), 1u);
  EXPECT_EQ(box_->Messages()[0].caption, "AA Fit");
  EXPECT_EQ(OpenPlotWindowCount(), 0);
  const fs::path folder = FileNameText(kSlotFitLogFolder);
  // rfind with position 0 matches only at the beginning: the column titles must open the file.
  EXPECT_EQ(FileText(folder / "ORSO_net.fit").rfind("N\tEnergy\tSigma\tNlocal\t", 0), 0u);
  EXPECT_EQ(FileText(folder / "ORSO_min.fit").rfind("model    minimum\tEnergy\tSigma\tmaximum\n", 0), 0u);
  EXPECT_DOUBLE_EQ(MechanismOptions.excitation.cModel.abrasionMean.c1, energy);
}

TEST_F(CrossSectionAnalysisCommand, ANamedDocumentNamesTheFiles) {
  DocumentState.unnamed = false;
  DocumentState.documentPath = (Home() / "run5.zad").string();
  CloseNextModal(false);
  Main()->CmUserCrossSectionAnalysis();
  // The folder and the extension of run5.zad are dropped and the endings added; the names are set
  // without Make Analysis being clicked.
  EXPECT_EQ(FileNameText(kSlotDataFitLog), "run5_net.fit");
  EXPECT_EQ(FileNameText(kSlotDataFitMinimumLog), "run5_min.fit");
}

TEST_F(CrossSectionAnalysisCommand, AFileThatCannotBeMadeIsReported) {
  // Only the second file gets an impossible path, in a folder that does not exist.
  SetFileNameText(kSlotDataFitMinimumLog, (Home() / "no such folder" / "x_min.fit").string());
  OnNextModal(ClickMakeAnalysis);
  Main()->CmUserCrossSectionAnalysis();
  ASSERT_EQ(box_->Messages().size(), 1u);
  EXPECT_EQ(box_->Messages()[0].text, "Error of file creation!\n" + (Home() / "no such folder" / "x_min.fit").string() +
                                          "\nNo such file or directory");
  EXPECT_EQ(box_->Messages()[0].caption, "AA Fit");
  // The first log could have been made, yet it must not be left behind when the other one fails.
  EXPECT_FALSE(fs::exists(fs::path(FileNameText(kSlotFitLogFolder)) / "ORSO_net.fit"));
}

}  // namespace
