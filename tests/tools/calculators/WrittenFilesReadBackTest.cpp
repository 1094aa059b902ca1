// Every data file the program writes reads back through its reader whole: each row written is a
// row read, and no line is refused (values, ranges and the numbers' texts are the writers').

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "models/CSfile.h"
#include "models/InitialSetFile.h"
#include "physics/MassTable.h"
#include "platform/win/FileReplacement.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/physics/FreshPhysicsState.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/tools/calculators/ScriptedRadiationChart.h"
#include "tools/calculators/ImplantedList.h"
#include "tools/calculators/PickupCandidates.h"
#include "tools/calculators/Radiation.h"

namespace {

// The rows a writer wrote and the rows its reader took back; `refused` counts the lines the
// reader handed back instead of telling them.
struct ReadBack {
  int written = 0;
  int read = 0;
  // Only the pickup initial set is read with a list of refusals. The other cases put a plain 0
  // here, so for them the test rests on the row count and on no message being shown.
  std::size_t refused = 0;
};

struct WrittenFile {
  const char* name;
  std::function<ReadBack(const std::filesystem::path& folder)> writeAndRead;
};
PRINT_CASE_AS_NAME(WrittenFile)

ReadBack CrossSectionList(const std::filesystem::path& folder) {
  CSfile written;
  // The values run from 1.5e-7 to 12345.678 and include 0, so a row must survive whether its
  // number is tiny, large or zero.
  const double values[] = {12.5, 0.003125, 1.5e-7, 12345.678, 0.0};
  const double errors[] = {0.5, -777, 2e-8, 0.0, 1e-3};
  // Each row is a different nuclide, from Z = 20, N = 28 at i = 0 to Z = 24, N = 36 at i = 4.
  for (int i = 0; i < 5; ++i) written.AddRow(Celement(20 + i, 28 + 2 * i), values[i], errors[i], 2 * i + 1);
  const std::string path = (folder / "list.cs").string();
  // The comment has two lines and the second already begins with '!'. Neither may come back as a
  // row, or the count read would exceed the count written.
  written.Write(path, "measured\n! at 100 MeV/u");
  CSfile read;
  read.SetFileName(path);
  read.Read();
  return {written.GetRowCount(), read.GetRowCount(), 0};
}

// Both pickup cases write these same candidates, one reading them as an initial set and the other
// as a cross-section list. Both return a literal 3 as the rows written, so a candidate added here
// must be counted there too.
std::vector<PickupCandidate> Candidates() {
  std::vector<PickupCandidate> candidates(3);
  candidates[0] = {1, 0, 0, 0, 0, 0, 12.5, 5.25, 15.5};
  candidates[1] = {0, 1, 0, 0, 0, 0, 1.23e-5, 0.0, 0.125};
  candidates[2] = {2, 1, 0, 0, 0, 0, 250, 30, 30};
  return candidates;
}

ReadBack PickupInitialSet(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / "pickup.csev";
  win::WriteFileAtomically(file, PickupFileText(Candidates(), {20, 28, 4, 5, 100}, {}, "48Ca", "Be"));
  win::RefusedValues refused;
  // The reader collects the lines it refuses in `refused`, whose count goes into the result; the
  // size of the returned set is the number of rows read.
  const int read = static_cast<int>(ReadInitialSetFile(file.string(), nullptr, &refused).size());
  return {3, read, refused.Count()};
}

// The chart of an initial set reads it as a cross-section list, with the excitation energies as
// the extra values.
ReadBack PickupInitialSetAsAList(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / "pickup.csev";
  win::WriteFileAtomically(file, PickupFileText(Candidates(), {20, 28, 4, 5, 100}, {}, "48Ca", "Be"));
  CSfile list;
  list.SetFileName(file.string());
  list.Read(CSfile::kReadWithExtras);
  return {3, list.GetRowCount(), 0};
}

ReadBack DetectorRates(const std::filesystem::path& folder) {
  ScriptedChart chart;
  chart.Add(10, 10, kStable);
  chart.Add(26, 30, kStable);
  chart.Add(92, 146, kStable);
  const Radiation model(chart);
  // There is one rate for each of the three nuclides put on the chart, spread over some 21 powers
  // of ten. The 3 returned below stands for them.
  const std::vector<double> rates = {2.0, 1.2345678e12, 3.5e-9};
  const std::string path = (folder / "detector.radlist").string();
  win::WriteFileAtomically(path, DetectorRatesText(model, rates));
  return {3, ReadImplantedList(nullptr, path), 0};
}

ReadBack MassExcessTable(const std::filesystem::path& folder) {
  s_me_table written(nullptr, kUserMassTable, false);
  written.DisableModelFill();
  // The mass number comes first here and Z second, unlike Celement, which takes Z and N. The first
  // entry has the value 0.0, which must still count as a value after reading.
  written.Set(12, 6, 0.0, 0.0);
  written.Set(208, 82, -21.74852, -777);
  written.Set(295, 118, 201.369, 0.655);
  written.Set(700, 200, 1e30, 1e-30);
  const std::filesystem::path file = folder / "masses.vur";
  written.Write(file);
  s_me_table read(nullptr, kUserMassTable, false);
  read.DisableModelFill();
  read.Read(file);
  int count = 0;
  // These are the pairs set above, looked up in the second table, which got its entries from the
  // file. A pair added to one place belongs in the other, and in the 4 returned.
  for (const auto& [A, Z] : {std::pair{12, 6}, std::pair{208, 82}, std::pair{295, 118}, std::pair{700, 200}})
    count += read.HasValue(A, Z) ? 1 : 0;
  return {4, count, 0};
}

const WrittenFile kWrittenFiles[] = {
    {"CrossSectionList", CrossSectionList},
    {"PickupInitialSet", PickupInitialSet},
    {"PickupInitialSetAsAList", PickupInitialSetAsAList},
    {"DetectorRates", DetectorRates},
    {"MassExcessTable", MassExcessTable},
};

class WrittenFilesReadBack : public FreshPhysicsStateWithParam<WrittenFile> {};

TEST_P(WrittenFilesReadBack, EveryRowWithoutARefusal) {
  TemporaryFolder folder;
  // Set up before the case runs, so that a message shown while writing or reading is recorded for
  // the last check.
  win::ScriptedMessageBox messages;
  const ReadBack back = GetParam().writeAndRead(folder.Path());
  // A case that wrote nothing would otherwise pass, as 0 rows read equal 0 rows written.
  EXPECT_GT(back.written, 0);
  EXPECT_EQ(back.read, back.written);
  EXPECT_EQ(back.refused, 0u);
  // The text after << is evaluated only when the check fails, and then there is at least one
  // message, so front() has an element to return.
  EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front().text;
}

INSTANTIATE_TEST_SUITE_P(Writers, WrittenFilesReadBack, testing::ValuesIn(kWrittenFiles), CaseName());

}  // namespace
