#pragma once
// Angle distributions at optical blocks, and the rotation and shift blocks.
//
// At an optical block the fragment's angle in a plane is, to first order, the sum of five
// terms: the source angle and position of its own plane and of the other plane at the target,
// each times an element of the cumulative matrix, and a momentum-correlated term carried by
// the component set. The exit angle distribution is their convolution; each of the five
// gates (used by the next angular acceptance) is the convolution of four of them.

#include <array>

class BLOCK;
class Ccalc;
class MatrixKinem;
class distribution2;

// The block's angle distributions (both planes; a solenoid the X plane only), the five gates
// of the target's source distributions and the angle components of the component set.
// Nothing when the fragment is no longer transmitted.
void PropagateAnglesThroughOptics(BLOCK* block, Ccalc& nucleus);

// For each point of the entrance component set (momentum its abscissa), its angle in the
// plane at the block's exit through the block's own matrix, made monotonic; returns the
// remapping's direction of the input angles.
int BuildMomentumAngleTerm(BLOCK* block, const Ccalc& nucleus, int plane, distribution2& out);

// The rotation block: the planes as the previous block left them, exchanged for +-90 degrees
// and reflected for -90 (X), 90 (Y) and 180 (both). Other angles are treated as 0 by the
// distributions (the optics keeps the angle): the user is told once per calculation.
int TransportThroughRotation(BLOCK* block);
// The shift block: positions and angles of each plane moved by minus the block's shifts.
int TransportThroughShift(BLOCK* block, Ccalc& nucleus);
// Moves the kinematics record's projected angle distribution of the plane by offset [mrad].
void ShiftKinematicsAngle(MatrixKinem& record, int plane, double offset);

// The notice about a rotation angle the distributions cannot follow is shown again (the
// start of a rate calculation).
void ResetRotationAngleNotice();

// A 2 x 2 block of phase-space elements, (0,0), (0,1), (1,0), (1,1).
using PhaseSpace2x2 = std::array<std::array<double, 2>, 2>;
// With direction 1: b := R a; otherwise a := R' b; R = ((c, s), (-s, c)), R' = ((c, -s),
// (s, c)), c and s the cosine and sine of the angle [deg].
void RotatePhaseSpace2x2(PhaseSpace2x2& a, PhaseSpace2x2& b, double degrees, int direction);
