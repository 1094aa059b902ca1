#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "numerics/levmar/Levmar.h"
#include "numerics/levmar/LevmarDemo.h"

namespace {

std::string Demo(int example, int finiteDifferences, int box, int iterations = 1000, const double* options = nullptr) {
  std::ostringstream log;
  LevmarDemo(log, example, finiteDifferences, box, iterations, options);
  return log.str();
}

struct VariantCase {
  int finiteDifferences, box;
  const char* routine;
  const char* variantLine;
};
// Printed by its case, not by its bytes (padding included).
void PrintTo(const VariantCase& c, std::ostream* out) { *out << c.variantLine; }

const VariantCase kVariants[] = {
    {0, 0, "dlevmar_der returned", "Variant 00: analytic Jacobian, without box constraints"},
    {0, 1, "dlevmar_bc_der returned", "Variant 01: analytic Jacobian, with box constraints"},
    {1, 0, "dlevmar_dif returned", "Variant 10: finite-difference Jacobian, without box constraints"},
    {1, 1, "dlevmar_bc_dif returned", "Variant 11: finite-difference Jacobian, with box constraints"},
};

class LevmarDemoVariant : public testing::TestWithParam<VariantCase> {};

// The default example (the reformulated Meyer function) in each variant: the log names the
// problem, its form, the variant and the routine, and gives the options, the labelled
// information, the reason and the covariance.
TEST_P(LevmarDemoVariant, LogGivesProblemVariantResultAndCovariance) {
  const VariantCase& c = GetParam();
  const std::string log = Demo(4, c.finiteDifferences, c.box);
  for (const char* expected : {"problem 4: Meyer function, reformulated", "Form used: ", c.variantLine, c.routine,
                            "Start p: 2 4 2.5", "Solution p: 0.56096", "Published minimum ||e||_2^2 = 87.94586",
                            "4: 1.000e-06\tdelta      aprrox.step", "1: 8.795e+01 \t||e||_2\n",
                            "7: ", "\t\t# function evaluations", "Termination reason: ", "Covariance of the fit:"}) {
    EXPECT_NE(log.find(expected), std::string::npos) << expected << "\n" << log;
  }
  EXPECT_EQ(log.find("Lower bounds:") != std::string::npos, c.box == 1);
}

INSTANTIATE_TEST_SUITE_P(Variants, LevmarDemoVariant, testing::ValuesIn(kVariants), [](const auto& info) {
  return "Variant" + std::to_string(info.param.finiteDifferences) + std::to_string(info.param.box);
});

TEST(LevmarDemo, ExampleNumbersAboveFifteenRunProblemFifteen) {
  EXPECT_EQ(Demo(16, 0, 1), Demo(15, 0, 1));
  EXPECT_NE(Demo(15, 0, 1).find("problem 15: equilibrium combustion"), std::string::npos);
}

TEST(LevmarDemo, IterationLimitBelowOneRunsOneIteration) {
  const std::string log = Demo(0, 0, 0, 0);
  EXPECT_NE(log.find("returned 1 in 1 iterations, reason 3"), std::string::npos) << log;
  EXPECT_NE(log.find("3 - stopped by itmax"), std::string::npos);
}

TEST(LevmarDemo, TheOptionsGivenAreUsedAndPrinted) {
  const double options[LM_OPTS_SZ] = {1e-2, 1e-10, 1e-12, 1e-14, -1e-5};
  const std::string log = Demo(0, 1, 1, 1000, options);
  EXPECT_NE(log.find("0: 1.000e-02\tmu"), std::string::npos) << log;
  EXPECT_NE(log.find("4: -1.000e-05\tdelta"), std::string::npos) << log;
}

// Problems with equality constraints eliminate them without a box and carry them as weighted
// residuals in the box; both reach the published minimum of Hock and Schittkowski's problem 28.
TEST(LevmarDemo, LinearlyConstrainedProblemRunsInBothVariants) {
  const std::string free = Demo(8, 0, 0), boxed = Demo(8, 1, 1);
  EXPECT_NE(free.find("dlevmar_lec_der returned"), std::string::npos) << free;
  EXPECT_NE(free.find("Solution p: 0.5 -0.5 0.5"), std::string::npos) << free;
  EXPECT_NE(boxed.find("dlevmar_bc_dif returned"), std::string::npos) << boxed;
  EXPECT_NE(boxed.find("Solution p: 0.5 -0.5 0.5"), std::string::npos) << boxed;
}

}  // namespace
