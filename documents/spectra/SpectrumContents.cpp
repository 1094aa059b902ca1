// Contents readers and writers of the text forms, and the export of a matrix of doubles.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "documents/spectra/SpectrumFiles.h"
#include "documents/spectra/TextLines.h"
#include "platform/win/RefusedValues.h"
#include "platform/win/WriteFailure.h"

namespace {

constexpr const char* kReadingError = "Reading error!";
constexpr const char* kAsciiReadingFormError = "Error spectr format for ASCII-reading!";

// The data lines of the two-dimensional VEDR ASCII and ASCII text forms as channels and
// contents.
class CellLines {
 public:
  // kPassOver is a line that holds no cell, kEnd stops the reading, and kRefused is a faulty line
  // that is reported while the reading goes on.
  enum Outcome { kCell, kPassOver, kEnd, kRefused };

  // The range is kept by reference, so it must outlive this object.
  CellLines(const G_spectre& spectrum, const SpectrumRange& range)
      : vedr_(spectrum.IsVedrAscii()), range_(range) {}

  // A refused line's fault in words goes to fault. A VEDR file ends at its first line that is
  // no cell of the spectrum (its end line "(-1 -1) -1"); an ASCII text file has no end line, so
  // a cell outside the spectrum's channels is refused there.
  Outcome Read(const std::string& line, long& x, long& y, double& content, std::string& fault) {
    fault.clear();
    // The header lines of an ASCII text file are taken in as they come and change how later cells
    // are placed, so the lines must be given in file order. A line that is recognised as header
    // but carries a fault is refused.
    if (!vedr_ && ReadAscii2DHeaderLine(line, header_, &fault)) return fault.empty() ? kPassOver : kRefused;
    TextDataRow row = ReadTextDataLine(line, 3);
    switch (row.kind) {
      case TextDataLine::kNoData: return vedr_ ? kEnd : kPassOver;
      case TextDataLine::kRefused: fault = std::move(row.fault); return kRefused;
      case TextDataLine::kNumbers: break;
    }
    const double xValue = row.values[0], yValue = row.values[1];
    content = row.values[2];
    // With a complete header its own mapping turns axis values into channels. Otherwise, as for
    // VEDR lines, which never feed header_, the channel is the distance from the lower limit: x
    // value 12 with xMin 10 is channel 2.
    if (header_.Complete()) {
      x = header_.XChannel(xValue);
      y = header_.YChannel(yValue);
    } else {
      x = WholeChannel(xValue) - WholeChannel(range_.xMin);
      y = WholeChannel(yValue) - WholeChannel(range_.yMin);
    }
    if (x >= 0 && x < range_.xCount && y >= 0 && y < range_.yCount) return kCell;
    if (vedr_) return kEnd;
    fault = "a cell outside the channels of the spectrum";
    return kRefused;
  }

 private:
  bool vedr_;
  const SpectrumRange& range_;
  Ascii2DHeader header_;
};

// Reads the cell lines of a two-dimensional text form, giving each cell to store(x, y,
// content); each refused line goes to refused with its number. Returns the cells read.
template <typename Store>
std::size_t ReadCells(std::FILE* file, const G_spectre& spectrum, const SpectrumRange& range,
                      win::RefusedValues& refused, Store store) {
  // Must equal the number of lines that WriteVedrAsciiHeader prints, from the name line to the
  // line of dashes.
  constexpr int kVedrHeaderLines = 6;
  int lineNumber = 0;
  // The skipped lines are counted too, so the numbers given with refused lines are places in the
  // whole file, starting at 1.
  if (spectrum.IsVedrAscii()) {
    std::string header;
    for (; lineNumber < kVedrHeaderLines; ++lineNumber) win::ReadFileLine(file, header);
  }
  CellLines cells(spectrum, range);
  std::string line, fault;
  std::size_t read = 0;
  while (win::ReadFileLine(file, line)) {
    ++lineNumber;
    long x = 0, y = 0;
    double content = 0;
    const auto outcome = cells.Read(line, x, y, content, fault);
    if (outcome == CellLines::kEnd) break;
    if (outcome == CellLines::kRefused)
      refused.Add(lineNumber, "cell", win::TrimmedField(line), "x, y and the content, three numbers", fault);
    if (outcome != CellLines::kCell) continue;
    // Only cells inside the range get here, so store may index its array without a check of its
    // own. When a cell appears twice, store is called twice.
    store(x, y, content);
    ++read;
  }
  return read;
}

// The forms that CellLines can take apart and WriteSpectrumAscii can write. The two-dimensional
// macro is not among them; ReadTextMatrix2D admits it separately.
bool IsAscii2DForm(const G_spectre& spectrum) {
  const int form = spectrum.GetForm();
  return form == spectrum_form::k2dVedrAscii || form == spectrum_form::k2dAsciiTxt ||
         form == spectrum_form::k2dAsciiDat;
}

}  // namespace

// Serves three layouts in spite of its name: VEDR ASCII, the ROOT macro, and plain lines of x and
// content. Channels that the file does not mention come out with content 0. The arrays x and
// contents must each have room for range.xCount values.
int ReadSpectrumRootMacro(win::HWND owner, G_spectre& spectrum, float* x, float* contents,
                          int ignored, const SpectrumRange& range) {
  FilePtr file = OpenTextFile(spectrum.GetFileNameString());
  if (!file) {
    ShowSpectrumError(owner, kReadingError);
    return -2;
  }
  const int count = range.xCount;
  std::string line;
  // The first line holds no channel in these layouts and is dropped; this is why the plain form
  // below numbers its lines from 2.
  win::ReadFileLine(file.get(), line);
  if (spectrum.IsVedrAscii()) {
    for (int i = 0; i < count; ++i) {
      x[i] = static_cast<float>(i);
      contents[i] = 0;
    }
    // The data starts after the line of dashes that closes the VEDR header. A file without one
    // gives -4 with no message, and contents is already zeroed by then.
    do {
      if (!win::ReadFileLine(file.get(), line)) return -4;
    } while (line.compare(0, 4, "----") != 0);
    while (win::ReadFileLine(file.get(), line)) {
      NumberCursor numbers(line.c_str());
      long channel = -1;
      double content = 0;
      // The first line that does not give a channel of the spectrum with its content ends the
      // data, whatever follows it.
      if (!numbers.NextInt(channel) || channel < 0 || channel >= count || !numbers.Next(content))
        break;
      contents[channel] = static_cast<float>(content);
    }
  } else if (spectrum.IsRoot()) {
    // The divisor is at least 1, so an empty spectrum does not divide by zero. Limits 0 and 10
    // with 5 channels give width 2 and centres 1, 3, 5, 7, 9.
    const double width = (range.xMax - range.xMin) / std::max(1, count);
    for (int i = 0; i < count; ++i) {
      x[i] = static_cast<float>((i + 0.5) * width + range.xMin);
      contents[i] = 0;
    }
    while (win::ReadFileLine(file.get(), line)) {
      const char* bin = std::strstr(line.c_str(), "SetBinContent(");
      if (!bin) continue;
      NumberCursor numbers(bin + std::strlen("SetBinContent("));
      long b = 0;
      double content = 0;
      // ROOT numbers bins from 1 and keeps 0 and count + 1 for underflow and overflow, so bin b
      // goes to index b - 1 and those two are dropped.
      if (numbers.NextInt(b) && numbers.Next(content) && b >= 1 && b <= count)
        contents[b - 1] = static_cast<float>(content);
    }
  } else {
    // Lines of x and content; a refused line is skipped and told.
    int read = 0;
    win::RefusedValues refused;
    // Accepted lines fill the channels in file order, and blank or refused lines take up no
    // channel. Reading stops once count channels are filled.
    for (int lineNumber = 2; read < count && win::ReadFileLine(file.get(), line); ++lineNumber) {
      const TextDataRow row = ReadTextDataLine(line, 2);
      if (row.kind == TextDataLine::kNoData) continue;
      if (row.kind == TextDataLine::kRefused) {
        refused.Add(lineNumber, "channel", win::TrimmedField(line), "x and the content, two numbers", row.fault);
        continue;
      }
      x[read] = static_cast<float>(row.values[0]);
      contents[read] = static_cast<float>(row.values[1]);
      ++read;
    }
    refused.ShowSkippedLines(spectrum.GetFileNameString(), static_cast<std::size_t>(read));
    // A file with too few lines leaves the last channels at 0 in x as well as in contents.
    for (int i = read; i < count; ++i) x[i] = contents[i] = 0;
  }
  return kSpectrumOk;
}

// Each call opens the file and scans it from the start, so fetching a whole matrix row by row
// costs one full pass per row; ReadTextMatrix2D does it in a single pass.
int ReadTextRow2D(win::HWND owner, G_spectre& spectrum, std::int16_t* row, int rowNumber,
                  const SpectrumRange& range) {
  if (!IsAscii2DForm(spectrum)) {
    ShowSpectrumError(owner, kAsciiReadingFormError);
    return -4;
  }
  FilePtr file = OpenTextFile(spectrum.GetFileNameString());
  if (!file) {
    ShowSpectrumError(owner, kReadingError);
    return -2;
  }
  // Cells that are 0 are left out by the writers, so the row has to be cleared first. A rowNumber
  // that the file does not mention gives a row of zeros.
  std::fill(row, row + range.xCount, 0);
  // The refused lines are told by the reader of the whole matrix, not at every row.
  win::RefusedValues refused;
  ReadCells(file.get(), spectrum, range, refused, [&](long x, long y, double content) {
    if (y == rowNumber) row[x] = SaturateToShort(content);
  });
  return kSpectrumOk;
}

int ReadTextMatrix2D(win::HWND owner, G_spectre& spectrum, std::int16_t* matrix,
                     const SpectrumRange& range, std::vector<bool>* rowsWithCounts) {
  if (!IsAscii2DForm(spectrum) && !spectrum.IsRoot2D()) {
    ShowSpectrumError(owner, kAsciiReadingFormError);
    return -4;
  }
  FilePtr file = OpenTextFile(spectrum.GetFileNameString());
  if (!file) {
    ShowSpectrumError(owner, kReadingError);
    return -2;
  }
  const long xCount = range.xCount, yCount = range.yCount;
  // The files are sparse: whatever they leave out must already be 0 here.
  std::fill(matrix, matrix + xCount * yCount, 0);
  if (rowsWithCounts) rowsWithCounts->assign(static_cast<std::size_t>(std::max(yCount, 1L)), false);
  const auto store = [&](long x, long y, double content) {
    const std::int16_t count = SaturateToShort(content);
    matrix[y * xCount + x] = count;
    // The mark follows the narrowed count, so a content that narrows to 0 does not mark its row.
    if (rowsWithCounts && count != 0) (*rowsWithCounts)[static_cast<std::size_t>(y)] = true;
  };
  std::string line;
  if (spectrum.IsRoot2D()) {
    while (win::ReadFileLine(file.get(), line)) {
      const char* bin = std::strstr(line.c_str(), "SetBinContent(");
      if (!bin) continue;
      NumberCursor numbers(bin + std::strlen("SetBinContent("));
      long b = 0;
      double content = 0;
      if (!numbers.NextInt(b) || !numbers.Next(content) || b < 0) continue;
      // ROOT's global bin is bx + (xCount + 2) * by, the 2 being underflow and overflow. With 4 x
      // 3 channels, bin 15 has bx = 15 % 6 = 3 and by = 12 / 6 = 2, which is cell x 2, y 1 counted
      // from 0.
      const long x = b % (xCount + 2) - 1;
      const long y = ((b - b % (xCount + 2)) / (xCount + 2)) % (yCount + 2) - 1;
      // Underflow bins come out as -1 and overflow bins as the count itself, and both are dropped.
      if (x < 0 || x >= xCount || y < 0 || y >= yCount) continue;
      // Macro contents are capped at 32000, a little below the 16-bit limit that applies to the
      // other forms.
      store(x, y, std::min(content, 32000.0));
    }
    return kSpectrumOk;
  }
  win::RefusedValues refused;
  const std::size_t cells = ReadCells(file.get(), spectrum, range, refused, store);
  // All refused lines are told together after the pass, along with how many cells were read.
  refused.ShowSkippedLines(spectrum.GetFileNameString(), cells);
  return kSpectrumOk;
}

// ---------------------------------------------------------------- writers

void WriteVedrAsciiHeader(std::FILE* file, const G_spectre& spectrum, const SpectrumHeader& header) {
  // Prints six lines, the number ReadCells skips, and closes with the dashes that
  // ReadSpectrumRootMacro searches for; a change here has to be made in both readers. Names and
  // titles are cut at their first blank.
  const std::string name = UpToFirstBlank(header.Name());
  if (spectrum.Is2D())
    std::fprintf(file, "\"%s\" (%d %d)\n", name.c_str(), header.XCount(), header.YCount());
  else
    std::fprintf(file, "\"%s\" (%d)\n", name.c_str(), header.XCount());
  // The pieces at 66, 69 and 73 lie in the twelve characters that WriteRootMacroBegin prints
  // whole; here the one at 69 leads and the one at 73 follows the eight characters at 78.
  std::fprintf(file, "*** %s %s %s %s\n", header.TextAt(69, 3).c_str(), header.TextAt(66, 2).c_str(),
               header.TextAt(78, 8).c_str(), header.TextAt(73, 4).c_str());
  std::fprintf(file, " 1\n");
  std::fprintf(file, "%1d %s\n", spectrum.GetDimension(), SpectrumKindName(spectrum.GetKind()));
  const std::string xTitle = UpToFirstBlank(header.XTitle());
  if (spectrum.Is2D())
    std::fprintf(file, "(\"%s\" \"%s\")\n", xTitle.c_str(), UpToFirstBlank(header.YTitle()).c_str());
  else
    std::fprintf(file, "(\"%s\")\n", xTitle.c_str());
  std::fprintf(file, "--------------------------------------------\n");
}

namespace {

// Counts and limits that the ASCII writers put in their header lines.
SpectrumRange WrittenRange(const SpectrumHeader& header, const SpectrumRange* range) {
  // A range given by the caller wins over the header.
  if (range) return *range;
  SpectrumRange fromHeader;
  // The range holds 16-bit counts. Without the clamp a header count of 70000 would wrap to 4464;
  // with it the count is 65535, and a negative one becomes 0.
  fromHeader.xCount = static_cast<std::uint16_t>(std::clamp(header.XCount(), 0, 65535));
  fromHeader.yCount = static_cast<std::uint16_t>(std::clamp(header.YCount(), 0, 65535));
  fromHeader.xMin = header.XMin();
  fromHeader.xMax = header.XMax();
  fromHeader.yMin = header.YMin();
  fromHeader.yMax = header.YMax();
  return fromHeader;
}

// VEDR lines carry channel numbers and ASCII lines carry axis values. The overloads differ in the
// content's format, since %d needs an integer and %g a double.
void PrintCell(std::FILE* file, bool vedr, int x, int y, double xValue, double yValue,
               std::int16_t content) {
  if (vedr)
    std::fprintf(file, "(%d %d) %d\n", x, y, content);
  else
    std::fprintf(file, "%g %g %d\n", xValue, yValue, content);
}

void PrintCell(std::FILE* file, bool vedr, int x, int y, double xValue, double yValue, float content) {
  if (vedr)
    std::fprintf(file, "(%d %d) %g\n", x, y, content);
  else
    std::fprintf(file, "%g %g %g\n", xValue, yValue, content);
}

// Decides which cells get a line. Integer contents are left out only at 0, so negative counts are
// written; real contents must be above 0, which also leaves out NaN. Readers give cells without a
// line the content 0.
bool IsWritten(std::int16_t content) { return content != 0; }
bool IsWritten(float content) { return content > 0; }

// Builds the whole text in memory and puts it under the file name only with Commit at the end, so
// the result depends on that one step.
template <typename Content>
int WriteSpectrumAscii(win::HWND owner, G_spectre& spectrum, const Content* contents,
                       const SpectrumHeader& header, const SpectrumRange* range) {
  if (!IsAscii2DForm(spectrum)) {
    ShowSpectrumError(owner, "Error spectr format for ASCII-writing!");
    return -4;
  }
  MemoryTextFile text;
  std::FILE* file = text.get();
  const bool vedr = spectrum.IsVedrAscii();
  const SpectrumRange written = WrittenRange(header, range);
  if (file) {
    if (vedr)
      WriteVedrAsciiHeader(file, spectrum, header);
    else
      WriteSpectrumAsciiHeader(file, header, range);
    for (int y = 0; y < written.yCount; ++y) {
      // The limits belong to the first and last channels: 0 to 8 over 5 channels gives 0, 2, 4, 6,
      // 8.
      const double yValue = AsciiAxisValue(written.yMin, written.yMax, written.yCount, y);
      for (int x = 0; x < written.xCount; ++x) {
        // The index is worked out as long, because a row number times the row length can exceed an
        // int where both are near 65535.
        const Content content = contents[static_cast<long>(y) * written.xCount + x];
        if (!IsWritten(content)) continue;
        PrintCell(file, vedr, x, y, AsciiAxisValue(written.xMin, written.xMax, written.xCount, x),
                  yValue, content);
      }
    }
    // Channel -1 lies outside every spectrum, so CellLines::Read takes this line as the end of the
    // data.
    if (vedr) std::fprintf(file, "(-1 -1) -1\n");
  }
  if (!text.Commit(spectrum.GetFileNameString())) {
    // Without an owner window a failed write is told by the result -2 alone.
    if (owner) ShowSpectrumError(owner, win::WriteFailureText("Opening error!", spectrum.GetFileNameString()).c_str());
    return -2;
  }
  return kSpectrumOk;
}

}  // namespace

int WriteSpectrumAsciiHeader(std::FILE* file, const SpectrumHeader& header, const SpectrumRange* range) {
  // Uses the same range as the cell loop of WriteSpectrumAscii, so the printed counts and limits
  // agree with the cells that follow.
  const SpectrumRange written = WrittenRange(header, range);
  std::fprintf(file, "%d %d 0 - header: dimension x,y \n", written.xCount, written.yCount);
  std::fprintf(file, "%f %f 0 - header: x-axis (min,max)\n", written.xMin, written.xMax);
  std::fprintf(file, "%f %f 0 - header: y-axis (min,max)\n", written.yMin, written.yMax);
  return 1;
}

int WriteSpectrumAsciiInt(win::HWND owner, G_spectre& spectrum, const std::int16_t* contents,
                          const SpectrumHeader& header, const SpectrumRange* range) {
  return WriteSpectrumAscii(owner, spectrum, contents, header, range);
}

int WriteSpectrumAsciiReal(win::HWND owner, G_spectre& spectrum, const float* contents,
                           const SpectrumHeader& header, const SpectrumRange* range) {
  return WriteSpectrumAscii(owner, spectrum, contents, header, range);
}

int ExportMatrixSpectrum(const std::string& fileName, int form, const double* matrix, int nx,
                         int ny, double low, double high, bool scale) {
  // Both counts must fit the 16-bit fields of SpectrumRange; other sizes give -1 before anything
  // is written.
  if (nx < 1 || ny < 1 || nx > 65535 || ny > 65535) return -1;
  G_spectre spectrum(2, form, kKindWord);
  spectrum.SetFileNameString(fileName);
  SpectrumHeader header;
  BuildSpectrumHeader(header, spectrum);
  SpectrumRange range;
  range.xCount = static_cast<std::uint16_t>(nx);
  range.yCount = static_cast<std::uint16_t>(ny);
  range.xMin = range.yMin = low;
  range.xMax = range.yMax = high;
  // Has to come before the write below, which passes no range and so takes its counts and limits
  // from this header.
  header.SetCountsAndLimits(range);

  const long cells = static_cast<long>(nx) * ny;
  // Only positive values count for the smallest one, so zeros and negatives do not widen the
  // scale.
  double maximum = 0, minimum = 1e300;
  for (long i = 0; i < cells; ++i) {
    maximum = std::max(maximum, matrix[i]);
    if (matrix[i] > 0) minimum = std::min(minimum, matrix[i]);
  }
  // These steps keep the divisor above 0. A matrix with no positive value gets 0 and 1; one whose
  // positive values are all 5 gets 5 and 6.
  if (minimum == 1e300) minimum = 0;
  if (maximum == 0) maximum = 1;
  if (maximum <= minimum) maximum = minimum + 1;
  // Set just below the smallest positive value, so that this value scales to slightly more than 0.
  // For 2, 5 and 12 the base is 1.9998: 12 becomes 32767 and 5 about 9830.
  minimum *= 0.9999;
  std::vector<std::int16_t> contents(cells, 0);
  for (long i = 0; i < cells; ++i) {
    const double v = matrix[i];
    // Written as a negation so that NaN is passed over too; such cells keep the 0 they were
    // created with.
    if (!(v > 0)) continue;
    contents[i] = SaturateToShort(scale ? (v - minimum) * 32767 / (maximum - minimum) : v);
  }
  return WriteSpectrumAsciiInt(nullptr, spectrum, contents.data(), header, nullptr);
}

namespace {
// Cuts blanks at the end only; a text of nothing but blanks becomes empty.
std::string Trimmed(std::string text) {
  const auto end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}
}  // namespace

// The first of three steps: this opens the brace and declares the histogram, WriteRootMacroBin
// adds a line per bin, and WriteRootMacroEnd closes the brace. All three need a spectrum of the
// same dimension, since it chooses between the variables hORSO2 and hORSO.
void WriteRootMacroBegin(std::FILE* file, const G_spectre& spectrum, const SpectrumHeader& header) {
  std::fprintf(file, "{\n");
  std::fprintf(file, "//========= Macro generated by ORSO++\n ");
  std::fprintf(file, "//========= %s %s\n", Trimmed(header.TextAt(66, 12)).c_str(),
               Trimmed(header.TextAt(78, 8)).c_str());
  const std::string name = UpToFirstBlank(header.Name());
  const std::string xTitle = UpToFirstBlank(header.XTitle());
  if (spectrum.Is2D()) {
    std::fprintf(file, "TH2F *hORSO2 = new TH2F(\"%s\",\"%s:%s\",%d,%d,%d,%d,%d,%d);\n", name.c_str(),
                 UpToFirstBlank(header.YTitle()).c_str(), xTitle.c_str(), header.XCount(),
                 header.XMin(), header.XMax(), header.YCount(), header.YMin(), header.YMax());
  } else {
    std::fprintf(file, "TH1F *hORSO = new TH1F(\"%s\",\"%s\",%d,%d,%d);", name.c_str(), xTitle.c_str(),
                 header.XCount(), header.XMin(), header.XMax());
  }
}

// The bin number is printed as given, so the caller must already count in ROOT's way: from 1 in
// one dimension, and as x + 1 + (y + 1) * (xCount + 2) in two. Cell x 2, y 1 of a matrix 4 wide is
// bin 3 + 2 * 6 = 15, which ReadTextMatrix2D turns back into the same cell.
void WriteRootMacroBin(std::FILE* file, const G_spectre& spectrum, long bin, double content) {
  std::fprintf(file, spectrum.Is2D() ? "     hORSO2->SetBinContent(%ld,%g);\n"
                                     : "     hORSO->SetBinContent(%ld,%g);\n", bin, content);
}

// Draws the histogram and closes the brace that WriteRootMacroBegin opened, so it must be the last
// call.
void WriteRootMacroEnd(std::FILE* file, const G_spectre& spectrum) {
  std::fprintf(file, spectrum.Is2D() ? "   hORSO2->Draw(\"\"); }" : "   hORSO->Draw(\"\"); }");
}
