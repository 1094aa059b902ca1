#pragma once
// Registers the dialogs of this library with the block-editor opener: the general settings of
// a block, the dipole, the electrostatic dipole, the drift and its multipoles, the rotation, the
// axis shift and the solenoid.

void RegisterOpticalBlockDialogs();
