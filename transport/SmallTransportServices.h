#pragma once
// Small services of the transport steps: the target's secondary-reaction yield factor, the
// atoms of a matter block, the correlation record of a block.

class BLOCK;
class BLOCK_Cible;
class BLOCK_Compound_CS;

// Stores max(value, 1e-99) as the target's secondary-reaction yield factor.
void SetTargetYieldFactor(BLOCK_Cible& target, double value);
double GetTargetYieldFactor(const BLOCK_Cible& target);
// Target atoms per millibarn of the block's material times the block's production multiplier.
double GetBlockAtomsScaled(const BLOCK_Compound_CS& block);
// The eight doubles of the block's correlation record 0.
void ClearBlockCorrelations(BLOCK* block);
// The mean of a pair of doubles.
inline double PairMidpoint(const double pair[2]) { return (pair[0] + pair[1]) / 2; }
