// The catcher settings file as a text editor leaves it: every ordinary edit of a file as the
// program writes it reads with the settings of the file as written, and without a message.
#include <gtest/gtest.h>

#include "documents/catcher/CatcherFile.h"
#include "documents/startup/FileNameTable.h"
#include "montecarlo/catcher/IsolCatcher.h"
#include "tests/physics/FreshPhysicsState.h"
#include "tests/support/OrdinaryEdits.h"

namespace {

// Settings away from the defaults in the geometry, the beam and the layers.
std::string WrittenSettings() {
  o_isol_catcher record;
  record.sourceTargetDistance = 22.5;
  record.targetRadius = 0.75;
  record.projectile.Assign(Cproj(20, 28, 20, 45.5, 0.25, kIntensityPnA));
  record.catcher.SetThicknessInUnit(12.5, kMillimetre);
  const TemporaryFolder folder;
  WriteCatcherFile((folder / "written.isol").string(), record);
  return TemporaryFolder::ReadFile(folder / "written.isol");
}

FileReading ReadSettings(const std::filesystem::path& file) {
  o_isol_catcher record;
  FileReading reading{ReadCatcherFile(file.string(), record) ? "read\n" : "not read\n", {}};
  const std::filesystem::path written = file.parent_path() / "written.isol";
  WriteCatcherFile(written.string(), record);
  reading.values += TemporaryFolder::ReadFile(written);
  return reading;
}

const std::vector<EditableFile>& CatcherFiles() {
  static const std::vector<EditableFile> files = {
      {"CatcherSettings", "c.isol", WrittenSettings, ReadSettings, true, ';'},
  };
  return files;
}

class EditedCatcherFile : public FreshPhysicsState, public testing::WithParamInterface<EditedFileCase> {
 protected:
  void TearDown() override {
    ResetFileNameTable();
    FreshPhysicsState::TearDown();
  }
};

TEST_P(EditedCatcherFile, ReadsAsTheOriginal) { ExpectEditedFileReadsAsTheOriginal(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Edits, EditedCatcherFile, testing::ValuesIn(EditedFileCases(CatcherFiles())),
                         EditedFileCaseName);

}  // namespace
