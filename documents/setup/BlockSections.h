#pragma once
// The sections of each block after the stripper. Their names begin with the block's letter
// and its number among the blocks of its type ("D2_DipoleSettings" for the second dipole);
// which sections a type has, and how many entries of the shared tables it uses, follow the
// block's type and kind.

#include <string>

#include "documents/setup/SetupEntry.h"

class BLOCK;
class BLOCK_Optic;

// "%c%d_": letter and number among the blocks of its type counted from numberingStart (null:
// from the start of the line).
std::string BlockSectionPrefix(const BLOCK& block, const BLOCK* numberingStart);

// The block's sections in file order, bound to the block. The writer's list (writing) leaves
// out what the block does not hold (second-order matrix, high-order lines, wedge profiles not
// stored in the file); the reader's list holds every section a file may have.
SetupSectionList BuildBlockSections(BLOCK& block, const BLOCK* numberingStart, bool writing);

// The high-order optics section "optics3" with one entry per line, keys "Line0000",
// "Line0001", ...: the block's list when writing, `count` lines to read otherwise.
SetupSection AddHighOrderSection(BLOCK_Optic& block, const std::string& prefix, int count);

// The banner written before a block's sections.
std::string BlockBanner(const BLOCK& block, const BLOCK* numberingStart);
