#include "plot/pane/Contour.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TemporaryFolder.h"

namespace {

Contour Polygon(const std::vector<std::pair<double, double>>& points) {
  Contour contour;
  for (const auto& [x, y] : points) contour.AddPoint(x, y, true);
  return contour;
}

struct InsideCase {
  const char* name;
  std::vector<std::pair<double, double>> polygon;
  double x, y;
  bool inside;
};

const std::vector<std::pair<double, double>> kSquare{{0, 0}, {4, 0}, {4, 4}, {0, 4}};

const InsideCase kInsideCases[] = {
    {"noPointsNothingInside", {}, 0, 0, false},
    {"onePointItself", {{1, 2}}, 1, 2, true},
    {"onePointNeighbour", {{1, 2}}, 1, 2.5, false},
    {"squareOnBottomEdge", kSquare, 2, 0, true},
    {"squareOnVerticalEdge", kSquare, 0, 2, true},
    {"squareCentre", kSquare, 2, 2, true},
    {"squareRightOutside", kSquare, 5, 2, false},
    {"squareAbove", kSquare, 2, 5, false},
    {"lineThroughVertexOfTriangle", {{0, 0}, {1, 1}, {-1, 1}}, 0, 0.5, true},
    {"lineTouchingTurningVertexOfDiamond", {{0, 0}, {1, 1}, {2, 0}, {1, -1}}, 0, 1, false},
    {"diamondCentre", {{0, 0}, {1, 1}, {2, 0}, {1, -1}}, 1, 0.2, true},
};

class ContourInsideTest : public ::testing::TestWithParam<InsideCase> {};

TEST_P(ContourInsideTest, CrossingCountGatesThePoint) {
  const InsideCase& c = GetParam();
  EXPECT_EQ(Polygon(c.polygon).IsInside(c.x, c.y), c.inside);
}

INSTANTIATE_TEST_SUITE_P(Contour, ContourInsideTest, ::testing::ValuesIn(kInsideCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Contour, PointsBeyondTheNinetyNinthAreIgnoredAndAddingClearsStatistics) {
  Contour contour;
  contour.statistics[Contour::kSum] = 5;
  for (int i = 0; i < 120; ++i) contour.AddPoint(i, i, true);
  EXPECT_EQ(contour.GetCount(), Contour::kMaxPoints);
  EXPECT_EQ(contour.statistics[Contour::kSum], 0);
  EXPECT_EQ(contour.GetX(98), 98);
  EXPECT_EQ(contour.GetX(99), 0);
  EXPECT_FALSE(contour.IsPointInPlotUnits(99));
  contour.statistics[Contour::kSum] = 5;
  contour.SetPoint(3, -1, -2, false);
  EXPECT_EQ(contour.GetY(3), -2);
  EXPECT_FALSE(contour.IsPointInPlotUnits(3));
  EXPECT_EQ(contour.statistics[Contour::kSum], 5);
}

TEST(Contour, CopyIsSavedOnlyWhenTheSourceHasAFileTitle) {
  TemporaryFolder folder;
  Contour drawn = Polygon(kSquare);
  drawn.closed = true;
  drawn.statistics[Contour::kSum] = 3;
  const Contour copy(drawn);
  EXPECT_FALSE(copy.saved);
  EXPECT_TRUE(copy.closed);
  EXPECT_EQ(copy.GetCount(), 4);
  EXPECT_EQ(copy.statistics[Contour::kSum], 0);
  ASSERT_EQ(drawn.WriteFile((folder / "gate.contour").c_str(), nullptr), 1);
  const Contour savedCopy(drawn);
  EXPECT_TRUE(savedCopy.saved);
  EXPECT_EQ(savedCopy.GetFileTitle(), "gate");
}

TEST(ContourFile, WriterGivesTheExactBytes) {
  TemporaryFolder folder;
  Contour contour = Polygon({{12.5, -3}, {1e-05, 100}});
  const std::string comment = "A";
  const auto path = folder / "two.contour";
  ASSERT_EQ(contour.WriteFile(path.c_str(), &comment), 1);
  EXPECT_EQ(TemporaryFolder::ReadFile(path),
            "!A\r\n12.5       -3        \r\n1e-05      100       ");
  EXPECT_TRUE(contour.saved);
  EXPECT_EQ(contour.GetFileTitle(), "two");
}

TEST(ContourFile, CommentLinesGetTheirMarkAndLineEnds) {
  const Contour contour;
  std::string comment = "A\r\nB";
  EXPECT_EQ(contour.FileText(&comment), "!A\r\r\n!B\r\n");
  comment = "!x\n\nB";
  EXPECT_EQ(contour.FileText(&comment), "!x\r\n\r\n!B\r\n");
}

TEST(ContourFile, ReaderTakesOnlyRowsWithTwoNumbers) {
  TemporaryFolder folder;
  const auto path = folder.WriteFile("rows.contour", "1,2\r\n(3 4)\r\n5\r\n7 x\r\n-777 1\r\n\r\n");
  const Contour contour(path.c_str(), nullptr);
  ASSERT_EQ(contour.GetCount(), 2);
  EXPECT_EQ(contour.GetX(0), 1);
  EXPECT_EQ(contour.GetY(0), 2);
  EXPECT_EQ(contour.GetX(1), 3);
  EXPECT_EQ(contour.GetY(1), 4);
  EXPECT_TRUE(contour.IsPointInPlotUnits(1));
  EXPECT_TRUE(contour.closed);
  EXPECT_TRUE(contour.saved);
  EXPECT_EQ(contour.GetFileTitle(), "rows");
}

struct ReadCountCase {
  const char* name;
  int rows;
  int points;
  bool closed;
};

const ReadCountCase kReadCountCases[] = {
    {"oneRowIsNotClosed", 1, 1, false},
    {"twoRowsClose", 2, 2, true},
    {"rowsAfterTheNinetyNinthIgnored", 150, 99, true},
};

class ContourReadCountTest : public ::testing::TestWithParam<ReadCountCase> {};

TEST_P(ContourReadCountTest, RowsGivePoints) {
  const ReadCountCase& c = GetParam();
  TemporaryFolder folder;
  std::string text;
  for (int i = 0; i < c.rows; ++i) text += std::to_string(i) + " " + std::to_string(2 * i) + "\r\n";
  const auto path = folder.WriteFile("rows.contour", text);
  const Contour contour(path.c_str(), nullptr);
  EXPECT_EQ(contour.GetCount(), c.points);
  EXPECT_EQ(contour.closed, c.closed);
}

INSTANTIATE_TEST_SUITE_P(ContourFile, ContourReadCountTest, ::testing::ValuesIn(kReadCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContourFile, BrokenOrMissingFilesGiveNoPoints) {
  TemporaryFolder folder;
  EXPECT_EQ(Contour(nullptr, nullptr).GetCount(), Contour::kNoPath);
  EXPECT_EQ(Contour((folder / "absent.contour").c_str(), nullptr).GetCount(), Contour::kFileError);
  std::string comment;
  const auto commentsOnly = folder.WriteFile("c.contour", "!only\r\n!comments\r\n");
  const Contour empty(commentsOnly.c_str(), &comment);
  EXPECT_EQ(empty.GetCount(), 0);
  EXPECT_FALSE(empty.closed);
  const auto binary = folder.WriteFile("b.contour", std::string("\x01\xff\0zz\n", 6));
  EXPECT_EQ(Contour(binary.c_str(), nullptr).GetCount(), 0);
}

TEST(ContourFile, LongLinesAreReadInPieces) {
  TemporaryFolder folder;
  std::string text(1500, ' ');
  text.append("1 2\r\n3 4");
  const auto path = folder.WriteFile("long.contour", text);
  const Contour contour(path.c_str(), nullptr);
  ASSERT_EQ(contour.GetCount(), 2);
  EXPECT_EQ(contour.GetX(0), 1);
  EXPECT_EQ(contour.GetY(1), 4);
}

TEST(ContourFile, WrittenFileReadsBackWithCommentAndPoints) {
  TemporaryFolder folder;
  Contour contour = Polygon({{1.234567, -2.5e-7}, {300000.4, 7}, {0, 0}});
  const std::string comment = "first line\r\nsecond line";
  const auto path = folder / "back.contour";
  ASSERT_EQ(contour.WriteFile(path.c_str(), &comment), 1);
  std::string read = " ";
  const Contour back(path.c_str(), &read);
  // The reader ends every line with CR LF and blanks the last two line-end characters.
  EXPECT_EQ(read, " first line\r\nsecond line  ");
  ASSERT_EQ(back.GetCount(), 3);
  EXPECT_NEAR(back.GetX(0), 1.2346, 1e-12);
  EXPECT_NEAR(back.GetY(0), -2.5e-7, 1e-20);
  EXPECT_NEAR(back.GetX(1), 300000, 1e-9);
  EXPECT_TRUE(back.closed);
  EXPECT_TRUE(back.saved);
}

TEST(ContourFile, FailedWriteLeavesTheOldFileAndStaysUnsaved) {
  TemporaryFolder folder;
  Contour contour = Polygon(kSquare);
  EXPECT_EQ(contour.WriteFile(nullptr, nullptr), Contour::kNoPath);
  const auto intoMissingFolder = folder / "none" / "x.contour";
  EXPECT_EQ(contour.WriteFile(intoMissingFolder.c_str(), nullptr), Contour::kFileError);
  EXPECT_FALSE(contour.saved);
  EXPECT_FALSE(contour.GetFileTitle().has_value());
  EXPECT_FALSE(std::filesystem::exists(intoMissingFolder));
  // A folder in the file's place cannot be replaced: nothing half-written appears beside it.
  std::filesystem::create_directory(folder / "taken.contour");
  EXPECT_EQ(contour.WriteFile((folder / "taken.contour").c_str(), nullptr), Contour::kFileError);
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.Path())) ++entries;
  EXPECT_EQ(entries, 1);
}

}  // namespace
