#pragma once
// Position distributions and slits of a block: the fragment's position spectrum in X and Y at
// the block, built from the source distributions at the target carried through the line's
// first-order optics, the momentum-width term and the momentum-correlated positions of the
// fragment's component set; the slits cut it, and their cuts are carried back onto the source
// distributions and the momentum.

#include <array>

#include "transport/BlockWidthPairs.h"

class BLOCK;
class Ccalc;

// Set when the step changed the component set (cleared at its start): the buncher's kick or a
// slit cut of the momentum-correlated positions.
extern bool PositionChangedMomentum;

// The reference momentum of each plane (X, Y) at the block last passed [MeV/c]; the angle step
// reads it. An electrostatic dipole has one per plane, other blocks one for both.
extern std::array<double, 2> PlaneReferenceMomentum;

// The block's transmission after the step, 0 when the fragment is lost at a slit (or at the
// kinematics check), or when the fragment is no longer transmitted.
double ComputeBlockPositionAndSlits(BLOCK* block, Ccalc& nucleus);
