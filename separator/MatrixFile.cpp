#include "separator/MatrixFile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "physics/FormatText.h"
#include "physics/LineParsing.h"
#include "physics/NumberText.h"
#include "platform/win/Profile.h"
#include "platform/win/UserFileReading.h"

namespace {

constexpr int kLargestDimension = 6;
constexpr std::size_t kLongestLine = 199;

bool ReadLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (line.size() > kLongestLine) line.resize(kLongestLine);
  return true;
}

// Reads n numbers of one row; false when one of them is missing or is no finite number.
bool ReadRow(const std::string& line, int n, double* row) {
  const char* p = line.c_str();
  for (int j = 0; j < n; ++j) {
    const char* item = SkipSeparators(p);
    if (item == nullptr) return false;
    char* end = nullptr;
    row[j] = std::strtod(item, &end);
    if (end == item || !std::isfinite(row[j])) return false;
    p = end;
  }
  return true;
}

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

MatrixFileStatus ReadMatrixFile(std::istream& in, bool opticalOnly, MATRIX& out) {
  std::string line;
  if (!ReadLine(in, line)) return MatrixFileStatus::kWrongSize;
  int n = 0;
  int unit = 0;
  const char* rest = ReadInt(n, line.c_str());
  // A grid never shows fewer than 2 x 2 cells, so a file of dimension 1 is refused too.
  if (n < 2 || n > kLargestDimension) return MatrixFileStatus::kWrongSize;
  if (opticalOnly && n != kLargestDimension) return MatrixFileStatus::kNotOptical;
  ReadInt(unit, rest);
  if (unit != UnitsMillimetre && unit != UnitsCentimetre) return MatrixFileStatus::kBadFormat;

  MATRIX read(n, n);
  read.SetUnitCode(unit);
  for (int i = 0; i < n; ++i) {
    if (!ReadLine(in, line) || !ReadRow(line, n, read[i])) return MatrixFileStatus::kBadFormat;
  }
  out.Assign(read);
  return MatrixFileStatus::kRead;
}

MatrixFileStatus ReadMatrixFile(const std::filesystem::path& file, bool opticalOnly,
                                MATRIX& out) {
  const std::optional<std::string> text = win::ReadUserFile(file);
  if (!text) return MatrixFileStatus::kCannotOpen;
  std::istringstream in(*text);
  return ReadMatrixFile(in, opticalOnly, out);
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
