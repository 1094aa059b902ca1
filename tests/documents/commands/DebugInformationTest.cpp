// The debug information rows of the blocks after a calculation.

#include "documents/commands/DebugInformation.h"

#include <gtest/gtest.h>

#include "separator/Block.h"
#include "separator/BlockFactory.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "tests/separator/LineTestSupport.h"

namespace {

class DebugInformationTest : public FreshLine {};

TEST_F(DebugInformationTest, RowsFollowTheHeaderColumns) {
  BLOCK* dipole = CreateBlock(kBlockDipole, "D1", nullptr);
  dipole->Statistics()[3] = {990.0, 1000.0, 1020.0};  // low half maximum, mean, high [MeV/c]
  dipole->GetComponentX().statistics[1] = {-3.0, 0.0, 5.0};
  dipole->GetComponentY().statistics[1] = {-1.0, 0.0, 1.0};
  dipole->CorrelationRecord() = {-4.0, 6.0, -2.0, 2.0, 980.0, 1030.0, 0.2, kNoRayValue};
  EXPECT_EQ(DebugInformationRow(*dipole),
            "| D1           |   10.00 |   20.00 |  4.00 |  1.00 |   980 |  1030 |  -4.0 |   6.0 "
            "| -2.00 |  2.00 | 2.00e-01 | 0.00e+00 |    -4.00 |     6.00 |     0.00 |     0.00 |");
}

TEST_F(DebugInformationTest, LongNamesGiveWayToTheValues) {
  BLOCK* drift = CreateBlock(kBlockDrift, "A_name_of_twenty_chars", nullptr);
  const std::string row = DebugInformationRow(*drift);
  EXPECT_EQ(row.substr(0, 16), "| A_name_of_twe|");
  EXPECT_EQ(row.size(), 166u);
}

TEST_F(DebugInformationTest, StripperAndAvailableBlocksEachHaveARow) {
  CreateBlock(kBlockDrift, "Q1", nullptr);
  CreateBlock(kBlockDrift, "Off", nullptr)->SetAvailable(false);
  CreateBlock(kBlockDipole, "D1", nullptr);
  const std::vector<std::string> lines = DebugInformationLines();
  ASSERT_EQ(lines.size(), 8u + 2 * 3 + 2);
  EXPECT_EQ(lines[3], std::string(166, '-'));
  EXPECT_EQ(lines.back(), std::string(166, '-'));
  std::vector<std::string> names;
  for (std::size_t i = 9; i + 2 < lines.size(); i += 2) names.push_back(lines[i].substr(2, 8));
  EXPECT_EQ(names, (std::vector<std::string>{"Stripper", "Q1      ", "D1      "}));
}

}  // namespace
