// The twin-solenoid settings file as a text editor leaves it: every ordinary edit of a file as the
// program writes it reads with the settings of the file as written, and without a message.
#include <gtest/gtest.h>

#include "separator/TwinSolenoid.h"
#include "tests/physics/FreshPhysicsState.h"
#include "tests/support/OrdinaryEdits.h"
#include "tools/utilities/twinsol/TwinsolFile.h"
#include "tools/utilities/twinsol/TwinsolState.h"

namespace {

// A system of two coils away from their defaults, its state's plot choices too.
std::string WrittenSettings() {
  G_twinsol system;
  system.utilityValue = 5.125;
  system.rayStep = 0.0015;
  system.coils[0].Current = 40.5;
  system.coils[1].SecondHalf = 0.45;
  system.projectile.Assign(Cproj(20, 28, 19, 12.5, 3e9, kIntensityPps));
  system.UpdatePositions();
  const TemporaryFolder folder;
  TwinsolState state;
  state.folder = folder.Path().string();
  state.setFlags = {1, 0, 1, 1};
  std::string name = "written.twnsl";
  WriteTwinsolFile(state, &system, name);
  return TemporaryFolder::ReadFile(folder / name);
}

FileReading ReadSettings(const std::filesystem::path& file) {
  TwinsolState state;
  state.folder = file.parent_path().string();
  G_twinsol system;
  std::string name = file.filename().string();
  FileReading reading{ReadTwinsolFile(state, system, name) ? "read\n" : "not read\n", {}};
  std::string written = "written.twnsl";
  WriteTwinsolFile(state, &system, written);
  reading.values += TemporaryFolder::ReadFile(file.parent_path() / written);
  return reading;
}

const std::vector<EditableFile>& TwinsolFiles() {
  static const std::vector<EditableFile> files = {
      {"TwinsolSettings", "t.twnsl", WrittenSettings, ReadSettings, true, ';'},
  };
  return files;
}

class EditedTwinsolFile : public FreshPhysicsState, public testing::WithParamInterface<EditedFileCase> {};

TEST_P(EditedTwinsolFile, ReadsAsTheOriginal) { ExpectEditedFileReadsAsTheOriginal(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Edits, EditedTwinsolFile, testing::ValuesIn(EditedFileCases(TwinsolFiles())),
                         EditedFileCaseName);

}  // namespace
