// The two-pass residue calculation on small scripted charts: amounts against the analytic
// decay laws with each integrator, the implantation sources, the grids, and every failure
// with its message and result code.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "documents/startup/FileNameTable.h"
#include "numerics/IntegratorLimits.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/Progress.h"
#include "platform/win/ScriptedMessageBox.h"
#include "settings/CalculatorSettings.h"
#include "tests/support/ParamCases.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/tools/calculators/ScriptedRadiationChart.h"
#include "tools/calculators/ImplantedList.h"
#include "tools/calculators/Radiation.h"
#include "tools/calculators/RadiationResidues.h"

namespace {

// The tests run the whole residue calculation on charts of a few nuclides and compare curves,
// messages and result codes with values worked out by hand. A test fills chart_, calls
// InstallModel, changes RadiationSettings and then runs Calculate, in that order. Amounts are read
// through Curve, and the total activity has the same point indices. Models, settings, file names,
// the step limit and the Esc poller are global, so SetUp and TearDown put them back between tests,
// while messages_ collects the message boxes for the failure tests.
class RadiationResiduesTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetCalculatorSettings();
    ResetIntegratorLimits();
    ResetFileNameTable();
    // ListFile passes a bare file name, which is looked up in the documents folder; pointing that
    // slot at the temporary folder lets the calculation find the file.
    SetFileNameText(kSlotDocumentsFolder, folder_.Path().string());
  }
  void TearDown() override {
    ReleaseRadiationState();
    ResetIntegratorLimits();
    ResetFileNameTable();
    // A poller set by a test may hold a reference to a local variable of that test, so it must not
    // outlive it.
    win::SetEscapeKeyPoller({});
  }
  // Call this once the chart is complete and before Calculate, which works on RadiationModelAll.
  void InstallModel() { RadiationModelAll = std::make_unique<Radiation>(chart_); }
  static RadiationImplantSource OneNucleus(int Z, int N) {
    RadiationImplantSource source;
    source.Z = Z;
    source.N = N;
    return source;
  }
  RadiationImplantSource ListFile(const std::string& text, int rows) {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the source is used.
    std::ofstream(folder_.Path() / "implanted.radlist") << text;
    RadiationImplantSource source;
    source.mode = kImplantListFile;
    source.listPath = "implanted.radlist";
    // The row count is taken from the caller and not counted from the text; keep the two in step
    // when a list is changed.
    source.listRows = rows;
    return source;
  }
  // Curves are found by their label, which is the nuclide code in decimal digits. A missing curve
  // throws, so the test fails there instead of reading another nuclide's values. The reference
  // points into calculation_.residues.
  const distribution2& Curve(int Z, int N) {
    const std::string label = std::to_string(RadiationMakeCode(Z, N));
    for (const distribution2& curve : calculation_.residues)
      if (label == curve.GetLabel()) return curve;
    throw std::runtime_error("no curve " + label);
  }
  // This is the index of the last point, not the number of points, so loops over the grid run up
  // to and including it.
  int LastPoint() const { return calculation_.activity->GetLastIndex(); }

  ScriptedChart chart_;
  TemporaryFolder folder_;
  win::ScriptedMessageBox messages_;
  RadiationResidueCalculation calculation_;
};

// Deviation allowed against the analytic solutions: ten times the relative tolerance set below
// (the global error of 200 output points), and the tolerance itself of the largest amount of the
// curve (a decayed amount inherits the error of the amount it decays from).
constexpr double kRelativeError = 1e-6;

// The last 1e-6 is an absolute allowance, needed where the exact value is 0. For exact = 1000 on a
// curve with a largest amount of 1e5 the limit is 1e-6 * (10000 + 100000) + 1e-6, about 0.11.
bool Close(double value, double exact, double largest = 0) {
  return std::fabs(value - exact) <= kRelativeError * (10 * std::fabs(exact) + largest) + 1e-6;
}

class AnalyticDecayTest : public RadiationResiduesTest, public testing::WithParamInterface<int> {
 protected:
  // The base SetUp resets the settings, so it has to run before the integrator and the tight
  // tolerances are set; in the other order each integrator case would run with the defaults.
  void SetUp() override {
    RadiationResiduesTest::SetUp();
    RadiationSettings.model = GetParam();
    RadiationSettings.relativeError = kRelativeError;
    RadiationSettings.absoluteError = 1e-8;
  }
};

// The amount rises as R / lambda * (1 - exp(-lambda t)) and then falls exponentially. Here R /
// lambda is about 288539 atoms; after 100 s, five half-lives, 31/32 of it or about 279522 are
// present, and after the next 100 s 1/32 of those, about 8735.
TEST_P(AnalyticDecayTest, OneImplantedNuclideBuildsUpAndDecays) {
  const double halfLife = 20, rate = 1e4, lambda = kLn2 / halfLife;
  chart_.Add(10, 10, kBetaMinus, halfLife);  // its daughter is not in the chart
  InstallModel();
  RadiationSettings.irradiationRate = rate;
  RadiationSettings.irradiationTime = 100;
  RadiationSettings.decayTime = 100;
  ASSERT_GT(calculation_.Calculate(OneNucleus(10, 10)), 0);
  ASSERT_TRUE(calculation_.valid);
  const distribution2& curve = Curve(10, 10);
  for (int i = 0; i <= LastPoint(); ++i) {
    const double t = curve.GetX(i);
    const double exact = t <= 100 ? rate / lambda * (1 - std::exp(-lambda * t))
                                  : rate / lambda * (1 - std::exp(-lambda * 100)) * std::exp(-lambda * (t - 100));
    EXPECT_TRUE(Close(curve.GetValue(i), exact, curve.GetMaxValue())) << t;
    // Activity is lambda times the amount, so the largest amount in the allowance is scaled by
    // lambda too.
    EXPECT_TRUE(Close(calculation_.activity->GetValue(i), lambda * exact, lambda * curve.GetMaxValue())) << t;
  }
  EXPECT_TRUE(Close(calculation_.yieldAtIrradiationEnd, rate / lambda * (1 - std::exp(-lambda * 100))));
}

// After 100 half-lives the factor 1 - 2^-100 is 1 in double precision: as many atoms decay per
// second as are implanted.
TEST_P(AnalyticDecayTest, ActivityTendsToTheImplantationRate) {
  chart_.Add(10, 10, kBetaMinus, 2);
  InstallModel();
  RadiationSettings.irradiationRate = 5e3;
  RadiationSettings.irradiationTime = 200;  // 100 half-lives
  ASSERT_GT(calculation_.Calculate(OneNucleus(10, 10)), 0);
  // Point 0 is the start, so the index implantPoints is the end of the irradiation.
  EXPECT_TRUE(Close(calculation_.activity->GetValue(RadiationSettings.implantPoints), 5e3));
}

// Parent, daughter and stable granddaughter: the daughter follows the Bateman solution with a
// source, and the atoms of the chain add up to R min(t, IT).
TEST_P(AnalyticDecayTest, ChainFollowsBatemanAndKeepsEveryAtom) {
  chart_.Add(20, 22, kBetaMinus, 30);
  chart_.Add(21, 21, kBetaMinus, 120);
  chart_.Add(22, 20, kStable);
  InstallModel();
  const Bateman bateman{1e4, kLn2 / 30, kLn2 / 120, 200};
  // Rate and irradiation time are taken from the object that gives the exact values, so the run
  // and the formulas use the same numbers.
  RadiationSettings.irradiationRate = bateman.P;
  RadiationSettings.irradiationTime = bateman.T;
  RadiationSettings.decayTime = 400;
  ASSERT_GT(calculation_.Calculate(OneNucleus(20, 22)), 0);
  ASSERT_EQ(calculation_.populatedCount, 3);
  const distribution2& parent = Curve(20, 22);
  const distribution2& daughter = Curve(21, 21);
  const distribution2& stable = Curve(22, 20);
  for (int i = 0; i <= LastPoint(); ++i) {
    const double t = parent.GetX(i);
    const bool during = t <= bateman.T;
    const double parentExact = during ? bateman.ParentDuring(t) : bateman.ParentAfter(t);
    const double daughterExact = during ? bateman.DaughterDuring(t) : bateman.DaughterAfter(t);
    EXPECT_TRUE(Close(parent.GetValue(i), parentExact, parent.GetMaxValue())) << t;
    EXPECT_TRUE(Close(daughter.GetValue(i), daughterExact, daughter.GetMaxValue())) << t;
    const double atoms = parent.GetValue(i) + daughter.GetValue(i) + stable.GetValue(i);
    // Decays only move atoms along the chain. From 200 s on the sum stays at 1e4 * 200 = 2e6, with
    // about 20 atoms allowed by Close.
    EXPECT_TRUE(Close(atoms, bateman.P * std::min(t, bateman.T))) << t;
  }
}

// No integrator step runs across the end of the irradiation, where the source stops: at the
// default tolerance the atoms still add up to R min(t, IT) within it.
TEST_P(AnalyticDecayTest, AtomsAreKeptAcrossTheEndOfIrradiationAtTheDefaultTolerance) {
  chart_.Add(20, 22, kBetaMinus, 30);
  chart_.Add(21, 21, kStable);
  InstallModel();
  // The fixture has tightened both tolerances; a freshly constructed record brings the defaults
  // back.
  RadiationSettings.relativeError = RadiationSettingsRecord{}.relativeError;
  RadiationSettings.absoluteError = RadiationSettingsRecord{}.absoluteError;
  RadiationSettings.irradiationTime = 60;
  RadiationSettings.decayTime = 60;
  ASSERT_GT(calculation_.Calculate(OneNucleus(20, 22)), 0);
  const distribution2& parent = Curve(20, 22);
  const distribution2& daughter = Curve(21, 21);
  // The default rate of 1e10 over 60 s gives 6e11 atoms, so a relative error of 1e-3 allows 6e8 at
  // each point, early ones included.
  const double allowed = RadiationSettings.relativeError * 1e10 * 60;
  for (int i = 0; i <= LastPoint(); ++i) {
    const double t = parent.GetX(i);
    EXPECT_NEAR(parent.GetValue(i) + daughter.GetValue(i), 1e10 * std::min(t, 60.0), allowed) << t;
  }
}

// A stable nuclide has no decay term: the amount grows linearly to 1e4 * 50 = 5e5 and then stays.
// The activity is compared with exactly 0, as nothing is there to round.
TEST_P(AnalyticDecayTest, StableImplantedNuclideGrowsWithoutActivity) {
  chart_.Add(10, 10, kStable);
  InstallModel();
  RadiationSettings.irradiationRate = 1e4;
  RadiationSettings.irradiationTime = 50;
  ASSERT_GT(calculation_.Calculate(OneNucleus(10, 10)), 0);
  const distribution2& curve = Curve(10, 10);
  for (int i = 0; i <= LastPoint(); ++i) {
    EXPECT_TRUE(Close(curve.GetValue(i), 1e4 * std::min(curve.GetX(i), 50.0))) << curve.GetX(i);
    EXPECT_EQ(calculation_.activity->GetValue(i), 0.0);
  }
}

// The parameter is the model number and indexes the names directly, so a further value in the
// suite below needs a name here.
std::string IntegratorName(const testing::TestParamInfo<int>& info) {
  static const char* const kNames[] = {"Adams", "RungeKuttaFehlberg", "AdaptiveRungeKutta"};
  return kNames[info.param];
}

// Models 3 and 4 are absent because they end with an error, which RadiationFailureTest covers.
INSTANTIATE_TEST_SUITE_P(Integrators, AnalyticDecayTest, testing::Values(0, 1, 2), IntegratorName);

// Both times are below the floor of 1e-7 s, and Calculate writes the raised values back into the
// settings. The irradiation points are 0 and then equal factors from a tenth of the time to its
// end: 1e-8, 3.16e-8, 1e-7. The decay points go on by equal factors to 2e-7, so point 5, the
// second of four, is 1e-7 * 2^(2/4).
TEST_F(RadiationResiduesTest, GridsAreLogarithmicAndTimesHaveAFloor) {
  chart_.Add(10, 10, kBetaMinus, 20);
  InstallModel();
  RadiationSettings.irradiationTime = 0;
  RadiationSettings.decayTime = -5;
  RadiationSettings.implantPoints = 3;
  RadiationSettings.finalPoints = 4;
  ASSERT_GT(calculation_.Calculate(OneNucleus(10, 10)), 0);
  EXPECT_EQ(RadiationSettings.irradiationTime, 1e-7);
  EXPECT_EQ(RadiationSettings.decayTime, 1e-7);
  // The first pass ran over 1e-7 s (its end of irradiation), the second has 3 + 4 points.
  EXPECT_DOUBLE_EQ(RadiationModelAll->endOfIrradiation, 1e-7);
  const distribution2& curve = Curve(10, 10);
  ASSERT_EQ(curve.GetLastIndex(), 7);
  const double expected[] = {0, 1e-8, std::sqrt(1e-15), 1e-7};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(curve.GetX(i), expected[i], 1e-12 * expected[3]) << i;
  EXPECT_NEAR(curve.GetX(5), 1e-7 * std::pow(2.0, 0.5), 1e-20);
  EXPECT_DOUBLE_EQ(curve.GetX(7), 2e-7);
}

TEST_F(RadiationResiduesTest, FirstPassHasFiveToTwentyFivePointsAndPointCountsBelowTwoAreRaised) {
  chart_.Add(10, 10, kBetaMinus, 20);
  InstallModel();
  struct Case {
    int implantPoints, firstPassPoints, secondPassPoints;
  };
  // The first pass limits the point count to 5 through 25, while the second only raises it to at
  // least 2: 1 gives 5 and 2, 40 gives 25 and 40.
  for (const Case& c : {Case{3, 5, 3}, Case{1, 5, 2}, Case{40, 25, 40}}) {
    RadiationSettings.implantPoints = c.implantPoints;
    std::vector<std::string> texts;
    struct Recorder : win::ProgressSink {
      std::vector<std::string>* texts;
      void Start(const std::string&) override {}
      void SetPercent(int) override {}
      void SetStatusText(const std::string& text) override { texts->push_back(text); }
      void Close() override {}
    };
    auto recorder = std::make_shared<Recorder>();
    recorder->texts = &texts;
    const auto previous = win::SetProgressSink(recorder);
    const int result = calculation_.Calculate(OneNucleus(10, 10));
    // The previous sink goes back before the assertion can leave the test, as the recorder holds a
    // pointer to texts, which ends with this round of the loop.
    win::SetProgressSink(previous);
    ASSERT_GT(result, 0);
    int firstPass = 0;
    // Finding the prefix at position 0 means that the text starts with it; each such status text
    // stands for one point of the first pass.
    for (const std::string& text : texts) firstPass += text.rfind("Init-Implantation", 0) == 0;
    EXPECT_EQ(firstPass, c.firstPassPoints) << c.implantPoints;
    EXPECT_EQ(calculation_.irradiationPoints, c.secondPassPoints) << c.implantPoints;
  }
}

TEST_F(RadiationResiduesTest, ListRowsAddUpAndUnknownNuclidesAreSkipped) {
  chart_.Add(10, 10, kStable);
  chart_.Add(11, 10, kStable);
  InstallModel();
  RadiationSettings.irradiationTime = 10;
  // Lines opening with a semicolon are not rows, values may be parted by commas or spaces, and an
  // exclamation mark starts a remark. The two rows of 10 10 add up to 150 per second, or 1500
  // atoms in 10 s; 11 10 gives 70. The last two nuclides are not in the chart and are left out
  // without a message.
  const RadiationImplantSource source = ListFile(
      "; Z N rate\n10 10 100\n10, 10, 50 ! a second row\n11 10 7\n30 30 1e3\n50 200 4\n", 5);
  ASSERT_GT(calculation_.Calculate(source), 0);
  EXPECT_TRUE(messages_.Messages().empty());
  ASSERT_EQ(calculation_.populatedCount, 2);
  const double tolerance = RadiationSettings.relativeError;  // the default 1e-3
  EXPECT_NEAR(Curve(10, 10).GetValue(RadiationSettings.implantPoints), 1500, 1500 * tolerance);
  EXPECT_NEAR(Curve(11, 10).GetValue(RadiationSettings.implantPoints), 70, 70 * tolerance);
  EXPECT_DOUBLE_EQ(ImplantedListTotalRate, 157);  // the rows of nuclides in the chain model
}

TEST_F(RadiationResiduesTest, DetectorRatesImplantTheirNuclides) {
  chart_.Add(10, 10, kStable);
  chart_.Add(11, 10, kStable);
  chart_.Add(12, 10, kStable);
  InstallModel();
  RadiationSettings.irradiationTime = 10;
  std::vector<double> rates(3, 0.0);
  // The rates are indexed by position in the model, not by nuclide code, so the place is asked of
  // the model. At 20 per second for 10 s the one nuclide with a rate collects 200 atoms.
  rates[static_cast<std::size_t>(RadiationModelAll->IndexOf(11, 10))] = 20;
  RadiationImplantSource source;
  source.mode = kImplantDetector;
  source.detectorRates = &rates;
  source.detectorCount = 1;
  source.detectorSum = 20;
  ASSERT_GT(calculation_.Calculate(source), 0);
  ASSERT_EQ(calculation_.populatedCount, 1);
  EXPECT_NEAR(Curve(11, 10).GetValue(RadiationSettings.implantPoints), 200, 200 * RadiationSettings.relativeError);
}

TEST_F(RadiationResiduesTest, ThresholdClearsSmallAmountsBeforeTheActivity) {
  chart_.Add(10, 10, kBetaMinus, 1);
  chart_.Add(11, 9, kBetaMinus, 1e6);  // fed little, decays slowly
  chart_.Add(12, 8, kStable);
  InstallModel();
  RadiationSettings.irradiationRate = 1;
  RadiationSettings.irradiationTime = 1e-3;
  RadiationSettings.decayTime = 1e-3;
  // The source brings in only 1 * 1e-3 = 1e-3 atoms in all, no more than the threshold, so the
  // first points, near 1e-4 atoms, must come out as 0.
  RadiationSettings.yieldThreshold = 1e-3;
  ASSERT_GT(calculation_.Calculate(OneNucleus(10, 10)), 0);
  const distribution2& parent = Curve(10, 10);
  const distribution2& daughter = Curve(11, 9);
  bool someCleared = false;
  for (int i = 1; i <= LastPoint(); ++i) {
    const double p = parent.GetValue(i), d = daughter.GetValue(i);
    EXPECT_TRUE(p == 0 || p >= 1e-3) << i;
    EXPECT_TRUE(d == 0 || d >= 1e-3) << i;
    someCleared = someCleared || p == 0;
    // The expected activity is summed from the cleared amounts, so an activity taken before the
    // clearing would differ. Where both amounts are 0 the allowance is 0 as well and the activity
    // must be exactly 0.
    const double activity = kLn2 / 1 * p + kLn2 / 1e6 * d;
    EXPECT_NEAR(calculation_.activity->GetValue(i), activity, 1e-9 * activity) << i;
  }
  EXPECT_TRUE(someCleared);
}

struct FailureCase {
  const char* name;
  // Values 10 and 11 exist only in this test: they are variants of modes 0 and 1 that the switch
  // below turns into a source.
  int mode;  // implantation mode
  int integrator;
  const char* text;     // message, or "" for none
  const char* caption;
  int result;
};
PRINT_CASE_AS_NAME(FailureCase)

class RadiationFailureTest : public RadiationResiduesTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(RadiationFailureTest, EndsWithItsMessageAndCode) {
  const FailureCase& c = GetParam();
  chart_.Add(10, 10, kBetaMinus, 20);
  chart_.Add(11, 9, kStable);
  InstallModel();
  RadiationSettings.model = c.integrator;
  RadiationImplantSource source = OneNucleus(10, 10);
  // One zero rate for each of the two nuclides in the chart. It is declared outside the switch
  // because the source keeps only a pointer to it until Calculate has run.
  std::vector<double> noRates(2, 0.0);
  switch (c.mode) {
    case 10:  // mode 0 with a nucleus not in the model
      source = OneNucleus(40, 40);
      break;
    case 1:
      source = ListFile("! only comments\n; and rows outside the ranges\n0 10 5\n201 3 4\n10 10 0\n", 0);
      break;
    case 11:  // the list file has gone
      source = ListFile("10 10 5\n", 1);
      source.listPath = "gone.radlist";
      break;
    case 2:
      source.mode = kImplantDetector;
      source.detectorRates = &noRates;
      break;
    default:
      break;
  }
  EXPECT_EQ(calculation_.Calculate(source), c.result);
  EXPECT_FALSE(calculation_.valid);
  // The first pass works with a lower step limit, and a failure must not leave it behind for later
  // integrations.
  EXPECT_EQ(IntegratorMaxSteps, 50000);
  if (*c.text == '\0') {
    EXPECT_TRUE(messages_.Messages().empty());
    return;
  }
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, c.text);
  EXPECT_EQ(messages_.Messages()[0].caption, c.caption);
  // The mask 0xF0 selects the icon bits of the message box style, so the buttons do not matter
  // here.
  EXPECT_EQ(messages_.Messages()[0].style & 0xF0, win::MB_ICONSTOP);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RadiationFailureTest,
    testing::Values(FailureCase{"NucleusNotInModel", 10, 0, "MODE=1 => \nImplanted isotope is unbound!", "Error!", -1},
                    FailureCase{"ListWithoutRows", 1, 0, "No implanted isotopes\n in this mode!", "Error!", -3},
                    FailureCase{"ListGone", 11, 0, "gone.radlist", "File open error!", -4},
                    FailureCase{"NoDetectorRates", 2, 0, "No implanted isotopes\n in this mode!", "Error!", -3},
                    FailureCase{"StiffSolver", 0, 3, "Return Flag is 1", "Integrator Error!", -21},
                    FailureCase{"StiffBulirschStoer", 0, 4, "Return Flag is 1", "Integrator Error!", -21}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(RadiationResiduesTest, NucleusUnboundInTheFirstPassIsReportedBeforeTheSecond) {
  chart_.Add(10, 10, kBetaMinus, 1e-12);  // above the first pass's limit of 1e9 per second
  chart_.Add(11, 9, kStable);
  InstallModel();
  // A single message shows that the calculation stopped at the first pass; going on would have
  // tried the same nucleus again.
  EXPECT_EQ(calculation_.Calculate(OneNucleus(10, 10)), -1);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "MODE=1 => \nImplanted isotope is unbound!");
  EXPECT_FALSE(calculation_.valid);
}

TEST_F(RadiationResiduesTest, EscapeInTheIrradiationEndsBeforeTheDecay) {
  chart_.Add(10, 10, kBetaMinus, 20);
  InstallModel();
  // The first pass has 5 output points; Esc comes at the 3rd point of the irradiation.
  int polls = 0;
  // Esc is polled once for each output point, so call 8 is 5 points of the first pass plus the 3rd
  // of the second.
  win::SetEscapeKeyPoller([&polls] { return ++polls == 8; });
  RadiationSettings.implantPoints = 5;
  EXPECT_EQ(calculation_.Calculate(OneNucleus(10, 10)), -501);
  EXPECT_EQ(polls, 8);  // no decay point was integrated
  EXPECT_FALSE(calculation_.valid);
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_EQ(IntegratorMaxSteps, 50000);
}

TEST_F(RadiationResiduesTest, AdaptiveDriverWithoutAcceptedStepEndsTheIrradiation) {
  // 1e8 decays per second over 1 s need far more than the driver's 10000 steps.
  chart_.Add(10, 10, kBetaMinus, kLn2 / 1e8);
  InstallModel();
  RadiationSettings.model = 2;
  // The half-life is about 6.9e-9 s, below the default bound of 1e-6 s. Without the lower bound
  // the nuclide would count as unbound and the integrator would never be reached.
  RadiationSettings.halfLifeUnbound = 1e-12;
  EXPECT_EQ(calculation_.Calculate(OneNucleus(10, 10)), -92);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "Return Flag is 8");
  EXPECT_EQ(messages_.Messages()[0].caption, "Integrator Error!");
}

TEST_F(RadiationResiduesTest, FirstPassStepLimitIsRestoredWhenAnExceptionLeaves) {
  chart_.Add(10, 10, kBetaMinus, 20);
  InstallModel();
  struct Throwing : win::ProgressSink {
    void Start(const std::string&) override {}
    void SetPercent(int) override {}
    void SetStatusText(const std::string&) override {
      // Status texts come while the first pass is running, so the lowered limit is in force at the
      // moment of the throw; otherwise the check after it would prove nothing.
      EXPECT_EQ(IntegratorMaxSteps, kFirstPassStepLimit);
      throw std::runtime_error("progress window gone");
    }
    void Close() override {}
  };
  const auto previous = win::SetProgressSink(std::make_shared<Throwing>());
  EXPECT_THROW(calculation_.Calculate(OneNucleus(10, 10)), std::runtime_error);
  win::SetProgressSink(previous);
  EXPECT_EQ(IntegratorMaxSteps, 50000);
  // The first pass also raises the largest decay constant, to 1e9 per second; it has to return to
  // the value of the 1e-6 s bound, about 6.9e5.
  EXPECT_DOUBLE_EQ(RadiationModelAll->GetMaxDecayConstant(), kLn2 / 1e-6);
}

TEST(RadiationResidueTextsTest, HalfLifeAndElapsedTime) {
  struct Case {
    double seconds;
    const char* text;
  };
  // The cases lie close to both cut-offs: 9e19 is still printed as a number and 9.1e19 is not,
  // 1e-19 is and 9e-20 is not.
  for (const Case& c : {Case{9e19, "9.00e+19"}, Case{9.1e19, "> 1e+20"}, Case{1e-19, "1.00e-19"},
                        Case{9e-20, "< 1e-19"}, Case{1234.5, "1.23e+03"}})
    EXPECT_EQ(RadiationHalfLifeText(c.seconds), c.text) << c.seconds;
  DateTimeSpan span;
  span.hours = 1;
  span.minutes = 2;
  span.wholeSeconds = 3;
  span.hundredths = 4;
  // The total agrees with the parts, 3600 + 120 + 3.04 = 3723.04; the text shows both, the clock
  // parts padded to two digits.
  span.seconds = 3723.04;
  EXPECT_EQ(ElapsedTimeText(span), "Elapsed time is 01:02:03.04\nor 3723.04 sec");
}

}  // namespace
