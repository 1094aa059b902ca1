#pragma once
// Which first-order elements of an optical transfer matrix a user may edit. Rows are final
// coordinates, columns initial coordinates, in the order X T Y P L D. 0: structurally absent
// (mid-plane symmetry decouples the planes, nothing feeds D), 1: editable, 2: (L|L), which
// stays 1 and is not editable.

#include <array>

inline constexpr std::array<std::array<int, 6>, 6> kOpticMatrixMask{{
    {1, 1, 0, 0, 0, 1},
    {1, 1, 0, 0, 0, 1},
    {0, 0, 1, 1, 0, 1},
    {0, 0, 1, 1, 0, 1},
    {1, 1, 1, 1, 2, 1},
    {0, 0, 0, 0, 0, 1},
}};

inline bool OpticElementEditable(int row, int column) {
  return kOpticMatrixMask[row][column] == 1;
}

// Mask modes of a dialog that edits one matrix of a caller.
inline constexpr int kMaskReadOnly = 1;       // every cell read-only
inline constexpr int kMaskLowerTriangle = 2;  // only cells with column not above row
// Any other mode: every cell editable.

inline bool MaskModeAllowsEdit(int maskMode, int row, int column) {
  if (maskMode == kMaskReadOnly) return false;
  if (maskMode == kMaskLowerTriangle) return column <= row;
  return true;
}

// The letters of the six coordinates in listings and captions.
inline constexpr const char* kCoordinateLetters = "XTYFLD";
