#pragma once
// What the target step of the transport asks of the fission models for a fission mechanism:
// the fissioning nucleus of the mechanism's calculator, its excitation energy, the energy at
// which the fragments' kinematics is filled, and whether the calculator still fits the present
// reaction and settings.

struct FissioningSource;

// The source of mechanism 2 to 6 for a fragment at the energy E [MeV/u] (no nucleus for other
// mechanisms or before the calculator's first run). Abrasion-fission fills its kinematics at
// the energy of the region's fissile nucleus (FissionFragmentEnergy); the others leave the
// fill energy to the step (0).
FissioningSource FissioningSourceOfMechanism(int mechanism, double E);

// Installs FissioningSourceOfMechanism into the target step (CreateReactionModelObjects);
// UninstallFissioningSources takes it out again.
void InstallFissioningSources();
void UninstallFissioningSources();
