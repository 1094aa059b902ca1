#pragma once
// Pieces shared by the parts of the fixed-width results report: text helpers, the leading
// cells of a result row, the progress of the report, and the parts written in their own files.

#include <cstddef>
#include <cstdio>
#include <string>

#include "physics/EscapeKeyCheck.h"
#include "platform/win/Progress.h"

class BLOCK;
class Ccalc;

namespace report {

template <class... Args>
std::string Format(const char* format, Args... args) {
  const int size = std::snprintf(nullptr, 0, format, args...);
  std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  std::snprintf(text.data(), text.size() + 1, format, args...);
  return text;
}

// Writes text into the row from a column on, keeping the row's length (and its right border).
inline void WriteAt(std::string& row, std::size_t column, const std::string& text) {
  for (std::size_t k = 0; k < text.size() && column + k + 1 < row.size(); ++k) row[column + k] = text[k];
}

inline const char* YesNo(int on) { return on != 0 ? "Yes" : "No"; }

// Charge columns of the tables: one per charge-changing stage in charge-state mode, else none.
int ChargeColumns();
// The leading cells of a result row: mass number and symbol, the charge after each stage, the
// two-letter reaction code.
std::string RecordCells(const Ccalc& record, int charges);

// The progress window of the report, one step per table row written; Esc stops the report.
class ReportProgress {
 public:
  explicit ReportProgress(int totalSteps) : window_("Calculation results"), total_(totalSteps > 0 ? totalSteps : 1) {
    window_.SetPercent(0);
  }
  // Asked before a row: false once the user stopped the report (Esc now or before); no row is
  // written after that.
  bool GoOn() {
    if (!stopped_ && CheckEscapeKey()) stopped_ = true;
    return !stopped_;
  }
  // After a row.
  void Step() { window_.SetPercent(static_cast<int>(100L * ++steps_ / total_)); }
  bool Stopped() const { return stopped_; }
  // The line that opens a stopped report: how far it came.
  std::string StopText() const {
    return Format("*** Stopped by the user after %d of %d table rows (%d%% done): the rows and tables from there on "
                  "were not written ***\n",
                  steps_, total_, static_cast<int>(100L * steps_ / total_));
  }

 private:
  win::Progress window_;
  int total_;
  int steps_ = 0;
  bool stopped_ = false;
};

// Fills the principal characteristics of the block into its row of the configuration table.
void WriteBlockCharacteristics(std::string& row, BLOCK& block);

// The three time-of-flight, energy and energy-loss tables of the sorted result list.
void WriteEnergyTables(std::string& out, ReportProgress& progress);

}  // namespace report

// The reaction-model lines of projectile fragmentation (velocity and momentum-width models with
// their options), each beginning with a line end; empty for the other mechanisms.
std::string ReportModelLines();

// Decimals of x printed in a cell of the given width: the width less the integer digits of x
// (at least one) and the point; 0 for x not above 0 or a number as wide as the cell.
int SignificantDecimals(double x, int width);
