// The dialog of the abrasion-ablation parameter analysis driven headless: the defaults it shows,
// the four conditions that disable "Make Analysis", the rules of the ranges, the local line
// taken from the plot choice and changed through its dialog, and the files chosen by "Browse".

#include <gtest/gtest.h>

#include <QRadioButton>

#include "commands/DataFitDlg.h"
#include "documents/startup/FileNameTable.h"
#include "models/AbrasionAblation.h"
#include "models/CSfile.h"
#include "physics/Globals.h"
#include "platform/win/ScriptedFileChoice.h"
#include "plot/chains/PlotChoice.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"
#include "settings/OptimisationSettings.h"
#include "tests/support/DialogTesting.h"

namespace {

// Checks the analysis dialog against the global records it reads and writes: DataFitSettings for
// the ranges and weights, CSPlotMemory for the local line, AbrasionRange for the lowest Z. The
// fixture puts the state back to its defaults and then builds a case in which all four conditions
// of the analysis hold; a test runs the dialog with a script on that case, or on a changed one,
// and checks the controls and records. The reset has to come first, since it would wipe the
// prepared case.
void ResetState() {
  ResetOptimisationSettings();
  ResetMakeDefaultMask();
  ResetMechanismOptions();
  ResetUserCrossSectionList();
  ResetCSPlotMemory();
  ResetAbrasionAblationRoute();
  ResetFileNameTable();
}

class DataFitDlgTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    FillFileNameTable();
    GlobalProjectile.SetNuclide(8, 10, 8);  // 18O
    SettingFragment = Creglage(6, 8);
    // Every condition holds.
    MechanismOptions.reaction = 0;
    MechanismOptions.crossSectionModel = 0;
    MechanismOptions.crossSectionFromFile = 1;
    // Both rows lie on Z = 6, the setting fragment's line. One row is too few: removing the second
    // fails condition 3.
    UserCrossSectionList.AddRow(Celement(6, 6), 10.0, 0.0, 0);
    UserCrossSectionList.AddRow(Celement(6, 7), 20.0, 0.0, 0);
    // One above the line's Z of 6, so that a run that lowers it can be seen.
    AbrasionRange.AbrasionLastZ = 7;
  }
  void TearDown() override { ResetState(); }

  // Runs the dialog with the script, then "Make Analysis"; true when that closed it.
  static bool MakeAnalysis(const std::function<void(TDataFitDlg&)>& script) {
    TDataFitDlg d(nullptr);
    return OkClosesAfter(d, [&] { script(d); });
  }
  static void Set(TDataFitDlg& d, int id, const std::string& text) { Type(d.ControlById<TEdit>(id), text); }
};

TEST_F(DataFitDlgTest, ShowsTheDefaultsAndTheLocalLineOfTheSettingFragment) {
  EXPECT_TRUE(MakeAnalysis([](TDataFitDlg& d) {
    EXPECT_EQ(ControlText(d, IDC_DATAFIT_E_MIN), "8.000");
    EXPECT_EQ(ControlText(d, IDC_DATAFIT_E_MAX), "16.000");
    EXPECT_EQ(ControlText(d, IDC_DATAFIT_E_POINTS), "9");
    EXPECT_EQ(ControlText(d, IDC_DATAFIT_S_MIN), "4.000");
    EXPECT_EQ(ControlText(d, IDC_DATAFIT_S_MAX), "10.000");
    EXPECT_EQ(ControlText(d, IDC_DATAFIT_S_POINTS), "13");
    EXPECT_EQ(ControlText(d, IDC_DATAFIT_WEIGHT1), "3.000");
    // The weight fields have consecutive ids, so + 2 is the third one.
    EXPECT_EQ(ControlText(d, IDC_DATAFIT_WEIGHT1 + 2), "0.500");
    EXPECT_EQ(d.ControlById<TCheckBox>(IDC_DATAFIT_DIVIDE)->GetCheck(), BF_CHECKED);
    EXPECT_EQ(ControlText(d, IDC_DATAFIT_LINE), "Z = 6");
    EXPECT_EQ(ControlText(d, IDC_DATAFIT_LOWEST_Z), "6");  // lowered to the line's Z
    EXPECT_EQ(ControlText(d, IDC_DATAFIT_LOG_FILE), "ORSO_net.fit");
    EXPECT_EQ(ControlText(d, IDC_DATAFIT_STATISTICS_FILE), "ORSO_min.fit");
    EXPECT_TRUE(d.ControlById<TControl>(win::IDOK)->IsWindowEnabled());
  }));
  EXPECT_EQ(CSPlotMemory.lower, 6);
  EXPECT_EQ(CSPlotMemory.upper, 6);
  EXPECT_EQ(AbrasionRange.AbrasionLastZ, 6);
  EXPECT_FALSE(IsMakeDefaultBitSet(kMakeDefaultDataFit));
  EXPECT_EQ(DataFitSettings.first.points, 9);
}

TEST_F(DataFitDlgTest, AFailedConditionDisablesTheAnalysisAndIsNamed) {
  struct Row {
    std::function<void()> spoil;
    int condition;
  };
  const Row rows[] = {
      {[] { MechanismOptions.reaction = 1; }, 1},
      {[] { MechanismOptions.crossSectionModel = 2; }, 2},
      {[] { UserCrossSectionList.Remove(Celement(6, 7), -1); }, 3},
      {[] { MechanismOptions.crossSectionFromFile = 0; }, 4},
  };
  for (const Row& row : rows) {
    // Each row needs a fresh case, or the spoiled conditions would add up and blur which one is
    // named. SetUp begins with the reset, so it can be called again.
    SetUp();
    row.spoil();
    EXPECT_EQ(FailedDataFitCondition(), row.condition);
    TDataFitDlg d(nullptr);
    RunModal(d, [&] {
      EXPECT_FALSE(d.ControlById<TControl>(win::IDOK)->IsWindowEnabled());
      EXPECT_EQ(ControlText(d, IDC_DATAFIT_ERROR),
                "Error! It is impossible to make analysis! See condition #" + std::to_string(row.condition));
      // The command is sent past the disabled button, so the handler has to refuse it itself. The
      // dialog is then still open and needs Cancel to end.
      d.EvCommand(win::IDOK);
      EXPECT_TRUE(d.Dialog()->isVisible());
      d.EvCommand(win::IDCANCEL);
    });
  }
}

TEST_F(DataFitDlgTest, RangesAreWidenedSwappedAndSinglePointsCollapse) {
  EXPECT_TRUE(MakeAnalysis([](TDataFitDlg& d) {
    // Equal ends with several points span no range, so 10 to 10 becomes 10 to 11.
    Set(d, IDC_DATAFIT_E_MIN, "10");
    Set(d, IDC_DATAFIT_E_MAX, "10");
    Set(d, IDC_DATAFIT_E_POINTS, "5");
    // The ends 9 and 3 are swapped to 3 and 9; zero points count as one, and a single point takes
    // the minimum for both ends, 3 and 3.
    Set(d, IDC_DATAFIT_S_MIN, "9");
    Set(d, IDC_DATAFIT_S_MAX, "3");
    Set(d, IDC_DATAFIT_S_POINTS, "0");
    Set(d, IDC_DATAFIT_WEIGHT1 + 3, "2.5");
    // 40 exceeds the projectile's Z of 8, and the stored value becomes 1, not 8.
    Set(d, IDC_DATAFIT_LOWEST_Z, "40");  // above the projectile
    Click(d.ControlById<TCheckBox>(IDC_DATAFIT_DIVIDE));
    Click(d.ControlById<TCheckBox>(IDC_DATAFIT_MAKE_DEFAULT));
  }));
  const DataFitSettingsRecord& r = DataFitSettings;
  EXPECT_DOUBLE_EQ(r.first.minimum, 10.0);
  EXPECT_DOUBLE_EQ(r.first.maximum, 11.0);
  EXPECT_EQ(r.second.points, 1);
  EXPECT_DOUBLE_EQ(r.second.minimum, 3.0);
  EXPECT_DOUBLE_EQ(r.second.maximum, 3.0);
  EXPECT_DOUBLE_EQ(r.coefficients[3], 2.5);
  EXPECT_EQ(r.divide, 0);
  EXPECT_EQ(AbrasionRange.AbrasionLastZ, 1);
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultDataFit));
}

TEST_F(DataFitDlgTest, ChangeTakesTheLineOfThePlotChoice) {
  CSPlotMemory.plotType = kPlotSumOverA;  // no chain: taken as isotopes
  CSPlotMemory.lower = 5;
  TDataFitDlg d(nullptr);
  RunModal(d, [&] {
    EXPECT_EQ(ControlText(d, IDC_DATAFIT_LINE), "Z = 5");
    // Registered beforehand, because CmChangeLocalLine does not return until the choice window is
    // closed.
    OnNextModal([](QDialog& choice) {
      const auto radios = choice.findChildren<QRadioButton*>();  // the plot types first
      ASSERT_GE(radios.size(), 2);
      radios[kPlotIsobars]->click();
      const auto edits = choice.findChildren<QLineEdit*>();
      ASSERT_EQ(edits.size(), 1);
      // Typing inserts at the cursor; with the old number selected, 12 replaces it.
      edits[0]->selectAll();
      QTest::keyClicks(edits[0], "12");
      for (QAbstractButton* button : choice.findChildren<QAbstractButton*>())
        if (button->text() == "Ok") button->click();
    });
    d.CmChangeLocalLine();
    EXPECT_EQ(ControlText(d, IDC_DATAFIT_LINE), "A = 12");
    d.EvCommand(win::IDCANCEL);
  });
  // The choice is stored once its own window is confirmed: the Cancel above does not take it back.
  EXPECT_EQ(CSPlotMemory.plotType, kPlotIsobars);
  EXPECT_EQ(CSPlotMemory.lower, 12);
  EXPECT_EQ(CSPlotMemory.upper, 12);
}

TEST_F(DataFitDlgTest, BrowseKeepsTheNameRelativeToTheResultsFolder) {
  win::ScriptedFileChoice files;
  const std::string folder = FileNameText(kSlotFitLogFolder);
  // The answers are used in order, the first for the log file and the second for the statistics
  // file.
  files.Answer(folder + "/run7_net.fit");
  files.Cancel();
  TDataFitDlg d(nullptr);
  RunModal(d, [&] {
    d.CmBrowseLog();
    d.CmBrowseStatistics();
    // The folder is cut off the first name; the cancelled choice leaves the default.
    EXPECT_EQ(ControlText(d, IDC_DATAFIT_LOG_FILE), "run7_net.fit");
    EXPECT_EQ(ControlText(d, IDC_DATAFIT_STATISTICS_FILE), "ORSO_min.fit");
    d.EvCommand(win::IDCANCEL);
  });
  ASSERT_EQ(files.Requests().size(), 2u);
  EXPECT_EQ(files.Requests()[0].data.filter, "Analysis log-file (*.fit)|*.fit|");
  EXPECT_EQ(files.Requests()[1].data.filter, "Statistics  (*.fit)|*.fit|");
}

}  // namespace
