// The per-block items of the ten distribution sub-menus of the 1D-Plot menu and of the Monte
// Carlo sub-menu: one slot per block after the stripper (fit constraints skipped), rebuilt from
// the line so that slot s always belongs to the block at position s + 2. Before a block of the
// items leaves the line they go, and come back once the line is whole.

#include <algorithm>

#include "app/BlockPlotMenu.h"
#include "app/CommandIds.h"
#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "platform/owl/Frame.h"
#include "platform/owl/Menu.h"
#include "separator/Block.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "separator/LineChange.h"

namespace {

constexpr int kDistributionGroups = 10;
// Positions of the distribution sub-menus in the 1D-Plot menu (9 is a separator) and of the
// Monte Carlo sub-menu in the Calculations menu.
constexpr int kDistributionSubmenuPositions[kDistributionGroups] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10};
constexpr int kMonteCarloSubmenuPosition = 7;

int ItemId(int group, int slot) { return kFirstBlockPlotItem + kBlockPlotGroupStride * group + slot; }

// Every sub-menu that holds block items, with the group of its ids.
std::vector<std::pair<TMenu, int>> BlockSubmenus(TWindow* frameWindow) {
  std::vector<std::pair<TMenu, int>> menus;
  auto* frame = dynamic_cast<TDecoratedFrame*>(frameWindow);
  if (!frame || !frame->IsCreated()) return menus;
  const TMenu bar = frame->GetMenu();
  const TMenu plots = bar.GetSubMenu(kOneDPlotMenu);
  for (int g = 0; g < kDistributionGroups; ++g) menus.emplace_back(plots.GetSubMenu(kDistributionSubmenuPositions[g]), g);
  menus.emplace_back(bar.GetSubMenu(kCalculationsMenu).GetSubMenu(kMonteCarloSubmenuPosition), kMonteCarloBlockGroup);
  return menus;
}

// A block can be plotted when it is available and no available Faraday cup stops the beam
// before it.
bool IsPlottable(const BLOCK& block) {
  if (!block.IsAvailable()) return false;
  for (const BLOCK* b = BlockLine.first; b && b != &block; b = b->GetNext())
    if (b->GetType() == kBlockFaradayCup && b->IsAvailable()) return false;
  return true;
}

}  // namespace

int TMainWindow::FindFreePlotMenuSlot() {
  for (int s = 0; s < kBlockPlotSlots; ++s)
    if (!blockPlotMenu_[static_cast<std::size_t>(s)]) return s;
  MessageBox("Number not in range", "Error", win::MB_OK | win::MB_ICONSTOP);
  return -1;
}

void TMainWindow::AddBlockPlotMenuItems(BLOCK* block) {
  const int s = FindFreePlotMenuSlot();
  if (s < 0) return;
  blockPlotMenu_[static_cast<std::size_t>(s)] =
      std::make_unique<TDynamicPlotMenuAttr>(block->GetName(), ItemId(0, s), IsPlottable(*block), block);
  for (auto& [menu, group] : BlockSubmenus(GetParentO()))
    if (menu.IsValid()) menu.InsertMenu(plotMenuInsertPosition_, MF_BYPOSITION | MF_STRING, ItemId(group, s), block->GetName());
  ++plotMenuInsertPosition_;
}

void TMainWindow::RemoveBlockPlotMenuItems(int s) {
  if (s < 0 || s >= kBlockPlotSlots || !blockPlotMenu_[static_cast<std::size_t>(s)]) {
    MessageBox("Menu item not defined", "Error", win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  for (auto& [menu, group] : BlockSubmenus(GetParentO()))
    if (menu.IsValid()) menu.DeleteMenu(ItemId(group, s), MF_BYCOMMAND);
  --plotMenuInsertPosition_;
}

void TMainWindow::RemoveBlockPlotMenus() {
  for (int s = 0; s < kBlockPlotSlots; ++s) {
    auto& entry = blockPlotMenu_[static_cast<std::size_t>(s)];
    if (!entry) continue;
    RemoveBlockPlotMenuItems(s);
    entry.reset();
  }
}

void TMainWindow::LetGoOfBlockPlotMenus(const BLOCK* leaving) {
  const auto holds = [leaving](const auto& entry) { return entry && entry->GetBlock() == leaving; };
  if (leaving && std::none_of(blockPlotMenu_.begin(), blockPlotMenu_.end(), holds)) return;
  RemoveBlockPlotMenus();
  blockPlotMenusLetGo_ = true;
}

void TMainWindow::RefillBlockPlotMenus() {
  if (blockPlotMenusLetGo_) RebuildBlockPlotMenus();
}

void TMainWindow::RebuildBlockPlotMenus() {
  RemoveBlockPlotMenus();
  blockPlotMenusLetGo_ = IsLineChanging();
  if (blockPlotMenusLetGo_) return;  // the end of the change builds them
  const BLOCK* stripper = LineStripper();
  for (BLOCK* b = stripper ? stripper->GetNext() : nullptr; b; b = b->GetNext())
    if (b->GetType() != kBlockFit) AddBlockPlotMenuItems(b);
}

const TDynamicPlotMenuAttr* TMainWindow::BlockPlotEntry(int slot) const {
  if (slot < 0 || slot >= kBlockPlotSlots) return nullptr;
  return blockPlotMenu_[static_cast<std::size_t>(slot)].get();
}
