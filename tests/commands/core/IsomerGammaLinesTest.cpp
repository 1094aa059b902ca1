// The gamma lines of the isomeric states: the detector's peak widths and heights, and the
// ".gamma" table against a fixture.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "commands/core/IsomerGammaLines.h"

namespace {

TEST(IsomerGammaPeaks, WidthGrowsWithTheEnergy) {
  struct Row {
    double energy, width;
  };
  for (const Row& row : {Row{10.0, 0.64326}, Row{1000.0, 0.95633}, Row{0.0, 0.6401}})
    EXPECT_NEAR(GammaPeakWidth(row.energy), row.width, 5e-6) << row.energy;
  EXPECT_DOUBLE_EQ(GammaPeakWidth(-5000.0), 0.1);
}

IsomerGammaLine Line() {
  IsomerGammaLine l;
  l.nucleus = "132Sn";
  l.legendName = "132Sn";
  l.A = 132;
  l.Z = 50;
  l.energy = 1000.0;
  l.halfLife = 2030.0;
  l.ratio = 0.5;
  l.efficiency = 0.1;
  l.gateFactor = 0.8;
  l.product = 0.04;
  l.fragmentRate = 200.0;
  return l;
}

TEST(IsomerGammaPeaks, TheAreaOfAPeakIsTheGammaRate) {
  const IsomerGammaLine l = Line();
  EXPECT_DOUBLE_EQ(l.GammaRate(), 8.0);
  EXPECT_NEAR(GammaPeakHeight(l) * std::sqrt(2.0 * std::numbers::pi) * GammaPeakWidth(1000.0), 8.0, 1e-12);
}

TEST(IsomerGammaTable, MatchesTheFixture) {
  EXPECT_EQ(IsomerGammaTable({Line()}),
            "A,Z\t  A   Z  \t E_gamma \t  T12    \t  ITrt&Ig\t Efficien\tg-AcqGate\t Product\tFragmRate\tGammaRate\n"
            "   \t         \t   KeV   \t  [mks]  \t    A    \t    B    \t    C    \t  A*B*C \t    1/s  \t    1/s  \n"
            "132Sn \t 132  50 \t1000.0 \t2.030e+03\t  5.0e-01\t 1.00e-01\t 8.00e-01\t 4.00e-02\t 2.00e+02\t 8.00e+00\n");
}

}  // namespace

namespace {

TEST(IsomerGammaSpectrum, APeakPerLineAndTheReferenceLast) {
  const IsomerGammaSpectrum s = BuildIsomerGammaSpectrum({Line()}, 1e4, 2.0, 20.0);
  ASSERT_EQ(s.curves.size(), 2u);
  EXPECT_EQ(s.legends[0], "132Sn: 1000");
  EXPECT_EQ(s.legends[1], "  reference");
  EXPECT_DOUBLE_EQ(s.factors[0], GammaPeakHeight(Line()));
  EXPECT_DOUBLE_EQ(s.gammaRate, 8.0);
  // With the default detector (100 %) the reference is flat at 0.00025 x 1e4 x 2 x 20e-6 x 100.
  EXPECT_NEAR(s.referenceRate, 0.01 * 4000.0, 0.01 * 4000.0 / 400);
  EXPECT_NEAR(s.yLow, 0.4 * 0.01, 1e-12);
  EXPECT_DOUBLE_EQ(s.yHigh, s.factors[0]);
  const IsomerGammaSpectrum none = BuildIsomerGammaSpectrum({}, 1e4, 2.0, 20.0);
  EXPECT_EQ(none.curves.size(), 1u);
}

// Each peak stands at its line's energy, six widths either side, with unit height: drawn with its
// factor it reaches the line's peak height, inside the spectrum's y range.
TEST(IsomerGammaSpectrum, EachPeakStandsAtItsEnergyWithItsHeight) {
  std::vector<IsomerGammaLine> lines;
  for (const double energy : {643.0, 671.0, 1365.0}) {
    IsomerGammaLine l = Line();
    l.energy = energy;
    l.fragmentRate = energy;  // a height of its own for each
    lines.push_back(l);
  }
  const IsomerGammaSpectrum s = BuildIsomerGammaSpectrum(lines, 1e4, 2.0, 20.0);
  ASSERT_EQ(s.curves.size(), 4u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const distribution& peak = s.curves[i];
    const double energy = lines[i].energy, width = GammaPeakWidth(energy);
    EXPECT_NEAR(peak.GetXLow(), energy - 6 * width, 1e-9) << energy;
    EXPECT_NEAR(peak.GetXHigh(), energy + 6 * width, 1e-9) << energy;
    EXPECT_NEAR(peak.GetXAtMax(), energy, 1e-9) << energy;
    EXPECT_DOUBLE_EQ(peak.GetMaxValue(), 1.0) << energy;
    const double height = s.factors[i] * peak.GetMaxValue();
    EXPECT_DOUBLE_EQ(height, GammaPeakHeight(lines[i]));
    EXPECT_GE(height, s.yLow) << energy;
    EXPECT_LE(height, s.yHigh) << energy;
    EXPECT_GT(s.factors[i] * peak.GetValue(peak.GetLastIndex() / 2 - 4), s.yLow) << "the flank of " << energy;
  }
}

}  // namespace
