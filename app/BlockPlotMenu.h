#pragma once
// TDynamicPlotMenuAttr: the entry of one block in the per-block plot sub-menus (its items carry
// the ids kFirstBlockPlotItem + 500 g + slot): the block's name, the id of its item in the
// first sub-menu, whether the block could be plotted when the menus were built, and the block.

#include <string>

class BLOCK;

class TDynamicPlotMenuAttr {
 public:
  TDynamicPlotMenuAttr(std::string blockName, int commandId, bool usable, BLOCK* block)
      : blockName_(std::move(blockName)), commandId_(commandId), usable_(usable), block_(block) {}

  const std::string& GetBlockName() const { return blockName_; }
  int GetCommandId() const { return commandId_; }
  bool IsUsable() const { return usable_; }
  BLOCK* GetBlock() const { return block_; }

 private:
  std::string blockName_;
  int commandId_;
  bool usable_;
  BLOCK* block_;
};
