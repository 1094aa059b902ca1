#include "documents/setup/CalculateForNames.h"

#include <utility>
#include <vector>

#include "documents/setup/SetupIo.h"
#include "separator/Block.h"
#include "separator/BlockLine.h"
#include "separator/ClassCalculateForBlock.h"

namespace {

struct NotedName {
  ClassCalculateForBlock* reference;
  std::string name;
  int line;  // of the file read
};

std::vector<NotedName>& Noted() {
  static std::vector<NotedName> noted;
  return noted;
}

std::string NameInOwnFile(const BLOCK& block, const BLOCK* numberingStart) {
  if (block.HasUserName()) return block.GetName();
  return std::string(block.GetTypeName()) + " " + std::to_string(block.CountSameTypeUpTo(numberingStart));
}

BLOCK* FindNamed(BLOCK* from, BLOCK* last, const std::string& name, const BLOCK* numberingStart) {
  for (BLOCK* block = from; block; block = block->GetNext()) {
    if (NameInOwnFile(*block, numberingStart) == name) return block;
    if (block == last) break;
  }
  return nullptr;
}

bool NameCarriedByAnother(const BLOCK& block, const std::string& name) {
  for (const BLOCK* other = BlockLine.first; other; other = other->GetNext())
    if (other != &block && other->GetName() == name) return true;
  return false;
}

}  // namespace

void ForgetCalculateForNames() { Noted().clear(); }

void NoteCalculateForName(ClassCalculateForBlock& reference, std::string name, int line) {
  Noted().push_back({&reference, std::move(name), line});
}

void ResolveCalculateForNames(BLOCK* first, BLOCK* last, const BLOCK* numberingStart) {
  for (const NotedName& noted : Noted()) {
    auto* owner = dynamic_cast<BLOCK*>(noted.reference);
    BLOCK* found = owner ? FindNamed(owner, last, noted.name, numberingStart) : nullptr;
    if (!found) found = FindNamed(first, last, noted.name, numberingStart);
    if (found) {
      noted.reference->SetCalculateForBlock(found);
      continue;
    }
    SetupIo.refused.Add(noted.line, "CalculateForBlock", noted.name, "the name of a block of the line");
    SetupIo.refused.Annotate(SetupIo.refused.Count() - 1, ": now no block");
  }
  ForgetCalculateForNames();
}

void MakeAppendedNamesUnique(BLOCK* first, BLOCK* last) {
  for (BLOCK* block = first; block; block = block->GetNext()) {
    if (block->HasUserName() && NameCarriedByAnother(*block, block->GetName())) {
      const std::string held = block->GetName();
      std::string unique;
      for (int k = 2; unique.empty() || NameCarriedByAnother(*block, unique); ++k)
        unique = held + " (" + std::to_string(k) + ")";
      block->SetName(unique.c_str(), true);
    }
    if (block == last) break;
  }
}
