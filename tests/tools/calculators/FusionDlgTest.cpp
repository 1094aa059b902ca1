// The fusion information window and the fusion-residue calculator: the P_CN rows and labels,
// the six typed energies that reproduce the beam energy, the blanks without a beam energy, and
// the set-up left as it was after every recompute.

#include <gtest/gtest.h>

#include <QWidget>

#include "models/fusion/FusionTable.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "settings/MechanismOptions.h"
#include "tests/support/DialogTesting.h"
#include "tests/tools/calculators/CalculatorTestSupport.h"
#include "tests/tools/calculators/SetupSnapshot.h"
#include "tools/calculators/FusionResidueCalculator.h"
#include "tools/calculators/dialogs/FusionCalcDlg.h"
#include "tools/calculators/dialogs/FusionInfDlg.h"

namespace {

class FusionWindows : public CalculatorLine {
 protected:
  void SetUp() override {
    CalculatorLine::SetUp();
    LoadEvaluatedMasses();
    GlobalProjectile.SetNuclide(20, 28, 20);  // 48Ca on 9Be -> 57Cr*, 3n out to 54Cr
    GlobalProjectile.SetEnergy(6.0);
    SettingFragment.SetFullyStripped(24, 30, 24);
  }
  void TearDown() override {
    ResetFusionTable();
    CalculatorLine::TearDown();
  }
  static std::string Text(TDialog& d, int id) {
    if (auto* edit = d.ControlById<TEdit>(id)) return edit->GetText();
    return d.ControlById<TStatic>(id)->GetText();
  }
};

TEST_F(FusionWindows, InformationWithoutCompoundFormationHidesItsRows) {
  MechanismOptions.compoundFormationProbability = 0;
  TFusionInfDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(dialog.GetControl(IDC_FI_CAPTURE + i)->IsWindowVisible());
    EXPECT_FALSE(dialog.GetControl(IDC_FI_PROBABILITY + i)->IsWindowVisible());
    EXPECT_EQ(Text(dialog, IDC_FI_FUSION + i), Text(dialog, IDC_FI_CAPTURE + i)) << "fusion equals capture";
  }
  EXPECT_FALSE(dialog.GetControl(IDC_FI_CAPTURE_LABEL)->IsWindowVisible());
  EXPECT_EQ(Text(dialog, IDC_FI_FUSION_LABEL), "Fusion cross section [mb]");
  EXPECT_EQ(Text(dialog, IDC_FI_BEAM_ENERGY_PER_NUCLEON), "6.00");
  EXPECT_EQ(Text(dialog, IDC_FI_RESIDUE_CHARGE_LOW),
            FormatText("%.2f", FusionTableRows[kFusionEntrance][kFusionResidueCharge]));
}

TEST_F(FusionWindows, InformationWithCompoundFormationRelabelsTheCrossSections) {
  MechanismOptions.compoundFormationProbability = 1;
  TFusionInfDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  EXPECT_TRUE(dialog.GetControl(IDC_FI_CAPTURE)->IsWindowVisible());
  EXPECT_EQ(Text(dialog, IDC_FI_FUSION_LABEL), "Compound formation CS [mb]");
  EXPECT_EQ(Text(dialog, IDC_FI_FISSION_LABEL), "Compound- 1stFission CS [mb]");
  EXPECT_EQ(Text(dialog, IDC_FI_BREAKUP_LABEL), "Compound-Breakup CS [mb]");
}

// The information window has nothing to confirm: Enter leaves it open, "Quit" closes it.
TEST_F(FusionWindows, InformationStaysOpenOnEnterAndClosesOnQuit) {
  TFusionInfDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  dialog.GetWidget()->show();
  EXPECT_FALSE(dialog.GetControl(win::IDOK)->IsWindowVisible()) << "no OK button takes Enter";
  dialog.EvCommand(win::IDOK);  // Enter
  EXPECT_TRUE(dialog.GetWidget()->isVisible());
  ASSERT_TRUE(dialog.GetControl(win::IDCANCEL)->IsWindowVisible());
  dialog.EvCommand(win::IDCANCEL);
  EXPECT_FALSE(dialog.GetWidget()->isVisible());
}

TEST_F(FusionWindows, CalculatorTypedEnergiesReproduceTheBeamEnergy) {
  BlockLine.target->SetAngle(20);
  const std::string before = SetupSnapshot();
  TFusionCalcDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(Text(dialog, IDC_FC_EDIT), "6");
  const std::string shown[] = {Text(dialog, IDC_FC_EDIT + 1), Text(dialog, IDC_FC_EDIT + 2),
                               Text(dialog, IDC_FC_EDIT + 3), Text(dialog, IDC_FC_EDIT + 4)};
  for (int index = 1; index <= 4; ++index) {
    Click(dialog.GetControl(IDC_FC_RADIO + index));
    EXPECT_EQ(dialog.GetSelected(), index);
    EXPECT_FALSE(dialog.ControlById<TEdit>(IDC_FC_EDIT + index)->IsReadOnly());
    EXPECT_TRUE(dialog.ControlById<TEdit>(IDC_FC_EDIT)->IsReadOnly());
    Type(dialog.ControlById<TEdit>(IDC_FC_EDIT + index), shown[index - 1]);
    Click(dialog.GetControl(IDC_FC_RADIO));
    EXPECT_EQ(Text(dialog, IDC_FC_EDIT), "6.00") << "from quantity " << index;
  }
  EXPECT_EQ(SetupSnapshot(), before) << "projectile energy, target thickness, unit and angle put back";
  EXPECT_DOUBLE_EQ(GlobalProjectile.GetEnergy(), 6.0);
}

// The six quantities are one set of radio buttons: a click chooses one and unchecks the others,
// a second click on the chosen one keeps it, and only its field takes typing.
TEST_F(FusionWindows, CalculatorChoosesOneQuantityAtATime) {
  TFusionCalcDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  for (const int chosen : {int{kCalcExcitationEnergy}, int{kCalcExcitationEnergy}, int{kCalcResidueEnergy}, 0}) {
    Click(dialog.GetControl(IDC_FC_RADIO + chosen));
    EXPECT_EQ(dialog.GetSelected(), chosen);
    for (int i = 0; i < kFusionCalcQuantities; ++i) {
      EXPECT_EQ(dialog.ControlById<TRadioButton>(IDC_FC_RADIO + i)->GetCheck(), i == chosen) << chosen << " " << i;
      EXPECT_EQ(dialog.ControlById<TEdit>(IDC_FC_EDIT + i)->IsReadOnly(), i != chosen) << chosen << " " << i;
    }
  }
}

TEST_F(FusionWindows, WritingTheOutputsStartsNoConversion) {
  TFusionCalcDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  Type(dialog.ControlById<TEdit>(IDC_FC_EDIT), "7.5");
  // A conversion started by the rounded outputs would move the energy off the typed value.
  EXPECT_EQ(dialog.GetEnteredEnergy(), 7.5);
  EXPECT_EQ(Text(dialog, IDC_FC_EDIT + 1), FormatText("%.1f", 7.5 * GlobalProjectile.GetBareIonMass()));
}

TEST_F(FusionWindows, CalculatorBlanksEverythingWithoutABeamEnergy) {
  constexpr int kExcitation = kCalcExcitationEnergy;
  TFusionCalcDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  Click(dialog.GetControl(IDC_FC_RADIO + kExcitation));
  for (const char* typed : {"", "0", "5"}) {  // 5 MeV is below Q (19.6 MeV)
    Type(dialog.ControlById<TEdit>(IDC_FC_EDIT + kExcitation), typed);
    EXPECT_LE(dialog.GetEnteredEnergy(), 0.0) << typed;
    EXPECT_EQ(Text(dialog, IDC_FC_EDIT), " ") << typed;
    EXPECT_EQ(Text(dialog, IDC_FC_FUSION_CS), " ") << typed;
    EXPECT_EQ(Text(dialog, IDC_FC_CHARGE), " ") << typed;
    EXPECT_NE(Text(dialog, IDC_FI_REACTION).find("(0 MeV/u)"), std::string::npos) << typed;
    EXPECT_EQ(Text(dialog, IDC_FC_EDIT + kExcitation), typed) << "the typed field stays";
  }
}

}  // namespace
