#pragma once
// How a slit cut is carried back to the contributions of a position spectrum: the gate
// function of one contribution (the slit window folded with all the other contributions)
// gives, for each value of that contribution, the share of ions that pass the slit.

class BLOCK;
class distribution;

// The gate function of contribution k: the convolution of the count contributions with entry
// k replaced by gate (the slit window reflected about 0), reflected about 0 and flattened
// over width. True when contribution k reaches beyond the flat top: out then receives the
// contribution multiplied by the gate function, and source (when given, and |c| above 1e-5)
// the same expressed in the source variable (abscissae divided by c). Without a cut out
// receives a copy of the contribution. c equal to 0: out := contribution, false.
// source and out may be null.
bool CutGateOnSourceDistribution(int count, double width, distribution* const* contributions,
                                 distribution& gate, distribution* source, distribution* out,
                                 int k, double c, const BLOCK* block, const char* label,
                                 int plane);

// Widens the top of F from its maximum over width (in abscissa units), always towards the
// larger neighbour, and sets every point of that region to the lowest value met. low and high
// receive the abscissae of the region's ends.
void FlattenGateTop(distribution& F, double width, double& low, double& high);
