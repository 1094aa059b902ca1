#pragma once
// The one global separator line: a doubly linked list of blocks in beam order that always
// begins with the target block and the stripper block (made at start-up and kept for the whole
// run), and the map of the blocks' result columns.
//
// Invariants: first and last are null together; first has no previous block and last no next
// block. Blocks link and unlink themselves (separator/Block.h).

class BLOCK;
class BLOCK_Cible;
class BLOCK_Stripper;
class CalcBlock;

struct BlockLineState {
  BLOCK* first = nullptr;
  BLOCK* last = nullptr;
  BLOCK_Cible* target = nullptr;
  BLOCK_Stripper* stripper = nullptr;
  CalcBlock* columnMap = nullptr;  // owned (ResetBlockLine deletes it)
};

extern BlockLineState BlockLine;

// Set when the line has changed and the views must ask for a reset of the setting fragment and
// the line; cleared once that is done (false before start-up).
extern bool LineChangedFlag;

// The target and stripper slots as plain blocks (null before start-up).
BLOCK* LineTarget();
BLOCK* LineStripper();

// Deletes every block (last first) and the column map: an empty line, as before start-up.
void ResetBlockLine();

// Deletes every block after the stripper (none before start-up).
void DeleteBlocksAfterStripper();

// The start of every line: any blocks are deleted, then the target "Target" (Z 4) and the
// stripper "Stripper" (Z 6) become its first two blocks (kept in the target and stripper
// slots), its sections are numbered and its column map is built.
void CreateLineHead();

// Numbers the blocks of a type 1, 2, ... over the whole line in line order (available or not);
// each of them without a user-given name is called "<short type name> <number>". Returns the
// number of such blocks.
int NumberBlocksOfType(int type);

// Exchanges the places of two blocks of the line (adjacent in either order or apart), then
// renumbers the types of both.
void SwapBlocks(BLOCK* a, BLOCK* b);
