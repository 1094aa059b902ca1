#pragma once
// Block names that tell the blocks of the line apart. A block that calculates for another (the
// wedge's profile, the compensating dipole, the solenoid) names it in a document, which finds it
// again by that name: a name two blocks carry could give either.

#include <map>
#include <string>
#include <string_view>
#include <vector>

class BLOCK;

// The first block of the line other than `block` that carries the name; null when none does.
const BLOCK* OtherBlockNamed(const BLOCK& block, std::string_view name);

// The name with " (2)", " (3)" ... added: the first that no other block of the line carries.
std::string NameNoOtherBlockCarries(const BLOCK& block, const std::string& name);

// The names of the line's blocks, by block, at one moment.
using BlockNamesNow = std::map<const BLOCK*, std::string>;
BlockNamesNow NamesOfTheLine();

// A block whose name was changed, and the name it had.
struct BlockRenamed {
  const BLOCK* block;
  std::string given;
};

// Of the blocks that carry one name, one keeps it: the block of that automatic name ("Dipole 2",
// which no other block of its kind has), else the block that carried it before (`before`), else
// the first; each other one takes a name of its own (NameNoOtherBlockCarries). The blocks renamed,
// in line order.
std::vector<BlockRenamed> TellApartNamesGivenTwice(const BlockNamesNow& before);
