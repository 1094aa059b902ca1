// The mass-excess and ionisation-energy files the build writes into the bin folder, and the
// converters' behaviour on a damaged source.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "BuildPaths.h"
#include "datasets/AmeMassTable.h"
#include "datasets/MassExcessFile.h"
#include "datasets/SourceFile.h"
#include "tests/support/TemporaryFolder.h"

namespace {

const std::string kBin = ORSO_BIN_DIR;
const std::string kAmeTable = std::string(ORSO_SHARED_DATA_DIR) + "/ame2020-mass/mass_1.mas20.txt";

std::vector<std::string> Lines(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(MassExcessFile, OneLinePerNuclideByZThenA) {
  const std::vector<std::string> lines = Lines(kBin + "/ame2020.vur");
  ASSERT_FALSE(lines.empty()) << "build the bin files first (target orso_bin_data)";
  std::map<int, std::string> byKey;
  int previousZ = 0;
  int previousA = 0;
  for (const std::string& line : lines) {
    ASSERT_LE(line.size(), 79u) << line;  // the reader takes lines of at most 79 characters
    if (line.front() == '!') continue;
    const int key = std::stoi(line);
    const int z = key / 1000;
    const int a = z + key % 1000;
    ASSERT_GE(z, 1) << line;
    ASSERT_TRUE(z > previousZ || (z == previousZ && a > previousA)) << line;
    previousZ = z;
    previousA = a;
    byKey[key] = line;
  }
  EXPECT_EQ(byKey.size(), 3557u);                            // AME2020 without the free neutron
  EXPECT_EQ(byKey[6006], "6006 0.000000e+00 0.000000e+00");  // 12C defines the mass unit
  EXPECT_EQ(byKey[82126], "82126 -2.174852e+01 1.148000e-03");
}

// The partial half-life tables: lines the mass-table reader takes (at most 79 characters, keys
// Z*1000+N ascending by Z and then A, positive seconds), as many measured and calculated ones
// (alpha only) as their headers count.
TEST(HalfLifeTables, LinesAndCountsAsTheirHeadersSay) {
  for (const char* name : {"alpha_halflives.ltime", "beta_halflives.ltime"}) {
    SCOPED_TRACE(name);
    const std::vector<std::string> lines = Lines(kBin + "/" + name);
    ASSERT_FALSE(lines.empty()) << "build the bin files first (target orso_bin_data)";
    int measuredCount = -1, calculatedCount = 0, dataLines = 0;
    int previousZ = 0, previousA = 0;
    for (const std::string& line : lines) {
      ASSERT_LE(line.size(), 79u) << line;
      if (line.front() == '!') {
        if (line.find(" measured: ") != std::string::npos) measuredCount = std::stoi(line.substr(2));
        if (line.find(" calculated ") != std::string::npos) calculatedCount = std::stoi(line.substr(2));
        continue;
      }
      std::istringstream in(line);
      int key = 0;
      double value = 0;
      in >> key >> value;
      ASSERT_TRUE(in && value > 0) << line;
      const int z = key / 1000, a = z + key % 1000;
      ASSERT_TRUE(z > previousZ || (z == previousZ && a > previousA)) << line;
      previousZ = z;
      previousA = a;
      ++dataLines;
    }
    EXPECT_GT(measuredCount, 600);
    EXPECT_EQ(dataLines, measuredCount + calculatedCount);
  }
}

TEST(IonizationFile, HoldsEveryStageOfZ1To103) {
  std::map<int, int> stagesOfZ;
  std::map<int, double> totalOfZ_eV;
  std::map<std::pair<int, int>, std::string> lineOf;
  const std::vector<std::string> lines = Lines(kBin + "/ionization.csv");
  ASSERT_FALSE(lines.empty()) << "build the bin files first (target orso_bin_data)";
  for (const std::string& line : lines) {
    ASSERT_LT(line.size(), 199u);
    if (line.front() == '!') continue;
    std::istringstream in(line);
    int z = 0, k = 0, flag = 0;
    double energy = 0;
    char comma = 0;
    in >> z >> comma >> k >> comma >> energy >> comma >> flag;
    ASSERT_TRUE(in && flag == 1 && k >= 1 && k <= z) << line;
    stagesOfZ[z] += 1;
    totalOfZ_eV[z] += energy;
    lineOf[{z, k}] = line;
  }
  for (int z = 1; z <= 103; ++z) EXPECT_EQ(stagesOfZ[z], z) << "Z = " << z;
  EXPECT_EQ(lineOf[std::pair(1, 1)], "1,1,13.598434599702,1,1s");
  EXPECT_EQ(lineOf[std::pair(26, 26)], "26,26,7.9024681,1,[Ar].3d6.4s2");
  EXPECT_EQ(lineOf[std::pair(101, 2)],
            "101,2,162066.0,1,1s2");  // missing in the table, from the JSON export
  // Total electron binding energy of uranium, sum of its 92 stages (NIST ASD): 761 528 eV
  EXPECT_NEAR(totalOfZ_eV[92], 761528.0, 1.0);
}

// A copy of the AME2020 table cut off in the middle of a data line.
std::filesystem::path TruncatedAmeCopy(const TemporaryFolder& folder, int& cutLine) {
  std::ifstream in(kAmeTable, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string whole = text.str();
  std::size_t cut = 0;
  cutLine = 1;
  while (cutLine < 1000) {
    cut = whole.find('\n', cut) + 1;
    ++cutLine;
  }
  return folder.WriteFile("mass_1.mas20.txt", whole.substr(0, cut + 60));
}

TEST(Converter, TruncatedSourceFailsWithItsLineAndWritesNothing) {
  TemporaryFolder folder;
  int cutLine = 0;
  const auto source = TruncatedAmeCopy(folder, cutLine);
  const auto output = folder / "ame2020.vur";
  try {
    WriteMassExcessFile(output, ReadAmeMassTable(source));
    FAIL() << "no error";
  } catch (const SourceLineError& error) {
    EXPECT_EQ(error.Line(), cutLine);
    EXPECT_EQ(error.File(), source);
  }
  EXPECT_FALSE(std::filesystem::exists(output));
}

TEST(Converter, ProgramReportsFileAndLineAndLeavesNoOutput) {
  TemporaryFolder folder;
  int cutLine = 0;
  const auto source = TruncatedAmeCopy(folder, cutLine);
  const auto output = folder / "orso2013.dbf";
  const auto messages = folder / "stderr.txt";
  const auto nubase = std::filesystem::path(ORSO_SHARED_DATA_DIR) / "nubase2020" / "nubase_4.mas20.txt";
  std::string command = ORSO_NUCLIDE_DATABASE_CONVERTER;
  for (const std::string& argument : {source.string(), nubase.string(), output.string()}) {
    command += " '" + argument + "'";
  }
  command += " 2> '" + messages.string() + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string text = TemporaryFolder::ReadFile(messages);
  EXPECT_NE(text.find(source.string() + ":" + std::to_string(cutLine) + ": "), std::string::npos)
      << text;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    EXPECT_NE(entry.path().extension(), ".dbf") << entry.path();
}

}  // namespace
