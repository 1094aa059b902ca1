// The gamma-detector efficiency model: geometry of the detector face, the energy curve, the
// total efficiency and the program's instance behind the isomeric gamma counts.

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "tools/calculators/GammaDetectorModel.h"
#include "transport/IsomerList.h"

namespace {

// The seventeen fields, for comparison.
auto Fields(const GammaDetectorModel& m) {
  return std::make_tuple(m.UseGeom, m.UseEnergy, m.coef0, m.coef1, m.coef2, m.coef3, m.coef4,
                         m.area, m.distance, m.geom_eff, m.mode, m.threshold, m.start, m.gate,
                         m.useTOFforZQ0, m.EnergyCell, m.GammaPerFragment);
}

class GammaDetectorModelTest : public testing::Test {
 protected:
  void TearDown() override {
    SetGammaDetectionEfficiency({});
    ResetCalculatorSettings();
  }
  GammaDetectorModel model_;  // the defaults
};

TEST_F(GammaDetectorModelTest, DefaultFaceSeenFromTheStoppingPoint) {
  EXPECT_EQ(model_.geom_eff, 1.0);
  const double efficiency = GammaGeometricEfficiency(model_);
  const double radius = std::sqrt(38.81 / M_PI);
  EXPECT_NEAR(radius, 3.515, 5e-4);
  EXPECT_NEAR(efficiency, 50 * (1 - std::cos(std::atan(radius / 20.4))), 1e-9);
  EXPECT_NEAR(efficiency, 0.726, 5e-4);
  EXPECT_EQ(model_.geom_eff, efficiency);  // the stored 1.0 is replaced
}

TEST_F(GammaDetectorModelTest, EachModeInvertsTheOthers) {
  const double efficiency = GammaDetectorGeometry(model_);
  model_.mode = 0;
  model_.area = 1;
  EXPECT_NEAR(GammaDetectorGeometry(model_), 38.81, 1e-6);
  model_.mode = 1;
  model_.distance = 1;
  EXPECT_NEAR(GammaDetectorGeometry(model_), 20.4, 1e-6);
  EXPECT_EQ(GammaGeometricEfficiency(model_), efficiency);  // stored in mode 1
  model_.mode = 7;  // damaged file: taken as mode 2
  EXPECT_NEAR(GammaDetectorGeometry(model_), efficiency, 1e-9);
  EXPECT_EQ(model_.mode, 2);
}

TEST_F(GammaDetectorModelTest, GeometricInputsAreBounded) {
  for (int mode : {0, 1}) {
    GammaDetectorModel model;
    model.mode = mode;
    model.geom_eff = 80;
    GammaDetectorGeometry(model);
    EXPECT_EQ(model.geom_eff, 50.0) << mode;
    EXPECT_EQ(GammaGeometricEfficiency(model), 50.0) << mode;
  }
  model_.area = 0;
  model_.distance = -3;
  const double efficiency = GammaDetectorGeometry(model_);
  EXPECT_EQ(model_.area, 1e-10);
  EXPECT_EQ(model_.distance, 1e-10);
  EXPECT_NEAR(efficiency, 50 * (1 - std::cos(std::atan(std::sqrt(1e-10 / M_PI) / 1e-10))), 1e-9);
}

TEST_F(GammaDetectorModelTest, EnergyCurveWithItsThreshold) {
  struct Case {
    double keV, percent, tolerance;
  };
  for (const Case& c : {Case{99.999, 0, 0}, Case{100, 5.47, 0.005}, Case{1330, 0.939, 0.0005}})
    EXPECT_NEAR(GammaEnergyEfficiency(model_, c.keV), c.percent, c.tolerance) << c.keV;
  EXPECT_NEAR(GammaDetectionEfficiency(model_, 1330), 0.939, 5e-4);
  EXPECT_EQ(GammaDetectionEfficiency(model_, 50), 0.0);
  // A curve undefined at the energy (u <= 0) registers nothing.
  model_.coef2 = 2000;
  EXPECT_EQ(GammaEnergyEfficiency(model_, 1000), 0.0);
}

TEST_F(GammaDetectorModelTest, TotalIsTheProductOfTheSwitchedFactors) {
  model_.UseGeom = 0;
  model_.UseEnergy = 0;
  for (double keV : {1.0, 50.0, 4000.0}) EXPECT_EQ(GammaDetectionEfficiency(model_, keV), 100.0);
  model_.UseGeom = 1;
  model_.UseEnergy = 1;
  EXPECT_NEAR(GammaDetectionEfficiency(model_, 1330),
              GammaGeometricEfficiency(model_) * GammaEnergyEfficiency(model_, 1330) / 100, 1e-12);
}

TEST_F(GammaDetectorModelTest, CopyRestoresEveryField) {
  GammaDetectorModel saved;
  GammaDetectorModelCopy(saved, model_);
  GammaDetectorModel edited = model_;
  edited.UseGeom = 1, edited.UseEnergy = 0, edited.coef0 = 2, edited.coef1 = 3, edited.coef2 = 4;
  edited.coef3 = 5, edited.coef4 = 6, edited.area = 7, edited.distance = 8, edited.geom_eff = 9;
  edited.mode = 0, edited.threshold = 10, edited.start = 11, edited.gate = 12;
  edited.useTOFforZQ0 = 1, edited.EnergyCell = 13, edited.GammaPerFragment = 14;
  GammaDetectorModelCopy(edited, saved);
  EXPECT_EQ(Fields(edited), Fields(model_));
}

TEST_F(GammaDetectorModelTest, ProgramModelCountsTheIsomericGammas) {
  GammaDetector.gate = 3;
  CreateGammaDetectorModel();
  EXPECT_EQ(GammaDetector.gate, 20.0);
  EXPECT_EQ(GammaDetector.GammaPerFragment, 1.0);
  EXPECT_NEAR(GammaDetectionEfficiency(1330), 0.939, 5e-4);
  GammaDetector.UseEnergy = 0;
  EXPECT_EQ(GammaDetectionEfficiency(1330), 100.0);
}

}  // namespace
