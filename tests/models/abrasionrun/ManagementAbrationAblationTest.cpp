// The abrasion-ablation run: its run modes, the order of processing, the store and its lookups,
// Esc, the reports and the listing rules of the nodes.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "distributions/distribution2.h"
#include "models/AbraAbla.h"
#include "models/InitialSetFile.h"
#include "models/ManagementAbrationAblation.h"
#include "physics/Globals.h"
#include "platform/win/Progress.h"
#include "platform/win/ScriptedMessageBox.h"
#include "settings/MechanismOptions.h"
#include "tests/models/abrasionrun/AbrasionRunSupport.h"

namespace {

int KeyOf(int Z, int N) { return Z * 1000 + N; }

// The keys of the rows of a cross-section report, in file order.
std::vector<int> ReportedKeys(const std::filesystem::path& report) {
  std::vector<int> keys;
  for (const std::string& line : ReadLines(report)) {
    int Z = 0;
    int N = 0;
    if (std::sscanf(line.c_str(), "%3d|%3d|", &Z, &N) == 2) keys.push_back(KeyOf(Z, N));
  }
  return keys;
}

// 48Ca fragmented down to Z = 17 on 9Be.
class FragmentationRun : public AbrasionRunTest {
 protected:
  ManagementAbrationAblation Run(int lowestZ, bool report = false) {
    return ManagementAbrationAblation(
        GlobalProjectile,
        {.runMode = kRunPrefragments, .lowestZ = lowestZ, .reportCrossSections = report});
  }
};

TEST_F(FragmentationRun, NodesFillTheRectangleBelowTheProjectile) {
  ManagementAbrationAblation run = Run(17);
  const int Zp = GlobalProjectile.GetZ();
  const int Np = GlobalProjectile.GetN();
  ASSERT_NE(run.First(), nullptr);
  EXPECT_EQ(run.Cursor()->key, KeyOf(Zp, Np - 1));
  ASSERT_NE(run.Next(), nullptr);
  EXPECT_EQ(run.Cursor()->key, KeyOf(Zp - 1, Np));
  for (const auto& [key, node] : run.Nodes()) {
    EXPECT_LE(node->GetZ(), Zp) << key;
    EXPECT_LE(node->GetN(), Np) << key;
  }
  for (int Z = 17; Z <= Zp; ++Z)
    for (int N = 1; N <= Np; ++N) EXPECT_NE(run.Node(Z, N), nullptr) << Z << " " << N;
  EXPECT_GT(run.ResidualSum(), 0.0);
}

TEST_F(FragmentationRun, ProcessingGoesByDecreasingKeyAndTheReportListsIt) {
  const ManagementAbrationAblation run = Run(18, true);
  const std::filesystem::path report = CrossSections() / "04820_00904.lcs";
  EXPECT_EQ(run.CrossSectionsReportPath(), report.string());
  const std::vector<int> keys = ReportedKeys(report);
  ASSERT_GT(keys.size(), 50u);
  EXPECT_EQ(keys.front(), KeyOf(20, 28)) << "the projectile itself comes first";
  for (std::size_t i = 1; i < keys.size(); ++i) EXPECT_LT(keys[i], keys[i - 1]) << i;
  EXPECT_EQ(static_cast<int>(keys.size()) + 1, run.GetCount());
  // Header and footer.
  const std::vector<std::string> lines = ReadLines(report);
  EXPECT_EQ(lines[0], "Version 10.0.10:     " + report.string());
  EXPECT_EQ(lines[1], std::string(37, '-'));
  EXPECT_EQ(lines[2], " Z | N | CS rest | CS sum  | CS init ");
  char footer[64];
  std::snprintf(footer, sizeof footer, "  sum  |%8.3e|         |%8.3e", run.ResidualSum(),
                run.InitialSum());
  EXPECT_EQ(lines.back(), footer);
}

TEST_F(FragmentationRun, FastRunEndsAfterAHundredEmptyNodes) {
  // 238U: far below the projectile long stretches of nuclei receive nothing.
  GlobalProjectile.SetNuclide(92, 146, 92);
  GlobalProjectile.SetEnergy(1000);
  MechanismOptions.fastAbrasionMode = 1;
  const ManagementAbrationAblation fast = Run(1);
  // Processed nodes by rising key: the last hundred and one processed kept nothing, and nodes
  // below them were left.
  std::vector<const AbraAbla*> processed;
  bool leftBelow = false;
  for (const auto& [key, node] : fast.Nodes()) {
    if (node->processed) {
      processed.push_back(node.get());
    } else if (processed.empty()) {
      leftBelow = true;
    }
  }
  EXPECT_TRUE(leftBelow);
  ASSERT_GT(processed.size(), 101u);
  for (std::size_t i = 0; i < 101; ++i) EXPECT_EQ(processed[i]->residualCrossSection, 0.0) << i;
  EXPECT_GT(processed[101]->residualCrossSection, 0.0);
  EXPECT_GT(fast.FragmentCrossSection(232, 90), 0.0);
}

TEST_F(FragmentationRun, EscStopsAtTheNodeBeingProcessed) {
  const ScriptedEscape escape({5});
  const ManagementAbrationAblation run(
      GlobalProjectile, {.owner = Owner(), .runMode = kRunPrefragments, .lowestZ = 17});
  EXPECT_TRUE(StopRequested);
  EXPECT_EQ(run.GetCount(), 5) << "four nodes processed before the fifth poll";
  EXPECT_EQ(run.LowestZ(), 21) << "the projectile's row was under way";
}

// One excited nucleus (run mode 1) with a given state.
class EvaporationRun : public AbrasionRunTest {
 protected:
  AbrasionAblationRunArguments Excited(double low, double high, double crossSection) {
    return {.runMode = kRunFusion,
            .lowestZ = 1,
            .excitationLow = low,
            .excitationHigh = high,
            .initialCrossSection = crossSection};
  }
};

TEST_F(EvaporationRun, AbsentFragmentGivesZeroAndAddsNothing) {
  const ManagementAbrationAblation run(Celement(20, 20), Excited(20, 30, 10));
  const int nodes = run.NodeCount();
  EXPECT_EQ(run.FragmentCrossSection(100, 50), 0.0);
  EXPECT_EQ(run.NodeCount(), nodes);
  EXPECT_EQ(run.InitialSum(), 10.0);
  EXPECT_GT(run.ResidualSum(), 5.0);
}

TEST_F(EvaporationRun, LowestZAboveTheEmitterIsLoweredToIt) {
  AbrasionAblationRunArguments arguments = Excited(5, 6, 1);
  arguments.lowestZ = 50;
  const ManagementAbrationAblation run(Celement(20, 20), arguments);
  EXPECT_EQ(run.LowestZ(), 20);
}

TEST_F(EvaporationRun, EscBeforeTheFirstNodeProcessesNothing) {
  const ScriptedEscape escape({1});
  AbrasionAblationRunArguments arguments = Excited(20, 30, 10);
  arguments.owner = Owner();
  const ManagementAbrationAblation run(Celement(20, 20), arguments);
  EXPECT_TRUE(StopRequested);
  EXPECT_EQ(run.LowestZ(), 21);
  EXPECT_EQ(run.GetCount(), 1);
  EXPECT_EQ(run.ResidualSum(), 0.0);
}

TEST_F(EvaporationRun, WithoutOwnerEscIsNotAsked) {
  const ScriptedEscape escape({1, 2, 3});
  const ManagementAbrationAblation run(Celement(20, 20), Excited(20, 30, 10));
  EXPECT_EQ(escape.Polls(), 0);
  EXPECT_FALSE(StopRequested);
}

TEST_F(EvaporationRun, ResidueStatisticsGivesTheMostProbableResidueAndTheMeans) {
  ManagementAbrationAblation run(Celement(20, 20), Excited(25, 35, 1));
  const double largest = run.ResidueStatistics();
  ASSERT_NE(run.Cursor(), nullptr);
  EXPECT_EQ(run.Cursor()->residualCrossSection, largest);
  double sum = 0;
  double nucleons = 0;
  for (AbraAbla* node = run.First(); node; node = run.Next()) {
    EXPECT_LE(node->residualCrossSection, largest);
    sum += node->residualCrossSection;
    nucleons += (40 - node->GetAInt()) * node->residualCrossSection;
  }
  EXPECT_NEAR(run.GetMeanEvaporatedNucleons(), nucleons / sum, 1e-12);
  EXPECT_LE(run.GetMeanEvaporatedNeutrons(), run.GetMeanEvaporatedNucleons());
  EXPECT_GT(run.GetMeanEvaporatedNucleons(), 1.0);
}

TEST_F(EvaporationRun, LowestKeyStopsAfterTheFirstNode) {
  AbrasionAblationRunArguments arguments = Excited(25, 35, 1);
  arguments.lowestKey = KeyOf(20, 20);
  const ManagementAbrationAblation run(Celement(20, 20), arguments);
  EXPECT_EQ(run.GetCount(), 2);
  const AbraAbla* compound = run.Node(20, 20);
  ASSERT_NE(compound, nullptr);
  double emitted = 0;
  for (double value : run.emittedPerChannel) emitted += value;
  EXPECT_NEAR(emitted + compound->residualCrossSection + compound->lostCrossSection, 1.0, 1e-6);
  EXPECT_EQ(run.Node(20, 19), nullptr) << "the first daughter is dropped";
}

TEST_F(EvaporationRun, ZeroFusionCrossSectionIsAnnouncedAndOneMillibarnTaken) {
  // 48Ca on 9Be at a centre-of-mass energy below a tenth of the Coulomb barrier: no fusion.
  GlobalProjectile.SetEnergy(0.1);
  const win::ScriptedMessageBox messages;
  ManagementAbrationAblation run(
      Celement(24, 33),
      {.runMode = kRunFusion, .lowestZ = 20, .initialCrossSection = kInitialStateFromFusion});
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text,
            "Initial Fusion CS is equal to 0.\nThe code is using CS = 1 mb.\nCheck the primary "
            "beam energy!");
  EXPECT_EQ(messages.Messages()[0].caption, "Attention!");
  EXPECT_EQ(messages.Messages()[0].style & win::MB_ICONINFORMATION, win::MB_ICONINFORMATION);
  EXPECT_EQ(run.FirstInitialCrossSection(), 1.0);
  EXPECT_GT(run.GetCount(), 1) << "the run goes on";
}

TEST_F(EvaporationRun, ReportsUnderALongWorkFolderKeepTheirWholeName) {
  // Work folders of more than 400 characters once overflowed a fixed name buffer.
  std::filesystem::path folder = work_.Path();
  for (int i = 0; i < 6; ++i) folder /= std::string(80, static_cast<char>('a' + i));
  std::filesystem::create_directories(folder / "CrossSections");
  SetUserWorkFolder(folder.string());
  AbrasionAblationRunArguments arguments = Excited(25, 35, 1);
  arguments.reportCrossSections = arguments.reportBalance = arguments.reportFission = true;
  const ManagementAbrationAblation run(Celement(20, 20), arguments);
  const std::filesystem::path report = folder / "CrossSections" / "f40Ca.lcr";
  ASSERT_GT(report.string().size(), 500u);
  EXPECT_EQ(run.CrossSectionsReportPath(), report.string());
  ASSERT_TRUE(std::filesystem::exists(report));
  EXPECT_EQ(ReadLines(report)[0], "Version 10.0.10:     " + report.string());
  EXPECT_TRUE(std::filesystem::exists(folder / "CrossSections" / "f40Ca.lpd"));
  EXPECT_TRUE(std::filesystem::exists(folder / "CrossSections" / "f40Ca.lfcs"));
}

TEST_F(EvaporationRun, ReportThatCannotBeOpenedIsSwitchedOff) {
  AbrasionAblationRunArguments arguments = Excited(25, 35, 1);
  arguments.reportCrossSections = true;
  arguments.crossSectionsReportName = (work_ / "missing folder" / "x.lcr").string();
  const ManagementAbrationAblation run(Celement(20, 20), arguments);
  EXPECT_EQ(run.CrossSectionsReportPath(), "");
  EXPECT_GT(run.ResidualSum(), 0.0);
}

TEST_F(EvaporationRun, BalanceReportHasAColumnPerChannelSwitchedOn) {
  EvaporationSettings.channels = {1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0};
  AbrasionAblationRunArguments arguments = Excited(25, 35, 1);
  arguments.reportBalance = true;
  const ManagementAbrationAblation run(Celement(20, 20), arguments);
  const std::vector<std::string> lines = ReadLines(CrossSections() / "f40Ca.lpd");
  ASSERT_GT(lines.size(), 6u);
  // Three channels in each of the three groups, between the two "Init" cells.
  std::vector<std::string> labels;
  std::size_t start = 0;
  for (std::size_t bar = lines[4].find('|'); start != std::string::npos;
       bar = lines[4].find('|', start)) {
    std::string cell = lines[4].substr(start, bar == std::string::npos ? bar : bar - start);
    cell.erase(0, cell.find_first_not_of(' '));
    cell.erase(cell.find_last_not_of(' ') + 1);
    labels.push_back(cell);
    start = bar == std::string::npos ? bar : bar + 1;
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"Z", "N", "Init", "1n", "1p", "a", "1n", "1p", "a",
                                              "1n", "1p", "a", "Init"}));
  EXPECT_EQ(lines[4].size(), 7 + 9 * 10u + 8);
  EXPECT_EQ(lines[1].size(), 7 + 9 * 10u);
  EXPECT_EQ(lines[3].size(), 7 + 9 * 11u);
  EXPECT_EQ(lines[5], lines[3]);
  EXPECT_EQ(lines[6].substr(0, 7), " 20| 20");
  EXPECT_EQ(lines.back().substr(0, 7), "   |sum");
}

TEST_F(EvaporationRun, FissionReportListsTheFissioningNucleiAndTheirSum) {
  AbrasionAblationRunArguments arguments = Excited(35, 45, 100);
  arguments.lowestZ = 88;
  arguments.reportFission = true;
  const ManagementAbrationAblation run(Celement(92, 146), arguments);
  const std::vector<std::string> lines = ReadLines(CrossSections() / "f238U.lfcs");
  ASSERT_GT(lines.size(), 5u);
  EXPECT_EQ(lines[1], "-----------------------------------------");
  EXPECT_EQ(lines[2], " A | Z | N |  CS fis  | <Excit> | d_Excit ");
  double rows = 0;
  for (std::size_t i = 3; i + 1 < lines.size(); ++i) {
    int A = 0, Z = 0, N = 0;
    double fission = 0;
    ASSERT_EQ(std::sscanf(lines[i].c_str(), "%d|%d|%d| %lf", &A, &Z, &N, &fission), 4) << lines[i];
    EXPECT_EQ(A, Z + N);
    const AbraAbla* node = run.Node(Z, N);
    ASSERT_NE(node, nullptr);
    EXPECT_NEAR(fission, node->emittedPerChannel[kChannelFission], 0.01 * fission);
    rows += node->emittedPerChannel[kChannelFission];
  }
  EXPECT_GT(rows, 0.0) << "uranium at 40 MeV fissions";
  char footer[32];
  std::snprintf(footer, sizeof footer, "  sum  |%8.3e", run.emittedPerChannel[kChannelFission]);
  EXPECT_EQ(lines.back(), footer);
  // The run sums each channel as it is emitted, before a node scales its channels to its
  // balance: the two agree to the rounding of the distributions.
  EXPECT_NEAR(rows, run.emittedPerChannel[kChannelFission], 0.02 * rows);
}

TEST_F(EvaporationRun, DroppedNodesLeaveOnlyTheUnprocessedOnes) {
  AbrasionAblationRunArguments arguments = Excited(25, 35, 1);
  arguments.dropProcessed = true;
  arguments.lowestZ = 19;
  const ManagementAbrationAblation run(Celement(20, 20), arguments);
  EXPECT_GT(run.GetCount(), 3);
  EXPECT_EQ(run.FragmentCrossSection(40, 20), 0.0);
  for (const auto& [key, node] : run.Nodes()) EXPECT_FALSE(node->processed) << key;
  EXPECT_GT(run.ResidualSum(), 0.0) << "the sums were taken as the nodes went";
}

TEST_F(EvaporationRun, InspectedNucleusKeepsItsDistributions) {
  const Celement calcium(20, 20);
  AbrasionAblationRunArguments arguments = Excited(25, 35, 1);
  arguments.inspected = &calcium;
  const ManagementAbrationAblation run(calcium, arguments);
  const AbraAbla* node = run.Node(20, 20);
  ASSERT_NE(node, nullptr);
  ASSERT_NE(run.InspectionTotal(kInspectInitial), nullptr);
  EXPECT_NEAR(run.InspectionTotal(kInspectInitial)->Integral(), 1.0, 1e-3);
  ASSERT_NE(run.InspectionTotal(kInspectSummed), nullptr);
  const distribution2* neutrons = run.InspectionCopy(kInspectDaughterAxis, kChannel1n);
  ASSERT_NE(neutrons, nullptr);
  EXPECT_NEAR(neutrons->Integral(), node->emittedPerChannel[kChannel1n],
              1e-6 * node->emittedPerChannel[kChannel1n]);
  EXPECT_NE(run.InspectionCopy(kInspectOwnAxis, kChannel1n), nullptr);
  EXPECT_EQ(run.InspectionCopy(kInspectFeeding, kChannel1n), nullptr)
      << "the emitter is fed by none";
  // The emitted neutrons' kinetic energies carry the channel's cross section. Evaporated
  // particles leave with about two temperatures above their barrier (Weisskopf, Phys. Rev. 52
  // (1937) 295); T is about 2 MeV for A = 40 at 25-35 MeV: a mean of a few MeV, wide bounds.
  const distribution2* neutronEnergies = run.InspectionCopy(kInspectParticleEnergy, kChannel1n);
  ASSERT_NE(neutronEnergies, nullptr);
  EXPECT_NEAR(neutronEnergies->Integral(), node->emittedPerChannel[kChannel1n],
              1e-3 * node->emittedPerChannel[kChannel1n]);
  EXPECT_GT(neutronEnergies->GetMean(), 2.0);
  EXPECT_LT(neutronEnergies->GetMean(), 8.0);
  // Protons get the Coulomb barrier on top.
  if (const distribution2* protonEnergies = run.InspectionCopy(kInspectParticleEnergy, kChannel1p)) {
    EXPECT_GT(protonEnergies->GetMean(), neutronEnergies->GetMean() + node->coulombBarrier[kChannel1p] / 2);
  }
  EXPECT_EQ(run.InspectedFissionBarrier(), node->separation[kChannelFission]);
  // Only the inspected nucleus.
  EXPECT_EQ(run.Node(20, 19)->Summed(), nullptr);
}

// Records what a run shows in its progress window.
class ProgressRecorder : public win::ProgressSink {
 public:
  void Start(const std::string& title) override { events.push_back("start " + title); }
  void SetPercent(int) override {}
  void SetStatusText(const std::string& text) override { events.push_back(text); }
  void Close() override { events.push_back("close"); }
  std::vector<std::string> events;
};

TEST_F(EvaporationRun, ProgressWindowOnlyWithAnOwner) {
  const auto recorder = std::make_shared<ProgressRecorder>();
  const auto previous = win::SetProgressSink(recorder);
  { const ManagementAbrationAblation quiet(Celement(20, 20), Excited(25, 35, 1)); }
  EXPECT_TRUE(recorder->events.empty());
  AbrasionAblationRunArguments arguments = Excited(25, 35, 1);
  arguments.owner = Owner();
  { const ManagementAbrationAblation shown(Celement(20, 20), arguments); }
  win::SetProgressSink(previous);
  ASSERT_GE(recorder->events.size(), 4u);
  EXPECT_EQ(recorder->events.front(), "start Fusion->Residual");
  EXPECT_EQ(recorder->events[1], "Initialization");
  EXPECT_EQ(recorder->events[recorder->events.size() - 2], "") << "cleared at the end";
  EXPECT_EQ(recorder->events.back(), "close");
}

// A run of one nucleus without initial state (run mode 2), for the listing rules.
class ListingRules : public AbrasionRunTest {
 protected:
  void SetUp() override {
    AbrasionRunTest::SetUp();
    // Listed: the calcium isotopes 40 to 48 and potassium 39 to 41.
    for (int N = 20; N <= 28; ++N) IsoTable.At(20, N) = '1';
    for (int N = 20; N <= 22; ++N) IsoTable.At(19, N) = '1';
  }
  void TearDown() override {
    ResetNuclideCodeTables();
    AbrasionRunTest::TearDown();
  }
};

struct ListingCase {
  const char* name;
  int Z;
  int N;
  int takeAccountUnstable;
  int modeManual;
  int autoABound;
  bool added;
};

const ListingCase kListingCases[] = {
    {"listed", 20, 24, 0, 0, 300, true},
    {"unlisted, unstable nuclei not taken", 20, 29, 0, 0, 300, false},
    {"unlisted beyond the listed isotopes, automatic", 20, 31, 1, 0, 300, true},
    {"unlisted, automatic, mass at the bound", 20, 31, 1, 0, 51, false},
    {"unlisted, manual mode ignores the bound", 20, 31, 1, 1, 51, true},
    {"below listed isotopes, next to a listed one", 20, 19, 1, 0, 300, true},
    {"below listed isotopes, far from every listed one", 20, 10, 1, 0, 300, false},
    {"negative N", 20, -1, 1, 0, 300, false},
    {"Z below 1", 0, 2, 1, 0, 300, false},
};

class ListingRulesTest : public ListingRules, public testing::WithParamInterface<ListingCase> {};

TEST_P(ListingRulesTest, DecideWhetherANodeIsAdded) {
  const ListingCase& c = GetParam();
  ManagementAbrationAblation run(Celement(20, 28), {.runMode = kRunOneNucleus, .lowestZ = 20});
  EvaporationSettings.takeAccountUnstable = c.takeAccountUnstable;
  EvaporationSettings.modeManual = c.modeManual;
  EvaporationSettings.autoABound = c.autoABound;
  const int before = run.NodeCount();
  AbraAbla* node = run.FindFragment(c.Z, c.N, true);
  EXPECT_EQ(node != nullptr, c.added);
  EXPECT_EQ(run.NodeCount(), before + (c.added ? 1 : 0));
  if (node) {
    EXPECT_EQ(node->unlisted, GetIsoTableCodeZN(c.Z, c.N) < 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ListingRulesTest, testing::ValuesIn(kListingCases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST_F(ListingRules, OneNucleusRunHasOneNodeWithoutStateAndProcessesIt) {
  const ManagementAbrationAblation run(Celement(20, 28), {.runMode = kRunOneNucleus});
  EXPECT_EQ(run.NodeCount(), 1);
  EXPECT_EQ(run.FirstInitialCrossSection(), 0.0);
  EXPECT_EQ(run.GetCount(), 2);
}

// Run mode 3: the initial set read from the evaporation calculator's file.
TEST_F(AbrasionRunTest, InitialSetFileGivesTheNodesAndTheEmitter) {
  work_.WriteFile("CrossSections/initial.txt",
                  "! Z N CS error shape lower upper\n"
                  "20 20 2.0 0.1 0 20 30\n"
                  "19,21,1.5,0.1,R1,10,12\n"
                  "18 22 -1 0 0 5 6\n"     // negative cross section: dropped
                  "x 22 1 0 0 5 6\n"       // unreadable Z: dropped
                  "20 22 0.5 0.1 2 8\n");  // no upper bound: equal to the lower one
  const std::vector<InitialSetRow> rows =
      ReadInitialSetFile((CrossSections() / "initial.txt").string());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].Z, 19);
  EXPECT_EQ(rows[1].shapeCode, 1);
  EXPECT_EQ(rows[1].lower, 10.0);
  EXPECT_EQ(rows[1].upper, 12.0);
  EXPECT_EQ(rows[2].upper, 8.0);

  SetEvaporationInitialSetFile("initial.txt");
  const ManagementAbrationAblation run(
      Celement(30, 40), {.runMode = kRunInitialSet, .lowestZ = 15, .reportCrossSections = true});
  EXPECT_EQ(run.Emitter().GetZ(), 20);
  EXPECT_EQ(run.Emitter().GetN(), 22);
  EXPECT_NEAR(run.InitialSum(), 4.0, 1e-6);
  EXPECT_EQ(run.CrossSectionsReportPath(), (CrossSections() / "s_04220_file.lcs").string());
}

// Two rows of one nucleus: the nucleus starts from both initial states, the second row does not
// replace the first.
TEST_F(AbrasionRunTest, RowsOfOneNucleusInTheInitialSetAddUp) {
  work_.WriteFile("CrossSections/twice.txt",
                  "20 20 2.0 0.1 0 20 30\n"
                  "20 20 1.0 0.1 1 60 70\n");
  SetEvaporationInitialSetFile("twice.txt");
  const ManagementAbrationAblation run(Celement(30, 40), {.runMode = kRunInitialSet, .lowestZ = 15});
  EXPECT_NEAR(run.InitialSum(), 3.0, 1e-6);
  const AbraAbla* node = run.Node(20, 20);
  ASSERT_NE(node, nullptr);
  EXPECT_NEAR(node->initialCrossSection, 3.0, 1e-9);
  EXPECT_DOUBLE_EQ(node->excitationLow, 20.0);
  EXPECT_DOUBLE_EQ(node->excitationHigh, 70.0);
}

TEST_F(AbrasionRunTest, MissingInitialSetFileGivesAnEmptyRun) {
  const ManagementAbrationAblation run(Celement(20, 20), {.runMode = kRunInitialSet});
  EXPECT_EQ(run.NodeCount(), 0);
  EXPECT_EQ(run.GetCount(), 1);
}

}  // namespace
