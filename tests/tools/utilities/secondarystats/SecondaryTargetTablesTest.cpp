// Statistics and the all-link table of fragment production in a secondary target, on small
// parent and daughter lists built here.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "physics/Creglage.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/separator/LineTestSupport.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/utilities/secondarystats/SecondaryTargetTables.h"
#include "transport/D2matrix.h"
#include "transport/records/Ccalc.h"

namespace {

// A fresh line: the records' result rows (and with them the mechanism column) exist.
class SecondaryTargetTables : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    ClearSecondaryTargetLists();
  }
  void TearDown() override {
    ClearSecondaryTargetLists();
    FreshLine::TearDown();
  }

  // 40Ar arriving at target 0 with 1e6 pps; 34S and 36S made of it, 32P made of nothing.
  void FillTargetZero() {
    SecondaryArrivals[0].MarkCalculated();
    P2calc& argon = SecondaryArrivals[0].Add(P2calc(Creglage(18, 22, 18), 0, 0));
    argon.rate = 1e6;
    argon.productCount = 2;
    P2calc& idle = SecondaryArrivals[0].Add(P2calc(Creglage(20, 20, 20), 0, 0));
    idle.rate = 5e5;
    D2calc& s34 = SecondaryProducts[0].Add(D2calc(16, 18));
    s34.AddParent(P2D(&argon, 50.25, 2.5, 1e3, 1.5));
    D2calc& s36 = SecondaryProducts[0].Add(D2calc(16, 20));
    s36.AddParent(P2D(&argon, 48, 3, 2e3, 0.25));
    SecondaryProducts[0].Add(D2calc(15, 17));
  }
};

TEST_F(SecondaryTargetTables, CountsEveryFigureOfTheTarget) {
  FillTargetZero();
  std::vector<int> percents;
  const SecondaryTargetStatistics s =
      CountSecondaryTargetStatistics(0, {}, [&percents](int percent) { percents.push_back(percent); });
  EXPECT_EQ(percents, (std::vector<int>{5, 10, 15, 20, 30, 50}));
  EXPECT_EQ(s.parents, 2);
  EXPECT_DOUBLE_EQ(*s.parentRate, 1.5e6);
  EXPECT_DOUBLE_EQ(*s.linkedParentRate, 1e6);
  EXPECT_EQ(s.daughters, 3);
  EXPECT_DOUBLE_EQ(*s.daughterRate, 3e3);
  EXPECT_EQ(s.links, 2);

  EXPECT_TRUE(s.calculated);

  // A target no calculation has reached has no figure; one reached with nothing above the
  // threshold counts 0.
  const SecondaryTargetStatistics notReached = CountSecondaryTargetStatistics(1);
  EXPECT_FALSE(notReached.calculated);
  EXPECT_FALSE(notReached.parents);
  EXPECT_FALSE(notReached.parentRate);
  EXPECT_FALSE(notReached.links);
  SecondaryArrivals[2].MarkCalculated();
  const SecondaryTargetStatistics empty = CountSecondaryTargetStatistics(2);
  EXPECT_TRUE(empty.calculated);
  EXPECT_EQ(empty.parents, 0);
  EXPECT_EQ(empty.parentRate, 0.0);
  EXPECT_EQ(empty.daughters, 0);
  EXPECT_EQ(empty.links, 0);
}

TEST_F(SecondaryTargetTables, EscLeavesTheRestUncounted) {
  FillTargetZero();
  int asked = 0;
  std::vector<int> percents;
  const SecondaryTargetStatistics s = CountSecondaryTargetStatistics(
      0, [&asked] { return ++asked == 2; }, [&percents](int percent) { percents.push_back(percent); });
  EXPECT_EQ(percents, (std::vector<int>{5, 10, 15})) << "the gauge stops where the run was broken off";
  EXPECT_EQ(s.parents, 2);
  EXPECT_TRUE(s.linkedParentRate);
  EXPECT_FALSE(s.daughters);
  EXPECT_FALSE(s.daughterRate);
  EXPECT_FALSE(s.links);
}

TEST_F(SecondaryTargetTables, AllLinksTableHasOneRowPerLink) {
  FillTargetZero();
  const std::string head = "N`\tDaugh.\tParent\tRea-n\tEnergy\tdEnergy\tP_Intens\tCS\tLinkInten\n";
  EXPECT_EQ(AllLinksTableText(SecondaryProducts[0], false, 2),
            head + "1\t34S\t40Ar\t0\t50.25\t2.50\t1.00e+06\t1.50e+00\t1.00e+03\n"
                   "2\t36S\t40Ar\t0\t48.00\t3.00\t1.00e+06\t2.50e-01\t2.00e+03\n");
  // Charge-state mode: the parent's own stage and "**" beyond it.
  const std::string withCharges = AllLinksTableText(SecondaryProducts[0], true, 2);
  EXPECT_EQ(withCharges.substr(0, withCharges.find('\n') + 1),
            "N`\tDaugh.\tParent\tQ0\tQ1\tRea-n\tEnergy\tdEnergy\tP_Intens\tCS\tLinkInten\n");
  EXPECT_NE(withCharges.find("1\t34S\t40Ar\t18+\t**\t0\t"), std::string::npos);
  // The gauge after each daughter: 1 of 2 links, 2 of 2, then the daughter without links.
  std::vector<int> percents;
  AllLinksTableText(SecondaryProducts[0], false, 2, [&percents](int percent) { percents.push_back(percent); });
  EXPECT_EQ(percents, (std::vector<int>{50, 100, 100}));
  // Daughters without links: the head line only.
  D2calcArray lonely;
  lonely.Add(D2calc(15, 17));
  EXPECT_EQ(AllLinksTableText(lonely, false, 1), head);
}

TEST_F(SecondaryTargetTables, TablePathIsInTheResultsFolder) {
  const std::string path = AllLinksTablePath(1);
  EXPECT_NE(path.find("results"), std::string::npos);
  EXPECT_EQ(path.substr(path.size() - 21), "all_links_target2.txt");
}

// 40Ar arrives twice, by mechanism 0 and by mechanism 2; with mechanism 2 current the
// fragment takes that parent's state and the table lists only that parent's daughters.
TEST_F(SecondaryTargetTables, ParentTablePrefersTheCurrentMechanism) {
  FillTargetZero();
  P2calc& second = SecondaryArrivals[0].Add(P2calc(Creglage(18, 22, 18), 2, 0));
  second.rate = 2e4;
  second.E0 = 60;
  second.dE0 = 1;
  SecondaryProducts[0].At(2).AddParent(P2D(&second, 30, 1, 10, 0.125));

  Ccalc fragment(18, 22);
  const std::string table = ParentLinkTableText(SecondaryProducts[0], fragment, 2);
  EXPECT_EQ(fragment.GetReactionMechanism(), 2);
  EXPECT_EQ(table.substr(0, table.find('\n')), "Fragment: 40Ar    (parent)18+ ");
  EXPECT_NE(table.find("for all 40Ar charge states and reactions = 3\n"), std::string::npos);
  EXPECT_NE(table.find("for concrete 40Ar ion+reaction = 1\n"), std::string::npos);
  EXPECT_NE(table.find("Intensity\t= 2.00e+04 pps\nBefore target: Energy = 60.00(+/-1.00) MeV/u\n"),
            std::string::npos);
  EXPECT_EQ(table.substr(table.find("\nN`")), "\nN`\tDaugh.\tCS\n1\t32P\t1.25e-01\n");

  // A mechanism nobody made: the first parent of any mechanism.
  Ccalc any(18, 22);
  const std::string first = ParentLinkTableText(SecondaryProducts[0], any, 5);
  EXPECT_EQ(any.GetReactionMechanism(), 0);
  EXPECT_EQ(first.substr(first.find("\nN`")), "\nN`\tDaugh.\tCS\n1\t34S\t1.50e+00\n2\t36S\t2.50e-01\n");

  Ccalc stranger(50, 70);
  EXPECT_EQ(ParentLinkTableText(SecondaryProducts[0], stranger, 0), "") << "an empty table file";
  EXPECT_EQ(std::filesystem::path(LinkTablePath(2, false, "40Ar")).filename(), "parent_40Ar_links_target3.txt");
}

TEST_F(SecondaryTargetTables, DaughterTableListsItsParents) {
  FillTargetZero();
  Ccalc sulphur(16, 18);
  const std::string table = DaughterLinkTableText(SecondaryProducts[0], sulphur, false, 1);
  EXPECT_EQ(table.substr(0, table.find('\n')), "Fragment: 34S    (daughter)");
  EXPECT_NE(table.find("Total Intensity\t= 1.00e+03 pps\nAverage CS\t= 1.50e+00 mb\n"), std::string::npos);
  EXPECT_NE(table.find("Number of parent links\t= 1\n\n"), std::string::npos);
  EXPECT_EQ(table.substr(table.find("N`")),
            "N`\tParent\tRea-n\tEnergy\tdEnergy\tP_Intens\tCS(mb)\tLinkInten\n"
            "1\t40Ar\t0\t50.25\t2.50\t1.00e+06\t1.50e+00\t1.00e+03\n");
  Ccalc stranger(50, 70);
  EXPECT_EQ(DaughterLinkTableText(SecondaryProducts[0], stranger, false, 1), "") << "an empty table file";
}

// The table replaces the file whole; a path that cannot be written says so under its own name
// and leaves nothing behind.
TEST_F(SecondaryTargetTables, TableFileIsWrittenWholeOrNotAtAll) {
  const TemporaryFolder folder;
  const std::string path = (folder / "results" / "all_links_target1.txt").string();
  ASSERT_TRUE(WriteLinkTableFile(path, "N`\tDaugh.\n"));
  std::ifstream written(path);
  std::stringstream text;
  text << written.rdbuf();
  EXPECT_EQ(text.str(), "N`\tDaugh.\n");

  win::ScriptedMessageBox messages;
  const std::string blocked = (folder / "results" / "all_links_target1.txt" / "below-a-file.txt").string();
  EXPECT_FALSE(WriteLinkTableFile(blocked, "x"));
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "Can't open file!\n" + blocked + "\nNot a directory");
  EXPECT_EQ(messages.Messages()[0].caption, blocked);
}

TEST(DaughterMatrix, OnlyFilledCellsWithTheirBinsAndRates) {
  D2matrix matrix(4, -10, 10, 90, 110);  // position [mm] by energy [MeV/u], 5 x 5 points
  matrix.SetCell(matrix.CellIndex(1, 2), 2.0);
  matrix.SetCell(matrix.CellIndex(4, 0), 1.0);
  matrix.SetCell(matrix.CellIndex(3, 3), -1.0);
  const DaughterMatrixCells cells = MatrixCells(matrix, 3.0);
  ASSERT_EQ(cells.value.size(), 2u);
  EXPECT_EQ(cells.value[0], 2.0);
  EXPECT_DOUBLE_EQ(cells.x[0], matrix.AxisX().GetBinX(1));
  EXPECT_DOUBLE_EQ(cells.y[0], matrix.AxisY().GetBinX(2));
  EXPECT_DOUBLE_EQ(cells.x[1], 10.0) << "the last position point";
  EXPECT_DOUBLE_EQ(cells.halfWidthX, 0.5 * 5.0);
  EXPECT_DOUBLE_EQ(cells.halfWidthY, 0.5 * 5.0);
  EXPECT_DOUBLE_EQ(cells.xLow, -15.0);
  EXPECT_DOUBLE_EQ(cells.yHigh, 115.0);

  D2calc orphan(17, 26);
  EXPECT_TRUE(BuildDaughterMatrixCells(orphan).value.empty()) << "no parent, no rate, no map";
}

}  // namespace
