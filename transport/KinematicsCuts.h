#pragma once
// Cuts of the target's reaction kinematics record (fission and two-body products) that follow
// the angular acceptances and the slits of the line.

class BLOCK;
class Ccalc;
class distribution;

// The acceptance window W [mrad] of a plane carried onto the kinematics record along the
// plane's angle axis (through the own-angle coefficient c0, with the angle gate when there is
// one); the set's intensities follow the change of the record's energy spectrum, and t (the
// plane transmission) is lowered to the record's surviving share. false when the fragment is
// lost (no intensity left, or an empty energy spectrum).
bool CutKinematicsByAcceptance(const distribution& W, const distribution* gateA, double c0,
                               int plane, double& t);

// After a slit cut the own-plane source angle distribution: the kinematics record weighted by
// it (mechanisms 2 to 7, not the primary beam, "FisMomCutForAngDist" on). false when nothing
// of the record survives.
bool CheckKinematicsAfterSlitCut(BLOCK* block, BLOCK* previous, const Ccalc& nucleus,
                                 int plane);
