// The custom-shape computation over a fake transport whose position and energy at the setting
// block are straight lines in the slit position x and the wedge thickness T: the search must
// find the thickness of zero deviation from the central axis at every point.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "distributions/DistributionDefaults.h"
#include "separator/CurvedProfile.h"
#include "tests/transport/wedge/WedgeLineFixture.h"
#include "transport/wedge/CustomShapeComputation.h"

namespace {

constexpr double kT0 = 1.0;  // [mm] the wedge on the axis
// Position at the setting block 0.01 x + 5 (T - T0): achromatic along T = T0 - 0.002 x.
constexpr double kAchromaticSlope = -0.002;
// Energy 100 + 0.02 x - 4 (T - T0): monochromatic along T = T0 + 0.005 x.
constexpr double kMonochromaticSlope = 0.005;

class CustomShapeTest : public WedgeLine {
 protected:
  void SetUp() override {
    WedgeLine::SetUp();
    SetSlits(-100.0, 100.0);
    record = std::make_unique<BLOCK_Wedge_Dlg>(wedge);
    record->ComputeAngleLimits();
    record->settingBlock = second;
    wedge->SetSlopeAngle(2.5);
    savedSlit = wedge->GetComponent(0).slit;
    probe->SetModel([this](BLOCK*, int plane) {
      const double T = wedge->GetThicknessInUnit(kMillimetreAlongBeam);
      const s_slit_one& slit = wedge->GetComponent(plane).slit;
      const double x = slit.GetCentre();
      thicknesses.push_back(T);
      slitWidths.push_back(slit.GetWidth());
      SettingBlockBeam beam;
      beam.transmitted = transmits(x, T);
      beam.position = {0.01 * x + 5 * (T - kT0), 0.01 * x + 5 * (T - kT0) + 0.1, 1.0 + 0.001 * x};
      beam.energy = {100.0 + 0.02 * x - 4 * (T - kT0), 100.1, 0.5};
      return beam;
    });
    computation = std::make_unique<CustomShapeComputation>(*record, *probe, nullptr);
  }
  ShapeOutcome Compute(int mode) { return computation->ComputeShape(work, mode, 150.0, 300.0, 1000.0); }
  void ExpectWedgeAsBefore() {
    EXPECT_DOUBLE_EQ(wedge->GetThicknessInUnit(kMicron), 1000.0);
    EXPECT_DOUBLE_EQ(wedge->GetSlopeAngle(), 2.5);
    EXPECT_EQ(wedge->GetProfileMode(), kWedgeSlope);
    const s_slit_one& slit = wedge->GetComponent(0).slit;
    EXPECT_EQ(slit.GetUse(), savedSlit.GetUse());
    EXPECT_DOUBLE_EQ(slit.GetLeft(), savedSlit.GetLeft());
    EXPECT_DOUBLE_EQ(slit.GetRight(), savedSlit.GetRight());
    EXPECT_DOUBLE_EQ(slit.GetLeftLimit(), savedSlit.GetLeftLimit());
  }

  std::unique_ptr<BLOCK_Wedge_Dlg> record;
  std::unique_ptr<CustomShapeComputation> computation;
  CustomShape work;
  s_slit_one savedSlit{-1.0, 1.0, false};
  std::function<bool(double, double)> transmits = [](double, double) { return true; };
  std::vector<double> thicknesses;
  std::vector<double> slitWidths;
};

TEST_F(CustomShapeTest, SearchFindsTheThicknessOfEachConditionAcrossTheShape) {
  const struct {
    int mode;
    double slope;  // of T against x
  } cases[] = {{kShapeAchromatic, kAchromaticSlope}, {kShapeMonochromatic, kMonochromaticSlope}};
  for (const auto& c : cases) {
    ASSERT_EQ(Compute(c.mode), ShapeOutcome::kBuilt) << c.mode;
    const distribution& T = *computation->Curves().thickness;
    ASSERT_EQ(T.GetLastIndex(), 64);
    // Inside the slit window (|x| <= 100) searched, outside continued along the same line.
    for (int i = 0; i <= 64; ++i) EXPECT_NEAR(T.GetValue(i), kT0 + c.slope * T.GetBinX(i), 1e-9) << i;
    const distribution& e = *work.GetThicknessDistribution();
    EXPECT_NEAR(e.GetValue(64), 1000.0 * (kT0 + c.slope * 150.0), 1e-6);
    EXPECT_NEAR(computation->GetSmallestThickness(), 1000.0 * (kT0 - std::fabs(c.slope) * 150.0), 1e-6);
    // The slope angle at the centre: atan(dT / dx).
    EXPECT_NEAR(computation->AngleAtCentre(), 1000.0 * std::atan(c.slope), 1e-6);
    // The foil is lowered to 0 and rises to its thick end.
    EXPECT_NEAR(work.GetHeight()->GetMinValue(), 0.0, 1e-12);
    ExpectWedgeAsBefore();
  }
  // The achromatic condition holds at every point: the position equals the central one.
  Compute(kShapeAchromatic);
  const distribution& position = *computation->Curves().positionMean;
  for (int i = 0; i <= 64; ++i) EXPECT_NEAR(position.GetValue(i), computation->GetReferencePosition(), 1e-6);
  EXPECT_EQ(progress->titles.back(), "Custom shape calculation");
}

TEST_F(CustomShapeTest, SlitIsAFractionOfTheGridStep) {
  const struct {
    int pointCount;
    int divisor;
  } cases[] = {{16, 8}, {31, 8}, {32, 4}, {64, 2}, {128, 2}};
  for (const auto& c : cases) {
    GetDistributionDefaults().pointCount = c.pointCount;
    slitWidths.clear();
    Compute(kShapeAchromatic);
    ASSERT_FALSE(slitWidths.empty());
    EXPECT_NEAR(slitWidths.front(), 300.0 / c.pointCount / c.divisor, 1e-9) << c.pointCount;
  }
}

TEST_F(CustomShapeTest, WithoutAFormulaAngleTheSearchStepsLikeATenthOfAMilliradian) {
  ASSERT_EQ(record->achromaticFormulaAngle, -777.0);
  Compute(kShapeAchromatic);
  // The central transport, then three thicknesses around T0 at the first point.
  ASSERT_GE(thicknesses.size(), 4u);
  const double slit = 300.0 / 64 / 2;
  const double dT = std::max(2 * std::tan(0.1e-3) * slit, 1e-4 * wedge->GetThicknessInUnit(kGCm2AlongBeam));
  EXPECT_NEAR(thicknesses[1], kT0 - dT, 1e-12);
  EXPECT_NEAR(thicknesses[2], kT0, 1e-12);
  EXPECT_NEAR(thicknesses[3], kT0 + dT, 1e-12);
}

TEST_F(CustomShapeTest, NoTransmissionOnTheAxisLeavesEverythingAsItWas) {
  work.Create(16, 50.0, 100.0, true);
  transmits = [](double, double) { return false; };
  EXPECT_EQ(Compute(kShapeAchromatic), ShapeOutcome::kNoCentralTransmission);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "Transmission at the central axis\nequal to zero!\n\nCheck settings");
  EXPECT_EQ(work.GetHeight()->GetLastIndex(), 16);
  EXPECT_FALSE(computation->HasCurves());
  ExpectWedgeAsBefore();
}

TEST_F(CustomShapeTest, EscapeStopsAndLeavesTheWorkShapeAndTheWedge) {
  work.Create(16, 50.0, 100.0, true);
  PressEscapeAt(10);
  EXPECT_EQ(Compute(kShapeAchromatic), ShapeOutcome::kStopped);
  EXPECT_EQ(work.GetHeight()->GetLastIndex(), 16);
  EXPECT_DOUBLE_EQ(work.GetHeight()->GetXMin(), -50.0);
  EXPECT_FALSE(computation->HasCurves());
  ExpectWedgeAsBefore();
  EXPECT_EQ(progress->closed, 1);
}

TEST_F(CustomShapeTest, ANegativeShapeIsCorrectedReportedAndRecomputed) {
  // The monochromatic line steeper: T = T0 + 0.01 x would be negative left of -100 mm.
  probe->SetModel([this](BLOCK*, int plane) {
    const double T = wedge->GetThicknessInUnit(kMillimetreAlongBeam);
    const double x = wedge->GetComponent(plane).slit.GetCentre();
    SettingBlockBeam beam;
    beam.transmitted = true;
    beam.energy.mean = 100.0 + 0.04 * x - 4 * (T - kT0);
    return beam;
  });
  SetSlits(-1000.0, 1000.0);
  record->ComputeAngleLimits();
  EXPECT_EQ(Compute(kShapeMonochromatic), ShapeOutcome::kCorrected);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "The shape has been changed! \ndue to negative thickness");
  EXPECT_EQ(work.GetThicknessDistribution()->GetValue(0), 0.0);
  EXPECT_EQ(progress->titles,
            (std::vector<std::string>{"Custom shape calculation", "Custom shape REcalculation"}));
  // The recomputation ran along the corrected shape: its thickness curve is e / 1000.
  EXPECT_EQ(computation->Curves().thickness->GetValue(0), 0.0);
  ExpectWedgeAsBefore();
}

TEST_F(CustomShapeTest, RecomputationWithoutStatisticsKeepsTheCentralFigures) {
  ASSERT_TRUE(computation->ComputePolynomialShape(work, {{kT0, 0.001, 0, 0, 0}, 1}, 150.0, 300.0) == false);
  EXPECT_NEAR(work.GetThicknessDistribution()->GetValue(64), 1150.0, 1e-9);
  const int before = probe->transports;
  EXPECT_EQ(computation->RecomputeAlongShape(work, false, 1000.0), ShapeOutcome::kBuilt);
  EXPECT_EQ(probe->transports, before + 1);  // the central axis only
  EXPECT_TRUE(computation->StatisticsSkipped());
  const CustomShapeCurves& c = computation->Curves();
  for (int i = 0; i <= 64; i += 16) {
    EXPECT_NEAR(c.positionMean->GetValue(i), computation->GetReferencePosition(), 1e-12);
    EXPECT_NEAR(c.thickness->GetValue(i), kT0 + 0.001 * c.thickness->GetBinX(i), 1e-9);
  }
  // With statistics every point inside the window is transported at its thickness.
  EXPECT_EQ(computation->RecomputeAlongShape(work, true, 1000.0), ShapeOutcome::kBuilt);
  EXPECT_FALSE(computation->StatisticsSkipped());
  const double x = c.positionMean->GetBinX(40);
  EXPECT_NEAR(computation->Curves().positionMean->GetValue(40), 0.01 * x + 5 * (0.001 * x), 1e-9);
}

TEST_F(CustomShapeTest, FitRecoversThePolynomialOfAShape) {
  const ShapePolynomial shape{{0.8, 0.002, 1e-5, 0, 0}, 2};
  computation->ComputePolynomialShape(work, shape, 150.0, 300.0);
  const PolynomialFitListing fit = computation->FitPolynomial(work, 2, -120.0, 120.0);
  ASSERT_TRUE(fit.fitted);
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(fit.polynomial.coefficients[static_cast<std::size_t>(i)], shape.coefficients[static_cast<std::size_t>(i)],
                1e-9 * (1 + std::fabs(shape.coefficients[static_cast<std::size_t>(i)])));
  EXPECT_EQ(fit.lines.front(), "Polynom order : 2");
  EXPECT_NE(std::find(fit.lines.begin(), fit.lines.end(), std::string(62, '-')), fit.lines.end());
  EXPECT_NE(std::find(fit.lines.begin(), fit.lines.end(),
                      "|  N  |   X (mm)  |  Y-old(mm)  |   Y-new(mm) |    dY (mm)  |"),
            fit.lines.end());
}

TEST_F(CustomShapeTest, FitRefusesBoundariesAndTooFewPoints) {
  computation->ComputePolynomialShape(work, {{1.0, 0, 0, 0, 0}, 1}, 150.0, 300.0);
  const double step = 300.0 / 64;
  const struct {
    int order;
    double left, right;
    const char* text;  // null: fitted
  } cases[] = {
      {2, 10.0, 10.0, "Wrong polynom boundaries!\n Should be X_right > X_left"},
      {2, 200.0, 300.0, "Wrong polynom boundaries!\n Current shape is not overcrossed\nwith polynom boundaries"},
      {4, -3 * step, 2.5 * step, "Wrong settings!\n There are not enough points to fit.\nCheck settings!"},  // 6 points
      {4, -3 * step, 3.5 * step, nullptr},                                                                  // 7 points
  };
  for (const auto& c : cases) {
    messages.Clear();
    const PolynomialFitListing fit = computation->FitPolynomial(work, c.order, c.left, c.right);
    EXPECT_EQ(fit.fitted, c.text == nullptr) << c.left;
    if (c.text != nullptr) {
      ASSERT_EQ(messages.Messages().size(), 1u);
      EXPECT_EQ(messages.Messages()[0].text, c.text);
    }
  }
}

}  // namespace
