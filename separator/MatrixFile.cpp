#include "separator/MatrixFile.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <string_view>

#include "physics/FormatText.h"
#include "physics/NumberText.h"
#include "platform/win/FileLines.h"
#include "platform/win/NumberRow.h"
#include "platform/win/Profile.h"
#include "platform/win/UserFileReading.h"

namespace {

constexpr int kLargestDimension = 6;
constexpr const char* kHeaderExpected = "the dimension 2 to 6 and the unit code 0 (mm) or 1 (cm)";

}  // namespace

std::string MatrixFileMessage(MatrixFileStatus status) {
  switch (status) {
    case MatrixFileStatus::kRead: return {};
    case MatrixFileStatus::kCannotOpen: return "Can't open the matrix file to read!";
    case MatrixFileStatus::kWrongSize: return "Wrong size of matrix!";
    case MatrixFileStatus::kNotOptical:
      return "This is not an Optical matrix! \nDimension of matrix is \nnot equal to 6.";
    case MatrixFileStatus::kBadFormat: return "Bad format of matrix!";
  }
  return {};
}

const char* MatrixFileCaption(MatrixFileStatus status) {
  return status == MatrixFileStatus::kRead ? "" : "Error";
}

MatrixFileStatus ReadMatrixFile(std::istream& in, bool opticalOnly, MATRIX& out, win::RefusedValues* refused) {
  win::RefusedValues unused;
  win::RefusedValues& told = refused ? *refused : unused;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Empty lines (also of blanks only) hold no row: an editor leaves them, at the end too.
  win::FileLines lines(text);
  std::string line;
  if (!lines.NextFilled(line)) return MatrixFileStatus::kWrongSize;
  // The unit code may be missing (millimetres).
  const win::NumberRow header = win::ReadNumberRow(line, {.kinds = "i", .fewest = 1, .most = 2});
  if (!header.Ok()) {
    told.Add(lines.Number(), "dimension and unit", win::TrimmedField(line), kHeaderExpected,
             win::NumberRowFaultText(header));
    return MatrixFileStatus::kBadFormat;
  }
  const double n = header.values[0];
  const double unit = header.values.size() > 1 ? header.values[1] : UnitsMillimetre;
  // A grid never shows fewer than 2 x 2 cells, so a file of dimension 1 is refused too.
  if (n < 2 || n > kLargestDimension) return MatrixFileStatus::kWrongSize;
  if (opticalOnly && n != kLargestDimension) return MatrixFileStatus::kNotOptical;
  if (unit != UnitsMillimetre && unit != UnitsCentimetre) {
    told.Add(lines.Number(), "dimension and unit", win::TrimmedField(line), kHeaderExpected, "an unknown unit code");
    return MatrixFileStatus::kBadFormat;
  }

  // Every row is read, so that the message names each refused one; a refused row refuses the
  // whole file (a row skipped would move the rows after it).
  const int size = static_cast<int>(n);
  MATRIX read(size, size);
  read.SetUnitCode(static_cast<int>(unit));
  const auto fields = static_cast<std::size_t>(size);
  bool sound = true;
  for (int i = 0; i < size; ++i) {
    if (!lines.NextFilled(line)) return MatrixFileStatus::kBadFormat;
    const win::NumberRow row = win::ReadNumberRow(line, {.fewest = fields, .most = fields});
    if (!row.Ok()) {
      told.Add(lines.Number(), "row " + std::to_string(i + 1), win::TrimmedField(line),
               std::to_string(size) + " numbers", win::NumberRowFaultText(row));
      sound = false;
      continue;
    }
    for (int j = 0; j < size; ++j) read[i][j] = row.values[static_cast<std::size_t>(j)];
  }
  if (!sound) return MatrixFileStatus::kBadFormat;
  out.Assign(read);
  return MatrixFileStatus::kRead;
}

MatrixFileStatus ReadMatrixFile(const std::filesystem::path& file, bool opticalOnly, MATRIX& out,
                                win::RefusedValues* refused) {
  const std::optional<std::string> text = win::ReadUserFile(file);
  if (!text) return MatrixFileStatus::kCannotOpen;
  std::istringstream in(*text);
  return ReadMatrixFile(in, opticalOnly, out, refused);
}

std::string MatrixFileText(const MATRIX& m) {
  const int n = m.GetRows();
  char header[32];
  std::snprintf(header, sizeof header, "%d %d \n", n, m.GetUnits());
  std::string text = header;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const double v = m[i][j];
      text += FormatText(std::fabs(v) < 100.0 ? "%.6f " : "%.5e ", v);
    }
    text += " \n";
  }
  return text;
}

bool WriteMatrixFile(const std::filesystem::path& file, const MATRIX& m) {
  return win::WriteFileAtomically(file, MatrixFileText(m));
}

std::string RawMatrixCellText(double v, bool precise) {
  const double a = std::fabs(v);
  const bool exponent = a > 1000.0 || (a < 0.01 && a > 1e-8);
  if (exponent) return FormatText(precise ? "%.3e" : "%.2e", v);
  return FormatText(precise ? "%.5f" : "%.4f", v);
}

std::string MatrixCellText(double v, bool precise) {
  std::string text = RawMatrixCellText(v, precise);
  TrimNumberText(text);
  return text;
}

std::string DeterminantText(double determinant) {
  return FormatText(std::fabs(determinant) < 100.0 ? "%.5f" : "%.4e", determinant);
}
