// The arithmetic of the matrix calculator with its one step of undo.
#include <gtest/gtest.h>

#include "separator/MatrixCalculator.h"
#include "tests/separator/MatrixTestSupport.h"

namespace {

MATRIX Filled(int n, double start) {
  MATRIX m(n, n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) m[i][j] = start + 3.0 * i + j + (i == j ? 5.0 : 0.0);
  return m;
}

class MatrixCalculatorTest : public testing::Test {
 protected:
  void SetUp() override {
    MatrixCalculator::ResetCoefficient();
    calc.Resize(3);
    calc.X().Assign(Filled(3, 1.0));
    calc.Memory().Assign(Filled(3, -2.0));
  }
  void TearDown() override { MatrixCalculator::ResetCoefficient(); }
  MatrixCalculator calc;
};

TEST_F(MatrixCalculatorTest, UndoAfterExchangeRestoresBothOnce) {
  const MATRIX x = calc.X(), m = calc.Memory();
  calc.ExchangeWithMemory();
  EXPECT_TRUE(MatricesNear(calc.X(), m, 0.0));
  EXPECT_TRUE(MatricesNear(calc.Memory(), x, 0.0));
  EXPECT_TRUE(calc.Undo());
  EXPECT_TRUE(MatricesNear(calc.X(), x, 0.0));
  EXPECT_TRUE(MatricesNear(calc.Memory(), m, 0.0));
  EXPECT_FALSE(calc.UndoAvailable());
  EXPECT_FALSE(calc.Undo());
  EXPECT_TRUE(MatricesNear(calc.X(), x, 0.0));
}

TEST_F(MatrixCalculatorTest, TriangularFormsKeepTheDeterminant) {
  // First pivot 0: the rows must be exchanged, an odd permutation.
  MATRIX x(3, 3);
  const double rows[3][3] = {{0, 2, 1}, {3, 1, 4}, {1, 5, 9}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) x[i][j] = rows[i][j];
  const double determinant = 0 * (9 - 20) - 2 * (27 - 4) + 1 * (15 - 1);  // -32
  ASSERT_DOUBLE_EQ(MATRIX::Determinant(x), determinant);
  for (bool upper : {true, false}) {
    calc.X().Assign(x);
    upper ? calc.UpperTriangular() : calc.LowerTriangular();
    EXPECT_NEAR(MATRIX::Determinant(calc.X()), determinant, 1e-12) << upper;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        if (upper ? j < i : j > i) {
          EXPECT_NEAR(calc.X()[i][j], 0.0, 1e-12) << upper;
        }
  }
}

TEST_F(MatrixCalculatorTest, ResizeClampsAndResets) {
  EXPECT_EQ(calc.Resize(9), 6);
  EXPECT_EQ(calc.Dimension(), 6);
  EXPECT_FALSE(calc.UndoAvailable());
  EXPECT_EQ(calc.Resize(1), 2);
  MATRIX unit(2, 2);
  unit.SetIdentity();
  EXPECT_TRUE(MatricesNear(calc.X(), unit, 0.0));
  EXPECT_TRUE(MatricesNear(calc.Memory(), unit, 0.0));
}

TEST_F(MatrixCalculatorTest, RefusedOperationsChangeNothing) {
  calc.Transpose();
  const MATRIX x = calc.X();
  EXPECT_FALSE(calc.Divide(0.0));
  EXPECT_TRUE(MatricesNear(calc.X(), x, 0.0));
  EXPECT_TRUE(calc.UndoAvailable());
  calc.ZeroMatrix();
  EXPECT_FALSE(calc.Inverse());
  EXPECT_EQ(calc.X().Sum(), 0.0);
}

TEST_F(MatrixCalculatorTest, ProductWithUnitMemoryLeavesXButAllowsUndo) {
  calc.Memory().SetIdentity();
  const MATRIX x = calc.X();
  calc.MultiplyByMemory();
  EXPECT_TRUE(MatricesNear(calc.X(), x, 0.0));
  EXPECT_TRUE(calc.UndoAvailable());
}

TEST_F(MatrixCalculatorTest, ArithmeticAgainstHandValues) {
  const MATRIX x = calc.X(), m = calc.Memory();
  calc.AddMemory();
  EXPECT_DOUBLE_EQ(calc.X()[1][2], x[1][2] + m[1][2]);
  calc.Undo();
  calc.SubtractMemory();
  EXPECT_DOUBLE_EQ(calc.X()[1][2], 3.0);  // the two fillings differ by 3 everywhere
  calc.Undo();
  calc.MultiplyByMemory();
  double expected = 0.0;
  for (int k = 0; k < 3; ++k) expected += x[0][k] * m[k][1];
  EXPECT_DOUBLE_EQ(calc.X()[0][1], expected);
  calc.Undo();
  calc.Inverse();
  MATRIX product(3, 3);
  product.Assign(MATRIX::Multiply(calc.X(), x));
  MATRIX unit(3, 3);
  unit.SetIdentity();
  EXPECT_TRUE(MatricesNear(product, unit, 1e-12));
  calc.Undo();
  calc.Scale(2.0);
  EXPECT_DOUBLE_EQ(calc.X()[2][0], 2.0 * x[2][0]);
  ASSERT_TRUE(calc.Divide(4.0));
  EXPECT_DOUBLE_EQ(calc.X()[2][0], 0.5 * x[2][0]);
}

}  // namespace
