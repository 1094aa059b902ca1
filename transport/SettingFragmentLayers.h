#pragma once
// The layers of the line as the tuning sees them: the material of a matter block, the gas of
// a gas-filled dipole with its gas on; other blocks have none.

class BLOCK;
class Celement;
class distribution;

// The ion's momentum [MeV/c] behind the block's layer for momentum p before it (p itself for a
// block without a layer); 0 when the ion stops.
double MomentumBehindLayer(const Celement& ion, const BLOCK* block, double p);
// The momentum before the layer that the ion leaves with momentum p.
double MomentumBeforeLayer(const Celement& ion, const BLOCK* block, double p);
// The setting fragment's reference value of a distribution: by "BrhoMaxMean" (0 peak, 1 mean)
// or, for fission-like fragments, by "BrhoMaxMeanLeftRight" (also 2 lower-half and 3
// upper-half centre); -777 for another choice.
double SettingFragmentPosition(const distribution& d, bool fissionLike);
