#include "documents/setup/CalculationsSection.h"

#include <cctype>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "documents/setup/SectionWalk.h"
#include "documents/setup/SetupIo.h"
#include "documents/setup/SetupLine.h"
#include "documents/setup/SetupValues.h"
#include "physics/MechanismNames.h"
#include "platform/win/MessageBox.h"
#include "transport/records/CalcList.h"

namespace {

// Head column of the mechanism code, always written without decimals.
constexpr int kMechanismColumn = 2;

// Appends the text of a column: printf's "%.0f" for 0, 1 and the mechanism, "%.4e" otherwise
// (std::to_chars with a precision writes exactly what printf writes), or the shortest text that
// reads back as the value when that has more digits: a document opened again holds the results
// it was saved with.
void AppendColumnText(std::string& line, int column, double value) {
  char text[400];  // "%.0f" of the largest double has 309 digits
  const bool whole = value == 1.0 || value == 0.0 || column == kMechanismColumn;
  auto written = whole ? std::to_chars(text, std::end(text), value, std::chars_format::fixed, 0)
                       : std::to_chars(text, std::end(text), value, std::chars_format::scientific, 4);
  double readBack = 0.0;
  std::from_chars(text, written.ptr, readBack);
  if (!whole && std::isfinite(value) && readBack != value) written = std::to_chars(text, std::end(text), value);
  line.append(text, written.ptr);
}

// Words after the stage charges of a record's name keep what its row does not: that secondary
// reactions in the target made up its cross section, and how far its transport went
// (Ccalc::NoteTransportReach): "unreached" and the first column not transported, "incomplete"
// when the walk was cut short. A record of the primary beam needs no word: the rule that flags it
// (IsPrimaryBeamState) reads it from its nuclide and mechanism. A name without words is the plain
// name of documents written before; the nuclide parser stops after the charges, so a reader
// that knows no word reads the record as before.
constexpr std::string_view kSecondaryWord = "secondary";
constexpr std::string_view kUnreachedWord = "unreached";
constexpr std::string_view kIncompleteWord = "incomplete";
constexpr const char* kExpectedWords =
    "after the stage charges only \"secondary\", \"unreached\" with the first column not transported, or "
    "\"incomplete\"";

std::string RecordName(const Ccalc& record) {
  // Mode 4 of the name: "%2d" mass number, the two-character symbol, " %d+" per stage.
  std::string name = record.GetName(4, 1);
  const auto add = [&name](std::string_view word) { (name += ' ') += word; };
  if (record.GetSecondaryReactionFlag()) add(kSecondaryWord);
  if (record.GetFirstUntransportedColumn() != Ccalc::kEveryColumnTransported) {
    add(kUnreachedWord);
    add(std::to_string(record.GetFirstUntransportedColumn()));
  }
  if (!record.IsTransportComplete()) add(kIncompleteWord);
  return name;
}

// What the words of a name say; the name keeps the nuclide and charges before the first word.
struct RecordWords {
  bool secondary = false;
  int firstUntransportedColumn = Ccalc::kEveryColumnTransported;
  bool complete = true;
};

std::vector<std::string_view> BlankSeparated(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(" \t", at)) != std::string_view::npos) {
    const std::size_t end = std::min(text.find_first_of(" \t", at), text.size());
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

// Cuts the words off the name, from the first of them on; nullopt when a text after it is none
// of them or "unreached" has no column. A text before the first word belongs to the name, as it
// always did.
std::optional<RecordWords> TakeRecordWords(std::string& name) {
  const std::vector<std::string_view> words = BlankSeparated(name);
  const auto isRecordWord = [](std::string_view word) {
    return word == kSecondaryWord || word == kUnreachedWord || word == kIncompleteWord;
  };
  const auto first = std::find_if(words.begin(), words.end(), isRecordWord);
  if (first == words.end()) return RecordWords{};
  const std::size_t cut = static_cast<std::size_t>(first->data() - name.data());
  RecordWords result;
  for (auto word = first; word != words.end(); ++word) {
    if (*word == kSecondaryWord) {
      result.secondary = true;
    } else if (*word == kIncompleteWord) {
      result.complete = false;
    } else if (*word == kUnreachedWord && std::next(word) != words.end()) {
      const std::string_view number = *++word;
      int column = -1;
      const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), column);
      if (error != std::errc() || end != number.data() + number.size() || column < 0) return std::nullopt;
      result.firstUntransportedColumn = column;
    } else {
      return std::nullopt;
    }
  }
  name.erase(cut);
  return result;
}

std::string RecordLine(const Ccalc& record) {
  std::string line = RecordName(record) + " =";
  const auto row = record.Row();
  line.reserve(line.size() + 11 * row.size());
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i > 0) line += ',';
    AppendColumnText(line, static_cast<int>(i), row[i]);
  }
  return line;
}

// The record of one line "name = v0,v1,...": nuclide and stage charges from the name, the
// columns in order until the line or the row ends, then what the name's words say.
Ccalc RecordOfLine(std::string name, const RecordWords& words, const std::string& line, std::size_t equal) {
  Creglage state(1, 0);
  state.ParseName(name);
  Ccalc record(state);
  record.EnsureResultRow();
  const auto row = record.Row();
  const char* cursor = line.c_str() + equal + 1;
  for (std::size_t column = 0; column < row.size(); ++column) {
    while (*cursor == ' ' || *cursor == '\t') ++cursor;
    char* end = nullptr;
    const double value = std::strtod(cursor, &end);
    if (end == cursor) break;
    row[column] = value;
    cursor = end;
    while (*cursor == ' ' || *cursor == '\t') ++cursor;
    if (*cursor != ',') break;
    ++cursor;
  }
  record.SetSecondaryReactionFlag(words.secondary);
  record.NoteTransportReach(words.firstUntransportedColumn, words.complete);
  return record;
}

// The record's mechanism is one the program knows: the calculations and the windows look its
// tables up by it.
bool HasKnownMechanism(const Ccalc& record) {
  const auto row = record.Row();
  const double mechanism = row[kMechanismColumn];
  return mechanism >= 0 && mechanism < kMechanismCount && mechanism == std::trunc(mechanism);
}

// The line without its surrounding blanks.
std::string CalculationsTrimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

void ReportDroppedRecords(int dropped) {
  win::MessageBox(nullptr,
                  "The result list holds at most " + std::to_string(kCalcListCapacity) +
                      " records.\n" + std::to_string(dropped) +
                      " calculation records of this document were not kept.",
                  "Warning!", win::MB_OK | win::MB_ICONWARNING);
}

}  // namespace

void WriteCalculationsSection(SetupFileWriter& out) {
  if (CalcList.Last() < 0) return;
  SortCalcList();
  out.Print(PrintfText("\n%s%s%s\n\n", kBannerStart, kCalculationsSectionName, kBannerEnd));
  out.PrintLine(PrintfText("[%s]", kCalculationsSectionName));
  for (int i = 0; i <= CalcList.Last(); ++i) out.PrintLine(RecordLine(*CalcList.At(i)));
}

CalculationsReadResult ReadCalculationsSection(SetupFileReader& in) {
  CalculationsReadResult result;
  if (!EnterSection(in, kCalculationsSectionName)) return result;
  std::string line;
  while (NextSectionLine(in, line)) {
    const std::size_t equal = line.find('=');
    char* end = nullptr;
    const long massNumber = std::strtol(line.c_str(), &end, 10);
    if (equal == std::string::npos || end == line.c_str() || massNumber <= 0) continue;
    if (CalcList.IsFull()) {
      ++result.dropped;
      continue;
    }
    std::string name = line.substr(0, equal);
    const std::optional<RecordWords> words = TakeRecordWords(name);
    if (!words) {
      RefuseSetupValue(CalculationsTrimmed(line.substr(0, equal)), CalculationsTrimmed(line.substr(equal + 1)),
                       kExpectedWords);
      continue;
    }
    Ccalc record = RecordOfLine(std::move(name), *words, line, equal);
    if (!HasKnownMechanism(record)) {
      RefuseSetupValue(CalculationsTrimmed(line.substr(0, equal)), CalculationsTrimmed(line.substr(equal + 1)),
                       PrintfText("a mechanism from 0 to %d in the third column", kMechanismCount - 1));
      continue;
    }
    if (IsPrimaryBeamState(record, record.GetReactionMechanism())) record.SetBeamFlag(1);
    if (CalcList.Append(record) >= 0) ++result.stored;
  }
  if (result.dropped > 0) ReportDroppedRecords(result.dropped);
  return result;
}
