#pragma once
// What the spectrometer design allows on its rows (row 0 the target, row 1 the stripper, which
// open every line): nothing is inserted before row 2, and the first two rows are neither moved
// nor deleted.

// The refusal of the forbidden operations, with the caption "O-oops!".
inline constexpr const char* kLineHeadRefusal =
    "You can not delete or move\nthe Target or Stripper blocks,\nand insert a new block before\nthem too !";
inline constexpr const char* kLineHeadRefusalCaption = "O-oops!";

// Inserting before or after the block of a row.
bool InsertAllowed(int row, bool before);
// Moving the block of a row up (towards the target) or down.
bool MoveAllowed(int row, bool up);
bool DeleteAllowed(int row);

// A notice shown before a block of the type is inserted (the insertion goes on), or null.
struct InsertNotice {
  const char* text;
  const char* caption;
};
const InsertNotice* InsertNoticeFor(int type);
