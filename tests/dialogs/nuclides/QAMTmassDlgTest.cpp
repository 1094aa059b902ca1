// The facility mass-table converter: the line counts, the odd nuclei filled in from their
// even-even neighbours, the mass excesses of the ".vur" file, and the dialog that refuses a
// file without data rows and never writes over a good output file with an empty one.

#include "dialogs/nuclides/QAMTmassDlg.h"

#include <sys/stat.h>

#include <map>
#include <sstream>

#include "documents/startup/FileNameTable.h"
#include "physics/MassModel.h"
#include "physics/MassTable.h"
#include "platform/win/ScriptedFileChoice.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/physics/FreshPhysicsState.h"
#include "tests/support/ParamCases.h"
#include "tests/support/RefusedLines.h"
#include "tests/support/TemporaryFolder.h"

namespace {

class QamtMassTableTest : public FreshPhysicsState {
 protected:
  void TearDown() override {
    ResetFileNameTable();
    FreshPhysicsState::TearDown();
  }
  // The values of a written ".vur" file by key Z*1000+N.
  static std::map<int, double> ReadVur(const std::filesystem::path& file) {
    std::map<int, double> values;
    std::istringstream in(TemporaryFolder::ReadFile(file));
    int key = 0;
    double value = 0;
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '!') continue;
      std::istringstream row(line);
      if (row >> key >> value) values[key] = value;
    }
    return values;
  }
  TemporaryFolder folder_;
  win::ScriptedMessageBox messages_;
};

TEST_F(QamtMassTableTest, CountsDataRowsCommentsAndAllLines) {
  const auto file = folder_.WriteFile("t.qmass",
                                      "! comment\n"
                                      "; another\n"
                                      "\n"
                                      "8 8 -127.6 1.5 1.6\n"
                                      "8,10\t-139.8, 1.4, 1.3 ! end comment\n"
                                      "0 8 -1 1 1\n"      // Z 0
                                      "201 300 -1 1 1\n"  // Z 201
                                      "8 -1 -1 1 1\n"     // N -1
                                      "8 501 -1 1 1\n"    // N 501
                                      "8 12 -150 1.2\n");  // four numbers
  const QamtLineCounts counts = CountQamtMassTable(file);
  EXPECT_EQ(counts.dataRows, 2);
  EXPECT_EQ(counts.comments, 2);
  EXPECT_EQ(counts.total, 10);
  EXPECT_EQ(CountQamtMassTable(folder_ / "none.qmass").dataRows, -1);
  ASSERT_EQ(::mkfifo((folder_ / "pipe.qmass").c_str(), 0600), 0);
  EXPECT_EQ(CountQamtMassTable(folder_ / "pipe.qmass").dataRows, -1) << "a pipe is refused at once";
}

// Lines a facility table may hold from a hand or a desktop that writes decimal commas: each is
// no data row and is handed back with its line.
class RefusedQamtLines : public QamtMassTableTest, public testing::WithParamInterface<RefusedLineCase> {};

TEST_P(RefusedQamtLines, AreNoDataRowAndAreNamed) {
  const auto file = folder_.WriteFile("t.qmass", std::string("8 8 -127.6 1.5 1.6\n") + GetParam().line + "\n");
  win::RefusedValues refused;
  const QamtLineCounts counts = CountQamtMassTable(file, &refused);
  EXPECT_EQ(counts.dataRows, 1);
  EXPECT_EQ(counts.total, 2);
  EXPECT_EQ(refused.Count(), 1u);
  ExpectNamesLine(RefusedTexts(refused), 2, "row", GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedQamtLines,
    testing::Values(RefusedLineCase{"DecimalCommaOfTheEnergy", "8 10 -139,8 1.4 1.3", "decimal comma"},
                    RefusedLineCase{"TextAfterAGap", "8 10 -139.8 1.4MeV 1.3", "text after the number"},
                    RefusedLineCase{"GapNotANumber", "8 10 -139.8 nan 1.3", "no number"},
                    RefusedLineCase{"EnergyBeyondTheDoubles", "8 10 1e400 1.4 1.3", "beyond the range"},
                    RefusedLineCase{"OddNucleus", "9 10 -139.8 1.4 1.3", "even-even"},
                    RefusedLineCase{"EnergyOfTheNoValueMark", "8 10 -777 1.4 1.3", "no-value mark"},
                    RefusedLineCase{"GapOfTheNoValueMark", "8 10 -139.8 1.4 -777", "no-value mark"},
                    RefusedLineCase{"NegativeGap", "8 10 -139.8 -1.4 1.3", "not below 0"},
                    RefusedLineCase{"SixNumbers", "8,10,-139,8,1.4,1.3", "more fields"},
                    RefusedLineCase{"FourNumbers", "8 12 -150 1.2", "no value"}),
    CaseName());

// A file chosen in the dialog: the lines that are no data row are named once with the file, and
// the converted ".vur" file reads back through the mass tables' reader without a refused line.
TEST_F(QamtMassTableTest, RefusedLinesAreToldWhenTheFileIsChosenAndTheOutputReadsBack) {
  const auto table = folder_.WriteFile("t.qmass", "8 8 -127.0 2.0 3.0\n8 10 -139,0 2.2 2.6\n8 10 -139.0 2.2 2.6\n");
  win::ScriptedFileChoice choice;
  choice.Answer(table.string());
  T_QAMTmassDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  d.EvCommand(IDC_QAMT_OPEN);
  EXPECT_EQ(d.ControlById<TStatic>(IDC_QAMT_DATA)->GetText(), "2");
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].caption, table.string());
  const std::string text = messages_.Messages()[0].text;
  ExpectTextHolds(text, {"line 2: row = 8 10 -139,0", "decimal comma", "2 lines were used"});
  messages_.Clear();
  d.CmOk();
  ASSERT_EQ(messages_.Messages().size(), 1u);  // the conversion's own
  messages_.Clear();
  s_me_table back(nullptr, kUserMassTable, false);
  back.DisableModelFill();
  ASSERT_TRUE(back.Read(folder_ / "t.vur"));
  EXPECT_TRUE(messages_.Messages().empty());
  const std::map<int, double> written = ReadVur(folder_ / "t.vur");
  EXPECT_EQ(written.size(), 3u);
  for (const auto& [key, value] : written) EXPECT_TRUE(back.HasValue(key / 1000 + key % 1000, key / 1000)) << key;
}

TEST_F(QamtMassTableTest, OddNucleiLieBetweenTheirEvenNeighboursPlusTheGap) {
  // Z 8 with A 16, 18; Z 10 with A 18, 20: gaps P, N.
  const auto file = folder_.WriteFile("t.qmass",
                                      "8 8 -127.0 2.0 3.0\n"
                                      "8 10 -139.0 2.2 2.6\n"
                                      "10 8 -132.0 1.8 2.4\n"
                                      "10 10 -160.0 1.6 2.0\n");
  const auto output = QamtOutputPath(file);
  ASSERT_TRUE(ConvertQamtMassTable(file, output));
  const auto values = ReadVur(output);
  const auto ME = [](double E, int Z, int N) { return E + N * kNeutronMassExcessMeV + Z * kHydrogenMassExcessMeV; };
  // 17O: the mean of 16O and 18O plus the mean neutron gap.
  EXPECT_NEAR(values.at(8009), ME((-127.0 - 139.0) / 2 + (3.0 + 2.6) / 2, 8, 9), 1e-5);
  // 17F (Z 9, N 8): between 16O and 18Ne, with the mean proton gap.
  EXPECT_NEAR(values.at(9008), ME((-127.0 - 132.0) / 2 + (2.0 + 1.8) / 2, 9, 8), 1e-5);
  // 18F (odd-odd): between 17O and 19Ne (both filled), with their mean proton gap.
  const double gap17O = (2.0 + 2.2) / 2;
  const double gap19Ne = (1.8 + 1.6) / 2;
  const double e17O = (-127.0 - 139.0) / 2 + (3.0 + 2.6) / 2;
  const double e19Ne = (-132.0 - 160.0) / 2 + (2.4 + 2.0) / 2;
  EXPECT_NEAR(values.at(9009), ME((e17O + e19Ne) / 2 + (gap17O + gap19Ne) / 2, 9, 9), 1e-5);
  // The lightest and the heaviest isotope of each element are written.
  for (int key : {8008, 8010, 10008, 10010}) EXPECT_TRUE(values.count(key)) << key;
}

TEST_F(QamtMassTableTest, OutputLiesBesideTheTable) {
  EXPECT_EQ(QamtOutputPath("/d/table.qmass"), std::filesystem::path("/d/table.vur"));
  EXPECT_EQ(QamtOutputPath("/d/table"), std::filesystem::path("/d/table.vur"));
}

TEST_F(QamtMassTableTest, RememberedFileWithoutDataIsNotKnownAndNothingIsWritten) {
  const auto table = folder_.WriteFile("t.qmass", "! only comments\n");
  const auto output = folder_.WriteFile("t.vur", "8008 -4.737\n");
  SetFileNameText(kSlotFacilityMassFile, table.string());
  T_QAMTmassDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  EXPECT_FALSE(d.IsFileKnown());
  EXPECT_FALSE(d.GetControl(win::IDOK)->IsWindowEnabled());
  EXPECT_EQ(d.ControlById<TStatic>(IDC_QAMT_FILE)->GetText(), "--- absent ---");
  d.CmOk();
  EXPECT_EQ(TemporaryFolder::ReadFile(output), "8008 -4.737\n");
  EXPECT_FALSE(ConvertQamtMassTable(folder_ / "gone.qmass", output));
  EXPECT_EQ(TemporaryFolder::ReadFile(output), "8008 -4.737\n");
}

TEST_F(QamtMassTableTest, OpenedFileIsCountedAndConverted) {
  const auto table = folder_.WriteFile("t.qmass", "! data\n8 8 -127.0 2.0 3.0\n8 10 -139.0 2.2 2.6\n");
  win::ScriptedFileChoice choice;
  choice.Answer(table.string());
  T_QAMTmassDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  d.EvCommand(IDC_QAMT_OPEN);
  ASSERT_TRUE(d.IsFileKnown());
  EXPECT_EQ(d.ControlById<TStatic>(IDC_QAMT_FILE)->GetText(), "t.qmass");
  EXPECT_EQ(d.ControlById<TStatic>(IDC_QAMT_DATA)->GetText(), "2");
  EXPECT_EQ(d.ControlById<TStatic>(IDC_QAMT_COMMENTS)->GetText(), "1");
  EXPECT_EQ(d.ControlById<TStatic>(IDC_QAMT_TOTAL)->GetText(), "3");
  d.CmOk();
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].caption, "t.vur");
  EXPECT_EQ(ReadVur(folder_ / "t.vur").size(), 3u);
  EXPECT_EQ(FileNameText(kSlotFacilityMassFile), table.string());
}

TEST_F(QamtMassTableTest, UnconfiguredFacilityPageIsSaidSo) {
  T_QAMTmassDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  d.EvCommand(IDC_QAMT_LINK);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_NE(messages_.Messages()[0].text.find("not configured"), std::string::npos);
}

}  // namespace
