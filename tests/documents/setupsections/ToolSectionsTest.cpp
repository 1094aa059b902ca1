// The plot, detector, secondary-target, Monte Carlo and fit sections: every entry bound, and
// the Monte Carlo gates written after validation and resolved to blocks after reading.

#include "documents/setup/ToolSections.h"
#include "montecarlo/MonteCarloGates.h"
#include "tests/documents/setupsections/SetupSectionsTestSupport.h"

namespace {

class ToolSectionsTest : public SetupSectionsTest {
 protected:
  void TearDown() override {
    MCGates = {};
    SetupSectionsTest::TearDown();
  }
};

TEST(ToolSectionTables, EveryEntryIsBoundAndEachSectionHasItsEntries) {
  EXPECT_TRUE(UnboundToolEntries().empty()) << UnboundToolEntries().front();
  const std::pair<SetupSection, std::size_t> kCounts[] = {
      {PlotSection(), 19},       {GammaDetectionSection(), 16}, {SecondaryTargetSection(), 12},
      {MonteCarloSection(), 34}, {LevmarFitSection(), 8}};
  for (const auto& [section, count] : kCounts)
    EXPECT_EQ(section.entries.size(), count) << section.name;
}

TEST_F(ToolSectionsTest, AGateOfAnUnknownKindIsWrittenBackWithKindZero) {
  const auto file = documents_.WriteFile("gates.zad",
                                         "Version 10.0.10\n\n[MC_options]\n"
                                         "                 G2_gate = 1 40 -1.5000 2.2500\n"
                                         "            G2_component = 3 1,T1,S1,D12345678\n");
  ReadFile(file);
  const MCGate& gate = MCGates[1];
  EXPECT_EQ(gate.inUse, 1);
  EXPECT_EQ(gate.kind, 40);
  EXPECT_DOUBLE_EQ(gate.upper, 2.25);
  EXPECT_EQ(gate.component.mode, 3);
  EXPECT_EQ(gate.component.rfFlag, 1);
  EXPECT_EQ(gate.component.blockWords[2], "D1234");  // at most five characters
  EXPECT_EQ(gate.component.blocks[0], BlockLine.target);  // "T1": the target
  EXPECT_EQ(gate.component.blocks[1], nullptr);            // no block "S1" in this line

  const auto written = documents_ / "written.zad";
  ASSERT_EQ(WriteSetupFile(written, kSetupModeDocument), 1);
  const std::string text = TemporaryFolder::ReadFile(written);
  EXPECT_NE(text.find("G2_gate = 1 0 -1.5000 2.2500"), std::string::npos);
  EXPECT_NE(text.find("G1_gate = 0 0 0.0000 0.0000"), std::string::npos);
  EXPECT_NE(text.find("G1_component = 0 0,T1,T1,T1"), std::string::npos);
}

}  // namespace
