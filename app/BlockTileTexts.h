#pragma once
// The short texts of a block's tile in the setup panel: a caption (material, "Brho", the drift's
// kind, "constraint"...), a value and its unit, or for some block types up to three labelled
// value lines. Tile texts are not trimmed: a 0.5 m drift reads "50.00" " cm".

#include <string>
#include <vector>

class BLOCK;

struct BlockTileTexts {
  std::string text1 = " ";
  std::string text2 = " ";
  std::string text3 = " ";
};

// One labelled value of the field-like blocks (Wien filter, electrostatic, gas-filled and
// compensating dipoles, RF separator and buncher); values are trimmed.
struct BlockTileValueLine {
  std::string label;
  std::string value;
  std::string unit;
};

BlockTileTexts TileTextsOf(BLOCK& block);
std::vector<BlockTileValueLine> TileValueLinesOf(BLOCK& block);
// Whether the tile draws its value lines instead of the three texts.
bool HasTileValueLines(const BLOCK& block);
