// The plot-choice dialog family: type and axis rules, ranges and parity, dimension, the method
// list, remembered answers.

#include "plot/dialogs/PlotCSDlg.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include "models/CSfile.h"
#include "physics/Globals.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/PlotFlags.h"
#include "settings/MechanismOptions.h"
#include "tests/support/DialogPictures.h"
#include "tests/support/DialogTesting.h"

namespace {

// Acts as a user's choice from a list. Qt's setCurrentIndex does not emit activated, so the signal
// is emitted by hand; without it the dialog would not take note of the new item.
void Choose(TComboBox* list, int index) {
  list->Combo()->setCurrentIndex(index);
  list->Combo()->activated(index);
}

// Gives each test empty plot memory, no user cross sections and 56Fe as the setting fragment. The
// dialogs read and write these globals, so they are put back afterwards.
class PlotCSDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCSPlotMemory();
    ResetUserCrossSectionList();
    MechanismOptions = {};
    // The global fragment is saved before it is overwritten, and TearDown restores it for tests
    // elsewhere in the same program.
    savedFragment_.Assign(SettingFragment);
    SettingFragment.AssignFullyStripped(Celement(26, 30));  // 56Fe
  }
  void TearDown() override {
    SettingFragment.Assign(savedFragment_);
    ResetCSPlotMemory();
    ResetUserCrossSectionList();
    MechanismOptions = {};
    // Left true, this flag would make later dialogs confirm themselves without waiting for input.
    HiddenPlotFlag = false;
  }
  // A user list with rows of projectile fragmentation (mechanism 0).
  static void LoadUserList() {
    // The reaction is set to 0 to match the mechanism in the last argument of both rows.
    MechanismOptions.reaction = 0;
    MechanismOptions.crossSectionFromFile = 1;
    UserCrossSectionList.AddRow(Celement(20, 22), 1.5, 0.2, 0);
    UserCrossSectionList.AddRow(Celement(21, 24), 0.7, 0.1, 0);
  }

  // The dialogs fill these two arrays while controls change, not just on OK, so the tests can read
  // them after each click.
  CSPlotChoice choice{};
  CSPlotRequest request{};

 private:
  Creglage savedFragment_{0, 0};
};

TEST_F(PlotCSDlgTest, FreshStartProposesIsotopesAlongAOfTheSettingFragment) {
  TPlotCSnewDlg dialog(nullptr, choice, request, kFragmentationMethods, kPlotCSResource);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(choice[kChoiceType], kPlotIsotopes);
  EXPECT_EQ(choice[kChoiceAxis], 1);
  EXPECT_EQ(dialog.axisButtons[1]->GetCheck(), BF_CHECKED);
  EXPECT_FALSE(dialog.axisButtons[0]->IsWindowEnabled());
  // With nothing remembered, both limits take the fragment's Z of 26, which makes a single chain.
  // Z is constant along isotopes, so axis 0 is disabled and axis 1, A, is proposed.
  EXPECT_EQ(request[kRequestLower], 26);
  EXPECT_EQ(request[kRequestUpper], 26);
  EXPECT_EQ(dialog.lowerEdit->GetText(), "26");
  EXPECT_EQ(dialog.upperEdit->GetText(), "26");
  EXPECT_EQ(dialog.lowerLabel->GetText(), "Zmin = ");
  EXPECT_EQ(dialog.typeButtons.size(), 9u);
}

TEST_F(PlotCSDlgTest, ResourcesWithoutSummaryTypesHaveFiveTypeButtons) {
  // The type buttons exist once the constructor has run, so this test needs no Create.
  TPlotCS2Dlg dialog(nullptr, choice, request, 18332);
  EXPECT_EQ(dialog.typeButtons.size(), 5u);
  TPlotCSnewDlg fragments(nullptr, choice, request, 2, kFusFissionFragmentPlotResource);
  EXPECT_EQ(fragments.typeButtons[kPlotSumOverA]->DeclaredText(), "<TKE>;  A=const");
}

TEST_F(PlotCSDlgTest, IsotonesWhileTheAxisIsNMoveTheAxisToZ) {
  TPlotCSnewDlg dialog(nullptr, choice, request, kFragmentationMethods, kPlotCSResource);
  ASSERT_TRUE(dialog.Create());
  Click(dialog.axisButtons[2]);
  EXPECT_EQ(choice[kChoiceAxis], 2);
  // Isotones keep N constant, so N cannot be the axis as well. The choice of 2 falls back to 0,
  // which is Z, and the N button is disabled.
  Click(dialog.typeButtons[kPlotIsotones]);
  EXPECT_EQ(choice[kChoiceType], kPlotIsotones);
  EXPECT_EQ(choice[kChoiceAxis], 0);
  EXPECT_EQ(dialog.axisButtons[0]->GetCheck(), BF_CHECKED);
  EXPECT_FALSE(dialog.axisButtons[2]->IsWindowEnabled());
  EXPECT_TRUE(dialog.axisButtons[1]->IsWindowEnabled());
  EXPECT_EQ(dialog.upperLabel->GetText(), "Nmax = ");
}

TEST_F(PlotCSDlgTest, SummaryTypesTakeTheirAxisOneDimensionAndTheLastMethod) {
  struct Case {
    int type;
    int axis;
  };
  // Each summary type fixes its own axis: 0 for Z, 1 for A and 2 for N.
  for (const Case c : {Case{kPlotMeanNOverZ, 0}, Case{kPlotSumOverZ, 0}, Case{kPlotSumOverA, 1},
                       Case{kPlotSumOverN, 2}}) {
    LoadUserList();
    // The memory starts at two dimensions, so the 0 expected below must come from the click on the
    // summary type.
    CSPlotMemory.Dimension = 1;
    TPlotCSnewDlg dialog(nullptr, choice, request, kFragmentationMethods, kPlotCSResource);
    ASSERT_TRUE(dialog.Create());
    Click(dialog.typeButtons[static_cast<std::size_t>(c.type)]);
    EXPECT_EQ(choice[kChoiceAxis], c.axis) << c.type;
    for (TRadioButton* axis : dialog.axisButtons) EXPECT_FALSE(axis->IsWindowEnabled()) << c.type;
    EXPECT_EQ(dialog.dimensionButtons[0]->GetCheck(), BF_CHECKED) << c.type;
    EXPECT_FALSE(dialog.dimensionButtons[1]->IsWindowEnabled()) << c.type;
    EXPECT_EQ(CSPlotMemory.Dimension, 0) << c.type;
    EXPECT_EQ(request[kRequestMethod], dialog.LastMethod()) << c.type;
    EXPECT_EQ(dialog.methodList->GetText(), "All methods") << c.type;
    // The next pass loads the list again, so without this its two rows would be added a second
    // time.
    ResetUserCrossSectionList();
  }
}

TEST_F(PlotCSDlgTest, ParityNeedsARangeOfChains) {
  TPlotCSnewDlg dialog(nullptr, choice, request, kFragmentationMethods, kPlotCSResource);
  ASSERT_TRUE(dialog.Create());
  // From 20 to 30 there are several chains, so odd or even can be chosen. When the upper limit
  // drops to 20 only one chain is left, and the request goes back to all at once, before OK.
  Type(dialog.lowerEdit, "20");
  Type(dialog.upperEdit, "30");
  EXPECT_TRUE(dialog.parityButtons[kParityOdd]->IsWindowEnabled());
  Click(dialog.parityButtons[kParityOdd]);
  EXPECT_EQ(request[kRequestParity], kParityOdd);
  Type(dialog.upperEdit, "20");
  EXPECT_EQ(request[kRequestParity], kParityAll);
  EXPECT_EQ(dialog.parityButtons[kParityAll]->GetCheck(), BF_CHECKED);
  EXPECT_FALSE(dialog.parityButtons[kParityOdd]->IsWindowEnabled());
  EXPECT_FALSE(dialog.parityButtons[kParityEven]->IsWindowEnabled());
  dialog.CmOk();
  EXPECT_EQ(request[kRequestParity], kParityAll);
  EXPECT_EQ(CSPlotMemory.parity, kParityAll);
}

TEST_F(PlotCSDlgTest, UpperBelowLowerIsRefusedAndTheDialogStaysOpen) {
  // Takes the place of the real message box, which would otherwise hold up the script.
  win::ScriptedMessageBox messages;
  TPlotCSnewDlg dialog(nullptr, choice, request, kFragmentationMethods, kPlotCSResource);
  EXPECT_EQ(RunModal(dialog,
                     [&] {
                       Type(dialog.lowerEdit, "30");
                       Type(dialog.upperEdit, "20");
                       dialog.CmOk();
                       ASSERT_EQ(messages.Messages().size(), 1u);
                       EXPECT_EQ(messages.Messages()[0].text, "Upper Limit < Lower Limit");
                       EXPECT_EQ(messages.Messages()[0].caption, "Error!");
                       EXPECT_TRUE(dialog.Dialog()->isVisible());
                       // The refused limits have not reached the memory, which still holds its
                       // marker for "use the setting fragment". Only the second OK, with 30 to 40,
                       // stores them.
                       EXPECT_EQ(CSPlotMemory.lower, CSPlotMemoryRecord::kSettingFragmentLower);
                       Type(dialog.upperEdit, "40");
                       dialog.CmOk();
                     }),
            win::IDOK);
  EXPECT_EQ(CSPlotMemory.lower, 30);
  EXPECT_EQ(CSPlotMemory.upper, 40);
}

TEST_F(PlotCSDlgTest, UserListOffersAllMethodsWhichARangeReplacesByTheDefault) {
  LoadUserList();
  TPlotCSnewDlg dialog(nullptr, choice, request, kFragmentationMethods, kPlotCSResource);
  ASSERT_TRUE(dialog.Create());
  // Items 0 to 4 are the built-in methods, 5 is the user's file and 6 is all methods.
  ASSERT_EQ(dialog.methodList->GetCount(), 7);
  EXPECT_EQ(dialog.methodList->Combo()->itemText(5).toStdString(), "User CS file");
  EXPECT_EQ(dialog.methodList->Combo()->itemText(6).toStdString(), "All methods");
  EXPECT_EQ(request[kRequestMethod], 6);  // a single chain: all methods
  Choose(dialog.methodList, 2);
  EXPECT_EQ(request[kRequestMethod], 2);
  // All methods together are allowed for a single chain only. Once the limits differ, item 6 is
  // replaced by the default, item 4, while the user is still typing.
  Choose(dialog.methodList, 6);
  Type(dialog.lowerEdit, "20");
  Type(dialog.upperEdit, "30");
  EXPECT_EQ(dialog.methodList->GetSelIndex(), 4);
  dialog.CmOk();
  EXPECT_EQ(request[kRequestMethod], 4);
  EXPECT_EQ(CSPlotMemory.method, 4);
}

TEST_F(PlotCSDlgTest, AllMethodsOnAMapIsReplacedAtConfirmation) {
  LoadUserList();
  TPlotCSnewDlg dialog(nullptr, choice, request, kFragmentationMethods, kPlotCSResource);
  ASSERT_TRUE(dialog.Create());
  Click(dialog.dimensionButtons[1]);
  EXPECT_EQ(CSPlotMemory.Dimension, 1);
  EXPECT_EQ(dialog.axisGroup->GetText(), "Vertical Axis");
  // On a map the last item can still be picked by hand, so the dialog checks again on OK and hands
  // over method 4 instead of 6.
  Choose(dialog.methodList, 6);
  dialog.CmOk();
  EXPECT_EQ(request[kRequestMethod], 4);
}

// The list is made of the methods of the kind, then the user's file if loaded, then "All methods".
// In these cases that last entry appears only with two or more entries before it and without the
// marker. The unknown kind -777 contributes one blank entry.
TEST_F(PlotCSDlgTest, MethodListsByKindAndMarker) {
  struct Case {
    int kind;
    bool userList;
    int marker;
    std::vector<std::string> tail;  // the last entries
    int count;
  };
  const Case cases[] = {
      {kFragmentationMethods, false, 0, {"4 - EPAX 3.1a (Suemmerer, Phys. Rev. C 86 (2012) 014601)", "All methods"}, 6},
      {kFragmentationMethods, true, kNoAllMethods, {"User CS file"}, 6},
      {kFusionResidueMethods, false, 0, {"OrsFus v.       "}, 1},
      {-777, true, 0, {" ", "User CS file", "All methods"}, 3},
  };
  for (const Case& c : cases) {
    ResetUserCrossSectionList();
    if (c.userList) LoadUserList();
    // The marker is read from the request, so it must be set before the dialog is built.
    request[kRequestNoAllMethods] = c.marker;
    TPlotCSnewDlg dialog(nullptr, choice, request, c.kind, kPlotCSResource);
    ASSERT_TRUE(dialog.Create());
    ASSERT_EQ(dialog.methodList->GetCount(), c.count) << c.kind;
    // The tail is lined up with the end of the list: with 6 items and a tail of 2, the entries
    // compared are 4 and 5.
    for (std::size_t i = 0; i < c.tail.size(); ++i)
      EXPECT_EQ(dialog.methodList->Combo()->itemText(c.count - static_cast<int>(c.tail.size() - i)).toStdString(),
                c.tail[i]);
    // A single entry leaves nothing to choose, so the list is disabled.
    EXPECT_EQ(dialog.methodList->IsWindowEnabled(), c.count > 1) << c.kind;
  }
}

TEST_F(PlotCSDlgTest, HiddenAxisMarkerHidesTheAxisGroupAndReturnsZero) {
  // The marker travels to the dialog in the choice array. The dialog uses it up and sets it to 0,
  // so the caller does not find it there afterwards.
  choice[kChoiceMarker] = kHideAxisChoice;
  TPlotCS1Dlg dialog(nullptr, choice, request, false, 18332);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(choice[kChoiceMarker], 0);
  EXPECT_FALSE(dialog.axisGroup->IsWindowVisible());
  EXPECT_FALSE(dialog.axisButtons[4]->IsWindowVisible());
  EXPECT_EQ(dialog.lowerLabel->GetText(), "Z = ");
  // A single-value dialog hands its value on without remembering it.
  Type(dialog.lowerEdit, "50");
  dialog.CmOk();
  EXPECT_EQ(request[kRequestLower], 50);
  EXPECT_EQ(CSPlotMemory.lower, CSPlotMemoryRecord::kSettingFragmentLower);
}

TEST_F(PlotCSDlgTest, CancelKeepsTheMemoryButTheDimension) {
  TPlotCSnewDlg dialog(nullptr, choice, request, kFragmentationMethods, kPlotCSResource);
  EXPECT_EQ(RunModal(dialog,
                     [&] {
                       Click(dialog.typeButtons[kPlotIsobars]);
                       Type(dialog.lowerEdit, "60");
                       Type(dialog.upperEdit, "70");
                       Click(dialog.dimensionButtons[1]);
                       dialog.CmCancel();
                     }),
            win::IDCANCEL);
  // A default record stands for the memory as SetUp left it. Only the dimension differs, since its
  // buttons write to the memory on the click while the other answers wait for OK.
  CSPlotMemoryRecord expected;
  expected.Dimension = 1;
  EXPECT_EQ(CSPlotMemory.plotType, expected.plotType);
  EXPECT_EQ(CSPlotMemory.lower, expected.lower);
  EXPECT_EQ(CSPlotMemory.upper, expected.upper);
  EXPECT_EQ(CSPlotMemory.method, expected.method);
  EXPECT_EQ(CSPlotMemory.Dimension, 1);
}

TEST_F(PlotCSDlgTest, AnswersAreRememberedForTheNextRun) {
  {
    TPlotCSnewDlg dialog(nullptr, choice, request, kFragmentationMethods, kPlotCSResource);
    ASSERT_TRUE(dialog.Create());
    Click(dialog.typeButtons[kPlotIsobars]);
    Type(dialog.lowerEdit, "40");
    Type(dialog.upperEdit, "44");
    Click(dialog.parityButtons[kParityEven]);
    dialog.CmOk();
  }
  // Fresh arrays make sure that the values checked below come from the memory and not from the
  // first dialog's output.
  CSPlotChoice next{};
  CSPlotRequest nextRequest{};
  TPlotCSnewDlg again(nullptr, next, nextRequest, kFragmentationMethods, kPlotCSResource);
  // The constructor already fills the choice and the request; Create is needed only for the
  // controls checked after it.
  EXPECT_EQ(next[kChoiceType], kPlotIsobars);
  EXPECT_EQ(nextRequest[kRequestLower], 40);
  EXPECT_EQ(nextRequest[kRequestUpper], 44);
  EXPECT_EQ(nextRequest[kRequestParity], kParityEven);
  ASSERT_TRUE(again.Create());
  EXPECT_EQ(again.parityButtons[kParityEven]->GetCheck(), BF_CHECKED);
  EXPECT_EQ(again.lowerLabel->GetText(), "Amin = ");
}

TEST_F(PlotCSDlgTest, NZChartPresetsTheChartOfNuclides) {
  TPlotCSnewDlg dialog(nullptr, choice, request, kFragmentationMethods, kPlotCSResource);
  ASSERT_TRUE(dialog.Create());
  // One click sets type, axis, limits, parity and dimension together: isotones from N = 0 to 200
  // with Z on the vertical axis. As this is a map over a range, the method is the default of its
  // kind rather than all methods.
  Click(dialog.chartButton);
  EXPECT_EQ(choice[kChoiceType], kPlotIsotones);
  EXPECT_EQ(choice[kChoiceAxis], 0);
  EXPECT_EQ(request[kRequestLower], 0);
  EXPECT_EQ(request[kRequestUpper], 200);
  EXPECT_EQ(request[kRequestParity], kParityAll);
  EXPECT_EQ(CSPlotMemory.Dimension, 1);
  EXPECT_EQ(dialog.axisGroup->GetText(), "Vertical Axis");
  EXPECT_EQ(dialog.lowerLabel->GetText(), "Nmin = ");
  EXPECT_EQ(request[kRequestMethod], DefaultMethodOfKind(kFragmentationMethods));
}

TEST_F(PlotCSDlgTest, RangeValidatorsFollowTheType) {
  TPlotCSnewDlg dialog(nullptr, choice, request, kFragmentationMethods, kPlotCSResource);
  ASSERT_TRUE(dialog.Create());
  // The allowed range belongs to the type, so the validator is fetched again after each click.
  // This type accepts negative limits down to -200, whereas isotopes refuse even 0.
  Click(dialog.typeButtons[kPlotIsospin2]);
  EXPECT_TRUE(dialog.lowerEdit->GetValidator()->IsValid("-200"));
  EXPECT_FALSE(dialog.lowerEdit->GetValidator()->IsValid("-201"));
  Click(dialog.typeButtons[kPlotIsotopes]);
  EXPECT_FALSE(dialog.upperEdit->GetValidator()->IsValid("0"));
  EXPECT_TRUE(dialog.upperEdit->GetValidator()->IsValid("330"));
}

TEST_F(PlotCSDlgTest, HiddenPlotModeConfirmsAtOnce) {
  HiddenPlotFlag = true;
  CSPlotMemory.lower = 30;
  CSPlotMemory.upper = 34;
  TPlotCSnewDlg dialog(nullptr, choice, request, kFragmentationMethods, kPlotCSResource);
  // No script is queued to close the dialog, so Execute has to return by itself. It still passes
  // the remembered limits on to the request, as a normal OK would.
  EXPECT_EQ(dialog.Execute(), win::IDOK);
  EXPECT_EQ(request[kRequestLower], 30);
  EXPECT_EQ(request[kRequestUpper], 34);
}

TEST_F(PlotCSDlgTest, Picture) {
  // With the user's rows loaded, the pictured method list also has its file entry.
  LoadUserList();
  TPlotCSnewDlg dialog(nullptr, choice, request, kFragmentationMethods, kPlotCSResource);
  DialogPicture(dialog, "plot-cs-new");
}

}  // namespace
