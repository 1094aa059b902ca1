#include "documents/setup/CalculateForNames.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "documents/setup/SetupIo.h"
#include "separator/Block.h"
#include "separator/BlockNames.h"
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

// The lines of the file that named the blocks read.
std::map<const BLOCK*, int>& NameLines() {
  static std::map<const BLOCK*, int> lines;
  return lines;
}

int NameLineOf(const BLOCK& block) {
  const auto found = NameLines().find(&block);
  return found == NameLines().end() ? 0 : found->second;
}

std::string NameInOwnFile(const BLOCK& block, const BLOCK* numberingStart) {
  if (block.HasUserName()) return block.GetName();
  return std::string(block.GetTypeName()) + " " + std::to_string(block.CountSameTypeUpTo(numberingStart));
}

// The block as its file's sections name it ("D2").
std::string LabelInOwnFile(const BLOCK& block, const BLOCK* numberingStart) {
  return block.GetLetter() + std::to_string(block.CountSameTypeUpTo(numberingStart));
}

// The blocks from .. last that carry the name in their own file, in line order.
std::vector<BLOCK*> BlocksNamed(BLOCK* from, BLOCK* last, const std::string& name, const BLOCK* numberingStart) {
  std::vector<BLOCK*> named;
  for (BLOCK* block = from; block; block = block->GetNext()) {
    if (NameInOwnFile(*block, numberingStart) == name) named.push_back(block);
    if (block == last) break;
  }
  return named;
}

// Tells each block first .. last that carries the name of a block before it, with the line
// that names it: a block that calculates for that name could be given either.
void TellNamesGivenTwice(BLOCK* first, BLOCK* last, const BLOCK* numberingStart) {
  std::map<std::string, const BLOCK*> firstNamed;
  for (BLOCK* block = first; block; block = block->GetNext()) {
    const std::string name = NameInOwnFile(*block, numberingStart);
    const auto [earlier, isFirst] = firstNamed.emplace(name, block);
    if (!isFirst) {
      const int line = NameLineOf(*block);
      const int earlierLine = NameLineOf(*earlier->second);
      SetupIo.namesGivenTwice.Add((line > 0 ? "line " + std::to_string(line) + ": " : std::string()) + "block " +
                                  LabelInOwnFile(*block, numberingStart) + " is named \"" + name + "\", as block " +
                                  LabelInOwnFile(*earlier->second, numberingStart) + " is" +
                                  (earlierLine > 0 ? " (line " + std::to_string(earlierLine) + ")." : "."));
    }
    if (block == last) break;
  }
}

}  // namespace

void ForgetCalculateForNames() {
  Noted().clear();
  NameLines().clear();
}

void NoteCalculateForName(ClassCalculateForBlock& reference, std::string name, int line) {
  Noted().push_back({&reference, std::move(name), line});
}

void NoteBlockNameLine(const BLOCK& block, int line) { NameLines()[&block] = line; }

void ResolveCalculateForNames(BLOCK* first, BLOCK* last, const BLOCK* numberingStart) {
  TellNamesGivenTwice(first, last, numberingStart);
  for (const NotedName& noted : Noted()) {
    auto* owner = dynamic_cast<BLOCK*>(noted.reference);
    // The block itself and those after it first (those the dialogs offer), then the others.
    std::vector<BLOCK*> named = owner ? BlocksNamed(owner, last, noted.name, numberingStart) : std::vector<BLOCK*>{};
    for (BLOCK* block : BlocksNamed(first, last, noted.name, numberingStart))
      if (std::find(named.begin(), named.end(), block) == named.end()) named.push_back(block);
    if (named.empty()) {
      SetupIo.refused.Add(noted.line, "CalculateForBlock", noted.name, "the name of a block of the line");
      SetupIo.refused.Annotate(SetupIo.refused.Count() - 1, ": now no block");
      continue;
    }
    noted.reference->SetCalculateForBlock(named.front());
    if (named.size() > 1)
      SetupIo.namesGivenTwice.Add("line " + std::to_string(noted.line) + ": \"CalculateForBlock = " + noted.name +
                                  "\" could name block " + LabelInOwnFile(*named[0], numberingStart) + " or " +
                                  LabelInOwnFile(*named[1], numberingStart) + ": it names " +
                                  LabelInOwnFile(*named[0], numberingStart) + ".");
  }
  ForgetCalculateForNames();
}

void MakeAppendedNamesUnique(BLOCK* first, BLOCK* last) {
  for (BLOCK* block = first; block; block = block->GetNext()) {
    if (block->HasUserName() && OtherBlockNamed(*block, block->GetName()))
      block->SetName(NameNoOtherBlockCarries(*block, block->GetName()).c_str(), true);
    if (block == last) break;
  }
}
