// The two reports of the optics fit against golden text on the quadrupole doublet: the
// columns of the tables, the deviation column, cut labels, the slot letter of an electric
// quadrupole, the termination lines, the matrix block and the covariance.

#include <gtest/gtest.h>

#include <sstream>

#include "commands/core/OpticsFitReport.h"
#include "physics/FormatText.h"
#include "tests/commands/core/OpticsFitLine.h"

namespace {

// Builds fit reports as text in memory and compares them by line and column. Doublet() supplies a
// line with two varied quadrupoles and two constraints; BuildOpticsFitLists collects them, and a
// run record is either made up by Unchanged or comes from a real fit. Report turns lists and run
// into text, and Lines cuts it so that an index is a row of the report. Lists are built after a
// test has changed the blocks, because they describe the line as it stands at that moment.
class OpticsFitReportTest : public OpticsFitTest {
 protected:
  void SetUp() override {
    OpticsFitTest::SetUp();
    Doublet();
  }
  // A run that changed nothing, with chosen figures.
  OpticsFitRun Unchanged(const OpticsFitLists& lists) const {
    // Made-up figures keep the golden text independent of how a fit converges. Initial and final
    // are the same evaluation, so both columns show the current state of the line. Of info,
    // element 5 is the iteration count and element 6 the reason for termination; the covariance
    // has 2 x 2 values for the two parameters.
    OpticsFitRun run;
    run.parameters = InitialFitParameters(lists);
    run.initial = run.final = ComputeChi(lists);
    run.status = 12;
    run.info = {1, 2, 3, 4, 5, 12, 2, 40, 7, 13};
    run.covariance = {1.5, -0.25, -0.25, 2};
    return run;
  }
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // Blank lines are kept as empty strings, which the fixed row numbers in the tests rely on.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::string Report(const OpticsFitLists& lists, const OpticsFitRun& run) const {
    std::ostringstream out;
    WriteOpticsFitReport(out, lists, run, "doublet.fit", beam_, LevmarSettings.options);
    return out.str();
  }
};

// The suffix goes behind the whole name, extension included. The refusal names the constraints
// first and the parameters second.
TEST(OpticsFitReportNames, InitialReportAndRefusal) {
  EXPECT_EQ(InitialReportName("results/run.fit"), "results/run.fit_init");
  EXPECT_EQ(TooFewConstraintsText(1, 2),
            "Number (1) of fitting constraint blocks should be the same or larger\n"
            "than number (2) of blocks with varying parameteres\n\nNo fitting process!!!");
}

TEST_F(OpticsFitReportTest, FitReportTablesInTheirColumns) {
  // The label column is 20 characters wide: 7 for "#01-q: " and 13 for the name. The long name is
  // cut to "Q1_with_a_lon", and the left bound follows it without a space.
  q1_->SetName("Q1_with_a_long_name_here", true);
  const OpticsFitLists lists = BuildOpticsFitLists(beam_);
  const std::vector<std::string> lines = Lines(Report(lists, Unchanged(lists)));
  // Stops the test here if the report is too short, before the rows are indexed.
  ASSERT_GT(lines.size(), 20u);
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "Parameters:         LeftBound      Initial     RightBound  |  Final");
  EXPECT_EQ(lines[4], "#01-q: Q1_with_a_lon-2.0e+01  <  +4.000e+00  <  +2.0e+01   | +4.000e+00");
  EXPECT_EQ(lines[5], "#02-q: Q2           -2.0e+01  <  -4.000e+00  <  +2.0e+01   | -4.000e+00");
  EXPECT_EQ(lines[6], "");
  EXPECT_EQ(lines[7], std::string(83, '-'));
  EXPECT_EQ(lines[8], "");
  EXPECT_EQ(lines[9], "Constraint values:   Initial       Final       Precision  (Fin-Des)/P |    Desired");
  const std::string& row = lines[10];
  // A constraint label has no slot letter, so its name gets 15 of the same 20 characters.
  EXPECT_EQ(row.substr(0, 20), "#01: F_xa           ");
  EXPECT_EQ(row.substr(48, 7), "1.0e-04");
  EXPECT_EQ(row.substr(70), "|  = 0");
  // The deviation starts at column 59, and a bare " 0" there stands for a constraint that is met.
  // The doublet was not fitted, so a number must appear.
  EXPECT_NE(row.substr(59, 2), " 0");  // not met
}

// A parameter whose bounds flag is off is fitted without bounds, and both reports still list the
// bounds of its slot record.
TEST_F(OpticsFitReportTest, ParameterWithoutItsBoundsFlagListsItsRecordsBounds) {
  // Only the flag is cleared while the record keeps its bounds, so the two sources differ: the fit
  // gets kNoFitBound, the reports print -15 and 12.
  q2_->BFitting().gate = 0;
  q2_->BFitting().lower = -15;
  q2_->BFitting().upper = 12;
  const OpticsFitLists lists = BuildOpticsFitLists(beam_);
  ASSERT_EQ(lists.parameters.size(), 2u);
  EXPECT_EQ(lists.parameters[1].upper, kNoFitBound);
  // The part common to both reports: the fit report adds the final value behind the bar, the
  // initial one ends at it.
  const std::string row = "#02-q: Q2           -1.5e+01  <  -4.000e+00  <  +1.2e+01   |";
  EXPECT_EQ(Lines(Report(lists, Unchanged(lists)))[5], row + " -4.000e+00");
  std::ostringstream initial;
  WriteInitialConditionsReport(initial, lists, ComputeChi(lists), beam_);
  EXPECT_EQ(Lines(initial.str())[5], row);
}

TEST_F(OpticsFitReportTest, MetConstraintPrintsZeroDeviationAndLibraryLines) {
  OpticsFitLists lists = BuildOpticsFitLists(beam_);
  OpticsFitRun run = RunOpticsFit(lists, InitialFitParameters(lists), beam_, {});
  ASSERT_GE(run.status, 0);
  // Set after the fit, so it changes only the printed deviation: a remaining difference of 0.001
  // becomes 0.001 / 1e6 = 1e-9 and prints as 0.
  lists.constraints[0].precision = 1e6;  // the met element's deviation then falls below 1e-8
  // Fixes the reason, so the expected text does not depend on which criterion ended this fit.
  run.info[6] = 2;
  const std::string text = Report(lists, run);
  const std::vector<std::string> lines = Lines(text);
  EXPECT_EQ(lines[10].substr(59), " 0         |  = 0");
  EXPECT_NE(text.find("==>  Results for doublet.fit:\n"), std::string::npos);
  // Status and iteration count come from the fit itself, so they are formatted from the run
  // instead of being written out.
  EXPECT_NE(text.find(FormatText("Levenberg-Marquardt returned %d in %g iter, reason 2\n"
                                 "Termination reason: 2 - stopped by small Dp\n",
                                 run.status, run.info[5])),
            std::string::npos);
  EXPECT_NE(text.find("\n\nMinimization info:\n0: "), std::string::npos);
  EXPECT_NE(text.find(" \t\t# Jacobian evaluations\n"), std::string::npos);
  // F_yb is the last block Doublet() adds, so its matrix is the one reported.
  EXPECT_NE(text.find("==> \"F_yb\" : last fitting block global optical matrix and sigma vector \n\n" +
                      std::string(49, ' ') + "Format [mm-mrad]\n"),
            std::string::npos);
  EXPECT_NE(text.find("Options info:\n0: 1.000e-03\tmu\n"), std::string::npos);
}

TEST_F(OpticsFitReportTest, ReasonsBreakAndCovariance) {
  const OpticsFitLists lists = BuildOpticsFitLists(beam_);
  OpticsFitRun run = Unchanged(lists);
  const char* reasons[] = {"1 - stopped by small gradient J^T e", "3 - stopped by itmax",
                           "7 - stopped by invalid (i.e. NaN or Inf) \"func\" values. This is a user error"};
  // Paired by index with the texts above; each code goes into info[6].
  const int codes[] = {1, 3, 7};
  for (int k = 0; k < 3; ++k) {
    run.info[6] = codes[k];
    EXPECT_NE(Report(lists, run).find(std::string("Termination reason: ") + reasons[k] + "\n"), std::string::npos);
  }
  // A code without a text gives no termination line at all, rather than an empty one.
  run.info[6] = 8;
  EXPECT_EQ(Report(lists, run).find("Termination reason"), std::string::npos);
  // A user break takes the place of the library's lines, whatever info holds, but the table of
  // final values and the covariance are still written.
  run.userBreak = true;
  run.breakEvaluations = 150;
  const std::string text = Report(lists, run);
  EXPECT_NE(text.find("Termination reason: USER BREAK after 150 evaluations!\n"), std::string::npos);
  EXPECT_EQ(text.find("Levenberg-Marquardt returned"), std::string::npos);
  EXPECT_NE(text.find("| +4.000e+00\n"), std::string::npos);  // the final values still listed
  EXPECT_NE(text.find("Covariance of the fit :\n+1.500000e+00 -2.500000e-01 \n-2.500000e-01 +2.000000e+00 \n"),
            std::string::npos);
}

TEST_F(OpticsFitReportTest, ElectricQuadrupoleFromSlotOneAndInitialReport) {
  q2_->SetMode(kDriftElectricQuadrupole);
  q2_->SetVoltage(30.0);
  // Q2 leaves the fit with its magnetic field and comes back with its voltage through the other
  // slot record, so there are still two parameters. The letter in the label changes from q to s.
  q2_->BFitting().use = 0;
  q2_->SFitting() = {-50.0, 50.0, 1.0, 1, 0};
  // Doublet() computed the optics with a magnetic Q2; without this call ComputeChi would work on
  // matrices from before the change.
  RecomputeLineOptics();
  const OpticsFitLists lists = BuildOpticsFitLists(beam_);
  ASSERT_EQ(lists.parameters.size(), 2u);
  std::ostringstream out;
  WriteInitialConditionsReport(out, lists, ComputeChi(lists), beam_);
  const std::vector<std::string> lines = Lines(out.str());
  EXPECT_EQ(lines[3], "Parameters:         LeftBound      Initial     RightBound  |");
  EXPECT_EQ(lines[5], "#02-s: Q2           -5.0e+01  <  +3.000e+01  <  +5.0e+01   |");
  // The initial report keeps the column positions of the fit report but has other headings, since
  // there is no final value yet and the deviation is taken from the initial one.
  EXPECT_EQ(lines[9], "Constraint values:   Initial       Y-value      Precision  (Init-Des)/P|    Desired");
  EXPECT_EQ(lines[10].substr(0, 20), "#01: F_xa           ");
  EXPECT_EQ(lines[10].substr(70), "|  = 0");
  const std::string fit = Report(lists, Unchanged(lists));
  EXPECT_NE(fit.find("#02-s: Q2           -5.0e+01  <  +3.000e+01  <  +5.0e+01   | +3.000e+01\n"),
            std::string::npos);
}

}  // namespace
