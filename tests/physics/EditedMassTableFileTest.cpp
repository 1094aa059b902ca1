// The mass-excess file as a text editor leaves it: every ordinary edit of a table as the program
// writes it, and of one with comments and a comment after a row, reads with the values of the
// file as written, and without a message (but for an empty line between rows, which ends the
// data, as MassTableTest tells). A nucleus given again takes the value of its later line, as
// the table is read line after line, and is told with both lines.
#include <gtest/gtest.h>

#include "physics/MassTable.h"
#include "tests/physics/NuclearDataFixtures.h"
#include "tests/support/OrdinaryEdits.h"
#include "tests/support/ToldEdits.h"

namespace {

// (A, Z) of the nuclei the tables below hold, and one they do not.
constexpr int kNuclei[][2] = {{12, 6}, {13, 6}, {48, 20}, {208, 82}, {16, 8}};

FileReading ReadMasses(const std::filesystem::path& file) {
  s_me_table table(nullptr, kUserMassTable, true);
  table.DisableModelFill();
  FileReading reading{ExactNumbers({static_cast<double>(table.Read(file))}), {}};
  for (const auto& [A, Z] : kNuclei) {
    double error = 0;
    const double value = table.Get(A, Z, error);
    reading.values += ExactNumbers({static_cast<double>(A), static_cast<double>(Z), value, error});
  }
  return reading;
}

std::string WrittenMasses() {
  s_me_table table(nullptr, kActiveMassTable, false);
  table.Set(12, 6, 0.0, 0.0);
  table.Set(13, 6, 3.125, 0.0000009);
  table.Set(48, 20, -44.2247, 0.0001);
  table.Set(208, 82, -21.74852, -777);  // no error column
  const TemporaryFolder folder;
  table.Write(folder / "written.vur");
  return TemporaryFolder::ReadFile(folder / "written.vur");
}

const std::vector<EditableFile>& MassFiles() {
  static const std::vector<EditableFile> files = {
      {"WrittenMassTable", "m.vur", WrittenMasses, ReadMasses, false, '!', true, true},
      {"MassTableOfComments", "m.vur",
       [] { return std::string("! mass excess [MeV]\n6006 0.0 0\n20028 -44.2247 0.0001 ! AME2020\n82126 -21.74852\n"); },
       ReadMasses, false, '!', true, true},
  };
  return files;
}

class EditedMassTableFile : public FreshNuclearData, public testing::WithParamInterface<EditedFileCase> {};

TEST_P(EditedMassTableFile, ReadsAsTheOriginal) { ExpectEditedFileReadsAsTheOriginal(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Edits, EditedMassTableFile, testing::ValuesIn(EditedFileCases(MassFiles())),
                         EditedFileCaseName);

class ToldMassTableEdit : public FreshNuclearData, public testing::WithParamInterface<ToldEditCase> {};

TEST_P(ToldMassTableEdit, ReadsAsTheOriginalAndIsTold) { ExpectEditedFileReadsAsTheOriginalAndIsTold(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Edits, ToldMassTableEdit, testing::ValuesIn(ToldEditCases(MassFiles())), ToldEditCaseName);

}  // namespace
