/*
 * Reads the excitation function file in a single routine that either counts the rows or also
 * stores them, so both passes apply identical checks and number the rows alike. Wrong lines are
 * collected instead of ending the pass, and the result is a row count or a negative code. The
 * other two functions turn such a code, or the collected lines, into a message for the user.
 */
#include "montecarlo/catcher/ExcitationFile.h"

#include <optional>
#include <string_view>

#include "distributions/distribution2.h"
#include "platform/win/FileLines.h"
#include "platform/win/MessageBox.h"
#include "platform/win/NumberRow.h"
#include "platform/win/UserFileReading.h"

namespace {

constexpr const char* kRowFormat = "a row \"E CS\" [MeV/u, mb]";
constexpr const char* kRowRange = "an energy E above 0 and a cross section CS not below 0";
constexpr const char* kWrongRowsHeading =
    "wrong data: the excitation function is not read. These lines of the file are wrong:";

bool IsComment(const std::string& line) { return !line.empty() && (line[0] == '!' || line[0] == ';'); }

}  // namespace

int ReadExcitationFilePass(distribution2* function, int mode, const std::string& path, win::RefusedValues* wrongRows) {
  if (path.empty()) return kExcitationOpenError;
  // Read as files named by documents are: a pipe or a device is refused at once.
  const std::optional<std::string> text = win::ReadUserFile(path);
  if (!text) return kExcitationOpenError;
  win::FileLines lines(*text);
  win::RefusedValues ownWrongRows;
  win::RefusedValues& wrong = wrongRows ? *wrongRows : ownWrongRows;
  // The caller's list may already hold entries from an earlier pass, so only an increase over this
  // count fails the present one.
  const std::size_t wrongBefore = wrong.Count();
  int rows = 0;
  std::string line;
  // Empty lines (also of blanks only) are no rows: an editor leaves them, at the end too.
  while (lines.NextFilled(line)) {
    if (IsComment(line)) continue;
    const win::NumberRow row = win::ReadNumberRow(line, {.kinds = "rr", .fewest = 2, .most = 2, .comment = true});
    if (!row.Ok()) {
      wrong.Add(lines.Number(), "row", win::TrimmedField(line), kRowFormat, win::NumberRowFaultText(row));
      continue;
    }
    const double E = row.values[0];   // [MeV/u]
    const double cs = row.values[1];  // [mb]
    // Written as a negated condition so that a NaN, for which every comparison is false, is
    // refused too.
    if (!(E > 0 && cs >= 0)) {
      wrong.Add(lines.Number(), "row", win::TrimmedField(line), kRowRange);
      continue;
    }
    // Rows beyond the function's last index are counted but not stored: with last index 4, a sixth
    // row only raises the result to 6. Good rows are stored even when another line is wrong, so
    // after a negative result the function may be partly filled.
    if (mode == 1 && function != nullptr && function->GetLastIndex() >= rows) function->SetPoint(rows, E, cs);
    ++rows;
  }
  // A last line without line break ends the rows as they are.
  const bool lastLineEnded = !lines.LastLineUnended();
  if (wrong.Count() > wrongBefore) return kExcitationWrongData;
  // A file with one row gives -2 if that line ends with a break, but 1 if it does not, so a caller
  // must still check for two rows.
  return lastLineEnded && rows <= 1 ? kExcitationReadError : rows;
}

std::string ExcitationFileErrorText(int code) {
  switch (code) {
    case kExcitationOpenError: return "File  open error!\nCheck path";
    case kExcitationReadError: return "File reading error";
    case kExcitationWrongData: return "wrong data";
    case kExcitationWrongRows: return "wrong \"number of rows\" value";
    default: break;
  }
  // The offset is taken off and the inner code looked up again: -203 becomes -3, "wrong data".
  if (code <= kExcitationFillOffset)
    return "The file changed while it was read (" + ExcitationFileErrorText(code - kExcitationFillOffset) + ")";
  return "Unknown error " + std::to_string(code) + " of the excitation function file";
}

void ShowExcitationFileFailure(win::HWND owner, int code, const std::string& caption, win::RefusedValues& wrongRows) {
  if (wrongRows.Empty())
    win::MessageBox(owner, ExcitationFileErrorText(code), caption, win::MB_OK | win::MB_ICONSTOP);
  else
    wrongRows.Show(caption, kWrongRowsHeading);
}
