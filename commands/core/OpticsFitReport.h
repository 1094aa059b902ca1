#pragma once
// The text reports of the optics fit: the fit report written after a run and the report of
// the initial conditions. Table lines are composed in fixed columns: the label at column 0,
// the numbers from column 20 (a longer label is cut there), later pieces at their own columns.

#include <array>
#include <ostream>
#include <string>

#include "commands/core/OpticsFit.h"

class BLOCK_Fit;

// The text of a fit refused for too few constraints (n constraints, m parameters).
std::string TooFewConstraintsText(int constraints, int parameters);
// The initial-conditions report's file name: the fit report's name with "_init" appended.
std::string InitialReportName(const std::string& reportName);

// The fit report of a run; title: the report's file title. The constraint blocks' beam sizes
// are recomputed with the beam. With more parameters than constraints only the refusal text.
void WriteOpticsFitReport(std::ostream& out, const OpticsFitLists& lists, const OpticsFitRun& run,
                          const std::string& title, const BEAM& beam,
                          const std::array<double, 5>& options);
// The report of the initial conditions (the figures of the lists as they were built).
void WriteInitialConditionsReport(std::ostream& out, const OpticsFitLists& lists, const FitChi& initial,
                                  const BEAM& beam);
// The global matrix and the beam sizes of the last constraint block [mm, mrad, %].
void WriteFitMatrixBlock(std::ostream& out, BLOCK_Fit& block, const BEAM& beam);
