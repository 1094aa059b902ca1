// The peak search's settings file as a text editor leaves it: every ordinary edit of "bi.ini" as
// the program writes it reads with the settings of the file as written, and without a message;
// a key given again, a key before any section or a NUL before a section header is told, and the
// settings are those of the file as written (of a key given twice, the first).
#include <gtest/gtest.h>

#include "tests/support/OrdinaryEdits.h"
#include "tests/support/ToldEdits.h"
#include "tools/utilities/peaksearch/BiSettingsFile.h"

namespace {

// Settings that differ from the defaults in every key the reader takes.
std::string WrittenSettings() {
  BiSettings& s = CurrentBiSettings();
  s = BiSettings{};
  s.xsigma = 2.5;
  s.ysigma = 0.125;
  s.minbipeak = 4;
  s.bi_step = 2;
  s.stepave = 3;
  s.level = 12.5;
  s.siglevel = 0.05;
  s.sigave = 1.5;
  s.piklev = 0.0004;
  s.coefsi = 2.25;
  s.SubstractBackground = 1;
  CurrentSpectrum().Nrun = 17;
  const TemporaryFolder folder;
  WriteBiSettings(folder / "bi.ini");
  return TemporaryFolder::ReadFile(folder / "bi.ini");
}

// The settings read, as the program writes them.
FileReading ReadSettings(const std::filesystem::path& file) {
  ReadBiSettings(file);
  const TemporaryFolder folder;
  WriteBiSettings(folder / "written.ini");
  return {TemporaryFolder::ReadFile(folder / "written.ini"), {}};
}

const std::vector<EditableFile>& SettingsFiles() {
  static const std::vector<EditableFile> files = {
      {"PeakSearchSettings", "bi.ini", WrittenSettings, ReadSettings, true, ';'},
  };
  return files;
}

class EditedBiSettings : public testing::TestWithParam<EditedFileCase> {
 protected:
  void TearDown() override { CurrentBiSettings() = BiSettings{}; }
};

TEST_P(EditedBiSettings, ReadsAsTheOriginal) { ExpectEditedFileReadsAsTheOriginal(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Edits, EditedBiSettings, testing::ValuesIn(EditedFileCases(SettingsFiles())),
                         EditedFileCaseName);

class ToldBiSettingsEdit : public testing::TestWithParam<ToldEditCase> {
 protected:
  void TearDown() override { CurrentBiSettings() = BiSettings{}; }
};

TEST_P(ToldBiSettingsEdit, ReadsAsTheOriginalAndIsTold) { ExpectEditedFileReadsAsTheOriginalAndIsTold(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Edits, ToldBiSettingsEdit, testing::ValuesIn(ToldEditCases(SettingsFiles())),
                         ToldEditCaseName);

}  // namespace
