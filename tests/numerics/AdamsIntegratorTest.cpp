#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "numerics/AdamsIntegrator.h"
#include "numerics/IntegratorLimits.h"

namespace {

void Decay(double, double* y, double* yp) { yp[0] = -y[0]; }

void Oscillator(double, double* y, double* yp) {
  yp[0] = y[1];
  yp[1] = -y[0];
}

// One integration: the caller's arrays, kept between calls.
struct AdamsRun {
  explicit AdamsRun(int n) : n(n), work(AdamsWork::Size(n), 0.0), iwork(5, 0) {}
  int Call(const OdeDerivatives& f, double* y, double& t, double tout, double relerr, double abserr, int iflag) {
    IntegrateDecayChains(f, n, y, t, tout, relerr, abserr, iflag, work.data(), iwork.data());
    return iflag;
  }
  int n;
  std::vector<double> work;
  std::vector<int> iwork;
};

class Adams : public testing::Test {
 protected:
  void TearDown() override { ResetIntegratorLimits(); }
};

TEST_F(Adams, ExponentialDecayReachesTheOutputPointWithFlagTwo) {
  AdamsRun run(1);
  double y[1] = {1.0};
  double t = 0.0;
  EXPECT_EQ(run.Call(Decay, y, t, 1.0, 1e-8, 1e-8, 1), 2);
  EXPECT_EQ(t, 1.0);
  EXPECT_NEAR(y[0], std::exp(-1.0), 1e-7);
  EXPECT_GT(IntegratorStepCount, 5);
  EXPECT_LT(IntegratorStepCount, 200);
}

TEST_F(Adams, OscillatorOverManyPeriodsWithSuccessiveOutputPoints) {
  AdamsRun run(2);
  double y[2] = {1.0, 0.0};
  double t = 0.0;
  int iflag = 1;
  for (int i = 1; i <= 40; ++i) {
    const double tout = 0.5 * i;
    iflag = run.Call(Oscillator, y, t, tout, 1e-10, 1e-10, iflag);
    ASSERT_EQ(iflag, 2);
    EXPECT_NEAR(y[0], std::cos(tout), 1e-7) << tout;
    EXPECT_NEAR(y[1], -std::sin(tout), 1e-7) << tout;
  }
  // The integrator raised its order above 4 for this smooth problem.
  EXPECT_GT(run.iwork[3], 4);
}

TEST_F(Adams, NegativeFlagNeverEvaluatesBeyondTheOutputPoint) {
  double furthest = 0.0;
  const auto watched = [&](double x, double* y, double* yp) {
    furthest = std::max(furthest, x);
    Decay(x, y, yp);
  };
  AdamsRun run(1);
  double y[1] = {1.0};
  double t = 0.0;
  EXPECT_EQ(run.Call(watched, y, t, 1.0, 1e-8, 1e-8, -1), 2);
  EXPECT_LE(furthest, 1.0);
  EXPECT_NEAR(y[0], std::exp(-1.0), 1e-7);

  AdamsRun free(1);
  y[0] = 1.0;
  t = 0.0;
  furthest = 0.0;
  EXPECT_EQ(free.Call(watched, y, t, 1.0, 1e-8, 1e-8, 1), 2);
  EXPECT_GT(furthest, 1.0);  // stepped past and interpolated back
  EXPECT_NEAR(y[0], std::exp(-1.0), 1e-7);
}

TEST_F(Adams, WorkLimitReturnsFourAndTheNextCallContinues) {
  IntegratorMaxSteps = 10;
  AdamsRun run(2);
  double y[2] = {1.0, 0.0};
  double t = 0.0;
  EXPECT_EQ(run.Call(Oscillator, y, t, 100.0, 1e-8, 1e-8, 1), 4);
  EXPECT_LT(t, 100.0);
  EXPECT_GT(t, 0.0);
  EXPECT_EQ(IntegratorStepCount, 10);
  EXPECT_NEAR(y[0], std::cos(t), 1e-6);
  const double reached = t;
  EXPECT_EQ(run.Call(Oscillator, y, t, 100.0, 1e-8, 1e-8, 2), 4);
  EXPECT_GT(t, reached);
  EXPECT_NEAR(y[0], std::cos(t), 1e-6);
}

TEST_F(Adams, StiffEquationReturnsFive) {
  const auto stiff = [](double t, double* y, double* yp) { yp[0] = -1.0e4 * (y[0] - std::cos(t)); };
  IntegratorMaxSteps = 500;
  AdamsRun run(1);
  double y[1] = {1.0};
  double t = 0.0;
  EXPECT_EQ(run.Call(stiff, y, t, 100.0, 1e-6, 1e-6, 1), 5);
  EXPECT_LT(t, 100.0);
}

TEST_F(Adams, ContinuationWithoutRestartAndRestartOnReversal) {
  AdamsRun run(1);
  double y[1] = {1.0};
  double t = 0.0;
  ASSERT_EQ(run.Call(Decay, y, t, 1.0, 1e-9, 1e-9, 1), 2);
  const int orderBefore = run.iwork[2];
  ASSERT_GT(orderBefore, 1);
  // Continuing from told keeps the history: no restart at order 1.
  ASSERT_EQ(run.Call(Decay, y, t, 1.2, 1e-9, 1e-9, 2), 2);
  EXPECT_GT(run.iwork[2], 1);
  EXPECT_LT(run.work[AdamsWork::kStart], 0.0);
  EXPECT_NEAR(y[0], std::exp(-1.2), 1e-8);
  // Integrating back restarts and still gets there.
  ASSERT_EQ(run.Call(Decay, y, t, 0.0, 1e-9, 1e-9, 2), 2);
  EXPECT_NEAR(y[0], 1.0, 1e-8);
}

struct InvalidInput {
  const char* name;
  int n;
  double t, tout, relerr, abserr;
  int iflag;
  const char* reason;
};

void PrintTo(const InvalidInput& c, std::ostream* out) { *out << c.name; }

class AdamsInvalidInput : public Adams, public testing::WithParamInterface<InvalidInput> {};

TEST_P(AdamsInvalidInput, ReportedAndRefusedWithFlagSix) {
  const InvalidInput& c = GetParam();
  AdamsRun run(1);
  run.n = c.n;
  double y[1] = {1.0};
  double t = c.t;
  testing::internal::CaptureStderr();
  EXPECT_EQ(run.Call(Decay, y, t, c.tout, c.relerr, c.abserr, c.iflag), 6);
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_EQ(report, std::string("\nDE - Fatal error!\n") + c.reason + "\n");
  EXPECT_EQ(y[0], 1.0);
  EXPECT_EQ(t, c.t);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdamsInvalidInput,
    testing::Values(InvalidInput{"noEquation", 0, 0.0, 1.0, 1e-6, 1e-6, 1, "  NEQN < 1."},
                    InvalidInput{"emptyInterval", 1, 1.0, 1.0, 1e-6, 1e-6, 1, "  T = TOUT."},
                    InvalidInput{"negativeTolerance", 1, 0.0, 1.0, -1e-6, 1e-6, 1, "  RELERR < 0 or ABSERR < 0."},
                    InvalidInput{"zeroTolerances", 1, 0.0, 1.0, 0.0, 0.0, 1, "  max ( RELERR, ABSERR ) <= 0."},
                    InvalidInput{"flagZero", 1, 0.0, 1.0, 1e-6, 1e-6, 0, "  IFLAG = 0 on input."},
                    InvalidInput{"continuationFromElsewhere", 1, 0.5, 1.0, 1e-6, 1e-6, 2,
                                 "  IFLAG is not 1, and T is not equal to TOLD."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Adams, BadContinuationFlagGivesSixSilently) {
  AdamsRun run(1);
  double y[1] = {1.0};
  double t = 0.0;
  ASSERT_EQ(run.Call(Decay, y, t, 1.0, 1e-6, 1e-6, 1), 2);
  testing::internal::CaptureStderr();
  EXPECT_EQ(run.Call(Decay, y, t, 2.0, 1e-6, 1e-6, 7), 6);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(Adams, ToleranceBelowRoundOffReturnsThree) {
  AdamsRun run(1);
  double y[1] = {1.0};
  double t = 0.0;
  EXPECT_EQ(run.Call(Decay, y, t, 1.0, 1e-20, 0.0, 1), 3);
  EXPECT_EQ(t, 0.0);
  // Continuing with a sound tolerance goes on from the point reached.
  EXPECT_EQ(run.Call(Decay, y, t, 1.0, 1e-8, 0.0, 2), 2);
  EXPECT_NEAR(y[0], std::exp(-1.0), 1e-7);
}

TEST_F(Adams, UndefinedDerivativeAtTheOriginEndsTheCall) {
  const auto undefined = [](double, double*, double* yp) { yp[0] = std::numeric_limits<double>::quiet_NaN(); };
  AdamsRun run(1);
  double y[1] = {1.0};
  double t = 0.0;
  const int iflag = run.Call(undefined, y, t, 1.0, 1e-6, 1e-6, 1);
  EXPECT_NE(iflag, 2);
}

}  // namespace
