/*
 * Runs the whole peak search on synthetic spectra written to a temporary folder and compares the
 * result table, the model and the reported counts with the shapes that went in. A spectrum file is
 * written, its header is read into the shared current spectrum, and RunPeakSearch then works from
 * that state and the shared settings, so both must be set before the call. Other tests skip the
 * files: they fill a PeakSearch by hand and call its window, joining and judging steps directly.
 * Spectra that cannot be searched and files that cannot be written are checked by result code,
 * message and the absence of a result table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <sstream>
#include <vector>

#include "documents/spectra/SpectrumFiles.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/documents/spectra/SyntheticSpectra.h"
#include "tests/support/ParamCases.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/utilities/peaksearch/PeakSearch.h"

namespace {

using namespace spectrum_form;

// One row of a two-dimensional result table.
struct TableRow {
  int n = 0, nb = 0;
  double area = 0, maximum = 0, xMean = 0, yMean = 0, sigmaX = 0, sigmaY = 0;
};

// Reads the rows back sorted by y, then by x, so that tests can compare them by index whatever
// order the search wrote them in. Equal yMean values fall back to xMean.
std::vector<TableRow> ReadTable2D(const std::filesystem::path& file) {
  std::istringstream text(TemporaryFolder::ReadFile(file));
  std::string line;
  // The first line holds the column titles and is dropped.
  std::getline(text, line);
  std::vector<TableRow> rows;
  while (std::getline(text, line)) {
    TableRow r;
    char name[8] = {};
    int good = 0;
    // Eight conversions reach nb, the last column that TableRow keeps. Whatever follows it need
    // not match, and a line with fewer values is left out, which a test notices as a wrong row
    // count.
    if (std::sscanf(line.c_str(), "%d,%lf,%lf,%lf,%lf,%lf,%lf,%d,  %1s  %d", &r.n, &r.area, &r.maximum,
                    &r.xMean, &r.yMean, &r.sigmaX, &r.sigmaY, &r.nb, name, &good) >= 8)
      rows.push_back(r);
  }
  std::sort(rows.begin(), rows.end(), [](const TableRow& a, const TableRow& b) {
    return a.yMean != b.yMean ? a.yMean < b.yMean : a.xMean < b.xMean;
  });
  return rows;
}

class PeakSearchTest : public ::testing::Test {
 protected:
  // The settings and the current spectrum are shared state that outlives a test, so both are put
  // back before each one. The width of 3 is the sigma of the Gaussians that most tests here put
  // in.
  void SetUp() override {
    ResetCurrentSpectrum();
    CurrentBiSettings() = BiSettings{};
    CurrentBiSettings().xsigma = 3;
    CurrentBiSettings().ysigma = 3;
    // Above the structures that the cut smoothing kernels raise on a flat background at the
    // ends of the rows (areas up to about 250 on a background of 1).
    CurrentBiSettings().level = 300;
  }

  // Writes the spectrum, reads its header as the dialog does and runs the search.
  int Search(int dimension, int form, int nx, int ny, const std::vector<float>& contents,
             int outputForm = -1) {
    // Returns what RunPeakSearch returns, 1 for a completed search, or -100 if the input could not
    // be written and -101 if its header could not be read. Without an outputForm no model is asked
    // for: the flag goes in as 0 and the output merely takes the input's form.
    input_ = std::make_unique<G_spectre>(dimension, 0, kKindWord);
    input_->SetForm(form);
    input_->SetFileNameString((folder_ / "input").string());
    if (!WriteSyntheticSpectrum(input_->GetFileNameString(), dimension, form, nx, ny, contents)) return -100;
    CurrentSpectrumState& current = CurrentSpectrum();
    // The header fills the current range and header that the search relies on, so it has to be
    // read before RunPeakSearch. The file is closed again before the search gets the object.
    if (input_->SetHandle(ReadSpectrumHeader(*input_, current.range, current.header)) < 0) return -101;
    input_->CloseFile();
    output_ = std::make_unique<G_spectre>(dimension, 0, kKindWord);
    output_->SetForm(outputForm < 0 ? form : outputForm);
    output_->SetFileNameString(modelPath_.string());
    outputFlag_ = outputForm >= 0 ? 1 : 0;
    // Emptied for each run, so that counts_.back() is the last report of this search and not of an
    // earlier one.
    counts_.clear();
    return RunPeakSearch(nullptr, *input_, *output_, result_.string(), outputFlag_, model_, nullptr,
                         [this](const PeakSearchCounts& c) { counts_.push_back(c); });
  }

  // The same for a spectrum file of the given text.
  int SearchText(int dimension, int form, const std::string& text) {
    // No model and no count reports are asked for here, so counts_ stays as it was and a test
    // using this helper can check only the result code, the files and the messages.
    input_ = std::make_unique<G_spectre>(dimension, 0, kKindWord);
    input_->SetForm(form);
    input_->SetFileNameString(folder_.WriteFile("input", text).string());
    CurrentSpectrumState& current = CurrentSpectrum();
    if (input_->SetHandle(ReadSpectrumHeader(*input_, current.range, current.header)) < 0) return -101;
    input_->CloseFile();
    output_ = std::make_unique<G_spectre>(dimension, 0, kKindWord);
    outputFlag_ = 0;
    return RunPeakSearch(nullptr, *input_, *output_, result_.string(), outputFlag_, model_, nullptr, nullptr);
  }

  // Members are initialised in the order they are declared: folder_ must stay ahead of the two
  // paths built from it. Tests may reassign result_ and modelPath_ before calling Search, which
  // reads them at the call.
  TemporaryFolder folder_;
  std::filesystem::path result_ = folder_ / "input.bir";
  std::filesystem::path modelPath_ = folder_ / "model";
  std::unique_ptr<G_spectre> input_, output_;
  // Goes into the search as the wish for a model and comes back changed: it stays 1 after a model
  // was written and is 0 after writing failed.
  int outputFlag_ = 0;
  std::unique_ptr<distribution2> model_;
  std::vector<PeakSearchCounts> counts_;
  win::ScriptedMessageBox messages_;
};

// Six Gaussians of sigma 3 channels on a background of 1 count: every peak is found at its
// centre (within 0.25 channel) with its volume 2 pi A sx sy (within 5 %).
const std::vector<GaussianPeak> kSixPeaks = {
    {20, 20, 3, 3, 400}, {60, 22, 3, 3, 150}, {100, 25, 3, 3, 900},
    {30, 70, 3, 3, 300}, {75, 80, 3, 3, 600}, {95, 100, 3, 3, 250}};

class TwoDimensionalSearch : public PeakSearchTest, public ::testing::WithParamInterface<int> {};

TEST_P(TwoDimensionalSearch, FindsEveryPeakAtItsCentreWithItsVolume) {
  const int form = GetParam();
  auto contents = GaussianMatrix(128, 120, kSixPeaks, 1);
  // Whole counts are searched in every form; rounding moves a channel by at most 0.5.
  for (float& c : contents) c = std::round(c);
  ASSERT_EQ(Search(2, form, 128, 120, contents), 1);
  const auto rows = ReadTable2D(result_);
  ASSERT_EQ(rows.size(), kSixPeaks.size()) << TemporaryFolder::ReadFile(result_);
  // The macro form keeps bin edges: its coordinates are bin centres, half a channel up.
  const double shift = form == k2dRoot ? 0.5 : 0;
  // Both lists run by rising y, so index i means the same peak in each. The centres are at least 2
  // channels apart in y and the tolerance is 0.25, so neighbours cannot change places.
  auto expected = kSixPeaks;
  std::sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.y < b.y; });
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The 9 is sigma x times sigma y, 3 * 3. For the amplitude 400 the volume is 2 pi * 400 * 9,
    // about 22619, and the found area may differ by about 1131.
    const double volume = 2 * std::numbers::pi * expected[i].amplitude * 9;
    EXPECT_NEAR(rows[i].xMean, expected[i].x + shift, 0.25) << i;
    EXPECT_NEAR(rows[i].yMean, expected[i].y + shift, 0.25) << i;
    EXPECT_NEAR(rows[i].area, volume, 0.05 * volume) << i;
    EXPECT_GE(rows[i].nb, CurrentBiSettings().minbipeak);
  }
  EXPECT_EQ(counts_.back().final, 6);
}

INSTANTIATE_TEST_SUITE_P(Forms, TwoDimensionalSearch,
                         ::testing::Values(k2dVedrAscii, k2dSurpher, k2dTorva, k2dAsciiTxt, k2dRoot));

TEST_F(PeakSearchTest, OneDimensionalSearchWritesTableAndModel) {
  const auto contents = GaussianMatrix(400, 1, {{100, 0, 3, 1, 500}, {250, 0, 3, 1, 80}}, 0);
  ASSERT_EQ(Search(1, k1dAsciiTxt, 400, 1, contents, k1dVedrAscii), 1);
  EXPECT_EQ(outputFlag_, 1);
  std::istringstream table(TemporaryFolder::ReadFile(result_));
  std::string line;
  std::getline(table, line);
  EXPECT_EQ(line, " N ,  Area   ,  Amp  , xmean ,  xmax ,  Sigx,   Name,  Good ");
  std::getline(table, line);
  int n = 0;
  double area = 0, amp = 0, mean = 0;
  // Only the first row is read; it must be the higher peak, the one at channel 100.
  ASSERT_EQ(std::sscanf(line.c_str(), "%d,%lf,%lf,%lf", &n, &area, &amp, &mean), 4);
  EXPECT_EQ(n, 1);
  EXPECT_NEAR(mean, 100, 0.1);
  // 500 * 3 * sqrt(2 pi) is about 3760, so the area may be off by about 38.
  EXPECT_NEAR(area, 500 * 3 * std::sqrt(2 * std::numbers::pi), 0.01 * 3760);
  ASSERT_TRUE(model_);
  // Smoothing with a kernel of sigma 0.8 widens the peak to sqrt(3^2 + 0.8^2), about 3.10, and
  // lowers it by the same factor since the area stays: 1500 / 3.10 gives about 483 instead of 500.
  EXPECT_NEAR(model_->GetValue(100), 500 * 3 / std::hypot(3.0, 0.8), 10);
  // The model reads back as a spectrum with both peaks.
  G_spectre model(1, k1dVedrAscii, kKindLong);
  model.SetFileNameString((folder_ / "model").string());
  SpectrumRange range;
  SpectrumHeader header;
  ASSERT_EQ(ReadSpectrumHeader(model, range, header), kSpectrumOk);
  // The header must have been read first, as it supplies the channel count that sizes both arrays.
  std::vector<float> x(range.xCount), c(range.xCount);
  ASSERT_EQ(ReadSpectrumRootMacro(nullptr, model, x.data(), c.data(), 0, range), kSpectrumOk);
  EXPECT_GT(c[100], 400);
  EXPECT_GT(c[250], 60);
}

// Searching the model spectrum of a search again finds the same peaks, in every output form.
class ModelSearchedAgain : public PeakSearchTest, public ::testing::WithParamInterface<int> {};

TEST_P(ModelSearchedAgain, FindsTheSamePeaks) {
  const int form = GetParam();
  const auto contents = GaussianMatrix(128, 120, kSixPeaks, 0);
  ASSERT_EQ(Search(2, k2dSurpher, 128, 120, contents, form), 1);
  ASSERT_EQ(outputFlag_, 1);
  // Read now, because the second search writes its table to the same result_ path.
  const auto first = ReadTable2D(result_);
  const auto modelPath = folder_ / "model";
  std::filesystem::rename(modelPath, folder_ / "again");
  G_spectre again(2, 0, kKindWord);
  again.SetForm(form);
  again.SetFileNameString((folder_ / "again").string());
  CurrentSpectrumState& current = CurrentSpectrum();
  ASSERT_GE(again.SetHandle(ReadSpectrumHeader(again, current.range, current.header)), 0);
  again.CloseFile();
  // Passed only because the call takes an output spectrum: with the flag at 0 no model is wanted,
  // so it needs no file name.
  G_spectre none(2, k2dSurpher, kKindFloat);
  int flag = 0;
  ASSERT_EQ(RunPeakSearch(nullptr, again, none, result_.string(), flag, model_, nullptr, nullptr), 1);
  const auto second = ReadTable2D(result_);
  // The sizes are asserted before the loop, which indexes both tables together.
  ASSERT_EQ(first.size(), kSixPeaks.size());
  ASSERT_EQ(second.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_NEAR(second[i].xMean, first[i].xMean, 0.25) << i;
    EXPECT_NEAR(second[i].yMean, first[i].yMean, 0.25) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, ModelSearchedAgain,
                         ::testing::Values(k2dVedrAscii, k2dSurpher, k2dTorva, k2dAsciiTxt, k2dAsciiDat));

TEST_F(PeakSearchTest, WindowOfTenChannels) {
  SpectrumRange range;
  range.xCount = 100;
  range.yCount = 1;
  range.xMin = 5;
  range.xMax = 205;
  BiSettings settings;
  // A channel is (205 - 5) / 100 = 2 wide, so the window starts exactly on channel 10 at 25. It
  // ends at 43.5, past channel 19 at 43 but short of channel 20 at 45, which leaves ten channels.
  settings.xmin = 5 + 10 * 2;
  settings.xmax = 5 + 19 * 2 + 0.5;
  settings.ymin = settings.ymax = 0;
  PeakSearch search(settings, range, 2, 0);
  G_spectre text(1, k1dAsciiTxt, kKindFloat);
  search.SetWindow(text);
  EXPECT_EQ(search.firstX, 10);
  EXPECT_EQ(search.width, 10);
  EXPECT_EQ(search.height, 1);
  EXPECT_EQ(search.channelCoordinates[search.firstX], 25);

  G_spectre root(1, k1dRoot, kKindLong);
  // The same object takes a second window, which replaces the first. With bin centres channel 10
  // lies at 5 + 10.5 * 2 = 26.
  search.SetWindow(root);
  EXPECT_EQ(search.width, 9) << "the macro window ends one channel earlier";
  EXPECT_EQ(search.channelCoordinates[search.firstX], 26) << "bin centres";
}

// A one-dimensional macro spectrum of the given bins between 0 and 1, with a peak.
std::string MacroSpectrum(int bins) {
  std::string text = "{\nTH1F *hORSO = new TH1F(\"h\",\"x\"," + std::to_string(bins) + ",0,1);\n";
  // Only the 81 bins around the middle are written, out to five sigma of 8 bins, where the height
  // has fallen from 1000 to about 0.004. The loop needs at least 82 bins, or its first bin number
  // drops below 1.
  for (int b = bins / 2 - 40; b <= bins / 2 + 40; ++b)
    text += "     hORSO->SetBinContent(" + std::to_string(b) + "," +
            std::to_string(1000 * std::exp(-0.5 * std::pow((b - bins / 2) / 8.0, 2))) + ");\n";
  return text + "   hORSO->Draw(\"\"); }";
}

// The header lines of a two-dimensional text spectrum of the given counts, both axes from 0 to
// 1: every channel lies inside the default search window.
std::string AsciiHeader(int xCount, int yCount) {
  return std::to_string(xCount) + " " + std::to_string(yCount) +
         " 0 - header: dimension x,y\n0 1 0 - header: x-axis (min,max)\n0 1 0 - header: y-axis (min,max)\n";
}

// A spectrum text with its dimension and form, and the result code with which the search must
// refuse it.
struct RefusedSpectrum {
  const char* name;
  int dimension, form;
  std::string text;
  int result;
};
PRINT_CASE_AS_NAME(RefusedSpectrum)

// Spectra the readers accept but whose search window is longer than a line of the search
// (16-bit point indexes), or whose coordinates do not follow the channels: refused with a
// message naming the file, before anything is searched.
const RefusedSpectrum kRefusedSpectra[] = {
    {"MacroOfFortyThousandBins", 1, k1dRoot, MacroSpectrum(40000), kSearchWindowTooLarge},
    {"TextOfFortyThousandRows", 2, k2dAsciiTxt, AsciiHeader(2, 40000) + "0 0 1\n", kSearchWindowTooLarge},
    {"TextOf32768Columns", 2, k2dAsciiTxt, AsciiHeader(32768, 2) + "0 0 1\n", kSearchWindowTooLarge},
    {"TextOfXValuesUpAndDown", 1, k1dAsciiTxt, "x counts\n0 1\n1 5\n3 40\n2 90\n4 40\n5 5\n6 1\n",
     kSearchCoordinatesUnusable},
};

class RefusedSearch : public PeakSearchTest, public ::testing::WithParamInterface<RefusedSpectrum> {};

// Refusal has to come before any output: exactly one message, and no result file left behind.
TEST_P(RefusedSearch, TellsTheFileAndSearchesNothing) {
  const RefusedSpectrum& c = GetParam();
  EXPECT_EQ(SearchText(c.dimension, c.form, c.text), c.result);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_NE(messages_.Messages()[0].text.find(input_->GetFileNameString()), std::string::npos)
      << messages_.Messages()[0].text;
  EXPECT_FALSE(std::filesystem::exists(result_));
}

INSTANTIATE_TEST_SUITE_P(Spectra, RefusedSearch, ::testing::ValuesIn(kRefusedSpectra), CaseName());

// The longest line: with the default width (10 axis units on an axis of 1) every slope
// window covers the whole line, and the marks never change sign: no peak. With a width of
// its 8 channels the peak is found at its centre.
TEST_F(PeakSearchTest, LongestMacroLineFindsItsPeakWithAWidthOfItsOwn) {
  // Drops the width and level that SetUp chose, since this case is about the default width.
  CurrentBiSettings() = BiSettings{};
  EXPECT_EQ(SearchText(1, k1dRoot, MacroSpectrum(32767)), kSearchNoPeak);
  // The axis runs from 0 to 1, so one bin is 1/32767 wide and the peak's sigma of 8 bins is about
  // 0.000244 in axis units.
  CurrentBiSettings().xsigma = 8.0 / 32767;
  ASSERT_EQ(SearchText(1, k1dRoot, MacroSpectrum(32767)), 1);
  std::istringstream table(TemporaryFolder::ReadFile(result_));
  std::string line;
  std::getline(table, line);
  ASSERT_TRUE(std::getline(table, line));
  int n = 0;
  double area = 0, amp = 0, mean = 0;
  ASSERT_EQ(std::sscanf(line.c_str(), "%d,%lf,%lf,%lf", &n, &area, &amp, &mean), 4);
  // Bin numbers start at 1, so the centre of bin b is (b - 0.5) / bins. The peak sits in bin 32767
  // / 2 = 16383 by integer division, at about 0.49997.
  EXPECT_NEAR(mean, (32767 / 2 - 0.5) / 32767.0, 0.01);
}

TEST_F(PeakSearchTest, NoPeakEndsWithoutResultFile) {
  std::vector<float> contents(40 * 30, 0.0f);
  contents[400] = 0.001f;
  EXPECT_EQ(Search(2, k2dSurpher, 40, 30, contents), kSearchNoPeak);
  EXPECT_FALSE(std::filesystem::exists(result_));
  // Even a search that finds nothing must end with a report, and its peak counters must be back at
  // zero.
  const PeakSearchCounts& last = counts_.back();
  EXPECT_EQ(last.peaks + last.perLine + last.origin + last.separate + last.final, 0);
}

TEST_F(PeakSearchTest, UnwritableResultFileEndsTheRunWithAMessage) {
  // The folder does not exist, so the table cannot be created. The peaks themselves are there to
  // be found, which leaves the file as the only reason to fail.
  result_ = folder_ / "no such folder" / "input.bir";
  const auto contents = GaussianMatrix(128, 120, kSixPeaks, 1);
  EXPECT_EQ(Search(2, k2dSurpher, 128, 120, contents), kSearchResultFileFailed);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  const PeakSearchCounts& last = counts_.back();
  EXPECT_EQ(last.line + last.peaks + last.origin + last.separate + last.final, 0);
}

// A model that cannot be written ends the run with a message and without a result table.
TEST_F(PeakSearchTest, UnwritableModelEndsTheRunWithoutResultTable) {
  const auto contents = GaussianMatrix(128, 120, kSixPeaks, 1);
  for (const int outputForm : {k2dAsciiTxt, k2dSurpher}) {
    // Messages of the previous form are removed, so that the count of one below belongs to this
    // run alone.
    messages_.Clear();
    modelPath_ = folder_ / "no such folder" / "model";
    EXPECT_EQ(Search(2, k2dSurpher, 128, 120, contents, outputForm), kSearchModelFileFailed) << outputForm;
    EXPECT_FALSE(std::filesystem::exists(result_)) << outputForm;
    EXPECT_EQ(outputFlag_, 0);
    ASSERT_EQ(messages_.Messages().size(), 1u) << outputForm;
    EXPECT_NE(messages_.Messages()[0].text.find(modelPath_.string()), std::string::npos);
  }
}

// Joining on hand-made one-dimensional peaks: lines and centroids.
class JoiningTest : public ::testing::Test {
 protected:
  JoiningTest() : search_(settings_, range_, 1, 1) {
    // No spectrum is loaded here, so the buffers and row coordinates are sized by hand. Line
    // numbers given to AddLinePeaks must therefore stay below 32.
    search_.work.AllocateLines(32);
    search_.profile.assign(32, 0.0f);
    for (int r = 0; r < 32; ++r) search_.rowCoordinates.push_back(static_cast<float>(r));
  }

  void AddLinePeaks(std::initializer_list<std::pair<int, double>> peaks) {
    for (const auto& [line, centroid] : peaks) {
      LinePeak p;
      p.line = static_cast<std::int16_t>(line);
      p.centroid = centroid;
      p.area = 100 + line;  // the highest line seeds
      p.sigma = 2;
      search_.work.linePeaks.push_back(p);
    }
    // Joining gets the line peaks in order of their line, and its member lists are indexes into
    // this order. The totals are computed once all peaks are in, as they give the mean sigma
    // behind the join window.
    std::stable_sort(search_.work.linePeaks.begin(), search_.work.linePeaks.end(),
                     [](const LinePeak& a, const LinePeak& b) { return a.line < b.line; });
    search_.ComputeTotals1D();
  }

  // Gives the index of each peak's last member, one less than its number of lines: a chain of five
  // lines yields 4.
  std::vector<int> MemberLines() const {
    std::vector<int> result;
    for (const Peak2D& peak : search_.peaks2D) result.push_back(peak.lastMember);
    return result;
  }

  // Tests change settings_ after search_ was built and the search follows the change, so settings_
  // and range_ must be declared before search_ and live as long as it does.
  BiSettings settings_;
  SpectrumRange range_;
  PeakSearch search_;
};

TEST_F(JoiningTest, APeakNeedsMoreMemberLinesThanMinbipeak) {
  settings_.minbipeak = 4;
  AddLinePeaks({{0, 50}, {1, 50}, {2, 50.5}, {3, 50},                // four lines
                {10, 20}, {11, 20.5}, {12, 20}, {13, 19.5}, {14, 20}}); // five lines
  search_.BuildPeaks2D();
  ASSERT_EQ(MemberLines(), (std::vector<int>{4}));
  EXPECT_EQ(search_.originCount, 0);
  // Members of a chain dropped as too short do not go back to the free owner -1 but carry a mark
  // above 10000. The four-line chain ends at index 3, below the minbipeak of 4; the five-line
  // chain reaches 4 and stays.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(search_.work.linePeaks[i].owner, 10000 + 1) << i;
  std::FILE* table = std::tmpfile();
  search_.finalCount = 0;
  search_.ComputePeaks2D();
  search_.ComputeTotals2D();
  EXPECT_EQ(search_.WriteTable2D(table), 1);
  std::rewind(table);
  char text[400] = {};
  std::fread(text, 1, sizeof text - 1, table);
  std::fclose(table);
  // The table shows the last member index too, so the five-line peak is listed with 4.
  EXPECT_NE(std::string(text).find(",  4,  *,  1"), std::string::npos) << text;
}

TEST_F(JoiningTest, BiStepSetsHowManyEmptyLinesAChainMaySkip) {
  settings_.minbipeak = 1;
  AddLinePeaks({{0, 50}, {1, 50}, {3, 50}, {4, 50}, {5, 50}});
  settings_.bi_step = 2;
  search_.BuildPeaks2D();
  EXPECT_EQ(MemberLines(), (std::vector<int>{4}));

  // Joining leaves its marks in the owners and its peaks in the list. Both are put back to the
  // state before the first run, so that the second one starts from free line peaks.
  for (LinePeak& p : search_.work.linePeaks) p.owner = -1;
  search_.peaks2D.clear();
  settings_.bi_step = 1;
  search_.BuildPeaks2D();
  EXPECT_EQ(MemberLines(), (std::vector<int>{2, 1}));
}

TEST_F(JoiningTest, OnlyCentroidsInsideTheJoinWindowLink) {
  settings_.minbipeak = 1;
  // Mean sigma 2: the centroid 56 lies outside the window around 51.5, the chain skips it.
  AddLinePeaks({{0, 50}, {1, 51.5}, {2, 56}, {3, 50.5}});
  search_.BuildPeaks2D();
  ASSERT_EQ(search_.peaks2D.size(), 1u);
  EXPECT_EQ(search_.peaks2D[0].members, (std::vector<std::int16_t>{0, 1, 3}));
  EXPECT_EQ(search_.work.linePeaks[2].owner, 10000 + 1) << "alone, and dropped";
}

TEST_F(JoiningTest, WidthsFarFromTheMeanFailSiglevel) {
  settings_.siglevel = 0.3;
  settings_.level = 10;
  search_.meanSigmaX2D = 2;
  search_.meanSigmaY2D = 2;
  const struct {
    double sigmaX;
    bool good;
  } rows[] = {{2 * 3.5, false}, {2 * 3.0, true}, {2 * 0.32, true}, {2 * 0.25, false}};
  // The ratio of a width to the mean must lie between siglevel and its inverse, here 0.3 and about
  // 3.33: 3.0 and 0.32 pass, 3.5 and 0.25 fail. The area of 50 is above the level of 10 and sigmaY
  // equals its mean, so sigmaX alone decides.
  for (const auto& row : rows) {
    // A fresh peak for every row, because the verdict is also stored in the peak's valid field.
    search_.peaks2D.assign(1, Peak2D{});
    search_.peaks2D[0].area = 50;
    search_.peaks2D[0].sigmaX = row.sigmaX;
    search_.peaks2D[0].sigmaY = 2;
    EXPECT_EQ(search_.IsGoodPeak2D(0), row.good) << row.sigmaX;
    EXPECT_EQ(search_.peaks2D[0].valid, row.good);
  }
}

TEST_F(PeakSearchTest, TwoMaximaAlongYBecomeTwoPeaks) {
  // Same x, close in y: the rows join into one chain that the profile pass splits.
  const auto contents = GaussianMatrix(60, 80, {{30, 30, 3, 3, 500}, {30, 44, 3, 3, 400}}, 0);
  // Midway, at y = 37, both Gaussians still add up to about 59 counts (900 * exp(-49 / 18)), so
  // the rows between the maxima have line peaks too and the chain has no gap.
  ASSERT_EQ(Search(2, k2dSurpher, 60, 80, contents), 1);
  const auto rows = ReadTable2D(result_);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NEAR(rows[0].yMean, 30, 0.5);
  EXPECT_NEAR(rows[1].yMean, 44, 0.5);
  EXPECT_EQ(counts_.back().origin, 1);
  EXPECT_EQ(counts_.back().separate, 3) << "the joined peak and its two parts";
  EXPECT_EQ(counts_.back().final, 2);
}

}  // namespace
