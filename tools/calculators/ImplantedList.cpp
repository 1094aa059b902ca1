/*
 * Reads and writes the text list of implanted nuclides and their rates, and keeps the path under
 * which it is stored. Every reader goes through ForEachImplantedRow, which passes each line to
 * ParseImplantedRow and hands on only accepted rows; refused lines are collected for one message
 * instead of ending the read. The two globals carry the list's totals, and the writer sets them by
 * the same rule that selects the rows it writes.
 */
#include "tools/calculators/ImplantedList.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

#include "documents/startup/FileNameTable.h"
#include "physics/Paths.h"
#include "platform/win/FileLines.h"
#include "platform/win/FileReplacement.h"
#include "platform/win/NumberRow.h"
#include "platform/win/UserFileReading.h"
#include "platform/win/WriteFailure.h"
#include "tools/calculators/Radiation.h"

// ReadImplantedList does not set this; it returns its count, and the caller has to store it.
// WriteDetectorRates sets both globals.
int ImplantedListRows = 0;
double ImplantedListTotalRate = 0;

namespace {

constexpr int kHighestZ = 200;
constexpr int kHighestN = 200;
constexpr const char* kRowFormat = "a row \"Z N Rate\"";

}  // namespace

// Assigns row only once all checks have passed, so after false it still holds its former content.
bool ParseImplantedRow(const std::string& line, ImplantedRow& row, win::RefusedValues* refused, int lineNumber) {
  if (line.empty() || line[0] == '!' || line[0] == ';' || win::IsEmptyRow(line)) return false;
  // Always returns false, so a failed check can report and leave in one statement.
  const auto refuse = [&](std::string_view expected, std::string_view fault) {
    if (refused) refused->Add(lineNumber, "row", win::TrimmedField(line), expected, fault);
    return false;
  };
  const win::NumberRow numbers = win::ReadNumberRow(line, {.kinds = "iir", .fewest = 3, .most = 3, .comment = true});
  if (!numbers.Ok()) return refuse(kRowFormat, win::NumberRowFaultText(numbers));
  const double Z = numbers.values[0];
  const double N = numbers.values[1];
  const double rate = numbers.values[2];  // [particles/s]
  // Checked while still doubles, before the casts to int. N may be 0, so a row for a lone proton,
  // "1 0 5", is accepted.
  if (!(Z >= 1 && Z <= kHighestZ && N >= 0 && N <= kHighestN))
    return refuse("a nucleus of Z 1 to " + std::to_string(kHighestZ) + " and N 0 to " + std::to_string(kHighestN), {});
  if (!(rate > 0)) return refuse("a rate above 0", {});
  row = {static_cast<int>(Z), static_cast<int>(N), rate};
  return true;
}

bool ForEachImplantedRow(const std::string& path, const std::function<void(const ImplantedRow&)>& take,
                         win::RefusedValues* refused) {
  // Read as files named by documents are: a pipe or a device is refused at once.
  const std::optional<std::string> text = win::ReadUserFile(path);
  if (!text) return false;
  win::FileLines file(*text);
  std::string line;
  ImplantedRow row;
  while (file.Next(line))
    if (ParseImplantedRow(line, row, refused, file.Number())) take(row);
  return true;
}

// The count and sum are gathered in locals: when the file cannot be opened, ImplantedListTotalRate
// keeps its previous value. A file without an accepted row is no failure; it returns 0 and sets
// the total to 0.
int ReadImplantedList(win::HWND owner, const std::string& path, bool tellRefusedLines) {
  int count = 0;
  double total = 0;
  win::RefusedValues refused;
  const bool opened = ForEachImplantedRow(
      path,
      [&](const ImplantedRow& row) {
        total += row.rate;
        ++count;
      },
      &refused);
  if (!opened) {
    win::MessageBox(owner, path, "File open error!", win::MB_OK | win::MB_ICONSTOP);
    return -1;
  }
  if (tellRefusedLines) refused.ShowSkippedLines(path, static_cast<std::size_t>(count));
  ImplantedListTotalRate = total;
  return count;
}

std::string ImplantedListEntry() { return FileNameText(kSlotImplantedListFile); }

void SetImplantedListEntry(const std::string& path) { SetFileNameText(kSlotImplantedListFile, path); }

std::string ImplantedListFolder() { return FileNameText(kSlotDocumentsFolder); }

std::string ResolveImplantedListPath(const std::string& path) {
  std::string resolved = path;
  AppendPath(resolved, ImplantedListFolder());
  return resolved;
}

std::string StoredImplantedListPath(const std::string& path) {
  std::string stored = path;
  const std::string folder = ImplantedListFolder();
  // With no folder set there is no prefix to strip, and the path is stored unchanged.
  if (!folder.empty()) RemovePathPrefix(stored, folder);
  return stored;
}

std::string DetectorRatesText(const Radiation& model, const std::vector<double>& rates) {
  std::string text = "; Z\tN\tRate\n";
  // The shorter of the two lengths bounds the loop, so rates may have fewer values than the model
  // has nuclides.
  const int count = std::min(model.GetCount(), static_cast<int>(rates.size()));
  char line[96];
  for (int i = 0; i < count; ++i) {
    const double rate = rates[static_cast<std::size_t>(i)];
    // Skips zero, negative and NaN rates, which ParseImplantedRow would refuse when the file is
    // read back.
    if (!(rate > 0)) continue;
    const int code = model.GetCode(i);
    // The rate is rounded to five significant digits, 1234.5678 becoming 1.2346e+03, so a list
    // read back can differ slightly from the total kept by WriteDetectorRates.
    std::snprintf(line, sizeof line, "%d\t%d\t%.4e\n", RadiationCodeZ(code), RadiationCodeN(code), rate);
    text += line;
  }
  return text;
}

bool WriteDetectorRates(win::HWND owner, const std::string& path, const Radiation& model,
                        const std::vector<double>& rates) {
  // Cleared before writing, so a failed write leaves zeros and not the figures of the former list.
  ImplantedListRows = 0;
  ImplantedListTotalRate = 0;
  if (!win::WriteFileAtomically(path, DetectorRatesText(model, rates))) {
    win::MessageBox(owner, win::WriteFailureText("error: open file", path), FileTitle(path, true),
                    win::MB_OK | win::MB_ICONSTOP);
    return false;
  }
  const int count = std::min(model.GetCount(), static_cast<int>(rates.size()));
  // The same bound and rate test as in DetectorRatesText; changing one without the other would
  // make the totals disagree with the file.
  for (int i = 0; i < count; ++i) {
    const double rate = rates[static_cast<std::size_t>(i)];
    if (!(rate > 0)) continue;
    ++ImplantedListRows;
    ImplantedListTotalRate += rate;
  }
  return true;
}
