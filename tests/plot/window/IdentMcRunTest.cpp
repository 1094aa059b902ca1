// The identification Monte Carlo over a short line built here: target, stripper, dipole, a
// start detector, a flight path and a stop detector that also measures the energy loss. The
// run transports each selected record, walks its momentum points back and hands the entries to
// the event picture; the window prepares it in slices of its run timer.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include <memory>
#include <string>

#include "physics/EscapeKeyCheck.h"
#include "physics/Kinematics.h"
#include "plot/PlotFlags.h"
#include "physics/matter/RangeEnergy.h"
#include "plot/window/IdentMcRun.h"
#include "plot/window/IdentPlotWindow.h"
#include "plot/window/IdentificationPlot.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/BlockDistances.h"
#include "separator/SetupChange.h"
#include "settings/IdentPlotSettings.h"
#include "tests/plot/pane/PaneRendering.h"
#include "tests/support/ScriptedEscape.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "transport/MonteCarloSamplersPlot.h"
#include "transport/Rates.h"
#include "transport/records/CalcList.h"

namespace {

class IdentMcRunTest : public ShortLine {
 protected:
  void SetUp() override {
    ShortLine::SetUp();
    ResetIdentPlotSettings();
    dipole_ = Dipole();
    Drift()->SetLength(2.0, false);
    start_ = Material(5.0);
    flight_ = Drift();
    flight_->SetLength(20.0, false);
    stop_ = Material(50.0);
    Finish();
    IdentPlotSettings.tofStart = "M1";
    IdentPlotSettings.tofStop = "M2";
    IdentPlotSettings.energyLossDetector = "M2";
    CalcList.Append(Nucleus(18, 26, 1.0));
  }
  void TearDown() override {
    ResetIdentPlotSettings();
    ShortLine::TearDown();
  }

  // dE against TOF: both measured in the stop detector, the region from the start detector.
  DetectorSet EnergyLossAgainstTof() const {
    DetectorSet set;
    set.xCode = kIdentTimeOfFlight;
    set.yCode = kIdentEnergyLoss;
    FindIdentDetectors(set);
    bool changed = false;
    EXPECT_EQ(CheckIdentDetectors(set, changed), "");
    set.xBlock = set.yBlock = set.later = set.tofStop;
    set.earlier = set.tofStop;
    set.earliest = EarlierOfTwoBlocks(set.earlier, set.tofStart);
    return set;
  }

  static void RunToEnd(IdentMcRun& run) {
    int steps = 0;
    while (!run.Done() && steps++ < 100) run.Step();
  }

  BLOCK_D* dipole_ = nullptr;
  BLOCK_M* start_ = nullptr;
  BLOCK_Drift* flight_ = nullptr;
  BLOCK_M* stop_ = nullptr;
};

TEST_F(IdentMcRunTest, EntryLiesAtTheFlightTimeAndTheEnergyLoss) {
  const DetectorSet set = EnergyLossAgainstTof();
  ASSERT_EQ(set.tofStart, start_);
  ASSERT_EQ(set.tofStop, stop_);
  IdentMcRun run(set, 1, {{1.0, 1.0, 1.0}}, IdentMcOptions{});
  ASSERT_EQ(run.Selection().Count(), 1);
  EXPECT_EQ(run.Percent(), 0);
  RunToEnd(run);
  EXPECT_EQ(run.Percent(), 100);
  const IdentMcFrame frame = run.Finish();
  const IdentMcPeak& peak = run.Peaks()[0];
  ASSERT_TRUE(peak.placed);
  const std::array<double, 2> centre{peak.x, peak.y};
  // The time of flight gives the velocity over the 20 m flight path (t = L / (beta c)), the
  // velocity the energy, and that energy the loss in the 50 mg/cm2 stop detector.
  const Ccalc& ion = *CalcList.At(0);
  const double beta = 3.335640951981521 * 20.0 / centre[0];
  const double E = EnergyFromBeta(beta);
  const double loss = ion.GetBareIonMass() * (E - EnergyAfterThickness(ion, E, stop_->GetMaterial(), 50.0));
  EXPECT_GT(beta, 0.1);
  EXPECT_LT(beta, 0.9);
  EXPECT_NEAR(centre[1], loss, 0.01 * loss);
  // The picture holds the entry, its spread and its resolution; both quantities stay positive.
  EXPECT_LT(frame.xMin, centre[0]);
  EXPECT_GT(frame.xMax, centre[0]);
  EXPECT_LT(frame.yMin, centre[1]);
  EXPECT_GT(frame.yMax, centre[1]);
  EXPECT_GE(frame.xMin, 0);
  const double rate = RateUpToBlock(stop_, 0, false);
  ASSERT_GT(rate, 0);
  EXPECT_DOUBLE_EQ(run.RateScale(2.0), 2.0 / rate);
  std::unique_ptr<MonteCarloPlot> plot = run.TakePlot();
  ASSERT_TRUE(plot);
  double x = 0, y = 0;
  EXPECT_EQ(plot->Sample(x, y), 0);
}

TEST_F(IdentMcRunTest, EveryRfBunchComesBackOnePeriodLater) {
  const DetectorSet set = EnergyLossAgainstTof();
  IdentMcOptions options;
  options.rf = true;
  options.multiplicity = 3;
  options.rfFrequency = 0.1;  // a period of 10 microseconds, longer than the flight
  IdentMcRun run(set, 1, {{1.0, 1.0, 1.0}, {1.0, 1.0, 1.0}, {1.0, 1.0, 1.0}}, options);
  ASSERT_EQ(run.Selection().Count(), 3);
  RunToEnd(run);
  run.Finish();
  const auto& c = run.Peaks();
  for (int b : {1, 2}) {
    EXPECT_NEAR(c[static_cast<std::size_t>(b)].x - c[0].x, b * 10000.0, 1.0) << b;
    EXPECT_NEAR(c[static_cast<std::size_t>(b)].y, c[0].y, 1e-9) << b;
  }
  // Only the first pass adds to the total rate.
  EXPECT_DOUBLE_EQ(run.RateScale(1.0), 1.0 / RateUpToBlock(stop_, 0, false));
}

TEST_F(IdentMcRunTest, ZAndMassOverChargeOfTheIon) {
  DetectorSet set = EnergyLossAgainstTof();
  const Ccalc& ion = *CalcList.At(0);
  {
    // Z comes from the energy loss scaled at the line's reference momentum: the dipole is tuned
    // to the velocity the ions fly with.
    IdentMcRun flight(set, 1, {{1.0, 1.0, 1.0}}, IdentMcOptions{});
    RunToEnd(flight);
    flight.Finish();
    const double beta = 3.335640951981521 * 20.0 / flight.Peaks()[0].x;
    dipole_->SetBrho(BrhoFromBeta(beta, ion.GetBareIonMass(), 18));
  }
  set.xCode = kIdentAOverQ;
  set.yCode = kIdentZ;
  IdentMcRun run(set, 1, {{1.0, 1.0, 1.0}}, IdentMcOptions{});
  RunToEnd(run);
  const IdentMcFrame frame = run.Finish();
  const IdentMcPeak& peak = run.Peaks()[0];
  ASSERT_TRUE(peak.placed);
  const std::array<double, 2> centre{peak.x, peak.y};
  // A fully stripped argon-44 ion: A/Q from the rigidity and the velocity at the TOF stop, Z
  // from the energy loss in the dE detector.
  EXPECT_NEAR(centre[0], ion.GetBareIonMass() / 18, 0.01 * centre[0]);
  EXPECT_NEAR(centre[1], 18.0, 0.2);
  EXPECT_GE(frame.xMin, 0);
  EXPECT_GE(frame.yMin, 0);
}

// Each point's Z comes from its own velocity at the TOF stop: with the line tuned 4 % off the
// velocity the ions fly with, Z still lies at the ion's (the reference velocity would put it
// about 4 % off, the energy loss growing as the velocity falls).
TEST_F(IdentMcRunTest, ZOfIonsFlyingOffTheLinesReferenceVelocity) {
  DetectorSet set = EnergyLossAgainstTof();
  const Ccalc& ion = *CalcList.At(0);
  double beta = 0;
  {
    IdentMcRun flight(set, 1, {{1.0, 1.0, 1.0}}, IdentMcOptions{});
    RunToEnd(flight);
    flight.Finish();
    beta = 3.335640951981521 * 20.0 / flight.Peaks()[0].x;
  }
  for (const double detuning : {0.96, 1.04}) {
    dipole_->SetBrho(detuning * BrhoFromBeta(beta, ion.GetBareIonMass(), 18));
    set.xCode = kIdentTimeOfFlight;
    set.yCode = kIdentZ;
    IdentMcRun run(set, 1, {{1.0, 1.0, 1.0}}, IdentMcOptions{});
    RunToEnd(run);
    run.Finish();
    ASSERT_TRUE(run.Peaks()[0].placed) << detuning;
    EXPECT_NEAR(run.Peaks()[0].y, 18.0, 0.2) << detuning;
  }
}

TEST_F(IdentMcRunTest, OnlyTheRecordsOfThePlotTakePart) {
  CalcList.Append(Nucleus(17, 26, 1.0));
  const std::vector<std::array<double, 3>> peaks(2, {1.0, 1.0, 1.0});
  EXPECT_EQ(IdentMcRun(EnergyLossAgainstTof(), 1, peaks, IdentMcOptions{}).Selection().Count(), 1);
  EXPECT_EQ(IdentMcRun(EnergyLossAgainstTof(), 2, peaks, IdentMcOptions{}).Selection().Count(), 2);
}

TEST_F(IdentMcRunTest, AnIonThatNeverReachesTheRegionGivesNoEntry) {
  start_->SetThicknessInUnit(1e5, kMgCm2);  // stops every ion before the stop detector
  Finish();
  IdentMcRun run(EnergyLossAgainstTof(), 1, {{1.0, 1.0, 1.0}}, IdentMcOptions{});
  RunToEnd(run);
  run.Finish();
  EXPECT_FALSE(run.Peaks()[0].placed);
  EXPECT_FALSE(run.Peaks()[0].withoutRate);
  double x = 0, y = 0;
  EXPECT_EQ(run.TakePlot()->Sample(x, y), -1);
}

TEST_F(IdentMcRunTest, ALineChangedDuringTheRunEndsItWithTheEntriesMade) {
  CalcList.Append(Nucleus(18, 26, 1.0));
  CalcList.Append(Nucleus(18, 26, 1.0));
  IdentMcRun run(EnergyLossAgainstTof(), 3, std::vector<std::array<double, 3>>(3, {1.0, 1.0, 1.0}),
                 IdentMcOptions{});
  run.Step();
  ASSERT_TRUE(run.Peaks()[0].placed);
  delete stop_;  // the user deletes the stop detector between two steps
  stop_ = nullptr;
  Finish();
  run.Step();
  EXPECT_TRUE(run.Done()) << "the third record is not transported";
  EXPECT_FALSE(run.Peaks()[1].placed);
}

TEST_F(IdentMcRunTest, RfBunchesOnlyForATimeOfFlightMeasuredFromTheRf) {
  IdentPlotSettings.hfDivider = 3;
  const struct {
    int x, y, acquisitionStart, multiplicity;
  } cases[] = {{kIdentTimeOfFlight, kIdentEnergyLoss, 1, 3},
               {kIdentTimeOfFlight, kIdentEnergyLoss, 0, 1},
               {kIdentX, kIdentY, 1, 1}};
  for (const auto& c : cases) {
    IdentPlotSettings.acquisitionStart = c.acquisitionStart;
    DetectorSet set;
    set.xCode = c.x;
    set.yCode = c.y;
    const IdentMcOptions o = IdentMcOptionsFromSettings(set, 0, 1);
    EXPECT_EQ(o.multiplicity, c.multiplicity) << c.x << " " << c.acquisitionStart;
    EXPECT_EQ(o.rf, c.multiplicity > 1);
    EXPECT_TRUE(o.checkCharges);
    EXPECT_FALSE(o.checkMechanism);
  }
}

TEST_F(IdentMcRunTest, NothingSelectedWithoutPeaks) {
  IdentMcRun run(EnergyLossAgainstTof(), 1, {}, IdentMcOptions{});
  EXPECT_TRUE(run.Done());
  EXPECT_EQ(run.Selection().Count(), 0);
  EXPECT_TRUE(run.Peaks().empty());
}

TEST_F(IdentMcRunTest, ARecordWithoutRateKeepsItsPeakWithTheValueMinus777) {
  CalcList.Clear();
  CalcList.Append(Nucleus(18, 26, 0.0));
  IdentMcRun run(EnergyLossAgainstTof(), 1, {{1.0, 1.0, 1.0}}, IdentMcOptions{});
  RunToEnd(run);
  run.Finish();
  ASSERT_EQ(run.Peaks().size(), 1u);
  EXPECT_TRUE(run.Peaks()[0].withoutRate);
  EXPECT_FALSE(run.Peaks()[0].placed);
}

// A threshold of the two-dimensional plots above every rate: the ranges span the points all the
// same (not from 1e10 down to 0) and the pane says why.
TEST_F(IdentMcRunTest, WindowWithoutANucleusAboveTheThresholdSaysSo) {
  IdentPlotSettings.threshold = 1e30;
  IdentPlotSettings.xDetector = IdentPlotSettings.yDetector = "M2";
  TWindow owner;
  auto* graph = new TGraph2(&owner, 10, 1);  // X-Y
  graph->Create();
  const TMyPlot& pane = *graph->panes[0];
  ASSERT_EQ(pane.peaks.size(), 1u);
  EXPECT_EQ(pane.subtitle, "No nucleus above the threshold of the two-dimensional plots (1e+30 pps)");
  EXPECT_LT(pane.xMin, pane.peaks[0].xMean);
  EXPECT_GT(pane.xMax, pane.peaks[0].xMean);
  EXPECT_LT(pane.yMin, pane.peaks[0].yMean);
  EXPECT_GT(pane.yMax, pane.peaks[0].yMean);
}

// The window: the run button sends 12053, the run timer prepares the records and then runs the
// live events; Esc and the run button stop it at any moment, and a continued run goes on.
TEST_F(IdentMcRunTest, WindowPreparesInSlicesAndStopsAtAnyMoment) {
  TWindow owner;
  auto* graph = new TGraph2(&owner, 0, 1);  // dE-TOF
  graph->Create();
  ASSERT_FALSE(graph->closing);
  TMyPlot& pane = *graph->panes[0];
  ASSERT_EQ(pane.peaks.size(), 1u);
  graph->EvSize(0, TSize{800, 600});
  graph->EvActivate(true);
  const auto pressRunButton = [&] {
    graph->EvLButtonDown(0, TPoint{graph->runButtonRect.left + 1, graph->runButtonRect.top + 1});
  };
  pressRunButton();
  ASSERT_TRUE(graph->IsRunning());
  EXPECT_TRUE(graph->IsPreparingMonteCarlo());
  EXPECT_EQ(pane.mcPlot, nullptr);

  graph->EvCommand(kEscapeCommand);  // stops the preparation before its first slice
  EXPECT_EQ(graph->runState, 1);
  graph->EvTimer(kLiveRunTimer);
  EXPECT_TRUE(graph->IsPreparingMonteCarlo());

  pressRunButton();  // continues
  ASSERT_TRUE(graph->IsRunning());
  CalculationInProgress = true;  // a calculation of the main window: the records wait
  graph->EvTimer(kLiveRunTimer);
  EXPECT_TRUE(graph->IsPreparingMonteCarlo());
  CalculationInProgress = false;
  graph->EvTimer(kLiveRunTimer);
  ASSERT_FALSE(graph->IsPreparingMonteCarlo());
  ASSERT_NE(graph->mcPlot, nullptr);
  EXPECT_EQ(pane.mcPlot, graph->mcPlot.get());
  EXPECT_DOUBLE_EQ(pane.xMin, graph->mcPlot->GetXLow());
  EXPECT_DOUBLE_EQ(pane.yMax, graph->mcPlot->GetYHigh());
  EXPECT_GT(pane.peaks[0].xMean, 0);

  RenderPane(pane);  // the first paint lays out the grid
  graph->EvTimer(kLiveRunTimer);
  EXPECT_GT(pane.mcGenerated, 0);
  EXPECT_GT(pane.mcAccepted, 0);
  pressRunButton();  // stops
  const int generated = pane.mcGenerated;
  graph->EvTimer(kLiveRunTimer);
  EXPECT_EQ(pane.mcGenerated, generated);
}

// A change of the set-up ends the run before it prepares a record of the new set-up (the
// points are results of the earlier one): the window says in its title that it is out of date,
// and its run button says how to get a plot of the present set-up.
TEST_F(IdentMcRunTest, ASetupChangeEndsTheRunBeforeItsNextRecord) {
  TWindow owner;
  auto* graph = new TGraph2(&owner, 0, 1);  // dE-TOF
  graph->Create();
  const std::string caption = graph->GetCaption();
  graph->EvSize(0, TSize{800, 600});
  graph->EvActivate(true);
  const auto pressRunButton = [&] {
    graph->EvLButtonDown(0, TPoint{graph->runButtonRect.left + 1, graph->runButtonRect.top + 1});
  };
  pressRunButton();
  ASSERT_TRUE(graph->IsRunning());
  ASSERT_TRUE(graph->IsPreparingMonteCarlo());

  CountSetupChange();
  graph->EvTimer(kLiveRunTimer);
  EXPECT_FALSE(graph->IsRunning());
  EXPECT_TRUE(graph->IsPreparingMonteCarlo()) << "no record of the new set-up";
  EXPECT_EQ(graph->GetCaption(), caption + "  (out of date)");

  win::ScriptedMessageBox messages;
  pressRunButton();
  EXPECT_FALSE(graph->IsRunning());
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text,
            "The set-up has changed since this plot was made: what it shows belongs to the set-up before.\nOpen "
            "the plot again to run it under the present set-up.");
}

// Esc polled before every point of the plot stops it there: the nuclei calculated are its
// peaks, and the last header line says at which nucleus it stopped.
TEST_F(IdentMcRunTest, EscStopsThePointsAndTheHeaderSaysWhere) {
  CalcList.Append(Nucleus(17, 26, 1.0));
  CalcList.Append(Nucleus(16, 26, 1.0));
  for (int escAtPoll : {1, 2, 3, 4}) {
    SCOPED_TRACE(escAtPoll);
    StopRequested = false;
    TWindow owner;
    auto* graph = new TGraph2(&owner, 0, 3);  // dE-TOF
    {
      const ScriptedEscape esc({escAtPoll});
      graph->Create();
    }
    const int done = std::min(escAtPoll - 1, 3);
    ASSERT_EQ(graph->panes[0]->peaks.size(), static_cast<std::size_t>(done));
    const std::string& header = *graph->GetHeaderText(2);
    if (done == 3) {
      EXPECT_EQ(header.find("Stopped"), std::string::npos) << header;
      continue;
    }
    const std::string told = "Stopped at " + CalcList.At(done)->GetName(0) + " (" + std::to_string(done) +
                             " of 3 points done): the nuclei from there on are not shown";
    EXPECT_NE(header.find(told), std::string::npos) << header;
  }
  StopRequested = false;
}

}  // namespace
