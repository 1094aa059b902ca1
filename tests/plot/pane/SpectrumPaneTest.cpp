/*
 * Loads spectra from an in-memory reader into a pane and checks the ranges, channel widths and
 * counts it derives, and that a bad header, an empty grid or a failing row is refused. Further
 * tests go on from a loaded pane to its picture: which channels of a zoomed view are drawn and
 * summed, and what a closed contour selects. One test takes the opposite way, saving a grid to a
 * file and loading it into a second pane. The reader's public flags choose the reading path and
 * must be set before the load call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "documents/spectra/Spectrum.h"
#include "plot/pane/PlotPane.h"
#include "tests/plot/pane/PaneRendering.h"
#include "tests/support/TemporaryFolder.h"

namespace {

constexpr int kWidth = 600, kHeight = 400;

// A spectrum held in memory, read whole or row by row as the tool's files are.
class FixtureSpectrum : public SpectrumReader {
 public:
  FixtureSpectrum(SpectrumPaneHeader header, std::vector<short> counts)
      : header_(header), counts_(std::move(counts)) {}
  // The header is handed over even when the call reports failure, so the return value alone tells
  // the loader that it is unreadable.
  bool ReadHeader(SpectrumPaneHeader& header, SpectrumFileHeader&) override {
    header = header_;
    return headerReadable;
  }
  int DataKind() const override { return dataKind; }
  bool IsBinary() const override { return binary; }
  bool ReadsWholeFile() const override { return whole; }
  int ReadWholeFile(std::vector<short>& counts) override {
    // Copies into the caller's storage without resizing it, so the vector must already hold at
    // least as many elements as the fixture.
    std::copy(counts_.begin(), counts_.end(), counts.begin());
    return 0;
  }
  // Both row readers deliver the same data and differ only in the counter they raise, which is how
  // a test sees which one the loader chose.
  int ReadBinaryRow(int row, short* counts) override { return ReadRow(row, counts, binaryRows); }
  int ReadTextRow(int row, short* counts) override { return ReadRow(row, counts, textRows); }
  int ReadFloats(std::vector<float>& values) override {
    values.assign(counts_.begin(), counts_.end());
    return static_cast<int>(values.size());
  }
  void Close() override { closed = true; }

  bool headerReadable = true;
  int dataKind = kSpectrumDataPlain;
  bool binary = false, whole = true, closed = false;
  // No row has the number -1, so by default no row fails.
  int failingRow = -1;
  int binaryRows = 0, textRows = 0;

 private:
  // Counts the call before it can fail, so a failing row is counted too. Success returns the
  // number of columns, failure -1. Rows lie one after another: with 4 columns, row 2 starts at
  // element 8.
  int ReadRow(int row, short* counts, int& calls) {
    ++calls;
    if (row == failingRow) return -1;
    std::copy_n(counts_.begin() + row * header_.columns, header_.columns, counts);
    return header_.columns;
  }
  SpectrumPaneHeader header_;
  std::vector<short> counts_;
};

// The bounds 0 and 255 are channel centres, giving a width of 255 / 255 = 1. The outer channels
// end at -0.5 and 255.5, and one more channel of margin gives -1.5 and 256.5.
TEST(SpectrumPane, SquareSpectrumGetsUnitChannelsAndRangesAroundThem) {
  FixtureSpectrum spectrum({256, 256, 0, 255, 0, 255}, std::vector<short>(256 * 256, 1));
  TMyPlot pane(nullptr);
  ASSERT_TRUE(pane.LoadSpectrum2D(spectrum));
  EXPECT_EQ(pane.kind, kPaneSpectrum2D);
  EXPECT_EQ(pane.channelWidthX, 1);
  EXPECT_EQ(pane.channelWidthY, 1);
  EXPECT_EQ(pane.xMin, -1.5);
  EXPECT_EQ(pane.xMax, 256.5);
  EXPECT_EQ(pane.yMin, -1.5);
  EXPECT_EQ(pane.yMax, 256.5);
  EXPECT_EQ(pane.channelCount, 256 * 256);
  EXPECT_TRUE(spectrum.closed);
}

// Here the bounds are the outer edges, so the width divides by the number of channels: 8 / 4 = 2
// in x and 1 / 2 = 0.5 in y.
TEST(SpectrumPane, EdgeBoundedDataKindSpansTheBoundsExactly) {
  FixtureSpectrum spectrum({4, 2, 0, 8, 0, 1}, std::vector<short>(8, 1));
  spectrum.dataKind = kSpectrumDataEdges;
  TMyPlot pane(nullptr);
  ASSERT_TRUE(pane.LoadSpectrum2D(spectrum));
  EXPECT_EQ(pane.channelWidthX, 2);
  EXPECT_EQ(pane.channelWidthY, 0.5);
}

TEST(SpectrumPane, RowsAreReadByTheReaderOfTheFileKind) {
  std::vector<short> counts(12);
  // Every channel holds its own index, so a swapped or shifted row would show in the final
  // comparison.
  for (int i = 0; i < 12; ++i) counts[static_cast<std::size_t>(i)] = static_cast<short>(i);
  FixtureSpectrum spectrum({4, 3, 0, 3, 0, 2}, counts);
  spectrum.whole = false;
  spectrum.binary = true;
  TMyPlot pane(nullptr);
  ASSERT_TRUE(pane.LoadSpectrum2D(spectrum));
  EXPECT_EQ(spectrum.binaryRows, 3);
  EXPECT_EQ(spectrum.textRows, 0);
  EXPECT_EQ(pane.channels16, counts);
}

struct BrokenCase {
  const char* name;
  SpectrumPaneHeader header;
  bool headerReadable;
  int failingRow;
};

// Each case breaks one thing. The unreadable header still has valid sizes, so only its return
// value can stop the load, and the failing row is the third of four, after two have been read.
const BrokenCase kBrokenCases[] = {
    {"unreadableHeader", {4, 4, 0, 3, 0, 3}, false, -1},
    {"noChannels", {0, 4, 0, 3, 0, 3}, true, -1},
    {"rowFails", {4, 4, 0, 3, 0, 3}, true, 2},
};

class BrokenSpectrumTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSpectrumTest, LoaderReportsTheFailure) {
  const BrokenCase& c = GetParam();
  FixtureSpectrum spectrum(c.header, std::vector<short>(16, 1));
  spectrum.headerReadable = c.headerReadable;
  spectrum.failingRow = c.failingRow;
  // A failing row needs reading row by row, because ReadWholeFile does not look at failingRow.
  spectrum.whole = c.failingRow < 0;
  TMyPlot pane(nullptr);
  EXPECT_FALSE(pane.LoadSpectrum2D(spectrum));
}

INSTANTIATE_TEST_SUITE_P(SpectrumPane, BrokenSpectrumTest, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Five channels from 10 to 14 have a width of 1, and x extends half a channel beyond the outer
// centres, to 9.5 and 14.5, without the extra margin of the two-dimensional case.
TEST(SpectrumPane, OneDimensionalSpectrumWithZeroGetsTheLowerBoundTenth) {
  FixtureSpectrum spectrum({5, 1, 10, 14, 0, 0}, {0, 3, 100, 7, 1});
  TMyPlot pane(nullptr);
  ASSERT_TRUE(pane.LoadSpectrum1D(spectrum));
  EXPECT_EQ(pane.kind, kPaneSpectrum1D);
  ASSERT_EQ(pane.curves.size(), 1u);
  EXPECT_EQ(pane.curves[0].curve->GetValue(2), 100);
  EXPECT_EQ(pane.curves[0].name, " ");
  EXPECT_EQ(pane.yMin, 0.1);
  EXPECT_EQ(pane.xMin, 9.5);
  EXPECT_EQ(pane.xMax, 14.5);
}

// A 4 x 4 spectrum of channels 0 to 3 zoomed to x from 0.8 to 3.5: channel column 1, which
// spans 0.5 to 1.5, is only partly shown.
class ZoomedSpectrumTest : public ::testing::Test {
 protected:
  ZoomedSpectrumTest() {
    std::vector<short> counts(16, 0);
    // Only row 2 has counts, and its three values differ so that the sum tells which columns took
    // part: 7 + 11 = 18 without column 1, 23 with it.
    counts[2 * 4 + 1] = 5;
    counts[2 * 4 + 2] = 7;
    counts[2 * 4 + 3] = 11;
    FixtureSpectrum spectrum({4, 4, 0, 3, 0, 3}, counts);
    // EXPECT is used because the ASSERT macros return from the function, which a constructor does
    // not allow.
    EXPECT_TRUE(pane_.LoadSpectrum2D(spectrum));
    pane_.zoomed = true;
    pane_.SetFrameAndRanges(0, 1000, 900, 0, 2, 0.8, 3.5, -0.5, 3.5, false, false, false);
    pane_.drawGrids = false;
    RenderPane(pane_, {kWidth, kHeight});  // places the plot rectangle
  }
  // Turns plot coordinates into the nearest pixel. Device y grows downwards, so its fraction is
  // taken from the bottom edge. It needs the plot rectangle of an earlier render.
  TPoint DeviceOf(double x, double y) const {
    const TRect& r = pane_.plotAreaDevice;
    return {static_cast<int>(r.left + r.Width() * pane_.scale.FractionX(x) + 0.5),
            static_cast<int>(r.bottom - (r.bottom - r.top) * pane_.scale.FractionY(y) + 0.5)};
  }
  TMyPlot pane_{nullptr};
};

TEST_F(ZoomedSpectrumTest, PartlyShownChannelIsNeitherDrawnNorSummed) {
  const QImage image = RenderPane(pane_, {kWidth, kHeight});
  // x = 1.1 lies inside the visible part of column 1, from 0.8 to 1.5, so a white pixel there
  // means the channel was left out and not that the point is off the plot.
  const TPoint partly = DeviceOf(1.1, 2), whole = DeviceOf(2, 2);
  EXPECT_TRUE(IsColor(image, partly.x, partly.y, TColor::White));
  EXPECT_FALSE(IsColor(image, whole.x, whole.y, TColor::White));

  const std::string drawn = DrawnText(pane_, {kWidth, kHeight});
  EXPECT_NE(drawn.find("SUMin window18"), std::string::npos) << drawn;
}

// What a fixture writer was given; the writer itself goes with the pane's call.
// A Monte Carlo grid written as a VEDR ASCII spectrum and read back by the spectrum pane.
TEST(SpectrumPane, GridIsSavedAsASpectrumFileThatReadsBackChannelForChannel) {
  TemporaryFolder folder;
  TMyPlot pane(nullptr);
  pane.kind = kPaneTransmissionMonteCarlo;
  pane.gridColumns = 3;
  pane.gridRows = 2;
  pane.channelCount = 6;
  pane.channels16 = {0, 1, 2, 3, 4, 5};
  pane.SetFrameAndRanges(0, 1000, 1000, 0, 2, -20.5, 20.5, -10, 10, false, false, false);
  const std::string path = (folder.Path() / "grid.spa").string();
  EXPECT_GT(pane.SaveGridAsSpectrum(path, false), 0);
  // Without the physical bounds the header counts channels from 0, so its upper bounds are the
  // last indices: 3 - 1 = 2 and 2 - 1 = 1.
  EXPECT_EQ(pane.spectrumFileHeader.xMax, 2);
  EXPECT_EQ(pane.spectrumFileHeader.yMax, 1);

  G_spectre spectrum(2, spectrum_form::k2dVedrAscii, kKindWord);
  spectrum.SetFileNameString(path);
  TMyPlot read(nullptr);
  ASSERT_TRUE(read.LoadSpectrum2D(*OpenSpectrumReader(spectrum)));
  EXPECT_EQ(read.spectrumColumns, 3);
  EXPECT_EQ(read.spectrumRows, 2);
  EXPECT_EQ(read.channels16, pane.channels16);

  // With the physical bounds the file's header carries the pane's ranges (as whole numbers).
  EXPECT_GT(pane.SaveGridAsSpectrum((folder.Path() / "grid.txt").string(), true), 0);
  EXPECT_EQ(pane.spectrumFileHeader.columns, 3);
  // The lower bound -20.5 becomes -20, so it is not rounded down to -21.
  EXPECT_EQ(pane.spectrumFileHeader.xMin, -20);
  EXPECT_EQ(pane.spectrumFileHeader.yMax, 10);
  // A folder that does not exist makes the save return a negative number, where a successful one
  // returns a positive number.
  EXPECT_LT(pane.SaveGridAsSpectrum((folder.Path() / "no folder" / "grid.spa").string(), true), 0);
}

}  // namespace

namespace {

// A 64 x 64 spectrum of two Gaussian blobs, alone and gated by a closed contour; with
// ORSO_TEST_TMP set the two pictures are saved there to be looked at.
TEST(SpectrumPanePicture, BlobsWithAndWithoutAContour) {
  std::vector<short> counts(64 * 64);
  for (int r = 0; r < 64; ++r)
    for (int c = 0; c < 64; ++c) {
      // The first blob peaks with 900 at column 20, row 30, with a standard deviation of 5
      // channels, as 2 * 5 * 5 = 50. The second is lower, narrower in x and longer in y, around
      // column 45, row 20. Their sum stays below 1200 and fits a short.
      const double a = 900 * std::exp(-((c - 20) * (c - 20) + (r - 30) * (r - 30)) / 50.0);
      const double b = 300 * std::exp(-((c - 45) * (c - 45) / 30.0 + (r - 20) * (r - 20) / 120.0));
      counts[static_cast<std::size_t>(r * 64 + c)] = static_cast<short>(a + b);
    }
  FixtureSpectrum spectrum({64, 64, 0, 63, 0, 63}, counts);
  TMyPlot pane(nullptr);
  ASSERT_TRUE(pane.LoadSpectrum2D(spectrum));
  pane.SetAxisTitles("X [channel]", "Y [channel]");
  const QImage plain = RenderPane(pane, {900, 600});
  // The contour reaches from x = 10 to 32 and y = 18 to 42, around the first blob only. The means
  // must therefore lie near 20 and 30; counts of the second blob at x = 45 would pull them away.
  pane.contour = std::make_unique<Contour>();
  for (const auto& [x, y] : {std::pair{10.0, 20.0}, {30.0, 18.0}, {32.0, 42.0}, {12.0, 40.0}})
    pane.contour->AddPoint(x, y, true);
  // The contour is closed before its statistics are computed, so that they are taken over a
  // finished region.
  pane.contour->closed = true;
  pane.ComputeContourStatistics();
  EXPECT_NEAR(pane.contour->statistics[Contour::kMeanX], 20, 0.5);
  EXPECT_NEAR(pane.contour->statistics[Contour::kMeanY], 30, 0.5);
  const QImage gated = RenderPane(pane, {900, 600});
  EXPECT_NE(plain, gated);
  if (const char* folder = std::getenv("ORSO_TEST_TMP")) {
    plain.save(QString(folder) + "/spectrum_pane.png");
    gated.save(QString(folder) + "/contour_pane.png");
  }
}

}  // namespace
