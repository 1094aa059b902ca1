// The list of implanted isotopes as a text editor leaves it: every ordinary edit reads with the
// rows of the file as written, and without a refused line.
#include <gtest/gtest.h>

#include "tests/support/OrdinaryEdits.h"
#include "tools/calculators/ImplantedList.h"

namespace {

FileReading ReadList(const std::filesystem::path& file) {
  win::RefusedValues refused;
  FileReading reading{"", {}};
  const bool opened = ForEachImplantedRow(
      file.string(),
      [&reading](const ImplantedRow& row) {
        reading.values += ExactNumbers({static_cast<double>(row.Z), static_cast<double>(row.N), row.rate});
      },
      &refused);
  reading.values += opened ? "opened\n" : "not opened\n";
  reading.messages = refused.Texts();
  return reading;
}

const std::vector<EditableFile>& ListFiles() {
  static const std::vector<EditableFile> files = {
      {"ImplantedList", "isotopes.radlist",
       [] { return std::string("! Z N Rate [pps]\n16 26 1500.5\n16 27 2.5e3 measured\n; more\n20 28 0.125\n"); },
       ReadList, false, '!'},
  };
  return files;
}

class EditedImplantedList : public testing::TestWithParam<EditedFileCase> {};

TEST_P(EditedImplantedList, ReadsAsTheOriginal) { ExpectEditedFileReadsAsTheOriginal(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Edits, EditedImplantedList, testing::ValuesIn(EditedFileCases(ListFiles())),
                         EditedFileCaseName);

}  // namespace
