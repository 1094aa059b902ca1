// Header readers of every form and the header builder.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

#include "documents/spectra/SpectrumFiles.h"
#include "documents/spectra/TextLines.h"
#include "physics/CalendarDates.h"

namespace {

// ReadVedrBinaryHeader skips this many bytes without interpreting them.
constexpr int kVedrBinaryHeaderBytes = 354;

// The widths go into the shared current-spectrum state, not into the range record. RangeProblem
// reads them back from there, so a reader has to call this before it reports success.
void SetWidths(double x, double y) {
  CurrentSpectrum().xChannelWidth = x;
  CurrentSpectrum().yChannelWidth = y;
}

// Counts above what the 16-bit fields of the range record hold are refused as "too many".
bool FitsCount(double count) { return count >= 1 && count <= 65535; }

// ---------------------------------------------------------------- ROOT macros

// The histogram declaration after "TH1F(" and its kin: name, title and numbers.
struct RootDeclaration {
  std::string name;
  std::string title;
  NumberCursor numbers{nullptr};
};

// 0 when found; else the reader's code for what is missing.
int FindRootDeclaration(std::FILE* file, std::string& line, const char* a, const char* b,
                        RootDeclaration& out) {
  // The first pass tests the line the caller has already read, and later passes read on. Without
  // the flag a declaration on that first line would be lost.
  bool first = true;
  const char* at = nullptr;
  do {
    if (!first && !win::ReadFileLine(file, line)) return -9;
    first = false;
    at = std::strstr(line.c_str(), a);
    if (!at) at = std::strstr(line.c_str(), b);
  } while (!at);
  // The copy starts at the match, so quotes earlier on the line are not taken for the name.
  // Offsets found in it also count from at, which is how the cursor is placed behind the title:
  // TH1F("h1","Energy",100,0,50) gives h1, Energy and a cursor before ",100,0,50)".
  const std::string declaration(at);
  auto open = declaration.find('"');
  // A missing opening quote passes npos on, so the one test below covers both quotes.
  auto close = open == std::string::npos ? open : declaration.find('"', open + 1);
  if (close == std::string::npos) return -10;
  out.name = declaration.substr(open + 1, close - open - 1);
  open = declaration.find('"', close + 1);
  auto close2 = open == std::string::npos ? open : declaration.find('"', open + 1);
  if (close2 == std::string::npos) return -11;
  out.title = declaration.substr(open + 1, close2 - open - 1);
  // The numbers stay valid in line, which the caller keeps.
  out.numbers = NumberCursor(at + close2 + 1);
  return 0;
}

// Expects the bin count, the low edge and the high edge in that order after the title. The limits
// are the outer edges of the bins, so the width divides by the number of bins: 100 bins from 0 to
// 50 are 0.5 wide.
int ReadRoot1DHeader(std::FILE* file, std::string& line, G_spectre& spectrum, SpectrumRange& range) {
  RootDeclaration root;
  if (int code = FindRootDeclaration(file, line, "TH1F(", "TH1D(", root)) return code;
  double bins = 0, low = 0, high = 0;
  if (!root.numbers.Next(bins)) return -12;
  if (!root.numbers.Next(low) || !root.numbers.Next(high)) return -13;
  if (high <= low) return -14;
  // FitsCount alone would let a single bin pass. The test has to stand before the cast below,
  // since 65536 does not fit the 16-bit count.
  if (bins < 2 || !FitsCount(bins)) return -1;
  spectrum.SetName(root.name);
  spectrum.SetXTitle(root.title);
  range.xCount = static_cast<std::uint16_t>(bins);
  range.yCount = 1;
  range.xMin = low;
  range.xMax = high;
  range.yMin = range.yMax = 0;
  SetWidths((high - low) / range.xCount, 0);
  return kSpectrumOk;
}

// Works as the one-dimensional reader does, with the x triple of count, low and high before the y
// triple. A missing count gives -12 and a missing limit -13 for either axis.
int ReadRoot2DHeader(std::FILE* file, std::string& line, G_spectre& spectrum, SpectrumRange& range) {
  RootDeclaration root;
  if (int code = FindRootDeclaration(file, line, "TH2F(", "TH2D(", root)) return code;
  spectrum.SetName(root.name);
  // The first colon splits the title, with the y axis first: "E:dE" gives E to y and dE to x.
  // Without a colon the whole title goes to y and the x title is left alone.
  const auto colon = root.title.find(':');
  if (colon == std::string::npos) {
    spectrum.SetYTitle(root.title);
  } else {
    spectrum.SetYTitle(root.title.substr(0, colon));
    spectrum.SetXTitle(root.title.substr(colon + 1));
  }
  double xBins = 0, xLow = 0, xHigh = 0, yBins = 0, yLow = 0, yHigh = 0;
  if (!root.numbers.Next(xBins)) return -12;
  if (!root.numbers.Next(xLow) || !root.numbers.Next(xHigh)) return -13;
  if (!root.numbers.Next(yBins)) return -12;
  if (!root.numbers.Next(yLow) || !root.numbers.Next(yHigh)) return -13;
  if (xHigh <= xLow || yHigh <= yLow) return -14;
  // The two codes tell the axes apart for the caller, though SpectrumHeaderProblem words them
  // alike.
  if (xBins < 2 || !FitsCount(xBins)) return -21;
  if (yBins < 2 || !FitsCount(yBins)) return -22;
  range.xCount = static_cast<std::uint16_t>(xBins);
  range.yCount = static_cast<std::uint16_t>(yBins);
  range.xMin = xLow;
  range.xMax = xHigh;
  range.yMin = yLow;
  range.yMax = yHigh;
  SetWidths((xHigh - xLow) / range.xCount, (yHigh - yLow) / range.yCount);
  return kSpectrumOk;
}

// ---------------------------------------------------------------- ASCII text

// The channels are the lines of x and content; a refused line is none (the contents reader
// tells it).
int ReadAscii1DHeader(std::FILE* file, std::string& line, SpectrumRange& range) {
  // The start values lie outside the float range that ReadTextDataLine accepts, so the first row
  // replaces both. They are not used without rows, because the count test below refuses first.
  double minimum = 1e50, maximum = -1e50;
  int count = 0;
  while (win::ReadFileLine(file, line)) {
    const TextDataRow row = ReadTextDataLine(line, 2);
    if (row.kind != TextDataLine::kNumbers) continue;
    const double x = row.values[0];
    // Rows are counted, not distinct x values, so a repeated x is a further channel.
    ++count;
    minimum = std::min(minimum, x);
    maximum = std::max(maximum, x);
  }
  if (count < 2 || !FitsCount(count)) return -1;
  range.xCount = static_cast<std::uint16_t>(count);
  range.yCount = 1;
  range.xMin = minimum;
  range.xMax = maximum;
  range.yMin = range.yMax = 0;
  // Here x marks the channels themselves and not bin edges, so n channels span n - 1 steps: 11
  // lines from 0 to 10 give a width of 1. The count of at least 2 tested above keeps the divisor
  // from being 0.
  SetWidths((maximum - minimum) / (count - 1), 0);
  return kSpectrumOk;
}

}  // namespace

// Each kind of line sets its own bit in seen, so the three may come in any order and Complete
// waits for 1 + 2 + 4 = 7. A repeated line overwrites the earlier values.
bool ReadAscii2DHeaderLine(const std::string& line, Ascii2DHeader& header, std::string* fault) {
  const std::size_t markAt = line.find("- header:");
  if (markAt == std::string::npos) return false;
  const char* mark = line.c_str() + markAt;
  // Two numbers and a third that the writer puts as 0.
  const win::NumberRow numbers =
      win::ReadNumberRow(std::string_view(line).substr(0, markAt), {.fewest = 2, .most = 3, .separators = " \t(),"});
  // The line is still claimed as a header line, so it is not tried as data, but its bit stays
  // unset.
  if (!numbers.Ok()) {
    if (fault) *fault = win::NumberRowFaultText(numbers);
    return true;
  }
  const double a = numbers.values[0], b = numbers.values[1];
  // Only the text from the mark onward is searched. "100 50 0 - header: dimension x,y" sets the
  // counts 100 and 50 and bit 1; a mark followed by none of the three words changes nothing.
  if (std::strstr(mark, "dimension")) {
    header.xCount = a;
    header.yCount = b;
    header.seen |= 1;
  } else if (std::strstr(mark, "x-axis")) {
    header.xMin = a;
    header.xMax = b;
    header.seen |= 2;
  } else if (std::strstr(mark, "y-axis")) {
    header.yMin = a;
    header.yMax = b;
    header.seen |= 4;
  }
  return true;
}

namespace {

// Gathers the written header and the extent of the data in one pass, because only the end of the
// file shows whether all three header lines are there. A complete written header wins; otherwise
// the extent of the data gives the range.
int ReadAscii2DHeader(std::FILE* file, std::string& line, SpectrumRange& range) {
  Ascii2DHeader written;
  double xMin = 1e50, xMax = -1e50, yMin = 1e50, yMax = -1e50;
  int dataLines = 0;
  while (win::ReadFileLine(file, line)) {
    if (ReadAscii2DHeaderLine(line, written)) continue;
    // A refused line is no cell (the contents reader tells it).
    const TextDataRow row = ReadTextDataLine(line, 3);
    if (row.kind != TextDataLine::kNumbers) continue;
    // Truncated, so that 3.7 counts as channel 3 when the extent is taken.
    const double x = WholeChannel(row.values[0]), y = WholeChannel(row.values[1]);
    ++dataLines;
    xMin = std::min(xMin, x);
    xMax = std::max(xMax, x);
    yMin = std::min(yMin, y);
    yMax = std::max(yMax, y);
  }
  if (written.Complete()) {
    // The counts are still doubles here and must be tested before they are narrowed to 16 bits.
    if (!FitsCount(written.xCount) || !FitsCount(written.yCount)) return -1;
    range.xCount = static_cast<std::uint16_t>(written.xCount);
    range.yCount = static_cast<std::uint16_t>(written.yCount);
    range.xMin = written.xMin;
    range.xMax = written.xMax;
    range.yMin = written.yMin;
    range.yMax = written.yMax;
    SetWidths(written.XStep(), written.YStep());
    return kSpectrumOk;
  }
  if (dataLines == 0) return -1;
  // Both ends are channels, hence the + 1: x from 3 to 10 makes 8 channels.
  if (!FitsCount(xMax - xMin + 1) || !FitsCount(yMax - yMin + 1)) return -1;
  range.xCount = static_cast<std::uint16_t>(xMax - xMin + 1);
  range.yCount = static_cast<std::uint16_t>(yMax - yMin + 1);
  range.xMin = xMin;
  range.xMax = xMax;
  range.yMin = yMin;
  range.yMax = yMax;
  // Without a complete written header each whole number is a channel of its own, so the width is
  // 1.
  SetWidths(1, 1);
  return kSpectrumOk;
}

// The date line of a VEDR ASCII file ("*** Mon dd hh:mm:ss yyyy") into the header's places.
void StoreVedrDate(const std::string& line, SpectrumHeader& header) {
  std::string tokens[5];
  std::size_t at = 0;
  for (auto& token : tokens) {
    at = line.find_first_not_of(" \t", at);
    // An empty line returns before anything is written, and the header keeps the clock date that
    // BuildSpectrumHeader put there.
    if (at == std::string::npos) return;
    const auto end = line.find_first_of(" \t", at);
    token = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end;
    if (at == std::string::npos) break;
  }
  std::string day = tokens[2].substr(0, 2);
  // The day has two fixed places before the dash at 68, so "5" becomes "05".
  if (day.size() == 1) day = "0" + day;
  header.SetTextAt(66, 2, day);
  header.SetTextAt(68, 1, "-");
  header.SetTextAt(69, 3, tokens[1]);
  header.SetTextAt(72, 1, "-");
  header.SetTextAt(73, 4, tokens[4]);
  header.SetTextAt(78, 8, tokens[3]);
}

// The first quoted text at or after position from; false without one.
bool QuotedText(const std::string& line, std::size_t from, std::string& out) {
  // substr throws when the position lies past the end of the text.
  if (from >= line.size()) return false;
  return CopyBetween(line.substr(from), '"', '"', out);
}

}  // namespace

int ReadVedrAsciiHeader(G_spectre& spectrum, SpectrumRange& range, SpectrumHeader& header) {
  FilePtr file = OpenTextFile(spectrum.GetFileNameString());
  if (!file) return -2;
  std::string lines[6];
  for (auto& line : lines) win::ReadFileLine(file.get(), line);

  std::string name, counts;
  if (!CopyBetween(lines[0], '"', '"', name)) return -3;
  // The inner search finds the opening quote and the outer one the closing quote; both exist,
  // since CopyBetween succeeded. Starting behind them keeps parentheses inside the name from being
  // read as the counts.
  const auto afterName = lines[0].find('"', lines[0].find('"') + 1) + 1;
  if (!CopyBetween(lines[0].substr(afterName), '(', ')', counts)) return -4;
  NumberCursor countNumbers(counts.c_str());
  long xCount = 0, yCount = 1;
  countNumbers.NextInt(xCount);
  int dimension = 1;
  // NextInt leaves its argument alone when it fails, so "(512)" keeps yCount at 1 and dimension at
  // 1, while "(512,256)" gives dimension 2. A missing first count leaves xCount at 0, which is
  // refused below.
  if (countNumbers.NextInt(yCount)) dimension = 2;

  NumberCursor kindLine(lines[3].c_str());
  long declared = 0;
  kindLine.NextInt(declared);
  if (declared != dimension) return -5;
  std::string kindName;
  const char* rest = kindLine.Rest();
  while (*rest == ' ' || *rest == '\t') ++rest;
  while (*rest && *rest != ' ' && *rest != '\t') kindName.push_back(*rest++);
  if (kindName.empty()) return -6;
  int kind = -1;
  // Only the first three characters are compared, so the rest of the word does not matter. The
  // index found is the kind number that Configure receives.
  for (int k = 0; k < 4; ++k)
    if (kindName.compare(0, 3, std::string(SpectrumKindName(k)).substr(0, 3)) == 0) kind = k;
  if (kind < 0) return -7;
  if (xCount <= 0) return -1;
  if (!FitsCount(xCount) || !FitsCount(yCount)) return -1;

  // These defaults stay when no quoted title is found, because CopyBetween writes its result only
  // on success.
  std::string xTitle = "Param1", yTitle = "Param2";
  QuotedText(lines[4], 0, xTitle);
  const auto blank = lines[4].find(' ');
  if (blank != std::string::npos) QuotedText(lines[4], blank, yTitle);

  spectrum.Configure(dimension, dimension == 2 ? spectrum_form::k2dVedrAscii
                                               : spectrum_form::k1dVedrAscii, kind);
  // Must follow Configure, since it asks the spectrum for its dimension and kind, and precede the
  // fields below, since it first fills the whole header with blanks.
  BuildSpectrumHeader(header, spectrum);
  header.SetTextAt(50, 15, name.substr(0, 15));
  header.SetTextAt(210, 15, xTitle.substr(0, 15));
  header.SetTextAt(226, 15, yTitle.substr(0, 15));
  StoreVedrDate(lines[1], header);

  range.xCount = static_cast<std::uint16_t>(xCount);
  range.yCount = static_cast<std::uint16_t>(yCount);
  range.xMin = 0;
  // The limits are the first and last channel numbers: 512 channels run from 0 to 511 with a width
  // of 1.
  range.xMax = xCount - 1;
  range.yMin = 0;
  range.yMax = yCount - 1;
  header.SetCountsAndLimits(range);
  SetWidths(1, 1);
  return kSpectrumOk;
}

// Picks the reader by form and builds the header record from what it found. The file is closed on
// return, so success carries no handle, unlike in the binary forms.
int ReadTextSpectrumHeader(G_spectre& spectrum, SpectrumRange& range, SpectrumHeader& header) {
  using namespace spectrum_form;
  // This form opens the file and builds its header record itself, so it leaves before the common
  // steps.
  if (spectrum.IsVedrAscii()) return ReadVedrAsciiHeader(spectrum, range, header);
  FilePtr file = OpenTextFile(spectrum.GetFileNameString());
  if (!file) return -2;
  std::string line;
  const int form = spectrum.GetForm();
  int result = -2;
  if (spectrum.Is1D()) {
    win::ReadFileLine(file.get(), line);  // a title line, or where the macro search begins
    result = spectrum.IsRoot1D() ? ReadRoot1DHeader(file.get(), line, spectrum, range)
                                 : ReadAscii1DHeader(file.get(), line, range);
  } else if (form == k2dRoot) {
    win::ReadFileLine(file.get(), line);
    result = ReadRoot2DHeader(file.get(), line, spectrum, range);
  } else if (form == k2dAsciiTxt || form == k2dAsciiDat) {
    // No line is skipped beforehand, because the header lines stand at the very beginning of this
    // form.
    result = ReadAscii2DHeader(file.get(), line, range);
  }
  // Building the header uses up a run number, so a failed reader returns before it.
  if (result != kSpectrumOk) return result;
  BuildSpectrumHeader(header, spectrum);
  header.SetCountsAndLimits(range);
  return kSpectrumOk;
}

// On success the caller receives an open descriptor standing just behind the header and has to
// close it. A negative result is a failure code.
int ReadVedrBinaryHeader(G_spectre& spectrum) {
  const int handle = ::open(spectrum.GetFileName(), O_RDONLY | O_CLOEXEC);
  if (handle < 0) return -2;
  if (::lseek(handle, kVedrBinaryHeaderBytes, SEEK_SET) != kVedrBinaryHeaderBytes) {
    ::close(handle);
    return -1;
  }
  return handle;
}

namespace {

// read may deliver fewer bytes than asked for, so the loop continues until count is reached. The
// end of the file or an error before that gives false.
bool ReadExactly(int handle, unsigned char* out, int count) {
  int done = 0;
  while (done < count) {
    const auto n = ::read(handle, out + done, count - done);
    if (n <= 0) return false;
    done += static_cast<int>(n);
  }
  return true;
}

}  // namespace

namespace {

// What the windows and the search can hold: finite limits and channel widths, at most
// kMostSpectrumCells cells and, in a binary form, no more data than the file's bytes after its
// header. kSpectrumOk or the header code of the refusal.
int RangeProblem(const G_spectre& spectrum, const SpectrumRange& range, long long dataBytes) {
  // The channel widths are tested from the shared state, so SetWidths must have run for this
  // spectrum.
  const CurrentSpectrumState& current = CurrentSpectrum();
  for (const double value : {range.xMin, range.xMax, range.yMin, range.yMax, current.xChannelWidth,
                             current.yChannelWidth})
    if (!std::isfinite(value)) return kSpectrumBadLimits;
  // Computed in 64 bits, because 65535 x 65535 = 4294836225 overflows a 32-bit int.
  const long long cells = static_cast<long long>(range.xCount) * std::max<int>(1, range.yCount);
  if (cells > kMostSpectrumCells) return kSpectrumTooManyCells;
  // A negative dataBytes turns the test off, as for text forms. Otherwise 1000 cells of 4 bytes
  // need at least 4000 bytes behind the header.
  if (dataBytes >= 0 && cells * spectrum.GetBytesPerValue() > dataBytes) return kSpectrumShortData;
  return kSpectrumOk;
}

// The bytes of the file after the header read so far.
long long BytesAfterPosition(int handle) {
  struct stat status {};
  const off_t position = ::lseek(handle, 0, SEEK_CUR);
  // A failed call counts as no data, so RangeProblem refuses the file as too short.
  if (::fstat(handle, &status) != 0 || position < 0) return 0;
  return static_cast<long long>(status.st_size) - position;
}

}  // namespace

// Each text continues a sentence about the file, hence the small "it". Codes for a missing part of
// a header, such as -3, -9 or -12, share the default wording.
const char* SpectrumHeaderProblem(int code) {
  switch (code) {
    case -1:
    case -21:
    case -22:
      return "it has fewer than two channels, or more than 65535 along an axis (in a text file, a line whose "
             "numbers hold a decimal comma or text after a number is no channel: numbers are written with a "
             "decimal point, as 1.5).";
    case -2: return "it cannot be opened.";
    case kSpectrumBadLimits: return "its axis limits are not finite numbers.";
    case kSpectrumTooManyCells: return "it has more channels than this program holds (4096 x 4096).";
    case kSpectrumShortData: return "the file ends before the channels its header announces.";
    case kSpectrumFormNotRead: return "the program does not read this form.";
    default: return "its header is not of the form chosen.";
  }
}

namespace {

// Text forms return kSpectrumOk with no file open. Binary forms return the handle, which the
// spectrum also holds, standing at the first byte of the data. Refusals after the handle is set
// close the file through the spectrum.
int ReadHeaderRecords(G_spectre& spectrum, SpectrumRange& range, SpectrumHeader& header) {
  if (spectrum.IsText()) {
    const int result = ReadTextSpectrumHeader(spectrum, range, header);
    return result == kSpectrumOk ? RangeProblem(spectrum, range, -1) : result;
  }
  // Its header is not interpreted: the counts of its channels are not known.
  if (spectrum.IsVedrBinary()) return kSpectrumFormNotRead;
  const int opened = ::open(spectrum.GetFileName(), O_RDONLY | O_CLOEXEC);
  if (opened < 0) return -2;
  const int handle = spectrum.SetHandle(opened);
  // When the spectrum answers with another handle than the one offered, the offered one is closed
  // so that it does not leak.
  if (handle != opened) ::close(opened);
  // A header read short, or counts of 0, leave no spectrum: the file is closed again.
  auto refuse = [&spectrum]() {
    spectrum.CloseFile();
    return -1;
  };
  if (spectrum.IsTorva()) {
    // The file holds the header record in the same layout, so its bytes are read straight into it.
    // The other binary forms hold only a range record, and the header is built around that.
    if (!ReadExactly(handle, header.bytes.data(), SpectrumHeader::kSize)) return refuse();
    // A y count of 0 is taken as a single row, which keeps the division below valid.
    const int yCount = header.YCount() == 0 ? 1 : header.YCount();
    if (!FitsCount(header.XCount()) || !FitsCount(yCount)) return refuse();
    range.xCount = static_cast<std::uint16_t>(header.XCount());
    range.yCount = static_cast<std::uint16_t>(yCount);
    range.xMin = header.XMin();
    range.xMax = header.XMax();
    range.yMin = header.YMin();
    range.yMax = header.YMax();
  } else {
    unsigned char bytes[SpectrumRange::kSize];
    if (!ReadExactly(handle, bytes, SpectrumRange::kSize)) return refuse();
    range.FromBytes(bytes);
    if (range.xCount == 0 || range.yCount == 0) return refuse();
    BuildSpectrumHeader(header, spectrum);
    header.SetCountsAndLimits(range);
  }
  // Both limits count as channels here: 0 to 4095 over 4096 channels gives (4095 - 0 + 1) / 4096 =
  // 1.
  SetWidths((range.xMax - range.xMin + 1) / range.xCount, (range.yMax - range.yMin + 1) / range.yCount);
  // Needs the widths just set and the file position directly behind the header, which
  // BytesAfterPosition reads without moving it.
  if (const int problem = RangeProblem(spectrum, range, BytesAfterPosition(handle)); problem != kSpectrumOk) {
    spectrum.CloseFile();
    return problem;
  }
  return handle;
}

}  // namespace

// A negative result is a refusal, which SpectrumHeaderProblem puts into words; other results are
// passed on from ReadHeaderRecords.
int ReadSpectrumHeader(G_spectre& spectrum, SpectrumRange& range, SpectrumHeader& header) {
  // Read into copies: a refused file leaves the records of the last spectrum as they were.
  SpectrumRange readRange = range;
  SpectrumHeader readHeader = header;
  const int result = ReadHeaderRecords(spectrum, readRange, readHeader);
  if (result < 0) return result;
  range = readRange;
  header = readHeader;
  return result;
}

// Lays the record out at fixed byte positions. The counts and limits are left to
// SetCountsAndLimits, which the callers here run afterwards.
void BuildSpectrumHeader(SpectrumHeader& header, const G_spectre& spectrum) {
  CurrentSpectrumState& current = CurrentSpectrum();
  header.bytes.fill(' ');
  const int run = current.Nrun;
  // The header takes the number from before the step. After 9999 it starts again at 1, so "RUN =
  // 9999" still fits the 10 places written below.
  current.Nrun = run >= 9999 ? 1 : run + 1;
  const bool twoD = spectrum.Is2D();
  char text[32];
  header.SetInt16At(0, 3);
  header.SetInt32At(2, run);
  std::snprintf(text, sizeof text, "RUN = %-4d", run);
  header.SetTextAt(18, 10, text);
  header.SetInt32At(34, 1);
  header.SetTextAt(38, 1, twoD ? "2" : "1");
  header.SetTextAt(39, 1, "D");
  header.SetTextAt(50, 16, twoD ? "X_Y" : "X");
  // The clock is read once, so date and time belong together even at midnight.
  const std::tm local = LocalClock();
  header.SetTextAt(66, 12, ClockDateText(local));
  header.SetTextAt(78, 8, ClockTimeText(local));
  header.SetInt32At(86, 1);
  header.SetInt32At(90, 32767);
  header.SetInt32At(94, twoD ? 32767 : 0);
  header.SetInt32At(98, spectrum.GetBytesPerValue() * 8);
  header.SetTextAt(102, 3, SpectrumKindCode(spectrum.GetKind()));
  // The blank fill would read as 0x20202020 = 538976288 in an integer field, so these are set to 0
  // for a one-dimensional spectrum.
  if (!twoD) {
    header.SetInt32At(110, 0);
    header.SetInt32At(118, 0);
    header.SetInt32At(126, 0);
  }
  header.SetTextAt(210, 16, "X");
  header.SetTextAt(226, 16, twoD ? "Y" : "Events");
  header.SetInt16At(258, 1);
}

// The second search starts behind the first hit, so both marks may be the same character, as with
// quotes. On failure out is untouched; nothing between the marks is a success with an empty
// result.
bool CopyBetween(const std::string& text, char first, char second, std::string& out) {
  const auto start = text.find(first);
  if (start == std::string::npos) return false;
  const auto end = text.find(second, start + 1);
  if (end == std::string::npos) return false;
  out = text.substr(start + 1, end - start - 1);
  return true;
}

// NaN needs its own test, because clamp passes it through and its conversion to an integer is
// undefined. 40000 becomes 32767, and -1.9 is cut to -1.
std::int16_t SaturateToShort(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<std::int16_t>(std::clamp(value, -32768.0, 32767.0));
}

// Channel i of count, with both limits being channels: 0 to 10 over 11 channels puts i = 3 at 3. A
// single channel avoids the division by 0 and lies at minimum for i = 0.
double AsciiAxisValue(double minimum, double maximum, int count, int i) {
  const double step = count > 1 ? (maximum - minimum) / (count - 1) : maximum - minimum;
  return minimum + i * step;
}
