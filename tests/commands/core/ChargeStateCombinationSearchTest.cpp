// The search over the section charge states: which combinations are transported, which one is
// kept, the gauge, a stop by Esc, and the line and settings put back on every exit.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "commands/core/ChargeStateCombinationSearch.h"
#include "commands/core/SearchState.h"
#include "models/CSfile.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/Progress.h"
#include "separator/BlockWalk.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "transport/ChargeStateWalk.h"
#include "transport/records/CalcList.h"

namespace {

// Keeps what the gauge is told. The number of titles is the number of times it was started, so an
// empty list means that it was not shown.
struct GaugeRecorder : win::ProgressSink {
  std::vector<std::string> titles;
  std::vector<int> percents;
  void Start(const std::string& title) override { titles.push_back(title); }
  void SetPercent(int percent) override { percents.push_back(percent); }
  void SetStatusText(const std::string&) override {}
  void Close() override {}
};

// What the line and the settings hold that the search must put back.
struct LineState {
  // The initialisers copy the globals at construction. A LineState made later is therefore the
  // state at that moment, to be compared with an earlier one.
  Creglage settingFragment{SettingFragment};
  std::vector<int> sectionElectrons = MechanismOptions.sectionElectrons;
  int chargeStateOption = MechanismOptions.chargeStateOption;
  std::vector<double> brho;
  std::vector<int> zmq;
  // Takes the dipoles from the stripper on, in line order, so that equal positions in two
  // snapshots belong to the same dipole.
  LineState() {
    for (BLOCK* b = LineStripper(); b != nullptr; b = NextActiveBlock(b)) {
      if (auto* d = dynamic_cast<BLOCK_D*>(b)) {
        brho.push_back(d->GetBrho());
        zmq.push_back(d->GetZmQ());
      }
    }
  }
  // The Brho values are compared exactly: the search must put back the stored number, not one
  // worked out again.
  bool operator==(const LineState& o) const {
    return settingFragment.IsSameState(o.settingFragment) &&
           sectionElectrons == o.sectionElectrons && chargeStateOption == o.chargeStateOption &&
           brho == o.brho && zmq == o.zmq;
  }
};

// Most tests pass Stub() as the transport, so that transported_ lists the combinations in the
// order tried and the rate is known in advance. The gauge and the Esc poller are global and are
// reset after each test.
class ChargeStateSearchTest : public ShortLine {
 protected:
  void SetUp() override {
    ShortLine::SetUp();
    previousSink_ = win::SetProgressSink(gauge_);
    MechanismOptions.reaction = 0;
  }
  void TearDown() override {
    win::SetProgressSink(previousSink_);
    // A test's poller may refer to its local variables, so it must not stay installed after the
    // test.
    win::SetEscapeKeyPoller({});
    ResetSearchState();
    ShortLine::TearDown();
  }

  // A transport that records each combination's charges and answers a rate from them.
  CombinationTransport Stub(std::function<double(const Ccalc&)> rate) {
    // The rate function is captured by value because the returned transport outlives the
    // parameter.
    return [this, rate](Ccalc& record) {
      std::vector<int> charges;
      // A line without any section still has a charge at stage 0, hence at least one entry.
      for (int s = 0; s < std::max(MechanismOptions.GetSectionCount(), 1); ++s) {
        charges.push_back(record.GetStageCharge(s));
      }
      transported_.push_back(charges);
      // The rate goes into the record, and the return value says whether anything was transmitted,
      // that is, whether the rate is above zero.
      record.SetResult(kColumnRate, rate(record));
      return record.GetResult(kColumnRate) > 0;
    };
  }
  // Target and stripper not used for the charge states.
  static void NeutralHead() {
    BlockLine.target->SetUseForChargeStates(0);
    BlockLine.stripper->SetUseForChargeStates(0);
  }

  std::shared_ptr<GaugeRecorder> gauge_ = std::make_shared<GaugeRecorder>();
  std::shared_ptr<win::ProgressSink> previousSink_;
  std::vector<std::vector<int>> transported_;
};

// A fragment must pass both limits, 1e-5 for the product and 0.001 for the single state. For the
// beam a single state of 1e-8 is enough, but a product of 1e-12 fails even with p = 0.5.
TEST(ChargeStateThresholds, BeamAndFragmentPairs) {
  struct Row {
    double product;
    double p;
    bool beam;
    bool accepted;
  };
  const Row rows[] = {
      {1e-8, 1e-8, true, true},    // a single state of 1e-8: tried for the beam
      {1e-8, 1e-8, false, false},  // rejected for a fragment (below 0.001)
      {2e-6, 0.01, false, false},  // a product of 2e-6 rejects a fragment (below 1e-5)
      {2e-6, 0.01, true, true},    // and is tried for the beam (above 1e-11)
      {1e-5, 0.001, false, true},  // the thresholds themselves pass
      {1e-12, 0.5, true, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(AcceptsChargeState(row.product, row.p, row.beam), row.accepted)
        << row.product << " " << row.p << " " << row.beam;
  }
}

// With target and stripper left out and only a drift behind the dipole, nothing can change the
// charge. The 48+ given by the caller is then the one combination.
TEST_F(ChargeStateSearchTest, UnchangingLayersRunOneTransportAtTheStageZeroCharge) {
  NeutralHead();
  Dipole();
  Drift();
  Finish();
  ASSERT_EQ(MechanismOptions.GetSectionCount(), 1);
  Creglage nucleus(50, 70);
  nucleus.SetStageCharge(0, 48);
  const double rate = OptimizeChargeStateCombination(nullptr, nucleus, false, Stub([](const Ccalc& r) {
    // No probability written where a charge does not change.
    EXPECT_EQ(r.GetResult(BlockLine.stripper->GetFirstColumn() + kColumnChargeRatio), 1.0);
    return 3.0;
  }));
  ASSERT_EQ(transported_.size(), 1u);
  EXPECT_EQ(transported_[0][0], 48);
  EXPECT_EQ(rate, 3.0);
  EXPECT_EQ(nucleus.GetStageCharge(0), 48);
}

TEST_F(ChargeStateSearchTest, WithoutSectionStartEveryAcceptedChargeIsTransportedOnce) {
  Drift();
  Finish();
  ASSERT_EQ(FindFirstSectionStart(true), nullptr);
  Creglage nucleus(50, 70);
  std::vector<double> probabilities;
  OptimizeChargeStateCombination(nullptr, nucleus, false, Stub([&](const Ccalc& r) {
    // Called once per transport, so probabilities[i] belongs to transported_[i].
    probabilities.push_back(r.GetResult(BlockLine.stripper->GetFirstColumn() + kColumnChargeRatio));
    return 1.0;
  }));
  ASSERT_GT(transported_.size(), 1u);
  double sum = 0.0;
  for (std::size_t i = 0; i < transported_.size(); ++i) {
    if (i > 0) {
      // Strictly falling charges also prove that none is transported twice.
      EXPECT_LT(transported_[i][0], transported_[i - 1][0]);  // higher charges first
    }
    EXPECT_GE(probabilities[i], 0.001);
    sum += probabilities[i];
  }
  EXPECT_LE(sum, 1.0 + 1e-9);
  // The charges left out are each below 0.001, and together they take less than 1% here.
  EXPECT_GT(sum, 0.99);
}

// The expected winner is found again from the recorded combinations, so the test needs no
// knowledge of which charges the layers let through.
TEST_F(ChargeStateSearchTest, BestRateWinsAndEqualRatesKeepTheFirstFound) {
  Dipole();
  Material(5.0);
  Dipole();
  Finish();
  ASSERT_EQ(MechanismOptions.GetSectionCount(), 2);
  const Creglage start(50, 70);
  struct Row {
    const char* name;
    std::function<double(const Ccalc&)> rate;
  };
  const Row rows[] = {
      {"peak at 48+ 47+", [](const Ccalc& r) {
         // 100 at 48+ 47+ and one less per unit of charge away, so 47+ 47+ gives 99. Even charges
         // of 0 give 5, so every combination counts as transmitted.
         return 100.0 - std::abs(r.GetStageCharge(0) - 48) - std::abs(r.GetStageCharge(1) - 47);
       }},
      {"all equal", [](const Ccalc&) { return 7.0; }},
  };
  for (const Row& row : rows) {
    transported_.clear();
    // A fresh copy for each row, because the search writes the best charges into its nucleus.
    Creglage nucleus(start);
    const double rate = OptimizeChargeStateCombination(nullptr, nucleus, false, Stub(row.rate));
    ASSERT_FALSE(transported_.empty()) << row.name;
    double best = 0.0;
    std::vector<int> first;
    for (const auto& charges : transported_) {
      Ccalc probe(50, 70);
      probe.SetStageCharge(0, charges[0]);
      probe.SetStageCharge(1, charges[1]);
      // Strictly greater keeps the first of equal rates: with 7 everywhere, the first combination
      // beats 0 and no later one beats 7.
      if (row.rate(probe) > best) {
        best = row.rate(probe);
        first = charges;
      }
    }
    EXPECT_EQ(rate, best) << row.name;
    EXPECT_EQ(nucleus.GetStageCharge(0), first[0]) << row.name;
    EXPECT_EQ(nucleus.GetStageCharge(1), first[1]) << row.name;
  }
}

TEST_F(ChargeStateSearchTest, FragmentStoppedInAWedgeIsNeverTransported) {
  Dipole();
  Material(5000.0);  // far beyond the range of the fragment
  Dipole();
  Finish();
  Creglage nucleus(50, 70);
  // A charge set beforehand shows that a search without result leaves the caller's nucleus as it
  // was.
  nucleus.SetStageCharge(0, 45);
  const Creglage before(nucleus);
  EXPECT_EQ(OptimizeChargeStateCombination(nullptr, nucleus, false, Stub([](const Ccalc&) { return 1.0; })),
            0.0);
  EXPECT_TRUE(transported_.empty());
  EXPECT_TRUE(nucleus.IsSameState(before));
}

TEST_F(ChargeStateSearchTest, GaugeFillsTwiceAsFastAsTheChargesAndShowsOnlyWhenWanted) {
  Drift();
  Finish();
  struct Row {
    int mode;
    bool force;
    bool shown;
  };
  const Row rows[] = {{kOptimumTargetInteractive, false, true},
                      {kOptimumTargetBatch, false, false},
                      {kOptimumTargetBatch, true, true}};
  for (const Row& row : rows) {
    gauge_->titles.clear();
    gauge_->percents.clear();
    // In batch mode the gauge stays hidden unless the caller forces it.
    OptimumTargetMode = row.mode;
    Creglage nucleus(50, 70);
    OptimizeChargeStateCombination(nullptr, nucleus, row.force, Stub([](const Ccalc&) { return 1.0; }));
    ASSERT_EQ(gauge_->titles.size(), row.shown ? 1u : 0u);
    if (!row.shown) continue;
    EXPECT_EQ(gauge_->titles[0], "120Sn charge state optimization");
    ASSERT_EQ(gauge_->percents.size(), 50u);
    EXPECT_EQ(gauge_->percents[1], 4);    // 200 x 1 / 50
    // 200 x 25 / 50 already gives 100, and index 30 would give 120 without the limit.
    EXPECT_EQ(gauge_->percents[30], 100); // clamped once half the charges are done
  }
}

TEST_F(ChargeStateSearchTest, EveryExitPutsTheLineAndSettingsBack) {
  Dipole(2.5);
  Material(5.0);
  Dipole(2.0);
  Finish();
  MechanismOptions.chargeStateOption = 0;
  // The settings and the Z - Q of 3 differ from what the transport below writes, and the snapshot
  // is taken only after they are set.
  MechanismOptions.sectionElectrons = {1, 2};
  SettingFragment = Creglage(20, 28);
  for (BLOCK* b = LineStripper(); b != nullptr; b = NextActiveBlock(b)) {
    if (auto* d = dynamic_cast<BLOCK_D*>(b)) d->SetZmQ(3);
  }
  const LineState before;
  enum Exit { kEnd, kEsc, kThrow };
  for (const Exit exit : {kEnd, kEsc, kThrow}) {
    int leaves = 0;
    int firstCharge = 0;
    // True only after the first transport, so the first combination is finished and the second is
    // not begun.
    win::SetEscapeKeyPoller([&] { return exit == kEsc && leaves == 1; });
    CalcList.Append(Ccalc(6, 6));  // the transport stores records: none is left
    Creglage nucleus(50, 70);
    auto transport = [&](Ccalc& record) {
      if (++leaves == 1) firstCharge = record.GetStageCharge(0);
      for (BLOCK* b = LineStripper(); b != nullptr; b = NextActiveBlock(b)) {
        if (auto* d = dynamic_cast<BLOCK_D*>(b)) {
          // Spoils every dipole as a transport with other charges would, so the comparison
          // afterwards fails unless the search restores them.
          d->SetBrho(9.9);
          d->SetZmQ(7);
        }
      }
      CalcList.Append(record);
      if (exit == kThrow) throw std::runtime_error("transport failed");
      // The rate grows with each call, so every later combination would be the better one.
      record.SetResult(kColumnRate, leaves);
      return true;
    };
    if (exit == kThrow) {
      // The exception has to reach the caller, with the line already put back on the way out.
      EXPECT_THROW(OptimizeChargeStateCombination(nullptr, nucleus, false, transport), std::runtime_error);
    } else {
      OptimizeChargeStateCombination(nullptr, nucleus, false, transport);
    }
    EXPECT_TRUE(LineState() == before) << exit;
    // After an exception only the line and the settings are checked, not the list, which is
    // cleared below.
    if (exit != kThrow) {
      EXPECT_EQ(CalcList.Last(), -1) << exit;
    }
    if (exit == kEsc) {
      EXPECT_EQ(leaves, 1);  // the Esc of the second leaf stops before its transport
      EXPECT_TRUE(StopRequested);
      EXPECT_EQ(nucleus.GetStageCharge(0), firstCharge);  // the best so far is kept
    }
    // The flag is still set after the Esc pass and must not reach the next one.
    StopRequested = false;
    CalcList.Clear();
  }
}

// Leaves out the last argument, so the search uses its own transport. The listed cross section
// gives the nucleus something to be produced with, and the records of that transport must be gone
// too.
TEST_F(ChargeStateSearchTest, RealTransportFindsATransmittedCombination) {
  Dipole();
  Drift();
  Finish();
  Creglage nucleus(50, 70);
  UserCrossSectionList.AddRow(nucleus, 1.0, 0.0, 0);
  const LineState before;
  const double rate = OptimizeChargeStateCombination(nullptr, nucleus, false);
  EXPECT_TRUE(LineState() == before);
  EXPECT_GT(rate, 0.0);
  EXPECT_EQ(CalcList.Last(), -1);
}

}  // namespace
