#pragma once
// Where the ions of a result record stop inside a block of matter: their depth distribution in
// the block (in the block's thickness unit, from its entrance face) from the fragment's points as
// the transport brings them there, each point's ranges along the mean path of ions crossing at
// the angles of the block before, widened by the range straggling and the block's thickness
// error, against the thickness the point crosses at its position (a wedge's slope, curved or
// custom profile), as the slowing down in the block takes them (transport/MatterSteps.h): the
// share that stops is the share the block does not pass.

class BLOCK;
class TransportPlotHook;
class distribution;

// The straggling method of the range distributions and of the range optimiser: 0 one width
// for the whole distribution (at its middle point), 1 a width per point. 1 at start.
extern int rangeStragglingMode;

// Transports the record of the index (outside the result list: the scratch record) through the
// current line with its own mechanism, so that the blocks hold its distributions and
// RateUpToBlock reads this line. The scratch record, the calculation in progress, keeps the
// transmission of every block in its row, however small its rate; a stored result keeps its row.
// The result list, the secondary-target records and the last transport loss stay as they were.
// computeChargeFactors: the transport computes the charge-state factors itself; the hook, when
// given, is called at every block (TransportNucleus).
void TransportRecordThroughLine(int index, bool computeChargeFactors, TransportPlotHook* hook = nullptr);

// Transports the record (TransportRecordThroughLine), fills `depth` with the depth distribution
// of its ions in the block (on as many intervals as it had), sets rateAtEntrance to
// RateUpToBlock(block, index, false) and returns the share of the ions that stop in the block
// (0..1): 1 minus the block's unstopped factor of that transport with method 1. Without
// keepWhole the distribution holds only the ions that stop, each point's cut at the thickness
// it crosses; with it, every ion's depth (where the block is thinner than their range, with the
// straggling of their whole range). stragglingMode 0 folds every point's ranges with one width,
// the range straggling at the middle of their energies; 1 with the straggling of each point's
// energy, as the transport does. transportFlag: the transport computes the charge-state factors itself.
// A block without thickness, not of matter, or a record without rate gives share 0 and an empty
// distribution.
double RangeDistributionInBlock(BLOCK* block, int index, distribution& depth, double& rateAtEntrance,
                                bool keepWhole, bool transportFlag, int stragglingMode);
