// The VUV-144 utility and its detector calibration dialog, driven as the user does.

#include <gtest/gtest.h>

#include "documents/options/Msp144Settings.h"
#include "physics/Globals.h"
#include "settings/MakeDefaultMask.h"
#include "tests/support/DialogTesting.h"
#include "tools/utilities/msp144/Msp144Dlg.h"
#include "tools/utilities/msp144/Msp144Model.h"
#include "tools/utilities/msp144/MspDetectorDlg.h"

namespace {

// The dialogs work on two globals, the spectrometer settings and GlobalProjectile. The settings
// are reset on both sides of a test and the beam is saved and put back, so neither a changed
// calibration nor the test ion reaches other tests.
class Msp144Dialog : public testing::Test {
 protected:
  void SetUp() override {
    ResetMsp144Settings();
    // The copy must be taken before the next line overwrites the beam.
    savedBeam_.Assign(GlobalProjectile);
    GlobalProjectile.Assign(Cproj(8, 8, 8, 18.0, 1, 0));  // 16O8+ at 18 MeV/u
  }
  void TearDown() override {
    GlobalProjectile.Assign(savedBeam_);
    ResetMsp144Settings();
  }
  static std::string Text(TDialog& d, int id) {
    // A cell may be an edit field or a static text; the edit is tried first and the static is the
    // fallback.
    if (auto* edit = d.ControlById<TEdit>(id)) return edit->GetText();
    return d.ControlById<TStatic>(id)->GetText();
  }
  static bool Shown(TDialog& d, int id) { return d.GetControl(id)->IsWindowVisible(); }

  Cproj savedBeam_{0, 0, 0, 0, 0, 0};
};

TEST_F(Msp144Dialog, OpensFindingTheFieldThatLandsTheBeamAtTheLastDistance) {
  // Set before the dialog is made, which opens at the distance stored in the settings.
  Msp144Settings().positionXm = 2.3;
  TMSP144Dlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.GetMode(), kMspFindField);
  EXPECT_TRUE(dialog.ControlById<TEdit>(IDC_MSP_B)->IsReadOnly());
  EXPECT_FALSE(dialog.ControlById<TEdit>(IDC_MSP_X)->IsReadOnly());
  // The mass at the ion's charge state goes into the formula, so the expected field is calculated
  // with it and not with a round 16.
  const double M = dialog.GetIon().GetIonMassAtQ();
  EXPECT_DOUBLE_EQ(dialog.GetB(), MspFieldForEnergy(18.0, 2.3, 8, M).B);
  EXPECT_NEAR(MspEnergyPerNucleon(dialog.GetB(), 2.3, 8, M), 18.0, 0.0005);
  // The channel is (2.3 - 2.23) / 0.19 x 900 + 100 = 431.58, shown with one decimal.
  EXPECT_EQ(Text(dialog, IDC_MSP_CHANNEL), "431.6");
  EXPECT_FALSE(Shown(dialog, IDC_MSP_WARNING)) << "2.3 m lies on the detector";
  EXPECT_EQ(Text(dialog, IDC_MSP_ION), dialog.GetIon().GetName(2));
}

TEST_F(Msp144Dialog, TypedValuesRecomputeTheChosenQuantityOnly) {
  TMSP144Dlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  const double field = dialog.GetB();
  Type(dialog.ControlById<TEdit>(IDC_MSP_B), "5");  // the computed cell is read-only
  EXPECT_DOUBLE_EQ(dialog.GetB(), field);

  // From here B and X are the inputs and the energy is the result, about 12.6 x (2.5 x 8 / 16)^2 =
  // 19.7 MeV/u.
  Click(dialog.ControlById<TRadioButton>(IDC_MSP_FIND_ENERGY));
  Type(dialog.ControlById<TEdit>(IDC_MSP_B), "1");
  Type(dialog.ControlById<TEdit>(IDC_MSP_X), "2.5");
  const double M = dialog.GetIon().GetIonMassAtQ();
  EXPECT_DOUBLE_EQ(dialog.GetEnergyPerNucleon(), MspEnergyPerNucleon(1, 2.5, 8, M));
  EXPECT_TRUE(Shown(dialog, IDC_MSP_WARNING)) << "2.5 m is beyond the detector's end at 2.42 m";
  EXPECT_EQ(Text(dialog, IDC_MSP_WARNING_TEXT), "X is out of range!");
  EXPECT_EQ(Text(dialog, IDC_MSP_COEFFICIENT), "12.6");

  Click(dialog.ControlById<TRadioButton>(IDC_MSP_FIND_DISTANCE));
  Type(dialog.ControlById<TEdit>(IDC_MSP_X), "9");  // computed now: nothing changes
  // X is now calculated from the field and the energy of the step before, so it returns to 2.5 m
  // except for rounding.
  EXPECT_NEAR(dialog.GetX(), 2.5, 1e-12);
  Type(dialog.ControlById<TEdit>(IDC_MSP_E), "-1e3");  // only blanks, digits and the point pass
  // The minus sign and the e are dropped while typing, which leaves the digits 1 and 3.
  EXPECT_EQ(Text(dialog, IDC_MSP_E), "13");
}

TEST_F(Msp144Dialog, AnEnergyNoFieldGivesIsSaid) {
  TMSP144Dlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  // The dialog is still in its opening mode, which looks for the field.
  Type(dialog.ControlById<TEdit>(IDC_MSP_X), "0");  // raised to 0.1 mm: no field is strong enough
  EXPECT_TRUE(Shown(dialog, IDC_MSP_WARNING));
  EXPECT_EQ(Text(dialog, IDC_MSP_WARNING_TEXT), "No field gives this energy at X!");
}

TEST_F(Msp144Dialog, QuitKeepsTheDistanceForTheNextOpening) {
  TMSP144Dlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  Type(dialog.ControlById<TEdit>(IDC_MSP_X), "2.35");
  // Cleared first, so that the bit checked below can only come from closing the dialog; cleared
  // again at the end for the tests that follow.
  ResetMakeDefaultMask();
  dialog.CmCancel();
  EXPECT_DOUBLE_EQ(Msp144Settings().positionXm, 2.35);
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultMsp144));
  ResetMakeDefaultMask();
}

TEST_F(Msp144Dialog, CalibrationConvertsAndCancelPutsItBack) {
  double X = 2.3;
  TMSP_det_Dlg detector(nullptr, X);
  RunModal(detector, [&] {
    EXPECT_EQ(Text(detector, IDC_MSPDET_CHANNELS), "431.6");
    EXPECT_FALSE(Shown(detector, IDC_MSPDET_WARNING));
    // The new length ends the detector at 2.28 m. The edit reaches the shared settings at once, so
    // Cancel has to restore the old 0.19 itself.
    Type(detector.ControlById<TEdit>(IDC_MSPDET_A), "0.05");
    EXPECT_DOUBLE_EQ(Msp144Settings().calibrationA, 0.05) << "the calibration changes at once";
    EXPECT_TRUE(Shown(detector, IDC_MSPDET_WARNING)) << "2.3 m is beyond 2.23 + 0.05 m";
    detector.CmCancel();
  });
  EXPECT_DOUBLE_EQ(Msp144Settings().calibrationA, 0.19);
  EXPECT_DOUBLE_EQ(X, 2.3);

  TMSP_det_Dlg channels(nullptr, X);
  RunModal(channels, [&] {
    Click(channels.ControlById<TRadioButton>(IDC_MSPDET_CHANNELS_MODE));
    Type(channels.ControlById<TEdit>(IDC_MSPDET_CHANNELS), "1000");
    EXPECT_EQ(Text(channels, IDC_MSPDET_METRES), "2.42");
    // OK hands the distance back through X: channel 1000 is the upper calibration point, 2.23 +
    // 0.19 = 2.42 m.
    channels.CmOk();
  });
  EXPECT_NEAR(X, 2.42, 1e-12);
}

}  // namespace
