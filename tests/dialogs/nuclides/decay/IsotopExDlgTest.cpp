// The decay analysis dialog: the thresholds typed and limited, the conflict mark and the
// predicted mode, the walk to a conflict, the calculators run modally, and the web pages of a
// nuclide on the hosts the user sets.

#include "dialogs/nuclides/decay/IsotopExDlg.h"

#include "dialogs/nuclides/decay/NuclideWebPages.h"
#include "tests/dialogs/nuclides/decay/IsotopeDialogFixture.h"

namespace {

using IsotopExDialog = IsotopeDialogTest;

TEST_F(IsotopExDialog, ThresholdsAreLimited) {
  auto d = Open<TIsotopExDlg>(84, 128);
  EXPECT_EQ(Text(*d, IDC_EX_STABLE_THRESHOLD), "1e+14");
  Type(d->ControlById<TEdit>(IDC_EX_STABLE_THRESHOLD), "1e3");
  EXPECT_DOUBLE_EQ(MechanismOptions.halfLifeThresholdStable, 1e6);
  Type(d->ControlById<TEdit>(IDC_EX_BRANCH_RATIO), "80");
  EXPECT_DOUBLE_EQ(MechanismOptions.decayBranchRatio, 50);
  Click(d->GetControl(win::IDCANCEL));  // Quit puts both back
  EXPECT_DOUBLE_EQ(MechanismOptions.halfLifeThresholdStable, 1e14);
  EXPECT_DOUBLE_EQ(MechanismOptions.decayBranchRatio, 5);
}

TEST_F(IsotopExDialog, StoredStableAlphaEmitterConflicts) {
  auto agreeing = Open<TIsotopExDlg>(84, 128);  // 212Po stored as alpha
  EXPECT_EQ(Text(*agreeing, IDC_EX_RESULT), "Alpha decay");
  EXPECT_FALSE(Shown(*agreeing, IDC_EX_CONFLICT));
  EXPECT_NEAR(Number(*agreeing, IDC_EX_FIRST_HALFLIFE), 2.94e-7, 0.05e-7);
  EXPECT_NEAR(Number(*agreeing, IDC_EX_QALPHA), 8.954, 0.002);
  EXPECT_EQ(agreeing->ControlById<TStatic>(kIndicatorIds[kRowQAlpha])->GetPicture(), 9134);
  SetIsoTableCode(Celement(84, 128), 1);
  auto stable = Open<TIsotopExDlg>(84, 128);
  EXPECT_TRUE(Shown(*stable, IDC_EX_CONFLICT));
}

TEST_F(IsotopExDialog, WalkStopsAtTheEndAndFindsTheNextConflict) {
  auto d = Open<TIsotopExDlg>(200, 500);
  d->EvCommand(IDC_EX_NEXT);
  EXPECT_TRUE(d->GetTypedNucleus().IsNuclide(700, 200));
  SetIsoTableCode(Celement(1, 0), 1);
  auto e = Open<TIsotopExDlg>(1, 0);
  sent_.clear();
  e->EvCommand(IDC_EX_NEXT);
  EXPECT_TRUE(e->GetTypedNucleus().IsNuclide(2, 1));  // 2H, bound but not in the table
  EXPECT_TRUE(Shown(*e, IDC_EX_CONFLICT));
  EXPECT_TRUE(CurrentNucleus.IsNuclide(2, 1));
  EXPECT_EQ(sent_.back(), 26204);
}

TEST_F(IsotopExDialog, CalculatorRunsModallyOnTheNuclide) {
  auto d = Open<TIsotopExDlg>(84, 128);
  CurrentNucleus.SetFullyStripped(82, 126, 82);
  std::string caption;
  OnNextModal([&caption](QDialog& dialog) {
    caption = dialog.windowTitle().toStdString();
    dialog.reject();
  });
  d->EvCommand(IDC_EX_ALPHA);
  EXPECT_EQ(caption, "Alpha decay");
  EXPECT_TRUE(CurrentNucleus.IsNuclide(212, 84));
}

TEST_F(IsotopExDialog, WebButtonsAskTheOpenerForTheirPageOfTheNuclide) {
  auto d = Open<TIsotopExDlg>(50, 75);
  d->EvCommand(IDC_EX_WEB_TABLE);
  ASSERT_EQ(messages_.Messages().size(), 1u);  // no opener installed: told, nothing opened
  std::vector<std::pair<int, int>> asked;     // page, Z * 1000 + N
  SetNuclideWebPageOpener([&asked](NuclideWebPage page, const Celement& n) { asked.push_back({page, n.GetCode()}); });
  for (int id : {IDC_EX_WEB_INFO, IDC_EX_WEB_CENTRE, IDC_EX_WEB_ELEMENT, IDC_EX_WEB_TABLE}) d->EvCommand(id);
  SetNuclideWebPageOpener({});
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{kWebNuclideInfo, 50075},
                                                     {kWebNuclideCentre, 50075},
                                                     {kWebElementChart, 50075},
                                                     {kWebNuclideTable, 50075}}));
}

}  // namespace
