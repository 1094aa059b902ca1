// The peak, chart-background, lin/log and envelope option dialogs.

#include "plot/dialogs/PlotOptionDlgs.h"

#include <gtest/gtest.h>

#include "platform/owl/ScriptedColorChoice.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/pane/PlotPane.h"
#include "settings/MechanismOptions.h"
#include "settings/ProgramSettings.h"
#include "tests/support/DialogPictures.h"
#include "tests/support/DialogTesting.h"

namespace {

TEST(EditPeakDlg, NameIsKeptToThirtyNineCharacters) {
  PanePeak peak;
  peak.label = "12";
  peak.name = "old";
  TEditPeakDlg dialog(nullptr, peak);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.numberText->GetText(), "12");
  EXPECT_EQ(dialog.availableBox->GetCheck(), BF_CHECKED);
  dialog.nameEdit->SetText(std::string(60, 'p'));
  Click(dialog.availableBox);
  dialog.CmOk();
  EXPECT_EQ(peak.name, std::string(39, 'p'));
  EXPECT_FALSE(peak.good);
}

TEST(EditPeakDlg, ANameWithACommaIsRefusedAndThePeakKeepsItsName) {
  PanePeak peak;
  peak.name = "old";
  TEditPeakDlg dialog(nullptr, peak);
  ASSERT_TRUE(dialog.Create());
  const win::ScriptedMessageBox messages;
  dialog.nameEdit->SetText("Ca40,41");
  dialog.CmOk();
  EXPECT_EQ(peak.name, "old");
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_NE(messages.Messages()[0].text.find("comma"), std::string::npos);
  dialog.nameEdit->SetText("Ca40 41");
  dialog.CmOk();
  EXPECT_EQ(peak.name, "Ca40 41");
}

TEST(TableOfNuclidesOptDlg, CancelAfterChoosingAColourKeepsTheOldColour) {
  ResetProgramSettings();
  ScriptedColorChoice colours;
  colours.Answer(TColor(1, 2, 3));
  bool background = false;
  TTableOfNuclidesOptDlg dialog(nullptr, background);
  EXPECT_EQ(RunModal(dialog, [&] {
              dialog.ChooseColour();
              EXPECT_EQ(dialog.colourSwatch->GetColor(), TColor(1, 2, 3));
              Click(dialog.backgroundBox);
              dialog.CmCancel();
            }),
            win::IDCANCEL);
  EXPECT_EQ(ProgramSettings.chartBackground, 15658734u);
  EXPECT_FALSE(background);
}

TEST(TableOfNuclidesOptDlg, OkStoresTheColourAndTheSwitch) {
  ResetProgramSettings();
  ScriptedColorChoice colours;
  colours.Answer(TColor(1, 2, 3));
  bool background = false;
  TTableOfNuclidesOptDlg dialog(nullptr, background);
  ASSERT_TRUE(dialog.Create());
  dialog.ChooseColour();
  Click(dialog.backgroundBox);
  dialog.CmOk();
  EXPECT_EQ(ProgramSettings.chartBackground, TColor(1, 2, 3).GetValue());
  EXPECT_TRUE(background);
  ResetProgramSettings();
}

TEST(PlotLinLogDlg, OkWithoutAChangeLeavesBothFlags) {
  TMyPlot pane(nullptr);
  pane.xLog = true;
  pane.yLog = false;
  {
    TPlotLinLogDlg dialog(nullptr, nullptr, pane);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.xLogButton->GetCheck(), BF_CHECKED);
    EXPECT_EQ(dialog.yLinButton->GetCheck(), BF_CHECKED);
    dialog.CmOk();
  }
  EXPECT_TRUE(pane.xLog);
  EXPECT_FALSE(pane.yLog);
  TPlotLinLogDlg dialog(nullptr, nullptr, pane);
  ASSERT_TRUE(dialog.Create());
  Click(dialog.yLogButton);
  dialog.CmOk();
  EXPECT_TRUE(pane.yLog);
  EXPECT_TRUE(pane.xLog);
}

TEST(MatrixEnvelopeDlg, DefaultsShowTheFirstChoicesAndPlotTakesTheChanges) {
  MechanismOptions = MechanismOptionsRecord{};
  TMatrixEnvelopeDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  const auto checked = [&](int id) { return dialog.ControlById<TRadioButton>(id)->IsChecked(); };
  EXPECT_TRUE(checked(IDC_ENVELOPE_COMPONENTS + 3));
  EXPECT_EQ(dialog.ControlById<TRadioButton>(IDC_ENVELOPE_COMPONENTS + 3)->GetText(), "X,X' && Y,Y'");
  EXPECT_TRUE(checked(IDC_ENVELOPE_MATRICES + 1));
  EXPECT_TRUE(checked(IDC_ENVELOPE_DIMENSION + 1));
  EXPECT_TRUE(checked(IDC_ENVELOPE_ELEMENTS + 1));
  EXPECT_EQ(dialog.ControlById<TRadioButton>(IDC_ENVELOPE_ELEMENTS + 1)->GetText(),
            "only Diagonal elements (AA', BB')");
  Click(dialog.ControlById<TRadioButton>(IDC_ENVELOPE_DIMENSION + 2));
  Click(dialog.lRowBox);
  Click(dialog.ControlById<TButton>(IDC_ENVELOPE_PLOT));
  EXPECT_EQ(MechanismOptions.envelopeView.dimension, 1);
  EXPECT_EQ(MechanismOptions.envelopeView.length, 1);
  EXPECT_EQ(MechanismOptions.envelopeView.plane, 2);
  MechanismOptions = MechanismOptionsRecord{};
}

TEST(PlotOptionDlgs, Pictures) {
  TMatrixEnvelopeDlg envelope(nullptr);
  DialogPicture(envelope, "matrix-envelope");
  bool background = true;
  TTableOfNuclidesOptDlg chart(nullptr, background);
  DialogPicture(chart, "chart-background");
}

}  // namespace
