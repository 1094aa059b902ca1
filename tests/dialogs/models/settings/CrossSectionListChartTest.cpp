// Charts of cross-section lists: rows of the current mechanism, the evaporation-code headers,
// the titles, the header lines and marks, the excitation-energy mode.

#include <gtest/gtest.h>

#include "dialogs/models/settings/CrossSectionListChart.h"
#include "models/CSfile.h"
#include "physics/Globals.h"
#include "platform/win/ScriptedMessageBox.h"
#include "settings/MechanismOptions.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// Writes small cross-section lists to a temporary folder, reads them with CSfile and checks the
// chart built from them. In mode 1 a cell holds a cross section, in mode 2 an excitation energy. A
// comment line of PACE4 or GEMINI with six readable numbers adds a compound nucleus, which changes
// the title, the header lines, the marked nucleus and the frame. The mechanism options decide
// which tagged rows count, so they are reset around each test.
class CrossSectionListChartTest : public testing::Test {
 protected:
  void SetUp() override { ResetMechanismOptions(); }
  void TearDown() override {
    ResetMechanismOptions();
    ResetStartupNuclides();
  }

  // The file read as the chart reads it.
  CSfile& Read(const std::string& text, int mode) {
    // The path is kept because tests pass it to the chart and compare it with a message caption.
    path = folder.WriteFile("list.cs", text).string();
    // A new list for each file, since loops call Read repeatedly and rows of the previous case
    // must not stay. The returned reference is this one member, so the next call replaces its
    // content.
    list = CSfile();
    list.SetFileName(path);
    list.Read(mode);
    return list;
  }

  TemporaryFolder folder;
  std::string path;
  CSfile list;
};

TEST_F(CrossSectionListChartTest, HeaderFieldsOfBothCodesFromTheSamePosition) {
  // Both marks are followed by the numbers from the seventh character on: "!PACE4" plus a blank is
  // as long as "!Gemini". The first case also has a comment line in front, and the second
  // separates its numbers with commas inside brackets.
  const struct {
    const char* comment;
    bool gemini;
  } cases[] = {{"! run\n!PACE4 50 62 45.5 600 2 35.0\n", false}, {"!Gemini (50, 62, 45.5, 600, 2, 35)\n", true}};
  for (const auto& c : cases) {
    const auto header = FindEvaporationCodeHeader(c.comment);
    ASSERT_TRUE(header) << c.comment;
    EXPECT_EQ(header->gemini, c.gemini);
    EXPECT_EQ(header->Z, 50);
    EXPECT_EQ(header->N, 62);
    EXPECT_DOUBLE_EQ(header->excitation, 45.5);
    EXPECT_DOUBLE_EQ(header->formationCrossSection, 600);
    EXPECT_EQ(header->mode, 2);
    EXPECT_DOUBLE_EQ(header->maxSpin, 35);
  }
  // Neither line counts: the marks are not written exactly as above, and only two of the six
  // numbers are there.
  EXPECT_FALSE(FindEvaporationCodeHeader("!PACE 50 62\n!gemini 1 2"));
}

TEST_F(CrossSectionListChartTest, RowsByTagAndTitles) {
  // A null title means that no chart is expected. Rows tagged R1 do not belong to the mechanism
  // set after the reset, while the R0 row does.
  const struct {
    const char* name;
    const char* text;
    int mode;
    std::size_t cells;
    const char* title;
  } cases[] = {
      {"no tags: every row under the current mechanism", "20 28 5\n21 28 3\n", 1, 2, "Cross-sections"},
      {"rows of another tag only", "20 28 5 0 R1\n21 28 3 0 R1\n", 1, 0, nullptr},
      {"PACE4 result", "!PACE4 50 62 45.5 600 1 35\n49 60 5\n", 1, 1, "Cross-sections (PACE4)"},
      {"GEMINI energies", "!Gemini 50 62 45.5 600 1 35\n49 60 5 0 R0 10 20\n", 2, 1, "Excitation energy (GEMINI)"},
      {"an empty file", "", 1, 0, nullptr},
  };
  for (const auto& c : cases) {
    const auto chart = BuildCrossSectionListChart(Read(c.text, c.mode), c.mode, path, false, 0);
    // The presence of a chart is asserted first, as there is nothing further to compare when none
    // was built.
    ASSERT_EQ(chart.has_value(), c.title != nullptr) << c.name;
    if (!chart) continue;
    EXPECT_EQ(chart->cells.size(), c.cells) << c.name;
    EXPECT_EQ(chart->title, c.title) << c.name;
  }
}

TEST_F(CrossSectionListChartTest, CompoundNucleusHeaderMarksAndFrame) {
  const auto chart =
      BuildCrossSectionListChart(Read("!PACE4 50 62 45.5 600 2 35\n48 58 5\n49 60 2\n", 1), 1, path, true, 0);
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->header[0], "EVAPORATION  -  Compound nucleus $112$Sn;   Mode 2");
  EXPECT_EQ(chart->header[1], "Excitation energy 45.5 MeV;   Max.compound nucleus spin 35.0 hbar");
  EXPECT_EQ(chart->header[2], "Compound nucleus formation cross section: 6.00e+02 mb");
  // N comes before Z here, unlike in the file, where Z is the first column.
  EXPECT_EQ(chart->markedNZ, (std::array<int, 2>{62, 50}));
  // Rows get a margin of 0.6 and the compound nucleus one of 1.1: 58 - 0.6 = 57.4, 62 + 1.1 = 63.1
  // and 50 + 1.1 = 51.1. The rows alone would end at N 60.6 and Z 49.6.
  EXPECT_DOUBLE_EQ(chart->nMin, 57.4);
  EXPECT_DOUBLE_EQ(chart->nMax, 63.1) << "the compound nucleus widens the frame";
  EXPECT_DOUBLE_EQ(chart->zMax, 51.1);
}

// A header whose numbers no nucleus of the chart has is named in a message and left out: the
// chart of the rows is drawn without a compound nucleus.
TEST_F(CrossSectionListChartTest, HeaderOfNoChartNucleusIsToldAndLeftOut) {
  // The cases are numbers at the limit of int, where Z + N would overflow, an energy too large for
  // a double, a negative Z, a decimal comma, a unit glued to its number, and five numbers instead
  // of six.
  for (const char* header : {"!PACE4 2147483647 62 45.5 600 2 35", "!Gemini 50 2147483647 45 600 1 0",
                             "!PACE4 50 62 1e999 600 2 35", "!PACE4 -3 62 45.5 600 2 35",
                             "!PACE4 50 62 45,5 600 2 35", "!PACE4 50 62 45.5MeV 600 2 35", "!PACE4 50 62 45.5 600 2"}) {
    // Created anew for each header, so that the count of one message holds for that header alone.
    win::ScriptedMessageBox messages;
    const auto chart = BuildCrossSectionListChart(Read(std::string(header) + "\n48 58 5\n", 1), 1, path, true, 0);
    ASSERT_TRUE(chart) << header;
    EXPECT_EQ(chart->cells.size(), 1u);
    EXPECT_EQ(chart->title, "Cross-sections") << header;
    // The single row gives 48 + 0.6 = 48.6; a compound nucleus of Z 50 would have raised it to
    // 51.1.
    EXPECT_DOUBLE_EQ(chart->zMax, 48.6) << "the frame holds the rows only";
    ASSERT_EQ(messages.Messages().size(), 1u) << header;
    EXPECT_EQ(messages.Messages()[0].caption, path);
    // Cutting seven characters removes the mark, so the message has to quote the numbers as they
    // stand in the file.
    EXPECT_NE(messages.Messages()[0].text.find(std::string(header).substr(7)), std::string::npos)
        << messages.Messages()[0].text;
  }
}

TEST_F(CrossSectionListChartTest, PlainFileNamesItselfAndMarksTheProjectile) {
  GlobalProjectile.SetNuclide(20, 28, 20);
  const auto chart = BuildCrossSectionListChart(Read("! first line\n!! second line\n! third\n20 28 5\n", 1), 1, path, true, 0);
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->header[0], "input file: \"list\"");
  // The file name takes the first of the three lines, so only two comments fit and the third is
  // dropped. Leading exclamation marks are removed, one or two alike, but the blank after them
  // stays.
  EXPECT_EQ(chart->header[1], " first line");
  EXPECT_EQ(chart->header[2], " second line");
  EXPECT_EQ(chart->markedNZ, (std::array<int, 2>{28, 20}));
}

TEST_F(CrossSectionListChartTest, ExcitationModeWithoutExtraValuesGivesMeanZero) {
  // The row lacks the two extra columns that mode 2 reads, as "10 20" in the GEMINI case above. It
  // is kept as a cell of value 0 instead of being dropped.
  const auto chart = BuildCrossSectionListChart(Read("20 28 5\n", 2), 2, path, false, 0);
  ASSERT_TRUE(chart);
  ASSERT_EQ(chart->cells.size(), 1u);
  EXPECT_EQ(chart->cells[0].value, 0);
  EXPECT_EQ(chart->valueUnit, "MeV");
}

}  // namespace
