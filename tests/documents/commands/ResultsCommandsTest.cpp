// The results report and its commands: where the report goes, what a set-up without results
// writes, the decimals of the transmissions, and that view and print show only a report just
// written.

#include "documents/commands/ResultsCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "documents/commands/ResultsReport.h"
#include "physics/CalculationRun.h"
#include "physics/Ctarget.h"
#include "platform/win/EscapeKey.h"
#include "separator/BlockCompound.h"
#include "separator/BlockLine.h"
#include "separator/CalcBlock.h"
#include "tests/documents/commands/DocumentCommandsFixture.h"
#include "transport/records/CalcList.h"

namespace {

struct ResultsPathRow {
  const char* document;
  const char* report;
};

class ResultsPathTest : public testing::TestWithParam<ResultsPathRow> {};

TEST_P(ResultsPathTest, OnlyTheFileNamesLastExtensionIsReplaced) {
  EXPECT_EQ(ResultsPathOf(GetParam().document), GetParam().report);
}

INSTANTIATE_TEST_SUITE_P(Names, ResultsPathTest,
                         testing::Values(ResultsPathRow{"/w/beam.old.zad", "/w/beam.old.res"},
                                         ResultsPathRow{"/w/run.zad", "/w/run.res"},
                                         ResultsPathRow{"/w/a.b/noextension", "/w/a.b/noextension.res"}));

struct DecimalsRow {
  double percent;
  int decimals;
};

class TransmissionDecimalsTest : public testing::TestWithParam<DecimalsRow> {};

TEST_P(TransmissionDecimalsTest, FollowTheSizeOfThePercentage) {
  EXPECT_EQ(TransmissionDecimals(GetParam().percent), GetParam().decimals);
}

INSTANTIATE_TEST_SUITE_P(Percentages, TransmissionDecimalsTest,
                         testing::Values(DecimalsRow{100.0, 0}, DecimalsRow{0.0, 0}, DecimalsRow{99.97, 1},
                                         DecimalsRow{99.94, 2}, DecimalsRow{10.0, 2}, DecimalsRow{5.0, 3}));

using ResultsCommandsTest = DocumentCommandsTest;

// A report of an empty result list says under the line's table that it holds no nucleus, for
// every kind of report, and gives no sum of rates (0 pps would read as a calculated rate).
TEST_F(ResultsCommandsTest, ASetupWithoutResultsSaysItHoldsNoNucleus) {
  const std::string report = WriteResultsReport("/w/run.zad", kResultsAll);
  EXPECT_NE(report.find("  File : /w/run.zad \n"), std::string::npos);
  EXPECT_NE(report.find("Configuration : "), std::string::npos);
  const std::string tableEnd = std::string(91, '=') + "\n";
  for (const int kind : {kResultsAll, kResultsTransmission, kResultsEnergies}) {
    const std::string each = WriteResultsReport("/w/run.zad", kind);
    EXPECT_TRUE(each.ends_with(tableEnd + "\n                    No nucleus calculated: the result list is empty.\n"))
        << kind << ": " << each.substr(each.size() - std::min<std::size_t>(each.size(), 200));
    EXPECT_EQ(each.find("ALMOST"), std::string::npos) << kind;
  }
  EXPECT_EQ(report.find("Transmission and Rate calculations"), std::string::npos);
  // The acceptance ends in a percent sign, not in an unfinished conversion.
  const std::size_t acceptance = report.find("Momentum Acceptance dp/p=");
  ASSERT_NE(acceptance, std::string::npos);
  EXPECT_EQ(report.substr(report.find('\n', acceptance) - 2, 2), "% ");
}

// The tilt stands one blank after the thickness text, which starts at column 40: never run into
// it as "(541.126 microns)angle=" (the text of two numbers of up to seven characters ends at
// column 72, where the tilt used to start), further on after a longer number.
TEST_F(ResultsCommandsTest, TargetLineKeepsItsColumns) {
  const struct {
    double thickness;  // [mg/cm2]
    std::size_t angleColumn;
  } rows[] = {{100.0, 73}, {1857.61, 73}, {200000.0, 77}};  // 541.126, 10052, 1.08225e+06 micron of Be
  for (const auto& row : rows) {
    auto* target = dynamic_cast<BLOCK_Compound*>(LineTarget());
    ASSERT_NE(target, nullptr);
    target->GetMaterial().SetThicknessInUnit(row.thickness, kMgCm2);
    const std::string report = WriteResultsReport("/w/run.zad", kResultsAll);
    const std::size_t start = report.find("          Target     : ");
    ASSERT_NE(start, std::string::npos);
    const std::string line = report.substr(start, report.find('\n', start) - start);
    EXPECT_EQ(line.find(" mg/cm2 ("), 47u) << line;  // "%-7g" of the thickness from column 40
    EXPECT_EQ(line.find("angle="), row.angleColumn) << line;
    EXPECT_EQ(line.find("microns) "), line.find("angle=") - 9) << line;
  }
}

TEST_F(ResultsCommandsTest, TransmissionTableHasARowPerResult) {
  Ccalc record(20, 28);
  record.SetResult(kColumnRate, 1.5e3);
  record.SetResult(kColumnTotalTransmission, 1.0);
  CalcList.Append(record);
  const std::string report = WriteResultsReport("/w/run.zad", kResultsTransmission);
  EXPECT_NE(report.find("Transmission and Rate calculations"), std::string::npos);
  EXPECT_NE(report.find("| 48Ca|"), std::string::npos);
  EXPECT_NE(report.find("|1.50e+03|1.00e+02|"), std::string::npos);
  EXPECT_EQ(WriteResultsReport("/w/run.zad", kResultsEnergies).find("Transmission and Rate"), std::string::npos);
}

TEST_F(ResultsCommandsTest, AnUnnamedDocumentIsSavedFirst) {
  files_.Cancel();
  CmResultsView(host_, kResultsAll);
  EXPECT_EQ(Texts().front(), "It's necessary to Save the File before!");
  EXPECT_TRUE(host_.shownFiles.empty());

  files_.Answer(PathOf("files/beam.old.zad"));
  CmResultsView(host_, kResultsAll);
  ASSERT_EQ(host_.shownFiles.size(), 1u);
  EXPECT_EQ(host_.shownFiles[0], PathOf("files/beam.old.res"));
  EXPECT_TRUE(std::filesystem::exists(PathOf("files/beam.old.res")));
}

TEST_F(ResultsCommandsTest, AFailedReportIsNeitherShownNorPrinted) {
  DocumentState.documentPath = PathOf("files/run.zad");
  DocumentState.unnamed = false;
  CmResultsPrint(host_, kResultsAll);
  ASSERT_EQ(host_.printedFiles.size(), 1u);

  // The document's folder is gone: the old report must not pass for the new one.
  DocumentState.documentPath = PathOf("gone/run.zad");
  CmResultsPrint(host_, kResultsAll);
  CmResultsView(host_, kResultsAll);
  EXPECT_EQ(host_.printedFiles.size(), 1u);
  EXPECT_TRUE(host_.shownFiles.empty());
  EXPECT_EQ(Texts().back(),
            "Can't open transmission result file!\n" + PathOf("gone/run.res") + "\nNo such file or directory");
  EXPECT_TRUE(DocumentState.resultsPath.empty());
  EXPECT_EQ(host_.statusLines.size(), 1u) << "only the written report is told";
}

TEST_F(ResultsCommandsTest, MakeTellsWhereTheReportWasWritten) {
  DocumentState.documentPath = PathOf("files/run.zad");
  DocumentState.unnamed = false;
  ASSERT_TRUE(CmResultsMake(host_, kResultsAll));
  EXPECT_EQ(host_.statusLines, std::vector<std::string>{"Results written to " + PathOf("files/run.res")});
  EXPECT_TRUE(Texts().empty()) << "no message box to close";
}

// The report lets events through when it asks for Esc: it runs as a calculation, so that the
// commands that would clear or reload what it walks are refused meanwhile.
TEST_F(ResultsCommandsTest, TheReportRunsAsACalculation) {
  Ccalc record(20, 28);
  record.SetResult(kColumnRate, 1.5e3);
  CalcList.Append(record);
  DocumentState.documentPath = PathOf("files/run.zad");
  DocumentState.unnamed = false;
  std::vector<bool> inProgressAtPolls;
  const win::EscapeKeyPoller previous = win::SetEscapeKeyPoller([&] {
    inProgressAtPolls.push_back(CalculationInProgress);
    return false;
  });
  EXPECT_TRUE(CmResultsMake(host_, kResultsAll));
  win::SetEscapeKeyPoller(previous);
  ASSERT_FALSE(inProgressAtPolls.empty());
  EXPECT_TRUE(std::all_of(inProgressAtPolls.begin(), inProgressAtPolls.end(), [](bool b) { return b; }));
  EXPECT_FALSE(CalculationInProgress);
}

// An archive holding the document and "plan.res -> ../victim": File > Results writes the report
// as plan.res itself and leaves the victim as it was.
TEST_F(ResultsCommandsTest, AReportNameThatCameAsALinkIsReplacedNotWrittenThrough) {
  folder_.WriteFile("victim", "the victim's own text");
  std::filesystem::create_symlink("../victim", PathOf("files/plan.res"));
  DocumentState.documentPath = PathOf("files/plan.zad");
  DocumentState.unnamed = false;
  CmResultsView(host_, kResultsAll);
  ASSERT_EQ(host_.shownFiles, std::vector<std::string>{PathOf("files/plan.res")});
  EXPECT_FALSE(std::filesystem::is_symlink(PathOf("files/plan.res")));
  EXPECT_NE(TemporaryFolder::ReadFile(PathOf("files/plan.res")).find("  File : " + PathOf("files/plan.zad")),
            std::string::npos);
  EXPECT_EQ(TemporaryFolder::ReadFile(PathOf("victim")), "the victim's own text");
}

}  // namespace
