/*
 * Overwrites a twin-solenoid system with one block's solenoid and beam, then updates positions
 * once everything is set.
 */
#include "tools/utilities/twinsol/TwinsolFromBlock.h"

#include "physics/Globals.h"
#include "separator/BlockSolenoid.h"
#include "separator/TwinSolenoid.h"

void FillTwinsolFromSolenoidBlock(BLOCK_Sol& block, G_twinsol& system) {
  double energy = 0, energySpread = 0, momentum = 0, momentumSpread = 0;
  block.InitialBeams(energy, energySpread, momentum, momentumSpread);
  const int Q = static_cast<int>(SettingFragment.GetStageCharge(block.GetSectionIndex()));
  // The old projectile's intensity is read before Assign replaces it, so it carries over.
  system.projectile.Assign(Cproj(SettingFragment.GetZ(), SettingFragment.GetN(), Q, energy,
                                 system.projectile.GetIntensity(kIntensityPps), kIntensityPps));
  system.coils[0].Assign(block.Model());
  system.coils[0].inUse = true;
  system.coils[0].fieldSign = block.Direction;
  // Only the use flags are cleared; the other two coils keep their dimensions and currents.
  system.coils[1].inUse = system.coils[2].inUse = false;
  system.fringe = block.UseSoftCorrections != 0;
  system.absorberInUse = false;
  system.utilityValue = block.Model().GetLength();
  system.rayStep = 0.002;
  system.initialRay.Assign(block.InitialBeam(0));
  system.beam.Assign(block.InitialBeam(1));
  system.UpdatePositions();
}
