// The foil settings file as a text editor leaves it: every ordinary edit of a file as the program
// writes it reads with the settings of the file as written, and without a message.
#include <gtest/gtest.h>

#include "documents/foil/FoilFile.h"
#include "documents/startup/FileNameTable.h"
#include "physics/Celement.h"
#include "physics/Compound.h"
#include "physics/Cproj.h"
#include "physics/foil/FoilSettings.h"
#include "separator/Beam.h"
#include "tests/physics/FreshPhysicsState.h"
#include "tests/support/OrdinaryEdits.h"

namespace {

// The settings of one foil, as a record holds them.
struct FoilRecord {
  Cproj projectile{18, 22, 16, 11.4, 250, kIntensityPnA};
  Compound foil{6, 0.05, kMgCm2AlongBeam};
  Celement target;
  BEAM beam{1.5, 2, 0.75, 3, 0, 0.5};
  FoilSettingsRecord settings;
  FoilFileData Data() { return {projectile, foil, target, beam, settings}; }
};

std::string WrittenSettings() {
  FoilRecord record;
  record.settings = {3, 2, 1, 4, 0, 0.002, 12.5, 35, 7, 0.123456, 31, 44, 910, 48, -0.05, 7.83e10, 8.12e10, 0.71, 2.5,
                     300, 85};
  const TemporaryFolder folder;
  SaveFoilSettings((folder / "written.foil").string(), record.Data());
  return TemporaryFolder::ReadFile(folder / "written.foil");
}

FileReading ReadSettings(const std::filesystem::path& file) {
  FoilRecord record;
  FoilFileData data = record.Data();
  FileReading reading{LoadFoilSettings(file.string(), data) ? "read\n" : "not read\n", {}};
  const std::filesystem::path written = file.parent_path() / "written.foil";
  SaveFoilSettings(written.string(), record.Data());
  reading.values += TemporaryFolder::ReadFile(written);
  return reading;
}

const std::vector<EditableFile>& FoilFiles() {
  static const std::vector<EditableFile> files = {
      {"FoilSettings", "f.foil", WrittenSettings, ReadSettings, true, ';'},
  };
  return files;
}

class EditedFoilFile : public testing::TestWithParam<EditedFileCase> {
 protected:
  void SetUp() override { ResetPhysicsState(); }
  void TearDown() override {
    ResetPhysicsState();
    ResetFileNameTable();
  }
};

TEST_P(EditedFoilFile, ReadsAsTheOriginal) { ExpectEditedFileReadsAsTheOriginal(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Edits, EditedFoilFile, testing::ValuesIn(EditedFileCases(FoilFiles())), EditedFileCaseName);

}  // namespace
