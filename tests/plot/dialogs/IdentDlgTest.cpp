// The cell-label dialogs driven headless: the style dialog's lists and radios, Quit keeping the
// pane's record, the border swatch following its box, and "Make it default" writing the
// program INI file that a fresh start reads back.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "documents/startup/ProgramSettingsFile.h"
#include "platform/owl/ScriptedColorChoice.h"
#include "plot/dialogs/IdentDlg.h"
#include "plot/pane/PlotPane.h"
#include "tests/documents/startup/StartupFixture.h"
#include "tests/support/ParamCases.h"

namespace {

// Runs the dialog modally; the script runs inside its loop and must close it.
int RunModalWith(TDialog& dialog, const std::function<void()>& script) {
  // A zero timer only queues the script; it fires once Execute has started its event loop. It has
  // to be queued first, because Execute blocks until the dialog closes.
  QTimer::singleShot(0, script);
  return dialog.Execute();
}

// One style and the items its three lists must select. Each list starts at step -3, so the item is
// the step plus 3: a height of -3 gives item 0, a width of 6 gives item 9 and a shift of 1 gives
// item 4.
struct StepCase {
  const char* name;
  CellLabelStyle style;
  int heightItem, widthItem, shiftItem;
};
PRINT_CASE_AS_NAME(StepCase)

const StepCase kStepCases[] = {
    {"lowestHeightFirstItem", {0, -3, 0, 0, 0, 1, 0, 0}, 0, 3, 3},
    {"highestWidthLastItem", {6, 0, 0, 0, 0, 1, 0, 0}, 3, 9, 3},
    {"shiftOfOne", {0, 0, 0, 0, 0, 1, 0, 1}, 3, 3, 4},
};

class IdentOptionSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(IdentOptionSteps, ListsSelectTheStepOfTheStyle) {
  // The dialog is handed a modifiable style, so each case works on its own copy of the constant
  // parameter.
  CellLabelStyle style = GetParam().style;
  TIdentOptionDlg dialog(nullptr, style, "Option: Identification");
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.heightList->GetCount(), 10);
  EXPECT_EQ(dialog.heightList->GetSelIndex(), GetParam().heightItem);
  EXPECT_EQ(dialog.widthList->GetSelIndex(), GetParam().widthItem);
  EXPECT_EQ(dialog.shiftList->GetSelIndex(), GetParam().shiftItem);
  EXPECT_EQ(dialog.GetCaption(), "Option: Identification");
}

INSTANTIATE_TEST_SUITE_P(Dialog, IdentOptionSteps, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IdentOptionDlg, OkWritesEveryFieldOfTheStyle) {
  CellLabelStyle style;
  TIdentOptionDlg dialog(nullptr, style, "x");
  ASSERT_TRUE(dialog.Create());
  // The test clears one radio and checks another itself, so the outcome does not rest on SetCheck
  // clearing the rest of the group.
  dialog.showButtons[1]->SetCheck(BF_UNCHECKED);
  dialog.showButtons[2]->SetCheck(BF_CHECKED);
  dialog.colourButtons[0]->SetCheck(BF_UNCHECKED);
  dialog.colourButtons[5]->SetCheck(BF_CHECKED);
  dialog.boldBox->Check();
  // Items map back to steps by subtracting 3: item 9 is a height of +6, item 0 a width of -3 and
  // item 5 a shift of +2.
  dialog.heightList->SetSelIndex(9);
  dialog.widthList->SetSelIndex(0);
  dialog.shiftList->SetSelIndex(5);
  dialog.CmOk();
  // The initialiser is positional, with width before height, so -3 is the width and 6 the height.
  const CellLabelStyle expected{-3, 6, 0, 1, 0, 2, 5, 2};
  EXPECT_EQ(style.width, expected.width);
  EXPECT_EQ(style.height, expected.height);
  EXPECT_EQ(style.bold, 1);
  EXPECT_EQ(style.showMode, 2);
  EXPECT_EQ(style.colourMode, 5);
  EXPECT_EQ(style.verticalShift, 2);
}

TEST(IdentStyleSummary, ReadsAsTheDialogShowsIt) {
  // Width comes first here but second in the text, and zero or positive steps are printed with a
  // plus sign.
  const CellLabelStyle style{-2, 1, 1, 0, 0, 1, 3, 0};
  EXPECT_EQ(CellLabelStyleSummary(style),
            "Height   : +1\nWidth    : -2\nItalic      : Yes\nBold      : no\nULine    : no\n"
            "Show     : If good seen\nColor     : White+Shading\nVertShift : +0\n");
}

// Runs each test inside the fixture's user and installation folders, so the INI file is read and
// written there. The scripted colour choice lives as long as the test and answers in place of a
// colour dialog.
class IdentDlgTest : public StartupFolders {
 protected:
  void SetUp() override {
    StartupFolders::SetUp();
    EnterUserAndInstallationFolders();
  }
  ScriptedColorChoice colours_;
};

TEST_F(IdentDlgTest, QuitAfterEditingAStyleLeavesThePaneUnchanged) {
  TMyPlot pane(nullptr);
  pane.labelOptions.identification.bold = 0;
  const CellLabelOptions before = pane.labelOptions;
  TIdentDlg dialog(nullptr, pane.labelOptions);
  const int result = RunModalWith(dialog, [&] {
    // In the style dialog: "Bold" checked, then its "Ok".
    QTimer::singleShot(0, [] {
      // The clicks are queued before EditStyle is called, since that call returns only when the
      // style dialog has closed. When they run, the style dialog is the topmost modal widget. The
      // test holds no pointer to it, so its buttons are found by caption.
      QWidget* style = QApplication::activeModalWidget();
      ASSERT_NE(style, nullptr);
      for (QAbstractButton* button : style->findChildren<QAbstractButton*>())
        if (button->text() == "Bold") button->click();
      for (QPushButton* button : style->findChildren<QPushButton*>())
        if (button->text() == "Ok") button->click();
    });
    dialog.EditStyle(false);
    EXPECT_NE(dialog.identSummary->GetText().find("Bold      : Yes"), std::string::npos)
        << "the summary shows the working copy";
    dialog.CmCancel();
  });
  EXPECT_EQ(result, win::IDCANCEL);
  EXPECT_EQ(pane.labelOptions.identification.height, before.identification.height);
  EXPECT_EQ(pane.labelOptions.drawGrids, before.drawGrids);
}

TEST_F(IdentDlgTest, BorderSwatchFollowsItsBoxAndTakesTheChosenColour) {
  CellLabelOptions options;
  options.drawCellBorders = 1;
  TIdentDlg dialog(nullptr, options);
  ASSERT_TRUE(dialog.Create());
  // A control counts as visible only while its window is shown, so Create alone would not do for
  // the checks below.
  dialog.Show();
  EXPECT_TRUE(dialog.borderSwatch->IsWindowVisible());
  dialog.cellBordersBox->Button()->click();
  EXPECT_FALSE(dialog.borderSwatch->IsWindowVisible());
  EXPECT_EQ(dialog.Working().drawCellBorders, 0);

  // The answer must be in place before the choice is opened, because ChooseBorderColour asks for
  // it during the call.
  colours_.Answer(TColor(10, 20, 30));
  dialog.ChooseBorderColour();
  EXPECT_EQ(dialog.Working().borderColour, TColor(10, 20, 30).GetValue());
  EXPECT_EQ(dialog.borderSwatch->GetColor(), TColor(10, 20, 30));
}

TEST_F(IdentDlgTest, MakeItDefaultWritesTheIniThatAFreshStartGivesNewPanes) {
  CellLabelOptions options;
  TIdentDlg dialog(nullptr, options);
  ASSERT_TRUE(dialog.Create());
  dialog.allSecondsButton->SetCheck(BF_CHECKED);
  dialog.unitsButton->SetCheck(BF_UNCHECKED);
  dialog.gridsBox->Uncheck();
  dialog.makeDefaultBox->Check();
  dialog.CmOk();
  EXPECT_EQ(options.halfLifeUnits, 0);
  EXPECT_EQ(options.drawGrids, 0);

  // The defaults in memory are reset before the file is read; otherwise the new pane could get its
  // zeros from what CmOk left behind rather than from the INI file.
  ResetDefaultCellLabelOptions();
  ReadProgramSettingsFile(UserIniPath());
  TMyPlot pane(nullptr);
  EXPECT_EQ(pane.labelOptions.halfLifeUnits, 0);
  EXPECT_EQ(pane.labelOptions.drawGrids, 0);
}

TEST_F(IdentDlgTest, MissingValuesSectionGivesSmallItalicValueLabels) {
  // The file has an identification section only. Its width of 1 must be taken over, while the
  // value labels fall back to -2, -2 and italic.
  Write(UserFolder(), "zidova.ini", "[RDG_Ident]\nWidth=1\n");
  ReadProgramSettingsFile(UserIniPath());
  TMyPlot pane(nullptr);
  EXPECT_EQ(pane.labelOptions.values.width, -2);
  EXPECT_EQ(pane.labelOptions.values.height, -2);
  EXPECT_EQ(pane.labelOptions.values.italic, 1);
  EXPECT_EQ(pane.labelOptions.identification.width, 1);
}

}  // namespace
