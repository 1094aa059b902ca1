#pragma once
// One event of the Monte Carlo transmission: the birth of an ion (outside rays file, the
// primary beam with a reaction in the target or stripper, the primary beam itself, or a
// secondary reaction), its walk block by block to the last block of interest with every loss
// booked by block and reason, the two plotted values and the gates.

class MC_TransPlot;

// Loss codes of one event (the reason booked in the block's counters in brackets).
enum TraceResult {
  kTracePassed = 1,
  kTraceNotReady = -1,
  kTraceNoEnergyAtBirth = -96,     // [6] at the target
  kTraceTargetSlits = -5,          // [4] at the target
  kTraceBeamBeforeReaction = -52,  // [5, 6 or 7] reaction in the target
  kTraceFragmentInTarget = -53,
  kTraceFragmentInStripper = -54,
  kTraceNoEnergyAfterReaction = -56,  // [6]
  kTraceBeamThroughTarget = -72,   // [5, 6 or 7] reaction in the stripper
  kTraceBeamInStripperBeforeReaction = -73,
  kTraceFragmentAfterStripperReaction = -74,
  kTraceNoEnergyAfterStripperReaction = -76,  // [6]
  kTraceNoSecondaryTable = -111,   // [6]
  kTraceBeamInTarget = -82,        // [5, 6 or 7]
  kTraceBeamInStripper = -83,
  kTraceNoEnergyAfterBlock = -10,  // [6]
  kTraceGasAcceptance = -17,       // [2]
  kTraceGas = -22,                 // [5, 6 or 7]
  kTraceGasOptics = -33,           // [3]
  kTraceGasSlits = -18,            // [4]
  kTraceMatter = -23,              // [5, 6 or 7]
  kTraceChargeAtSection = -341,    // [7]
  kTraceAcceptance = -7,           // [2]
  kTraceOptics = -34,              // [3]
  kTraceSlits = -8,                // [4]
  kTraceSlitsWithoutOptics = -9,   // [4]
  kTraceBounds = -174,             // [8]
};

// Traces one ion of the record: 1 when it passed every block up to the last block of interest
// and every gate (x and y then hold the plotted values), else a negative loss code. A record
// that is not ready writes 0 to both values and returns -1.
int TraceParticle(MC_TransPlot& record, double& x, double& y);
