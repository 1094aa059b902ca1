// The RF separator's scan on the program's own result list: the setting fragment's rate against
// the user's display threshold.

#include <gtest/gtest.h>

#include "commands/core/RFOptimisationServices.h"
#include "physics/Globals.h"
#include "separator/BlockKicker.h"
#include "settings/MechanismOptions.h"
#include "settings/OptimisationSettings.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "transport/records/CalcList.h"

namespace {

class RFOptimisationOnTheResultList : public ShortLine {
 protected:
  void SetUp() override {
    ShortLine::SetUp();
    kicker_ = new BLOCK_Kicker("RF sep", LineStripper());
    kicker_->TuningMode = 0;
    ref_.SetStart(LineTarget());
    ref_.Set(kicker_);
    SettingFragment.AssignFullyStripped(Celement(16, 26));
    record_.target = {0.0, 30.0, 2};  // two phase shifts [deg]
    record_.wedge1 = {4.0, 4.0, 1};   // one slit width [mm]
  }

  // The area calculation of the grid: the setting fragment at the rate of the point and a
  // neighbour at 1000 pps.
  void CalculatedRates(std::initializer_list<double> fragmentRates) {
    rates_ = fragmentRates;
    services_ = DefaultRFOptimisationServices();
    services_.setupChanged = [] {};
    services_.retune = [](BLOCK_Kicker&) {};
    services_.calculatePrimaryBeam = [] {};
    services_.calculateArea = [this](int, int, int, int) {
      ClearAllCalculations();
      Ccalc fragment = Nucleus(16, 26, 1.0);
      fragment.SetResult(kColumnRate, rates_[point_++]);
      CalcList.Append(fragment);
      Ccalc neighbour = Nucleus(16, 25, 1.0);
      neighbour.SetResult(kColumnRate, 1000.0);
      CalcList.Append(neighbour);
    };
  }

  BLOCK_Kicker* kicker_ = nullptr;
  BlockRef ref_;
  TwoWedgeSettingsRecord record_;
  RFOptimisationServices services_;
  std::vector<double> rates_;
  std::size_t point_ = 0;
};

// A point whose fragment rate lies below the user's threshold is empty: it has no purity and
// neither the best rate nor the best purity can fall on it.
TEST_F(RFOptimisationOnTheResultList, PointBelowTheUsersThresholdStaysEmpty) {
  MechanismOptions.minimalRate = 1e-3;
  CalculatedRates({1e-5, 1.0});
  const RFOptimisationResults r = RunRFOptimisation(ref_, record_, services_);
  ASSERT_EQ(point_, 2u);
  EXPECT_EQ(r.purity[0], -777.0);
  EXPECT_NEAR(r.purity[1], 1.0 / 1001.0, 1e-12);
  EXPECT_EQ(r.rateTracker.smallest.index, 1);
  EXPECT_EQ(r.purityTracker.smallest.index, 1);
}

TEST_F(RFOptimisationOnTheResultList, PointAboveTheUsersThresholdCounts) {
  MechanismOptions.minimalRate = 1e-6;
  CalculatedRates({1e-5, 1.0});
  const RFOptimisationResults r = RunRFOptimisation(ref_, record_, services_);
  EXPECT_NEAR(r.purity[0], 1e-5 / (1000.0 + 1e-5), 1e-15);
  EXPECT_EQ(r.rateTracker.smallest.index, 0);
}

}  // namespace
