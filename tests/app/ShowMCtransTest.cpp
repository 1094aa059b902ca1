// The Monte Carlo statistics window on a fake run: totals, tracker lines with transmission and
// error, block lines with their loss stages, filter gates.

#include <gtest/gtest.h>

#include <deque>

#include "app/ShowMCtrans.h"
#include "separator/BlockFactory.h"
#include "separator/BlockWalk.h"
#include "tests/separator/LineTestSupport.h"
#include "tests/support/ParamCases.h"
#include "transport/records/Ccalc.h"

namespace {

struct Tracker {
  Ccalc ion;
  long initial;
  long passed;
};

class FakeRun : public McRunView {
 public:
  TWindow* PlotWindow() const override { return nullptr; }
  std::string Title() const override { return "MC of $132$Sn"; }
  std::optional<std::string> HeaderLine(int line) const override {
    if (line == 0) return "first header";
    if (line == 2) return "third header";
    return std::nullopt;
  }
  int TrackerCount() const override { return static_cast<int>(trackers.size()); }
  const Ccalc& TrackedIon(int j) const override { return trackers[static_cast<std::size_t>(j)].ion; }
  long InitialCount(int j) const override { return trackers[static_cast<std::size_t>(j)].initial; }
  long PassedCount(int j) const override { return trackers[static_cast<std::size_t>(j)].passed; }
  const BLOCK* LastBlock() const override { return last; }
  bool IsGateActive(int gate) const override { return gate == activeGate; }
  bool BoundsOption() const override { return bounds; }

  std::deque<Tracker> trackers;
  const BLOCK* last = nullptr;
  int activeGate = -1;
  bool bounds = false;
};

void Pass(LossCounters& counters, int ions) {
  for (int i = 0; i < ions; ++i) counters.Enter();
}

void Lose(LossCounters& counters, int stage, int ions) {
  for (int i = 0; i < ions; ++i) counters.Lose(stage);
}

class McStatistics : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    material_ = CreateBlock(3, "Degrader", nullptr);
    Map();
    run_.last = material_;
    Pass(BlockLine.target->GetLossCounters(), 400);
    Pass(material_->GetLossCounters(), 400);
  }
  // The stored lines of the window, after it was built.
  std::vector<std::string> Lines() {
    window_ = std::make_unique<TShowMCtrans>(run_);
    window_->Create();
    return window_->Lines();
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static std::string Find(const std::vector<std::string>& lines, const std::string& start) {
    for (const std::string& line : lines)
      if (line.rfind(start, 0) == 0) return line;
    return {};
  }

  BLOCK* material_ = nullptr;
  FakeRun run_;
  std::unique_ptr<TShowMCtrans> window_;
};

TEST_F(McStatistics, BlockWithoutLossesShowsHundredPercentAndNoStages) {
  const auto lines = Lines();
  EXPECT_TRUE(Has(lines, "__Target                      100.0%"));
  EXPECT_TRUE(Has(lines, "__Degrader                    100.0%"));
  EXPECT_TRUE(Find(lines, "   Slits").empty());
  EXPECT_EQ(Find(lines, "_+All"), "_+All" + std::string(10, ' ') + "400" + std::string(7, ' ') + "400" +
                                      std::string(8, ' ') + "100.0%");
  EXPECT_EQ(window_->GetCaption(), " Monte Carlo transmission statistics by blocks");
}

TEST_F(McStatistics, StageLinesOnlyBelowHundredPercent) {
  Lose(material_->GetLossCounters(), 4, 100);   // slits: 75 %
  Lose(material_->GetLossCounters(), 6, 100);   // stopped: 100 of 300
  const auto lines = Lines();
  EXPECT_TRUE(Has(lines, "__Degrader                    50.00%"));
  EXPECT_TRUE(Has(lines, "   Slits                      75.00%"));
  EXPECT_TRUE(Has(lines, "   NoStopped                  66.67%"));
  EXPECT_TRUE(Find(lines, "   NoReacted").empty());
  EXPECT_TRUE(Find(lines, "   Angular acceptance").empty());
  const std::string all = Find(lines, "_+All");
  EXPECT_EQ(all.substr(15, 3), "200");
  EXPECT_EQ(all.substr(25, 3), "400");
  EXPECT_EQ(all.substr(36), "50.00%");
  EXPECT_DOUBLE_EQ(window_->GetTotalTransmission(), 50.0);
}

TEST_F(McStatistics, StripperWithoutThicknessIsLeftOut) {
  ASSERT_FALSE(BlockLine.stripper->GetThickness() > 0);
  const auto lines = Lines();
  EXPECT_TRUE(Find(lines, "__Stripper").empty());
}

TEST_F(McStatistics, ActiveFilterGateMultipliesAndIsListed) {
  LossCounters& gate = BlockLine.target->GetGateCounters(1);
  Pass(gate, 400);
  Lose(gate, 1, 300);
  run_.activeGate = 1;
  const auto lines = Lines();
  EXPECT_TRUE(Has(lines, "_-Filter-gate 2               25.00%"));
  EXPECT_TRUE(Has(lines, "--" + std::string(38, ' ')));
  EXPECT_DOUBLE_EQ(window_->GetTotalTransmission(), 25.0);
}

struct TrackerCase {
  const char* name;
  long passed, initial;
  std::string transmission, error;
};
PRINT_CASE_AS_NAME(TrackerCase)

class TrackerTexts : public ::testing::TestWithParam<TrackerCase> {};

TEST_P(TrackerTexts, TransmissionAndErrorFormats) {
  EXPECT_EQ(TrackerTransmissionText(GetParam().passed, GetParam().initial), GetParam().transmission);
  EXPECT_EQ(TrackerErrorText(GetParam().passed, GetParam().initial), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Counts, TrackerTexts,
                         ::testing::Values(TrackerCase{"FourOf400", 4, 400, "1.0000%", "0.50%"},
                                           TrackerCase{"FortyOf400", 40, 400, "10.00%", "1.6%"},
                                           TrackerCase{"NoneOf400", 0, 400, "0%", "0.25%"},
                                           TrackerCase{"OneOfOne", 1, 1, "100.0%", "100%"}),
                         CaseName());

TEST_F(McStatistics, TrackerLinesWithAndWithoutStartedIons) {
  run_.trackers.push_back({Ccalc(50, 82), 400, 4});
  run_.trackers.push_back({Ccalc(48, 80), 0, 0});
  const auto lines = Lines();
  const std::string first = Find(lines, " #0");
  EXPECT_EQ(first.substr(8, 5), "132Sn");
  EXPECT_EQ(first.substr(36, 7), "1.0000%");
  EXPECT_EQ(first.substr(44, 10), "(+/-0.50%)");
  EXPECT_EQ(first.substr(57, 2), "50");
  EXPECT_EQ(first.substr(61, 2), "82");
  EXPECT_EQ(first.substr(66, 1), "R");
  const std::string second = Find(lines, " #1");
  EXPECT_EQ(second.substr(8, 5), "128Cd");
  EXPECT_EQ(second.find('%'), std::string::npos);
  EXPECT_EQ(second.substr(57, 2), "48");
}

TEST_F(McStatistics, TitleAndHeaderLinesOfThePlot) {
  const auto lines = Lines();
  EXPECT_TRUE(Has(lines, "_-MC of 132Sn"));
  EXPECT_TRUE(Has(lines, "  first header"));
  EXPECT_TRUE(Has(lines, "__third header"));
  EXPECT_TRUE(Has(lines, "- " + std::string(78, ' ')));
}

TEST(BlockPercent, ThreeFormats) {
  EXPECT_EQ(BlockPercentText(100), "100.0%");
  EXPECT_EQ(BlockPercentText(12.345), "12.35%");
  EXPECT_EQ(BlockPercentText(1), "1.0000%");
  EXPECT_EQ(BlockPercentText(0), "0.0000%");
}

}  // namespace
