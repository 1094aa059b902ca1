// A document is read over the values of a new document: what its file does not give, or gives
// in a refused form, is a new document's value and never one of the document read before; a
// target or stripper line refused leaves the new document's layer whole, not an empty one or
// another element; the message says what each refused setting holds now.

#include <gtest/gtest.h>

#include <string>

#include "documents/setup/NewDocumentValues.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "tests/documents/setupsections/SetupSectionsTestSupport.h"
#include "tests/support/ParamCases.h"

namespace {

constexpr int kBeryllium = 4;

std::string Document(const std::string& lines) { return "Version 10.0.10\n\n" + lines; }

// A new document: the beam 48Ca20+ of 140 MeV/u and 100 pnA on 1800 mg/cm2 of beryllium.
class NewDocumentValues : public BeamAndFragment {
 protected:
  void SetUp() override {
    BeamAndFragment::SetUp();
    BlockLine.target->SetIngredientZ(0, kBeryllium, true);
    BlockLine.target->SetDensity(1.848);
    BlockLine.target->SetThicknessInUnit(1800, kMgCm2);
    CaptureNewDocumentValues();
  }
  void TearDown() override {
    ForgetNewDocumentValues();
    BeamAndFragment::TearDown();
  }

  static bool TargetIsNewDocuments() {
    const BLOCK_Cible& target = *BlockLine.target;
    return target.GetIngredientZ(0) == kBeryllium && !target.IsMixture() && target.GetUnit() == kMgCm2 &&
           target.GetThicknessInUnit(kMgCm2) == 1800.0;
  }

  std::string Read(const std::string& name, const std::string& lines) {
    win::ScriptedMessageBox messages;
    EXPECT_EQ(ReadFile(documents_.WriteFile(name, Document(lines))), 1);
    std::string texts;
    for (const win::MessageRequest& message : messages.Messages()) texts += message.text + "\n";
    return texts;
  }
};

TEST_F(NewDocumentValues, ARefusedOrMissingValueIsANewDocumentsNotTheOneOfTheDocumentBefore) {
  Read("before.zad", "[settings]\n Energy = 345\n Intensity = 7 pps\n RF frequency = 12\n");
  ASSERT_EQ(GlobalProjectile.GetEnergy(), 345.0);

  const std::string message = Read("plan.zad", "[settings]\n Energy = 140,5\n");
  EXPECT_EQ(GlobalProjectile.GetEnergy(), 140.0) << "refused";
  EXPECT_EQ(GlobalProjectile.GetIntensityUnit(), kIntensityPnA) << "missing";
  EXPECT_EQ(GlobalProjectile.GetIntensity(kIntensityPnA), 100.0) << "missing";
  EXPECT_GT(SetupIo.toldOfLastRead, 1u);
  EXPECT_NE(message.find("hold the values of a new document"), std::string::npos) << message;
  EXPECT_NE(message.find("line 4: Energy = 140,5 (a decimal comma"), std::string::npos) << message;
  EXPECT_NE(message.find("): now 140 MeV/u"), std::string::npos) << message;
  EXPECT_NE(message.find("\"Intensity\" of [settings]: now 100 pnA"), std::string::npos) << message;

  // Saved, the document holds its own values and a new document's, none of the one before.
  const auto written = documents_ / "written.zad";
  ASSERT_EQ(WriteSetupFile(written, kSetupModeDocument), 1);
  const std::string text = TemporaryFolder::ReadFile(written);
  EXPECT_NE(text.find("Energy = 140 "), std::string::npos) << text;
  EXPECT_NE(text.find("Intensity = 100 "), std::string::npos) << text;
  EXPECT_NE(text.find("RF frequency = 20 "), std::string::npos) << text;
  EXPECT_EQ(text.find("345"), std::string::npos) << text;
}

// A document as the program writes it gives every setting: it reads back without a word.
TEST_F(NewDocumentValues, ADocumentWithoutRefusalsIsTheFilesAndCountsNone) {
  GlobalProjectile.SetEnergy(345.0);
  BlockLine.target->SetIngredientZ(0, 6, true);
  BlockLine.target->SetThicknessInUnit(500, kMgCm2);
  const auto file = documents_ / "sound.zad";
  ASSERT_EQ(WriteSetupFile(file, kSetupModeDocument), 1);
  TakeNewDocumentValues();
  win::ScriptedMessageBox messages;
  ASSERT_EQ(ReadFile(file), 1);
  EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front().text;
  EXPECT_EQ(SetupIo.toldOfLastRead, 0u);
  EXPECT_EQ(GlobalProjectile.GetEnergy(), 345.0);
  EXPECT_EQ(BlockLine.target->GetIngredientZ(0), 6);
  EXPECT_EQ(BlockLine.target->GetThicknessInUnit(kMgCm2), 500.0);
}

// Each target document is read after one of a thin carbon target: a refused target line leaves
// neither an empty target nor silicon nor carbon, but the new document's beryllium, and says so.
struct TargetLineCase {
  const char* name;
  const char* lines;
};
PRINT_CASE_AS_NAME(TargetLineCase)

const TargetLineCase kTargetLineCases[] = {
    {"ThicknessOfDecimalComma", " Target contents = 0,4,1,9.012\n Target thickness = 1,1800,1,848,0,0\n"},
    {"ElementOfNoAtoms", " Target contents = 0,4,0,9.012\n Target thickness = 1,1800,1.848,0,0\n"},
    {"StateThatIsNoSwitch", " Target contents = 0,4,1,9.012\n Target thickness = 1,1800,1.848,0,2\n"},
    {"SecondElementRefused", " Target contents = 0,79,1,197\n Target contents = 1,0,1,1\n"
                             " Target thickness = 1,50,19.3,0,0\n"},
    {"DefectOfNoMode", " Target contents = 0,79,1,197\n Target thickness = 1,50,19.3,0,0\n Target Defect = 2,0.1\n"},
    {"StripperRefusedToo", " Target contents = 0,4,0,9.012\n Degrader thickness = 1,100,2,267,0,0\n"},
};

class RefusedTargetLine : public NewDocumentValues, public testing::WithParamInterface<TargetLineCase> {};

TEST_P(RefusedTargetLine, LeavesTheNewDocumentsTargetWholeAndSaysSo) {
  Read("carbon.zad", "[target]\n Target contents = 0,6,1,12\n Target thickness = 1,5,2.2,0,0\n");
  const std::string message = Read("plan.zad", std::string("[target]\n") + GetParam().lines);
  EXPECT_TRUE(TargetIsNewDocuments()) << "Z " << BlockLine.target->GetIngredientZ(0) << ", "
                                      << BlockLine.target->GetThicknessInUnit(kMgCm2) << " mg/cm2";
  EXPECT_NE(message.find("now the layer of a new document (Target contents = 0,4,1,"), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedTargetLine, testing::ValuesIn(kTargetLineCases), CaseName());

}  // namespace
