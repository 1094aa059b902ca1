// The notice to the windows that keep blocks of the line: what a watcher hears, and when, as
// blocks leave the line one by one or the line is made again.

#include "separator/LineChange.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "separator/BlockFactory.h"
#include "tests/separator/LineTestSupport.h"

namespace {

using LineChangeTest = FreshLine;

// A watcher that writes down what it hears: "go <name>" for one block ("go all" for any), then
// "refill" with the number of blocks the line has by then.
class RecordingWatch {
 public:
  RecordingWatch()
      : watch_([this](const BLOCK* leaving) { heard.push_back("go " + (leaving ? leaving->GetName() : "all")); },
               [this] { heard.push_back("refill " + std::to_string(BlockCount())); }) {}

  static int BlockCount() {
    int n = 0;
    for (const BLOCK* b = BlockLine.first; b; b = b->GetNext()) ++n;
    return n;
  }

  std::vector<std::string> heard;

 private:
  LineWatch watch_;
};

TEST_F(LineChangeTest, ABlockThatLeavesTellsTheWatchersBeforeItGoesAndTheLineAfter) {
  BLOCK* dipole = CreateBlock(kBlockDipole, "D1", nullptr);
  CreateBlock(kBlockDrift, "Q1", nullptr);
  RecordingWatch watch;
  bool linkedWhenTold = false;
  const LineWatch checks([&](const BLOCK* leaving) {
    for (const BLOCK* b = BlockLine.first; b; b = b->GetNext()) linkedWhenTold = linkedWhenTold || b == leaving;
  });
  delete dipole;
  EXPECT_TRUE(linkedWhenTold) << "told while the block is still in the line";
  EXPECT_EQ(watch.heard, (std::vector<std::string>{"go D1", "refill 3"}));
  EXPECT_FALSE(IsLineChanging());
}

TEST_F(LineChangeTest, ALineMadeAgainIsOneNoticeAndOneRefillWhenItIsWhole) {
  for (int i = 0; i < 3; ++i) CreateBlock(kBlockMaterial, nullptr, nullptr);
  RecordingWatch watch;
  {
    const LineChange change;
    DeleteBlocksAfterStripper();
    EXPECT_TRUE(IsLineChanging());
    EXPECT_EQ(watch.heard, (std::vector<std::string>{"go all"})) << "the deleted blocks add nothing";
    CreateBlock(kBlockDipole, nullptr, nullptr);
    EXPECT_EQ(watch.heard.size(), 1u) << "no refill before the line is whole";
  }
  EXPECT_EQ(watch.heard, (std::vector<std::string>{"go all", "refill 3"}));
  EXPECT_FALSE(IsLineChanging());
}

TEST_F(LineChangeTest, AWholeLineNoticeFollowsOneOfASingleBlock) {
  BLOCK* wedge = CreateBlock(kBlockWedge, "W1", nullptr);
  RecordingWatch watch;
  {
    const LineChange one(wedge);
    const LineChange all;
    const LineChange again;
  }
  EXPECT_EQ(watch.heard, (std::vector<std::string>{"go W1", "go all", "refill 3"}));
}

TEST_F(LineChangeTest, BlocksThatOnlyArriveLetNobodyGoButRefillOnceTheLineIsWhole) {
  RecordingWatch watch;
  {
    const LineChange change{LineChange::ArrivalsOnly{}};
    CreateBlock(kBlockDrift, nullptr, nullptr);
    EXPECT_TRUE(IsLineChanging());
    CreateBlock(kBlockDrift, nullptr, nullptr);
  }
  EXPECT_EQ(watch.heard, (std::vector<std::string>{"refill 4"}));
}

TEST_F(LineChangeTest, TheLineHeadMadeAgainIsOneChange) {
  RecordingWatch watch;
  CreateLineHead();
  EXPECT_EQ(watch.heard, (std::vector<std::string>{"go all", "refill 2"}));
  watch.heard.clear();
  ResetBlockLine();
  EXPECT_EQ(watch.heard, (std::vector<std::string>{"go all", "refill 0"}));
}

TEST_F(LineChangeTest, AWatcherClosedByAnEarlierOneIsNotCalled) {
  std::unique_ptr<RecordingWatch> second;
  int firstCalls = 0;
  const LineWatch first([&](const BLOCK*) {
    ++firstCalls;
    second.reset();  // a window that closes another one
  });
  second = std::make_unique<RecordingWatch>();
  delete CreateBlock(kBlockDrift, nullptr, nullptr);
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(second, nullptr);  // a call of the closed one would have touched freed memory
  RecordingWatch later;
  delete CreateBlock(kBlockDrift, "Q9", nullptr);
  EXPECT_EQ(later.heard, (std::vector<std::string>{"go Q9", "refill 2"}));
}

}  // namespace
