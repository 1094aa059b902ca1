// Recomputation of the line's cumulative matrices and the line matrix.
#include <gtest/gtest.h>

#include <cmath>

#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockRotate.h"
#include "separator/LineOptics.h"
#include "tests/separator/MatrixTestSupport.h"
#include "tests/separator/OpticsTestSupport.h"

namespace {

using LineRecomputationTest = FreshOpticsLine;

BLOCK_D* NewComputedDipole(double angle) {
  auto* d = new BLOCK_D(kBlockDipole, nullptr, nullptr);
  d->SetAngle(angle);
  d->Entrance().angle = 10.0;
  d->ComputeDipoleMatrix(1);
  return d;
}

BLOCK_Drift* NewDrift(double length) {
  auto* drift = new BLOCK_Drift(nullptr, nullptr);
  drift->SetLength(length, true);
  return drift;
}

TEST_F(LineRecomputationTest, CumulativeMatrixIsTheProductInLineOrder) {
  BLOCK_D* first = NewComputedDipole(30.0);
  BLOCK_Drift* drift = NewDrift(2.0);
  BLOCK_D* second = NewComputedDipole(-45.0);
  LineOpticsModified = true;
  RecomputeLineOptics();
  EXPECT_FALSE(LineOpticsModified);
  for (BLOCK_Optic* b : {static_cast<BLOCK_Optic*>(first), static_cast<BLOCK_Optic*>(drift),
                         static_cast<BLOCK_Optic*>(second)}) {
    EXPECT_EQ(b->OwnMatrix().GetUnits(), UnitsMillimetre);
  }
  const MATRIX afterDrift(MATRIX::Multiply(drift->OwnMatrix(), first->OwnMatrix()).Get());
  const MATRIX line(MATRIX::Multiply(second->OwnMatrix(), afterDrift).Get());
  EXPECT_TRUE(MatricesNear(second->CumulativeMatrix(), line, 1e-9));
  EXPECT_TRUE(MatricesNear(LineTotalMatrix, line, 1e-9));
  EXPECT_NEAR(MATRIX::Determinant(LineTotalMatrix), 1.0, 1e-12);
  // The second order follows too (the dipoles have it).
  EXPECT_NE(second->CumulativeSecondOrder()[0].Sum(), 0.0);
}

TEST_F(LineRecomputationTest, RotatedLineKeepsUnitDeterminant) {
  NewComputedDipole(45.0);
  NewDrift(1.0);
  auto* rotation = new BLOCK_Rotate(nullptr, nullptr);
  rotation->SetAngle(90.0);
  NewComputedDipole(20.0);
  RecomputeLineOptics();
  // A 90-degree rotation keeps its zero diagonal (no 1e-10 raise).
  EXPECT_EQ(rotation->OwnMatrix()[0][0], 0.0);
  EXPECT_NEAR(MATRIX::Determinant(LineTotalMatrix), 1.0, 1e-12);
  // The rotated section images x into y: the crossed element is the magnification.
  EXPECT_DOUBLE_EQ(rotation->GetStoredValues().cumulativeMagnification[0],
                   rotation->CumulativeMatrix()[2][0]);
}

TEST_F(LineRecomputationTest, VanishingMagnificationIsRaised) {
  auto* b = new TestOpticBlock(kBlockDipole);
  b->OwnMatrix()[0][0] = 0.0;
  b->OwnMatrix()[0][1] = 3.0;
  b->OwnMatrix()[1][0] = -1.0 / 3.0;
  RecomputeLineOptics();
  EXPECT_DOUBLE_EQ(b->OwnMatrix()[0][0], 1e-10);
}

TEST_F(LineRecomputationTest, BlocksBehindTheFaradayCupAreNotTouched) {
  new TestOpticBlock(kBlockFaradayCup);
  BLOCK_D* behind = NewComputedDipole(30.0);
  LineTotalMatrix[0][1] = 5.0;
  RecomputeLineOptics();
  EXPECT_DOUBLE_EQ(LineTotalMatrix[0][1], 5.0);
  EXPECT_EQ(behind->OwnMatrix().GetUnits(), UnitsCentimetre);
  EXPECT_TRUE(MatricesNear(behind->CumulativeMatrix(), OPTICAL_MATRIX(), 0.0));
}

TEST_F(LineRecomputationTest, DriftsFollowTheirNeighbours) {
  BLOCK_Drift* standard = NewDrift(2.0);
  BLOCK_Drift* multipole = NewDrift(1.0);
  multipole->SetMode(kDriftMagneticMultipole);
  multipole->SetEffectiveLengthMode(kEffectiveLengthCalc);
  NewDrift(1.0);
  RecomputeLineOptics();
  EXPECT_NEAR(standard->OwnMatrix()[0][1], 2.0 - 0.0175, 1e-12);
}

TEST_F(LineRecomputationTest, ResetGivesTheUnitLineMatrix) {
  LineTotalMatrix[0][5] = 12.0;
  LineOpticsModified = true;
  EffectiveLengthCheckCode = 4;
  ResetLineOptics();
  EXPECT_TRUE(MatricesNear(LineTotalMatrix, OPTICAL_MATRIX(), 0.0));
  EXPECT_FALSE(LineOpticsModified);
  EXPECT_EQ(EffectiveLengthCheckCode, 0);
}

// A dispersion that is no number is reported once when it turns so, and again only after the
// line had a sound one in between.
TEST_F(LineRecomputationTest, DispersionThatIsNoNumberIsReportedOnceWhenItTurnsSo) {
  auto* b = new TestOpticBlock(kBlockDipole);
  b->OwnMatrix()[0][5] = 2.0;
  RecomputeLineOptics();
  EXPECT_FALSE(LineDispersionWrong);
  struct Step {
    double dispersion;
    bool reported;
  };
  const Step steps[] = {{std::nan(""), true}, {std::nan(""), false}, {3.0, false}, {HUGE_VAL, true}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.dispersion);
    LineDispersionWrong = false;  // the setup panel told it
    b->OwnMatrix()[0][5] = step.dispersion;
    RecomputeLineOptics();
    EXPECT_EQ(LineDispersionWrong, step.reported);
  }
  ResetLineOptics();
  EXPECT_FALSE(LineDispersionWrong);
}

}  // namespace
