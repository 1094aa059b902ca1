#pragma once
// The time of flight of a nucleus between two blocks of the line from its own transport: one
// transport of it through the line (a cross section of 1 mb, no minimal-rate cut; the result
// list and the last transport loss stay as they were), then, over every optical block between
// the two, the block's length at the velocities of the nucleus's momentum distribution there
// (after the slits of the block, and after the energy lost in each layer before it). None when
// the nucleus does not reach the later block: where it is lost instead.

#include <string>

class BLOCK;
class Creglage;

struct NucleusFlight {
  bool arrives = false;  // it passes every block before the stop block
  std::string lostAt;    // otherwise the name of the block where it is lost
  double time = 0.0;     // [ns] the mean time from the start block to the stop block
  // [ns] the sum of the blocks' standard deviations of the time (fast ions stay fast)
  double spread = 0.0;
};

// start at or before stop, both blocks of the line.
NucleusFlight TransportForFlight(const Creglage& nucleus, const BLOCK* start, const BLOCK* stop);
