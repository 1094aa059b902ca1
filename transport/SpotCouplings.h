#pragma once
// A layer whose thickness varies across the beam (a wedge of constant slope, a curved or custom
// profile) slows each ion by the thickness where it crosses, so that across the image of the
// beam spot at the layer the momentum behind it changes with the ion's position there. The
// fragment's points carry the momenta of their own positions; the spot is the image of the
// target's sources (positions and angles), which the transport follows apart from the momenta.
// Each such layer of the nucleus being transported is kept here with its change of the
// momentum per millimetre, and the sources enter a later block through its cumulative matrix
// plus, for every layer before it, the dispersion from the layer to the block times the change
// across the layer's image of the sources: the first-order map of the line with the layer's
// coupling of position and momentum. (Taken instead as a spread of every point's momentum, the
// change lost its tie to the spot: behind the example's wedge at its best slope of 1.5 mrad the
// spot's image at the second dipole came out 0.72 of the first-order optics', 0.43 on a 58Ni
// line, and the Monte Carlo passed 1.17 times as many of 40P through the slits there.)

#include <array>

#include "separator/OpticalMatrix.h"

class BLOCK;
class BLOCK_Optic;
class distribution;

// No layer kept: the start of a nucleus's transport.
void ClearSpotCouplings();

// Behind the matter block `layer` the momentum changes by `percentPerMm` [% per mm] of the
// position in `plane` (0 x, 1 y); replaces what was kept for the layer and plane (0 keeps none).
void SetSpotCoupling(const BLOCK* layer, int plane, double percentPerMm);

// The first-order map from the target's sources to the optical block: its cumulative matrix,
// the columns of the sources (x, x', y, y') with the couplings of the layers before it added.
OPTICAL_MATRIX SourceMap(const BLOCK_Optic& optics);
// The same for whatever block: the map of the nearest optical block back from it (the unit
// matrix when there is none).
OPTICAL_MATRIX SourceMapAt(const BLOCK* block);

// The momentum change [% per unit of each source x, x', y', y'] that the layers at or before
// the block give the spot; all 0 without such a layer.
std::array<double, 4> SpotMomentumRow(const BLOCK* block);

// The block's momentum distribution [MeV/c] folded with the spot's momentum change (the
// target's sources through SpotMomentumRow, at the distribution's mean momentum); nothing
// without a layer at or before the block.
void FoldSpotMomentum(const BLOCK* block, distribution& momentum);
