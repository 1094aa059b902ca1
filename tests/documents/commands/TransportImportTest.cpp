// Import of a beam line from an outside optics input file.

#include "documents/commands/TransportImport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockFactory.h"
#include "separator/BlockFit.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "separator/LineBeam.h"
#include "tests/documents/commands/DocumentCommandsFixture.h"
#include "tests/support/ParamCases.h"

namespace {

// Runs the importer on files written into the test's own folder. Most tests go through Import,
// which hands the path over directly; the open dialog has a test of its own.
class TransportImportTest : public DocumentCommandsTest {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = PathOf(name);
    // The stream is a temporary, closed at the end of this statement. The text is therefore on
    // disk before the importer opens the path.
    std::ofstream(path) << text;
    return path;
  }
  // Imports the text with Save As cancelled.
  bool Import(const std::string& text) {
    // A successful import goes on to Save As. Cancelling it keeps the tests to the imported line,
    // with nothing saved.
    files_.Cancel();
    return ImportTransportFromPath(host_, Write("line.tra", text));
  }
};

// The sample of the format: a beam record and a labelled drift.
constexpr const char* kSample =
    "Sample line\n"
    "0\n"
    "1.0 0.1 1.0 0.1 1.0 0.1 1.0 0.5 ;\n"
    "3.0 2.0 /D1/ ;\n"
    "SENTINEL\n";

TEST_F(TransportImportTest, BeamRecordAndDriftBuildTheLine) {
  ASSERT_TRUE(Import(kSample));
  // The beam record becomes the block "tuning", and the drift takes its name from the label
  // between the slashes.
  EXPECT_EQ(BlockNames(), (std::vector<std::string>{"tuning", "D1"}));
  EXPECT_DOUBLE_EQ(Find("D1")->GetLength(true), 2.0);
  // After the type code, the beam record holds 0.1 1.0 0.1 1.0 0.1 1.0. The first, third and fifth
  // of these are multiplied by ten and the others are kept, so all six sizes come out as 1.
  const double sizes[] = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(LineInitialBeam[i][0], sizes[i]) << i;
  // One proton and no neutron: the imported beam is hydrogen-1, and its energy is worked out from
  // the momentum in the record's last field, 0.5.
  EXPECT_EQ(GlobalProjectile.GetZ(), 1);
  EXPECT_EQ(GlobalProjectile.GetN(), 0);
  // 0.5 GeV/c back from the energy.
  EXPECT_NEAR(MomentumFromEnergy(GlobalProjectile, GlobalProjectile.GetEnergy(), 0.0), 500.0, 1e-6);
  auto* tuning = static_cast<BLOCK_D*>(Find("tuning"));
  // No number of the beam record gives this radius. The rigidity does follow from the record: it
  // must match the beam's energy at charge 1.
  EXPECT_DOUBLE_EQ(tuning->GetRadius(), 3.0);
  EXPECT_NEAR(tuning->GetBrho(), BrhoFromEnergy(GlobalProjectile.GetEnergy(),
                                                GlobalProjectile.GetIonMassAtQ(), 1), 1e-9);
  EXPECT_EQ(SetupDocument.title, "Sample line");
  // Exactly one refresh is sent for the whole import, not one for each block.
  EXPECT_EQ(host_.commands, (std::vector<int>{kCmRefreshAll}));
  EXPECT_TRUE(Texts().empty());
}

// Type 2 is a pole face and type 4 a bend. The face of 5 stands before B1 and becomes its
// entrance; B2 follows B1 directly and has no entrance face. Of the two faces between B2 and B3,
// the first, 7, closes B2 and the second, 3, opens B3. A face on the wrong side would also switch
// the wrong fringe field on.
TEST_F(TransportImportTest, PoleFaceBeforeABendIsItsEntranceAfterItItsExit) {
  ASSERT_TRUE(Import("t\n0\n1.0 0.1 1.0 0.1 1.0 0.1 1.0 0.5 ;\n"
                     "2.0 5.0 ; 4.0 1.0 10.0 0.0 /B1/ ;\n"
                     "4.0 1.0 10.0 0.0 /B2/ ; 2.0 7.0 ;\n"
                     "2.0 3.0 ; 4.0 1.0 0.0 0.0 /B3/ ;\nSENTINEL\n"));
  auto* b1 = static_cast<BLOCK_D*>(Find("B1"));
  auto* b2 = static_cast<BLOCK_D*>(Find("B2"));
  auto* b3 = static_cast<BLOCK_D*>(Find("B3"));
  ASSERT_TRUE(b1 && b2 && b3);
  EXPECT_DOUBLE_EQ(b1->Entrance().angle, 5.0);
  EXPECT_TRUE(b1->GetUseFringeField());
  EXPECT_DOUBLE_EQ(b2->Entrance().angle, 0.0);
  EXPECT_FALSE(b2->GetUseFringeField());
  EXPECT_DOUBLE_EQ(b2->Exit().angle, 7.0);
  EXPECT_TRUE(b2->GetUseExitFringeField());
  // Behind the beam record and between two bends that touch, a pole face opens the next bend.
  EXPECT_DOUBLE_EQ(static_cast<BLOCK_D*>(Find("tuning"))->Exit().angle, 0.0);
  EXPECT_DOUBLE_EQ(b3->Entrance().angle, 3.0);
  // 10 kG = 1 T: the radius is the rigidity in metres.
  EXPECT_NEAR(b1->GetRadius(), b1->GetBrho(), 1e-12);
  // The bend is 1 m long, so its angle in radians is 1 divided by the radius; 57.29577951308232 is
  // 180 / pi and turns that into degrees.
  EXPECT_NEAR(b1->GetAngle(), 1.0 / b1->GetRadius() * 57.29577951308232, 1e-9);
  // A bend without field: 1e-10 kG, a very large radius and almost no angle.
  EXPECT_GT(b3->GetRadius(), 1e9);
  // With a length of 1 m and a radius above 1e9 m, the angle stays below about 5.7e-8 degrees,
  // well inside this limit.
  EXPECT_LT(std::fabs(b3->GetAngle()), 1e-6);
}

struct ConstraintRow {
  const char* name;
  // The record without label and semicolon; the test adds both.
  const char* record;
  int constraint;
  int operand;
  int active;
};

class TransportConstraintTest : public TransportImportTest,
                                public ::testing::WithParamInterface<ConstraintRow> {};

TEST_P(TransportConstraintTest, RecordGivesTheConstraint) {
  const ConstraintRow& row = GetParam();
  // There is no beam record here: a line may consist of a single fit constraint.
  ASSERT_TRUE(Import(std::string("t\n0\n") + row.record + " /F/ ;\nSENTINEL\n"));
  auto* fit = static_cast<BLOCK_Fit*>(Find("F"));
  ASSERT_NE(fit, nullptr);
  EXPECT_EQ(fit->Constraint, row.constraint);
  EXPECT_EQ(fit->Operand, row.operand);
  EXPECT_EQ(fit->Active, row.active);
  // The fourth and fifth fields of the record are the wanted value and its precision.
  EXPECT_DOUBLE_EQ(fit->Value, 0.0);
  EXPECT_DOUBLE_EQ(fit->Precision, 0.001);
}

// The sign of the type code gives Active: -10 is off, 10 is on. Its decimal gives Operand: 10.0 is
// 0, 10.1 is 1, 10.2 is 2. A negative second field is a matrix row, and the constraint is 6 * (row
// - 1) + (column - 1): row 1, column 2 gives 1, and row 2, column 2 gives 6 + 1 = 7. A positive
// second field is a beam size, counted on from the last matrix code.
const ConstraintRow kConstraintRows[] = {
    {"InactiveR12", "-10. -1 2 0.0 0.001", 1, 0, 0},
    {"ActiveR22GreaterThan", "10.1 -2 2 0.0 0.001", 7, 1, 1},
    {"LastElementR66LessThan", "10.2 -6 6 0.0 0.001", BLOCK_Fit::kLastFirstOrderCode, 2, 1},
    {"BeamSizeX", "10. 1 0 0.0 0.001", BLOCK_Fit::kLastFirstOrderCode + 1, 0, 1},
    {"TransverseSize", "10. 7 0 0.0 0.001", BLOCK_Fit::kLastEnvelopeCode, 0, 1},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Records, TransportConstraintTest, ::testing::ValuesIn(kConstraintRows),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedConstraintRow {
  const char* name;
  // Used twice: written into the file, and looked for word for word in the message.
  const char* record;
};

class TransportRefusedConstraintTest : public TransportImportTest,
                                       public ::testing::WithParamInterface<RefusedConstraintRow> {};

// A fit constraint that names no element, beam size or relation gives no block: the import
// names its line and goes on with the other records.
TEST_P(TransportRefusedConstraintTest, IsToldAndGivesNoBlock) {
  const RefusedConstraintRow& row = GetParam();
  ASSERT_TRUE(Import(std::string("t\n0\n3.0 1.0 /D/ ;\n") + row.record + " /F/ ;\nSENTINEL\n"));
  EXPECT_EQ(Find("F"), nullptr);
  EXPECT_NE(Find("D"), nullptr);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_NE(Texts().front().find(std::string("line 4: fit constraint (type 10) = ") + row.record), std::string::npos)
      << Texts().front();
  EXPECT_EQ(Captions().front(), "line.tra");
}

// Each row breaks one limit. Matrix rows and columns run from 1 to 6, beam sizes from 1 to 7, both
// must be whole numbers, and the relation after the decimal point is 0, 1 or 2. "ColumnZero" is
// also inactive, which does not spare it the message.
const RefusedConstraintRow kRefusedConstraintRows[] = {
    {"ColumnZero", "-10. -1 0 0.0 0.001"},  // once the code -1, read in front of the matrix
    {"RowBeyondTheMatrix", "10. -7 1 0.0 0.001"},
    {"ColumnBeyondTheMatrix", "10. -1 7 0.0 0.001"},
    {"NoBeamSize", "10. 0 1 0.0 0.001"},
    {"BeamSizeBeyondR", "10. 8 1 0.0 0.001"},
    {"FractionalElement", "10. -1.5 2 0.0 0.001"},
    {"UnknownRelation", "10.3 -1 2 0.0 0.001"},
};

INSTANTIATE_TEST_SUITE_P(Records, TransportRefusedConstraintTest, ::testing::ValuesIn(kRefusedConstraintRows),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedRecordRow {
  const char* name;
  const char* record;  // between the drift "D" and an unlabelled drift
  // A part of the expected message, not all of it. Fields are counted from 1 with the type code as
  // the first, so the first number after the code is field 2.
  const char* fault;
};
PRINT_CASE_AS_NAME(RefusedRecordRow)

const RefusedRecordRow kRefusedRecordRows[] = {
    {"DecimalCommaOfADrift", "3.0 2,5", "field 2: a decimal comma"},
    {"DecimalCommaOfABend", "4.0 1,5 10.0 0.0", "field 2: a decimal comma"},
    {"DecimalCommaOfTheCode", "3,0 2.5", "field 1: a decimal comma"},
    {"TextAfterANumber", "5.0 0.5m 4.0 3.0", "field 2: text after the number"},
    {"TextAfterTheCode", "3.0x 2.5", "field 1: text after the number"},
    {"LengthBeyondTheDoubles", "3.0 1e999", "field 2: beyond the range"},
    {"LengthNotANumber", "3.0 inf", "field 2: no number"},
};

class TransportRefusedRecordTest : public TransportImportTest,
                                   public ::testing::WithParamInterface<RefusedRecordRow> {};

// A record that is no type code with numbers of its kind gives no block and is told; the records
// after it keep their numbers.
TEST_P(TransportRefusedRecordTest, IsToldAndGivesNoBlock) {
  const RefusedRecordRow& row = GetParam();
  ASSERT_TRUE(Import(std::string("t\n0\n3.0 1.0 /D/ ;\n") + row.record + " /R/ ;\n3.0 2.0 ;\nSENTINEL\n"));
  // The refused record still uses up its number: the drift behind it is "_005", not "_004". A
  // fault in one record therefore does not rename the blocks after it.
  EXPECT_EQ(BlockNames(), (std::vector<std::string>{"D", "_005"}));
  EXPECT_DOUBLE_EQ(Find("_005")->GetLength(true), 2.0);
  ASSERT_EQ(Texts().size(), 1u);
  const std::string text = Texts().front();
  // The two drifts around the refused record are the ones counted.
  EXPECT_NE(text.find("2 records were used"), std::string::npos) << text;
  EXPECT_NE(text.find(std::string("line 4: record = ") + row.record), std::string::npos) << text;
  EXPECT_NE(text.find(row.fault), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Records, TransportRefusedRecordTest, ::testing::ValuesIn(kRefusedRecordRows), CaseName());

// An inactive constraint whose code holds a decimal comma is told, not passed over as a record of
// no element (those records alone begin with a sign).
TEST_F(TransportImportTest, AnInactiveConstraintOfADecimalCommaIsTold) {
  ASSERT_TRUE(Import("t\n0\n3.0 1.0 /D/ ;\n-10,0 -1 2 0.0 0.001 /F/ ;\nSENTINEL\n"));
  EXPECT_EQ(Find("F"), nullptr);
  EXPECT_NE(Find("D"), nullptr);
  ASSERT_EQ(Texts().size(), 1u);
  // The message repeats the record with its label but without the semicolon, and the fault follows
  // in brackets.
  EXPECT_NE(Texts().front().find("line 4: record = -10,0 -1 2 0.0 0.001 /F/ (field 1: a decimal comma"),
            std::string::npos)
      << Texts().front();
}

// When every record is refused, the import fails as a whole, unlike a file with at least one
// usable record. The title line was readable, yet the old title stays, as do the existing block
// and the view.
TEST_F(TransportImportTest, AFileOfDecimalCommasChangesNothingAndTellsEveryRecord) {
  CreateBlock(kBlockDrift, "Q1", nullptr);
  SetupDocument.title = "my line";
  EXPECT_FALSE(Import("t\n0\n1.0 0,1 1,0 0,1 1,0 0,1 1,0 0,5 ;\n3.0 2,0 /D1/ ;\n5.0 0,5 4,0 3,0 ;\nSENTINEL\n"));
  EXPECT_EQ(BlockNames(), (std::vector<std::string>{"Q1"}));
  EXPECT_EQ(SetupDocument.title, "my line");
  EXPECT_TRUE(host_.commands.empty());
  // All refused records share one message, so a file full of faults does not open a box for each
  // of them.
  ASSERT_EQ(Texts().size(), 1u);
  const std::string text = Texts().front();
  EXPECT_NE(text.find("nothing was imported"), std::string::npos) << text;
  for (const char* line : {"line 3: record", "line 4: record", "line 5: record"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST_F(TransportImportTest, UnlabelledRecordsAreNumberedAndTextAfterTheLastRecordIgnored) {
  // The beam record's label "B" is not used: its block is called "tuning" all the same. "3.0 7.0"
  // stands behind the last semicolon of its line and is dropped, so it neither becomes a drift nor
  // joins the record on the next line.
  ASSERT_TRUE(Import("t\n0\n1.0 0.1 1.0 0.1 1.0 0.1 1.0 0.5 /B/ ;\n"
                     "3.0 1.0 ; 5.0 0.5 4.0 3.0 ; 3.0 7.0\n20.0 90.0 ;\nSENTINEL\n"));
  // The names count records, not lines. The beam is number 3, the two records on the next line are
  // 4 and 5, and the rotation after them is 6; the dropped text takes no number.
  EXPECT_EQ(BlockNames(), (std::vector<std::string>{"tuning", "_004", "_005", "_006"}));
  // Type 5 becomes a drift block in multipole mode. Of its numbers 0.5 4.0 3.0, the second is the
  // field and the third the radius.
  auto* quad = static_cast<BLOCK_Drift*>(Find("_005"));
  EXPECT_EQ(quad->GetMode(), kDriftMagneticMultipole);
  EXPECT_NEAR(quad->GetMagneticField(), 4.0, 1e-9);
  EXPECT_DOUBLE_EQ(quad->GetRadius(), 3.0);
  EXPECT_EQ(Find("_006")->GetType(), kBlockRotate);
}

struct BadFileRow {
  const char* name;
  const char* text;  // null: no file at all
  const char* message;
};

class TransportBadFileTest : public TransportImportTest,
                             public ::testing::WithParamInterface<BadFileRow> {};

// A file that cannot be imported leaves the line, the beam and the comment as they were.
TEST_P(TransportBadFileTest, ShowsAMessageAndChangesNothing) {
  const BadFileRow& row = GetParam();
  // The block, the beam size and the title are given values of their own first, so an importer
  // that cleared them before finding the fault would be noticed.
  CreateBlock(kBlockDrift, "Q1", nullptr);
  LineInitialBeam[0][0] = 2.5;
  SetupDocument.title = "my line";
  const std::string path = row.text ? Write("bad.tra", row.text) : PathOf("missing.tra");
  EXPECT_FALSE(ImportTransportFromPath(host_, path));
  EXPECT_EQ(Texts(), (std::vector<std::string>{row.message}));
  // The caption is the file's name without its folder, even when there is no such file.
  EXPECT_EQ(Captions().front(), row.text ? "bad.tra" : "missing.tra");
  EXPECT_EQ(BlockNames(), (std::vector<std::string>{"Q1"}));
  EXPECT_DOUBLE_EQ(LineInitialBeam[0][0], 2.5);
  EXPECT_EQ(SetupDocument.title, "my line");
  EXPECT_TRUE(host_.commands.empty());
}

// The rows follow the stages of reading: opening the file, finding any text, finding the "0" line
// after the title, and reaching SENTINEL. The truncated text breaks off in "2.", which would still
// read as a number, so the missing end line is what gives the cut away.
const BadFileRow kBadFiles[] = {
    {"Missing", nullptr, "Couldn't open!"},
    {"Empty", "", "empty file"},
    {"NoDataStart", "title\n1.0 0.1 ;\n", "It's not Transport file!"},
    {"Truncated", "title\n0\n1.0 0.1 1.0 0.1 1.0 0.1 1.0 0.5 ;\n3.0 2.",
     "The file ends before its SENTINEL line: it seems to be truncated.\nNothing was imported."},
};

INSTANTIATE_TEST_SUITE_P(Files, TransportBadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransportImportTest, ChosenFileIsRememberedAndCancelImportsNothing) {
  // Cancels the open dialog, so no Save As follows and a single answer is enough.
  files_.Cancel();
  ImportTransportFile(host_);
  EXPECT_TRUE(host_.commands.empty());
  EXPECT_TRUE(BlockNames().empty());

  const std::string path = Write("line.tra", kSample);
  // The import shows two dialogs, first the one to open and then Save As, and the answers must be
  // queued in that order.
  files_.Answer(path);
  files_.Cancel();  // the Save As that follows
  ImportTransportFile(host_);
  EXPECT_EQ(FileNameText(kSlotTransportInputFile), path);
  EXPECT_EQ(BlockNames(), (std::vector<std::string>{"tuning", "D1"}));
  // The imported line has not been saved, as Save As was cancelled, so the set-up has to count as
  // modified.
  EXPECT_TRUE(DocumentModified);
}

TEST(TransportRecordTest, LabelsAndCodes) {
  // A label stands between double quotes, single quotes or slashes. It ends at the same mark that
  // opened it, so the apostrophe in Q'1 belongs to the label.
  EXPECT_EQ(CopyQuotedLabel("3.0 1.0 \"Q'1\" ;"), "Q'1");
  EXPECT_EQ(CopyQuotedLabel("3.0 1.0 'Q1' ;"), "Q1");
  // Labels are cut to 19 characters.
  EXPECT_EQ(CopyQuotedLabel("3.0 1.0 /A_very_long_label_of_30_chars/"), "A_very_long_label_o");
  EXPECT_FALSE(ParseTransportRecord("-3.0 1.0").has_value());
  EXPECT_FALSE(ParseTransportRecord("X 1.0").has_value());
  // This code is 2 to the power 32, which becomes 0 when cut to 32 bits. The code has to be
  // checked against its range before it is made an integer; for -1e300 below, the conversion
  // itself would be undefined.
  EXPECT_FALSE(ParseTransportRecord("4294967296.0 1.0").has_value()) << "no element has that code";
  EXPECT_FALSE(ParseTransportRecord("-1e300 1.0").has_value());
  std::string fault;
  EXPECT_FALSE(ParseTransportRecord("3.0 inf", &fault).has_value()) << "a length that is not finite";
  EXPECT_EQ(fault, "field 2: no number");
  // The string still holds the fault of the call before. An empty result shows that each call
  // clears it, so a caller may use one string for many records.
  EXPECT_FALSE(ParseTransportRecord("X 1.0", &fault).has_value());
  EXPECT_EQ(fault, "") << "no element, nothing to tell";
  // The label may stand between the numbers and is not counted as one: P(1) is 0.5, P(2) is 4.0
  // and P(3) was not given.
  const auto record = ParseTransportRecord(" 5.0 /Q1/ 0.5 4.0");
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->Kind(), 5);
  EXPECT_DOUBLE_EQ(record->P(2), 4.0);
  EXPECT_FALSE(record->Given(3));
}

}  // namespace
