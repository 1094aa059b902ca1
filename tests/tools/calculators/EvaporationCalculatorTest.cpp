// The evaporation calculator without its window: the window from the fusion table, the lowest
// Z, the output names, and result texts and maps that quote the de-excitation run unchanged.

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <fstream>

#include "models/AbraAbla.h"
#include "models/fusion/FusionTable.h"
#include "physics/FileNameEntries.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/LocaleFreeNumbers.h"
#include "tests/models/abrasionrun/AbrasionRunSupport.h"
#include "tools/calculators/EvaporationCalculator.h"
#include "tools/calculators/EvaporationPlots.h"
#include "tools/calculators/InitialPrefragments.h"

namespace {

// Exercises the evaporation calculator's computations without a dialog, from the input window to
// the finished texts and plots. The window tests write rows into the global fusion table, call the
// function that reads it, and reset the table afterwards. The result tests make a short
// de-excitation run and compare texts and map cells with the nodes of that same run, so they hold
// no physics numbers of their own. The prefragment tests need no finished run: they start from a
// projectile and steer the loop through hooks for progress and stopping.
class FusionTableWindow : public testing::Test {
 protected:
  void TearDown() override { ResetFusionTable(); }
  // Writes two columns of the row and leaves the others as they were, so a test sets the three
  // target depths before it asks for the window.
  static void SetRow(int row, double excitation, double fusion) {
    FusionTableRows[static_cast<std::size_t>(row)][kFusionExcitationEnergy] = excitation;
    FusionTableRows[static_cast<std::size_t>(row)][kFusionFusionCS] = fusion;
  }
};

// The middle depth counts twice in the cross section: (10 + 2 * 20 + 30) / 4 = 20 in each case,
// whatever the energies are.
TEST_F(FusionTableWindow, WindowAndCrossSectionFollowTheTargetDepths) {
  struct Case {
    double entrance, exit, lower, upper;
  };
  // In the last case the exit energy -777 is raised to 0, which leaves a width of 0.05 MeV. The
  // mean 0.025 widened by 0.1 to both sides gives -0.075 to 0.125, and the lower end is then cut
  // at 0.
  const Case cases[] = {
      {45.0, 30.0, 30.0, 45.0},    // a thick target: exit to entrance
      {30.05, 29.95, 29.9, 30.1},  // thinner than 0.2 MeV: 0.2 MeV around the mean
      {0.05, -777, 0.0, 0.125},    // no masses at the exit: raised to 0, window from 0
  };
  for (const Case& c : cases) {
    SetRow(kFusionEntrance, c.entrance, 10);
    // In the last case this is about -388 MeV, yet the expected window follows from the entrance
    // and the raised exit alone, so the middle row's energy must not enter it.
    SetRow(kFusionMiddle, (c.entrance + c.exit) / 2, 20);
    SetRow(kFusionExit, c.exit, 30);
    const ExcitationWindow window = ExcitationWindowFromFusionTable();
    EXPECT_NEAR(window.lower, c.lower, 1e-12) << c.entrance;
    EXPECT_NEAR(window.upper, c.upper, 1e-12) << c.entrance;
    EXPECT_DOUBLE_EQ(window.crossSection, (10 + 2 * 20 + 30) / 4.0);
  }
  // With no fusion at any depth the cross section becomes a tiny positive floor instead of 0.
  SetRow(kFusionMiddle, 30, 0);
  SetRow(kFusionEntrance, 30, 0);
  SetRow(kFusionExit, 30, 0);
  EXPECT_DOUBLE_EQ(ExcitationWindowFromFusionTable().crossSection, 1e-12);
}

// The smaller of the two Z counts, in either argument order: (18, 20) gives 17 and (20, 6) gives
// 5.
TEST(EvaporationCalculator, LowestZIsOneBelowTheLighterNucleus) {
  EXPECT_EQ(EvaporationLowestZ(18, 20), 17);
  EXPECT_EQ(EvaporationLowestZ(20, 6), 5);
  // Hydrogen gives 0, which is returned as it is; refusing it is left to IsValidLowestZ.
  EXPECT_EQ(EvaporationLowestZ(1, 20), 0);
  EXPECT_FALSE(IsValidLowestZ(0, 20)) << "a lowest Z of 0 cannot run";
  // The upper bound is inclusive: a lowest Z equal to the nucleus's own Z is accepted, one above
  // it is not.
  EXPECT_TRUE(IsValidLowestZ(20, 20));
  EXPECT_FALSE(IsValidLowestZ(21, 20));
}

// One input serves the four cases; just the mode and the from-file flag change, so each expected
// name shows which fields that mode uses.
TEST(EvaporationCalculator, OutputNamesOfEachMode) {
  EvaporationNamingInput input;
  input.initialName = "48Ca";
  input.projectileA = 48;
  input.projectileZ = 20;
  input.targetA = 9;
  input.targetZ = 4;
  // The folder and the extension are both dropped from the name: "sub/run.csev" gives the base
  // "run.".
  input.initialSetFile = "sub/run.csev";
  // The month of a tm counts from 0, so 2 is written as 3 in the name made from date and time.
  input.now.tm_mon = 2;  // March
  input.now.tm_mday = 7;
  input.now.tm_hour = 9;
  input.now.tm_min = 5;
  struct Case {
    int mode;
    bool fromFile;
    const char* base;
  };
  // In the beam's name the mass takes three digits and Z two: 48 and 20 become 04820, 9 and 4
  // become 00904. In the date name the hour is padded with a blank and the minute with a zero.
  const Case cases[] = {{kEvaporateExcitedNucleus, false, "f48Ca.l"},
                        {kFragmentBeam, false, "04820_00904.l"},
                        {kInitialSetFromFile, true, "run."},
                        {kInitialSetFromFile, false, "file_3_7_-_ 9_05.l"}};
  for (const Case& c : cases) {
    input.mode = c.mode;
    input.fromFile = c.fromFile;
    EXPECT_EQ(EvaporationOutputBase(input), c.base) << c.mode;
  }
  // The base already ends in its dot or in ".l", so the suffixes are appended directly: "run."
  // gives "run.cs", "f48Ca.l" gives "f48Ca.lfcs". The order is fixed: cross sections first, then
  // pd, then fcs.
  const EvaporationOutputPaths paths = EvaporationOutputPathsOf("run.");
  EXPECT_EQ(std::filesystem::path(paths[0]).filename(), "run.cs");
  EXPECT_EQ(std::filesystem::path(paths[1]).filename(), "run.pd");
  EXPECT_EQ(std::filesystem::path(paths[2]).filename(), "run.fcs");
  EXPECT_EQ(std::filesystem::path(EvaporationOutputPathsOf("f48Ca.l")[2]).filename(), "f48Ca.lfcs");
}

TEST(EvaporationCalculator, OnlyAUsersExistingFileIsAskedFor) {
  TemporaryFolder folder;
  // The temporary stream closes at the end of its statement, so the files exist on disk before the
  // first check.
  for (const char* name : {"list.cs", "cache.lcs", "cache.lpd", "cache.lfcs"}) std::ofstream(folder / name) << "x";
  EXPECT_TRUE(AskBeforeReplacing((folder / "list.cs").string()));
  // The first three exist but carry the extensions with a leading l, so they are replaced without
  // a question; the last has a user's extension but does not exist. Both conditions must hold for
  // the question to be asked.
  for (const char* name : {"cache.lcs", "cache.lpd", "cache.lfcs", "absent.cs"})
    EXPECT_FALSE(AskBeforeReplacing((folder / name).string())) << name;
}

// 20Ne excited to 30-40 MeV, followed down to Z = 6 (a light compound nucleus: a short run).
class EvaporationResults : public AbrasionRunTest {
 protected:
  // The caller owns the run. The calculator states of the map tests hold a raw pointer to it, so
  // the run must outlive them.
  std::unique_ptr<ManagementAbrationAblation> Run(const Celement& finalNucleus, int mode = kEvaporateExcitedNucleus) {
    EvaporationRunInput input;
    input.mode = mode;
    input.lowestZ = 6;
    input.window = {30, 40, 100};
    return std::make_unique<ManagementAbrationAblation>(initial_, EvaporationRunArguments(input, finalNucleus, nullptr));
  }
  // Uses the format of the result texts, so the comparisons are between strings and rounding
  // cannot make them differ.
  static std::string Mb(double value) { return FormatText("%.2e", value); }

  const Celement initial_{10, 10};
};

TEST_F(EvaporationResults, TextsQuoteTheRunUnchanged) {
  const Celement final(9, 9);  // 18F: 1p 1n
  auto run = Run(final);
  const EvaporationResultTexts texts = EvaporationResultTextsOf(*run, 9, 9, kEvaporateExcitedNucleus, 0);
  const AbraAbla* node = run->Node(9, 9);
  ASSERT_NE(node, nullptr);
  ASSERT_TRUE(texts.finalReached);
  EXPECT_GT(node->residualCrossSection, 0);
  EXPECT_EQ(texts.finalCrossSection, Mb(node->residualCrossSection));
  EXPECT_EQ(texts.count, FormatText("%d", run->GetCount()));
  EXPECT_EQ(texts.initialTotal, Mb(run->InitialSum()));
  EXPECT_EQ(texts.residueTotal, Mb(run->ResidualSum()));
  EXPECT_EQ(texts.epax, " ") << "EPAX only for the fragmentation of the beam";
  double in = 0;
  for (int channel = 0; channel < kEvaporationResultChannels; ++channel) {
    const auto i = static_cast<std::size_t>(channel);
    in += node->receivedPerChannel[i];
    // The received cross section is added above before this test, so the sum compared with
    // parentSum runs over the switched-off channels too. Their own rows hold a single blank, not a
    // zero.
    if (!IsEvaporationChannelOn(channel)) {
      EXPECT_EQ(texts.sum[i], " ") << channel;
      EXPECT_EQ(texts.parent[i], " ") << channel;
      continue;
    }
    EXPECT_EQ(texts.sum[i], Mb(run->emittedPerChannel[i])) << channel;
    // A channel that brought nothing in shows a blank, while the run's total of an enabled channel
    // is printed even when it is 0.
    EXPECT_EQ(texts.parent[i], node->receivedPerChannel[i] > 0 ? Mb(node->receivedPerChannel[i]) : " ") << channel;
    EXPECT_EQ(texts.daughter[i], node->emittedPerChannel[i] > 0 ? Mb(node->emittedPerChannel[i]) : " ") << channel;
  }
  EXPECT_EQ(texts.parentSum, Mb(in));
  // The strict comparison keeps the lower channel number when two channels are equal.
  int largest = 0;
  for (int channel = 1; channel < kEvaporationResultChannels; ++channel)
    if (node->receivedPerChannel[static_cast<std::size_t>(channel)] >
        node->receivedPerChannel[static_cast<std::size_t>(largest)])
      largest = channel;
  EXPECT_EQ(texts.parentMax, EvaporationChannelHeading(largest));
  // A negative temperature or mean excitation is shown as 0.00.
  EXPECT_EQ(texts.temperature, FormattedNumber("%.2f", std::max(node->temperatureAtMean, 0.0)));
  EXPECT_EQ(texts.meanExcitation, FormattedNumber("%.2f", std::max(node->meanExcitation, 0.0)));
  EXPECT_EQ(texts.minSeparation, FormatText("%.2f", node->lowestSeparation));
}

TEST_F(EvaporationResults, AnotherFinalNucleusIsReadFromTheSameRun) {
  auto run = Run(Celement(9, 9));
  const EvaporationResultTexts other = EvaporationResultTextsOf(*run, 9, 10, kEvaporateExcitedNucleus, 0);
  ASSERT_NE(run->Node(9, 10), nullptr);
  EXPECT_EQ(other.finalCrossSection, Mb(run->Node(9, 10)->residualCrossSection));
  // Z = 3 lies below the lowest Z of 6, so the run holds no such nucleus. Its own fields are
  // blank, but the count describes the whole run and stays.
  const EvaporationResultTexts unreached = EvaporationResultTextsOf(*run, 3, 3, kEvaporateExcitedNucleus, 0);
  EXPECT_FALSE(unreached.finalReached);
  EXPECT_EQ(unreached.finalCrossSection, " ");
  EXPECT_EQ(unreached.count, FormatText("%d", run->GetCount()));
}

TEST_F(EvaporationResults, MapsHaveACellPerSelectedResultWithItsValue) {
  const Celement final(9, 9);
  auto run = Run(final);
  const EvaporationCalculatorState state{kEvaporateExcitedNucleus, initial_, final, {30, 40, 100}, {}, run.get()};
  const CrossSectionListChart residues = BuildEvaporationMap(state, kMapFinalResidues);
  int positive = 0;
  // The comparison adds 0 or 1, so this counts the nuclei that keep a residue; the map must have
  // exactly that many cells.
  for (const auto& [key, node] : run->Nodes()) positive += node->residualCrossSection > 0;
  ASSERT_EQ(static_cast<int>(residues.cells.size()), positive);
  for (const ChartCell& cell : residues.cells) {
    const AbraAbla* node = run->Node(static_cast<int>(cell.z), static_cast<int>(cell.n));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(cell.value, node->residualCrossSection);
  }
  EXPECT_EQ(residues.valueUnit, "mb");
  EXPECT_TRUE(residues.positiveScale);
  EXPECT_EQ(residues.header, PlotCaption(state));
  // The caption lines come from the same state as the map. The next check uses rfind from position
  // 0, which tests for a prefix.
  EXPECT_EQ(residues.header[0].rfind("EVAPORATION   -   Compound nucleus  ", 0), 0u) << residues.header[0];

  // Fission excitation: every nucleus with a temperature, 0 where it has no fission.
  const CrossSectionListChart fissionExcitation = BuildEvaporationMap(state, kMapFissionExcitation);
  int hot = 0;
  for (const auto& [key, node] : run->Nodes()) hot += node->temperatureAtMean > 0;
  EXPECT_EQ(static_cast<int>(fissionExcitation.cells.size()), hot);
  // Cells of 0 are legitimate in this map, unlike in the residues' map, whose scale is positive.
  EXPECT_FALSE(fissionExcitation.positiveScale);
  for (const ChartCell& cell : fissionExcitation.cells) {
    const AbraAbla* node = run->Node(static_cast<int>(cell.z), static_cast<int>(cell.n));
    if (!(node->emittedPerChannel[kChannelFission] > 0)) {
      EXPECT_EQ(cell.value, 0.0);
    }
  }
  // A light nucleus does not fission: the fission map is the background alone.
  EXPECT_TRUE(BuildEvaporationMap(state, kMapFissionChannel).cells.empty());
}

// The mark on the first pane is the input window: centre (30 + 40) / 2 = 35 and half width (40 -
// 30) / 2 = 5.
TEST_F(EvaporationResults, ExcitationPanesShowTheInspectedNucleus) {
  const Celement final(9, 9);
  auto run = Run(final);
  const EvaporationCalculatorState state{kEvaporateExcitedNucleus, initial_, final, {30, 40, 100}, {}, run.get()};
  const ExcitationDistributionsPlot plot = BuildExcitationDistributionsPlot(state);
  EXPECT_FALSE(plot.panes[0].curves.empty());
  EXPECT_FALSE(plot.panes[1].curves.empty());
  ASSERT_FALSE(plot.panes[3].curves.empty()) << "the energies of the particles 18F emits";
  EXPECT_EQ(plot.panes[3].subtitle, "Emitted particle energies");
  for (const std::string& name : plot.panes[3].names) EXPECT_NE(name.find("-particle"), std::string::npos) << name;
  EXPECT_GT(plot.panes[3].xHigh, plot.panes[3].xLow);
  EXPECT_EQ(plot.panes[0].xLow, -0.1);
  EXPECT_DOUBLE_EQ(plot.panes[0].markCentre, 35);
  EXPECT_DOUBLE_EQ(plot.panes[0].markHalfWidth, 5);
  EXPECT_EQ(plot.panes[2].markHalfWidth, 0.0001);
  // Curves and names are parallel lists, so their lengths must agree on the panes without curves
  // as well.
  for (const ExcitationPane& pane : plot.panes) EXPECT_EQ(pane.curves.size(), pane.names.size());
}

}  // namespace

namespace {

// 20Ne as the projectile (a short loop: 3 x 3 candidates down to 18F).
class InitialPrefragmentsTest : public AbrasionRunTest {
 protected:
  // The window is left empty and the run is null, as the prefragment plot is built without either.
  EvaporationCalculatorState State(const Celement& final) {
    return {kFragmentBeam, projectile_, final, {}, {}, nullptr};
  }
  const Celement projectile_{10, 10};
};

// A final nucleus with more protons (11, 9) or more neutrons (9, 11) than the projectile cannot be
// left over from it, so no plot is returned.
TEST_F(InitialPrefragmentsTest, NoPlotBeyondTheProjectile) {
  EXPECT_FALSE(BuildInitialPrefragmentsPlot(State(Celement(11, 9)), projectile_));
  EXPECT_FALSE(BuildInitialPrefragmentsPlot(State(Celement(9, 11)), projectile_));
  EXPECT_FALSE(BuildInitialPrefragmentsPlot(State(Celement(10, 10)), projectile_)) << "one cell only";
}

// From 20Ne down to 16O, Z and N each run from 8 to 10, which makes 3 x 3 = 9 cells.
TEST_F(InitialPrefragmentsTest, CellsSumsAndTheOrderedLog) {
  const Celement final(8, 8);  // 16O
  std::vector<int> percents;
  InitialPrefragmentsHooks hooks;
  hooks.progress = [&](int percent, const std::string&) { percents.push_back(percent); };
  const auto plot = BuildInitialPrefragmentsPlot(State(final), projectile_, hooks);
  ASSERT_TRUE(plot);
  ASSERT_EQ(plot->chart.cells.size(), 9u);
  EXPECT_EQ(percents.size(), 8u) << "every candidate but the projectile";
  // The projectile is the first candidate. It has a cell with the value 0 but no progress call,
  // hence eight calls for nine cells.
  const ChartCell& own = plot->chart.cells[0];
  EXPECT_EQ(own.z, 10);
  EXPECT_EQ(own.n, 10);
  EXPECT_EQ(own.value, 0.0) << "the projectile's own cell";
  double sum = 0;
  for (const ChartCell& c : plot->chart.cells) sum += c.value;
  EXPECT_DOUBLE_EQ(plot->sum, sum);
  ASSERT_GT(plot->sum, 0);
  // The mean number of protons removed lies between 0 and 10 - 8 = 2.
  EXPECT_GE(plot->meanDZ, 0);
  EXPECT_LE(plot->meanDZ, 2);
  // The chart reaches past the outer cells: N starts at 6.5 and Z ends at 11.2.
  EXPECT_EQ(plot->chart.nMin, 8 - 1.5);
  EXPECT_EQ(plot->chart.zMax, 10 + 1.2);
  // The log rows by falling cross section.
  std::vector<double> logged;
  for (const std::string& line : plot->log) {
    // Headings and other text lines do not yield the five fields and are skipped; the check below
    // makes sure that some row was read.
    int rank = 0, A = 0, Z = 0, N = 0;
    double cs = 0;
    if (std::sscanf(line.c_str(), "%d| %d | %d | %d | %lf |", &rank, &A, &Z, &N, &cs) == 5) logged.push_back(cs);
  }
  ASSERT_FALSE(logged.empty());
  // Read from the back the values must rise, which means that they fall from the first row to the
  // last.
  EXPECT_TRUE(std::is_sorted(logged.rbegin(), logged.rend()));
  EXPECT_NE(plot->chart.header[0].find(": more probable "), std::string::npos);
}

// The stop is requested from the start, so nothing is summed. A plot still comes back, marked as
// stopped, and the mean is -1 because there is no cross section to weight it with.
TEST_F(InitialPrefragmentsTest, AStopKeepsWhatWasComputedAndAnEmptyResultNamesNone) {
  InitialPrefragmentsHooks hooks;
  hooks.aborted = [] { return true; };
  const auto plot = BuildInitialPrefragmentsPlot(State(Celement(8, 8)), projectile_, hooks);
  ASSERT_TRUE(plot);
  EXPECT_TRUE(plot->stopped);
  EXPECT_EQ(plot->sum, 0.0);
  EXPECT_EQ(plot->meanDZ, -1);
  EXPECT_NE(plot->chart.header[0].find("more probable none(0.00e+00 mb); <-dZ>=-1.00 <-dN>=-1.00"), std::string::npos)
      << plot->chart.header[0];
  // 3725.5 s is 1 h (3600) + 2 min (120) + 5.5 s; the fraction is dropped.
  EXPECT_EQ(RemainingTimeText(3725.5), "it remains 01:02:05");
}

}  // namespace
