/*
 * Checks reading and writing of one- and two-dimensional spectra in their text and binary forms. A
 * test sets the form on a G_spectre, reads the header to get counts and limits, sizes its buffers
 * from them and then reads the contents with the reader that fits the form. The header has to come
 * first, because the content readers take the range it filled. Binary forms keep an open handle
 * between the two steps, which the test closes. The current spectrum is state shared by the whole
 * program, so it is reset before each test.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "documents/spectra/SpectrumFiles.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/documents/spectra/SyntheticSpectra.h"
#include "tests/support/ParamCases.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using namespace spectrum_form;

// Each test gets its own folder, range and header. Message boxes are caught in messages_, so a
// test can check both what was told and that nothing was told.
class SpectrumFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetCurrentSpectrum(); }

  // Reads the header of a file written by the test.
  int ReadHeader(G_spectre& spectrum, const std::string& name, const std::string& text) {
    // The order matters when a test reads several files through one spectrum: SetHandle keeps a
    // handle that is already held, so without CloseFile the result would be that of the file
    // before. The return value is a negative code for a refused header.
    spectrum.SetFileNameString(folder_.WriteFile(name, text).string());
    spectrum.CloseFile();
    return spectrum.SetHandle(ReadSpectrumHeader(spectrum, range_, header_));
  }

  TemporaryFolder folder_;
  SpectrumRange range_;
  SpectrumHeader header_;
  win::ScriptedMessageBox messages_;
};

TEST_F(SpectrumFilesTest, FormsSetKindBinaryFlagAndBytes) {
  G_spectre s(2, k2dSurpher, kKindFloat);
  EXPECT_TRUE(s.IsBinary());
  EXPECT_EQ(s.GetBytesPerValue(), 4);
  s.SetForm(k2dTorva);
  EXPECT_TRUE(s.IsTorva());
  EXPECT_EQ(s.GetKind(), kKindWord);
  EXPECT_EQ(s.GetBytesPerValue(), 2);
  // The form belongs to a dimension, so changing the dimension drops the TORVA form and falls back
  // to form 0, a text form of floats.
  s.SetDimension(1);
  EXPECT_EQ(s.GetForm(), 0);
  EXPECT_EQ(s.GetKind(), kKindFloat);
  EXPECT_TRUE(s.IsText());
  s.SetForm(k1dTorva);
  EXPECT_TRUE(s.IsTorva());
  EXPECT_EQ(s.GetKind(), kKindLong);
  s.SetForm(k1dRoot);
  EXPECT_TRUE(s.IsRoot1D());
  EXPECT_FALSE(s.IsRoot2D());
  // -2 is the handle of a spectrum that has opened nothing yet; after CloseFile it is -3. Both are
  // negative, so SetHandle may replace them.
  EXPECT_EQ(s.GetHandle(), -2);
  EXPECT_EQ(s.SetHandle(5), 5);
  EXPECT_EQ(s.SetHandle(6), 5) << "a held handle is kept";
}

TEST_F(SpectrumFilesTest, RangeAndHeaderKeepTheirByteLayout) {
  SpectrumRange range;
  range.xCount = 300;
  range.yCount = 2;
  range.xMin = -1.5;
  range.yMax = 7.25;
  unsigned char bytes[SpectrumRange::kSize];
  range.ToBytes(bytes);
  // The count is stored low byte first from byte 4: 300 is 44 + 1 x 256, so the bytes are 44 and
  // 1. The limits follow as doubles from byte 8. Files hold this record as it stands, so moving a
  // field would break reading them.
  EXPECT_EQ(bytes[4] | bytes[5] << 8, 300);
  double xMin = 0;
  std::memcpy(&xMin, bytes + 8, 8);
  EXPECT_EQ(xMin, -1.5);
  SpectrumRange back;
  back.FromBytes(bytes);
  EXPECT_EQ(back.xCount, 300);
  EXPECT_EQ(back.yMax, 7.25);

  // The run number is used up by one header: the build writes 9999 and sets the current number
  // back to 1, which the second build below then writes.
  CurrentSpectrum().Nrun = 9999;
  G_spectre s(2, k2dTorva, kKindWord);
  SpectrumHeader h;
  BuildSpectrumHeader(h, s);
  EXPECT_EQ(h.RunNumber(), 9999);
  EXPECT_EQ(CurrentSpectrum().Nrun, 1);
  EXPECT_EQ(h.Int16At(0), 3);
  EXPECT_EQ(h.TextAt(18, 10), "RUN = 9999");
  EXPECT_EQ(h.TextAt(38, 2), "2D");
  // Texts in the header have a fixed width and are filled with blanks, so a comparison needs the
  // blanks too or has to cut at the first one.
  EXPECT_EQ(h.Name(), "X_Y             ");
  EXPECT_EQ(h.Int32At(98), 16);
  EXPECT_EQ(h.KindCode(), "I*2");
  EXPECT_EQ(h.TextAt(130, 80), std::string(80, ' '));
  EXPECT_EQ(h.Int16At(258), 1);
  BuildSpectrumHeader(h, s);
  EXPECT_EQ(h.TextAt(18, 10), "RUN = 1   ");
}

TEST_F(SpectrumFilesTest, OneDimensionalAsciiHeader) {
  G_spectre s(1, k1dAsciiTxt, kKindFloat);
  // A single data line gives one channel, from which no channel width can be derived, so the
  // header is refused.
  EXPECT_EQ(ReadHeader(s, "one.txt", "X Events\n0 5\n"), -1);
  EXPECT_EQ(ReadHeader(s, "three.txt", "X Events\n0 5\n2 7\n4 1\n"), kSpectrumOk);
  EXPECT_EQ(range_.xCount, 3);
  EXPECT_EQ(range_.xMin, 0);
  EXPECT_EQ(range_.xMax, 4);
  // In this form the limits are the positions of the first and last channel, so the width is (4 -
  // 0) / (3 - 1) = 2.
  EXPECT_EQ(CurrentSpectrum().xChannelWidth, 2);
  std::vector<float> x(3), c(3);
  // Despite its name this reader also serves the one-dimensional text forms, and fills both the
  // positions and the contents.
  EXPECT_EQ(ReadSpectrumRootMacro(nullptr, s, x.data(), c.data(), 0, range_), kSpectrumOk);
  EXPECT_EQ(x, (std::vector<float>{0, 2, 4}));
  EXPECT_EQ(c, (std::vector<float>{5, 7, 1}));
}

TEST_F(SpectrumFilesTest, VedrAsciiHeaderCodes) {
  struct Row {
    const char* name;
    const char* text;
    int result;
  };
  // Each row after the first spoils one part of the header and expects the code of that part. In
  // the second row the counts line holds two counts while the kind line says one dimension.
  const Row rows[] = {
      {"long 2-D", "\"run\" (256 128)\n*** Dec 5 10:11:12 2025\n 1\n2 long\n(\"E\" \"dE\")\n----\n", kSpectrumOk},
      {"dimension differs", "\"run\" (256 128)\n*** Dec 5 10:11:12 2025\n 1\n1 long\n(\"E\")\n----\n", -5},
      {"unknown kind", "\"run\" (256 128)\n*** Dec 5 10:11:12 2025\n 1\n2 short\n(\"E\")\n----\n", -7},
      {"no kind", "\"run\" (256 128)\n***\n 1\n2\n(\"E\")\n----\n", -6},
      {"no name", "run (256 128)\n", -3},
      {"no counts", "\"run\" 256 128\n", -4},
      {"no channels", "\"run\" (0)\n***\n 1\n1 long\n", -1},
  };
  for (const Row& row : rows) {
    // A new spectrum for each row, because reading a header changes the spectrum, for instance its
    // kind.
    G_spectre s(2, k2dVedrAscii, kKindWord);
    EXPECT_EQ(ReadHeader(s, "v.spa", row.text), row.result) << row.name;
  }
  G_spectre s(2, k2dVedrAscii, kKindWord);
  ASSERT_EQ(ReadHeader(s, "v.spa", rows[0].text), kSpectrumOk);
  EXPECT_TRUE(s.Is2D());
  // The kind comes from the file: the spectrum was made for words, and "2 long" in the header
  // turns it to long.
  EXPECT_EQ(s.GetKind(), kKindLong);
  EXPECT_EQ(range_.xCount, 256);
  EXPECT_EQ(range_.yCount, 128);
  // This form gives counts but no limits, so the channel numbers serve: 256 channels run from 0 to
  // 255 with width 1.
  EXPECT_EQ(range_.xMax, 255);
  EXPECT_EQ(range_.yMax, 127);
  EXPECT_EQ(CurrentSpectrum().xChannelWidth, 1);
  EXPECT_EQ(CurrentSpectrum().yChannelWidth, 1);
  EXPECT_EQ(UpToFirstBlank(header_.Name()), "run");
  EXPECT_EQ(UpToFirstBlank(header_.YTitle()), "dE");
  // The header stores the date in another order than the file and with a two-digit day, so "Dec 5
  // ... 2025" becomes "05-Dec-2025".
  EXPECT_EQ(header_.TextAt(66, 11), "05-Dec-2025");
  EXPECT_EQ(header_.TextAt(78, 8), "10:11:12");
}

TEST_F(SpectrumFilesTest, OneDimensionalRootMacro) {
  // ROOT numbers the bins of this histogram 1 to 100; bin 0 collects what lies below the range and
  // bin 101 what lies above it.
  const char* macro =
      "{\n//========= Macro\n TH1F *h = new TH1F(\"hist\",\"energy\",100,0,200);\n"
      "     h->SetBinContent(1,5);\n     h->SetBinContent(0,9);\n     h->SetBinContent(101,9);\n}";
  G_spectre s(1, k1dRoot, kKindLong);
  ASSERT_EQ(ReadHeader(s, "h.root", macro), kSpectrumOk);
  EXPECT_EQ(range_.xCount, 100);
  EXPECT_EQ(range_.xMin, 0);
  EXPECT_EQ(range_.xMax, 200);
  // The limits of a macro are the outer edges of the bins, so the width is 200 / 100 = 2, divided
  // by the count and not by the count less one as in the ASCII form.
  EXPECT_EQ(CurrentSpectrum().xChannelWidth, 2);
  EXPECT_STREQ(s.GetName(), "hist");
  EXPECT_STREQ(s.GetXTitle(), "energy");
  std::vector<float> x(100), c(100);
  ASSERT_EQ(ReadSpectrumRootMacro(nullptr, s, x.data(), c.data(), 0, range_), kSpectrumOk);
  // Positions are bin centres: bin 1 covers 0 to 2 and lies at 1, the next at 3.
  EXPECT_EQ(x[0], 1);
  EXPECT_EQ(x[1], 3);
  EXPECT_EQ(x[2], 5);
  EXPECT_EQ(c[0], 5);
  float sum = 0;
  for (float v : c) sum += v;
  EXPECT_EQ(sum, 5) << "bins 0 and 101 lie outside";
}

TEST_F(SpectrumFilesTest, RootMacroHeaderCodes) {
  struct Row {
    int dimension;
    const char* text;
    int result;
  };
  // The codes follow the order of the arguments, from a missing histogram (-9) over name, title
  // and numbers to limits that are equal or reversed (-14). An axis of one bin is refused as well,
  // with -1 in one dimension, -21 for x and -22 for y.
  const Row rows[] = {
      {1, "{\nnothing\n", -9},
      {1, "TH1F(nothing", -10},
      {1, "TH1F(\"n\",notitle", -11},
      {1, "TH1F(\"n\",\"t\",", -12},
      {1, "TH1F(\"n\",\"t\",10,0", -13},
      {1, "TH1F(\"n\",\"t\",10,5,5);", -14},
      {1, "TH1D(\"n\",\"t\",1,0,5);", -1},
      {2, "TH2F(\"n\",\"t\",10,0,5,1,0,5);", -22},
      {2, "TH2F(\"n\",\"t\",1,0,5,10,0,5);", -21},
      {2, "TH2F(\"n\",\"t\",10,0,5,10,0);", -13},
      {2, "TH2D(\"n\",\"t\",10,0,5,10,3,2);", -14},
  };
  for (const Row& row : rows) {
    G_spectre s(row.dimension, row.dimension == 1 ? k1dRoot : k2dRoot, kKindWord);
    EXPECT_EQ(ReadHeader(s, "m.root", std::string("{\n") + row.text + "\n"), row.result) << row.text;
  }
}

TEST_F(SpectrumFilesTest, TwoDimensionalRootMacroTitlesAndGlobalBins) {
  G_spectre s(2, k2dRoot, kKindWord);
  // Set beforehand to show that the header leaves it alone when the macro has only one title.
  s.SetXTitle("old");
  ASSERT_EQ(ReadHeader(s, "a.root", "{\nTH2F *h = new TH2F(\"n\",\"dE\",4,0,4,3,0,3);\n}"), kSpectrumOk);
  EXPECT_STREQ(s.GetYTitle(), "dE");
  EXPECT_STREQ(s.GetXTitle(), "old") << "a title without ':' leaves the x title";
  // Global bin (x + 1) + (x count + 2) (y + 1): x 2, y 1 gives 3 + 6 x 2 = 15.
  ASSERT_EQ(ReadHeader(s, "b.root",
                       "{\nTH2F *h = new TH2F(\"n\",\"a:b\",4,0,4,3,0,3);\n"
                       "     h->SetBinContent(15,7.9);\n     h->SetBinContent(0,3);\n"
                       "     h->SetBinContent(16,40000);\n}"),
            kSpectrumOk);
  // The part before the colon is the y title and the part after it the x title.
  EXPECT_STREQ(s.GetYTitle(), "a");
  EXPECT_STREQ(s.GetXTitle(), "b");
  std::vector<std::int16_t> m(12);
  ASSERT_EQ(ReadTextMatrix2D(nullptr, s, m.data(), range_), kSpectrumOk);
  // Cells are stored row by row, so the index is y x 4 + x. The content 7.9 loses its fraction,
  // bin 16 is the cell to the right of bin 15, and bin 0 belongs to no cell.
  EXPECT_EQ(m[1 * 4 + 2], 7);
  EXPECT_EQ(m[1 * 4 + 3], 32000) << "macro contents are limited to 32000";
}

TEST_F(SpectrumFilesTest, TorvaRowsCrossBlockEnds) {
  // 1000 bytes of data before the row, then a row of 600 words across the end of a block.
  const auto path = (folder_ / "row.2d").string();
  // A TORVA block is 2048 bytes of data and two filler bytes. The row starts at byte 1000, so 1048
  // bytes or 524 words fit before the fillers, and the other 76 words follow them.
  std::vector<unsigned char> bytes(1000, 0);
  for (int i = 0; i < 600; ++i) {
    if (bytes.size() == 2048) bytes.insert(bytes.end(), {0xEE, 0xEE});  // fillers: ignored
    const std::int16_t v = static_cast<std::int16_t>(i - 300);
    bytes.push_back(static_cast<unsigned char>(v & 0xFF));
    bytes.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
  }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  G_spectre s(2, k2dTorva, kKindWord);
  s.SetFileNameString(path);
  s.SetHandle(::open(path.c_str(), O_RDONLY));
  // The reader is told its place within the block apart from the file offset, so the two have to
  // agree when reading starts in the middle of a file.
  ASSERT_EQ(::lseek(s.GetHandle(), 1000, SEEK_SET), 1000);
  std::vector<float> row(600);
  std::vector<unsigned char> raw(1201);
  int position = 1000;
  // The result counts the bytes taken from the file: 1200 of data and the two fillers.
  EXPECT_EQ(ReadBinaryRowFloat(nullptr, s, row.data(), raw.data(), 1200, position), 1202);
  // The position now counts within the second block: 76 words of two bytes are 152.
  EXPECT_EQ(position, 152);
  EXPECT_EQ(row[0], -300);
  EXPECT_EQ(row[523], 223) << "the words after the fillers";
  EXPECT_EQ(row[599], 299);
  s.CloseFile();
  EXPECT_EQ(s.GetHandle(), -3);
}

TEST_F(SpectrumFilesTest, NarrowingSaturatesAtTheSixteenBitLimits) {
  EXPECT_EQ(SaturateToShort(40000.0), 32767);
  EXPECT_EQ(SaturateToShort(-40000.0), -32768);
  // Fractions are cut off, not rounded.
  EXPECT_EQ(SaturateToShort(12.9), 12);
  const auto path = (folder_ / "big.spa").string();
  const double matrix[] = {0, 40000, 100, 0};
  // The last argument false writes the contents without scaling, so 40000 meets the 16-bit limit
  // and comes back as 32767. The text reader does not apply the lower limit of 32000 that holds
  // for ROOT macros.
  ASSERT_EQ(ExportMatrixSpectrum(path, k2dVedrAscii, matrix, 2, 2, 0, 1, false), kSpectrumOk);
  G_spectre s(2, k2dVedrAscii, kKindWord);
  s.SetFileNameString(path);
  ASSERT_EQ(ReadSpectrumHeader(s, range_, header_), kSpectrumOk);
  std::vector<std::int16_t> m(4);
  ASSERT_EQ(ReadTextMatrix2D(nullptr, s, m.data(), range_), kSpectrumOk);
  EXPECT_EQ(m, (std::vector<std::int16_t>{0, 32767, 100, 0}));
}

TEST_F(SpectrumFilesTest, ScaledExportOfZerosWritesOnlyHeaderAndEnd) {
  const auto path = (folder_ / "zero.spa").string();
  const std::vector<double> zeros(9, 0.0);
  // With no content above zero there is nothing to scale by. The six header lines are written all
  // the same, then no cells, and the line of -1 that closes the data.
  ASSERT_EQ(ExportMatrixSpectrum(path, k2dVedrAscii, zeros.data(), 3, 3, 0, 2, true), kSpectrumOk);
  std::istringstream text(TemporaryFolder::ReadFile(path));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "\"X_Y\" (3 3)");
  EXPECT_EQ(lines[3], "2 word");
  EXPECT_EQ(lines[4], "(\"X\" \"Y\")");
  EXPECT_EQ(lines[5], std::string(44, '-'));
  EXPECT_EQ(lines[6], "(-1 -1) -1");
}

TEST_F(SpectrumFilesTest, ScaledExportStretchesOverTheWordRange) {
  const auto path = (folder_ / "scaled.spa").string();
  const double matrix[] = {0, 1, 2, 3};
  ASSERT_EQ(ExportMatrixSpectrum(path, k2dVedrAscii, matrix, 2, 2, 0, 1, true), kSpectrumOk);
  G_spectre s(2, k2dVedrAscii, kKindWord);
  s.SetFileNameString(path);
  ASSERT_EQ(ReadSpectrumHeader(s, range_, header_), kSpectrumOk);
  std::vector<std::int16_t> m(4);
  ASSERT_EQ(ReadTextMatrix2D(nullptr, s, m.data(), range_), kSpectrumOk);
  // (v - 0.9999) x 32767 / (3 - 0.9999), truncated.
  EXPECT_EQ(m[1], 1);
  // Written as the full expression because the product and quotient of doubles may end just below
  // 32767 and would then be cut to 32766.
  EXPECT_EQ(m[3], static_cast<int>((3 - 0.9999) * 32767 / (3 - 0.9999)));
  EXPECT_EQ(m[2], static_cast<int>((2 - 0.9999) * 32767 / (3 - 0.9999)));
}

TEST_F(SpectrumFilesTest, TwoDimensionalAsciiWithoutHeaderLines) {
  G_spectre s(2, k2dAsciiTxt, kKindWord);
  // Without header lines the range comes from the data: x 10 to 12 gives 3 channels, y 20 to 21
  // gives 2. Commas and brackets count as separators, and lines without three numbers add no cell.
  ASSERT_EQ(ReadHeader(s, "old.txt", "10 20 5\n\n12 21 7\nlonely\n11,20,(3)\n"), kSpectrumOk);
  EXPECT_EQ(range_.xCount, 3);
  EXPECT_EQ(range_.yCount, 2);
  EXPECT_EQ(range_.xMin, 10);
  EXPECT_EQ(range_.yMax, 21);
  std::vector<std::int16_t> m(6);
  ASSERT_EQ(ReadTextMatrix2D(nullptr, s, m.data(), range_), kSpectrumOk);
  // The index is (y - 20) x 3 + (x - 10), so the line "12 21 7" lands in cell 5 whatever its place
  // in the file.
  EXPECT_EQ(m, (std::vector<std::int16_t>{5, 3, 0, 0, 0, 7}));
  std::vector<std::int16_t> row(3);
  // Row 1 is the row of y = 21; rows count from 0 and not from the lower limit.
  ASSERT_EQ(ReadTextRow2D(nullptr, s, row.data(), 1, range_), kSpectrumOk);
  EXPECT_EQ(row, (std::vector<std::int16_t>{0, 0, 7}));
  // No line holds three numbers, so there is no channel to take a range from.
  EXPECT_EQ(ReadHeader(s, "empty.txt", "no numbers\n1\n"), -1);
}

// Headers whose range the program cannot hold are refused before any cell is made: limits that
// are not finite, more than 4096 x 4096 cells, a binary file shorter than its channels.
struct RangeRefusal {
  const char* name;
  int form;
  // A std::string and not a plain pointer, because the binary cases contain zero bytes that would
  // end a C string.
  std::string text;
  int code;
};
PRINT_CASE_AS_NAME(RangeRefusal)

// A SURPHER file: the range record (counts, then limits as doubles) and `cells` floats.
std::string SurpherFile(std::uint16_t xCount, std::uint16_t yCount, double low, double high, int cells) {
  // The number of cells is given apart from the counts, so a case can declare more channels than
  // its file holds. Both axes share the same limits.
  SpectrumRange range;
  range.xCount = xCount;
  range.yCount = yCount;
  range.xMin = range.yMin = low;
  range.xMax = range.yMax = high;
  unsigned char bytes[SpectrumRange::kSize];
  range.ToBytes(bytes);
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes) + std::string(4 * cells, '\0');
}

// The first case stays below the cell limit, 16,000,000 against 16,777,216, so only its length of
// 16 floats can refuse it. In the third both limits are finite, but their distance of 2e308
// exceeds the largest double, about 1.8e308. The last declares about 4.3 thousand million cells,
// far over the limit.
const RangeRefusal kRangeRefusals[] = {
    {"BinaryCountsBeyondItsBytes", k2dSurpher, SurpherFile(4000, 4000, 0, 10, 16), kSpectrumShortData},
    {"BinaryLimitsNotFinite", k2dSurpher, SurpherFile(2, 2, 0, std::nan(""), 4), kSpectrumBadLimits},
    {"BinaryWidthBeyondTheDoubles", k2dSurpher, SurpherFile(2, 2, -1e308, 1e308, 4), kSpectrumBadLimits},
    {"VedrBinaryOfUnknownCounts", k2dVedrBinary, std::string(400, 'x'), kSpectrumFormNotRead},
    {"TextDimensionBeyondTheCells", k2dAsciiTxt,
     "65535 65535 0 - header: dimension x,y\n0 1 0 - header: x-axis (min,max)\n"
     "0 1 0 - header: y-axis (min,max)\n0.5 0.5 3\n",
     kSpectrumTooManyCells},
};

class RangeRefusals : public SpectrumFilesTest, public ::testing::WithParamInterface<RangeRefusal> {};

TEST_P(RangeRefusals, HeaderIsRefusedWithItsCode) {
  const RangeRefusal& c = GetParam();
  G_spectre s(2, 0, kKindWord);
  // The form is set after construction because SetForm also chooses the kind and the bytes per
  // value that belong to it.
  s.SetForm(c.form);
  // Any value that no case declares would do; it shows below whether a refused header wrote to the
  // range.
  range_.xCount = range_.yCount = 7;  // the last spectrum's
  EXPECT_EQ(ReadHeader(s, "big", c.text), c.code);
  EXPECT_LT(s.GetHandle(), 0) << "the file is closed again";
  EXPECT_EQ(range_.xCount, 7) << "a refused header leaves the last spectrum's range";
  EXPECT_EQ(range_.yCount, 7);
  // The text for each of these codes has to differ from the one for -3, the code of a header
  // without a name.
  EXPECT_STRNE(SpectrumHeaderProblem(c.code), SpectrumHeaderProblem(-3));
}

INSTANTIATE_TEST_SUITE_P(Cases, RangeRefusals, ::testing::ValuesIn(kRangeRefusals), CaseName());

TEST_F(SpectrumFilesTest, BinaryFileHoldingItsChannelsIsRead) {
  G_spectre s(2, 0, kKindWord);
  s.SetForm(k2dSurpher);
  // Six floats for 3 x 2 channels is exactly enough, the boundary of the short-data check above. A
  // binary header that is accepted returns an open file, hence a handle of 0 or more and the close
  // after it.
  EXPECT_GE(ReadHeader(s, "fits", SurpherFile(3, 2, 0, 10, 6)), 0);
  s.CloseFile();
}

// Every two-dimensional form this system writes reads back with the same counts and contents.
class TwoDimensionalRoundTrip : public SpectrumFilesTest, public ::testing::WithParamInterface<int> {};

TEST_P(TwoDimensionalRoundTrip, KeepsCountsLimitsAndContents) {
  const int form = GetParam();
  const int nx = 37, ny = 23;
  auto contents = GaussianMatrix(nx, ny, {{12, 8, 2, 1.5, 900}, {28, 15, 1.5, 2, 30000}});
  for (float& c : contents) c = std::round(c);  // counts, as an acquisition writes them
  const auto path = (folder_ / "round").string();
  ASSERT_TRUE(WriteSyntheticSpectrum(path, 2, form, nx, ny, contents));
  G_spectre s(2, 0, kKindWord);
  s.SetForm(form);
  s.SetFileNameString(path);
  ASSERT_GE(s.SetHandle(ReadSpectrumHeader(s, range_, header_)), 0);
  EXPECT_EQ(range_.xCount, nx);
  EXPECT_EQ(range_.yCount, ny);
  EXPECT_EQ(range_.xMin, 0);
  EXPECT_EQ(range_.yMin, 0);
  // ROOT limits are outer edges, so 37 bins end at 37; in the other forms the upper limit is the
  // last channel, 36.
  EXPECT_EQ(range_.xMax, s.IsRoot() ? nx : nx - 1);
  EXPECT_EQ(range_.yMax, s.IsRoot() ? ny : ny - 1);
  std::vector<float> read(static_cast<std::size_t>(nx) * ny);
  if (s.IsBinary()) {
    std::vector<unsigned char> raw(nx * 8 + 1);
    // The position carries over from row to row, since a row may end in the middle of a block and
    // the next one has to know where the fillers come.
    int position = 0;
    for (int y = 0; y < ny; ++y)
      ASSERT_GT(ReadBinaryRowFloat(nullptr, s, read.data() + y * nx, raw.data(),
                                   nx * s.GetBytesPerValue(), position), 0);
    s.CloseFile();
  } else {
    std::vector<std::int16_t> m(read.size());
    ASSERT_EQ(ReadTextMatrix2D(nullptr, s, m.data(), range_), kSpectrumOk);
    std::copy(m.begin(), m.end(), read.begin());
  }
  for (std::size_t i = 0; i < read.size(); ++i) {
    // Word forms keep the truncated count; the float form keeps the value.
    const float expected = s.GetKind() == kKindFloat ? contents[i] : std::trunc(std::min(contents[i], 32000.0f));
    // A ROOT macro may differ by one count after printing and cutting; the float form has a
    // tolerance of zero and so must return each value exactly.
    if (s.IsRoot() || s.GetKind() == kKindFloat) {
      ASSERT_NEAR(read[i], expected, s.IsRoot() ? 1.0 : 0.0) << "cell " << i;
    } else {
      ASSERT_EQ(read[i], expected) << "cell " << i;
    }
  }
  EXPECT_TRUE(messages_.Messages().empty()) << "every line the writer wrote is read";
}

INSTANTIATE_TEST_SUITE_P(Forms, TwoDimensionalRoundTrip,
                         ::testing::Values(k2dVedrAscii, k2dSurpher, k2dTorva, k2dAsciiTxt, k2dAsciiDat, k2dRoot));

// A data line of a text form that a person may have edited, and that is no row of its numbers,
// is skipped and told with its line; the sound lines make the spectrum, as they stand.
struct RefusedTextLineCase {
  const char* name;
  int dimension;
  const char* line;  // among sound lines of the 1-D "0 5", "2 7", "4 1" or the 2-D "10 20 5", "11 20 3", "12 21 7"
  // Only a part of the message, looked up with find, so the wording around it may change.
  const char* told;
};
PRINT_CASE_AS_NAME(RefusedTextLineCase)

const RefusedTextLineCase kRefusedTextLineCases[] = {
    {"DecimalCommaOfTheContent", 1, "3\t6,5", "line 4: channel = 3\t6,5 (field 2: a decimal comma"},
    {"DecimalCommaWhereCommasSeparate", 1, "3,5, 6", "line 4: channel = 3,5, 6 (field 1: a decimal comma"},
    {"TextAfterANumber", 1, "3 6cts", "line 4: channel = 3 6cts (field 2: text after the number"},
    {"ContentMissing", 1, "3", "line 4: channel = 3 (field 2: no value"},
    {"ContentBeyondTheFloats", 1, "3 1e39", "beyond the range of a spectrum's numbers"},
    {"DecimalCommaOfA2DContent", 2, "11 21 4,5", "line 3: cell = 11 21 4,5 (field 3: a decimal comma"},
    {"TextAfterA2DNumber", 2, "11 21x 4", "line 3: cell = 11 21x 4 (field 2: text after the number"},
    {"A2DContentMissing", 2, "11 21", "line 3: cell = 11 21 (field 3: no value"},
};

// A comma between digits is refused because it can be a decimal sign or a separator, and a guess
// would shift the fields. The content 1e39 is a valid double but exceeds the largest float, about
// 3.4e38.
class RefusedTextLine : public SpectrumFilesTest, public ::testing::WithParamInterface<RefusedTextLineCase> {};

TEST_P(RefusedTextLine, IsSkippedAndToldAndTheOtherLinesRead) {
  const RefusedTextLineCase& c = GetParam();
  if (c.dimension == 1) {
    G_spectre s(1, k1dAsciiTxt, kKindFloat);
    ASSERT_EQ(ReadHeader(s, "one.txt", std::string("X Events\n0 5\n2 7\n") + c.line + "\n4 1\n"), kSpectrumOk);
    ASSERT_EQ(range_.xCount, 3) << "a refused line is no channel";
    std::vector<float> x(3), contents(3);
    ASSERT_EQ(ReadSpectrumRootMacro(nullptr, s, x.data(), contents.data(), 0, range_), kSpectrumOk);
    EXPECT_EQ(x, (std::vector<float>{0, 2, 4}));
    EXPECT_EQ(contents, (std::vector<float>{5, 7, 1}));
  } else {
    G_spectre s(2, k2dAsciiTxt, kKindWord);
    ASSERT_EQ(ReadHeader(s, "two.txt", std::string("10 20 5\n11 20 3\n") + c.line + "\n12 21 7\n"), kSpectrumOk);
    ASSERT_EQ(range_.xCount, 3);
    std::vector<std::int16_t> m(6);
    ASSERT_EQ(ReadTextMatrix2D(nullptr, s, m.data(), range_), kSpectrumOk);
    // The refused lines name x 11 and y 21, which is cell 1 x 3 + 1 = 4; it stays 0.
    EXPECT_EQ(m, (std::vector<std::int16_t>{5, 3, 0, 0, 0, 7}));
  }
  // The lines are gone through once for the range and again for the contents, yet the user is to
  // get one message and not two.
  ASSERT_EQ(messages_.Messages().size(), 1u);
  const std::string& text = messages_.Messages()[0].text;
  EXPECT_NE(text.find("3 lines were used"), std::string::npos) << text;
  EXPECT_NE(text.find(c.told), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Lines, RefusedTextLine, ::testing::ValuesIn(kRefusedTextLineCases), CaseName());

TEST_F(SpectrumFilesTest, ACellOutsideTheWrittenHeaderIsToldNotTheEndOfTheFile) {
  G_spectre s(2, k2dAsciiTxt, kKindWord);
  // The written header sets the range here, x and y 0 to 1, and the data do not widen it. The cell
  // at x = 5 is skipped, and the line after it still fills the last cell.
  ASSERT_EQ(ReadHeader(s, "head.txt",
                       "2 2 0 - header: dimension x,y \n0 1 0 - header: x-axis (min,max)\n"
                       "0 1 0 - header: y-axis (min,max)\n0 0 4\n5 0 9\n1 1 6\n"),
            kSpectrumOk);
  std::vector<std::int16_t> m(4);
  ASSERT_EQ(ReadTextMatrix2D(nullptr, s, m.data(), range_), kSpectrumOk);
  EXPECT_EQ(m, (std::vector<std::int16_t>{4, 0, 0, 6}));
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_NE(messages_.Messages()[0].text.find("line 5: cell = 5 0 9 (a cell outside the channels"), std::string::npos)
      << messages_.Messages()[0].text;
}

// When every line is refused nothing is left to make a range, so the code is the same -1 as for a
// file without numbers. Its text therefore has to name the decimal comma as a possible cause.
TEST_F(SpectrumFilesTest, AFileOfDecimalCommasHasNoChannelAndIsRefused) {
  G_spectre one(1, k1dAsciiTxt, kKindFloat);
  EXPECT_EQ(ReadHeader(one, "one.txt", "X Events\n0 5,5\n2 7,5\n4 1,5\n"), -1);
  G_spectre two(2, k2dAsciiTxt, kKindWord);
  EXPECT_EQ(ReadHeader(two, "two.txt", "10 20 5,5\n11 20 3,5\n"), -1);
  EXPECT_NE(std::string(SpectrumHeaderProblem(-1)).find("decimal comma"), std::string::npos);
}

class OneDimensionalRoundTrip : public SpectrumFilesTest, public ::testing::WithParamInterface<int> {};

TEST_P(OneDimensionalRoundTrip, KeepsCountsAndContents) {
  const int form = GetParam();
  const int nx = 3000;  // the TORVA form spreads this over several blocks
  const auto contents = GaussianMatrix(nx, 1, {{1200, 0, 20, 1, 5000}}, 2);
  const auto path = (folder_ / "line").string();
  ASSERT_TRUE(WriteSyntheticSpectrum(path, 1, form, nx, 1, contents));
  G_spectre s(1, 0, kKindWord);
  s.SetForm(form);
  s.SetFileNameString(path);
  ASSERT_GE(s.SetHandle(ReadSpectrumHeader(s, range_, header_)), 0);
  EXPECT_EQ(range_.xCount, nx);
  std::vector<float> x(nx), read(nx);
  if (s.IsBinary()) {
    std::vector<unsigned char> raw(nx * 8 + 1);
    int position = 0;
    // 3000 long values are 12000 bytes. Five full blocks of 2048 end within them, 10240 bytes, so
    // the reader passes five pairs of fillers and returns 12010.
    ASSERT_EQ(ReadBinaryRowFloat(nullptr, s, read.data(), raw.data(), nx * 4, position), nx * 4 + 2 * 5);
    s.CloseFile();
  } else {
    ASSERT_EQ(ReadSpectrumRootMacro(nullptr, s, x.data(), read.data(), 0, range_), kSpectrumOk);
  }
  for (int i = 0; i < nx; ++i) {
    // The long forms keep counts; the text forms keep the value as printed.
    const float expected = s.GetKind() == kKindLong && !s.IsRoot() ? std::trunc(contents[i]) : contents[i];
    // The tolerance is a share of the expected value, 1 % for the macro and 1e-5 for the other
    // forms, so a channel expected to be 0 has to match exactly.
    ASSERT_NEAR(read[i], expected, s.IsRoot() ? 1e-2 * expected : 1e-5 * expected) << "channel " << i;
  }
  EXPECT_TRUE(messages_.Messages().empty()) << "every line the writer wrote is read";
}

INSTANTIATE_TEST_SUITE_P(Forms, OneDimensionalRoundTrip,
                         ::testing::Values(k1dAsciiTxt, k1dAsciiDat, k1dVedrAscii, k1dTorva, k1dRoot));

// Truncated and garbled files give a negative code or a result, never a crash.
TEST_F(SpectrumFilesTest, BrokenFilesOfEveryForm) {
  const int nx = 40, ny = 30;
  const auto contents = GaussianMatrix(nx, ny, {{20, 15, 3, 3, 500}});
  // A fixed seed gives the same broken files in each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int dimension = 1; dimension <= 2; ++dimension) {
    for (int form = 0; form < (dimension == 1 ? 6 : 7); ++form) {
      const auto path = (folder_ / "good").string();
      // The loop runs over the form numbers of each dimension; a form that the writer does not
      // write has no good file to break and is passed over.
      if (!WriteSyntheticSpectrum(path, dimension, form, nx, ny, contents)) continue;
      const std::string good = TemporaryFolder::ReadFile(path);
      for (int trial = 0; trial < 40; ++trial) {
        // The length runs from 0 to the whole file, so both the empty file and the uncut one can
        // occur. The + 1 also keeps the divisor from being zero.
        std::string broken = good.substr(0, random() % (good.size() + 1));
        // Between none and four bytes are overwritten, so every fifth trial is cut only.
        for (int k = 0; k < trial % 5; ++k)
          if (!broken.empty()) broken[random() % broken.size()] = static_cast<char>(random() % 256);
        G_spectre s(dimension, 0, kKindWord);
        s.SetForm(form);
        const int handle = ReadHeader(s, "broken", broken);
        if (handle < 0) continue;
        // A one-dimensional header need not set a count for y; one row is then the least that the
        // buffers and the loop need.
        const int xCount = range_.xCount, yCount = std::max<int>(1, range_.yCount);
        std::vector<float> x(xCount), row(xCount);
        std::vector<unsigned char> raw(xCount * 8 + 1);
        // The buffers have exactly the size the broken header declares, so a reader that trusts
        // the data more than the range would write past their end.
        std::vector<std::int16_t> matrix(static_cast<std::size_t>(xCount) * yCount);
        int position = 0;
        if (s.IsBinary()) {
          for (int y = 0; y < yCount; ++y)
            if (ReadBinaryRowFloat(nullptr, s, row.data(), raw.data(), xCount * s.GetBytesPerValue(), position) < 0) break;
          // Needed after a failed row too, or the many trials would use up the open files of the
          // process.
          s.CloseFile();
        } else if (dimension == 1) {
          ReadSpectrumRootMacro(nullptr, s, x.data(), row.data(), 0, range_);
        } else {
          ReadTextMatrix2D(nullptr, s, matrix.data(), range_);
        }
      }
    }
  }
}

}  // namespace
