#pragma once
// Registers the dialogs of this library with the block-editor opener: the general settings of
// a block, the dipole, the electrostatic dipole, the Wien filter, the gas-filled separator, the
// compensating dipole, the RF separator, the RF buncher, the delay block, the drift and its
// multipoles, the rotation, the axis shift and the solenoid.

void RegisterOpticalBlockDialogs();
