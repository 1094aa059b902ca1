#pragma once
// The plain-text matrix files "*.mat" and the texts of the matrix grids.
//
// File layout (text mode, lines end with a newline):
//   line 1        "%d %d " : dimension n (1..6) and unit code (0 mm, 1 cm)
//   lines 2..n+1  row i: n values, "%.6f " below 100 in absolute value, else "%.5e ",
//                 the row ending with one more blank.
// Readers take every number whole (platform/win/NumberRow.h), separated by blanks or the other
// separators of the program's lines: a decimal comma, text after a number, a row short of a
// number or one of more numbers than the dimension refuses the file. Empty lines are passed over.

#include <filesystem>
#include <istream>
#include <string>

#include "platform/win/RefusedValues.h"
#include "separator/Matrix.h"

enum class MatrixFileStatus {
  kRead,         // the whole file was read
  kCannotOpen,   // "Can't open the matrix file to read!"
  kWrongSize,    // dimension outside 2..6: "Wrong size of matrix!"
  kNotOptical,   // an optical-only reader got another dimension than 6
  kBadFormat,    // a refused row or header, a missing row or an unknown unit code
};

// The message of a refused file (empty for kRead) and its caption.
std::string MatrixFileMessage(MatrixFileStatus status);
const char* MatrixFileCaption(MatrixFileStatus status);

// Reads a whole matrix file into `out` (reshaped to n x n, tagged with the stored unit code,
// nothing converted). On any refusal `out` is left exactly as it was, so a broken file never
// leaves a half-loaded matrix behind. opticalOnly refuses every dimension but 6. The lines of a
// kBadFormat that hold no row of numbers (or no header) go to `refused` with their numbers.
MatrixFileStatus ReadMatrixFile(std::istream& in, bool opticalOnly, MATRIX& out,
                                win::RefusedValues* refused = nullptr);
MatrixFileStatus ReadMatrixFile(const std::filesystem::path& file, bool opticalOnly, MATRIX& out,
                                win::RefusedValues* refused = nullptr);

// The file text of a square matrix (its own unit code) and the file itself, written through a
// temporary file so that a failed write leaves an older file untouched. False: not written.
std::string MatrixFileText(const MATRIX& m);
bool WriteMatrixFile(const std::filesystem::path& file, const MATRIX& m);

// Text of one grid cell before tidying: exponent form when |v| > 1000 or 1e-8 < |v| < 0.01,
// fixed form otherwise; precise "%.5f" / "%.3e", compact "%.4f" / "%.2e".
std::string RawMatrixCellText(double v, bool precise);
// The same, tidied for display ("1.235e+3").
std::string MatrixCellText(double v, bool precise);
// The determinant under a grid: "%.5f" below 100 in absolute value, else "%.4e".
std::string DeterminantText(double determinant);
