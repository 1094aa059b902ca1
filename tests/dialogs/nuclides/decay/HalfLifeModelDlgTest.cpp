// The alpha-decay and spontaneous-fission calculators: the channel state and its pictures, the
// model values, the database half-life, the final result of the model in use, and the model
// setting that changes live, is put back by Quit and kept by OK.

#include "dialogs/nuclides/decay/HalfLifeModelDlg.h"

#include <algorithm>
#include <cmath>

#include "physics/DecayTables.h"
#include "plot/chains/DatabasePlotKinds.h"
#include "plot/chains/PlotChoice.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "tests/dialogs/nuclides/decay/DecayDialogFixture.h"

namespace {

using HalfLifeModelDialogs = DecayDialogTest;

constexpr int kFe56[] = {26, 30};    // Q-alpha -7.6 MeV: bound
constexpr int kPo212[] = {84, 128};  // Q-alpha 8.954 MeV, T1/2 294 ns (NUBASE2020)
constexpr int kCf252[] = {98, 154};  // Q-alpha 6.2 MeV, spontaneous fission

template <class Dialog>
void ExpectModelValuesShown(const Dialog& d, bool shown) {
  for (int m = 0; m < d.GetModelCount(); ++m) EXPECT_EQ(d.GetControl(IDC_MODEL_FIRST_VALUE + m)->IsWindowVisible(), shown) << m;
}

TEST_F(HalfLifeModelDialogs, BoundNucleusShowsStableInBothDialogs) {
  auto alpha = Open<TAlphaDecayDlg>(kFe56[0], kFe56[1]);
  EXPECT_EQ(alpha->GetAlphaState(), 1);
  EXPECT_TRUE(Shown(*alpha, IDC_DECAY_BOUND_PICTURE));
  EXPECT_FALSE(Shown(*alpha, IDC_DECAY_UNBOUND_PICTURE));
  ExpectModelValuesShown(*alpha, false);
  EXPECT_EQ(Text(*alpha, IDC_MODEL_RESULT), "stable");
  EXPECT_LT(Number(*alpha, IDC_DECAY_ENERGY1), 0);

  auto fission = Open<TSpontaneousDlg>(kFe56[0], kFe56[1]);
  EXPECT_TRUE(Shown(*fission, IDC_DECAY_BOUND_PICTURE));
  ExpectModelValuesShown(*fission, false);
  EXPECT_EQ(Text(*fission, IDC_MODEL_RESULT), "stable");
  EXPECT_EQ(Text(*fission, IDC_FISSION_RESULT_LOG), "stable");
}

TEST_F(HalfLifeModelDialogs, AlphaAboveTheBarrierIsUnbound) {
  SetQAlpha(kPo212[0], kPo212[1], 60.0);  // far above the 2 x 82 barrier of about 25 MeV
  auto alpha = Open<TAlphaDecayDlg>(kPo212[0], kPo212[1]);
  EXPECT_EQ(alpha->GetAlphaState(), -1);
  EXPECT_TRUE(Shown(*alpha, IDC_DECAY_UNBOUND_PICTURE));
  EXPECT_FALSE(Shown(*alpha, IDC_DECAY_BOUND_PICTURE));
  ExpectModelValuesShown(*alpha, false);
  EXPECT_EQ(Text(*alpha, IDC_MODEL_RESULT), "a-unbound");
  auto fission = Open<TSpontaneousDlg>(kPo212[0], kPo212[1]);
  EXPECT_EQ(Text(*fission, IDC_MODEL_RESULT), "unbound");
  EXPECT_EQ(Text(*fission, IDC_FISSION_RESULT_LOG), "unbound");
}

TEST_F(HalfLifeModelDialogs, AlphaEmitterShowsEveryModelAndTheChosenOne) {
  MechanismOptions.decayModels.alphaModel = 1;
  auto d = Open<TAlphaDecayDlg>(kPo212[0], kPo212[1]);
  EXPECT_EQ(d->GetAlphaState(), 0);
  EXPECT_NEAR(Number(*d, IDC_DECAY_ENERGY1), 8.954, 0.002);  // AME2020 Q-alpha
  EXPECT_FALSE(Shown(*d, IDC_DECAY_BOUND_PICTURE) || Shown(*d, IDC_DECAY_UNBOUND_PICTURE));
  ExpectModelValuesShown(*d, true);
  EXPECT_NEAR(Number(*d, 7314), 2.94e-7, 0.06e-7);  // the database half-life
  EXPECT_EQ(Text(*d, IDC_MODEL_RESULT), Text(*d, IDC_MODEL_FIRST_VALUE + 1));
  EXPECT_EQ(Text(*d, IDC_MODEL_IN_USE), "1");
  // The formulas of the models reproduce the measured half-life within a factor of 5.
  for (int m = 1; m <= 3; ++m) EXPECT_NEAR(std::log10(Number(*d, IDC_MODEL_FIRST_VALUE + m)), std::log10(2.94e-7), 0.7) << m;
}

// 212Po with Q-alpha 8.954195 MeV (AME2020), Zd = 82, by hand: model 1 log10 T = 9.54 x 82^0.6 /
// sqrt(Q) - 51.37 = -6.514 (3.1e-7 s); model 2 (1.001 x 82 + 51.89) / sqrt(Q) - 51.37 = -6.599
// (2.5e-7 s); model 3 1.598 (82 / sqrt(Q) - 82^(2/3)) - 19.94 = -6.311 (4.9e-7 s). The default
// model 0 reads the table of alpha half-lives, here empty: its row and the final result say in
// words that the table has no value, and a value put into the table is used.
TEST_F(HalfLifeModelDialogs, DefaultTableModelSaysWhenTheTableHasNoValue) {
  MechanismOptions.decayModels.alphaModel = 0;
  auto d = Open<TAlphaDecayDlg>(kPo212[0], kPo212[1]);
  EXPECT_EQ(Text(*d, IDC_MODEL_FIRST_VALUE + 0), "no value in the alpha half-life table");
  EXPECT_EQ(Text(*d, IDC_MODEL_RESULT), "no value in the alpha half-life table");
  EXPECT_EQ(Text(*d, IDC_MODEL_IN_USE), "0");
  const char* byHand[] = {"3.1e-07", "2.5e-07", "4.9e-07"};
  for (int m = 1; m <= 3; ++m) EXPECT_EQ(Text(*d, IDC_MODEL_FIRST_VALUE + m), byHand[m - 1]) << m;

  ASSERT_TRUE(AlphaHalfLifeTable);
  AlphaHalfLifeTable->SetForNuclide(Celement(kPo212[0], kPo212[1]), 3.0e-7, 0.0);
  Choose(*d, IDC_MODEL_FIRST_RADIO + 1);
  Choose(*d, IDC_MODEL_FIRST_RADIO + 0);
  EXPECT_EQ(Text(*d, IDC_MODEL_RESULT), "3.0e-07");
}

// The Plot button plots the model in use, chosen in the calculator or set before (alpha model
// 4, the database, has no button), named in the plot's first header line.
TEST_F(HalfLifeModelDialogs, PlotStartsFromTheModelInUse) {
  struct Case {
    bool fission;
    int setting;
    int chosen;  // the radio button clicked, -1 none
    const char* header;
  };
  for (const Case& c : {Case{true, 0, 4, "<max of all above NPA759 formulas>"},
                        Case{false, 0, 2, "<2 - Viola-Seaborg formula, set 2>"},
                        Case{false, 4, -1, "<4 - Experimental half-lives>"}}) {
    SCOPED_TRACE(c.header);
    DatabasePlotMemory = {};
    MechanismOptions.decayModels.spontaneousFissionModel = c.setting;
    MechanismOptions.decayModels.alphaModel = c.setting;
    std::unique_ptr<THalfLifeModelDlg> d;
    if (c.fission)
      d = Open<TSpontaneousDlg>(kCf252[0], kCf252[1]);
    else
      d = Open<TAlphaDecayDlg>(kPo212[0], kPo212[1]);
    if (c.chosen >= 0) Choose(*d, IDC_MODEL_FIRST_RADIO + c.chosen);
    ConfirmNextModal();
    Click(d->GetControl(IDC_MODEL_PLOT));
    ASSERT_NE(NewestPlotWindow(), nullptr);
    EXPECT_EQ(*NewestPlotWindow()->GetHeaderText(0), c.header);
    CloseOpenPlotWindows();
  }
  DatabasePlotMemory = {};
}

// The plot opened from a calculator proposes the chain through the calculator's nucleus, of
// the plot type last chosen: Z = 98 for isotopes, A = 252 for isobars (not the setting
// fragment's Z, which a plot of no calculator starts from).
TEST_F(HalfLifeModelDialogs, PlotProposesTheChainOfTheCalculatorsNucleus) {
  struct Case {
    int plotType;
    int chain;
  };
  for (const Case& c : {Case{kPlotIsotopes, 98}, Case{kPlotIsobars, 252}}) {
    ResetCSPlotMemory();
    CSPlotMemory.plotType = c.plotType;
    auto d = Open<TSpontaneousDlg>(kCf252[0], kCf252[1]);
    ConfirmNextModal();
    Click(d->GetControl(IDC_MODEL_PLOT));
    ASSERT_NE(NewestPlotWindow(), nullptr);
    EXPECT_EQ(CSPlotMemory.lower, c.chain) << "the confirmed proposal";
    EXPECT_EQ(CSPlotMemory.upper, c.chain);
    CloseOpenPlotWindows();
  }
  ResetCSPlotMemory();
}

// Formula 1 has no value: its row and, chosen, the final result say why.
TEST_F(HalfLifeModelDialogs, FormulaOneSaysWhyItHasNoValue) {
  MechanismOptions.decayModels.spontaneousFissionModel = 0;
  auto d = Open<TSpontaneousDlg>(kCf252[0], kCf252[1]);
  const std::string reason = "formula 1 needs its authors' shell corrections";
  EXPECT_EQ(Text(*d, IDC_MODEL_FIRST_VALUE + 0), reason);
  EXPECT_EQ(Text(*d, IDC_MODEL_RESULT), reason);
  EXPECT_EQ(Text(*d, IDC_FISSION_RESULT_LOG), " ");
  for (int m = 1; m < d->GetModelCount(); ++m) EXPECT_GT(Number(*d, IDC_MODEL_FIRST_VALUE + m), 0) << m;
}

TEST_F(HalfLifeModelDialogs, DatabaseModelChecksNoButtonAndShowsTheDatabaseValue) {
  MechanismOptions.decayModels.alphaModel = 4;
  auto d = Open<TAlphaDecayDlg>(kPo212[0], kPo212[1]);
  for (int m = 0; m < d->GetModelCount(); ++m)
    EXPECT_EQ(d->ControlById<TRadioButton>(IDC_MODEL_FIRST_RADIO + m)->GetCheck(), BF_UNCHECKED) << m;
  EXPECT_EQ(Text(*d, IDC_MODEL_RESULT), Text(*d, 7314));
  EXPECT_NE(Text(*d, IDC_MODEL_RESULT), "?");
}

TEST_F(HalfLifeModelDialogs, MaximumFormulaGivesTheLargestOfTheFour) {
  MechanismOptions.decayModels.spontaneousFissionModel = 0;
  auto d = Open<TSpontaneousDlg>(kCf252[0], kCf252[1]);
  Choose(*d, IDC_MODEL_FIRST_RADIO + 4);
  EXPECT_EQ(MechanismOptions.decayModels.spontaneousFissionModel, 4);
  EXPECT_EQ(Text(*d, IDC_MODEL_IN_USE), "Max");
  double largest = 0;
  for (int m = 0; m < 4; ++m) largest = std::max(largest, Number(*d, IDC_MODEL_FIRST_VALUE + m));
  EXPECT_DOUBLE_EQ(Number(*d, IDC_MODEL_RESULT), largest);
  EXPECT_NEAR(Number(*d, IDC_FISSION_RESULT_LOG), std::log10(largest * 3.168876461541279e-8), 0.06);
  EXPECT_NEAR(Number(*d, IDC_FISSION_Z2A), 98.0 * 98 / 252, 0.05);
  EXPECT_GT(Number(*d, IDC_DECAY_ENERGY1), 150);  // symmetric fission releases some 200 MeV
}

TEST_F(HalfLifeModelDialogs, QuitPutsTheModelBackAndOkKeepsIt) {
  struct Case {
    bool ok;
    int expected;
  };
  for (const Case& c : {Case{false, 0}, Case{true, 2}}) {
    MechanismOptions.decayModels.alphaModel = 0;
    auto d = Open<TAlphaDecayDlg>(kPo212[0], kPo212[1]);
    Choose(*d, IDC_MODEL_FIRST_RADIO + 2);
    EXPECT_EQ(MechanismOptions.decayModels.alphaModel, 2);  // live while the dialog is open
    EXPECT_EQ(Text(*d, IDC_MODEL_RESULT), Text(*d, IDC_MODEL_FIRST_VALUE + 2));
    if (c.ok)
      d->CmOk();
    else
      d->CmCancel();
    EXPECT_EQ(MechanismOptions.decayModels.alphaModel, c.expected) << c.ok;
  }
}

}  // namespace
