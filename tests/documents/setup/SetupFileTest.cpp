// Set-up documents and configurations written and read back through the global sections.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "documents/setup/FileVersion.h"
#include "documents/setup/NewDocumentValues.h"
#include "documents/setup/SetupDocument.h"
#include "documents/setup/SetupFile.h"
#include "documents/setup/BlockSections.h"
#include "documents/setup/SetupIo.h"
#include "physics/Globals.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/BlockFactory.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "separator/Sections.h"
#include "separator/SlitOne.h"
#include "settings/DistributionSizes.h"
#include "settings/MechanismOptions.h"
#include "tests/documents/setup/HandEdits.h"
#include "tests/documents/setup/SetupTestFiles.h"
#include "transport/TransportSettings.h"
#include "tests/separator/LineTestSupport.h"
#include "tests/support/OrdinaryEdits.h"
#include "tests/support/ParamCases.h"
#include "tests/support/TemporaryFolder.h"

namespace {

class SetupFileTest : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    ResetSetupDocument();
    ResetDistributionSizes();
    ResetSetupIo();
  }
  void TearDown() override {
    ResetSetupDocument();
    ResetDistributionSizes();
    ResetSetupIo();
    ResetTransportSettings();
    FreshLine::TearDown();
  }

  // A set-up that differs from the start values in every global value written.
  static void MakeDistinctSetup() {
    GlobalProjectile.SetNuclide(92, 146, 80);
    GlobalProjectile.SetEnergy(345.5);
    GlobalProjectile.SetIntensity(12.5, kIntensityPps);
    SettingFragment.Set(50, 82, 50);
    SetupDocument.title = "Uranium fission; run 7";
    SetupDocument.configuration = "line.lcn";
    LineInitialBeam[0][0] = 1.25;
    LineInitialBeam[5][0] = 0.5;
    LineBeamOffsets[2][0] = -0.75;
    DistributionSizes.wedge = 128;
    SetupDocument.deltaPeak = 1;
    BlockLine.target->SetIngredientZ(0, 4, true);
    BlockLine.target->SetThicknessInUnit(1500, kMicron);
    BlockLine.target->SetUseForChargeStates(0);
    BlockLine.stripper->SetIngredientZ(0, 79, true);
    BlockLine.target->GetSlits().xSlit->SetInterval(-3, 4, false, kEdgeKeep);
    BlockLine.target->GetSlits().ApertureShape = kShapeSlits;
    SetupDocument.lowestCorner.Set(40, 50, 40);
    SetupDocument.highestCorner.Set(50, 70, 50);
  }

  static int ReadFile(const std::filesystem::path& file, int mode) {
    std::optional<SetupFileReader> in = SetupFileReader::Open(file);
    if (!in) return -1;
    return ReadSetupFromVersionLine(*in, mode);
  }

  // The file without its "Date" and "Time" lines, which change with the moment of writing.
  static std::string Undated(const std::filesystem::path& file) {
    return WithoutLinesHolding(TemporaryFolder::ReadFile(file), {"  Date = ", "  Time = "});
  }

  TemporaryFolder folder_;
};

bool HasSection(const std::string& text, const std::string& name) {
  return text.find("\n[" + name + "]\n") != std::string::npos;
}

TEST_F(SetupFileTest, DocumentWrittenReadAndWrittenAgainGivesTheSameBytes) {
  MakeDistinctSetup();
  const auto first = folder_ / "first.zad";
  const auto second = folder_ / "second.zad";
  ASSERT_EQ(WriteSetupFile(first, kSetupModeDocument), 1);

  ResetSetupDocument();
  GlobalProjectile.SetNuclide(20, 28, 20);
  CreateLineHead();
  ASSERT_EQ(ReadFile(first, kSetupModeDocument), 1);
  EXPECT_EQ(GlobalProjectile.GetZ(), 92);
  EXPECT_DOUBLE_EQ(GlobalProjectile.GetEnergy(), 345.5);
  EXPECT_EQ(SetupDocument.title, "Uranium fission; run 7");  // whole, its ";" too
  EXPECT_EQ(BlockLine.target->GetIngredientZ(0), 4);
  EXPECT_FALSE(BlockLine.target->GetUseForChargeStates());
  EXPECT_EQ(BlockLine.stripper->GetIngredientZ(0), 79);
  EXPECT_DOUBLE_EQ(BlockLine.target->GetSlits().xSlit->GetLeft(), -3);

  ASSERT_EQ(WriteSetupFile(second, kSetupModeDocument), 1);
  std::string expected = Undated(first);
  std::string actual = Undated(second);
  // Only the "File" line differs: it names the file written.
  const std::string firstFile = "File = " + first.string();
  expected.replace(expected.find(firstFile), firstFile.size(), "File = " + second.string());
  EXPECT_EQ(actual, expected);
}

// Bare lines below "Title" beyond what the comment holds are told once, with the first line not
// read; the comment keeps what it holds, and the lines after them are read as ever.
TEST_F(SetupFileTest, ACommentOfMoreLinesThanItHoldsIsToldOnce) {
  SetupDocument.configuration = "line.lcn";
  const auto file = folder_ / "long comment.zad";
  ASSERT_EQ(WriteSetupFile(file, kSetupModeDocument), 1);
  std::string text = TemporaryFolder::ReadFile(file);
  std::string lines;
  for (int i = 0; i < 60; ++i) lines += std::string(99, static_cast<char>('a' + i % 26)) + "\n";
  const std::size_t title = text.find("                   Title = ");
  text.insert(text.find('\n', title) + 1, lines);
  folder_.WriteFile("long comment.zad", text);

  win::ScriptedMessageBox messages;
  SetupDocument.configuration = "other.lcn";
  ASSERT_EQ(ReadFile(file, kSetupModeDocument), 1);
  EXPECT_EQ(SetupDocument.title.size(), 99u + 39u * 100u) << "40 whole lines of 99 characters";
  EXPECT_EQ(SetupDocument.configuration, "line.lcn");
  ASSERT_EQ(messages.Messages().size(), 1u);
  const int firstNotRead = 1 + static_cast<int>(std::count(text.begin(), text.begin() + title, '\n')) + 1 + 40;
  EXPECT_NE(messages.Messages()[0].text.find("line " + std::to_string(firstNotRead) +
                                            ": the comment \"Title\" holds at most 4000 characters"),
            std::string::npos)
      << messages.Messages()[0].text;
}

// Older writers wrote the further lines of a comment as they were typed, bare below "Title": those
// that hold "=" are the comment's too (they were read as keys of no setting and told), while the
// section's own key after them, "BlockStructure", is read as the key.
TEST_F(SetupFileTest, CommentLinesHoldingAnEqualsSignAreTheCommentsLines) {
  CreateBlock(kBlockDipole, nullptr, nullptr);
  SetupDocument.title = "Run 7";
  const auto file = folder_ / "older comment.zad";
  ASSERT_EQ(WriteSetupFile(file, kSetupModeDocument), 1);
  std::string text = TemporaryFolder::ReadFile(file);
  const std::size_t title = text.find("                   Title = Run 7\n");
  ASSERT_NE(title, std::string::npos);
  const std::string lines = "Brho = 3.2 Tm at Dipole 1\n\n  x = 2 ; mm\nEnergy= 140\n";
  text.insert(text.find('\n', title) + 1, lines);
  folder_.WriteFile("older comment.zad", text);

  win::ScriptedMessageBox messages;
  SetupDocument.title.clear();
  ASSERT_EQ(ReadFile(file, kSetupModeDocument), 1);
  EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front().text;
  EXPECT_EQ(SetupDocument.title, "Run 7\nBrho = 3.2 Tm at Dipole 1\n\n  x = 2 ; mm\nEnergy= 140");
  ASSERT_NE(BlockLine.stripper->GetNext(), nullptr) << "the line of blocks is read";
  EXPECT_EQ(BlockLine.stripper->GetNext()->GetType(), kBlockDipole);
}

// A key or section name an editor wrote in another case, or with other blanks or tabs, is read as
// the program's: that holds only while no two keys of a section, and no two sections, differ in
// nothing but case and blanks. A key is written whole in its columns.
TEST_F(SetupFileTest, NoTwoKeysOrSectionsDifferOnlyInCaseOrBlanks) {
  for (int type = kBlockWedge; type < kBlockTypeCount; ++type) CreateBlock(type, nullptr, nullptr);
  NumberSections();
  SetupSectionList sections = BuildSectionTable(kPurposeDocument);
  for (BLOCK* block = LineStripper()->GetNext(); block; block = block->GetNext())
    for (SetupSection& section : BuildBlockSections(*block, nullptr, true)) sections.push_back(std::move(section));
  const auto sameButForCase = [](const std::string& a, const std::string& b) {
    return a != b && NormalKey(a) == NormalKey(b);
  };
  for (std::size_t i = 0; i < sections.size(); ++i) {
    for (std::size_t j = i + 1; j < sections.size(); ++j)
      EXPECT_FALSE(sameButForCase(sections[i].name, sections[j].name)) << sections[i].name << " " << sections[j].name;
    const std::vector<SetupEntry>& entries = sections[i].entries;
    for (std::size_t a = 0; a < entries.size(); ++a) {
      EXPECT_LE(entries[a].key.size(), static_cast<std::size_t>(kKeyLastColumn)) << entries[a].key;
      for (std::size_t b = a + 1; b < entries.size(); ++b)
        EXPECT_FALSE(sameButForCase(entries[a].key, entries[b].key)) << sections[i].name << ": " << entries[a].key;
    }
  }
}

TEST_F(SetupFileTest, ConfigurationHoldsOnlyTheSeparatorSections) {
  const auto file = folder_ / "line.lcn";
  ASSERT_EQ(WriteSetupFile(file, kSetupModeConfiguration), 1);
  const std::string text = TemporaryFolder::ReadFile(file);
  EXPECT_EQ(text.rfind("Version 10.0.10\n\n{=", 0), 0u);
  EXPECT_TRUE(HasSection(text, "general"));
  EXPECT_TRUE(HasSection(text, "OpticsBeam"));
  EXPECT_TRUE(HasSection(text, "SlitsBeforeTarget"));
  for (const char* documentOnly : {"settings", "options", "target", "previous", "Calculations"})
    EXPECT_FALSE(HasSection(text, documentOnly)) << documentOnly;
  EXPECT_EQ(text.find("Configuration ="), std::string::npos);
  EXPECT_EQ(text.find("Optionsfile ="), std::string::npos);
  EXPECT_NE(text.find("Title ="), std::string::npos);
  EXPECT_NE(text.find("(\xB1)mm"), std::string::npos);
}

TEST_F(SetupFileTest, ReadingAConfigurationKeepsTheDocumentValues) {
  MakeDistinctSetup();
  const auto file = folder_ / "line.lcn";
  ASSERT_EQ(WriteSetupFile(file, kSetupModeConfiguration), 1);
  GlobalProjectile.SetEnergy(50);
  MechanismOptions.reaction = 3;
  LineInitialBeam[0][0] = 9;
  ASSERT_EQ(ReadFile(file, kSetupModeConfiguration), 1);
  EXPECT_DOUBLE_EQ(GlobalProjectile.GetEnergy(), 50);
  EXPECT_EQ(MechanismOptions.reaction, 3);
  EXPECT_DOUBLE_EQ(LineInitialBeam[0][0], 1.25);
}

TEST_F(SetupFileTest, ADocumentWithoutOptionsReadsTheStartSizes) {
  DistributionSizes.simple = 100;
  DistributionSizes.chargeStates = 10;
  const auto file = folder_.WriteFile("bare.zad", "Version 10.0.10\n\n[settings]\n  Energy = 80\n");
  ASSERT_EQ(ReadFile(file, kSetupModeDocument), 1);
  EXPECT_EQ(DistributionSizes.simple, 64);
  EXPECT_EQ(DistributionSizes.chargeStates, 32);
  EXPECT_DOUBLE_EQ(GlobalProjectile.GetEnergy(), 80);
  EXPECT_EQ(NP, 64);
}

// The window of the nuclei followed in secondary targets is set from the projectile at start-up;
// a document with another projectile resets it from that one, and its own "sec_target" section,
// read later, has the last word.
TEST_F(SetupFileTest, ANewProjectileResetsTheSecondaryTargetWindow) {
  SetSecTargetWindowFromProjectile();  // the start-up's 48Ca: Z 1..20, N 0..28
  const auto uranium = folder_.WriteFile("u.zad", "Version 10.0.10\n\n[settings]\n  A,Z,Q = 238U 80+\n");
  ASSERT_EQ(ReadFile(uranium, kSetupModeDocument), 1);
  EXPECT_EQ(SecTarget.daughters.MaxZ(), 92);
  EXPECT_EQ(SecTarget.daughters.MaxN(), 146);
  EXPECT_EQ(SecTarget.daughters.MinZ(), 1);
  EXPECT_EQ(SecTarget.daughters.MinN(), 0);

  MakeDistinctSetup();
  SecTarget.daughters = {30, 60, 40, 90};
  const auto own = folder_ / "own.zad";
  ASSERT_EQ(WriteSetupFile(own, kSetupModeDocument), 1);
  SetSecTargetWindowFromProjectile();
  ASSERT_EQ(ReadFile(own, kSetupModeDocument), 1);
  EXPECT_EQ(SecTarget.daughters.MinZ(), 30);
  EXPECT_EQ(SecTarget.daughters.MaxN(), 90);
}

TEST_F(SetupFileTest, BeamSettingLineOnlyWhenTheSeparatorIsSetOnTheBeam) {
  const auto file = folder_ / "run.zad";
  SettingFragment.Set(20, 30, 20);
  ASSERT_EQ(WriteSetupFile(file, kSetupModeDocument), 1);
  EXPECT_EQ(TemporaryFolder::ReadFile(file).find("ReglageOnBeam"), std::string::npos);
  SettingFragment.Set(GlobalProjectile.GetZ(), GlobalProjectile.GetN(), GlobalProjectile.GetQ());
  SettingFragment.SetBeamFlag(1);
  ASSERT_EQ(WriteSetupFile(file, kSetupModeDocument), 1);
  EXPECT_NE(TemporaryFolder::ReadFile(file).find("ReglageOnBeam = 1"), std::string::npos);
}

TEST_F(SetupFileTest, ALongPathIsWrittenAsItsLast199Characters) {
  const std::filesystem::path deep = folder_.Path() / std::string(120, 'd') / std::string(100, 'e');
  std::filesystem::create_directories(deep);
  const auto file = deep / "run.zad";
  ASSERT_GE(file.string().size(), 250u);
  ASSERT_EQ(WriteSetupFile(file, kSetupModeDocument), 1);
  const std::string path = file.string();
  EXPECT_EQ(SetupDocument.file, path.substr(path.size() - 199));
  EXPECT_NE(TemporaryFolder::ReadFile(file).find("File = " + SetupDocument.file + "\n"),
            std::string::npos);
}

TEST_F(SetupFileTest, AFailedSaveIsReportedAndKeepsWhatWasThere) {
  // The path names a folder with a file in it: the finished file cannot replace it.
  const auto blocked = folder_ / "run.zad";
  std::filesystem::create_directory(blocked);
  folder_.WriteFile("run.zad/keep.txt", "kept");
  EXPECT_EQ(WriteSetupFile(blocked, kSetupModeDocument), kSetupWriteFailed);
  EXPECT_EQ(TemporaryFolder::ReadFile(blocked / "keep.txt"), "kept");
  EXPECT_EQ(WriteSetupFile(folder_ / "no such folder" / "run.zad", kSetupModeDocument),
            kSetupWriteFailed);
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1);
}

TEST_F(SetupFileTest, CutOrDamagedDocumentsReadWithoutHarm) {
  MakeDistinctSetup();
  const auto good = folder_ / "good.zad";
  ASSERT_EQ(WriteSetupFile(good, kSetupModeDocument), 1);
  const std::string text = TemporaryFolder::ReadFile(good);
  const auto damaged = folder_ / "damaged.zad";

  for (std::size_t cut = 0; cut < text.size(); cut += 97) {
    folder_.WriteFile("damaged.zad", text.substr(0, cut));
    EXPECT_EQ(ReadFile(damaged, kSetupModeDocument), ReadResultOfText(text.substr(0, cut))) << cut;
  }
  std::mt19937 random(12345);
  for (int trial = 0; trial < 50; ++trial) {
    std::string changed = text;
    for (int k = 0; k < 20; ++k)
      changed[random() % changed.size()] = static_cast<char>(random() % 256);
    folder_.WriteFile("damaged.zad", changed);
    EXPECT_EQ(ReadFile(damaged, kSetupModeDocument), ReadResultOfText(changed)) << trial;
  }
  // The text values never grow beyond their capacities.
  EXPECT_LE(SetupDocument.title.size(), kTitleCapacity);
  EXPECT_LE(SetupDocument.blockStructure.size(), kBlockStructureCapacity);
}

// A person's edits of a document or a configuration that the program wrote, with blocks of every
// type: each reads as written, or is told in words that name the line and what was taken. A
// section moved to the end of the file ended the reading of its part once; a file of carriage
// returns read as one line; a key with a tab in it, or given twice, or of no setting, was passed
// over without a word. A key given twice holds the value of its later line, as the lines are read
// one after the other.
namespace hand_edit_cases {

using namespace hand_edits;

struct Case {
  const char* name;
  int mode;
  std::string (*edit)(const std::string& text);
  std::vector<std::string> told = {};  // parts of the one message; none: read as written, no message
  bool readsAsWritten = true;          // the values are the original's, or those of `reference`
  // The original as it reads with the values the edited file holds, when they are not its own.
  std::string (*reference)(const std::string& text) = nullptr;
};
PRINT_CASE_AS_NAME(Case)

const Case kCases[] = {
    {"SettingsMovedToTheEnd", kSetupModeDocument, [](const std::string& t) { return MovedToTheEnd(t, "settings"); }},
    {"TargetMovedToTheEnd", kSetupModeDocument, [](const std::string& t) { return MovedToTheEnd(t, "target"); }},
    {"BlockSectionMovedToTheEnd", kSetupModeDocument,
     [](const std::string& t) { return MovedToTheEnd(t, "D1_optics"); }},
    {"BlockSectionMovedToTheEndOfItsBlock", kSetupModeDocument,
     [](const std::string& t) { return MovedToTheEndOfItsBlock(t, "D1_optics"); }},
    {"OpticsBeamOfAConfigurationMovedToTheEnd", kSetupModeConfiguration,
     [](const std::string& t) { return MovedToTheEnd(t, "OpticsBeam"); }},
    {"BlockSectionOfAConfigurationMovedToTheEnd", kSetupModeConfiguration,
     [](const std::string& t) { return MovedToTheEnd(t, "D1_DipoleSettings"); }},
    {"CarriageReturnsOnly", kSetupModeDocument, ordinary_edits::CarriageReturnLineEnds},
    {"CarriageReturnsOnlyInAConfiguration", kSetupModeConfiguration, ordinary_edits::CarriageReturnLineEnds},
    {"OneLoneCarriageReturn", kSetupModeDocument,
     [](const std::string& t) { return LoneCarriageReturnAfter(t, "  Energy = "); }},
    {"TabInAKey", kSetupModeDocument,
     [](const std::string& t) { return Replaced(t, "Target contents", "Target\tcontents"); }},
    {"TwoBlanksInAKey", kSetupModeDocument,
     [](const std::string& t) { return Replaced(t, "Target contents", "Target  contents"); }},
    {"EveryKeyOfTabs", kSetupModeDocument, EveryKeyOfTabs},
    {"KeyGivenAgain", kSetupModeDocument,
     [](const std::string& t) { return LineAddedAfter(t, "  Energy = ", "ENERGY = 120"); },
     {kValuesReplacedHeading, "\"ENERGY\" is given again (first on line ", "holds."}, true,
     [](const std::string& t) { return LineReplaced(t, "  Energy = ", "ENERGY = 120"); }},
    // A refused value given again replaces nothing: the first line holds, and the message says so.
    {"KeyGivenAgainOfARefusedValue", kSetupModeDocument,
     [](const std::string& t) { return LineAddedAfter(t, "  Energy = ", "ENERGY = 120,5"); },
     {kValuesReplacedHeading, "\"ENERGY\" is given again (first on line ", "its value is refused: the value of line ",
      "Energy = 120,5 (a decimal comma"}},
    // A refused element line makes the target a new document's: no line of it holds.
    {"ElementLineGivenAgainOfARefusedValue", kSetupModeDocument,
     [](const std::string& t) { return LineAddedAfter(t, "Target contents", "Target contents = 0,6,x"); },
     {"\"Target contents, ingredient 0\" is given again (first on line ",
      "a line of its layer is refused: the layer is a new document's"},
     false},
    {"ElementLineGivenAgain", kSetupModeDocument,
     [](const std::string& t) { return LineAddedAfter(t, "Target contents", "Target contents = 0,6,1"); },
     {"\"Target contents, ingredient 0\" is given again (first on line ", "holds."}, true,
     [](const std::string& t) { return LineReplaced(t, "Target contents", "Target contents = 0,6,1"); }},
    // A joint slit's right side holds; the left values it replaced are named with the line.
    {"JointSlitOfTwoSides", kSetupModeDocument,
     [](const std::string& t) { return LineReplaced(t, "  X_size = ", "X_size = 1,-30,-50,15,40"); },
     {kValuesReplacedHeading, "\"X_size\" is a joint slit, symmetric about the axis: the left edge -30 is read as "
                              "-15, the left limit -50 is read as -40."},
     true, [](const std::string& t) { return LineReplaced(t, "  X_size = ", "X_size = 1,-15,-40,15,40"); }},
    {"SectionPastedAgainAtTheEnd", kSetupModeDocument,
     [](const std::string& t) { return PastedAgainAtTheEnd(t, "settings", "Energy = 345.5", "Energy = 100"); },
     {"\"[settings]\" is given again (first on line "}},
    {"KeyOfNoSetting", kSetupModeDocument,
     [](const std::string& t) { return Replaced(t, "Target contents", "Target contentz"); },
     {"\"Target contentz\" names no setting of [target].", kSettingsNotGivenHeading,
      "\"Target contents\" (ingredient 0) of [target]: now 0,14,1,"},
     false},
    {"LineDeleted", kSetupModeDocument, [](const std::string& t) { return LineDeleted(t, "Target contents"); },
     {kSettingsNotGivenHeading, "\"Target contents\" (ingredient 0) of [target]: now 0,14,1,"}, false},
    {"SectionDeleted", kSetupModeDocument, [](const std::string& t) { return Deleted(t, "D1_optics"); },
     {"[D1_optics], the whole section: its settings hold the values of a new block"}, false},
    // A key that holds a setting's key never takes that setting from its own key, above or below
    // it; without its own key, it is read as that setting and told so.
    {"KeyHoldingAKeyPastedAboveIt", kSetupModeDocument,
     [](const std::string& t) { return LineAddedBefore(t, "  Energy = ", "Energy spread = 5"); },
     {"\"Energy spread\" is not read: it holds the key \"Energy\" of [settings], which line "}},
    {"KeyHoldingAKeyPastedBelowIt", kSetupModeDocument,
     [](const std::string& t) { return LineAddedAfter(t, "  Energy = ", "Energy spread = 5"); },
     {"\"Energy spread\" is not read: it holds the key \"Energy\" of [settings], which line "}},
    {"OlderFormOfAKey", kSetupModeDocument, [](const std::string& t) { return Replaced(t, "  Energy = ", "  Beam energy = "); },
     {kKeysReadAsHeading, "\"Beam energy\" as \"Energy\" of [settings]"}},
    {"TwoOlderFormsOfAKey", kSetupModeDocument,
     [](const std::string& t) {
       return LineAddedAfter(Replaced(t, "  Energy = ", "  Beam energy = "), "Beam energy", "Energy spread = 5");
     },
     {"\"Beam energy\" as \"Energy\" of [settings]", "\"Energy spread, read as Energy\" is given again"}, true,
     [](const std::string& t) { return LineReplaced(t, "  Energy = ", "Energy = 5"); }},
    // A document of an earlier version tells a setting missing from a section it gives; a whole
    // section it lacks may be one its writer did not write.
    {"EarlierVersionAsWritten", kSetupModeDocument, [](const std::string& t) { return OfVersion(t, "10.0.5"); }},
    {"LineDeletedInAnEarlierVersion", kSetupModeDocument,
     [](const std::string& t) { return LineDeleted(OfVersion(t, "10.0.5"), "Target contents"); },
     {kSettingsNotGivenHeading, "\"Target contents\" (ingredient 0) of [target]: now 0,14,1,"}, false},
    {"KeyOfNoSettingInAnOlderVersion", kSetupModeDocument,
     [](const std::string& t) { return Replaced(OfVersion(t, "9.10.0"), "Target contents", "Target contentz"); },
     {"\"Target contentz\" names no setting of [target].", kSettingsNotGivenHeading,
      "\"Target contents\" (ingredient 0) of [target]: now 0,14,1,"},
     false},
    {"BlockLineDeletedInAnOlderVersion", kSetupModeDocument,
     [](const std::string& t) { return LineDeleted(OfVersion(t, "9.10.0"), "  Angle = "); },
     {kSettingsNotGivenHeading, "\"Angle\" of [W1_WedgeSettings]: now "}, false},
    {"LineDeletedInAnOlderConfiguration", kSetupModeConfiguration,
     [](const std::string& t) { return LineDeleted(OfVersion(t, "9.10.0"), "  BX = "); },
     {kSettingsNotGivenHeading, "\"BX\" of [OpticsBeam]: now "}, false},
    {"SectionOfAnOlderVersionMissing", kSetupModeDocument,
     [](const std::string& t) { return Deleted(OfVersion(t, "9.10.0"), "D1_optics"); }, {}, false},
};

}  // namespace hand_edit_cases

class HandEditedFile : public SetupFileTest, public testing::WithParamInterface<hand_edit_cases::Case> {
 protected:
  void SetUp() override {
    SetupFileTest::SetUp();
    CaptureNewDocumentValues();
  }
  void TearDown() override {
    ForgetNewDocumentValues();
    SetupFileTest::TearDown();
  }

  // What the file read gives, as the program writes it again (without the lines of the moment
  // and the place of writing), read over the values of a new document and a line of one drift.
  std::string ReadAndWrittenAgain(const std::filesystem::path& file, int mode) {
    TakeNewDocumentValues();
    CreateLineHead();
    CreateBlock(kBlockDrift, nullptr, nullptr);
    EXPECT_EQ(ReadFile(file, mode), 1);
    const auto again = folder_ / "again.zad";
    EXPECT_EQ(WriteSetupFile(again, mode), 1);
    return WithoutLinesHolding(TemporaryFolder::ReadFile(again), {"  Date = ", "  Time = ", "  File = "});
  }
};

TEST_P(HandEditedFile, ReadsAsWrittenOrIsTold) {
  const hand_edit_cases::Case& c = GetParam();
  MakeDistinctSetup();
  for (int type = kBlockWedge; type < kBlockTypeCount; ++type) CreateBlock(type, nullptr, nullptr);
  NumberSections();
  const auto original = folder_ / "original.zad";
  ASSERT_EQ(WriteSetupFile(original, c.mode), 1);
  const std::string text = TemporaryFolder::ReadFile(original);
  const auto edited = folder_.WriteFile("edited.zad", c.edit(text));
  ASSERT_NE(TemporaryFolder::ReadFile(edited), text);

  win::ScriptedMessageBox messages;
  const auto reference = c.reference ? folder_.WriteFile("reference.zad", c.reference(text)) : original;
  const std::string expected = ReadAndWrittenAgain(reference, c.mode);
  ASSERT_TRUE(messages.Messages().empty()) << messages.Messages().front().text;
  const std::string read = ReadAndWrittenAgain(edited, c.mode);
  if (c.readsAsWritten) {
    EXPECT_EQ(read, expected);
  }
  if (c.told.empty()) {
    EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front().text;
    return;
  }
  ASSERT_EQ(messages.Messages().size(), 1u);
  for (const std::string& part : c.told)
    EXPECT_NE(messages.Messages()[0].text.find(part), std::string::npos) << part << "\n" << messages.Messages()[0].text;
}

INSTANTIATE_TEST_SUITE_P(Edits, HandEditedFile, testing::ValuesIn(hand_edit_cases::kCases), CaseName());

}  // namespace
