#pragma once
// The twin-solenoid system of one solenoid block of the line: the setting fragment with the
// block's charge at its energy before the block, the block's solenoid as the first one (with
// its field direction and soft edges), no absorber, the traced range the block's length in
// steps of 2 mm, and the setting fragment's mean ray and half-widths before the block as the
// initial ray and beam sigmas.

class BLOCK_Sol;
class G_twinsol;

void FillTwinsolFromSolenoidBlock(BLOCK_Sol& block, G_twinsol& system);
