#pragma once
// The reaction-model objects of the program, made once at start-up and freed at shutdown:
// the two prefragment models (the abrasion one on the "Excitation" settings, the velocity one on
// fixed settings of its own), installed with the level densities into the models that use
// them through interfaces (velocity and momentum-width models, the abrasion-only cross
// section), the live abrasion-ablation runs of the cross-section route, and the graded grid of
// the distribution sums, the fission calculators with their snapshots and the abrasion-fission
// region set. The two fireballs are installed too (Fireball.h).

void CreateReactionModelObjects();
void ReleaseReactionModelObjects();
// New fireballs (their tables made with the distribution size in force) in place of those
// made so far; the rest stays. Nothing before CreateReactionModelObjects.
void RenewFireballs();
// Drops the cached model runs, the two abrasion-ablation runs and the five fission calculators,
// so that the next cross section of each makes its run again.
void ClearCachedModelRuns();
