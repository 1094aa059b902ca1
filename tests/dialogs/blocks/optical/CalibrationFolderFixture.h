#pragma once
// Line dialog tests whose work folder is a fresh temporary one with its "calibrations" folder
// (the calibration and efficiency files the dialogs choose); the old work folder comes back
// afterwards.

#include <filesystem>
#include <string>

#include "physics/FileNameEntries.h"
#include "tests/dialogs/blocks/line/LineDialogFixture.h"
#include "tests/support/TemporaryFolder.h"

class CalibrationFolderTest : public LineDialogTest {
 protected:
  void SetUp() override {
    LineDialogTest::SetUp();
    previousWorkFolder_ = UserWorkFolder();
    SetUserWorkFolder(folder_.Path().string() + "/");
    std::filesystem::create_directories(folder_ / "calibrations");
  }
  void TearDown() override {
    SetUserWorkFolder(previousWorkFolder_);
    LineDialogTest::TearDown();
  }

  TemporaryFolder folder_;
  std::string previousWorkFolder_;
};
