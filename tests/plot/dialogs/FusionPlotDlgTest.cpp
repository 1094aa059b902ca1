// The fusion and fusion-fission plot dialogs: remembered answers, the points list, the residue
// and file controls, the excitation-function file name.

#include "plot/dialogs/FusionPlotDlg.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include "documents/startup/FileNameTable.h"
#include "physics/Globals.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/chains/FusionPlotChoice.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "tests/support/DialogPictures.h"
#include "tests/support/DialogTesting.h"

namespace {

// The activated signal is emitted by hand, because QComboBox does not send it when the index is
// set from code.
void Choose(TComboBox* list, int index) {
  list->Combo()->setCurrentIndex(index);
  list->Combo()->activated(index);
}

// Known fusion-fission quantities, counting the calls.
FusionFissionComputation CountingComputation(int& calls) {
  return [&calls](TWindow*, distribution2&) {
    ++calls;
    return FusionFissionQuantities{12.5, 41.25, 6.5, 800.0};
  };
}

// Answers are remembered in global memory between dialogs, so it is cleared on both sides of each
// test. The nucleus chooser is also global and is put back to an empty one in case a test
// installed its own.
class FusionPlotDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCSPlotMemory();
    ResetFusionPlotMemory();
  }
  void TearDown() override {
    ResetCSPlotMemory();
    ResetFusionPlotMemory();
    SetNucleusChooser({});
  }

  Celement residue{102, 152};  // 254No
  CSPlotChoice choice{};
  CSPlotRequest request{};
  // Slots 0 and 1 are the limits of the energy range, 180 to 260. The zeros are filled by the
  // fusion-fission dialog with its computed quantities.
  PlotEnergyRecord energies{180.0, 260.0, 0, 0, 0};
};

TEST_F(FusionPlotDlgTest, PointsListProposes16FirstThenTheLastChoice) {
  {
    TFusionPlotDlg dialog(nullptr, residue, choice, request, energies);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.pointsList->GetText(), "16");
    // The points list is usable only for an excitation function, so the energy dependence is
    // switched on before a number is chosen.
    Click(dialog.energyDependenceButton);
    Choose(dialog.pointsList, 4);
    dialog.CmOk();
  }
  EXPECT_EQ(ExcitationPointCount, 256);
  // The second dialog receives the same request, which already holds the first one's answers. The
  // number of points is not part of that check: it is kept in the global ExcitationPointCount.
  TFusionPlotDlg again(nullptr, residue, choice, request, energies);
  ASSERT_TRUE(again.Create());
  EXPECT_EQ(again.pointsList->GetText(), "256");
  EXPECT_EQ(again.energyDependenceButton->GetCheck(), BF_CHECKED);
}

TEST_F(FusionPlotDlgTest, NoResidualFunctionDisablesResidueAndFileControls) {
  TFusionPlotDlg dialog(nullptr, residue, choice, request, energies);
  ASSERT_TRUE(dialog.Create());
  // The two modes exclude each other: energy dependence enables the points list and disables the
  // edits that select a chain.
  Click(dialog.energyDependenceButton);
  EXPECT_FALSE(dialog.lowerEdit->IsWindowEnabled());
  EXPECT_TRUE(dialog.pointsList->IsWindowEnabled());
  // The controls form a ladder: a residual function enables the residue button and the file box,
  // and checking the box enables the file name. The clicks have to follow that order.
  Click(dialog.residualYesButton);
  Click(dialog.createFileBox);
  EXPECT_TRUE(dialog.residueButton->IsWindowEnabled());
  EXPECT_TRUE(dialog.fileButton->IsWindowEnabled());
  EXPECT_EQ(request[kRequestFile], 1);
  Click(dialog.residualNoButton);
  EXPECT_FALSE(dialog.residueButton->IsWindowEnabled());
  EXPECT_FALSE(dialog.createFileBox->IsWindowEnabled());
  EXPECT_FALSE(dialog.fileButton->IsWindowEnabled());
  EXPECT_FALSE(dialog.showFissionBox->IsWindowEnabled());
  // Answering No clears the file request at once, although the box had been checked. A request for
  // a file therefore cannot remain without a residue to write about.
  EXPECT_EQ(request[kRequestFile], 0);
  dialog.CmOk();
  EXPECT_EQ(request[kRequestResidual], 0);
  EXPECT_EQ(request[kRequestEnergyDependence], 1);
}

TEST_F(FusionPlotDlgTest, FixedEnergyEnablesTheChainQuestions) {
  TFusionPlotDlg dialog(nullptr, residue, choice, request, energies);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.fixedEnergyButton->GetCheck(), BF_CHECKED);
  EXPECT_TRUE(dialog.lowerEdit->IsWindowEnabled());
  // At a fixed energy the range edits are locked but still show the caller's limits, here 180 from
  // energies[0].
  EXPECT_FALSE(dialog.energyMinEdit->IsWindowEnabled());
  EXPECT_FALSE(dialog.variableButtons[0]->IsWindowEnabled());
  EXPECT_EQ(dialog.variableName->GetText(), "Center of mass energy");
  EXPECT_EQ(dialog.energyMinEdit->GetText(), "180");
  Click(dialog.energyDependenceButton);
  // The variable can be chosen only with energy dependence on. The click changes the request and
  // the caption immediately, while the typed energy limit is read after OK.
  Click(dialog.variableButtons[kVariableExcitation]);
  EXPECT_EQ(request[kRequestVariable], kVariableExcitation);
  EXPECT_EQ(dialog.variableName->GetText(), "Excitation energy");
  Type(dialog.energyMaxEdit, "75.5");
  dialog.CmOk();
  EXPECT_DOUBLE_EQ(energies[1], 75.5);
}

TEST_F(FusionPlotDlgTest, OneBarnSuggestionFollowsTheOptionFlag) {
  // The option is set before the dialog is built. With 0 the box stays unchecked and disabled even
  // in the energy-dependence mode, and OK stores 0 in both the memory and the request.
  FusionOneBarnOption = 0;
  TFusionPlotDlg dialog(nullptr, residue, choice, request, energies);
  ASSERT_TRUE(dialog.Create());
  Click(dialog.energyDependenceButton);
  EXPECT_EQ(dialog.oneBarnBox->GetCheck(), BF_UNCHECKED);
  EXPECT_FALSE(dialog.oneBarnBox->IsWindowEnabled());
  dialog.CmOk();
  EXPECT_EQ(FusionPlotMemory.oneBarn, 0);
  EXPECT_EQ(request[kRequestOneBarn], 0);
}

TEST_F(FusionPlotDlgTest, CallersPresetTheExcitationFunction) {
  // Words set by the caller win over the dialog's own starting answers, which are a fixed energy
  // and no residual function. The file word is left at 0, so its box stays unchecked.
  request[kRequestEnergyDependence] = 1;
  request[kRequestResidual] = 1;
  TFusionPlotDlg dialog(nullptr, residue, choice, request, energies);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.energyDependenceButton->GetCheck(), BF_CHECKED);
  EXPECT_EQ(dialog.residualYesButton->GetCheck(), BF_CHECKED);
  EXPECT_EQ(dialog.createFileBox->GetCheck(), BF_UNCHECKED);
  dialog.CmOk();
  EXPECT_EQ(request[kRequestResidual], 1);
}

TEST_F(FusionPlotDlgTest, ANewResidueRebuildsTheFileName) {
  // Replaces the nucleus dialog: it changes the nucleus passed by reference and returns true, as
  // if the user had accepted. The real chooser would open a window and wait.
  SetNucleusChooser([](TWindow*, Celement& nucleus, const std::string& caption) {
    EXPECT_EQ(caption, "Residue");
    nucleus = Celement(102, 151);
    return true;
  });
  TFusionPlotDlg dialog(nullptr, residue, choice, request, energies);
  ASSERT_TRUE(dialog.Create());
  EXPECT_NE(dialog.FileName().find("_FR_254No.lexf"), std::string::npos) << dialog.FileName();
  // The residue button is disabled until both of these answers are given, so clicking it directly
  // would do nothing.
  Click(dialog.energyDependenceButton);
  Click(dialog.residualYesButton);
  Click(dialog.residueButton);
  // The dialog holds the caller's residue by reference, so the choice is visible here without OK:
  // 102 + 151 = 253. The file name and both button texts are rebuilt from it.
  EXPECT_EQ(residue.GetAInt(), 253);
  EXPECT_NE(dialog.FileName().find("_FR_253No.lexf"), std::string::npos) << dialog.FileName();
  EXPECT_EQ(dialog.residueButton->GetText(), "253No");
  EXPECT_EQ(dialog.fileButton->GetText(), dialog.FileName());
}

TEST_F(FusionPlotDlgTest, FileNameNamesReactionMechanismAndResidue) {
  // The parts are the projectile, the target's mass number and symbol, the mechanism and the
  // residue. The flag selects FF when true and FR when false.
  EXPECT_EQ(ExcitationFunctionFileName("48Ca", 208, "Pb", false, "254No"), "48Ca_208Pb_FR_254No.lexf");
  EXPECT_EQ(ExcitationFunctionFileName("238U", 9, "Be", true, "238U"), "238U_9Be_FF_238U.lexf");
  // A path inside the folder loses the folder and the slash after it; a path elsewhere is returned
  // whole, so it can still be opened.
  EXPECT_EQ(PathRelativeToFolder("/w/CrossSections/a/b.lexf", "/w/CrossSections"), "a/b.lexf");
  EXPECT_EQ(PathRelativeToFolder("/elsewhere/b.lexf", "/w/CrossSections"), "/elsewhere/b.lexf");
}

TEST_F(FusionPlotDlgTest, WithoutTheApplicationTheCalculatorButtonSaysWhereItOpens) {
  win::ScriptedMessageBox messages;
  TFusionPlotDlg dialog(nullptr, residue, choice, request, energies);
  ASSERT_TRUE(dialog.Create());
  // The test connects no calculator to the button, so the click ends in a message, which the
  // scripted box records instead of showing.
  Click(dialog.calculatorButton);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "\"Fusion calculator\" opens only in the application.");
}

TEST_F(FusionPlotDlgTest, FusionFissionShowsItsQuantitiesAndTheCrossSectionState) {
  int calls = 0;
  TFusFissionPlotDlg dialog(nullptr, residue, choice, request, energies, kFusFissionPlotResource,
                            CountingComputation(calls));
  ASSERT_TRUE(dialog.Create());
  // Creating the dialog runs the calculation once and stores the first three quantities after the
  // energy limits in energies. The fourth, 800, is checked through its text.
  EXPECT_EQ(calls, 1);
  EXPECT_DOUBLE_EQ(energies[2], 12.5);
  EXPECT_DOUBLE_EQ(energies[3], 41.25);
  EXPECT_DOUBLE_EQ(energies[4], 6.5);
  EXPECT_EQ(dialog.quantities.texts[0]->GetText(), "12.5");
  EXPECT_EQ(dialog.quantities.texts[3]->GetText(), "800");
  EXPECT_NE(dialog.FileName().find("_FF_"), std::string::npos);
  // This dialog hides the method list and offers the initial and final state instead. Choosing the
  // initial state sets its own word in the request and leaves the mode at 0.
  EXPECT_FALSE(dialog.methodList->IsWindowVisible());
  EXPECT_TRUE(dialog.state.finalButton->IsWindowVisible());
  Click(dialog.state.initialButton);
  dialog.CmOk();
  EXPECT_EQ(request[kRequestInitial], 1);
  EXPECT_EQ(request[kRequestMode], 0);
}

TEST_F(FusionPlotDlgTest, Pictures) {
  // The counter is needed only because the known calculation captures it; no count is checked
  // here.
  int calls = 0;
  TFusionPlotDlg fusion(nullptr, residue, choice, request, energies);
  DialogPicture(fusion, "fusion-plot");
  TFusFissionPlotDlg fusionFission(nullptr, residue, choice, request, energies, kFusFissionPlotResource,
                                   CountingComputation(calls));
  DialogPicture(fusionFission, "fusion-fission-plot");
}

}  // namespace
