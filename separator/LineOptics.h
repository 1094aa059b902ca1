#pragma once
// The optics of the whole line: the cumulative matrices of the optical blocks in line order
// and the first-order matrix of the line, and the check of the drifts' effective lengths.

#include "separator/OpticalMatrix.h"

class BLOCK;

// The first-order matrix from the line start to the last available optical block before the
// first Faraday cup, in unit code 0 (its R(1,6) is the line dispersion shown in the status
// bar). Stale between a change of the line and the next RecomputeLineOptics.
extern OPTICAL_MATRIX LineTotalMatrix;
// Set by every change that invalidates the matrices; cleared by RecomputeLineOptics.
extern bool LineOpticsModified;
// Result of CheckEffectiveLengths, 0..5 (EffectiveLengthCheckText).
extern int EffectiveLengthCheckCode;
// Set by RecomputeLineOptics when the line's momentum dispersion (x|delta) or (y|delta) turns
// into no number (an element matrix gone wrong); the setup panel tells the user and clears it.
extern bool LineDispersionWrong;

// A unit LineTotalMatrix, no modification, code 0, no wrong dispersion: as at start-up.
void ResetLineOptics();

// Walks the available blocks after the first one up to the first Faraday cup; every optical
// block switches to unit code 0, a gas-filled separator with its gas on takes the setting
// fragment's mean charge in the gas again, drifts and solenoids recompute their own
// matrices, and each block forms its cumulative matrices from the one before. LineTotalMatrix takes the
// last block's cumulative matrix (unchanged when there is no optical block); when its
// dispersion turned from a number into none, LineDispersionWrong is set. The line is then up to
// date: LineOpticsModified and LineChangedFlag are cleared.
void RecomputeLineOptics();
// The same walk with every block's own matrices and settings as they are (a line put back as it
// was): only the cumulative matrices and the line's matrix follow; LineOpticsModified and
// LineChangedFlag keep what the line had.
void ComposeCumulativeMatrices();

// The first drift whose effective length cannot be realised (its code in
// EffectiveLengthCheckCode), or null: 1 negative effective length; a multipole longer than
// its block needs standard drifts on both sides: 2 / 4 no drift before / after it,
// 3 / 5 the drift before / after it is not a standard drift.
BLOCK* CheckEffectiveLengths();
// The shell's text of a check code ("good" for 0).
const char* EffectiveLengthCheckText(int code);
