#pragma once
// The list of implanted isotopes ("*.radlist"): the radiation-residue calculator's second way
// of naming what is implanted. A text file, one row per line: Z, N and the implantation rate
// [particles/s], separated by blanks, tabs or commas (parentheses, brackets, braces and bars
// separate as well), every number read whole (win::ReadNumberRow); text after the rate is a
// comment, and a line that begins with '!' or ';' is one. A row counts when 0 < Z <= 200,
// 0 <= N <= 200 and the rate is above 0; rows of one nuclide add up. The rate file of a
// detector is written in the same format.

#include <functional>
#include <string>
#include <vector>

#include "platform/win/MessageBox.h"
#include "platform/win/RefusedValues.h"

class Radiation;

// Rows and summed rate [particles/s] of the list file the calculator uses (the list entry of
// the file-name table).
extern int ImplantedListRows;
extern double ImplantedListTotalRate;

struct ImplantedRow {
  int Z = 0;
  int N = 0;
  double rate = 0;  // [particles/s]
};

// The accepted row of one line; false for comments, empty lines and lines that are not
// accepted, which go to refused (when given) as line lineNumber.
bool ParseImplantedRow(const std::string& line, ImplantedRow& row, win::RefusedValues* refused = nullptr,
                       int lineNumber = 0);

// Calls take for every accepted row of the file; false when the file cannot be opened. The lines
// that are not accepted go to refused (when given).
bool ForEachImplantedRow(const std::string& path, const std::function<void(const ImplantedRow&)>& take,
                         win::RefusedValues* refused = nullptr);

// Counts the accepted rows of the file into the result and sums their rates into
// ImplantedListTotalRate; -1 ("File open error!" with the path) when it cannot be opened. The
// lines not accepted are named in one message with the number of rows used, unless the list
// is read again only to restore its counts (tellRefusedLines false).
int ReadImplantedList(win::HWND owner, const std::string& path, bool tellRefusedLines = true);

// The list path as stored in the file-name table (empty: no list).
std::string ImplantedListEntry();
void SetImplantedListEntry(const std::string& path);
// The folder that relative list paths lie in, for reading and writing alike: the file folder
// of the file-name table.
std::string ImplantedListFolder();
// The stored path made absolute against ImplantedListFolder.
std::string ResolveImplantedListPath(const std::string& path);
// The path as stored: relative to ImplantedListFolder when it lies in it.
std::string StoredImplantedListPath(const std::string& path);

// The text of a rate file: the header "; Z\tN\tRate" and one row per nuclide of the model with
// a detector rate above 0, in model order (rates has one value per nuclide of the model).
std::string DetectorRatesText(const Radiation& model, const std::vector<double>& rates);

// Writes DetectorRatesText into path through a temporary file; on success ImplantedListRows
// and ImplantedListTotalRate describe the written list. False after "error: open file".
bool WriteDetectorRates(win::HWND owner, const std::string& path, const Radiation& model,
                        const std::vector<double>& rates);
