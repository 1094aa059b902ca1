#pragma once
// How a slit cut is carried back to the contributions of a position spectrum: the gate
// function of one contribution (the slit window folded with all the other contributions)
// gives, for each value of that contribution, the share of ions that pass the slit.

class BLOCK;
class distribution;

// The gate function of contribution k: the convolution of the count contributions with entry
// k replaced by gate (the slit window reflected about 0), reflected about 0; its value at each
// value of the contribution, against its top, is the share of those ions that pass. True when
// that shapes the contribution (GateShapes): out then receives the contribution multiplied by
// the gate function, and source (when given, and |c| above 1e-5) the same expressed in the
// source variable (abscissae divided by c). Without a cut out receives a copy of the
// contribution. c equal to 0: out := contribution, false. source and out may be null.
bool CutGateOnSourceDistribution(int count, distribution* const* contributions, distribution& gate,
                                 distribution* source, distribution* out, int k, double c,
                                 const BLOCK* block, const char* label, int plane);

// Whether the gate function F takes more than a negligible share (0.1 %) of the ions of d
// beyond what its top takes: each value of d passes with F's value there against F's top (none
// outside F's range).
bool GateShapes(const distribution& F, const distribution& d);

// Widens the top of F from its maximum over width (in abscissa units), always towards the
// larger neighbour, and sets every point of that region to the lowest value met. low and high
// receive the abscissae of the region's ends.
void FlattenGateTop(distribution& F, double width, double& low, double& high);
