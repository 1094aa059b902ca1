// The per-block items of the distribution and Monte Carlo sub-menus rebuilt from the line.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>

#include "app/BlockPlotMenu.h"
#include "app/CommandIds.h"
#include "montecarlo/MonteCarloSettings.h"
#include "physics/Globals.h"
#include "platform/owl/CommandEnabler.h"
#include "platform/owl/Frame.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWedge.h"
#include "tests/app/AppFixture.h"
#include "tests/separator/LineTestSupport.h"
#include "transport/RunState.h"

namespace {

// Exercises the main window's rebuilding of its per-block plot items against lines built block by
// block. An item's id is a base plus a group stride plus a slot, so one slot number addresses the
// same block in each group. The tests change the line, call the rebuild and then read back slot
// names, menu texts or enabled states, because the menus are compared only after that call. The
// last three send a Monte Carlo item's id to the main window and watch the open flag and the
// current nucleus, which are global state that each test sets first.
int ItemId(int group, int slot) { return kFirstBlockPlotItem + kBlockPlotGroupStride * group + slot; }

class BlockPlotMenus : public StartedAppFixture {
 protected:
  // A fatal failure in the base set-up only returns from that function, so it is checked here
  // before the line is touched.
  void SetUp() override {
    StartedAppFixture::SetUp();
    // The loop ends only because deleting a block also takes it out of the line, which gives the
    // stripper a new next block each time.
    if (HasFatalFailure()) return;
    // A line of target and stripper only.
    while (LineStripper()->GetNext()) delete LineStripper()->GetNext();
    Main()->RebuildBlockPlotMenus();
  }
  // The new wedge goes directly behind the given block and belongs to the line, so the tests don't
  // delete it.
  static BLOCK* AddWedge(const char* name, BLOCK* after) { return new BLOCK_Wedge(name, 4, after); }
  // The block names of the slots in use, in slot order.
  std::vector<std::string> SlotNames() const {
    std::vector<std::string> names;
    // Empty slots are skipped, so the list gives the order of the names but would not reveal a gap
    // between them.
    for (int s = 0; s < kBlockPlotSlots; ++s)
      if (const TDynamicPlotMenuAttr* entry = Main()->BlockPlotEntry(s)) names.push_back(entry->GetBlockName());
    return names;
  }

};

TEST_F(BlockPlotMenus, TargetAndStripperOnlyKeepTheFixedItems) {
  EXPECT_TRUE(SlotNames().empty());
  // The fixed items have their own base id but share the stride: offset 0 is the target, offset 1
  // the stripper.
  for (int group = 0; group < 9; ++group) {
    EXPECT_EQ(MenuText(kFirstFixedPlotItem + kBlockPlotGroupStride * group), "Target");
    EXPECT_EQ(MenuText(kFirstFixedPlotItem + kBlockPlotGroupStride * group + 1), "Stripper");
  }
}

TEST_F(BlockPlotMenus, EveryGroupGetsAnItemPerBlockAndTheMiddleInsertRenumbers) {
  BLOCK* first = AddWedge("W1", LineStripper());
  AddWedge("W2", first);
  Main()->RebuildBlockPlotMenus();
  EXPECT_EQ(SlotNames(), (std::vector<std::string>{"W1", "W2"}));
  for (int group = 0; group < kBlockPlotGroups; ++group) EXPECT_EQ(MenuText(ItemId(group, 1)), "W2");

  // Inserted behind W1, this block takes slot 1 and pushes W2 from slot 1 to slot 2, so texts
  // already set must be rewritten in each group.
  AddWedge("Middle", first);
  Main()->RebuildBlockPlotMenus();
  EXPECT_EQ(SlotNames(), (std::vector<std::string>{"W1", "Middle", "W2"}));
  for (int group = 0; group < kBlockPlotGroups; ++group) {
    EXPECT_EQ(MenuText(ItemId(group, 1)), "Middle");
    EXPECT_EQ(MenuText(ItemId(group, 2)), "W2");
  }
}

TEST_F(BlockPlotMenus, DisabledBlockKeepsAGreyedItem) {
  BLOCK* wedge = AddWedge("W1", LineStripper());
  AddWedge("W2", wedge);
  // A block switched off still occupies its slot: W1 stays at 0 and W2 at 1.
  wedge->SetAvailable(false);
  Main()->RebuildBlockPlotMenus();
  EXPECT_EQ(MenuText(ItemId(0, 0)), "W1");
  EXPECT_FALSE(Enabled(ItemId(0, 0)));
  EXPECT_TRUE(Enabled(ItemId(0, 1)));
}

TEST_F(BlockPlotMenus, FitConstraintGetsNoItemAndDoesNotCount) {
  // The fit block stands before W1 in the line, yet W1 must still get slot 0.
  BLOCK* fit = new TestOpticBlock(kBlockFit, "Fit", LineStripper());
  AddWedge("W1", fit);
  Main()->RebuildBlockPlotMenus();
  EXPECT_EQ(SlotNames(), std::vector<std::string>{"W1"});
  EXPECT_EQ(MenuText(ItemId(0, 0)), "W1");
}

TEST_F(BlockPlotMenus, MonteCarloItemOpensItsDialogOnThatBlock) {
  AddWedge("W1", LineStripper());
  Main()->RebuildBlockPlotMenus();
  MCDialogChoices.open = false;
  Main()->SendMessage(kMsgMonteCarloTransmission, ItemId(kMonteCarloBlockGroup, 0));
  ASSERT_TRUE(MCDialogChoices.open);
  QDialog* dialog = nullptr;
  // The message returns while the dialog is still open, so it can be looked up among the visible
  // top-level windows by the start of its title.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->windowTitle().startsWith("Monte Carlo"))
      dialog = d;
  ASSERT_NE(dialog, nullptr);
  dialog->reject();
  QApplication::processEvents();
  EXPECT_FALSE(MCDialogChoices.open);
}

TEST_F(BlockPlotMenus, MonteCarloItemWhileItsDialogIsOpenDoesNothing) {
  AddWedge("W1", LineStripper());
  Main()->RebuildBlockPlotMenus();
  // Only the flag is set, with no dialog behind it; the message box is cleared so that earlier
  // messages don't count.
  MCDialogChoices.open = true;
  box_->Clear();
  Main()->SendMessage(kMsgMonteCarloTransmission, ItemId(kMonteCarloBlockGroup, 0));
  EXPECT_TRUE(box_->Messages().empty());
}

// The Monte Carlo item of a block opens its dialog on the setting fragment, whatever nucleus was
// chosen last; while that dialog is open another item changes nothing.
TEST_F(BlockPlotMenus, MonteCarloItemStartsOnTheSettingFragment) {
  AddWedge("W1", LineStripper());
  Main()->RebuildBlockPlotMenus();
  MCDialogChoices.open = false;
  // Z = 16 and N = 26 give mass number 42, the text searched for below; the current nucleus is
  // deliberately a different one.
  SettingFragment = Creglage(16, 26);
  CurrentNucleus = Creglage(8, 10);
  Main()->SendMessage(kMsgMonteCarloTransmission, ItemId(kMonteCarloBlockGroup, 0));
  ASSERT_TRUE(MCDialogChoices.open);
  EXPECT_TRUE(CurrentNucleus.IsSameNuclide(SettingFragment));
  QDialog* dialog = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->windowTitle().startsWith("Monte Carlo"))
      dialog = d;
  ASSERT_NE(dialog, nullptr);
  bool massShown = false;
  for (const QLineEdit* edit : dialog->findChildren<QLineEdit*>()) massShown = massShown || edit->text() == "42";
  EXPECT_TRUE(massShown) << "the dialog shows the mass number of 42S";

  // The dialog is still open here, so the second message must leave this nucleus alone instead of
  // resetting it to the setting fragment.
  CurrentNucleus = Creglage(8, 10);
  Main()->SendMessage(kMsgMonteCarloTransmission, ItemId(kMonteCarloBlockGroup, 0));
  EXPECT_TRUE(CurrentNucleus.IsSameNuclide(Creglage(8, 10)));
  dialog->reject();
  QApplication::processEvents();
}

}  // namespace
