// The outside optics input file as a text editor leaves it: every ordinary edit reads with the
// title and the records of the file as written, and without a refused record.
#include <gtest/gtest.h>

#include "documents/commands/TransportImport.h"
#include "tests/support/OrdinaryEdits.h"

namespace {

FileReading ReadTransport(const std::filesystem::path& file) {
  TransportInput input;
  const TransportReadStatus status = ReadTransportInput(file.string(), input);
  FileReading reading{input.title + "\n" + ExactNumbers({static_cast<double>(status)}), input.refused.Texts()};
  for (const TransportRecord& r : input.records) {
    reading.values += r.label + " " + ExactNumbers({r.code});
    reading.values += ExactNumbers(std::vector<double>(r.p.begin(), r.p.end()));
  }
  return reading;
}

const std::vector<EditableFile>& OpticsFiles() {
  static const std::vector<EditableFile> files = {
      {"OpticsInput", "line.tra",
       [] {
         return std::string(
             "Sample line\n"
             "0\n"
             "1.0 0.1 1.0 0.1 1.0 0.1 1.0 0.5 ;\n"
             "2.0 5.0 ; 4.0 1.0 10.0 0.0 /B1/ ;\n"
             "3.0 2.0 /D1/ ;\n"
             "-10.1 -1 2 0.0 0.001 /F1/ ;\n"
             "SENTINEL\n");
       },
       ReadTransport},
  };
  return files;
}

class EditedOpticsFile : public testing::TestWithParam<EditedFileCase> {};

TEST_P(EditedOpticsFile, ReadsAsTheOriginal) { ExpectEditedFileReadsAsTheOriginal(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Edits, EditedOpticsFile, testing::ValuesIn(EditedFileCases(OpticsFiles())),
                         EditedFileCaseName);

}  // namespace
