#pragma once
// The calibration files ("*.cal") of magnets: the current of the power supply against the field
// it produces, so that an optical block can be set by current, measured field or set field.
// (The channel calibrations of detector blocks are another thing: separator/Calibration.h.)
//
// File layout (text):
//   line 1   the number of columns (2 or more) and of rows (2 or more)
//   then     one line per row, one number per column: current I [A], measured field "B read",
//            optionally the set field "B set"; further columns are read and not used; a comment
//            may follow the numbers (text from a word that does not begin like a number).
// Numbers are separated by runs of tab, blank, '(', ')', ',', '[', ']', '{', '|', '}', and each
// is read whole (platform/win/NumberRow.h): a row with a decimal comma (one number more than the
// columns), text after a number, a missing column, or a current or field not above that of the
// row before (the lookups interpolate between neighbours) is skipped, and the skipped rows are
// told in one message naming the file, their lines and their values. Every line after the first
// is a data row, whatever its length; empty lines (also of blanks only) are passed over.

#include <array>
#include <string>
#include <vector>

inline constexpr int kCalibrationColumnsUsed = 3;  // current, measured field, set field

struct MagnetCalibrationTable {
  int columns = 0;
  int rows = 0;  // the rows read and used (those the header announces less the skipped ones)
  // Per row: the current, the measured field and the set field (-777 for a two-column file).
  std::vector<std::array<double, kCalibrationColumnsUsed>> values;
};

enum class CalibrationFileStatus {
  kRead,
  kAbsent,     // the file does not open
  kBadFormat,  // fewer than 2 columns or rows announced, a missing line, fewer than 2 rows used
};

// Reads the whole file (and closes it in every case), telling the rows it skipped. On a refusal
// the table is left empty.
CalibrationFileStatus ReadMagnetCalibration(const std::string& path, MagnetCalibrationTable& table);
// Only the first line: the numbers of columns and rows (rows 0 when there are fewer than 2
// columns).
CalibrationFileStatus ReadMagnetCalibrationHeader(const std::string& path, int& columns, int& rows);

// The path of a block's calibration file name: a relative name lies in the "calibrations"
// folder of the work folder; a newline in the name is removed.
std::string CalibrationFilePath(const std::string& name);
// The name a block stores for a chosen file: relative to the "calibrations" folder when the
// file lies in it, else the full path.
std::string CalibrationFileName(const std::string& path);

// The value of column `to` where column `from` (ascending from row to row) holds x: linear
// through the first two rows below the second row's value, linear through the last two rows
// from the last row's value on, else the three-point interpolation through the first row
// that exceeds x and the two before it. 0 for a table without rows.
double CalibrationLookup(const MagnetCalibrationTable& table, int from, int to, double x);
// The same for |x|, with the sign of x (fields and currents of either polarity).
double SignedCalibrationLookup(const MagnetCalibrationTable& table, int from, int to, double x);
