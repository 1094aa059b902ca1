#pragma once
// The production target of the line as the reaction models see it: the material of the
// line's first block, and the compound nucleus of the projectile's fusion with its main
// ingredient.

#include "physics/Celement.h"

class C_fusion_compound;
class Compound;

// The material of the target block; null when the line has no target block.
Compound* ProductionTargetMaterial();

// The fusion compound nucleus of the projectile and the main ingredient of the production
// target (Zp + Zt, Np + Nt); the projectile itself without a target.
Celement FusionCompoundNucleus();

// The global fusion compound (physics/reactions/FusionCompound.h) set again from the projectile
// (nuclide and energy) and the production target as they are now, so that its readers never
// see the beam or target of an earlier set-up. Null while the start-up has not made it, and
// without a target block.
const C_fusion_compound* LineFusionCompound();
