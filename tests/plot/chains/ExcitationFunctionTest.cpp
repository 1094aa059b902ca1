// The fusion excitation function: conversions of the energy variables, the curves, the stop
// rules, the remaining-time texts and the ".lexf" file.

#include "plot/chains/ExcitationFunction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "physics/EscapeKeyCheck.h"
#include "platform/win/EscapeKey.h"
#include "plot/chains/FusionPlotChoice.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// 48Ca + 208Pb -> 256No (bare-ion masses rounded [u]; Q from the mass tables, rounded).
FusionKinematics CaPb() { return {47.94, 207.93, 255.87, 47.94, -153.8}; }

// A stub: fusion rising with energy, the residue peaking at E* = 20 MeV.
ExcitationPointPhysics Stub(int& residueCalls) {
  ExcitationPointPhysics physics;
  physics.entrance = [](double Ecm) {
    ExcitationPoint p;
    p.entrance = {Ecm, 2 * Ecm, 3 * Ecm, 4 * Ecm};
    p.excitation = Ecm - 153.8;
    p.formation = 100;
    return p;
  };
  physics.residue = [&residueCalls](double Ex, double F) {
    ++residueCalls;
    const double residue = Ex > 0 ? F * std::exp(-(Ex - 20) * (Ex - 20) / 8) : 0;
    return ResiduePoint{residue, F / 2, F / 4};
  };
  return physics;
}

ExcitationFunctionRequest Request(int intervals) {
  ExcitationFunctionRequest request;
  request.variable = kVariableCentreOfMass;
  request.low = 160;
  request.high = 200;
  request.intervals = intervals;
  request.kinematics = CaPb();
  request.residueName = "254No";
  request.beamName = "48Ca";
  request.targetName = "208Pb";
  return request;
}

class ExcitationFunctionTest : public ::testing::Test {
 protected:
  void TearDown() override { StopRequested = false; }
  int calls = 0;
};

TEST_F(ExcitationFunctionTest, VariablesConvertToTheCentreOfMassAndBack) {
  const FusionKinematics k = CaPb();
  for (int variable = 0; variable < 5; ++variable) {
    const double x = CmToExcitationFunctionVariable(180.0, variable, k);
    EXPECT_NEAR(ExcitationFunctionToCm(x, variable, k), 180.0, 1e-9) << variable;
  }
  // Beam energy per nucleon: Ecm = E mp mt / M.
  EXPECT_NEAR(ExcitationFunctionToCm(4.5, kVariableBeamPerNucleon, k), 4.5 * 47.94 * 207.93 / 255.87, 1e-12);
  // The excitation energy is shifted by Q.
  EXPECT_DOUBLE_EQ(CmToExcitationFunctionVariable(180.0, kVariableExcitation, k), 180.0 - 153.8);
  EXPECT_EQ(ExcitationFunctionToCm(1.0, 7, k), 0.0);
  EXPECT_EQ(ExcitationVariableTitle(kVariableExcitation), "Excitation energy (MeV)");
  EXPECT_EQ(ExcitationVariableTitle(kVariableBeamPerNucleon), "Beam energy, MeV/u");
}

TEST_F(ExcitationFunctionTest, WithoutResidueAndChannelsOnlyTheEntranceCurvesAreComputed) {
  const ExcitationFunction f = BuildExcitationFunction(Request(16), Stub(calls));
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(f.yLog);
  EXPECT_EQ(f.weights[kCurveResidue], 0);
  EXPECT_EQ(f.weights[kCurveFission], 0);
  EXPECT_EQ(f.weights[kCurveTotalKox], 1);
  EXPECT_DOUBLE_EQ(f.curves[kCurveTotalKox]->GetValue(16), 800.0);
  EXPECT_DOUBLE_EQ(f.largest, 808.0);
  EXPECT_EQ(f.names[kCurveFusionBass], "Fusion - Bass(classic)");
}

// The top of the y scale comes from the entrance channel's curves 0..3: a residue normalised to
// 1 b that rises above them does not raise it; the bottom takes the smallest value of every curve.
TEST_F(ExcitationFunctionTest, TheScaleTopComesFromTheEntranceCurvesAlone) {
  ExcitationFunctionRequest request = Request(16);
  request.residueFlag = true;
  request.showFissionBreakup = true;
  request.oneBarn = true;
  const ExcitationFunction f = BuildExcitationFunction(request, Stub(calls));
  double residueTop = 0;
  for (int i = 0; i <= 16; ++i) residueTop = std::max(residueTop, f.curves[kCurveResidue]->GetValue(i));
  EXPECT_GT(residueTop, 900.0) << "the residue peaks above the entrance curves (800 mb at most)";
  EXPECT_DOUBLE_EQ(f.largest, 1.01 * 800.0);
  EXPECT_LT(f.smallest, 1.0) << "the residue's tail far from its peak";
}

TEST_F(ExcitationFunctionTest, TheFileHoldsTheHeaderAndOneLinePerPoint) {
  TemporaryFolder folder;
  ExcitationFunctionRequest request = Request(64);
  request.residueFlag = true;
  request.writeFile = true;
  request.fileName = (folder.Path() / "exfunc.lexf").string();
  const ExcitationFunction f = BuildExcitationFunction(request, Stub(calls));
  ASSERT_TRUE(f.fileWritten);
  std::ifstream in(request.fileName);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 65u + 7u);
  EXPECT_EQ(lines[0], "! beam: 48Ca");
  EXPECT_EQ(lines[2], "! reaction: FusionResidual");
  EXPECT_EQ(lines[4], "! N=65");
  EXPECT_TRUE(f.yLog);
}

TEST_F(ExcitationFunctionTest, AFileThatCannotBeWrittenIsReportedAndThePlotStands) {
  ExcitationFunctionRequest request = Request(16);
  request.residueFlag = true;
  request.writeFile = true;
  request.fileName = "/nonexistent-folder/of/exfunc.lexf";
  const ExcitationFunction f = BuildExcitationFunction(request, Stub(calls));
  EXPECT_FALSE(f.fileWritten);
  EXPECT_GT(f.curves[kCurveResidue]->GetValue(8), 0.0);
}

TEST_F(ExcitationFunctionTest, OneBarnNamesTheNormalisedCurves) {
  const auto names = ExcitationCurveNames(false, true, "254No");
  EXPECT_EQ(names[kCurveResidue], "254No -> norm");
  EXPECT_EQ(names[kCurveFission], "Fusion-Fission -> norm");
  const auto capture = ExcitationCurveNames(true, true, "254No");
  EXPECT_EQ(capture[kCurveBreakup], "Comp.-Breakup -> norm");
  EXPECT_EQ(capture[kCurveTotalBass], "Compound formation");
}

// Esc heard before a point, or a stop request in a point's cascade, stops the residue, fission
// and break-up curves there: their later points are gaps, the entrance channel's curves are
// completed and the request is cleared. A stop while the entrance curves are computed alone (no
// residue asked for, or a second Esc) ends the run, and the request stays for the command. The
// file keeps the rows calculated, says where it stopped and marks the rest "-".
TEST_F(ExcitationFunctionTest, AStopLeavesTheResidueOutAndCompletesTheEntranceCurves) {
  struct Row {
    const char* how;
    bool residue;                // residue, fission and break-up asked for (and the file)
    std::vector<int> escAtPolls;  // one poll before each point
    int stopInCascade;           // the residue calculation during which a stop is requested; -1: none
    int residueCalls;
    int firstResidueGap;         // -1: the residue curves are calculated to the end
    int firstGap;                // of every curve; -1: none
    const char* stopText;
  };
  // 17 points from 160 to 200 MeV; the sixth (index 5) at 171.6 MeV, the tenth at 181.4 MeV.
  const Row rows[] = {
      {"Esc before the sixth point", true, {6}, -1, 5, 5, -1,
       "Stopped at 171.6 (29% done): the residue, fission and break-up points from there on were not calculated"},
      {"a stop in the sixth point's cascade", true, {}, 6, 6, 5, -1, "Stopped at 171.6 (29% done): the residue,"},
      {"Esc before the first point", true, {1}, -1, 0, 0, -1, "Stopped at 160 (0% done): the residue,"},
      {"Esc again before the tenth point", true, {6, 10}, -1, 5, 5, 9,
       "Stopped at 171.6 (29% done): the residue, fission and break-up points from there on were not calculated;   "
       "Stopped at 181.4 (52% done): the points from there on were not calculated"},
      {"Esc without a residue", false, {6}, -1, 0, -1, 5,
       "Stopped at 171.6 (29% done): the points from there on were not calculated"},
  };
  const std::vector<double> grid = BuildEnergyGrid(17, 160, 200);
  TemporaryFolder folder;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.how);
    ExcitationFunctionRequest request = Request(16);
    request.residueFlag = request.showFissionBreakup = request.writeFile = row.residue;
    request.fileName = (folder.Path() / "exfunc.lexf").string();
    std::filesystem::remove(request.fileName);
    calls = 0;
    ExcitationPointPhysics physics = Stub(calls);
    const auto residue = physics.residue;
    physics.residue = [&](double Ex, double F) {
      const ResiduePoint point = residue(Ex, F);
      if (calls == row.stopInCascade) StopRequested = true;
      return point;
    };
    int polls = 0;
    const win::EscapeKeyPoller previous = win::SetEscapeKeyPoller([&] {
      ++polls;
      return std::find(row.escAtPolls.begin(), row.escAtPolls.end(), polls) != row.escAtPolls.end();
    });
    const ExcitationFunction f = BuildExcitationFunction(request, physics);
    win::SetEscapeKeyPoller(previous);
    EXPECT_EQ(calls, row.residueCalls) << "no cascade after the stop";
    EXPECT_EQ(StopRequested, row.firstGap >= 0) << "a stop of the whole run stays for the command";
    StopRequested = false;
    EXPECT_EQ(f.stopText.rfind(row.stopText, 0), 0u) << f.stopText;
    for (int c = 0; c < kExcitationCurveCount; ++c) {
      const int residueGap = c >= kCurveResidue ? row.firstResidueGap : -1;
      const int gap = residueGap >= 0 ? residueGap : row.firstGap;
      for (int i = 0; i <= 16; ++i) {
        const distribution2& curve = *f.curves[static_cast<std::size_t>(c)];
        EXPECT_EQ(curve.GetValue(i) == -777, gap >= 0 && i >= gap) << "curve " << c << " point " << i;
        EXPECT_DOUBLE_EQ(curve.GetX(i), grid[static_cast<std::size_t>(i)]) << "curve " << c << " point " << i;
      }
    }
    EXPECT_DOUBLE_EQ(f.curves[kCurveTotalKox]->GetValue(0), 4 * 160.0);
    ASSERT_EQ(f.fileWritten, row.residue);
    if (!row.residue) continue;
    std::ifstream in(request.fileName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 7u + 1u + 17u) << "the header, where it stopped, and every row";
    EXPECT_EQ(lines[4], "! N=17");
    char stop[128];
    std::snprintf(stop, sizeof stop, "! stopped at %.3f MeV/u: the rows from there on were not calculated (-)",
                  CmToExcitationFunctionVariable(grid[static_cast<std::size_t>(row.firstResidueGap)], 0, CaPb()));
    EXPECT_EQ(lines[7], stop);
    for (int i = 0; i <= 16; ++i) {
      const std::string& line = lines[static_cast<std::size_t>(8 + i)];
      const bool leftOut = line.size() >= 2 && line.substr(line.size() - 2) == " -";
      EXPECT_EQ(leftOut, i >= row.firstResidueGap) << line;
    }
  }
}

TEST_F(ExcitationFunctionTest, TheResidueStopsEarlyFarBehindItsMaximum) {
  ExcitationFunctionRequest request = Request(40);
  request.residueFlag = true;
  const ExcitationFunction f = BuildExcitationFunction(request, Stub(calls));
  EXPECT_LT(calls, 41);
  EXPECT_EQ(f.curves[kCurveResidue]->GetValue(40), 0.0);
}

TEST_F(ExcitationFunctionTest, RemainingTimeTextChangesAtMostEveryFourSeconds) {
  ExcitationFunctionRequest request = Request(32);
  double clock = 0;
  request.elapsedSeconds = [&clock] { return clock += 1.0; };
  std::vector<std::string> texts;
  request.remainingTime = [&texts](const std::string& text, int) { texts.push_back(text); };
  BuildExcitationFunction(request, Stub(calls));
  // 32 calls one second apart: the first, then every fifth second.
  EXPECT_EQ(texts.size(), 7u);
  EXPECT_EQ(RemainingTimeText(3723.9), "it remains 01:02:03");
}

}  // namespace

namespace {

// The grid is densest at its low end: from 3 to 9 MeV/u (a factor 3) every value is the one
// before times 3^(1/n); from 0 (floored at 0.001) to 100 MeV x + c runs geometrically by a factor
// 10 with c = (100 - 0.01) / 9, so the last step is about ten times the first.
TEST(EnergyGrid, DensestAtTheLowEnd) {
  const std::vector<double> narrow = BuildEnergyGrid(9, 3.0, 9.0);
  ASSERT_EQ(narrow.size(), 9u);
  EXPECT_DOUBLE_EQ(narrow.front(), 3.0);
  EXPECT_DOUBLE_EQ(narrow.back(), 9.0);
  for (std::size_t i = 1; i < narrow.size(); ++i)
    EXPECT_NEAR(narrow[i] / narrow[i - 1], std::pow(3.0, 1.0 / 8), 1e-12) << i;

  const std::vector<double> wide = BuildEnergyGrid(65, 0.0, 100.0);
  ASSERT_EQ(wide.size(), 65u);
  EXPECT_DOUBLE_EQ(wide.front(), 0.001);
  EXPECT_DOUBLE_EQ(wide.back(), 100.0);
  const double c = (100.0 - 0.01) / 9;
  for (std::size_t i = 1; i < wide.size(); ++i) {
    EXPECT_NEAR((wide[i] + c) / (wide[i - 1] + c), std::pow(10.0, 1.0 / 64), 1e-9) << i;
    if (i > 1) {
      EXPECT_GT(wide[i] - wide[i - 1], wide[i - 1] - wide[i - 2]) << i;
    }
  }
  EXPECT_NEAR((wide[64] - wide[63]) / (wide[1] - wide[0]), std::pow(10.0, 63.0 / 64), 1e-6);
  // A range without width becomes one of 1.
  EXPECT_DOUBLE_EQ(BuildEnergyGrid(5, 5.0, 5.0).back(), 6.0);
}

}  // namespace
