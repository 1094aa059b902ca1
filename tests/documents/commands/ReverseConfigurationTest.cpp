// The reverse configuration: the line behind the stripper turned around, as a new document that
// reads back as written.

#include "documents/commands/ReverseConfiguration.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "documents/commands/DocumentCommands.h"
#include "documents/setup/SetupFile.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "separator/BlockCible.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockFactory.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "separator/BlockCompound.h"
#include "separator/BlockWalk.h"
#include "separator/LayerThickness.h"
#include "separator/SlitOne.h"
#include "tests/documents/blocksections/LineOfEveryBlockType.h"
#include "tests/documents/commands/DocumentCommandsFixture.h"
#include "tests/documents/startup/ExampleDocumentFolders.h"
#include "tests/support/ParamCases.h"

namespace {

class ReverseConfigurationTest : public DocumentCommandsTest {
 protected:
  static BLOCK_D* Dipole(const char* name) {
    return static_cast<BLOCK_D*>(CreateBlock(kBlockDipole, name, nullptr));
  }
};

TEST_F(ReverseConfigurationTest, TurnAroundReversesTheOpticsUpToTheLastOpticalBlock) {
  CreateBlock(kBlockDrift, "Q1", nullptr);
  BLOCK_D* d1 = Dipole("D1");
  d1->SetAngle(30.0);
  d1->Entrance().angle = 5.0;
  d1->Exit().angle = -3.0;
  CreateBlock(kBlockDrift, "Q2", nullptr);
  BLOCK_D* d2 = Dipole("D2");
  d2->SetAngle(-20.0);
  CreateBlock(kBlockMaterial, "Detector", nullptr);
  SetupDocument.schemeAngle = 270.0;
  DocumentState.documentPath = PathOf("line.zad");
  DocumentState.unnamed = false;
  files_.Answer(PathOf("line_Oreverse.zad"));

  CreateReverseConfiguration(host_, kReverseTurnAround);
  EXPECT_EQ(BlockNames(), (std::vector<std::string>{"tuning", "D2", "Q2", "D1", "Q1", "Detector"}));
  EXPECT_DOUBLE_EQ(d1->GetAngle(), -30.0);
  EXPECT_DOUBLE_EQ(d1->Entrance().angle, -3.0);
  EXPECT_DOUBLE_EQ(d1->Exit().angle, 5.0);
  EXPECT_DOUBLE_EQ(d2->GetAngle(), 20.0);
  EXPECT_DOUBLE_EQ(SetupDocument.schemeAngle, 90.0);
  // The beam is the setting fragment at the energy of D2's rigidity; no target.
  EXPECT_EQ(GlobalProjectile.GetZ(), SettingFragment.GetZ());
  EXPECT_EQ(GlobalProjectile.GetN(), SettingFragment.GetN());
  const int q = SettingFragment.GetQ();
  EXPECT_NEAR(BrhoFromEnergy(GlobalProjectile.GetEnergy(), SettingFragment.GetIonMass(q), q),
              d2->GetBrho(), 1e-9 * d2->GetBrho());
  EXPECT_EQ(BlockLine.target->GetMaterial().GetThickness(), 0.0);
  EXPECT_EQ(MechanismOptions.reaction, 0);
  ASSERT_EQ(files_.Requests().size(), 1u);
  EXPECT_EQ(files_.Requests()[0].data.fileName, PathOf("line_Oreverse"));
  // Saved under the chosen name, the document it came from untouched.
  EXPECT_TRUE(std::filesystem::exists(PathOf("line_Oreverse.zad")));
  EXPECT_FALSE(std::filesystem::exists(PathOf("line.zad")));
  EXPECT_EQ(DocumentState.documentPath, PathOf("line_Oreverse.zad"));
  EXPECT_FALSE(DocumentModified);
  EXPECT_EQ(host_.recentFiles, std::vector<std::string>{PathOf("line_Oreverse.zad")});
}

// The reversal turns the layers of the stretch it turns around, which are then crossed backwards;
// those behind the last optical block stay where they are as they are: turned around again, the
// line ends at D1 and the degrader behind it stays crossed backwards.
TEST_F(ReverseConfigurationTest, TheLayersTurnedAroundAreCrossedBackwardsAndTheOthersForwards) {
  auto* degrader = static_cast<BLOCK_Compound_CS*>(CreateBlock(kBlockMaterial, "Degrader", nullptr));
  degrader->GetMaterial().SetThicknessInUnit(300.0, kMicron);
  Dipole("D1")->SetAngle(30.0);
  auto* detector = static_cast<BLOCK_Compound_CS*>(CreateBlock(kBlockMaterial, "Detector", nullptr));
  detector->GetMaterial().SetThicknessInUnit(500.0, kMicron);
  DocumentState.documentPath = PathOf("line.zad");
  files_.Answer(PathOf("line_Oreverse.zad"));
  files_.Answer(PathOf("line_Oreverse_Oreverse.zad"));

  CreateReverseConfiguration(host_, kReverseTurnAround);
  EXPECT_EQ(BlockNames(), (std::vector<std::string>{"tuning", "D1", "Degrader", "Detector"}));
  EXPECT_TRUE(IsCrossedBackwards(*degrader));
  EXPECT_EQ(degrader->GetMaterial().GetThickness(), -300.0);
  EXPECT_FALSE(IsCrossedBackwards(*detector));
  EXPECT_EQ(detector->GetMaterial().GetThickness(), 500.0);

  CreateReverseConfiguration(host_, kReverseTurnAround);
  EXPECT_EQ(BlockNames(), (std::vector<std::string>{"tuning", "D1", "Degrader", "Detector"}));
  EXPECT_TRUE(IsCrossedBackwards(*degrader));
  EXPECT_EQ(degrader->GetMaterial().GetThickness(), -300.0);
  EXPECT_TRUE(Texts().empty()) << Texts().front();
}

// Turning around reflects both pairs of every slit, limits and edges, about the axis: a joint
// slit stays joint and an off-centre one keeps its opening inside its limits.
TEST_F(ReverseConfigurationTest, TurnAroundMirrorsTheSlitsAndKeepsJointSlitsJoint) {
  BLOCK_D* d1 = Dipole("D1");
  d1->SetAngle(30.0);
  s_slit_one& joint = *d1->GetSlits().xSlit;
  joint.SetSymmetric(true, kEdgeExchange);
  joint.SetHalfWidth(7.0, kEdgeExchange);
  s_slit_one& offCentre = *d1->GetSlits().ySlit;
  offCentre.SetSymmetric(false, kEdgeExchange);
  offCentre.SetLowerLimit(-50.0, kEdgeExchange);
  offCentre.SetUpperLimit(30.0, kEdgeExchange);
  offCentre.SetInterval(-40.0, 5.0, false, kEdgeExchange);
  ASSERT_TRUE(joint.IsJoint());
  DocumentState.documentPath = PathOf("line.zad");
  files_.Answer(PathOf("line_Oreverse.zad"));

  CreateReverseConfiguration(host_, kReverseTurnAround);
  EXPECT_TRUE(joint.IsJoint());
  EXPECT_DOUBLE_EQ(joint.GetLeft(), -7.0);
  EXPECT_DOUBLE_EQ(joint.GetRight(), 7.0);
  EXPECT_FALSE(offCentre.IsJoint());
  EXPECT_DOUBLE_EQ(offCentre.GetLeftLimit(), -30.0);
  EXPECT_DOUBLE_EQ(offCentre.GetRightLimit(), 50.0);
  EXPECT_DOUBLE_EQ(offCentre.GetLeft(), -5.0);
  EXPECT_DOUBLE_EQ(offCentre.GetRight(), 40.0);
}

// Cancel in the name's dialog: the line, the beam, the target, the scheme and the document are
// as before, so that the next Save writes the line the user had under its own name.
TEST_F(ReverseConfigurationTest, CancelLeavesTheLineTheBeamAndTheDocumentAsTheyWere) {
  CreateBlock(kBlockDrift, "Q1", nullptr);
  BLOCK_D* d1 = Dipole("D1");
  d1->SetAngle(30.0);
  d1->Entrance().angle = 5.0;
  CreateBlock(kBlockFaradayCup, "Cup", nullptr);
  CreateBlock(kBlockMaterial, "Detector", nullptr);
  SetupDocument.schemeAngle = 270.0;
  MechanismOptions.reaction = 1;
  BlockLine.target->GetMaterial().SetThickness(500.0);
  const Cproj beam = GlobalProjectile;
  const Creglage fragment = SettingFragment;
  DocumentState.documentPath = PathOf("line.zad");
  DocumentState.unnamed = false;
  DocumentModified = false;

  for (const int kind : {kReverseTurnAround, kReverseBackwards}) {
    files_.Cancel();
    CreateReverseConfiguration(host_, kind);
    EXPECT_EQ(BlockNames(), (std::vector<std::string>{"Q1", "D1", "Cup", "Detector"})) << kind;
    EXPECT_DOUBLE_EQ(d1->GetAngle(), 30.0);
    EXPECT_DOUBLE_EQ(d1->Entrance().angle, 5.0);
    EXPECT_DOUBLE_EQ(SetupDocument.schemeAngle, 270.0);
    EXPECT_EQ(MechanismOptions.reaction, 1);
    EXPECT_DOUBLE_EQ(BlockLine.target->GetMaterial().GetThickness(), 500.0);
    EXPECT_TRUE(GlobalProjectile.IsSameNuclide(beam));
    EXPECT_DOUBLE_EQ(GlobalProjectile.GetEnergy(), beam.GetEnergy());
    EXPECT_EQ(SettingFragment.GetQ(), fragment.GetQ());
    EXPECT_EQ(DocumentState.documentPath, PathOf("line.zad"));
    EXPECT_FALSE(DocumentModified);
    EXPECT_TRUE(host_.commands.empty());
  }
  EXPECT_EQ(files_.Requests().size(), 2u);
  EXPECT_TRUE(host_.recentFiles.empty());
}

// A reversed line that cannot be written keeps the new name: Save then tries that file again
// and never writes the reversed line over the document it came from.
TEST_F(ReverseConfigurationTest, AFailedWriteKeepsTheNewName) {
  Dipole("D1")->SetAngle(45.0);
  DocumentState.documentPath = PathOf("line.zad");
  DocumentState.unnamed = false;
  const std::string unwritable = PathOf("missing/line_Oreverse.zad");
  files_.Answer(unwritable);
  CreateReverseConfiguration(host_, kReverseTurnAround);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Can't open ORSO file!\n" + unwritable +
                                               "\nNo such file or directory"});
  EXPECT_EQ(DocumentState.documentPath, unwritable);
  EXPECT_FALSE(DocumentState.unnamed);
  EXPECT_TRUE(DocumentModified);
  EXPECT_EQ(BlockNames(), (std::vector<std::string>{"tuning", "D1"}));
}

TEST_F(ReverseConfigurationTest, MiddleBlockOfAnOddStretchKeepsItsPlace) {
  CreateBlock(kBlockDrift, "Q1", nullptr);
  Dipole("D1")->SetAngle(45.0);
  CreateBlock(kBlockDrift, "Q2", nullptr);
  files_.Answer(PathOf("Q_Oreverse.zad"));
  CreateReverseConfiguration(host_, kReverseTurnAround);
  EXPECT_EQ(BlockNames(), (std::vector<std::string>{"tuning", "Q2", "D1", "Q1"}));
  EXPECT_DOUBLE_EQ(static_cast<BLOCK_D*>(Find("D1"))->GetAngle(), -45.0);
}

TEST_F(ReverseConfigurationTest, BackwardsLeavesDipolesAndFlipsBeamLineDrifts) {
  auto* drift = static_cast<BLOCK_Drift*>(CreateBlock(kBlockDrift, "L1", nullptr));
  drift->SetMode(0);
  drift->OwnMatrix()[0][1] = 2.0;
  drift->OwnMatrix()[2][3] = 2.0;
  Dipole("D1")->SetAngle(45.0);
  DocumentState.documentPath = PathOf("line.zad");
  files_.Answer(PathOf("line_Creverse.zad"));
  files_.Answer(PathOf("line_Creverse_Oreverse.zad"));
  CreateReverseConfiguration(host_, kReverseBackwards);
  EXPECT_DOUBLE_EQ(static_cast<BLOCK_D*>(Find("D1"))->GetAngle(), 45.0);
  EXPECT_DOUBLE_EQ(drift->OwnMatrix()[0][1], -2.0);
  EXPECT_DOUBLE_EQ(drift->OwnMatrix()[2][3], -2.0);
  EXPECT_EQ(DocumentState.documentPath, PathOf("line_Creverse.zad"));

  // The dipole of the first reversal bends nothing and is replaced.
  CreateReverseConfiguration(host_, kReverseTurnAround);
  ASSERT_EQ(files_.Requests().size(), 2u);
  EXPECT_EQ(files_.Requests()[1].data.fileName, PathOf("line_Creverse_Oreverse"));
  EXPECT_EQ(DocumentState.documentPath, PathOf("line_Creverse_Oreverse.zad"));
  int tunings = 0;
  for (const std::string& name : BlockNames()) tunings += name == "tuning";
  EXPECT_EQ(tunings, 1);
}

TEST_F(ReverseConfigurationTest, LineWithoutOpticsOnlyRefreshes) {
  CreateBlock(kBlockMaterial, "Detector", nullptr);
  CreateReverseConfiguration(host_, kReverseTurnAround);
  EXPECT_EQ(BlockNames(), std::vector<std::string>{"Detector"});
  EXPECT_EQ(host_.commands, std::vector<int>{kCmRefreshAll});
  EXPECT_TRUE(files_.Requests().empty());
}

// Optics only behind the first Faraday cup count as none: nothing is asked, nothing deleted.
TEST_F(ReverseConfigurationTest, LineWithoutOpticsBeforeTheCupOnlyRefreshes) {
  CreateBlock(kBlockMaterial, "Detector", nullptr);
  CreateBlock(kBlockFaradayCup, "Cup", nullptr);
  Dipole("D1")->SetAngle(45.0);
  CreateReverseConfiguration(host_, kReverseTurnAround);
  EXPECT_EQ(BlockNames(), (std::vector<std::string>{"Detector", "Cup", "D1"}));
  EXPECT_EQ(host_.commands, std::vector<int>{kCmRefreshAll});
  EXPECT_TRUE(files_.Requests().empty());
}

// --- What the reversal writes reads back

// What the round trip must keep of each block behind the stripper: its name, each layer's
// thickness and direction (negative and crossed backwards where the reversal turned it: it gives
// back its energy) and the switches and edges of its slits.
std::string ValuesOfTheLine() {
  std::ostringstream values;
  values.precision(17);
  for (const BLOCK* block = BlockLine.stripper->GetNext(); block; block = block->GetNext()) {
    values << block->GetName();
    if (const auto* layer = dynamic_cast<const BLOCK_Compound*>(block))
      values << " thickness " << layer->GetMaterial().GetThickness() << " unit " << layer->GetMaterial().GetUnit()
             << (IsCrossedBackwards(*block) ? " crossed backwards" : "");
    for (const s_slit_one* slit : {block->GetSlits().xSlit, block->GetSlits().ySlit})
      if (slit)
        values << " slit " << slit->GetUse() << slit->GetShow() << slit->GetUseAperture() << " " << slit->GetLeft()
               << " " << slit->GetRight();
    values << "\n";
  }
  return values.str();
}

std::string FileText(const fs::path& file) {
  return WithoutLinesHolding(TemporaryFolder::ReadFile(file), {"  File = ", "  Date = ", "  Time = "});
}

struct LineToReverse {
  const char* name;
  void (*make)();  // the line made from the shipped example's
};
PRINT_CASE_AS_NAME(LineToReverse)

const LineToReverse kLinesToReverse[] = {
    {"ShippedExample", [] {}},
    // The cup goes to the end: the reversal keeps the line before the first one.
    {"EveryBlockType",
     [] {
       DeleteBlocksAfterStripper();
       MakeLineOfEveryBlockType();
       BLOCK* cup = FindFaradayCup();
       while (cup->GetNext()) SwapBlocks(cup, cup->GetNext());
     }},
};

struct ReversalKind {
  const char* name;
  int kind;
};
PRINT_CASE_AS_NAME(ReversalKind)

const ReversalKind kReversalKinds[] = {{"TurnAround", kReverseTurnAround}, {"Backwards", kReverseBackwards}};

class ReversedLine : public ExampleDocumentFolders,
                     public testing::WithParamInterface<std::tuple<LineToReverse, ReversalKind>> {
 protected:
  void SetUp() override {
    ExampleDocumentFolders::SetUp();
    ResetDocumentState();
    std::get<0>(GetParam()).make();
    LineChangedAsTheMainWindowSeesIt();
    DocumentState.documentPath = (UserFolder() / "files" / "line.zad").string();
    DocumentState.unnamed = false;
  }
  void TearDown() override {
    ResetDocumentState();
    ResetSetupIo();
    ExampleDocumentFolders::TearDown();
  }

  win::ScriptedMessageBox messages_;
  win::ScriptedFileChoice files_;
  RecordingHost host_;
};

// The document the reversal writes opens with nothing told, every value and flag as the reversed
// line held it, and written again it is the same file.
TEST_P(ReversedLine, ReadsBackAsWrittenAndIsWrittenAgainTheSame) {
  const fs::path reversed = UserFolder() / "files" / "line_reverse.zad";
  files_.Answer(reversed.string());
  CreateReverseConfiguration(host_, std::get<1>(GetParam()).kind);
  ASSERT_TRUE(fs::exists(reversed));
  ASSERT_TRUE(messages_.Messages().empty()) << messages_.Messages().front().text;
  const std::string values = ValuesOfTheLine();
  const std::string written = FileText(reversed);

  files_.Answer(reversed.string());
  ASSERT_TRUE(CmFileOpen(host_));
  EXPECT_TRUE(messages_.Messages().empty()) << messages_.Messages().front().text;
  EXPECT_EQ(ValuesOfTheLine(), values);
  const fs::path again = UserFolder() / "files" / "again.zad";
  ASSERT_EQ(WriteSetupFile(again, kSetupModeDocument), 1);
  EXPECT_EQ(FileText(again), written);
}

// Reversed twice (the second time the line the first document opens as): each document opens
// with nothing told, its layers crossed backwards or forwards as written, and is written again
// the same.
TEST_P(ReversedLine, ReversedTwiceReadsBackAsWritten) {
  for (const char* name : {"line_reverse.zad", "line_reverse_again.zad"}) {
    const fs::path reversed = UserFolder() / "files" / name;
    files_.Answer(reversed.string());
    CreateReverseConfiguration(host_, std::get<1>(GetParam()).kind);
    ASSERT_TRUE(fs::exists(reversed));
    const std::string values = ValuesOfTheLine();
    const std::string written = FileText(reversed);
    files_.Answer(reversed.string());
    ASSERT_TRUE(CmFileOpen(host_));
    EXPECT_TRUE(messages_.Messages().empty()) << name << ": " << messages_.Messages().front().text;
    EXPECT_EQ(ValuesOfTheLine(), values) << name;
    const fs::path again = UserFolder() / "files" / "again.zad";
    ASSERT_EQ(WriteSetupFile(again, kSetupModeDocument), 1);
    EXPECT_EQ(FileText(again), written) << name;
    LineChangedAsTheMainWindowSeesIt();
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, ReversedLine,
                         testing::Combine(testing::ValuesIn(kLinesToReverse), testing::ValuesIn(kReversalKinds)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

// --- Hand edits of a layer's thickness

// A line of a document replaced: the one of the section whose key it gives, or a line added
// after the section's header where the section gives no such key; no value takes the line out.
struct LineEdit {
  const char* section;
  const char* key;
  const char* value;
};

// The text with the line of the edit replaced by "key = value" (or added, or taken out); the
// number of that line (from 1), 0 when the section is not in the text.
int ReplaceLine(std::string& text, const LineEdit& edit) {
  std::istringstream in(text);
  std::string result;
  std::string line;
  const std::string header = std::string("[") + edit.section + "]";
  const std::string edited = edit.value ? std::string("  ") + edit.key + " = " + edit.value : std::string();
  bool inSection = false;
  int number = 0;
  int replaced = 0;
  int headerLine = 0;
  std::size_t afterHeader = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line[0] == '[') {
      inSection = line == header;
      if (inSection) headerLine = number;
    }
    const std::size_t start = line.find_first_not_of(' ');
    if (inSection && start != std::string::npos && line.compare(start, std::strlen(edit.key), edit.key) == 0 &&
        line.find('=') == line.find_first_not_of(' ', start + std::strlen(edit.key))) {
      replaced = number;
      if (!edit.value) continue;
      line = edited;
    }
    result += line + "\n";
    if (number == headerLine) afterHeader = result.size();
  }
  if (replaced == 0 && headerLine > 0 && edit.value) {
    result.insert(afterHeader, edited + "\n");
    replaced = headerLine + 1;
  }
  text = result;
  return replaced;
}

struct LayerThicknessEdit {
  const char* name;
  bool turnedAround;             // the shipped example turned around first, and saved
  std::vector<LineEdit> edits;   // the first gives the layer's thickness
  const char* block;             // the layer's block
  double micron;                 // the thickness its line gives
  bool refused;                  // that line is refused, with its number
};
PRINT_CASE_AS_NAME(LayerThicknessEdit)

// A negative thickness only where a layer is crossed backwards, a wedge or a material block
// marked reversed, and no thicker than it can give back; a layer crossed backwards holds no
// positive thickness. In the turned example the materials stand behind the last optical block,
// where the reversal leaves them: crossed forwards. Its beam is 42S at 59.7 MeV/u, which a layer
// crossed backwards gives back at most: 5.9 mm of aluminium.
const LayerThicknessEdit kLayerThicknessEdits[] = {
    {"DirectWedgeOfMinusOneMetre", false, {{"W1_Compound", "thickness", "0,-1e6,2.698,0,0"}}, "Wedge", -1e6, true},
    {"DirectMaterial", false, {{"M1_Compound", "thickness", "0,-300,2.33,0,0"}}, "Material 1", -300, true},
    {"DirectWedgeMarkedReversed", false,
     {{"W1_Compound", "thickness", "0,-200,2.698,0,0"}, {"W1_WedgeSettings", "DirectReverse", "1"}}, "Wedge", -200,
     false},
    {"ReversedWedgeAsWritten", true, {{"W1_Compound", "thickness", "0,-200,2.698,0,0"}}, "Wedge", -200, false},
    {"ReversedWedgeMarkedDirect", true,
     {{"W1_Compound", "thickness", "0,-200,2.698,0,0"}, {"W1_WedgeSettings", "DirectReverse", "0"}}, "Wedge", -200,
     true},
    {"ReversedWedgeOfMinus1e300", true, {{"W1_Compound", "thickness", "0,-1e300,2.698,0,0"}}, "Wedge", -1e300, true},
    {"ReversedWedgeOfMinus1e30", true, {{"W1_Compound", "thickness", "0,-1e30,2.698,0,0"}}, "Wedge", -1e30, true},
    {"ReversedWedgeOfPlus200", true, {{"W1_Compound", "thickness", "0,200,2.698,0,0"}}, "Wedge", 200, true},
    {"ReversedWedgeOfMinus10Millimetres", true, {{"W1_Compound", "thickness", "0,-1e4,2.698,0,0"}}, "Wedge", -1e4,
     true},
    {"ReversedWedgeOfMinus5Millimetres", true, {{"W1_Compound", "thickness", "0,-5000,2.698,0,0"}}, "Wedge", -5000,
     false},
    {"ReversedLinesForwardMaterial", true, {{"M1_Compound", "thickness", "0,-300,2.33,0,0"}}, "Material 1", -300,
     true},
    {"ReversedLinesMaterialMarkedReversed", true,
     {{"M1_Compound", "thickness", "0,-300,2.33,0,0"}, {"M1_Compound", "DirectReverse", "1"}}, "Material 1", -300,
     false},
    {"DirectMaterialMarkedReversed", false,
     {{"M1_Compound", "thickness", "0,-300,2.33,0,0"}, {"M1_Compound", "DirectReverse", "2"}}, "Material 1", -300,
     false},
    {"ReversedMaterialBehindABendingDipole", true,
     {{"M1_Compound", "thickness", "0,-300,2.33,0,0"}, {"D1_DipoleSettings", "Angle", "10"}}, "Material 1", -300,
     true},
    // A document written before material blocks stored their "DirectReverse": a negative material
    // block of a line that begins with the reversal's tuning dipole is crossed backwards.
    {"OlderReversedLinesNegativeMaterial", true,
     {{"M1_Compound", "thickness", "0,-300,2.33,0,0"}, {"M1_Compound", "DirectReverse", nullptr}}, "Material 1", -300,
     false},
    {"OlderLineBehindABendingDipole", true,
     {{"M1_Compound", "thickness", "0,-300,2.33,0,0"}, {"M1_Compound", "DirectReverse", nullptr},
      {"D1_DipoleSettings", "Angle", "10"}},
     "Material 1", -300, true},
};

class HandEditedLayer : public ExampleDocumentFolders, public testing::WithParamInterface<LayerThicknessEdit> {
 protected:
  void TearDown() override {
    ResetDocumentState();
    ResetSetupIo();
    ExampleDocumentFolders::TearDown();
  }

  static const BLOCK_Compound* Layer(const char* name) {
    for (const BLOCK* block = BlockLine.first; block; block = block->GetNext())
      if (block->GetName() == name) return dynamic_cast<const BLOCK_Compound*>(block);
    return nullptr;
  }

  win::ScriptedMessageBox messages_;
  win::ScriptedFileChoice files_;
  RecordingHost host_;
};

TEST_P(HandEditedLayer, NegativeThicknessOnlyWhereTheLayerIsCrossedBackwards) {
  const LayerThicknessEdit& c = GetParam();
  fs::path base = UserFolder() / "files/examples/48Ca_9Be_42S.zad";
  if (c.turnedAround) {
    ResetDocumentState();
    DocumentState.documentPath = base.string();
    DocumentState.unnamed = false;
    base = UserFolder() / "files" / "turned.zad";
    files_.Answer(base.string());
    CreateReverseConfiguration(host_, kReverseTurnAround);
    ASSERT_TRUE(fs::exists(base));
  }
  std::string text = TemporaryFolder::ReadFile(base);
  for (std::size_t i = 1; i < c.edits.size(); ++i) ASSERT_GT(ReplaceLine(text, c.edits[i]), 0) << c.edits[i].key;
  const int thicknessLine = ReplaceLine(text, c.edits.front());
  ASSERT_GT(thicknessLine, 0);
  const fs::path edited = UserFolder() / "files" / "edited.zad";
  std::ofstream(edited, std::ios::binary) << text;

  std::optional<SetupFileReader> in = SetupFileReader::Open(edited);
  ASSERT_TRUE(in);
  ASSERT_EQ(ReadSetupFromVersionLine(*in, kSetupModeDocument), 1);
  const BLOCK_Compound* layer = Layer(c.block);
  ASSERT_NE(layer, nullptr);
  if (!c.refused) {
    EXPECT_TRUE(messages_.Messages().empty()) << messages_.Messages().front().text;
    EXPECT_EQ(layer->GetMaterial().GetThickness(), c.micron);
    EXPECT_EQ(IsCrossedBackwards(*layer), c.micron < 0.0);
    return;
  }
  ASSERT_EQ(messages_.Messages().size(), 1u);
  const std::string told = messages_.Messages().front().text;
  const std::string named =
      "line " + std::to_string(thicknessLine) + ": thickness = " + c.edits.front().value + " (expected";
  EXPECT_NE(told.find(named), std::string::npos) << told;
  EXPECT_GE(layer->GetMaterial().GetThickness(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, HandEditedLayer, testing::ValuesIn(kLayerThicknessEdits), CaseName());

// A direct wedge's thickness given twice, both negative: the refusal puts back what the layer held
// before the first, not the first's negative thickness.
TEST_F(HandEditedLayer, NegativeThicknessGivenTwiceLeavesTheLayerAsBeforeBoth) {
  std::string text = TemporaryFolder::ReadFile(UserFolder() / "files/examples/48Ca_9Be_42S.zad");
  const int thicknessLine =
      ReplaceLine(text, {"W1_Compound", "thickness", "0,-5,2.698,0,0\n  thickness = 0,-6,2.698,0,0"});
  ASSERT_GT(thicknessLine, 0);
  const fs::path edited = UserFolder() / "files" / "edited.zad";
  std::ofstream(edited, std::ios::binary) << text;

  std::optional<SetupFileReader> in = SetupFileReader::Open(edited);
  ASSERT_TRUE(in);
  ASSERT_EQ(ReadSetupFromVersionLine(*in, kSetupModeDocument), 1);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  const std::string told = messages_.Messages().front().text;
  EXPECT_NE(told.find("line " + std::to_string(thicknessLine + 1) + ": thickness = 0,-6,"), std::string::npos) << told;
  const BLOCK_Compound* wedge = Layer("Wedge");
  ASSERT_NE(wedge, nullptr);
  EXPECT_GE(wedge->GetMaterial().GetThickness(), 0.0);
}

}  // namespace
