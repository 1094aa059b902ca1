// The nucleus parameter dialogs of the Brho and gas-pressure scans, the Monte Carlo reaction and
// the optimum target: what they show of the caller's values, what an accepted OK writes, and
// that Cancel or a refused OK leaves every value, switch and the current nucleus alone.

#include <QApplication>
#include <QLineEdit>

#include "dialogs/nuclides/CN2reactDlg.h"
#include "dialogs/nuclides/CNoptimalDlg.h"
#include "dialogs/nuclides/CNpresureDlg.h"
#include "dialogs/nuclides/CNscanDlg.h"
#include "physics/Ctarget.h"
#include "separator/BlockCompound.h"
#include "separator/Sections.h"
#include "separator/TransportServices.h"
#include "tests/dialogs/nuclides/NucleusDialogFixture.h"

namespace {

// Runs four dialogs along one path: a case prepares its values and the program's globals, hands
// the addresses of the values to a dialog, calls Create, works the controls, and ends with CmOk or
// CmCancel before comparing the caller's variables. Globals must be set before Create, because the
// controls are filled from them there. CurrentNucleus starts as 48Ca, which OK accepts; SpoilCells
// turns that into a refusal. The Monte Carlo dialog takes no such addresses: a choice goes
// straight to the global MonteCarloReaction, without OK.
class ParameterDialogTest : public NucleusDialogTest {
 protected:
  void SetUp() override {
    NucleusDialogTest::SetUp();
    ResetMonteCarloReaction();
    CurrentNucleus.SetFullyStripped(20, 28, 20);
  }
  // These globals outlive the fixture object, and CancelAndARefusedOkLeaveTheSwitches sets the
  // secondary option to 1, so without the reset it would carry into the next test of the same
  // process.
  void TearDown() override {
    ResetMonteCarloReaction();
    TransportServices.secondaryReactionsOption = 0;
    NucleusDialogTest::TearDown();
  }
  static bool Checked(const TDialog& d, int id) { return d.ControlById<TCheckBox>(id)->IsChecked(); }
  static bool Enabled(const TDialog& d, int id) { return d.GetControl(id)->IsWindowEnabled(); }
  // Makes the working nucleus invalid, so that OK refuses.
  static void SpoilCells(const TDialog& d) { Write(d, IDC_NUCLEUS_A, "5"); }
};

// --- Brho scan

class ScanDialogTest : public ParameterDialogTest {
 protected:
  double brhoMin = 1.0;
  double brhoMax = 2.5;
  // Highest corner Z and N, lowest corner Z and N, then two switches: background, on here, and
  // primary, off here.
  int area[6] = {84, 90, 82, 83, 1, 0};
};

TEST_F(ScanDialogTest, ShowsTheRectangleAndOkSetsTheCalculationArea) {
  TCNscanDlg d(nullptr, &CurrentNucleus, kNucleusKindClosingPick, nullptr, &brhoMin, &brhoMax, area);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(Text(d, IDC_SCAN_MIN), "1");
  EXPECT_EQ(Text(d, IDC_SCAN_MAX), "2.5");
  const std::vector<std::string> bounds = {Text(d, IDC_SCAN_MIN_Z), Text(d, IDC_SCAN_MIN_N), Text(d, IDC_SCAN_MAX_Z),
                                           Text(d, IDC_SCAN_MAX_N)};
  EXPECT_EQ(bounds, (std::vector<std::string>{"82", "83", "84", "90"}));
  EXPECT_EQ(d.ControlById<TButton>(IDC_SCAN_CORNER1)->GetText(), "174Po");
  Write(d, IDC_SCAN_MAX, "3.25");
  Click(d.GetControl(IDC_SCAN_PRIMARY));
  d.CmOk();
  EXPECT_DOUBLE_EQ(brhoMax, 3.25);
  EXPECT_EQ(std::vector<int>(area, area + 6), (std::vector<int>{84, 90, 82, 83, 1, 1}));
  EXPECT_TRUE(SetupDocument.highestCorner.IsSameNuclide(Celement(84, 90)));
  EXPECT_TRUE(SetupDocument.lowestCorner.IsSameNuclide(Celement(82, 83)));
}

TEST_F(ScanDialogTest, WithoutBackgroundTheCornersAreDisabledAndTheAreaLeftAlone) {
  area[kBackgroundSwitch] = 0;
  // A corner unlike the 84, 90 of the array, so that an OK which copied the corners in spite of
  // the switch would be noticed.
  SetupDocument.highestCorner.Set(50, 80, 50);
  TCNscanDlg d(nullptr, &CurrentNucleus, kNucleusKindClosingPick, nullptr, &brhoMin, &brhoMax, area);
  ASSERT_TRUE(d.Create());
  for (int id : {IDC_SCAN_CORNER1, IDC_SCAN_CORNER2, IDC_SCAN_PRIMARY}) EXPECT_FALSE(Enabled(d, id)) << id;
  // On and off again: the corner buttons follow the switch at once, and OK then finds it off as at
  // the start.
  Click(d.GetControl(IDC_SCAN_BACKGROUND));
  EXPECT_TRUE(Enabled(d, IDC_SCAN_CORNER1));
  Click(d.GetControl(IDC_SCAN_BACKGROUND));
  d.CmOk();
  EXPECT_TRUE(SetupDocument.highestCorner.IsSameNuclide(Celement(50, 80)));
  EXPECT_EQ(area[kBackgroundSwitch], 0);
}

TEST_F(ScanDialogTest, CancelAndARefusedOkLeaveEveryValue) {
  TCNscanDlg d(nullptr, &CurrentNucleus, kNucleusKindClosingPick, nullptr, &brhoMin, &brhoMax, area);
  ASSERT_TRUE(d.Create());
  Write(d, IDC_SCAN_MIN, "7");
  Click(d.GetControl(IDC_SCAN_BACKGROUND));
  SpoilCells(d);
  // The invalid nucleus makes this OK fail, so the 7 typed and the flipped switch must stay inside
  // the dialog; Cancel then has to leave them there too.
  d.CmOk();
  d.CmCancel();
  EXPECT_DOUBLE_EQ(brhoMin, 1.0);
  EXPECT_EQ(std::vector<int>(area, area + 6), (std::vector<int>{84, 90, 82, 83, 1, 0}));
  EXPECT_TRUE(SetupDocument.highestCorner.IsEmpty());
}

TEST_F(ScanDialogTest, ACornerPickLeavesTheCurrentNucleusAsItWas) {
  TCNscanDlg d(nullptr, &CurrentNucleus, kNucleusKindClosingPick, nullptr, &brhoMin, &brhoMax, area);
  ASSERT_TRUE(d.Create());
  // Registered before the command, because the picker is modal and EvCommand does not return until
  // it closes.
  OnNextModal([](QDialog& picker) {
    const QList<QLineEdit*> cells = picker.findChildren<QLineEdit*>();
    ASSERT_GE(cells.size(), 3);
    cells[2]->setText("80");  // Z: 174Hg, A kept
    picker.accept();
  });
  d.EvCommand(IDC_SCAN_CORNER1);
  EXPECT_TRUE(d.GetCorner(0).IsSameNuclide(Celement(80, 94)));
  // The lower bound is taken over both corners: the picked 80 is now below the 82 of the other
  // one, so the corner that was the higher in Z supplies the minimum.
  EXPECT_EQ(Text(d, IDC_SCAN_MIN_Z), "80");
  EXPECT_TRUE(CurrentNucleus.IsSameNuclide(Celement(20, 28)));
}

// --- Monte Carlo reaction

class ReactionDialogTest : public ParameterDialogTest {
 protected:
  void OneSecondaryTarget() {
    auto* m = static_cast<BLOCK_Compound_CS*>(Add(kBlockMaterial, "M1"));
    m->SetProductionTarget(true);
    m->SetThicknessInUnit(100, kMicron);
  }
  // GetText gives only the selected entry, so each one is selected in turn and the old selection
  // is put back; otherwise a later Selected would report the last entry.
  static std::vector<std::string> Entries(const TDialog& d) {
    auto* list = d.ControlById<TComboBox>(IDC_REACTION_LIST);
    const int selected = list->GetSelIndex();
    std::vector<std::string> entries;
    for (int i = 0; i < list->GetCount(); ++i) {
      list->SetSelIndex(i);
      entries.push_back(list->GetText());
    }
    list->SetSelIndex(selected);
    return entries;
  }
  static int Selected(const TDialog& d) { return d.ControlById<TComboBox>(IDC_REACTION_LIST)->GetSelIndex(); }
};

TEST_F(ReactionDialogTest, ASecondaryTargetIsOfferedAfterTheMechanismsAndChosenAgain) {
  OneSecondaryTarget();
  {
    TCN2reactDlg d(nullptr, &CurrentNucleus, "Monte Carlo", kNucleusKindWaitingPick, nullptr, 1051);
    ASSERT_TRUE(d.Create());
    const std::vector<std::string> entries = Entries(d);
    ASSERT_EQ(entries.size(), 9u);
    EXPECT_EQ(entries[3], "Coulomb fission");
    EXPECT_EQ(entries[8], "Secondary Target ~1");
    d.ControlById<TComboBox>(IDC_REACTION_LIST)->SetSelIndex(8);
    d.EvCommand(IDC_REACTION_LIST);
    // Position and stored value part here: mechanisms 0 to 7 are stored as they are, but the first
    // secondary target, at position 8, is stored as 9, since 8 is the mechanism number of the Isol
    // cases below.
    EXPECT_EQ(MonteCarloReaction, 9);
  }
  TCN2reactDlg again(nullptr, &CurrentNucleus, "Monte Carlo", kNucleusKindWaitingPick, nullptr, 1051);
  ASSERT_TRUE(again.Create());
  EXPECT_EQ(Selected(again), 8);
}

// One start state and its outcome. A monteCarloReaction of -1 means that nothing was chosen yet,
// so the mechanism decides; otherwise an earlier choice that is still offered wins over it.
struct ReactionCase {
  const char* name;
  bool secondaryTarget;
  int mechanism;          // of the settings
  int monteCarloReaction;  // before the dialog opens
  int expectedPosition, expectedReaction;
};

class ReactionChoice : public ReactionDialogTest, public testing::WithParamInterface<ReactionCase> {};

TEST_P(ReactionChoice, AReactionTheLineDoesNotOfferSelectsTheFirstEntry) {
  const ReactionCase& c = GetParam();
  if (c.secondaryTarget) OneSecondaryTarget();
  MechanismOptions.reaction = c.mechanism;
  MonteCarloReaction = c.monteCarloReaction;
  TCN2reactDlg d(nullptr, &CurrentNucleus, "Monte Carlo", kNucleusKindWaitingPick, nullptr, 1051);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(Selected(d), c.expectedPosition);
  EXPECT_EQ(MonteCarloReaction, c.expectedReaction);
}

// With one target on the line, 10 would be a second one, so the choice falls back to 0. Mechanism
// 8 has no entry: with a target, position 8 holds that target and must not be taken for it, and
// without one the list ends at 7. The earlier 7 stays although the mechanism is 0. Each name
// becomes part of a test name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(CN2reactDlg, ReactionChoice,
                         testing::Values(ReactionCase{"FirstOpenTakesTheMechanism", false, 3, -1, 3, 3},
                                         ReactionCase{"MissingSecondTarget", true, 0, 10, 0, 0},
                                         ReactionCase{"IsolWithSecondaryTarget", true, 8, -1, 0, 0},
                                         ReactionCase{"IsolAlone", false, 8, -1, 0, 0},
                                         ReactionCase{"TwoBodyKept", false, 0, 7, 7, 7}),
                         [](const testing::TestParamInfo<ReactionCase>& info) { return std::string(info.param.name); });

// --- Gas pressure

class PressureDialogTest : public ParameterDialogTest {
 protected:
  double pMin = 0.5;
  double pMax = 2.0;
  // No list here has an index 7, so an untouched value can be told from one that was written.
  int dipole = 7;
};

TEST_F(PressureDialogTest, ListsTheGasFilledDipolesAndOkStoresTheChoice) {
  Add(kBlockDipole, "D1");
  Add(kBlockGasFilled, "GFS1");
  Add(kBlockGasFilled, "GFS2");
  NumberSections();
  TCNpresureDlg d(nullptr, &CurrentNucleus, kNucleusKindClosingPick, nullptr, &pMin, &pMax, &dipole);
  ASSERT_TRUE(d.Create());
  auto* list = d.ControlById<TComboBox>(IDC_PRESSURE_DIPOLE);
  ASSERT_EQ(list->GetCount(), 2);
  EXPECT_EQ(list->GetText(), "GFS1");
  EXPECT_EQ(Text(d, IDC_PRESSURE_MIN), "0.5");
  list->SetSelIndex(1);
  Write(d, IDC_PRESSURE_MAX, "");
  d.CmOk();
  // The index counts gas-filled dipoles alone: GFS2 is 1, though it is the third block added.
  EXPECT_EQ(dipole, 1);
  EXPECT_DOUBLE_EQ(pMax, 0.0);  // an empty cell reads 0
}

TEST_F(PressureDialogTest, WithoutGasFilledDipoleTheIndexIsMinusOneAndCancelKeepsAll) {
  {
    TCNpresureDlg d(nullptr, &CurrentNucleus, kNucleusKindClosingPick, nullptr, &pMin, &pMax, &dipole);
    ASSERT_TRUE(d.Create());
    Write(d, IDC_PRESSURE_MIN, "9");
    SpoilCells(d);
    d.CmOk();
    d.CmCancel();
    EXPECT_DOUBLE_EQ(pMin, 0.5);
    EXPECT_EQ(dipole, 7);
  }
  // A fresh dialog starts from the unspoiled 48Ca, so this OK is accepted; with an empty list it
  // writes -1 in place of the 7.
  TCNpresureDlg d(nullptr, &CurrentNucleus, kNucleusKindClosingPick, nullptr, &pMin, &pMax, &dipole);
  ASSERT_TRUE(d.Create());
  d.CmOk();
  EXPECT_EQ(dipole, -1);
}

// --- Optimum target

class OptimalDialogTest : public ParameterDialogTest {
 protected:
  int useSecondary = 0;
  int energyDependent = 1;
  int combination = 1;
};

TEST_F(OptimalDialogTest, AFastBeamUsesSecondaryReactionsAndOnlyCoulombFissionIsEnergyDependent) {
  GlobalProjectile.SetEnergy(250);
  MechanismOptions.reaction = 0;
  TCNoptimalDlg d(nullptr, &CurrentNucleus, "Optimal target", kNucleusKindClosingPick, nullptr, &useSecondary,
                  &energyDependent, &combination);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(useSecondary, 0);  // nothing written before OK
  // Follows from the energy of 250, not from the caller's 0; at 50 the next test finds the box
  // clear.
  EXPECT_TRUE(Checked(d, IDC_OPTIMAL_SECONDARY));
  // The caller passed energyDependent = 1, but reaction 0 overrules it: the fixed option is
  // checked and OK writes 0.
  EXPECT_TRUE(Checked(d, IDC_OPTIMAL_FIXED));
  EXPECT_FALSE(Enabled(d, IDC_OPTIMAL_ENERGY_DEPENDENT));
  EXPECT_TRUE(Checked(d, IDC_OPTIMAL_CHARGE_COMBINATION));
  d.CmOk();
  EXPECT_EQ(useSecondary, 1);
  EXPECT_EQ(energyDependent, 0);
  EXPECT_EQ(combination, 1);
}

TEST_F(OptimalDialogTest, ACombinationSearchedByTheOptimisationCannotBeSetByHand) {
  MechanismOptions.chargeStateOption = 1;
  MechanismOptions.reaction = 3;
  GlobalProjectile.SetEnergy(50);
  TCNoptimalDlg d(nullptr, &CurrentNucleus, "Optimal target", kNucleusKindClosingPick, nullptr, &useSecondary,
                  &energyDependent, &combination);
  ASSERT_TRUE(d.Create());
  EXPECT_FALSE(Checked(d, IDC_OPTIMAL_SECONDARY));
  EXPECT_TRUE(Enabled(d, IDC_OPTIMAL_ENERGY_DEPENDENT));
  EXPECT_FALSE(Enabled(d, IDC_CHARGE_STATES_SET));
  // The combination starts at 1, so this click clears the box and hands the charge states back to
  // the user.
  Click(d.GetControl(IDC_OPTIMAL_CHARGE_COMBINATION));
  EXPECT_TRUE(Enabled(d, IDC_CHARGE_STATES_SET));
}

TEST_F(OptimalDialogTest, ANotApplicableCombinationIsDisabledAndWrittenAsZero) {
  combination = kChargeCombinationNotApplicable;
  TCNoptimalDlg d(nullptr, &CurrentNucleus, "Optimal target", kNucleusKindClosingPick, nullptr, &useSecondary,
                  &energyDependent, &combination);
  ASSERT_TRUE(d.Create());
  EXPECT_FALSE(Enabled(d, IDC_OPTIMAL_CHARGE_COMBINATION));
  EXPECT_FALSE(Checked(d, IDC_OPTIMAL_CHARGE_COMBINATION));
  d.CmOk();
  // The mark for not applicable goes in but does not come back: an accepted OK turns it into a
  // plain off.
  EXPECT_EQ(combination, 0);
}

TEST_F(OptimalDialogTest, CancelAndARefusedOkLeaveTheSwitches) {
  // A global setting of 1 beside the caller's 0: neither it nor the controls may reach the
  // caller's variables without an accepted OK.
  TransportServices.secondaryReactionsOption = 1;
  TCNoptimalDlg d(nullptr, &CurrentNucleus, "Optimal target", kNucleusKindClosingPick, nullptr, &useSecondary,
                  &energyDependent, &combination);
  ASSERT_TRUE(d.Create());
  SpoilCells(d);
  d.CmOk();
  d.CmCancel();
  EXPECT_EQ(useSecondary, 0);
  EXPECT_EQ(energyDependent, 1);
  EXPECT_EQ(combination, 1);
}

}  // namespace
