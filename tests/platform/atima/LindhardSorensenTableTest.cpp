// The build's table of Lindhard-Sorensen corrections: its file format, its values at the
// tabulation energies and the accuracy of its interpolation against the direct evaluation.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/atima/LindhardSorensen.h"
#include "platform/atima/LindhardSorensenTable.h"
#include "platform/loss/LossConstants.h"
#include "platform/misc/ProgramFolder.h"

namespace {

// Path of the table under the program's bin folder. The build must have put the file there before
// the tests run, or the first test stops at its check of the index's problem text.
std::filesystem::path BuiltTable() { return ProgramBinFolder() / "stopping" / "lindhard_sorensen.dat"; }

TEST(LindhardSorensenTableFile, HoldsTheDirectValuesOfEveryTabulatedIon) {
  const LindhardSorensenTableFile file = IndexLindhardSorensenTableFile(BuiltTable());
  // An empty problem text means the index accepted the file. Without it the reads below would say
  // nothing about the stored values.
  ASSERT_EQ(file.problem, "");
  for (int z : {1, 2, 26, 92, 120}) {
    LindhardSorensenColumns read;
    ASSERT_TRUE(ReadLindhardSorensenColumns(file, z, read)) << z;
    const LindhardSorensenColumns direct = ComputeLindhardSorensenColumns(z);
    // Vector equality compares length and every element without tolerance, so a table written with
    // too few digits fails here.
    EXPECT_EQ(read.stopping, direct.stopping) << z;  // the numbers read back exactly
    EXPECT_EQ(read.straggling, direct.straggling) << z;
  }
}

// Ions and energies between the tabulation energies (where linear interpolation errs most)
// against the direct evaluation, with the accuracy stated in LindhardSorensenTable.h:
// |dL_LS| within 6e-4, X within 2.5e-4 of its value.
TEST(LindhardSorensenTableFile, InterpolatesWithinTheStatedAccuracy) {
  struct Row {
    int z;
    double energy_MeVu;
  };
  const Row rows[] = {{1, 1.05},   {2, 1.05},   {6, 2.28},    {10, 5.99},   {20, 25.6},
                      {36, 99.0},  {50, 348.0}, {50, 146.0},  {70, 622.0},  {82, 755.0},
                      {92, 832.0}, {92, 316.0}, {92, 1490.0}, {92, 7.3e4},  {120, 1110.0},
                      {120, 686.0}};
  for (const Row& row : rows) {
    // The direct functions take the velocity and the table functions the energy per nucleon, so
    // both sides must start from the same energy.
    const double beta = loss::VelocityFromEnergy(row.energy_MeVu).Beta();
    const double x = LindhardSorensenStragglingFactor(row.z, beta);
    // The tolerance is absolute for the stopping correction, but scales with the direct value for
    // the straggling factor below.
    EXPECT_NEAR(LindhardSorensenStoppingTerm(row.z, row.energy_MeVu),
                LindhardSorensenCorrection(row.z, beta), 6e-4)
        << row.z << " at " << row.energy_MeVu;
    EXPECT_NEAR(LindhardSorensenStragglingTerm(row.z, row.energy_MeVu), x, 2.5e-4 * x)
        << row.z << " at " << row.energy_MeVu;
  }
}

TEST(LindhardSorensenTableFile, ADataLineReadsBackOnlyWhenComplete) {
  LindhardSorensenColumns columns;
  for (int i = 0; i < kLindhardSorensenTablePoints; ++i) {
    columns.stopping.push_back(0.1 / (i + 3));
    // Values a few units in the last place from 1 need all their digits: up to i = 5 the result
    // rounds to exactly 1, while i = 6 gives the next double below, about 1 - 1.1e-16.
    columns.straggling.push_back(1.0 - 1e-17 * i);
  }
  const std::string line = LindhardSorensenDataLine(7, columns);
  LindhardSorensenColumns read;
  ASSERT_TRUE(ParseLindhardSorensenLine(line, 7, read));
  EXPECT_EQ(read.stopping, columns.stopping);
  EXPECT_EQ(read.straggling, columns.straggling);

  struct Row {
    const char* name;
    std::string line;
    int z;
  };
  // Each case spoils one thing. The first keeps the line whole and asks for ion 8, and the "x"
  // replaces the last number so that the count still fits.
  const Row broken[] = {
      {"another ion", line, 8},
      {"one number short", line.substr(0, line.rfind(' ')), 7},
      {"one number more", line + " 1", 7},
      {"not a number", line.substr(0, line.rfind(' ')) + " x", 7},
      {"empty", "", 7},
  };
  for (const Row& row : broken) {
    // Starts filled, so a parser that stored numbers before it had checked the whole line would be
    // caught.
    LindhardSorensenColumns kept = columns;
    EXPECT_FALSE(ParseLindhardSorensenLine(row.line, row.z, kept)) << row.name;
    EXPECT_EQ(kept.stopping, columns.stopping) << row.name;  // left as it was
  }
}

// Columns of a small test table: dL_LS = z / (i + 3), X = 1 - 0.001 z.
LindhardSorensenColumns TestColumns(int z) {
  LindhardSorensenColumns columns;
  for (int i = 0; i < kLindhardSorensenTablePoints; ++i) {
    // The 3.0 forces floating-point division, as z and i are integers. Ion 3 gives 1, 0.75, 0.6
    // and so on, and another ion gives other values, so a mixed-up line shows.
    columns.stopping.push_back(z / (i + 3.0));
    columns.straggling.push_back(1.0 - 0.001 * z);
  }
  return columns;
}

TEST(LindhardSorensenTableFile, GivesTheCompleteLinesOfItsGridOnly) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orso-ls-table-test";
  std::filesystem::create_directories(folder);
  {
    // Binary mode keeps the mixed CR LF and LF endings as written on every platform. The enclosing
    // block closes both streams, so the files are complete before they are indexed.
    std::ofstream out(folder / "own_grid.dat", std::ios::binary);
    out << "! comment\r\n" << LindhardSorensenGridLine() << "\r\n"
        << LindhardSorensenDataLine(3, TestColumns(3)) << "\r\n"
        << LindhardSorensenDataLine(4, TestColumns(4)).substr(0, 300) << "\n"
        << LindhardSorensenDataLine(6, TestColumns(6)) << "\n";
    std::ofstream other(folder / "other_grid.dat");
    // The data line is complete, so only the foreign grid line can cause the rejection.
    other << "! comment\ngrid 60 1 1e+05\n" << LindhardSorensenDataLine(3, TestColumns(3)) << "\n";
  }
  const LindhardSorensenTableFile own = IndexLindhardSorensenTableFile(folder / "own_grid.dat");
  EXPECT_EQ(own.problem, "");
  struct Row {
    int z;
    bool complete;
  };
  // Ion 4 has a line cut at 300 characters and ion 5 has none. Ion 6 shows that a broken line does
  // not hide those after it.
  for (const Row row : {Row{3, true}, Row{4, false}, Row{5, false}, Row{6, true}}) {
    LindhardSorensenColumns read;
    EXPECT_EQ(ReadLindhardSorensenColumns(own, row.z, read), row.complete) << row.z;
    if (row.complete) {
      EXPECT_EQ(read.stopping, TestColumns(row.z).stopping) << row.z;
    }
  }

  // A foreign grid and an absent file are both reported through the problem text, not by an
  // exception.
  EXPECT_NE(IndexLindhardSorensenTableFile(folder / "other_grid.dat").problem, "");
  EXPECT_NE(IndexLindhardSorensenTableFile(folder / "missing.dat").problem, "");
  std::filesystem::remove_all(folder);
}

}  // namespace
