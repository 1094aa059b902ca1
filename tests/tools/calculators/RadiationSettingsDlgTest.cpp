// The settings dialog of the radiation-residue calculator: the ranges OK puts values into, the
// stiff integrators that cannot be chosen, Cancel, and the "Make default" bit.

#include <gtest/gtest.h>

#include <string>

#include "settings/CalculatorSettings.h"
#include "settings/MakeDefaultMask.h"
#include "tests/support/DialogTesting.h"
#include "tools/calculators/dialogs/RadiationSettingsDlg.h"

namespace {

// The tests open the dialog without a parent window, work its controls from code and then look at
// what reached the global settings. CreateModeless returns at once, so a test can type, click and
// call CmOk or CmCancel itself. The dialog shows the settings held when it is opened, so they must
// be set before that. RadiationSettings and the mask of default bits are shared with other tests,
// hence the reset on both sides.
class RadiationSettingsDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetCalculatorSettings();
    ResetMakeDefaultMask();
  }
  void TearDown() override {
    ResetCalculatorSettings();
    ResetMakeDefaultMask();
  }
  // Opens the dialog, types the cell and ends it with OK.
  void TypeAndOk(int id, const std::string& text) {
    TRadiationSettingsDlg dialog(nullptr);
    // A failed assertion leaves only this helper; the calling test goes on and then fails on its
    // own comparison.
    ASSERT_TRUE(dialog.CreateModeless());
    Type(dialog.ControlById<TEdit>(id), text);
    dialog.CmOk();
  }
};

TEST_F(RadiationSettingsDialogTest, OkPutsEveryValueIntoItsRange) {
  struct Case {
    int id;
    const char* typed;
    // Exactly one of the two member pointers is set, and it selects the field to compare, real or
    // whole.
    double RadiationSettingsRecord::*real;
    int RadiationSettingsRecord::*whole;
    double stored;
  };
  using R = RadiationSettingsRecord;
  // Values outside a range end at its nearer limit: 0.5 becomes 0.1 and 0 becomes 1e-10. Text that
  // is no number, such as x, ends at the lower limit of 2.
  const Case cases[] = {
      {IDC_RADSET_REL_ERROR, "0.5", &R::relativeError, nullptr, 0.1},
      {IDC_RADSET_REL_ERROR, "0", &R::relativeError, nullptr, 1e-10},
      {IDC_RADSET_REL_ERROR, "2e-4", &R::relativeError, nullptr, 2e-4},
      {IDC_RADSET_ABS_ERROR, "1e-30", &R::absoluteError, nullptr, 1e-20},
      {IDC_RADSET_ABS_ERROR, "5000", &R::absoluteError, nullptr, 1000},
      {IDC_RADSET_THRESHOLD, "0", &R::yieldThreshold, nullptr, 9.999999999999999e-51},
      {IDC_RADSET_IMPLANT_POINTS, "1", nullptr, &R::implantPoints, 2},
      {IDC_RADSET_IMPLANT_POINTS, "x", nullptr, &R::implantPoints, 2},
      {IDC_RADSET_FINAL_POINTS, "-3", nullptr, &R::finalPoints, 2},
      {IDC_RADSET_FINAL_POINTS, "40", nullptr, &R::finalPoints, 40},
      {IDC_RADSET_PLOT_CURVES, "0", nullptr, &R::distributionPlots, 1},
      {IDC_RADSET_T12MIN, "1e30", &R::halfLifeUnbound, nullptr, 1e30},  // kept as typed
  };
  for (const Case& c : cases) {
    // Each case starts from the defaults, so a value stored by the case before cannot pass for the
    // result of this one.
    ResetCalculatorSettings();
    TypeAndOk(c.id, c.typed);
    const double stored = c.real ? RadiationSettings.*c.real : RadiationSettings.*c.whole;
    EXPECT_DOUBLE_EQ(stored, c.stored) << c.id << " " << c.typed;
  }
}

TEST_F(RadiationSettingsDialogTest, StiffIntegratorIsShownDisabledAndKept) {
  RadiationSettings.model = 3;
  TRadiationSettingsDlg dialog(nullptr);
  ASSERT_TRUE(dialog.CreateModeless());
  // The radio buttons have consecutive ids, so model n is IDC_RADSET_MODEL0 + n.
  auto* stiff = dialog.ControlById<TRadioButton>(IDC_RADSET_MODEL0 + 3);
  EXPECT_EQ(stiff->GetCheck(), BF_CHECKED);
  EXPECT_FALSE(stiff->GetWidget()->isEnabled());
  EXPECT_FALSE(dialog.GetControl(IDC_RADSET_MODEL0 + 4)->GetWidget()->isEnabled());
  EXPECT_TRUE(dialog.GetControl(IDC_RADSET_MODEL0 + 2)->GetWidget()->isEnabled());
  dialog.CmOk();
  // The disabled button is still checked, so OK reads model 3 back and does not replace a stored
  // choice that can no longer be clicked.
  EXPECT_EQ(RadiationSettings.model, 3);
}

TEST_F(RadiationSettingsDialogTest, ChoicesAndMakeDefaultAreStoredOnOkOnly) {
  {
    TRadiationSettingsDlg dialog(nullptr);
    ASSERT_TRUE(dialog.CreateModeless());
    Click(dialog.GetControl(IDC_RADSET_MODEL0 + 2));
    Click(dialog.GetControl(IDC_RADSET_CONSERVATION));
    Click(dialog.GetControl(IDC_RADSET_MAKE_DEFAULT));
    dialog.CmCancel();
  }
  // The clicks before Cancel must leave the defaults, model 0 and conservation 1.
  EXPECT_EQ(RadiationSettings.model, 0);
  EXPECT_EQ(RadiationSettings.conservation, 1);
  EXPECT_FALSE(IsMakeDefaultBit2Set(kMakeDefaultRadiationSettings));
  TRadiationSettingsDlg dialog(nullptr);
  ASSERT_TRUE(dialog.CreateModeless());
  Click(dialog.GetControl(IDC_RADSET_MODEL0 + 2));
  Click(dialog.GetControl(IDC_RADSET_ISOTOPES0 + 2));
  Click(dialog.GetControl(IDC_RADSET_AXIS0 + 1));
  // A click toggles the box, so the stored 1 turns to 0. Had the cancelled click been kept, this
  // one would bring back 1.
  Click(dialog.GetControl(IDC_RADSET_CONSERVATION));
  Click(dialog.GetControl(IDC_RADSET_MAKE_DEFAULT));
  dialog.CmOk();
  EXPECT_EQ(RadiationSettings.model, 2);
  EXPECT_EQ(RadiationSettings.isotopesToPlot, 2);
  EXPECT_EQ(RadiationSettings.plot2D, 1);
  EXPECT_EQ(RadiationSettings.conservation, 0);
  EXPECT_TRUE(IsMakeDefaultBit2Set(kMakeDefaultRadiationSettings));
  // Making the settings default must not touch the separate bit of the run values.
  EXPECT_FALSE(IsMakeDefaultBit2Set(kMakeDefaultRadiationRun));
}

}  // namespace
