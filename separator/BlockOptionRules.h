#pragma once
// What the general settings of a block may change, by block type and mode: the numbers of
// quadrupoles drawn before ("in the beginning") and after ("at the end") the block in the
// spectrometer scheme, and the share k of the block length that is field region (Wien filter,
// RF separator).

class BLOCK;

struct BlockOptionCells {
  bool beginning = false;            // quadrupoles drawn before the block
  bool end = false;                  // quadrupoles drawn after the block
  bool coefficientShown = false;     // the filter length coefficient k
  bool coefficientEditable = false;
};

// Dipoles, Wien filter, electrostatic dipole, gas-filled separator, compensating dipole: both
// sides (k for the Wien filter); RF separator: the end side, k read-only; a drift in beam-line
// mode: the end side. An E-block (optics computed from its parameters) draws no quadrupoles of
// its own and hides a Wien filter's k; every other block has none of these.
BlockOptionCells BlockOptionCellsOf(const BLOCK& block);

// Quadrupoles drawn on one side: 0 to 20.
inline constexpr int kMaxQuadrupolesDrawn = 20;
// The share k of the field region in the block: limited to 0.1 to 1.
double LimitFilterCoefficient(double k);
