#pragma once
// The reaction-model objects of the program, made once at start-up and freed at shutdown:
// the two prefragment models (the abrasion one on the "Excitation" settings, the velocity one on
// fixed settings of its own), installed with the level densities into the models that use
// them through interfaces (velocity and momentum-width models, the abrasion-only cross
// section), the live abrasion-ablation runs of the cross-section route, and the graded grid of
// the distribution sums, the fission calculators with their snapshots, the abrasion-fission
// region set, and the fissioning nuclei that the fission calculators give the transport.

class Fireball;

// Null before CreateReactionModelObjects and after ReleaseReactionModelObjects.
Fireball* AbrasionFireball();
Fireball* VelocityFireball();

void CreateReactionModelObjects();
void ReleaseReactionModelObjects();
