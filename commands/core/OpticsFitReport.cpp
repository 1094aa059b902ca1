/*
 * Writes the plain-text reports of the optics fit, one after a run and one for the starting
 * conditions. Both share the same row layout: a numbered label, the figures and the deviation from
 * the desired value, followed by the global matrix of the last constraint block. Recorded figures
 * come from the lists and the run, while current values are read from the live blocks, so the line
 * must still hold the fields being reported. Beam sizes are refreshed from the given beam before
 * the constraint rows are written.
 */
#include "commands/core/OpticsFitReport.h"

#include <cmath>

#include "commands/core/OpticsListings.h"
#include "numerics/levmar/LevmarTexts.h"
#include "physics/ColumnText.h"
#include "physics/FormatText.h"
#include "separator/Beam.h"
#include "separator/BlockDrift.h"
#include "separator/BlockFit.h"
#include "separator/Matrix.h"

namespace {

constexpr std::size_t kNumbersColumn = 20;
constexpr std::size_t kDeviationColumn = 59;
constexpr std::size_t kDesiredColumn = 70;
constexpr double kSmallestDeviation = 1e-8;
// Indexed by the relation code, which must be 0, 1 or 2.
constexpr const char* kRelations = "=><";

void Separator(std::ostream& out) { out << '\n' << std::string(83, '-') << "\n\n"; }

std::string ParameterLabel(int k, const FitParameter& p) {
  return FormatText("#%02d-%c: %s", k, p.slot == 0 ? 'q' : 's', p.block->GetName().c_str());
}

// The deviation column: |y - desired| / precision, " 0" and nine blanks below 1e-8.
std::string DeviationText(const FitConstraintEntry& c) {
  // The compared value is used, so a met one-sided constraint shows almost nothing: for "> 5" at 7
  // with precision 0.1 the deviation is 0.000135/0.1 = 1.35e-3.
  double d = std::fabs(ComparedValue(c) - c.desired) / c.precision;
  if (d < kSmallestDeviation) d = 0;
  return d > 0 ? FormatText("%+.3e   ", d) : " 0         ";
}

// One constraint row with the numbers of its report.
void ConstraintRow(std::ostream& out, int k, const FitConstraintEntry& c, const std::string& numbers) {
  out << ColumnText(FormatText("#%02d: %s", k, c.block->GetName().c_str()))
             .At(kNumbersColumn, numbers)
             .At(kDeviationColumn, DeviationText(c))
             .At(kDesiredColumn, FormatText("|  %c %g\n", kRelations[c.relation], c.desired))
             .Text();
}

void UpdateBeamSizes(const OpticsFitLists& lists, const BEAM& beam) {
  for (const FitConstraintEntry& c : lists.constraints) c.block->UpdateEnvelope(beam);
}

}  // namespace

std::string TooFewConstraintsText(int constraints, int parameters) {
  return FormatText(
      "Number (%d) of fitting constraint blocks should be the same or larger\nthan number (%d) of blocks with "
      "varying parameteres\n\nNo fitting process!!!",
      constraints, parameters);
}

std::string InitialReportName(const std::string& reportName) { return reportName + "_init"; }

// The block is switched to millimetre units and stays so after the call.
void WriteFitMatrixBlock(std::ostream& out, BLOCK_Fit& block, const BEAM& beam) {
  out << FormatText("==> \"%s\" : last fitting block global optical matrix and sigma vector \n\n",
                    block.GetName().c_str())
      << std::string(49, ' ') << "Format [mm-mrad]\n"
      << "===================== G L O B A L ====  matrix ===================  | Beam(sigma) |\n";
  block.SetMatrixUnits(UnitsMillimetre);
  BEAM sigmas;
  // The envelope is converted in a separate beam object, so the block's own, to which the fit's
  // quantities point, keeps its units.
  sigmas.Assign(block.UpdateEnvelope(beam));
  sigmas.SetUnits(UnitsMillimetre, FirstOrder, 0);
  const OPTICAL_MATRIX& R = block.CumulativeMatrix();
  for (int i = 0; i < 6; ++i) {
    std::string line = " ";
    for (int j = 0; j < 6; ++j) line += ListingMatrixElement(R[i][j], j);
    const double sigma = sigmas[i][0];
    line += "  |  ";
    line += sigma == 0 ? "  0       " : FormatText(" %9.2e", sigma);
    out << line << " |\n";
  }
}

void WriteOpticsFitReport(std::ostream& out, const OpticsFitLists& lists, const OpticsFitRun& run,
                          const std::string& title, const BEAM& beam, const std::array<double, 5>& options) {
  const int m = static_cast<int>(lists.parameters.size());
  const int n = static_cast<int>(lists.constraints.size());
  // Past this test at least one constraint must exist, because the matrix block below takes the
  // last entry of the list.
  if (m > n) {
    out << TooFewConstraintsText(n, m);
    return;
  }
  out << FormatText("chi2: Initial  %9g  and Final %9g  ORSO fit reduced values\n", run.initial.chi2, run.final.chi2)
      << FormatText("chi1: Initial  %9g  and Final %9g  ORSO fit reduced values\n\n", run.initial.chi1,
                    run.final.chi1)
      << "Parameters:         LeftBound      Initial     RightBound  |  Final\n";
  for (int k = 0; k < m; ++k) {
    const FitParameter& p = lists.parameters[static_cast<std::size_t>(k)];
    // A run that carries fewer values than there are parameters shows the initial field as the
    // final one.
    const double final = static_cast<std::size_t>(k) < run.parameters.size() ? run.parameters[k] : p.initial;
    out << ColumnText(ParameterLabel(k + 1, p))
               .At(kNumbersColumn, FormatText("%+.1e  <  %+.3e  <  %+.1e   | %+.3e\n", p.recordLower, p.initial,
                                              p.recordUpper, final))
               .Text();
  }
  Separator(out);
  out << "Constraint values:   Initial       Final       Precision  (Fin-Des)/P |    Desired\n";
  // The sX to sR quantities are read from the envelopes, so these must be current before the rows
  // are formed.
  UpdateBeamSizes(lists, beam);
  for (int k = 0; k < n; ++k) {
    // The Final column is the plain quantity, whereas the deviation beside it comes from the
    // compared value; a "> 5" constraint met at 7 shows 7 with a deviation near 0.
    const FitConstraintEntry& c = lists.constraints[static_cast<std::size_t>(k)];
    ConstraintRow(out, k + 1, c,
                  FormatText("%+.3e   %+.3e     %.1e    ", c.initial, c.quantity.Value(), c.precision));
  }
  Separator(out);
  out << FormatText("==>  Results for %s:\n", title.c_str());
  if (run.userBreak) {
    out << FormatText("Termination reason: USER BREAK after %d evaluations!\n", run.breakEvaluations);
  } else {
    out << FormatText("Levenberg-Marquardt returned %d in %g iter, reason %g\n", run.status, run.info[5], run.info[6]);
    const int reason = static_cast<int>(run.info[6]);
    if (reason >= 1 && reason <= 7) out << FormatText("Termination reason: %s\n", LevmarReasonText(reason));
  }
  out << "\n\nMinimization info:\n";
  // The first five figures are real-valued and get an exponent; the last five are counts and the
  // reason code, which %g prints without decimals.
  for (int k = 0; k < 10; ++k)
    out << FormatText(k < 5 ? "%d: %.3e \t%s\n" : "%d: %g \t\t%s\n", k, run.info[k], LevmarInfoLabel(k));
  Separator(out);
  WriteFitMatrixBlock(out, *lists.constraints.back().block, beam);
  Separator(out);
  out << "Covariance of the fit :\n";
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < m; ++j) {
      // Row by row storage: with m = 3, row 1, column 2 is element 5. An entry beyond a short
      // covariance vector prints as 0.
      const std::size_t at = static_cast<std::size_t>(i) * m + j;
      out << FormatText("%+e ", at < run.covariance.size() ? run.covariance[at] : 0.0);
    }
    out << '\n';
  }
  Separator(out);
  out << "Options info:\n";
  for (int k = 0; k < 5; ++k) out << FormatText("%d: %.3e\t%s\n", k, options[k], LevmarOptionLabel(k));
}

// The Initial column shows what was recorded with the lists, but Y-value and deviation are
// computed from the blocks now, so call it while they still hold the initial fields. Unlike the
// fit report it accepts an empty constraint list and then leaves out the matrix.
void WriteInitialConditionsReport(std::ostream& out, const OpticsFitLists& lists, const FitChi& initial,
                                  const BEAM& beam) {
  out << FormatText("chi2: Initial  %9g  ORSO fit reduced values\n", initial.chi2)
      << FormatText("chi1: Initial  %9g  ORSO fit reduced values\n\n", initial.chi1)
      << "Parameters:         LeftBound      Initial     RightBound  |\n";
  int k = 0;
  for (const FitParameter& p : lists.parameters)
    out << ColumnText(ParameterLabel(++k, p))
               .At(kNumbersColumn,
                   FormatText("%+.1e  <  %+.3e  <  %+.1e   |\n", p.recordLower, p.initial, p.recordUpper))
               .Text();
  Separator(out);
  out << "Constraint values:   Initial       Y-value      Precision  (Init-Des)/P|    Desired\n";
  UpdateBeamSizes(lists, beam);
  k = 0;
  for (const FitConstraintEntry& c : lists.constraints)
    ConstraintRow(out, ++k, c, FormatText("%+.3e    %+.3e     %.1e          ", c.initial, ComparedValue(c), c.precision));
  Separator(out);
  if (!lists.constraints.empty()) WriteFitMatrixBlock(out, *lists.constraints.back().block, beam);
  Separator(out);
}
