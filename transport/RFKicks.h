#pragma once
// What the RF blocks do to the transported fragment: the buncher's energy kick, which
// depends on each ion's arrival time and so on its energy, and the RF separator's deflection
// in its deflection plane.

class BLOCK_Buncher;
class BLOCK_Kicker;
class Ccalc;

// Mean energy [MeV/u] and its spread, mean arrival time [ns] and its spread of the nucleus
// at a block's entrance, from the trace of the nucleus along the line.
struct ArrivalAtBlock {
  double E = 0.0;
  double dE = 0.0;
  double t = 0.0;
  double dt = 0.0;
};
// false when the trace does not reach the block.
bool TraceArrivalAtBlock(const Ccalc& nucleus, const BLOCK_Buncher* buncher, ArrivalAtBlock& a);
bool TraceArrivalAtBlock(const Ccalc& nucleus, const BLOCK_Kicker* kicker, ArrivalAtBlock& a);

// The buncher's kick as a straight line in momentum (after = a + b x before, fitted over five
// energies of the fragment and their arrival times) applied to every point of the target's
// component set; the set is then sorted, regridded and its energies re-derived. false (set
// unchanged) when the trace does not reach the buncher.
bool ApplyBuncherKick(BLOCK_Buncher& buncher, const Ccalc& nucleus);

// Fits the kicker's deflection of the fragment against its momentum (three energies with
// their arrival times) into the kicker's fragmentDeflection. false when the trace does not
// reach the kicker.
bool FitKickerDeflection(BLOCK_Kicker& kicker, const Ccalc& nucleus);
