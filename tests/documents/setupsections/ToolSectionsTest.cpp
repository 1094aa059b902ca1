// The plot, detector, secondary-target, Monte Carlo and fit sections: every entry bound, and
// the Monte Carlo gates resolved to blocks and validated after reading.

#include "documents/setup/ToolSections.h"
#include "montecarlo/MonteCarloRecords.h"
#include "separator/BlockLine.h"
#include "tests/documents/setupsections/SetupSectionsTestSupport.h"

namespace {

class ToolSectionsTest : public SetupSectionsTest {
 protected:
  void SetUp() override {
    SetupSectionsTest::SetUp();
    InitMCGates();
  }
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

// Each gate finds its blocks counting from the stripper ("R1"); a kind outside 0..31 becomes 0;
// a block it uses that is missing becomes the stripper and switches the gate off.
TEST_F(ToolSectionsTest, GatesAreValidatedAfterReadingAndWrittenBack) {
  const auto file = documents_.WriteFile("gates.zad",
                                         "Version 10.0.10\n\n[MC_options]\n"
                                         "                 G2_gate = 1 2 -1.5000 2.2500\n"
                                         "            G2_component = 40 1,R1,R1,D12345678\n"
                                         "                 G3_gate = 1 1 0.0000 5.0000\n"
                                         "            G3_component = 16 0,X1,R1,T1\n"
                                         "                 G4_gate = 1 1 0.0000 5.0000\n"
                                         "            G4_component = 16 0,R1,R1,R1\n");
  ReadFile(file);
  const o_gate& kindOutOfRange = MCGates[1];
  EXPECT_EQ(kindOutOfRange.set, 1);
  EXPECT_EQ(kindOutOfRange.mode, kGateNot);  // "D1234" is missing, but kind 0 does not use it
  EXPECT_EQ(kindOutOfRange.parameter.kind, 0);
  EXPECT_EQ(kindOutOfRange.parameter.rfFlag, 1);
  EXPECT_DOUBLE_EQ(kindOutOfRange.max, 2.25);
  EXPECT_EQ(kindOutOfRange.parameter.references[2].number, "1234");  // at most four digits
  EXPECT_EQ(kindOutOfRange.parameter.block, LineStripper());
  const o_gate& missingStop = MCGates[2];  // "T1" lies before the stripper: not found
  EXPECT_EQ(missingStop.mode, kGateOff);
  EXPECT_EQ(missingStop.parameter.stopBlock, LineStripper());
  EXPECT_EQ(MCGates[3].mode, kGateAnd);  // kind 16 whose blocks exist keeps its mode

  const auto written = documents_ / "written.zad";
  ASSERT_EQ(WriteSetupFile(written, kSetupModeDocument), 1);
  const std::string text = TemporaryFolder::ReadFile(written);
  EXPECT_NE(text.find("G2_gate = 1 2 -1.5000 2.2500"), std::string::npos);
  EXPECT_NE(text.find("G2_component = 0 1,R1,R1,R1"), std::string::npos);
  EXPECT_NE(text.find("G3_gate = 1 0 0.0000 5.0000"), std::string::npos);
  EXPECT_NE(text.find("G1_gate = 0 0 -100.0000 100.0000"), std::string::npos);
  EXPECT_NE(text.find("G1_component = 0 0,,,"), std::string::npos);
}

// The gates of a file without them name no block of the file read before: each takes the
// stripper, as the default gates do.
TEST_F(ToolSectionsTest, AFileWithoutGatesKeepsNoBlockNamesOfTheFileBefore) {
  ReadFile(documents_.WriteFile("named.zad",
                                "Version 10.0.10\n\n[MC_options]\n            G3_component = 16 0,X1,R1,T1\n"));
  ASSERT_EQ(MCGates[2].parameter.references[0].letter, 'X');
  ReadFile(documents_.WriteFile("none.zad", "Version 10.0.10\n\n[general]\n"));
  for (const o_gate& gate : MCGates) {
    for (const MCBlockReference& reference : gate.parameter.references) {
      EXPECT_EQ(reference.letter, 0);
      EXPECT_TRUE(reference.number.empty());
    }
    EXPECT_EQ(gate.parameter.block, LineStripper());
    EXPECT_EQ(gate.parameter.stopBlock, LineStripper());
  }
}

}  // namespace
