// The multipole editors' rules: rescaling to a new rigidity, fit bounds, effective-length
// modes and the field-current conversion of a calibration table.
#include <gtest/gtest.h>

#include <cmath>

#include "separator/BlockDrift.h"
#include "separator/editing/MultipoleEditing.h"
#include "tests/separator/LineTestSupport.h"

namespace {

MagnetCalibrationTable Table(std::initializer_list<std::array<double, 2>> rows) {
  MagnetCalibrationTable table;
  table.columns = 2;
  for (const auto& r : rows) table.values.push_back({r[0], r[1], -777.0});
  table.rows = static_cast<int>(table.values.size());
  return table;
}

class MultipoleEditing : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    drift_ = new BLOCK_Drift("Q1", nullptr);
    drift_->SetMode(kDriftMagneticMultipole);
  }
  BLOCK_Drift* drift_ = nullptr;
};

TEST_F(MultipoleEditing, RescaleFollowsTheRigidityAndRefusesAZeroFixedRigidity) {
  drift_->SetMagneticField(4.0);
  drift_->SetSextupoleField(-1.0);
  drift_->SetCorrespondBrho(2.0);
  ASSERT_TRUE(RescaleMultipoleFields(*drift_, 2.2));
  EXPECT_DOUBLE_EQ(drift_->GetMagneticField(), 4.4);
  EXPECT_DOUBLE_EQ(drift_->GetSextupoleField(), -1.1);
  EXPECT_DOUBLE_EQ(drift_->GetCorrespondBrho(), 2.2);
  drift_->SetCorrespondBrho(0.0);
  EXPECT_FALSE(RescaleMultipoleFields(*drift_, 3.0));
  EXPECT_DOUBLE_EQ(drift_->GetMagneticField(), 4.4);
  EXPECT_DOUBLE_EQ(drift_->GetCorrespondBrho(), 0.0);

  drift_->SetVoltage(10.0);
  drift_->SetCorrespondErho(2e6);
  ASSERT_TRUE(RescaleQuadrupoleVoltage(*drift_, 3e6));
  EXPECT_DOUBLE_EQ(drift_->GetVoltage(), 15.0);
  EXPECT_DOUBLE_EQ(drift_->GetCorrespondErho(), 3e6);
  drift_->SetCorrespondErho(0.0);
  EXPECT_FALSE(RescaleQuadrupoleVoltage(*drift_, 1e6));
  EXPECT_DOUBLE_EQ(drift_->GetVoltage(), 15.0);
}

TEST_F(MultipoleEditing, FitBoundsAreStoredInOrder) {
  FitRange range;
  StoreFitBounds(range, 5.0, 3.0);
  EXPECT_DOUBLE_EQ(range.lower, 3.0);
  EXPECT_DOUBLE_EQ(range.upper, 5.0);
  StoreFitBounds(range, -2.0, 7.0);
  EXPECT_DOUBLE_EQ(range.lower, -2.0);
  EXPECT_DOUBLE_EQ(range.upper, 7.0);
}

TEST_F(MultipoleEditing, EffectiveLengthCoefficientOnlyInTheCalculatedMode) {
  drift_->SetEffectiveLengthCoefficient(0.7);
  ApplyEffectiveLengthChoice(*drift_, kEffectiveLengthManual, 0.3);
  EXPECT_EQ(drift_->GetEffectiveLengthMode(), kEffectiveLengthManual);
  EXPECT_DOUBLE_EQ(drift_->GetEffectiveLengthCoefficient(), 0.7);
  EXPECT_EQ(EffectiveLengthButtonText(*drift_, false), "L_eff (effective length) \n mode:  <Manual>");
  ApplyEffectiveLengthChoice(*drift_, kEffectiveLengthCalc, 0.35);
  EXPECT_DOUBLE_EQ(drift_->GetEffectiveLengthCoefficient(), 0.35);
  EXPECT_EQ(EffectiveLengthButtonText(*drift_, false), "L_eff (effective length) \n mode:  <Calc> [c=0.35]");
  EXPECT_EQ(EffectiveLengthButtonText(*drift_, true), "L_eff (effective length) \n mode: <calc> [c=0.35]");
  EXPECT_FALSE(kEffectiveLengthModes[kEffectiveLengthFile].offered);
}

TEST(MultipoleCalibration, SignedLookupBetweenFieldAndCurrent) {
  const MagnetCalibrationTable table = Table({{0, 0}, {100, 5}, {200, 10}, {300, 14}});
  const struct {
    double field, current;
  } cases[] = {{-7.5, -150.0}, {7.5, 150.0}, {2.5, 50.0}, {0.0, 0.0}};
  for (const auto& c : cases) {
    EXPECT_NEAR(CurrentOfField(table, 2, c.field), c.current, 1e-9) << c.field;
    EXPECT_NEAR(FieldOfCurrent(table, 2, c.current), c.field, 1e-9) << c.current;
  }
  // A missing (0) or malformed (1) file gives no conversion.
  EXPECT_DOUBLE_EQ(CurrentOfField(table, 1, 7.5), 0.0);
  EXPECT_DOUBLE_EQ(FieldOfCurrent(table, 0, 150.0), 0.0);
}

TEST_F(MultipoleEditing, CurrentTextNamesAMissingCalibration) {
  const MagnetCalibrationTable table = Table({{0, 0}, {100, 5}, {200, 10}, {300, 14}});
  drift_->SetMagneticField(-7.5);
  EXPECT_EQ(QuadrupoleCurrentText(*drift_, table, 2), "no calibration file");
  drift_->SetCalibrationFile("q1.cal");
  EXPECT_EQ(QuadrupoleCurrentText(*drift_, table, 2), "-150.00 A");
  EXPECT_EQ(QuadrupoleCurrentText(*drift_, {}, 0), "+0.00 A");
}

}  // namespace
