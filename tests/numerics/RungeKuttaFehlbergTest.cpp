#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "numerics/DoubleHelpers.h"
#include "numerics/IntegratorLimits.h"
#include "numerics/Rkf45ConsoleTests.h"
#include "numerics/RungeKuttaFehlberg.h"

namespace {

class Rkf45 : public testing::Test {
 protected:
  void SetUp() override {
    Rkf45SavedState = {};
    ResetIntegratorLimits();
  }
  void TearDown() override { SetUp(); }
};

TEST_F(Rkf45, LogisticEquationMatchesItsExactSolution) {
  double y[1] = {1.0}, yp[1];
  double t = 0.0, relerr = 1e-10;
  int flag = 1;
  for (int i = 1; i <= 5; ++i) {
    flag = R8_RKF45(LogisticTestRhs, 1, y, yp, t, 4.0 * i, relerr, 1e-10, flag);
    ASSERT_EQ(flag, 2);
    EXPECT_EQ(t, 4.0 * i);
    EXPECT_NEAR(y[0], LogisticTestSolution(t), 1e-7) << "t = " << t;
  }
  EXPECT_GT(IntegratorStepCount, 0);
}

TEST_F(Rkf45, ZeroRelativeErrorIsRaisedThenTheIntegrationStartsWithFlagThree) {
  double y[1] = {1.0}, yp[1];
  double t = 0.0, relerr = 0.0;
  EXPECT_EQ(R8_RKF45(LogisticTestRhs, 1, y, yp, t, 1.0, relerr, 1e-8, 1), 3);
  EXPECT_EQ(relerr, 2.0 * MachineEpsilon() + 1.0e-12);
  EXPECT_NEAR(relerr, 1.000444e-12, 1e-18);
  EXPECT_EQ(t, 0.0);
  EXPECT_EQ(R8_RKF45(LogisticTestRhs, 1, y, yp, t, 1.0, relerr, 1e-8, 3), 2);
  EXPECT_NEAR(y[0], LogisticTestSolution(1.0), 1e-8);
}

TEST_F(Rkf45, FirstCallAtTheOutputPointEvaluatesOnceAndLeavesY) {
  int evaluations = 0;
  const auto counted = [&](double t, double* y, double* yp) {
    ++evaluations;
    LogisticTestRhs(t, y, yp);
  };
  double y[1] = {3.0}, yp[1];
  double t = 2.0, relerr = 1e-6;
  EXPECT_EQ(R8_RKF45(counted, 1, y, yp, t, 2.0, relerr, 1e-6, 1), 2);
  EXPECT_EQ(evaluations, 1);
  EXPECT_EQ(y[0], 3.0);
}

TEST_F(Rkf45, SingleStepModeReturnsAfterEachStep) {
  double y[1] = {1.0}, yp[1];
  double t = 0.0, relerr = 1e-8;
  int flag = -1;
  int calls = 0;
  do {
    flag = R8_RKF45(LogisticTestRhs, 1, y, yp, t, 20.0, relerr, 1e-8, flag);
    ++calls;
    if (flag == -2) {
      EXPECT_LT(t, 20.0);
    }
  } while (flag < 0 && calls < 10000);
  EXPECT_EQ(flag, 2);
  EXPECT_GT(calls, 2);
  EXPECT_NEAR(y[0], LogisticTestSolution(20.0), 1e-6);
}

TEST_F(Rkf45, WorkLimitReturnsFourAndFlagFourContinues) {
  // A stiff equation: stability keeps the explicit steps small, so the limit is reached.
  const auto stiff = [](double t, double* y, double* yp) { yp[0] = -1000.0 * (y[0] - std::cos(t)); };
  IntegratorMaxSteps = 200;
  double y[1] = {0.0}, yp[1];
  double t = 0.0, relerr = 1e-6;
  int flag = R8_RKF45(stiff, 1, y, yp, t, 10.0, relerr, 1e-6, 1);
  EXPECT_EQ(flag, 4);
  EXPECT_GT(IntegratorStepCount, 200);
  EXPECT_LE(IntegratorStepCount, 212);
  EXPECT_LT(t, 10.0);
  const double reached = t;
  flag = R8_RKF45(stiff, 1, y, yp, t, 10.0, relerr, 1e-6, 4);
  EXPECT_EQ(flag, 4);
  EXPECT_GT(t, reached);
  EXPECT_LE(IntegratorStepCount, 212);  // the count started again
}

TEST_F(Rkf45, OutputAskedTooOftenReturnsSevenOnTheHundredthCall) {
  double y[1] = {1.0}, yp[1];
  double t = 0.0, relerr = 1e-3;
  int flag = 1;
  int sevenAt = 0;
  for (int call = 1; call <= 150 && sevenAt == 0; ++call) {
    flag = R8_RKF45(LogisticTestRhs, 1, y, yp, t, t + 1e-6, relerr, 1e-3, flag);
    if (flag == 7) sevenAt = call;
    ASSERT_TRUE(flag == 2 || flag == 7) << flag;
  }
  // The first call's step is the interval itself, so the close calls begin with the second.
  EXPECT_EQ(sevenAt, 101);
  EXPECT_EQ(Rkf45SavedState.kop, 0);
  // Continuing with flag 2 goes on normally.
  EXPECT_EQ(R8_RKF45(LogisticTestRhs, 1, y, yp, t, t + 1.0, relerr, 1e-3, 2), 2);
}

struct InvalidInput {
  const char* name;
  int neqn;
  double relerr, abserr;
  int flag;
  const char* line;
};

void PrintTo(const InvalidInput& c, std::ostream* out) { *out << c.name; }

class Rkf45InvalidInput : public Rkf45, public testing::WithParamInterface<InvalidInput> {};

TEST_P(Rkf45InvalidInput, ReportsAndReturnsEight) {
  const InvalidInput& c = GetParam();
  double y[1] = {1.0}, yp[1] = {0.0};
  double t = 0.0, relerr = c.relerr;
  testing::internal::CaptureStderr();
  EXPECT_EQ(R8_RKF45(LogisticTestRhs, c.neqn, y, yp, t, 1.0, relerr, c.abserr, c.flag), 8);
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_EQ(report.rfind("\nR8_RKF45 - Fatal error!\n", 0), 0u) << "an empty line first: " << report;
  EXPECT_NE(report.find(c.line), std::string::npos) << report;
  EXPECT_EQ(y[0], 1.0);
  EXPECT_EQ(t, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Rkf45InvalidInput,
                         testing::Values(InvalidInput{"noEquation", 0, 1e-6, 1e-6, 1, "  Invalid input value of NEQN."},
                                         InvalidInput{"negativeRelerr", 1, -1.0, 1e-6, 1,
                                                      "  Invalid input value of RELERR."},
                                         InvalidInput{"negativeAbserr", 1, 1e-6, -1.0, 1,
                                                      "  Invalid input value of ABSERR."},
                                         InvalidInput{"flagZero", 1, 1e-6, 1e-6, 0, "  Invalid input."},
                                         InvalidInput{"flagNine", 1, 1e-6, 1e-6, 9, "  Invalid input."},
                                         InvalidInput{"flagMinusThree", 1, 1e-6, 1e-6, -3, "  Invalid input."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rkf45, MisuseAfterVanishedSolutionIsReportedInsteadOfEndingTheProcess) {
  const auto still = [](double, double*, double* yp) { yp[0] = 0.0; };
  double y[1] = {0.0}, yp[1];
  double t = 0.0, relerr = 1e-6;
  EXPECT_EQ(R8_RKF45(still, 1, y, yp, t, 1.0, relerr, 0.0, 1), 5);

  testing::internal::CaptureStderr();
  EXPECT_EQ(R8_RKF45(still, 1, y, yp, t, 1.0, relerr, 0.0, 2), 8);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("  KFLAG = 5 and ABSERR = 0.0"), std::string::npos);

  testing::internal::CaptureStderr();
  EXPECT_EQ(R8_RKF45(still, 1, y, yp, t, 1.0, relerr, 0.0, 5), 8);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("  Integration cannot be continued."), std::string::npos);

  // A positive abserr lets flag 5 continue.
  EXPECT_EQ(R8_RKF45(still, 1, y, yp, t, 1.0, relerr, 1e-9, 5), 2);
}

TEST_F(Rkf45, FlagSevenAsInputCannotBeContinued) {
  double y[1] = {1.0}, yp[1];
  double t = 0.0, relerr = 1e-6;
  ASSERT_EQ(R8_RKF45(LogisticTestRhs, 1, y, yp, t, 1.0, relerr, 1e-6, 1), 2);
  testing::internal::CaptureStderr();
  EXPECT_EQ(R8_RKF45(LogisticTestRhs, 1, y, yp, t, 2.0, relerr, 1e-6, 7), 8);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("value FLAG = 5, 6, 7, or 8."), std::string::npos);
}

TEST(FehlbergStep, FifthOrderSolutionOfExponentialGrowth) {
  const auto growth = [](double, double* y, double* yp) { yp[0] = y[0]; };
  double errors[2];
  for (int i = 0; i < 2; ++i) {
    const double h = 0.2 / (1 << i);
    double y[1] = {1.0}, yp[1] = {1.0}, f1[1], f2[1], f3[1], f4[1], f5[1];
    FehlbergStep(growth, 1, y, 0.0, h, yp, f1, f2, f3, f4, f5, f1);
    errors[i] = std::fabs(f1[0] - std::exp(h));
  }
  EXPECT_NEAR(errors[0] / errors[1], 64.0, 6.0);  // local error of a fifth-order method: h^6
}

class Rkf45Console : public Rkf45 {};

TEST_F(Rkf45Console, OscillatorTestReproducesCosineAndSine) {
  testing::internal::CaptureStdout();
  TEST05();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.rfind("\nTEST05\n  Solve a vector equation using R8_RKF:\n\n  Y'(1) =  Y(2)\n  Y'(2) = -Y(1)\n", 0), 0u);
  std::istringstream lines(out.substr(out.find("FLAG             T          Y(1)       Y(2)")));
  std::string heading;
  std::getline(lines, heading);
  int flag;
  double t, y1, y2;
  int rows = 0;
  // The rows carry six significant digits: 1e-6 covers the printing and the integration.
  while (lines >> flag >> t >> y1 >> y2) {
    const double exact = 2.0 * M_PI * rows / 12.0;
    EXPECT_NEAR(t, exact, 1e-5);
    EXPECT_NEAR(y1, std::cos(exact), 1e-6) << "row " << rows;
    EXPECT_NEAR(y2, -std::sin(exact), 1e-6) << "row " << rows;
    EXPECT_EQ(flag, rows == 0 ? 1 : 2);
    ++rows;
  }
  EXPECT_EQ(rows, 13);
}

TEST_F(Rkf45Console, LogisticTestsWriteTheirHeadingsOnly) {
  testing::internal::CaptureStdout();
  TEST04();
  TEST06();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out,
            "\nTEST04\n  Solve a scalar equation using R8_RKF:\n\n  Y' = 0.25 * Y * ( 1 - Y / 20 )\n\n\n"
            "FLAG             T          Y         Y'          Y_Exact         Error\n\n"
            "\nTEST06\n  Solve a scalar equation using R8_RKF:\n\n  Y' = 0.25 * Y * ( 1 - Y / 20 )\n"
            "  This routine uses the SINGLE STEP mode.\n\n\n"
            "FLAG             T          Y         Y'        Y_Exact         Error\n\n");
}

TEST(Rkf45ConsoleHelpers, ExactLogisticSolutionAndTimestampLine) {
  EXPECT_DOUBLE_EQ(LogisticTestSolution(0.0), 1.0);
  EXPECT_NEAR(LogisticTestSolution(1e3), 20.0, 1e-12);
  testing::internal::CaptureStdout();
  PrintTimestamp();
  const std::string stamp = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(stamp.find("AM\n") != std::string::npos || stamp.find("PM\n") != std::string::npos) << stamp;
}

}  // namespace
