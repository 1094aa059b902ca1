// Mode 2 of the residue calculator on a short line: which blocks can be the detector, and the
// rates of the result list that stop in it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/tools/calculators/ScriptedRadiationChart.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "tools/calculators/Radiation.h"
#include "tools/calculators/RadiationDetector.h"
#include "transport/Rates.h"

namespace {

class RadiationDetectorTest : public ShortLine {
 protected:
  void SetUp() override {
    ShortLine::SetUp();
    degrader_ = Material(50.0);
    Dipole();
    stopper_ = Material(200.0);
    cup_ = FaradayCup();
    Material(300.0);  // behind the end of the line
    Finish();
  }
  BLOCK* degrader_ = nullptr;
  BLOCK* stopper_ = nullptr;
  BLOCK* cup_ = nullptr;
};

TEST_F(RadiationDetectorTest, MatterBlocksUpToTheFaradayCupAreDetectors) {
  // The Faraday cup stops every ion: the last detector, the end of the walk.
  EXPECT_EQ(RadiationDetectorNames(),
            (std::vector<std::string>{degrader_->GetName(), stopper_->GetName(), cup_->GetName()}));
  EXPECT_EQ(RadiationDetectorBlock(0), degrader_);
  EXPECT_EQ(RadiationDetectorBlock(1), stopper_);
  EXPECT_EQ(RadiationDetectorBlock(2), cup_);
  EXPECT_EQ(RadiationDetectorBlock(3), cup_);
  EXPECT_EQ(RadiationDetectorBlock(-1), nullptr);
}

TEST_F(RadiationDetectorTest, StoppedRatesAreSummedPerNuclideOfTheModel) {
  ScriptedChart chart;
  chart.Add(16, 18, kStable);
  const Radiation model(chart);
  Ccalc record = Nucleus(16, 18, 2.0);
  record.SetResult(stopper_->GetFirstColumn() + kColumnUnstopped, 0.25);
  CalcList.Append(record);
  CalcList.Append(record);
  CalcList.Append(Nucleus(17, 18, 2.0));  // not in the model
  const RadiationDetectorRates rates = CollectRadiationDetectorRates(model, stopper_);
  const double stopped = RateStoppedInBlock(stopper_, 0);
  ASSERT_GT(stopped, 0);
  EXPECT_DOUBLE_EQ(rates.rates[static_cast<std::size_t>(model.IndexOf(16, 18))], 2 * stopped);
  EXPECT_DOUBLE_EQ(rates.sum, 2 * stopped);
  EXPECT_EQ(rates.count, 1);
  const RadiationDetectorRates none = CollectRadiationDetectorRates(model, nullptr);
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(none.sum, 0);
}

}  // namespace
