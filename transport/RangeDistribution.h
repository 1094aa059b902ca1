#pragma once
// Where the ions of a result record stop inside a block of matter: their depth distribution
// in the block (in the block's thickness unit) from the energy distribution at its entrance,
// the ranges in its material along the mean path of ions crossing at the angles of the block
// before, and the range straggling with the block's thickness error, as the slowing down in the
// block takes them (CrossingOfMatterBlock): its share beyond the block is the share the block
// passes.

class BLOCK;
class distribution;

// The straggling method of the range distributions and of the range optimiser: 0 one width
// for the whole distribution (at its middle point), 1 a width per point. 1 at start.
extern int rangeStragglingMode;

// Transports the record of the index (outside the result list: the scratch record) through the
// current line with its own mechanism, so that the blocks hold its distributions and
// RateUpToBlock reads this line. The scratch record, the calculation in progress, keeps the
// transmission of every block in its row, however small its rate; a stored result keeps its row.
// The result list, the secondary-target records and the last transport loss stay as they were.
// computeChargeFactors: the transport computes the charge-state factors itself.
void TransportRecordThroughLine(int index, bool computeChargeFactors);

// Transports the record (TransportRecordThroughLine), fills `depth` with the depth distribution
// of its ions in the block, sets rateAtEntrance to RateUpToBlock(block, index, false) and returns
// the share of the ions that stop in the block (0..1). Without keepWhole the distribution is cut
// to the block's depth. transportFlag: the transport computes the charge-state factors itself.
// A block without thickness, not of matter, or a record without rate gives share 0.
double RangeDistributionInBlock(BLOCK* block, int index, distribution& depth, double& rateAtEntrance,
                                bool keepWhole, bool transportFlag, int stragglingMode);
