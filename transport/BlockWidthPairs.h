#pragma once
// The width pairs of a block (upper width, lower width): the momentum pair of the block and
// the position pair of each plane, as intensity-weighted means over the fragment's component
// set, and the spread measure of the position step.

#include "separator/DoublePair.h"

class BLOCK;

// The width-pair operations: store one member, or multiply both.
inline void SetPairFirst(DoublePair& pair, double value) { pair.first = value; }
inline void SetPairSecond(DoublePair& pair, double value) { pair.second = value; }
inline void ScalePair(DoublePair& pair, double factor) {
  pair.first *= factor;
  pair.second *= factor;
}

// The intensity-weighted means of the target set's width magnitudes into the block's pairs:
// momentum (upper, lower) from components 8 and 7; X (towards +x, towards -x) from the
// points' signed offsets 11 and 12 of their momentum sides, Y likewise from 13 and 14; all six
// 0 when the set holds no intensity.
void UpdateBlockWidthMeans(BLOCK* block);

// |max(b) - min(b)| / max(|max(b) + min(b)| / 2, 1) over the points 0..last of b: how much
// b varies relative to its size. a is not used for the result.
double RelativeSpread(const double* a, const double* b, int last);
