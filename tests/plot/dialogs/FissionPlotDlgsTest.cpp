// The abrasion-fission, Coulomb-fission and fusion-fission fragment plot dialogs.

#include "plot/dialogs/FissionPlotDlgs.h"

#include <gtest/gtest.h>

#include "models/AbrasionFissionRegion.h"
#include "platform/win/ScriptedMessageBox.h"
#include "settings/MechanismOptions.h"
#include "tests/support/DialogPictures.h"
#include "tests/support/DialogTesting.h"

namespace {

// Stands in for the real calculation with fixed results, so the tests know which numbers to
// expect. The counter is captured by reference and must outlive the dialog that holds the
// function.
CoulombFissionComputation KnownCoulombFission(int& calls) {
  return [&calls](TWindow*, distribution& excitation) {
    ++calls;
    // GetLastIndex is an index and not a count, hence the inclusive bound. With every bin at 2,
    // the value read back at any excitation energy is 2.
    for (int i = 0; i <= excitation.GetLastIndex(); ++i) excitation.SetBinValue(i, 2.0);
    return CoulombFissionQuantities{150.0, 11.5, 6.2};
  };
}

// Leaves the two-dimensional distribution untouched and returns four fixed quantities. The first
// three are the ones the tests find again in energies[2] to energies[4].
FusionFissionComputation KnownFusionFission(int& calls) {
  return [&calls](TWindow*, distribution2&) {
    ++calls;
    return FusionFissionQuantities{12.5, 41.25, 6.5, 800.0};
  };
}

// The plot memory, the mechanism options and the remembered region are shared by all dialogs in
// the process, so they are reset on both sides of each test. The abrasion-fission regions are
// created for each test as well, which lets a test change one of them freely.
class FissionPlotDlgsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCSPlotMemory();
    MechanismOptions = {};
    T_AF_PlotDlg::RememberedRegion = kAllRegions;
    CreateAbrasionFissionRegions();
  }
  void TearDown() override {
    ReleaseAbrasionFissionRegions();
    ResetCSPlotMemory();
    MechanismOptions = {};
    T_AF_PlotDlg::RememberedRegion = kAllRegions;
  }

  CSPlotChoice choice{};
  CSPlotRequest request{};
  // Slots 0 and 1 receive the typed excitation energy and differential value; slots from 2 on
  // receive the computed quantities.
  PlotEnergyRecord energies{};
  int calls = 0;
};

TEST_F(FissionPlotDlgsTest, RegionWithNegativeCrossSectionIsDisabledAndAllThreeTakeItsPlace) {
  AF_FissileNucleus* middle = AbrasionFissionRegions->Region(1);
  // SetValues replaces three values together, so the excitation energy and the width are read back
  // and passed in again. Only the cross section changes.
  middle->SetValues(-1.0, middle->GetExcitationEnergy(), middle->GetWidth());
  // The remembered region is the one just made unusable, which forces the dialog to fall back to
  // all regions instead of checking a disabled button.
  T_AF_PlotDlg::RememberedRegion = 1;
  T_AF_PlotDlg dialog(nullptr, choice, request);
  ASSERT_TRUE(dialog.Create());
  EXPECT_FALSE(dialog.regionButtons[1]->IsWindowEnabled());
  EXPECT_TRUE(dialog.regionButtons[0]->IsWindowEnabled());
  EXPECT_EQ(dialog.regionButtons[kAllRegions]->GetCheck(), BF_CHECKED);
  EXPECT_NE(dialog.regionTexts[0]->GetText().find("*    Ex="), std::string::npos);
  EXPECT_FALSE(dialog.methodList->IsWindowVisible());
  Click(dialog.regionButtons[0]);
  Click(dialog.state.initialButton);
  dialog.CmOk();
  // The mode word carries the index of the chosen region, here 0, and the same index is remembered
  // for the next dialog.
  EXPECT_EQ(request[kRequestMode], 0);
  EXPECT_EQ(request[kRequestInitial], 1);
  EXPECT_EQ(T_AF_PlotDlg::RememberedRegion, 0);
}

TEST_F(FissionPlotDlgsTest, RegionOutsideTheSettingsMaskIsDisabled) {
  // Bit i of the mask belongs to region i: 0b011 keeps regions 0 and 1 and turns region 2 off.
  MechanismOptions.abrasionFissionRegions = 0b011;
  T_AF_PlotDlg dialog(nullptr, choice, request);
  ASSERT_TRUE(dialog.Create());
  EXPECT_TRUE(dialog.regionButtons[1]->IsWindowEnabled());
  EXPECT_FALSE(dialog.regionButtons[2]->IsWindowEnabled());
}

TEST_F(FissionPlotDlgsTest, ManualExcitationBelowTheBarrierWarnsAndStillCloses) {
  win::ScriptedMessageBox messages;
  TFissionPlotDlg dialog(nullptr, choice, request, energies, kFissionPlotResource, KnownCoulombFission(calls));
  EXPECT_EQ(RunModal(dialog,
                     [&] {
                       EXPECT_FALSE(dialog.excitationEdit->IsWindowEnabled());
                       // The edits stay disabled until manual entry is chosen, so this click has
                       // to come before anything is typed.
                       Click(dialog.manualButton);
                       EXPECT_TRUE(dialog.excitationEdit->IsWindowEnabled());
                       EXPECT_TRUE(dialog.differentialEdit->IsWindowEnabled());
                       // The typed 5 is below the barrier that the known quantities give, which
                       // triggers the warning on OK. The text next to it is updated while typing,
                       // from the distribution filled with 2.
                       Type(dialog.excitationEdit, "5");
                       EXPECT_EQ(dialog.valueAtExcitationText->GetText(), "2");
                       Type(dialog.differentialEdit, "0.25");
                       dialog.CmOk();
                     }),
            win::IDOK);
  // The warning only informs. The dialog still ends with IDOK, and both typed values are handed
  // back unchanged.
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "Fission barrier > Excitation energy");
  EXPECT_EQ(messages.Messages()[0].caption, "Check cells!");
  EXPECT_DOUBLE_EQ(energies[0], 5.0);
  EXPECT_DOUBLE_EQ(energies[1], 0.25);
  EXPECT_DOUBLE_EQ(energies[2], 150.0);
  EXPECT_DOUBLE_EQ(energies[4], 6.2);
  EXPECT_EQ(request[kRequestMode], 1);
  // Typing another excitation energy reads from the distribution already filled and does not run
  // the calculation again.
  EXPECT_EQ(calls, 1);
}

TEST_F(FissionPlotDlgsTest, ItemRelabelsTheSumTypesInEveryFragmentDialog) {
  T_AF_PlotDlg abrasion(nullptr, choice, request, kAbrasionFissionFragmentPlotResource);
  TFissionPlotDlg coulomb(nullptr, choice, request, energies, kFissionFragmentPlotResource, KnownCoulombFission(calls));
  TFusFissionTKEPlotDlg fusion(nullptr, choice, request, energies, kFusFissionFragmentPlotResource,
                               KnownFusionFission(calls));
  // Each dialog class has its own fragments member, so the loop pairs the common base pointer,
  // used for the type buttons and OK, with the address of that dialog's fragment controls.
  const std::vector<std::pair<TPlotCSnewDlg*, FragmentItemControls*>> dialogs = {
      {&abrasion, &abrasion.fragments}, {&coulomb, &coulomb.fragments}, {&fusion, &fusion.fragments}};
  for (auto [dialog, fragments] : dialogs) {
    request = {};  // the callers' request is shared here: each dialog starts from item 0
    ASSERT_TRUE(dialog->Create());
    EXPECT_EQ(dialog->typeButtons[kPlotSumOverZ]->GetText(), "<TKE>;  Z=const");
    // The item's label goes into all three sum types, and its index is what OK writes to the
    // request: item 7 gives 7.
    Click(fragments->items[7]);
    EXPECT_EQ(dialog->typeButtons[kPlotSumOverZ]->GetText(), "<dZ_out>;  Z=const");
    EXPECT_EQ(dialog->typeButtons[kPlotSumOverA]->GetText(), "<dZ_out>;  A=const");
    EXPECT_EQ(dialog->typeButtons[kPlotSumOverN]->GetText(), "<dZ_out>;  N=const");
    Click(fragments->bothFragments);
    dialog->CmOk();
    EXPECT_EQ(request[kRequestItem], 7);
    EXPECT_EQ(request[kRequestBothFragments], 1);
  }
}

TEST_F(FissionPlotDlgsTest, WithoutACheckedItemOkReturnsItemZero) {
  request[kRequestItem] = -1;  // no radio checked
  TFusFissionTKEPlotDlg dialog(nullptr, choice, request, energies, kFusFissionFragmentPlotResource,
                               KnownFusionFission(calls));
  ASSERT_TRUE(dialog.Create());
  for (TRadioButton* item : dialog.fragments.items) EXPECT_EQ(item->GetCheck(), BF_UNCHECKED);
  dialog.CmOk();
  // The -1 is not passed back. OK replaces it with 0, so the caller gets a valid item index even
  // when nothing was selected.
  EXPECT_EQ(request[kRequestItem], 0);
}

TEST_F(FissionPlotDlgsTest, FusionFissionQuantitiesAreComputedOnceAndSurviveCancel) {
  TFusFissionTKEPlotDlg dialog(nullptr, choice, request, energies, kFusFissionFragmentPlotResource,
                               KnownFusionFission(calls));
  EXPECT_EQ(RunModal(dialog, [&] { dialog.CmCancel(); }), win::IDCANCEL);
  // The calculation runs when the dialog is set up, not on OK. Its results are therefore in the
  // caller's record even after Cancel.
  EXPECT_EQ(calls, 1);
  EXPECT_DOUBLE_EQ(energies[2], 12.5);
  EXPECT_DOUBLE_EQ(energies[3], 41.25);
  EXPECT_DOUBLE_EQ(energies[4], 6.5);
  EXPECT_FALSE(dialog.methodList->IsWindowEnabled());
  EXPECT_FALSE(dialog.typeButtons[kPlotMeanNOverZ]->IsWindowEnabled());
}

TEST_F(FissionPlotDlgsTest, Pictures) {
  // Each dialog class is drawn from both of its templates, with and without the fragment items.
  // Only the resource id passed to the constructor differs, so a control missing from one template
  // shows up here.
  T_AF_PlotDlg abrasion(nullptr, choice, request);
  DialogPicture(abrasion, "abrasion-fission-plot");
  T_AF_PlotDlg abrasionFragments(nullptr, choice, request, kAbrasionFissionFragmentPlotResource);
  DialogPicture(abrasionFragments, "abrasion-fission-fragment-plot");
  TFissionPlotDlg coulomb(nullptr, choice, request, energies, kFissionPlotResource, KnownCoulombFission(calls));
  DialogPicture(coulomb, "coulomb-fission-plot");
  TFissionPlotDlg coulombFragments(nullptr, choice, request, energies, kFissionFragmentPlotResource,
                                   KnownCoulombFission(calls));
  DialogPicture(coulombFragments, "coulomb-fission-fragment-plot");
  TFusFissionTKEPlotDlg tke(nullptr, choice, request, energies, kFusFissionFragmentPlotResource,
                            KnownFusionFission(calls));
  DialogPicture(tke, "fusion-fission-tke-plot");
  TFusFissionTKEPlotDlg tkeCross(nullptr, choice, request, energies, kFusFissionPlotResource,
                                 KnownFusionFission(calls));
  DialogPicture(tkeCross, "fusion-fission-tke-cross-sections");
}

}  // namespace
