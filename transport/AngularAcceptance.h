#pragma once
// Angular acceptance of a block: cuts the fragment's angle distribution in each plane with
// the block's acceptance (a half-width in mrad, rectangular or elliptic) and turns the cut
// into cuts of the source distributions at the target: the angle at the block is a sum of
// source terms weighted by the cumulative first-order matrix, and each source distribution
// is multiplied by the share of ions that pass as a function of that source variable.

class BLOCK;
class Ccalc;
class distribution;

// Set when an acceptance changed the momentum-correlated part of the fragment (cleared at the
// start of ApplyAngularAcceptance); the transport then rebuilds the block's momentum.
extern bool AcceptanceChangedMomentum;

// The block's acceptance transmission (product of the plane transmissions), 0 when the
// fragment is lost. kinematicMode: mechanisms 2 to 7 for a nucleus other than the primary
// beam (the kinematics record is cut too).
double ApplyAngularAcceptance(BLOCK* block, Ccalc& nucleus, bool kinematicMode);

// The plane transmission of the acceptance +-A [mrad] (shape 0 rectangle, 1 ellipse) for the
// incoming angle distribution; outgoing receives the cut distribution. sources, gates and
// coefficients (five each, see the source terms of ApplyAngularAcceptance; entries may be
// null) carry the cut back; after a cut of the momentum term coefficients[4] becomes -777.
double CutAngleDistribution(const distribution& incoming, distribution& outgoing, double A,
                            int shape, distribution* const* sources, distribution* const* gates,
                            double* coefficients, int plane, bool kinematicMode);
