// The facility's mass table as a text editor leaves it: every ordinary edit counts the rows of the
// file as written and converts to the same mass-excess file, without a refused row.
#include <gtest/gtest.h>

#include "dialogs/nuclides/QamtMassTable.h"
#include "documents/startup/FileNameTable.h"
#include "tests/physics/FreshPhysicsState.h"
#include "tests/support/OrdinaryEdits.h"

namespace {

FileReading ReadTable(const std::filesystem::path& file) {
  win::RefusedValues refused;
  const QamtLineCounts counts = CountQamtMassTable(file, &refused);
  FileReading reading{ExactNumbers({static_cast<double>(counts.dataRows), static_cast<double>(counts.comments)}),
                      refused.Texts()};
  const std::filesystem::path output = file.parent_path() / "converted.vur";
  reading.values += ConvertQamtMassTable(file, output) ? TemporaryFolder::ReadFile(output) : "not converted\n";
  return reading;
}

const std::vector<EditableFile>& MassTableFiles() {
  static const std::vector<EditableFile> files = {
      {"FacilityMassTable", "t.qmass",
       [] {
         return std::string(
             "! Z N HFB_Energy_LN Pairing_gap_P Pairing_gap_N\n"
             "8 8 -127.6 1.5 1.6\n"
             "8,10\t-139.8, 1.4, 1.3 ! measured\n"
             "10 10 -160.625 0.0 2\n");
       },
       ReadTable, false, '!'},
  };
  return files;
}

class EditedFacilityMassTable : public FreshPhysicsState, public testing::WithParamInterface<EditedFileCase> {
 protected:
  void TearDown() override {
    ResetFileNameTable();
    FreshPhysicsState::TearDown();
  }
};

TEST_P(EditedFacilityMassTable, ReadsAsTheOriginal) { ExpectEditedFileReadsAsTheOriginal(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Edits, EditedFacilityMassTable, testing::ValuesIn(EditedFileCases(MassTableFiles())),
                         EditedFileCaseName);

}  // namespace
