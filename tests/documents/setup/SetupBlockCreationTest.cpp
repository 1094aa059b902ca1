// Blocks made from the block-structure text of a document, and the progress window of long
// lines.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "documents/setup/SetupBlockCreation.h"
#include "documents/setup/SetupDocument.h"
#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupIo.h"
#include "platform/win/Progress.h"
#include "tests/separator/LineTestSupport.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// Checks that the letters of a document's block structure become blocks in the line, and that
// BuildBlockStructure gives the same letters back. The fixture installs a factory of
// TestOpticBlock objects and a sink that records progress calls, while ReadDocumentWithBlocks
// wraps the letters in a minimal document and reads it. The line, the document, the factory and
// the sink are global state, so each test begins from a reset and puts them back at its end.
class RecordingProgress : public win::ProgressSink {
 public:
  // Forwards with a zero shift, so titles and offsets stay the same length and share their
  // indexes.
  void Start(const std::string& title) override { StartMoved(title, 0, 0); }
  void StartMoved(const std::string& title, int dx, int dy) override {
    titles.push_back(title);
    offsets.push_back({dx, dy});
  }
  void SetPercent(int percent) override { percents.push_back(percent); }
  void SetStatusText(const std::string& text) override { texts.push_back(text); }
  void Close() override {}
  std::vector<std::string> titles;
  std::vector<std::pair<int, int>> offsets;
  std::vector<int> percents;
  std::vector<std::string> texts;
};

class SetupBlockCreationTest : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    ResetSetupDocument();
    SetSetupBlockFactory(
        [](int type, BLOCK* after) { return new TestOpticBlock(type, nullptr, after); });
    previousSink_ = win::SetProgressSink(progress_);
  }
  // Undoes the fixture's own settings before the base class ends the line. The sink and the
  // factory are global, so without this a later test would still use the ones set here.
  void TearDown() override {
    win::SetProgressSink(previousSink_);
    SetSetupBlockFactory({});
    ResetSetupDocument();
    ResetSetupIo();
    FreshLine::TearDown();
  }

  int ReadDocumentWithBlocks(const std::string& letters) {
    SetupFileReader in("Version 10.0.10\n\n[general]\n  BlockStructure = " + letters + "\n");
    return ReadSetupFile(in, kSetupModeDocument, 1000010, true);
  }

  // GoogleTest builds a new fixture for each test, so the records start empty; the fixture keeps
  // its own pointer to read them after the sink has been handed over.
  std::shared_ptr<RecordingProgress> progress_ = std::make_shared<RecordingProgress>();
  std::shared_ptr<win::ProgressSink> previousSink_;
};

TEST_F(SetupBlockCreationTest, LettersMapToTypeCodesAndUnknownLettersMakeNoBlock) {
  EXPECT_EQ(BlockTypeOfLetter('T'), 0);
  EXPECT_EQ(BlockTypeOfLetter('D'), 5);
  EXPECT_EQ(BlockTypeOfLetter('F'), 17);
  EXPECT_EQ(BlockTypeOfLetter('X'), -1);
  EXPECT_EQ(BlockTypeOfLetter('\0'), -1);

  // The unknown X is skipped without failing the read: three letters give two blocks.
  ASSERT_EQ(ReadDocumentWithBlocks("DXD"), 1);
  EXPECT_EQ(BuildBlockStructure(), "DD");
}

TEST_F(SetupBlockCreationTest, TheSeparatorFactoryMakesABlockOfEveryType) {
  // An empty factory replaces the one from SetUp, so the blocks do not come from the test's
  // lambda.
  SetSetupBlockFactory({});
  ASSERT_EQ(ReadDocumentWithBlocks("WMADNSOHEGCKBLZXF"), 1);
  EXPECT_EQ(BuildBlockStructure(), "WMADNSOHEGCKBLZF");
}

TEST_F(SetupBlockCreationTest, AnEmptyStructureMakesNoBlocks) {
  SetSetupBlockFactory({});
  // A block already in the line makes the empty result show that reading removes old blocks, not
  // just that it adds none.
  new TestOpticBlock(7);
  ASSERT_EQ(ReadDocumentWithBlocks(""), 1);
  EXPECT_EQ(BuildBlockStructure(), "");
}

TEST_F(SetupBlockCreationTest, ReadingReplacesTheBlocksAfterTheStripper) {
  new TestOpticBlock(7);
  ASSERT_EQ(ReadDocumentWithBlocks("DM"), 1);
  EXPECT_EQ(BuildBlockStructure(), "DM");
}

TEST_F(SetupBlockCreationTest, ProgressWindowFrom29Blocks) {
  ASSERT_EQ(ReadDocumentWithBlocks(std::string(28, 'D')), 1);
  EXPECT_TRUE(progress_->titles.empty());

  ASSERT_EQ(ReadDocumentWithBlocks(std::string(29, 'D')), 1);
  ASSERT_EQ(progress_->titles.size(), 1u);
  EXPECT_EQ(progress_->titles[0], "Reading ORSO++ file");
  EXPECT_EQ(progress_->offsets[0], std::make_pair(300, 200)) << "right of the screen's middle, at mid height";
  ASSERT_EQ(progress_->texts.size(), 29u);
  EXPECT_EQ(progress_->texts.front(), "it remains 29 blocks");
  EXPECT_EQ(progress_->texts.back(), "it remains 1 blocks");
  // The divisor is the block count plus one, in whole numbers: 100 / 30 is 3 for the first block
  // and 2900 / 30 is 96 for the last, so these steps stop short of 100.
  EXPECT_EQ(progress_->percents.front(), 100 / 30);
  EXPECT_EQ(progress_->percents.back(), 29 * 100 / 30);
}

TEST_F(SetupBlockCreationTest, WrittenDocumentsNameTheirBlocksAndReadThemBack) {
  new TestOpticBlock(5);
  new TestOpticBlock(3);
  new TestOpticBlock(5);
  // Numbers the two blocks of type 5, which gives the second one the name D2 looked for in the
  // file below.
  NumberBlocksOfType(5);
  TemporaryFolder folder;
  ASSERT_EQ(WriteSetupFile(folder / "run.zad", kSetupModeConfiguration), 1);
  const std::string text = TemporaryFolder::ReadFile(folder / "run.zad");
  EXPECT_NE(text.find("BlockStructure = DMD\n"), std::string::npos);
  EXPECT_NE(text.find("BLOCK D2 - "), std::string::npos);

  CreateLineHead();
  std::optional<SetupFileReader> in = SetupFileReader::Open(folder / "run.zad");
  ASSERT_TRUE(in);
  ASSERT_EQ(ReadSetupFile(*in, kSetupModeConfiguration, 1000010, false), 1);
  EXPECT_EQ(BuildBlockStructure(), "DMD");
}

TEST_F(SetupBlockCreationTest, AppendedBlocksFollowTheGivenBlockInFileOrder) {
  BLOCK* first = new TestOpticBlock(5);
  new TestOpticBlock(6);
  SetupFileReader other("Version 10.0.10\n\n[general]\n  Title = other\n  BlockStructure = MXL\n");
  // The line starts as D, N. M and L go in after D in file order and X makes no block, which gives
  // DMLN.
  ASSERT_EQ(ReadAppendBlocks(other, first, 1000010), 1);
  EXPECT_EQ(BuildBlockStructure(), "DMLN");
  EXPECT_EQ(SetupDocument.title, "other");

  // Without a BlockStructure line the append returns its own code and leaves the line as it was.
  SetupFileReader none("Version 10.0.10\n\n[general]\n  Title = none\n");
  EXPECT_EQ(ReadAppendBlocks(none, first, 1000010), kSetupNoBlocks);
  EXPECT_EQ(BuildBlockStructure(), "DMLN");
}

}  // namespace
