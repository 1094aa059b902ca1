// A line with one block of every type: written, read and written again it gives the same
// file; cut or damaged, it reads without harm. Block names given twice read on and are told.

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "documents/setup/SetupIo.h"
#include "separator/BlockCompensatingDipole.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockSolenoid.h"
#include "separator/BlockWedge.h"
#include "separator/ClassCalculateForBlock.h"
#include "tests/documents/blocksections/BlockSectionFixture.h"
#include "tests/documents/blocksections/LineOfEveryBlockType.h"
#include "tests/support/ParamCases.h"
#include "tests/support/RefusedLines.h"

namespace {

class BlockRoundTripTest : public BlockSectionFixture {};

TEST_F(BlockRoundTripTest, ConfigurationAndDocumentReadBackToTheSameFile) {
  MakeLineOfEveryBlockType();
  for (const int mode : {kSetupModeConfiguration, kSetupModeDocument}) {
    const std::string first = Written(mode);
    EXPECT_EQ(SetupDocument.blockStructure, "WMADNSOHEGCKBLZF");

    CreateLineHead();
    ASSERT_EQ(Read(first, mode), 1);
    EXPECT_EQ(Written(mode), first) << "mode " << mode;
  }
  EXPECT_TRUE(messages_.Messages().empty()) << messages_.Messages().front().text;
}

// A block that calculates for no block (none chosen, or the one it named deleted from the line)
// is written "NULL" and read back so, not as its default (a wedge's own): saved again, the file
// is the same.

struct NoBlockNamedCase {
  const char* name;
  void (*makeLine)();
};
PRINT_CASE_AS_NAME(NoBlockNamedCase)

const NoBlockNamedCase kNoBlockNamedCases[] = {
    {"WedgeOfNoBlock",
     [] {
       AppendBlockOfType<BLOCK_Wedge>(kBlockWedge).SetCalculateForBlock(nullptr);
       AppendBlockOfType<BLOCK_M>(kBlockMaterial);
     }},
    {"WedgeWhoseBlockIsDeleted",
     [] {
       auto& wedge = AppendBlockOfType<BLOCK_Wedge>(kBlockWedge);
       auto* material = &AppendBlockOfType<BLOCK_M>(kBlockMaterial);
       AppendBlockOfType<BLOCK_D>(kBlockDipole);
       wedge.SetCalculateForBlock(material);
       delete material;
     }},
    {"CompensatingDipoleWhoseBlockIsDeleted",
     [] {
       auto& compensating = AppendBlockOfType<BLOCK_D6>(kBlockCompDipole);
       auto* drift = &AppendBlockOfType<BLOCK_Drift>(kBlockDrift);
       compensating.SetCalculateForBlock(drift);
       delete drift;
     }},
    {"SolenoidOfNoBlock", [] { AppendBlockOfType<BLOCK_Sol>(kBlockSolenoid); }},
};

class BlockOfNoBlockNamed : public BlockRoundTripTest, public testing::WithParamInterface<NoBlockNamedCase> {};

TEST_P(BlockOfNoBlockNamed, IsReadBackAsWrittenAndSavedAgainTheSame) {
  GetParam().makeLine();
  const std::string first = Written(kSetupModeDocument);
  EXPECT_NE(first.find("CalculateForBlock = NULL"), std::string::npos) << first;
  CreateLineHead();
  ASSERT_EQ(Read(first, kSetupModeDocument), 1);
  for (BLOCK* block = BlockLine.first; block; block = block->GetNext()) {
    if (const auto* reference = dynamic_cast<ClassCalculateForBlock*>(block)) {
      EXPECT_EQ(reference->GetCalculateForBlock(), nullptr) << block->GetName();
    }
  }
  EXPECT_EQ(Written(kSetupModeDocument), first);
  EXPECT_TRUE(messages_.Messages().empty()) << messages_.Messages().front().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockOfNoBlockNamed, testing::ValuesIn(kNoBlockNamedCases), CaseName());

// Two blocks of one name, as a hand-edited file or an older program gives them: the file reads on
// with the names as they stand (written again, the file is the same), and the message tells the
// later block of the name with the lines that name both, and the reference that either block
// could answer with the block it takes.
std::vector<int> NumbersOfLinesHolding(const std::string& text, const std::string& key, const std::string& value) {
  std::vector<int> numbers;
  std::istringstream lines(text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    if (line.find(key) != std::string::npos && line.find(value) != std::string::npos) numbers.push_back(number);
  }
  return numbers;
}

struct NameGivenTwiceCase {
  const char* name;
  void (*makeLine)();
  const char* blockName;
};
PRINT_CASE_AS_NAME(NameGivenTwiceCase)

const NameGivenTwiceCase kNameGivenTwiceCases[] = {
    {"TwoBlocksNamedAlike",
     [] {
       auto& wedge = AppendBlockOfType<BLOCK_Wedge>(kBlockWedge);
       AppendBlockOfType<BLOCK_D>(kBlockDipole).SetName("Bend", true);
       auto& second = AppendBlockOfType<BLOCK_D>(kBlockDipole);
       second.SetName("Bend", true);
       wedge.SetCalculateForBlock(&second);
     },
     "Bend"},
    {"ANameAnotherBlockHasOfItself",
     [] {
       AppendBlockOfType<BLOCK_D>(kBlockDipole);
       auto& second = AppendBlockOfType<BLOCK_D>(kBlockDipole);
       second.SetName("Dipole 1", true);
       AppendBlockOfType<BLOCK_D6>(kBlockCompDipole).SetCalculateForBlock(&second);
     },
     "Dipole 1"},
};

class NameGivenTwice : public BlockRoundTripTest, public testing::WithParamInterface<NameGivenTwiceCase> {};

TEST_P(NameGivenTwice, IsReadOnAndToldWithItsLinesAndTheBlockTaken) {
  GetParam().makeLine();
  const std::string name = GetParam().blockName;
  const std::string first = Written(kSetupModeDocument);
  const std::vector<int> names = NumbersOfLinesHolding(first, " Name ", "= " + name + ",");
  const std::vector<int> references = NumbersOfLinesHolding(first, " CalculateForBlock ", "= " + name);
  ASSERT_EQ(names.size(), 2u) << first;
  ASSERT_EQ(references.size(), 1u) << first;

  CreateLineHead();
  ASSERT_EQ(Read(first, kSetupModeDocument), 1);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  ExpectTextHolds(messages_.Messages()[0].text,
                  {kNamesGivenTwiceHeading,
                   "line " + std::to_string(names[1]) + ": block D2 is named \"" + name + "\", as block D1 is (line " +
                       std::to_string(names[0]) + ").",
                   "line " + std::to_string(references[0]) + ": \"CalculateForBlock = " + name +
                       "\" could name block D1 or D2: it names D1."});
  std::vector<std::string> dipoleNames;
  for (const BLOCK* block = BlockLine.first; block; block = block->GetNext())
    if (block->GetType() == kBlockDipole) dipoleNames.push_back(block->GetName());
  EXPECT_EQ(dipoleNames, (std::vector<std::string>{name, name}));
  EXPECT_EQ(Written(kSetupModeDocument), first);
}

INSTANTIATE_TEST_SUITE_P(Cases, NameGivenTwice, testing::ValuesIn(kNameGivenTwiceCases), CaseName());

TEST_F(BlockRoundTripTest, CutOrDamagedFilesReadWithoutHarm) {
  MakeLineOfEveryBlockType();
  const std::string text = Written(kSetupModeDocument);
  // Cut after every line.
  for (std::size_t cut = text.find('\n'); cut != std::string::npos;
       cut = text.find('\n', cut + 1)) {
    ASSERT_EQ(Read(text.substr(0, cut + 1), kSetupModeDocument), 1) << cut;
  }
  std::mt19937 random(20261213);
  for (int trial = 0; trial < 60; ++trial) {
    std::string changed = text;
    for (int k = 0; k < 30; ++k)
      changed[random() % changed.size()] = static_cast<char>(random() % 256);
    // A damaged version line refuses the file; any other damage reads without harm.
    ASSERT_EQ(Read(changed, kSetupModeDocument), ReadResultOfText(changed)) << trial;
  }
}

}  // namespace
