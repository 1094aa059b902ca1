// The excitation function file as a text editor leaves it: every ordinary edit reads with the
// values of the file as written, and without a wrong row.
#include <gtest/gtest.h>

#include "distributions/distribution2.h"
#include "montecarlo/catcher/ExcitationFile.h"
#include "montecarlo/catcher/IsolCatcher.h"
#include "tests/physics/FreshPhysicsState.h"
#include "tests/support/OrdinaryEdits.h"

namespace {

FileReading ReadExcitation(const std::filesystem::path& file) {
  o_isol_catcher record;
  record.SetExcitationFileName(file.string());
  win::RefusedValues wrongRows;
  FileReading reading{ExactNumbers({static_cast<double>(record.ReadExcitationFile(&wrongRows))}), wrongRows.Texts()};
  if (const distribution2* f = record.ExcitationFunction())
    for (int i = 0; i <= f->GetLastIndex(); ++i) reading.values += ExactNumbers({f->GetX(i), f->GetValue(i)});
  return reading;
}

const std::vector<EditableFile>& ExcitationFiles() {
  static const std::vector<EditableFile> files = {
      {"ExcitationFunction", "f.exfunc",
       [] { return std::string("! E [MeV/u]  CS [mb]\n10 100.5\n20.0 200\n; measured\n30 0.25 fitted\n"); },
       ReadExcitation, false, '!'},
  };
  return files;
}

class EditedExcitationFile : public FreshPhysicsState, public testing::WithParamInterface<EditedFileCase> {};

TEST_P(EditedExcitationFile, ReadsAsTheOriginal) { ExpectEditedFileReadsAsTheOriginal(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Edits, EditedExcitationFile, testing::ValuesIn(EditedFileCases(ExcitationFiles())),
                         EditedFileCaseName);

}  // namespace
