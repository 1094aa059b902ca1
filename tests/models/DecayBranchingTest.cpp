/*
 * Checks how a decay code is split into one or two named branches, how a stored ratio becomes the
 * share of the first branch, and how both end up in the text listing of an element. The listing
 * draws on the nuclide codes and on the global branching table.
 */
#include "models/DecayBranching.h"

#include <gtest/gtest.h>

#include "models/NuclideCodeTables.h"
#include "tests/models/HalfLifeTestSupport.h"

namespace {

class DecayBranching : public HalfLifeData {
 protected:
  // The branching table is global, so it is emptied on both sides of a test to keep stored ratios
  // from leaking.
  void SetUp() override {
    HalfLifeData::SetUp();
    BranchingRatioTable.Clear();
  }
  void TearDown() override {
    BranchingRatioTable.Clear();
    HalfLifeData::TearDown();
  }
};

TEST(DecayBranchNames, OneOrTwoBranchesByCode) {
  EXPECT_FALSE(DecayBranchesOf(5).HasTwo());
  EXPECT_EQ(DecayBranchesOf(6).first, "Alpha   ");
  EXPECT_EQ(DecayBranchesOf(6).second, "Beta +  ");
  EXPECT_EQ(DecayBranchesOf(18).second, "Beta + p");
  EXPECT_EQ(DecayBranchesOf(16).first, "Unknown ");
  EXPECT_EQ(DecayBranchesOf(-1).first, "Unbound ");
}

TEST(DecayBranchShares, MissingHalfAndLimited) {
  struct Case {
    double stored, share;
  };
  // Only the marker -777 gives equal shares; another negative value is clamped to 0.
  for (const Case& c : {Case{-777, 0.5}, Case{0.98, 0.98}, Case{1.3, 1.0}, Case{-0.2, 0.0}})
    EXPECT_DOUBLE_EQ(FirstBranchShare(c.stored), c.share) << c.stored;
}

// Tin: 112Sn stable with 0.97 % abundance (NUBASE2020), 125Sn beta-, 120Sn "unbound" and
// 130Sn not in the chart are left out; 107Sn listed as alpha and beta+ with 98 % alpha.
TEST_F(DecayBranching, TinListingInIncreasingMassNumber) {
  // The codes are set out of mass order on purpose, so the order of the rows comes from the
  // listing.
  SetIsoTableCode(Celement(50, 75), 3);
  SetIsoTableCode(Celement(50, 62), 1);
  SetIsoTableCode(Celement(50, 70), kCodeUnbound);
  SetIsoTableCode(Celement(50, 57), 6);
  // Mass number comes first here, then Z. The second branch gets the rest, 1 - 0.98 = 2 %.
  BranchingRatioTable.Store(107, 50, 0.98, -777);
  const std::vector<std::string> lines = ElementBranchListing(50);
  ASSERT_EQ(lines.size(), 6u + 3u + 5u);
  EXPECT_EQ(lines[1], "  Z=50  (Tin)");
  EXPECT_EQ(lines[6], "|107 | Alpha    |  98.00 | Beta +   |   2.00 | 1.740e+02 |...........|");  // 2.90 min
  EXPECT_EQ(lines[7].substr(0, 6), "|112 |");
  EXPECT_NE(lines[7].find("..  0.970..|"), std::string::npos) << lines[7];
  EXPECT_EQ(lines[8].substr(0, 46), "|125 | Beta -   |..100...|..........|........|");
  EXPECT_EQ(lines[9], std::string(70, '-'));
}

}  // namespace
