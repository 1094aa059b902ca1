/*
 * Checks the steps that prepare a Monte Carlo run: refusing empty sources, incompatible plot modes
 * and unsuitable blocks, making one record per isotope, finding the extent of the plot in a
 * pre-run, and deriving axis ranges and titles. The pre-run draws a tracker at random, lets a
 * callback trace it and gathers the passes in an extent, from which the axis range follows. Some
 * tests replace the tracing by a lambda to fix the outcome; others send rays from a file through a
 * short line. The source checks depend on global lists and a global ray count, which the fixture
 * empties around each test.
 */
#include "montecarlo/McRunPlan.h"

#include <string>

#include "montecarlo/OutsideRays.h"
#include "montecarlo/ParameterKinds.h"
#include "montecarlo/TraceParticle.h"
#include "separator/BlockMaterial.h"
#include "tests/montecarlo/MonteCarloTestSupport.h"
#include "tests/support/TemporaryFolder.h"
#include "transport/records/CalcList.h"

namespace {

// Behind target and stripper: a drift with slits of +-10 mm and a silicon layer.
class McRunPlanTest : public MonteCarloLine {
 protected:
  void SetUp() override {
    MonteCarloLine::SetUp();
    // Reaction losses and detector resolution are off, so that the rays' own spread and the slits
    // decide what passes and where it lands.
    MonteCarloOptions.reactionLosses = 0;
    MonteCarloOptions.detectorResolution = 0;
    drift_ = new TestOpticBlock(kBlockDrift);
    drift_->SetLength(1.0, true);
    drift_->OwnMatrix()[0][1] = 1.0;
    drift_->SetOwnMomentum(1000.0);
    for (int plane : {0, 1}) {
      drift_->GetComponent(plane).slit.SetUse(true);
      drift_->GetComponent(plane).slit.SetInterval(-10, 10, false, 0);
    }
    drift_->GetSlits().SlitsShape = kShapeSlits;
    layer_ = new BLOCK_M(kBlockMaterial, "Si", 14, nullptr);
    layer_->SetThicknessInUnit(100, kMgCm2AlongBeam);
    // The layer has no slits in use, so the drift's +-10 mm are the opening the ray tests rely on.
    for (int plane : {0, 1}) layer_->GetComponent(plane).slit.SetUse(false);
    ResetLossCounters();
    ClearCalcList();
    ClearSecondCalcList();
    // The refusal of an outside rays source depends on this count, so a value left by an earlier
    // test would let an empty source through.
    OutsideRayCount = 0;
  }
  void TearDown() override {
    ClearCalcList();
    ClearSecondCalcList();
    OutsideRayCount = 0;
    MonteCarloLine::TearDown();
  }

  // Without a start the stripper is used, without a stop the block itself; only the time of flight
  // cases below give them explicitly.
  static TransPlot_component Component(int kind, BLOCK* block, BLOCK* start = nullptr, BLOCK* stop = nullptr) {
    TransPlot_component c;
    InitTransPlotComponent(c, kind, block, start ? start : LineStripper(), stop ? stop : block);
    return c;
  }

  // A record reading the rays of the text: X against Y after the drift.
  std::unique_ptr<MC_TransPlot> OutsideRecord(const std::string& rays) {
    Ccalc nucleus(18, 18);
    McIsotopeSource source;
    source.mode = kMcOutsideRays;
    source.nucleus = &nucleus;
    // The file lies in the fixture's folder, not a local one, so it is still there when the
    // returned record reads its rays.
    source.outsideRaysPath = folder_.WriteFile("rays.inrays", rays).string();
    auto records = MakeMcIsotopeRecords(source, Component(kKindX, drift_), Component(kKindY, drift_));
    EXPECT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->InitIsotope(), kInitOutsideRaysOpened);
    return std::move(records[0]);
  }

  // Holds the rays file for the whole test, beyond the call that writes it.
  TemporaryFolder folder_;
  TestOpticBlock* drift_ = nullptr;
  BLOCK_M* layer_ = nullptr;
};

TEST_F(McRunPlanTest, EmptySourcesAreRefused) {
  EXPECT_EQ(CheckMcSource(kMcIsotopeGroup).text,
            "There are not fragments with calculated transmission!\nCheck file!");
  EXPECT_EQ(CheckMcSource(kMcIsotopeList).text, "There are not fragments the List of isotopes!\nCheck file!");
  EXPECT_EQ(CheckMcSource(kMcOutsideRays).text, "There are not rays in the file!\nCheck file!");
  EXPECT_EQ(CheckMcSource(kMcOutsideRays).caption, "Error!");
  // One fragment needs neither a list nor a ray count, so it is accepted while both are empty.
  EXPECT_FALSE(CheckMcSource(kMcOneFragment));
  // One ray count and one record are enough to lift two of the refusals above.
  OutsideRayCount = 3;
  CalcList.Append(Ccalc(6, 6));
  EXPECT_FALSE(CheckMcSource(kMcOutsideRays));
  EXPECT_FALSE(CheckMcSource(kMcIsotopeGroup));
}

TEST(McRunModes, SpecialModesThatCannotWorkTogether) {
  const std::string kMixed = "Energy deposition and envelope modes cannot work with each other!";
  const std::string kEnvelope =
      "The envelope mode can work only with some parameters.\nUse one of\nX,X',Y,Y',P,R,\nA,E,TKE,M,Br,v";
  // The text is empty where the pair is allowed. The plot kind is checked for refused pairs too:
  // depth with length, in either order, still counts as a deposition plot.
  struct Case {
    int x, y;
    std::string text;
    int plotKind;
  } cases[] = {
      {kKindDepth, kKindLength, kMixed, kMcPlotDeposition},
      {kKindLength, kKindDepth, kMixed, kMcPlotDeposition},
      {kKindLength, kKindTimeOfFlight, kEnvelope, kMcPlotEnvelope},
      {kKindLength, kKindErho, "", kMcPlotEnvelope},
      {kKindX, kKindLength, "", kMcPlotEnvelope},
      {kKindDepth, kKindDepth, "", kMcPlotDeposition},
      {kKindX, kKindY, "", kMcPlotTransmission},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.y));
    EXPECT_EQ(CheckMcModes(c.x, c.y).text, c.text);
    EXPECT_EQ(McPlotKindOf(c.x, c.y), c.plotKind);
  }
}

TEST_F(McRunPlanTest, BlocksThatDoNotFitTheirQuantity) {
  auto* cup = new TestOpticBlock(kBlockFaradayCup);
  struct Case {
    TransPlot_component x;
    std::string text;
  } cases[] = {
      {Component(kKindTimeOfFlight, drift_, layer_, layer_), "START and STOP\nare identical blocks!"},
      {Component(kKindX, cup), "It is impossible to\nset this parameter after\nthe Faraday cup!"},
      {Component(kKindEnergyLoss, drift_),
       "Energy loss, Range,\nEnergy Deposition\noptions should apply\nonly for MATERIAL blocks!\n"},
      {Component(kKindRange, LineStripper()), "Sorry!\nNo range plot for \ntarget or stripper!"},
      {Component(kKindDepth, LineStripper()), "Sorry!\nNo Energy deposition plot\nfor target or stripper!"},
      {Component(kKindTimeOfFlight, drift_, LineStripper(), layer_), ""},
      {Component(kKindEnergyLoss, layer_), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The second component is valid in every case, so a refusal comes from the first one.
    const McRefusal r = CheckMcComponents(c.x, Component(kKindY, drift_));
    EXPECT_EQ(r.text, c.text);
    // A refusal converts to true only when there is one, and only then is there a caption to
    // compare.
    if (r) {
      EXPECT_EQ(r.caption, "Check settings!");
    }
  }
}

TEST(McPreRun, ALineThatPassesNothingGivesUpAfterElevenPercent) {
  FixedSeedRandomSource random(99);
  ScopedRandomSource scope(random);
  int traced = 0;
  // The comma expression counts the call and then returns -7, a result the pre-run does not take
  // as a pass.
  const McPreRunResult run = RunMcPreRun(1, false, [&](int, McExtent&) { return ++traced, -7; }, nullptr);
  EXPECT_EQ(run.passed, 0);
  // The limit comes to 5500 tries, the number the closed line further down ends with.
  EXPECT_EQ(run.tries, kMcPreRunTries * 11 / 100);
  // Not every try reaches the callback, so the two counts may differ by a few.
  EXPECT_LE(traced, run.tries);
  EXPECT_GT(traced, run.tries - 10);  // only a draw of 32767 picks no tracker
}

TEST(McPreRun, EndsAtFiftyPassesOrTenForAnEnvelope) {
  FixedSeedRandomSource random(7);
  ScopedRandomSource scope(random);
  int calls = 0;
  // Each call adds a new largest X and smallest Y, so the extent after 50 passes must reach
  // exactly 50 and -50. The tracker index must stay within the 3 trackers asked for.
  const auto pass = [&](int tracker, McExtent& e) {
    EXPECT_GE(tracker, 0);
    EXPECT_LT(tracker, 3);
    e.AddX(++calls);
    e.AddY(-calls);
    return 1;
  };
  McPreRunResult run = RunMcPreRun(3, false, pass, nullptr);
  EXPECT_EQ(run.passed, kMcPreRunPasses);
  EXPECT_EQ(run.extent.xMax, 50.0);
  EXPECT_EQ(run.extent.yMin, -50.0);
  // The counter is not set back here, so the second run is checked by its passes alone, not by its
  // extent.
  run = RunMcPreRun(3, true, pass, nullptr);
  EXPECT_EQ(run.passed, kMcEnvelopePreRunPasses);
}

// From -2 to 2 the extent is 4, and half of it on each side gives -4 to 4. For a range plot of 1
// to 3 in a thickness of 10, the span first becomes 0 to 10, then -5 to 15, and the clamp leaves 0
// to 15. A depth plot goes from 0 to a tenth beyond the thickness, 11. Without a pass, the lowest
// and highest values given are ignored.
TEST(McAxisRanges, WidenedByHalfTheExtentAndClampedToTheKindsRange) {
  struct Case {
    int kind;
    double lo, hi;
    bool passed;
    double thickness;
    double low, high;
  } cases[] = {
      {kKindX, 1e50, -1e50, false, 0, -1000, 1000},      // no pass: -10000..10000 clamped
      {kKindEnergy, 1e50, -1e50, false, 0, 0, 10000},
      {kKindX, -2, 2, true, 0, -4, 4},
      {kKindX, 3, 3, true, 0, 3 - 0.5e-5, 3 + 0.5e-5},   // extent floored at 1e-5
      {kKindRange, 1, 3, true, 10, 0, 15},  // covers 0 and the thickness, clamped at 0
      {kKindDepth, 0, 0, true, 10, 0, 11},
      {kKindEnergy, 1, 9, true, 0, 0, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const McAxisRange r = McAxisRangeOf(c.kind, c.lo, c.hi, c.passed, c.thickness, 0);
    EXPECT_NEAR(r.low, c.low, 1e-9);
    EXPECT_NEAR(r.high, c.high, 1e-9);
  }
  // An envelope runs along the line's length, here 20, with one percent added at the end.
  const McAxisRange envelope = McAxisRangeOf(kKindLength, 0, 0, true, 0, 20);
  EXPECT_DOUBLE_EQ(envelope.high, 20.2);
}

TEST_F(McRunPlanTest, PreRunOnAShortLineFindsTheSpotOfTheRays) {
  // The ray has X = 1 and Y = -2 with spreads of 0.5, at least 16 spreads from the slits at +-10
  // mm. Nearly every try should therefore pass, so fewer than 60 tries are enough for the 50
  // passes.
  auto record = OutsideRecord("18 18 18 1 0.5 0 0 -2 0.5 0 0 100 0\n");
  const McPreRunResult run =
      RunMcPreRun(1, false, [&](int, McExtent& e) { return TraceForPreRun(*record, e); }, nullptr);
  EXPECT_EQ(run.passed, kMcPreRunPasses);
  EXPECT_LT(run.tries, 60);
  EXPECT_NEAR((run.extent.xMin + run.extent.xMax) / 2, 1.0, 1.0);
  EXPECT_NEAR((run.extent.yMin + run.extent.yMax) / 2, -2.0, 1.0);
  // A width of 4 mm is eight times the spread of 0.5, ample for 50 rays.
  EXPECT_LT(run.extent.xMax - run.extent.xMin, 4.0);
}

TEST_F(McRunPlanTest, PreRunOnAClosedLineEndsWithoutAPass) {
  // X is 50 with no spread, so no draw can bring the ray inside +-10 mm and the pre-run uses up
  // all its tries.
  auto record = OutsideRecord("18 18 18 50 0 0 0 0 0 0 0 100 0\n");  // outside the slits
  const McPreRunResult run =
      RunMcPreRun(1, false, [&](int, McExtent& e) { return TraceForPreRun(*record, e); }, nullptr);
  EXPECT_EQ(run.passed, 0);
  EXPECT_EQ(run.tries, 5500);
  // Without a pass the extent holds no ray, so the passed flag must be false for the axis to fall
  // back to the full range of X.
  const McAxisRange r = McAxisRangeOf(kKindX, run.extent.xMin, run.extent.xMax, run.passed > 0, 0, 0);
  EXPECT_EQ(r.low, -1000.0);
  EXPECT_EQ(r.high, 1000.0);
}

TEST_F(McRunPlanTest, IsotopeGroupGivesOneRecordPerResultWithItsMechanism) {
  for (int m : {0, 1, 4}) {
    // Z differs from record to record (6, 7, 10), so the last one, with Z = 10 and mechanism 4,
    // shows that order and mechanism are both kept.
    Ccalc record(6 + m, 6);
    record.SetReactionMechanism(m);
    CalcList.Append(record);
  }
  McIsotopeSource source;
  source.mode = kMcIsotopeGroup;
  std::vector<int> reports;
  auto records = MakeMcIsotopeRecords(source, Component(kKindX, drift_), Component(kKindY, drift_),
                                      [&](int done, int count) {
                                        EXPECT_EQ(count, 3);
                                        reports.push_back(done);
                                        return true;
                                      });
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(reports, (std::vector<int>{0, 1, 2})) << "told before each record";
  EXPECT_EQ(records[2]->nucleus.GetZ(), 10);
  EXPECT_EQ(records[2]->nucleus.GetReactionMechanism(), 4);
  EXPECT_FALSE(records[0]->WritesRays());
}

TEST_F(McRunPlanTest, TitlesOfWindowAndAxes) {
  EXPECT_EQ(McWindowTitle(kMcOneFragment, "36Ar", kMcPlotTransmission, true, false, false),
            "36Ar : Monte Carlo Transmission Plot");
  EXPECT_EQ(McWindowTitle(kMcIsotopeGroup, "", kMcPlotDeposition, true, false, false),
            "Isotope Group : MC  Yield  Plot - Energy Deposition");
  EXPECT_EQ(McWindowTitle(kMcIsotopeList, "", kMcPlotEnvelope, false, true, true),
            "List of isotopes : MC Transmission Plot - Envelope (all + gates for passed)");
  EXPECT_EQ(McWindowTitle(kMcOutsideRays, "", kMcPlotEnvelope, false, false, false),
            "Ions rays after target : MC Transmission Plot - Envelope (only passed)");

  // The axis titles quote the blocks' names, so these must be set before the titles are compared.
  drift_->SetName("D1", true);
  layer_->SetName("M1", true);
  EXPECT_EQ(McAxisTitle(Component(kKindX, drift_), Component(kKindY, drift_), false), "after \"D1\": X [mm]");
  EXPECT_EQ(McAxisTitle(Component(kKindX, layer_), Component(kKindDepth, layer_), false), "into \"M1\": X [mm]");
  TransPlot_component tof = Component(kKindTimeOfFlight, drift_, LineStripper(), layer_);
  EXPECT_EQ(McAxisTitle(tof, tof, false), "\"Stripper\" vs \"M1\": Time of flight [ns]");
  // With this flag the stop block's name gives way to "RF-signal", although the layer is still the
  // stop block.
  tof.rfFlag = 1;
  EXPECT_EQ(McAxisTitle(tof, tof, false), "\"Stripper\" vs \"RF-signal\": Time of flight [ns]");
  // The last argument leaves out the part naming the blocks, and the flag set above then makes no
  // difference.
  EXPECT_EQ(McAxisTitle(tof, tof, true), "Time of flight [ns]");
}

}  // namespace
