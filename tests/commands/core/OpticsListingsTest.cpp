// The optics listings on small lines: the matrix listing with slits and blocks behind a Faraday
// cup, the re-reading of linked COSY files with its status texts, the recalculation of the
// E-blocks with its change column.

#include <gtest/gtest.h>

#include <algorithm>

#include "commands/core/OpticsListings.h"
#include "separator/BlockMaterial.h"
#include "tests/commands/core/OpticsFitLine.h"
#include "physics/FormatText.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using OpticsListingsTest = OpticsFitTest;

const ListingHeading kHeading{"ORSO++ - test.zad", "14-12-2026  10:00:00"};

bool Contains(const OpticsListingLines& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// The second argument is the matrix column counted from 0, and column 4 is the narrow one. Zero is
// padded to the width of a number in its column, 12 characters normally and 5 in column 4, so that
// the rows stay aligned.
TEST(ListingMatrixElement, ZerosAndTheLengthColumn) {
  EXPECT_EQ(ListingMatrixElement(0, 0), "   0        ");
  EXPECT_EQ(ListingMatrixElement(0, 4), "  0  ");
  EXPECT_EQ(ListingMatrixElement(1, 4), "  1.0");
  EXPECT_EQ(ListingMatrixElement(-0.5, 1), "  -5.000e-01");
}

TEST_F(OpticsListingsTest, MatrixListingWithSlitsAndBlocksBehindTheCup) {
  Drift(1.0);
  // Zero length is what makes a drift print as slits; the recalculation test gets the same word
  // from an unnamed one. The name only serves to find the row.
  BLOCK_Drift* slits = Drift(0.0);
  slits->SetName("Slits", true);
  new BLOCK_FC(nullptr, nullptr);
  Quadrupole("Q_behind", 1.0);
  RecomputeLineOptics();
  const OpticsListingLines lines = FirstOrderMatrixListing("test.zad", beam_);
  EXPECT_EQ(lines[0], "FILE: test.zad;  First order matrix elements, Transport format [cm-mrad]");
  EXPECT_EQ(lines[1], std::string(160, '-'));
  // Block 1: a drift of 1 m; block line, detail, blank, five rows, hyphens.
  EXPECT_EQ(lines[4].substr(0, 14), " 1.  Block \"Dr");
  EXPECT_EQ(lines[5], "         #standard");
  // A row is one space followed by 12-character cells, so these 27 characters hold the first two
  // cells and the two leading spaces of the third.
  EXPECT_EQ(lines[7].substr(0, 27), "   +1.000e+00  +1.000e-01  ");  // (x|x') = 1 mm/mrad = 0.1 cm/mrad
  const auto slitLine = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& l) { return l.find("\"Slits\"") != std::string::npos; });
  ASSERT_NE(slitLine, lines.end());
  EXPECT_EQ(slitLine->substr(slitLine->size() - 16), "  --- SLITS --- ");
  EXPECT_EQ(*(slitLine + 1), std::string(160, '-'));  // no matrix lines
  // Unlike the walks of the fit, this listing goes on past the Faraday cup.
  EXPECT_TRUE(Contains(lines, "\"Q_behind\""));
  EXPECT_TRUE(Contains(lines, "   #multipole:  B0 = 1.000 kG;   Rapp = 5.00 cm;"));
}

TEST_F(OpticsListingsTest, LineWithoutLinksEndsWithTheCountsAlone) {
  Doublet();
  const LinkedMatricesUpdate update = UploadLinkedCosyMatrices(kHeading);
  ASSERT_GE(update.lines.size(), 3u);
  EXPECT_EQ(update.lines[1], kHeading.frameCaption);
  EXPECT_EQ(update.lines[5], "Block       Name        Number of Lines / Status          Filename");
  EXPECT_EQ(update.lines.back(), "Number of links: 0      Number of good links: 0");
  EXPECT_EQ(update.lines[update.lines.size() - 2], " ");
  EXPECT_EQ(update.lines[update.lines.size() - 3], std::string(87, '-'));  // the heading's, no closing one
  // Seven heading lines, one blank and the counts make nine. A closing row of hyphens appears only
  // when link rows were printed, as the next test shows.
  EXPECT_EQ(update.lines.size(), 9u);
}

TEST_F(OpticsListingsTest, BrokenLinksArePrintedWithTheirStatus) {
  TemporaryFolder folder;
  const std::string empty = folder.WriteFile("empty.cosy", "").string();
  // This path is never created, while the other file exists but is empty. The two cases must give
  // different status texts, and both count as links but not as good ones.
  const std::string missing = (folder / "missing.cosy").string();
  Drift(1.0)->SetCosyFile(missing.c_str());
  BLOCK_Drift* second = Drift(1.0);
  second->SetCosyFile(empty.c_str());
  const LinkedMatricesUpdate update = UploadLinkedCosyMatrices(kHeading);
  EXPECT_EQ(update.links, 2);
  EXPECT_EQ(update.goodLinks, 0);
  const std::string& first = update.lines[7];
  EXPECT_EQ(first.substr(0, 5), "Drift");
  EXPECT_EQ(first.substr(12, 1), "\"");
  EXPECT_EQ(first.substr(25, 24), "Link is broken! No file!");
  // The path is the last field, so everything from column 59 on is compared and its length does
  // not matter.
  EXPECT_EQ(first.substr(59), missing);
  EXPECT_EQ(update.lines[8].substr(25, 26), "No COSY lines! Wrong file?");
  EXPECT_EQ(update.lines[9], std::string(87, '-'));
  EXPECT_EQ(update.lines.back(), "Number of links: 2      Number of good links: 0");
}

TEST_F(OpticsListingsTest, RecalculationListsChangesAndTakesASmallSumAsOne) {
  BLOCK_Drift* drift = Drift(2.0);
  // Calculating the matrix beforehand means the recalculation finds the same values again, which
  // is what makes this row read "checked" and not "MODIFIED".
  drift->ComputeMatrix(true);
  BLOCK_Drift* zeroed = Drift(1.0);
  // The change is relative to the old element sum, and a sum of 0 cannot be a divisor. With 1 in
  // its place, a new sum of 8 would print as +700.000%.
  zeroed->OwnMatrix().Zero();  // element sum 0: taken as 1
  Drift(0.0);
  const EBlockRecalculation r = RecalculateEBlockMatrices(kHeading);
  // The zero-length drift counts as an optical block and as updated, but its matrix does not
  // change, so only the zeroed drift is modified.
  EXPECT_EQ(r.opticalBlocks, 3);
  EXPECT_EQ(r.updated, 3);
  EXPECT_EQ(r.modified, 1);
  const std::string& unchanged = r.lines[7];
  EXPECT_EQ(unchanged.substr(0, 12), "  1:  Drift ");
  EXPECT_EQ(unchanged.substr(40, 8), "standard");
  EXPECT_EQ(unchanged.substr(54, 10), "   checked");
  EXPECT_EQ(unchanged.size(), 91u);
  const std::string& changed = r.lines[8];
  EXPECT_EQ(changed.substr(54, 14), "== MODIFIED ==");
  // The new element sum against 1, in per cent.
  const double sum = zeroed->OwnMatrix().Sum();
  // The sum was read after the recalculation and is thus the new one. The length compared comes
  // from the formatted text itself, because the number of digits depends on the value.
  EXPECT_EQ(changed.substr(70, FormatText("%+.3f%%", 100.0 * (sum - 1)).size()), FormatText("%+.3f%%", 100.0 * (sum - 1)));
  EXPECT_EQ(r.lines[9].substr(40, 5), "SLITS");
  EXPECT_EQ(r.lines.back(), "Number of modified blocks: 1");
}

TEST_F(OpticsListingsTest, SettingsListingColumns) {
  Drift(1.0);
  BLOCK_Drift* slits = Drift(0.0);
  slits->SetName("Slits", true);
  BLOCK_Drift* q = Quadrupole("Q1", 4.0);
  q->GetComponent(0).angularAcceptanceInUse = true;
  RecomputeLineOptics();
  const OpticsListingLines lines = QuadsAndDipolesListing("test.zad");
  EXPECT_EQ(lines[0], "! FILE: test.zad");
  EXPECT_EQ(lines[2].substr(0, 7), " 1   2 ");
  EXPECT_EQ(lines[3].substr(4, 10), "Block name");
  // Finds a row by the name that starts at column 4. The size test comes first because substr
  // throws when its start lies beyond the end of a short line. Only the beginning of the name
  // field is compared, so no two names in the test may start alike.
  const auto row = [&](const std::string& name) {
    return *std::find_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.size() > 21 && l.substr(4, name.size()) == name; });
  };
  EXPECT_EQ(row("Slits").substr(48, 5), "SLITS");
  const std::string quad = row("Q1");
  // The slits take a number of their own, which makes the quadrupole the third row.
  EXPECT_EQ(quad.substr(0, 3), "3. ");
  // A quadrupole is a drift block with a multipole setting: column 21 gives the block type and
  // column 48 the setting, where slits print their own word.
  EXPECT_EQ(quad.substr(21, 5), "Drift");
  EXPECT_EQ(quad.substr(48, 9), "multipole");
  EXPECT_EQ(quad.substr(58, 8), "  +4.000");
  EXPECT_EQ(quad.substr(78, 4), "5.00");
  EXPECT_EQ(quad.substr(109, 2), "H-");
  EXPECT_EQ(lines.back().substr(0, 14), "! Columns 15-1");
}

}  // namespace
