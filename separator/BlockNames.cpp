#include "separator/BlockNames.h"

#include <algorithm>

#include "separator/Block.h"
#include "separator/BlockLine.h"

const BLOCK* OtherBlockNamed(const BLOCK& block, std::string_view name) {
  for (const BLOCK* other = BlockLine.first; other; other = other->GetNext())
    if (other != &block && other->GetName() == name) return other;
  return nullptr;
}

std::string NameNoOtherBlockCarries(const BLOCK& block, const std::string& name) {
  std::string unique;
  for (int k = 2; unique.empty() || OtherBlockNamed(block, unique); ++k) unique = name + " (" + std::to_string(k) + ")";
  return unique;
}

BlockNamesNow NamesOfTheLine() {
  BlockNamesNow names;
  for (const BLOCK* block = BlockLine.first; block; block = block->GetNext()) names[block] = block->GetName();
  return names;
}

namespace {

// Of the blocks that carry one name, the one that keeps it.
const BLOCK* KeeperOfName(const std::vector<BLOCK*>& carriers, const BlockNamesNow& before) {
  for (const BLOCK* block : carriers)
    if (!block->HasUserName()) return block;
  for (const BLOCK* block : carriers) {
    const auto held = before.find(block);
    if (held != before.end() && held->second == block->GetName()) return block;
  }
  return carriers.front();
}

}  // namespace

std::vector<BlockRenamed> TellApartNamesGivenTwice(const BlockNamesNow& before) {
  std::map<std::string, std::vector<BLOCK*>> carriers;
  for (BLOCK* block = BlockLine.first; block; block = block->GetNext()) carriers[block->GetName()].push_back(block);
  std::vector<BLOCK*> toRename;
  for (const auto& [name, blocks] : carriers) {
    if (blocks.size() < 2) continue;
    const BLOCK* keeper = KeeperOfName(blocks, before);
    for (BLOCK* block : blocks)
      if (block != keeper) toRename.push_back(block);
  }
  std::vector<BlockRenamed> renamed;
  for (BLOCK* block = BlockLine.first; block; block = block->GetNext()) {
    if (std::find(toRename.begin(), toRename.end(), block) == toRename.end()) continue;
    renamed.push_back({block, block->GetName()});
    block->SetName(NameNoOtherBlockCarries(*block, block->GetName()).c_str(), true);
  }
  return renamed;
}
