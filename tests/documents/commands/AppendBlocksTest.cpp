// Appending the blocks of another document after a chosen block.

#include "documents/commands/AppendBlocks.h"

#include <gtest/gtest.h>

#include "documents/setup/SetupFile.h"
#include "separator/BlockFactory.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "tests/documents/commands/DocumentCommandsFixture.h"

namespace {

class AppendBlocksTest : public DocumentCommandsTest {};

TEST_F(AppendBlocksTest, OnlyTheStripperCanBeChosenInABareLine) {
  const std::vector<BLOCK*> candidates = AppendPointCandidates();
  ASSERT_EQ(candidates.size(), 1u);
  EXPECT_EQ(candidates[0], BlockLine.stripper);
}

TEST_F(AppendBlocksTest, DocumentAppendedToItselfGetsACopyOfItsBlocks) {
  CreateBlock(kBlockDrift, "D1", nullptr);
  CreateBlock(kBlockDipole, "Dipole1", nullptr);
  SetupDocument.title = "own comment";
  ASSERT_EQ(WriteSetupFile(PathOf("self.zad"), kSetupModeDocument), 1);
  SetupDocument.title = "comment now";

  files_.Answer(PathOf("self.zad"));
  host_.appendAfter = BlockLine.stripper->GetNext();  // after D1
  ASSERT_TRUE(CmAppendBlocks(host_));
  EXPECT_EQ(BlockNames().size(), 4u);
  EXPECT_EQ(BlockNames()[0], "D1");
  EXPECT_EQ(BlockNames()[3], "Dipole1");
  EXPECT_TRUE(DocumentModified);
  EXPECT_EQ(SetupDocument.title, "comment now");
  EXPECT_EQ(files_.Requests()[0].data.filter, kAppendFilter);
}

TEST_F(AppendBlocksTest, QuitChangesNothing) {
  CreateBlock(kBlockDrift, "D1", nullptr);
  ASSERT_EQ(WriteSetupFile(PathOf("other.zad"), kSetupModeDocument), 1);
  files_.Answer(PathOf("other.zad"));
  EXPECT_FALSE(CmAppendBlocks(host_));
  EXPECT_EQ(host_.appendDialogs, 1);
  EXPECT_EQ(BlockNames(), std::vector<std::string>{"D1"});
  EXPECT_FALSE(DocumentModified);
}

TEST_F(AppendBlocksTest, OldVersionsAreRefusedBeforeTheDialog) {
  folder_.WriteFile("old.zad", "Version 5.0.1\n\n[general]\n");
  folder_.WriteFile("text.zad", "no version\n");
  files_.Answer(PathOf("old.zad"));
  files_.Answer(PathOf("text.zad"));
  host_.appendAfter = BlockLine.stripper;
  EXPECT_FALSE(CmAppendBlocks(host_));
  EXPECT_FALSE(CmAppendBlocks(host_));
  EXPECT_EQ(host_.appendDialogs, 0);
  EXPECT_EQ(Captions(), (std::vector<std::string>{PathOf("old.zad"), "This is not Orso's file!"}));
}

// Blocks that would make the line longer than a document holds (299 blocks) are refused before
// the dialog, naming the other file's line and the count.
TEST_F(AppendBlocksTest, ALineLongerThanADocumentHoldsIsRefusedBeforeTheDialog) {
  CreateBlock(kBlockDrift, "D1", nullptr);
  CreateBlock(kBlockDrift, "D2", nullptr);
  folder_.WriteFile("long.zad", "Version 10.0.10\n\n[general]\n BlockStructure = " + std::string(298, 'S') + "\n");
  files_.Answer(PathOf("long.zad"));
  host_.appendAfter = BlockLine.stripper;
  EXPECT_FALSE(CmAppendBlocks(host_));
  EXPECT_EQ(host_.appendDialogs, 0);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_NE(Texts()[0].find("line 4: BlockStructure = SSS"), std::string::npos) << Texts()[0];
  EXPECT_NE(Texts()[0].find("at most 299 blocks, not 300"), std::string::npos) << Texts()[0];
  EXPECT_EQ(BlockNames(), (std::vector<std::string>{"D1", "D2"}));
}

}  // namespace
