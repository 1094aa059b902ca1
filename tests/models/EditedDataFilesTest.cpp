// The cross-section files as a text editor leaves them: every ordinary edit of a cross-section
// list (as the program writes it, and with a comma after a number with a point), a differential
// cross-section file and an initial-set file reads with the values of the file as written, and
// without a message.
#include <gtest/gtest.h>

#include "distributions/distribution2.h"
#include "models/CSfile.h"
#include "models/DifCcross.h"
#include "models/InitialSetFile.h"
#include "tests/models/FreshModelsState.h"
#include "tests/support/OrdinaryEdits.h"

namespace {

FileReading ReadList(const std::filesystem::path& file, int mode) {
  CSfile list;
  list.SetFileName(file.string());
  FileReading reading{ExactNumbers({static_cast<double>(list.Read(mode))}), {}};
  for (int i = 0; i < list.GetRowCount(); ++i)
    reading.values += ExactNumbers({static_cast<double>(list.GetZ(i)), static_cast<double>(list.GetN(i)),
                                    list.GetCrossSection(i), list.GetError(i), static_cast<double>(list.GetTag(i)),
                                    list.GetMeanExtraValue(i)});
  return reading;
}

// A list as the program writes it: rows with and without an error, small and large values.
std::string WrittenList() {
  CSfile list;
  list.AddRow(Celement(20, 28), 12.5, 0.5, 0);
  list.AddRow(Celement(16, 28), 0.003125, -777, 3);
  list.AddRow(Celement(28, 50), 1.5e-7, 2e-8, 7);
  const std::string path = (std::filesystem::temp_directory_path() / "orso_edited_written.cs").string();
  list.Write(path, "measured at 140 MeV/u");
  std::string text = TemporaryFolder::ReadFile(path);
  std::filesystem::remove(path);
  return text;
}

FileReading ReadDifferential(const std::filesystem::path& file) {
  DifCcross record;
  DifferentialFileCounts counts;
  FileReading reading{ExactNumbers({static_cast<double>(record.ReadFile(file.string(), &counts)),
                                    static_cast<double>(counts.points), record.GetIntegratedCrossSection()}),
                      {}};
  if (const distribution2* omega = record.GetOmegaDistribution())
    for (int i = 0; i <= omega->GetLastIndex(); ++i) reading.values += ExactNumbers({omega->GetX(i), omega->GetValue(i)});
  return reading;
}

FileReading ReadInitialSet(const std::filesystem::path& file) {
  win::RefusedValues refused;
  const std::vector<InitialSetRow> rows = ReadInitialSetFile(file.string(), nullptr, &refused);
  FileReading reading{"", refused.Texts()};
  for (const InitialSetRow& r : rows)
    reading.values += ExactNumbers({static_cast<double>(r.Z), static_cast<double>(r.N), r.crossSection,
                                    static_cast<double>(r.shapeCode), r.lower, r.upper,
                                    static_cast<double>(r.seventhColumn)});
  return reading;
}

const std::vector<EditableFile>& CrossSectionFiles() {
  static const std::vector<EditableFile> files = {
      {"WrittenList", "list.cs", WrittenList, [](const std::filesystem::path& file) { return ReadList(file, 0); },
       false, '!'},
      {"ListOfCommaRows", "list.cs", [] { return std::string("!user list\n20 28 12.5,0.5 R0 1,2\n22 26 0.25 R1 1.5,2.5\n"); },
       [](const std::filesystem::path& file) { return ReadList(file, CSfile::kReadWithExtras); }, false, '!'},
      {"Differential", "d.dcs", [] { return std::string("! dCS/dOmega of 42S\n0 10.5\n90.0 5\n180 0.25\n"); },
       ReadDifferential, false, '!'},
      {"InitialSet", "i.csev",
       [] { return std::string("! Z N cs error shape lower upper\n26 30 1.5 0.1 R0 10.0 20\n26 31 0.25 0.05 1 15.5\n"); },
       ReadInitialSet, false, '!'},
  };
  return files;
}

class EditedCrossSectionFile : public FreshModelsState, public testing::WithParamInterface<EditedFileCase> {};

TEST_P(EditedCrossSectionFile, ReadsAsTheOriginal) { ExpectEditedFileReadsAsTheOriginal(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Edits, EditedCrossSectionFile, testing::ValuesIn(EditedFileCases(CrossSectionFiles())),
                         EditedFileCaseName);

}  // namespace
