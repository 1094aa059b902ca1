// The characteristic plot choices: only the chain types, the sums relabelled, the list of
// characteristics remembered and handed back in word 2, the "NZ chart" preset.

#include "plot/dialogs/CharacteristicPlotDlgs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>

#include "models/ConvolutionPlots.h"
#include "physics/Globals.h"
#include "plot/chains/TransmissionCharacteristics.h"
#include "separator/BlockLine.h"
#include "separator/CalcBlock.h"
#include "tests/support/DialogPictures.h"
#include "tests/support/DialogTesting.h"
#include "tests/transport/engine/FreshTransportState.h"

namespace {

// Setting the index from code does not make a QComboBox emit activated, which is kept for a user's
// choice. The signal is therefore emitted by hand so that the dialog reacts as it would to a real
// selection.
void Choose(TComboBox* list, int index) {
  list->Combo()->setCurrentIndex(index);
  list->Combo()->activated(index);
}

// The last choices live in globals that outlast each dialog. They are reset before and after every
// test, since a remembered characteristic or plot type would change what the next dialog
// preselects.
class CharacteristicPlotDlgsTest : public TransportLine {
 protected:
  void SetUp() override {
    TransportLine::SetUp();
    ResetCSPlotMemory();
    TransCharacteristicMemory = kInitialTransCharacteristic;
    ConvolutionCharacteristicMemory = 0;
  }
  void TearDown() override {
    ResetCSPlotMemory();
    TransCharacteristicMemory = kInitialTransCharacteristic;
    ConvolutionCharacteristicMemory = 0;
    TransportLine::TearDown();
  }
  // The dialogs take both records by reference and write their answers into them, so the tests
  // read results here after the dialog has run.
  CSPlotChoice choice{};
  CSPlotRequest request{};
};

}  // namespace

TEST_F(CharacteristicPlotDlgsTest, OnlyTheChainTypesCanBeChosen) {
  CSPlotMemory.plotType = kPlotSumOverZ;  // remembered from a cross-section plot
  TPlotCStransDlg dialog(nullptr, choice, request);
  DialogPicture(dialog, "PlotCStrans");
  EXPECT_EQ(dialog.GetCaption(), "Choose a Plot Type");
  ASSERT_EQ(dialog.typeButtons.size(), 9u);
  // Types up to kPlotIsospin + 1 are enabled and the later ones are not. The bound has to move if
  // a chain type is added.
  for (int type = 0; type < 9; ++type)
    EXPECT_EQ(dialog.typeButtons[static_cast<std::size_t>(type)]->IsWindowEnabled(), type <= kPlotIsospin + 1) << type;
  EXPECT_EQ(dialog.typeButtons[6]->GetText(), "sum(value); Z=const");
  EXPECT_EQ(dialog.typeButtons[8]->GetText(), "sum(value); N=const");
  // The remembered sum over Z is not on offer in this dialog, so the choice falls back to
  // isotopes.
  EXPECT_EQ(choice[kChoiceType], kPlotIsotopes);
  EXPECT_EQ(dialog.promptText->GetText(), "transmission characteristic to draw a plot");
}

TEST_F(CharacteristicPlotDlgsTest, TheColumnsOfTheRecordsAreListedFromTheRememberedOne) {
  TPlotCStransDlg dialog(nullptr, choice, request);
  ASSERT_TRUE(dialog.Create());
  // The list has one entry for each column of the block's records, so a new column appears here
  // without a change to the dialog.
  ASSERT_EQ(dialog.characteristicList->GetCount(), BlockLine.columnMap->GetCount());
  EXPECT_EQ(dialog.characteristicList->GetSelIndex(), 3);
  Choose(dialog.characteristicList, 2);
  EXPECT_EQ(dialog.characteristicList->GetText(), "02  Global ISOTOPE transmission for all reactions [%]");
  // The cross-section method and the transmission characteristic are remembered separately. OK
  // puts the chosen entry 2 into the request and TransCharacteristicMemory, while this 4 has to
  // survive.
  CSPlotMemory.method = 4;  // a cross-section method chosen elsewhere
  dialog.CmOk();
  EXPECT_EQ(request[kRequestMethod], 2);
  EXPECT_EQ(TransCharacteristicMemory, 2);
  EXPECT_EQ(CSPlotMemory.method, 4);
}

TEST_F(CharacteristicPlotDlgsTest, NZChartSelectsTheIsotoneMapAndEntryThree) {
  // Starting from 7 shows that the later selection of entry 3 comes from the button and not from
  // the remembered value.
  TransCharacteristicMemory = 7;
  TPlotCStransDlg dialog(nullptr, choice, request);
  ASSERT_TRUE(dialog.Create());
  Click(dialog.chartButton);
  EXPECT_EQ(choice[kChoiceType], kPlotIsotones);
  EXPECT_EQ(CSPlotMemory.Dimension, 1);
  EXPECT_EQ(dialog.characteristicList->GetSelIndex(), 3);
  dialog.CmOk();
  EXPECT_EQ(request[kRequestMethod], 3);
  EXPECT_EQ(request[kRequestUpper], 200);
}

TEST_F(CharacteristicPlotDlgsTest, TheConvolutionCharacteristicChosenLastIsPreselected) {
  {
    TPlotCS_VelocityConvolution_Dlg dialog(nullptr, choice, request);
    DialogPicture(dialog, "PlotCS_VelocityConvolution");
    EXPECT_EQ(dialog.GetCaption(), "Fragment momentum distribution :  <Convolution> method");
    ASSERT_EQ(dialog.characteristicList->GetCount(), 10);
    // Labels count from 1 while the request carries the list index, so entry 0 reads "01" and
    // entry 9 reads "10".
    EXPECT_EQ(dialog.characteristicList->GetText(), "01 :   v/v0: mean");
    EXPECT_EQ(dialog.promptText->GetText(), "Convolution method characteristic to draw a plot");
    EXPECT_FALSE(dialog.typeButtons[kPlotMeanNOverZ]->IsWindowEnabled());
    Choose(dialog.characteristicList, 9);
    EXPECT_EQ(dialog.characteristicList->GetText(), "10 :   tau");
    dialog.CmOk();
    EXPECT_EQ(request[kRequestMethod], 9);
  }
  // A fresh request is used so that the preselected 9 cannot come from the answer stored in the
  // first one.
  CSPlotRequest next{};
  TPlotCS_VelocityConvolution_Dlg again(nullptr, choice, next);
  ASSERT_TRUE(again.Create());
  EXPECT_EQ(again.characteristicList->GetSelIndex(), 9);
}

TEST_F(CharacteristicPlotDlgsTest, TheConvolutionAnalysisTakesTheAnswersOfTheDialog) {
  // The dialog is created inside ChooseConvolutionAnalysis, so the test has no object to work on.
  // The handler finds the controls by button text and widget type instead, and has to be
  // registered before the call.
  OnNextModal([](QDialog& dialog) {
    QAbstractButton* chart = nullptr;
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
      if (button->text() == "NZ chart") chart = button;
    ASSERT_NE(chart, nullptr);
    chart->click();
    // The combo boxes are not told apart: each one found is set to entry 4, and the characteristic
    // list is the one that shows up as quantity.
    for (QComboBox* list : dialog.findChildren<QComboBox*>()) {
      list->setCurrentIndex(4);
      list->activated(4);
    }
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
      if (button->text() == "Ok") button->click();
  });
  ConvolutionAnalysisChoice analysis;
  ASSERT_TRUE(ChooseConvolutionAnalysis(nullptr, analysis));
  // The NZ chart preset gives a two-dimensional plot over the full range, 0 to 200, with isotones
  // as the constant axis. The analysis reports 2 here, where the transmission dialog's preset
  // leaves CSPlotMemory.Dimension at 1.
  EXPECT_EQ(analysis.dimension, 2);
  EXPECT_EQ(analysis.constantAxis, kPlotIsotones);
  EXPECT_EQ(analysis.first, 0);
  EXPECT_EQ(analysis.last, 200);
  EXPECT_EQ(analysis.quantity, 4);
  // Cancel is reported through the return value, so a caller has to test it before using the
  // analysis.
  OnNextModal([](QDialog& dialog) { dialog.reject(); });
  EXPECT_FALSE(ChooseConvolutionAnalysis(nullptr, analysis));
}
