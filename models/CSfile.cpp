#include "models/CSfile.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "models/CrossSectionsFolder.h"
#include "models/TextLines.h"
#include "physics/MassTable.h"
#include "platform/win/FileLines.h"
#include "platform/win/FileReplacement.h"
#include "platform/win/MessageBox.h"
#include "platform/win/NumberRow.h"
#include "platform/win/UserFileReading.h"

CSfile UserCrossSectionList;

void ResetUserCrossSectionList() { UserCrossSectionList = CSfile{}; }

namespace {

// The tag marker of a row line: "R" (or "r" when the line has no "R") directly followed by
// a mechanism index, from `at` to `end`. Every index 0 to 11 is read, two digits too, not only
// the first eight: the writer writes each row's own tag (RowLine), and rows carry 8 (the ISOL
// method, which the cross-section dialog offers) and 9 to 11 (the secondary targets, from a
// set-up document's rows): a list the program wrote reads back with the tags it wrote.
struct TagMarker {
  int tag = 0;
  std::size_t at = 0;
  std::size_t end = 0;
};

std::optional<TagMarker> FindTagMarker(const std::string& line) {
  std::size_t marker = line.find('R');
  if (marker == std::string::npos) marker = line.find('r');
  if (marker == std::string::npos) return std::nullopt;
  std::size_t end = marker + 1;
  int number = 0;
  while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end])) &&
         number <= CSfile::kHighestTag) {
    number = number * 10 + (line[end] - '0');
    ++end;
  }
  if (end == marker + 1 || number > CSfile::kHighestTag) return std::nullopt;
  return TagMarker{number, marker, end};
}

constexpr const char* kRowFormat = "a row \"Z N cross-section [error] R<mechanism>\"";
constexpr const char* kExtrasFormat = "two numbers after the mechanism";
// A row without a marker may be the seven columns of an initial-set file (Z N cross-section
// error shape lower upper); five or six numbers are no row.
constexpr std::size_t kInitialSetColumns = 7;
constexpr std::size_t kRowNumbers = 4;

// The numbers of a row before its marker (or of the whole line without one).
win::NumberRow ReadRowNumbers(std::string_view text, bool marked) {
  const std::string_view kinds = marked ? "iirr" : "iirrrrr";
  win::NumberRow numbers = win::ReadNumberRow(text,
      {.kinds = kinds, .fewest = 3, .most = kinds.size(), .comment = true});
  if (numbers.Ok() && numbers.values.size() > kRowNumbers && numbers.values.size() < kInitialSetColumns)
    numbers = {.values = {}, .fault = win::NumberFault::kExtraFields, .faultField = kRowNumbers + 1};
  return numbers;
}

// Removes blanks and carriage returns from the end of a text.
void TrimLineEnd(std::string& text) {
  const std::size_t last = text.find_last_not_of(" \r");
  text.erase(last == std::string::npos ? 0 : last + 1);
}

}  // namespace

void CSfile::TakeOptions(const CrossSectionListOptions& options) {
  AppendOverwrite = options.appendOverwrite;
  AttachedInside = options.attachedInside;
  ShowCSinPlot = options.showInPlot;
  Chi2 = options.chi2;
}

CrossSectionListOptions CSfile::Options() const {
  CrossSectionListOptions options;
  options.appendOverwrite = AppendOverwrite;
  options.attachedInside = AttachedInside;
  options.showInPlot = ShowCSinPlot;
  options.chi2 = Chi2;
  return options;
}

// --- Rows by index ---

std::string CSfile::GetRowName(int i) const { return IsRow(i) ? rows_[i]->GetName(0) : "null"; }
double CSfile::GetCrossSection(int i) const { return IsRow(i) ? rows_[i]->crossSection : 0.0; }
double CSfile::GetError(int i) const { return IsRow(i) ? rows_[i]->error : 0.0; }
double CSfile::GetMeanExtraValue(int i) const { return IsRow(i) ? 0.5 * (rows_[i]->extra1 + rows_[i]->extra2) : 0.0; }
int CSfile::GetTag(int i) const { return IsRow(i) ? rows_[i]->tag : -1; }
int CSfile::GetDiffCSState(int i) const {
  if (!IsRow(i)) return -1;
  return rows_[i]->differential ? 2 : 1;
}
int CSfile::GetZ(int i) const { return IsRow(i) ? rows_[i]->GetZ() : 0; }
int CSfile::GetN(int i) const { return IsRow(i) ? rows_[i]->GetN() : 0; }

// --- Searches ---

int CSfile::Count(int tag, int kind) const {
  if (tag < 0 && kind == 0) return GetRowCount();
  int count = 0;
  for (int i = 0; i < GetRowCount(); ++i) {
    const bool tagMatches = tag < 0 || rows_[i]->tag == tag;
    const bool kindMatches = (kind != 1 && kind != 2) || GetDiffCSState(i) == kind;
    if (tagMatches && kindMatches) ++count;
  }
  return count;
}

int CSfile::IndexOf(const Celement& nucleus, int tag) const {
  for (int i = 0; i < GetRowCount(); ++i) {
    if (rows_[i]->IsSameNuclide(nucleus) && (tag < 0 || rows_[i]->tag == tag)) return i;
  }
  return kNoValue;
}

int CSfile::IndexOfOtherTag(const Celement& nucleus, int tag) const {
  for (int i = 0; i < GetRowCount(); ++i) {
    if (rows_[i]->IsSameNuclide(nucleus) && rows_[i]->tag != tag) return i;
  }
  return kNoValue;
}

int CSfile::TagOf(const Celement& nucleus, int tag) const {
  const int i = IndexOf(nucleus, tag);
  return IsRow(i) ? rows_[i]->tag : kNoValue;
}

double CSfile::ValueOf(const Celement& nucleus, int tag) const {
  const int i = IndexOf(nucleus, tag);
  return IsRow(i) ? rows_[i]->crossSection : kNoValue;
}

double CSfile::ErrorOf(const Celement& nucleus, int tag) const {
  const int i = IndexOf(nucleus, tag);
  return IsRow(i) ? rows_[i]->error : kNoValue;
}

double CSfile::ValueAt(int index) const {
  return IsRow(index) ? rows_[index]->crossSection : kNoValue;
}

DifCcross* CSfile::GetDifCross(int index) const {
  return IsRow(index) ? rows_[index]->differential.get() : nullptr;
}

// --- Changes ---

int CSfile::AddRow(const Celement& nucleus, double value, double error, int tag, double extra1,
                   double extra2) {
  if (GetRowCount() >= kMaxRows) return -2;
  const int i = IndexOf(nucleus, tag);
  if (IsRow(i)) {
    Ccross& row = *rows_[i];
    row.crossSection = value;
    row.error = error;
    row.extra1 = extra1;
    row.extra2 = extra2;
    row.differential.reset();
    return i;
  }
  rows_.push_back(std::make_unique<Ccross>(nucleus, value, error, tag, extra1, extra2));
  return GetRowCount();
}

int CSfile::AddDifRow(const Celement& nucleus, int tag, const DifCcross* record) {
  if (record == nullptr) return -1;
  if (GetRowCount() >= kMaxRows) return -2;
  const double value = record->GetIntegratedCrossSection();
  const int i = IndexOf(nucleus, tag);
  if (IsRow(i)) {
    Ccross& row = *rows_[i];
    row.crossSection = value;
    row.error = 0.0;
    row.tag = tag;
    row.extra1 = row.extra2 = 0.0;
    row.differential = std::make_unique<DifCcross>(*record);
    return i;
  }
  auto row = std::make_unique<Ccross>(nucleus, value, 0.0, tag, 0.0, 0.0);
  row->differential = std::make_unique<DifCcross>(*record);
  rows_.push_back(std::move(row));
  return GetRowCount();
}

int CSfile::AttachDifCross(int index, const DifCcross* record) {
  if (!IsRow(index)) return -1;
  if (record == nullptr) return -2;
  Ccross& row = *rows_[index];
  row.differential = std::make_unique<DifCcross>(*record);
  row.crossSection = row.differential->ComputeThetaDistribution();
  row.error = 0.0;
  row.extra1 = row.extra2 = 0.0;
  return 1;
}

bool CSfile::Remove(const Celement& nucleus, int tag) {
  int i = IndexOf(nucleus, tag);
  if (!IsRow(i)) return false;
  while (IsRow(i)) {
    if (i != GetRowCount() - 1) rows_[i] = std::move(rows_.back());
    rows_.pop_back();
    if (tag >= 0) break;
    i = IndexOf(nucleus, tag);
  }
  return true;
}

void CSfile::Clear() { rows_.clear(); }

// --- Names and files ---

void CSfile::SetFileName(const std::optional<std::string>& name,
                         const std::optional<std::string>& comment) {
  FreeNames();
  if (!name) return;
  fileName_ = FirstLineOf(*name);
  comment_ = comment;
}

void CSfile::FreeNames() {
  fileName_.reset();
  comment_.reset();
}

std::string CSfile::FilePath(bool absolute) {
  path_ = CrossSectionsFilePath(fileName_.value_or(""), absolute);
  return path_;
}

std::string CSfile::CommentLines() const {
  if (!comment_) return {};
  std::string text;
  std::istringstream lines(*comment_);
  std::string line;
  while (std::getline(lines, line)) {
    TrimLineEnd(line);
    if (line.empty() && lines.eof()) break;
    if (line.empty() || line[0] != '!') line.insert(0, "!");
    text += line + "\n";
  }
  return text;
}

std::string CSfile::RowLine(const Ccross& row) {
  char buffer[96];
  std::string line;
  std::snprintf(buffer, sizeof buffer, "%d %d %8.4g", row.GetZ(), row.GetN(), row.crossSection);
  line = buffer;
  if (row.error > 0.0) {
    std::snprintf(buffer, sizeof buffer, " %8.4g", row.error);
    line += buffer;
  }
  std::snprintf(buffer, sizeof buffer, " R%d", row.tag);
  return line + buffer;
}

int CSfile::Write(const std::optional<std::string>& name,
                  const std::optional<std::string>& comment) {
  if (name) SetFileName(name, comment);
  if (!fileName_ || fileName_->empty()) return -1;
  std::string text = CommentLines();
  for (int i = 0; i < GetRowCount(); ++i) {
    if (i > 0) text += '\n';
    text += RowLine(*rows_[i]);
  }
  return win::WriteFileAtomically(FilePath(true), text) ? 1 : -2;
}

std::optional<std::string> CSfile::RowProblem(double Z, double N, double value, double error) {
  if (!(Z >= 1 && Z < kMassTableMaxZ + 1 && N >= 0 && N < kMassTableMaxN + 1))
    return "a nucleus of Z 1 to " + std::to_string(kMassTableMaxZ) + " and N 0 to " +
           std::to_string(kMassTableMaxN);
  if (!std::isfinite(value) || !std::isfinite(error)) return "a finite cross section and error";
  if (value < 0.0 || (error < 0.0 && error != kNoValue)) return "a cross section and error not below 0";
  return std::nullopt;
}

bool CSfile::ReadRowLine(const std::string& line, int lineNumber, int mode,
                         win::RefusedValues& refused) {
  if (win::IsEmptyRow(line)) return false;
  const auto refuse = [&](std::string_view expected, std::string_view fault) {
    refused.Add(lineNumber, "row", win::TrimmedField(line), expected, fault);
    return false;
  };
  const std::optional<TagMarker> marker = FindTagMarker(line);
  const win::NumberRow numbers =
      ReadRowNumbers(std::string_view(line).substr(0, marker ? marker->at : line.size()), marker.has_value());
  if (!numbers.Ok()) return refuse(kRowFormat, win::NumberRowFaultText(numbers));
  const double Z = numbers.values[0];
  const double N = numbers.values[1];
  const double value = numbers.values[2];
  const double error = numbers.values.size() > 3 ? numbers.values[3] : kNoValue;
  if (const auto problem = RowProblem(Z, N, value, error)) return refuse(*problem, {});

  int tag = MechanismOptions.reaction;
  double extra1 = 0.0;
  double extra2 = 0.0;
  if (marker) {
    tag = marker->tag;
    if (mode == kReadWithExtras) {
      const win::NumberRow extras = win::ReadNumberRow(std::string_view(line).substr(marker->end),
          {.kinds = "rr", .fewest = 2, .most = 2, .comment = true});
      if (!extras.Ok()) return refuse(kExtrasFormat, win::NumberRowFaultText(extras));
      extra1 = extras.values[0];
      extra2 = extras.values[1];
    }
  }
  const Celement nucleus(static_cast<int>(Z), static_cast<int>(N));
  if (AppendOverwrite) Remove(nucleus, tag);
  if (AddRow(nucleus, value, error, tag, extra1, extra2) == -2)
    return refuse("no row more than the " + std::to_string(kMaxRows) + " a list holds", {});
  return true;
}

int CSfile::Read(int mode) {
  if (!fileName_ || fileName_->empty()) return -1;
  const std::string path = FilePath(true);
  std::string refusal;
  const std::optional<std::string> text = win::ReadUserFile(path, kLargestFileBytes, &refusal);
  if (!text) {
    std::error_code error;
    if (std::filesystem::status(path, error).type() == std::filesystem::file_type::not_found) return -2;
    win::MessageBox(nullptr, "The cross-section list was not read.\n" + refusal, path,
                    win::MB_OK | win::MB_ICONERROR);
    return kRefusedFile;
  }
  win::FileLines lines(*text);

  std::string comment;
  std::string line;
  win::RefusedValues refused;
  std::size_t used = 0;
  while (lines.Next(line)) {
    const int lineNumber = lines.Number();
    if (!line.empty() && line[0] == '!') {
      comment += line + "\r\n";
    } else if (ReadRowLine(line, lineNumber, mode, refused)) {
      ++used;
    }
  }
  // The line end of the last comment line becomes blanks.
  for (std::size_t i = comment.size() >= 2 ? comment.size() - 2 : 0; i < comment.size(); ++i) {
    if (comment[i] == '\r' || comment[i] == '\n') comment[i] = ' ';
  }
  comment_ = comment.empty() ? std::nullopt : std::optional<std::string>(comment);
  refused.ShowSkippedLines(path_, used);
  return 1;
}
