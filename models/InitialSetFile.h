#pragma once
// The initial-set file of the evaporation calculator: the excited nuclei an abrasion-ablation
// run of run mode 3 starts from. Text lines; "!" begins a comment line. Each row holds seven
// columns separated by blanks, tabs or commas: Z, N, cross section [mb], its error (ignored),
// the excitation shape (0 Gaussian, 1 rectangle, 2 up-left, 3 up-right triangle; an "R", else
// an "r", after the error may stand before it), and the lower and upper excitation energies
// [MeV] (for the Gaussian the bounds of the full width at half maximum).

#include <string>
#include <vector>

#include "platform/win/RefusedValues.h"

struct InitialSetRow {
  int Z = 0;
  int N = 0;
  double crossSection = 0;  // [mb]
  int shapeCode = 0;
  double lower = 0;  // [MeV]
  double upper = 0;  // [MeV]
  // Whether the line goes on after the lower bound (a separator or more text follows it, not
  // blanks or a comment after "!" or ";"): a line of six columns that ends there has none.
  bool seventhColumn = true;
};

// The rows of the file, every number read whole (win::ReadNumberRow). A line that breaks that
// rule, or whose nucleus lies beyond Z 200 or N 500, whose cross section or error is below 0,
// whose shape is none of the four, or whose excitation energies are below 0 or lower above
// upper, is no row; `refused` (when given) receives it with its line number, for the caller to
// tell. A missing upper bound equals the lower one. A missing file gives no rows, and so does a
// pipe, a device or an oversized file (win::ReadUserFile); opened (when given) tells whether
// the file could be read.
std::vector<InitialSetRow> ReadInitialSetFile(const std::string& path, bool* opened = nullptr,
                                              win::RefusedValues* refused = nullptr);

// The path of the program's initial-set file: a relative name lies in the "CrossSections"
// folder.
std::string InitialSetFilePath();
