// The gas-filled separator dialog: the gas switch, the charge-state option, the automatic gas
// length, pressure and density, the density calculation and Cancel.
#include <gtest/gtest.h>

#include <QAbstractButton>

#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/optical/GNSDlg.h"
#include "physics/Globals.h"
#include "separator/BlockGasFilled.h"
#include "tests/dialogs/blocks/line/LineDialogFixture.h"

namespace {

class GNSDlgTest : public LineDialogTest {
 protected:
  void SetUp() override {
    LineDialogTest::SetUp();
    MechanismOptions.chargeStateOption = 1;
    SettingFragment = Creglage(50, 70);
    // The dipole before it gives the setting fragment's energy at the separator.
    auto* dipole = static_cast<BLOCK_D*>(Add(kBlockDipole, "D1"));
    dipole->SetRadius(3.0);
    dipole->SetBrho(2.0);
    gfs_ = static_cast<BLOCK_GFS*>(Add(kBlockGasFilled, "GFS"));
    gfs_->SetRadius(2.0);
    gfs_->SetAngle(30.0);
    gfs_->SetPressure(1.0);
    gfs_->UpdateGasThickness();
  }
  static std::string Text(TGNSDlg& d, int id) { return ControlText(d, id); }
  static void TypeIn(TGNSDlg& d, int id, const std::string& text) { d.ControlById<TEdit>(id)->SetText(text); }
  static void Click(TGNSDlg& d, int id) {
    if (auto* radio = d.ControlById<TRadioButton>(id))
      radio->Button()->click();
    else
      d.ControlById<TCheckBox>(id)->Button()->click();
  }
  static bool Shown(TGNSDlg& d, int id) { return d.ControlById<TControl>(id)->IsWindowVisible(); }

  BLOCK_GFS* gfs_ = nullptr;
};

TEST_F(GNSDlgTest, WithoutGasTheSeparatorIsADipole) {
  gfs_->OptionSetMean = 1;
  TGNSDlg d(nullptr, *gfs_);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(d.GetCaption(), "Gas-filled separator");
  EXPECT_TRUE(Shown(d, IDC_GNS_PRESSURE));
  EXPECT_TRUE(Shown(d, IDC_GNS_MEAN_CHARGE));
  EXPECT_GT(std::stod(Text(d, IDC_GNS_THICKNESS)), 0.0);
  // The mean charge in the gas and the rigidity it gives beside that of the setting charge.
  const double q = std::stod(Text(d, IDC_GNS_MEAN_CHARGE_VALUE));
  EXPECT_GT(q, 1.0);
  EXPECT_LT(q, 50.0);
  EXPECT_NEAR(d.BrhoWithMeanCharge() * q, d.BrhoWithSettingCharge() * 50, 0.01 * d.BrhoWithSettingCharge() * 50);
  Click(d, IDC_GNS_GAS_NO);
  EXPECT_FALSE(gfs_->IsGasOn());
  for (int id : {IDC_GNS_PRESSURE, IDC_GNS_DENSITY, IDC_GNS_LENGTH, IDC_GNS_CHOOSE_GAS, IDC_GNS_MEAN_CHARGE,
                 IDC_GNS_MEAN_CHARGE_VALUE, IDC_GNS_BRHO_MEAN})
    EXPECT_FALSE(Shown(d, id)) << id;
  EXPECT_TRUE(Shown(d, IDC_GNS_BRHO_SETTING));
  EXPECT_EQ(gfs_->OptionSetMean, 0);
  EXPECT_EQ(d.ControlById<TRadioButton>(IDC_GNS_SETTING_CHARGE)->GetCheck(), BF_CHECKED);
  EXPECT_EQ(Text(d, IDC_GNS_THICKNESS), "0");
  EXPECT_FALSE(d.ControlById<TEdit>(IDC_DOB_ZMQ)->IsReadOnly());
}

// Without charge states the separator tunes with the mean charge in the gas, which the dialog
// shows without writing it into the block until the user changes the gas.
TEST_F(GNSDlgTest, WithoutChargeStatesTheMeanChargeTunes) {
  MechanismOptions.chargeStateOption = 0;
  TGNSDlg d(nullptr, *gfs_);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(gfs_->OptionSetMean, 0);
  EXPECT_FALSE(d.ControlById<TRadioButton>(IDC_GNS_SETTING_CHARGE)->IsWindowEnabled());
  EXPECT_EQ(d.ControlById<TRadioButton>(IDC_GNS_MEAN_CHARGE)->GetCheck(), BF_CHECKED);
  EXPECT_TRUE(d.ControlById<TEdit>(IDC_DOB_ZMQ)->IsReadOnly());
}

TEST_F(GNSDlgTest, AutomaticLengthFollowsTheArc) {
  TGNSDlg d(nullptr, *gfs_);
  ASSERT_TRUE(d.Create());
  EXPECT_TRUE(d.ControlById<TEdit>(IDC_GNS_LENGTH)->IsReadOnly());
  TypeIn(d, IDC_BRHO_RADIUS, "4");
  EXPECT_NEAR(gfs_->Length, 4.0 * 30.0 * 0.017453292519943, 1e-9);
  EXPECT_EQ(Text(d, IDC_GNS_LENGTH), "2.094");
  TypeIn(d, IDC_BRHO_ANGLE, "15");
  EXPECT_EQ(Text(d, IDC_GNS_LENGTH), "1.047");
  // Typed by hand: radius and angle no longer change the gas length.
  Click(d, IDC_GNS_AUTO_LENGTH);
  EXPECT_FALSE(d.ControlById<TEdit>(IDC_GNS_LENGTH)->IsReadOnly());
  TypeIn(d, IDC_GNS_LENGTH, "0.5");
  EXPECT_DOUBLE_EQ(gfs_->Length, 0.5);
  const std::string thickness = Text(d, IDC_GNS_THICKNESS);
  TypeIn(d, IDC_BRHO_RADIUS, "5");
  EXPECT_DOUBLE_EQ(gfs_->Length, 0.5);
  EXPECT_EQ(Text(d, IDC_GNS_THICKNESS), thickness);
}

TEST_F(GNSDlgTest, HalfThePressureHalvesDensityAndThickness) {
  TGNSDlg d(nullptr, *gfs_);
  ASSERT_TRUE(d.Create());
  TypeIn(d, IDC_GNS_PRESSURE, "760");
  const double density = gfs_->GetDensity();
  const double thickness = gfs_->GetBeamThicknessMgCm2();
  TypeIn(d, IDC_GNS_PRESSURE, "380");
  EXPECT_NEAR(gfs_->GetDensity(), density / 2, 1e-12 * density);
  EXPECT_NEAR(gfs_->GetBeamThicknessMgCm2(), thickness / 2, 1e-9 * thickness);
  // A pressure that is no number is ignored.
  TypeIn(d, IDC_GNS_PRESSURE, "");
  EXPECT_DOUBLE_EQ(gfs_->GetPressure(), 380.0);
}

TEST_F(GNSDlgTest, CalculatedDensityGoesIntoTheCell) {
  TGNSDlg d(nullptr, *gfs_);
  ASSERT_TRUE(d.Create());
  TypeIn(d, IDC_GNS_PRESSURE, "380");
  TypeIn(d, IDC_GNS_DENSITY, "0.05");  // [mg/cm3] at 760 Torr
  const double thickness = gfs_->GetBeamThicknessMgCm2();
  OnNextModal([](QDialog& calculator) {
    for (auto* button : calculator.findChildren<QAbstractButton*>())
      if (button->text() == "Fix") return button->click();
    FAIL() << "no Fix button";
  });
  d.EvCommand(IDC_GNS_CALCULATE_DENSITY);
  // Helium at 293.15 K and 760 Torr: 4.0026 g/mol / 62.36 / 293.15 x 760 = 0.166 mg/cm3.
  EXPECT_EQ(Text(d, IDC_GNS_DENSITY), "0.166");
  EXPECT_NEAR(gfs_->GetDensity760(), 0.166e-3, 1e-12);
  EXPECT_NEAR(gfs_->GetDensity(), 0.166e-3 / 2, 1e-12);
  EXPECT_GT(gfs_->GetBeamThicknessMgCm2(), thickness);
}

// Cancel gives the block its gas values at opening and the matching thickness.
struct CancelCase {
  const char* name;
  int id;
  const char* text;  // typed; null: clicked
};
const CancelCase kCancelCases[] = {
    {"Pressure", IDC_GNS_PRESSURE, "380"},   {"Density", IDC_GNS_DENSITY, "1"},
    {"Automatic length", IDC_GNS_AUTO_LENGTH, nullptr}, {"Radius", IDC_BRHO_RADIUS, "3"},
    {"Brho mode", IDC_GNS_MEAN_CHARGE, nullptr}, {"Gas off", IDC_GNS_GAS_NO, nullptr},
};

TEST_F(GNSDlgTest, CancelRestoresTheGas) {
  const double pressure = gfs_->GetPressure();
  const double density760 = gfs_->GetDensity760();
  const double thickness = gfs_->GetBeamThicknessMgCm2();
  const double length = gfs_->Length;
  for (const CancelCase& c : kCancelCases) {
    TGNSDlg d(nullptr, *gfs_);
    ASSERT_TRUE(d.Create());
    if (c.text)
      TypeIn(d, c.id, c.text);
    else
      Click(d, c.id);
    if (c.id == IDC_GNS_AUTO_LENGTH) TypeIn(d, IDC_GNS_LENGTH, "0.25");
    d.EvCommand(win::IDCANCEL);
    EXPECT_DOUBLE_EQ(gfs_->GetPressure(), pressure) << c.name;
    EXPECT_DOUBLE_EQ(gfs_->GetDensity760(), density760) << c.name;
    EXPECT_DOUBLE_EQ(gfs_->Length, length) << c.name;
    EXPECT_EQ(gfs_->AutoCalculate, 1) << c.name;
    EXPECT_EQ(gfs_->OptionSetMean, 0) << c.name;
    EXPECT_TRUE(gfs_->IsGasOn()) << c.name;
    EXPECT_NEAR(gfs_->GetBeamThicknessMgCm2(), thickness, 1e-12 * thickness) << c.name;
    EXPECT_DOUBLE_EQ(gfs_->GetRadius(), 2.0) << c.name;
  }
  // Only the views hear of it: they show the block as it is again.
  EXPECT_EQ(Commands(), std::vector<int>(std::size(kCancelCases), kCmSetupViewChanged));
}

}  // namespace
