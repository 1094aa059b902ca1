#include <gtest/gtest.h>

#include <memory>

#include "physics/Globals.h"
#include "separator/BlockSolenoid.h"
#include "separator/TransportServices.h"
#include "separator/TwinSolenoid.h"
#include "tests/separator/OpticsTestSupport.h"
#include "tools/utilities/twinsol/TwinsolFromBlock.h"

namespace {

class TwinsolFromBlock : public FreshOpticsLine {};

TEST_F(TwinsolFromBlock, TheBlocksSolenoidAndBeamBecomeTheSystem) {
  auto block = std::make_unique<BLOCK_Sol>(nullptr, nullptr);
  block->Model().BfieldMax = 1.25;
  block->Model().FirstHalf = 0.4;
  block->Direction = -1;
  block->UseSoftCorrections = 0;
  TransportServices.settingFragmentBeamAt = [](const BLOCK*) -> std::optional<BeamAtBlock> {
    return BeamAtBlock{{1.0, 2.0, 3.0, 4.0}, {0.5, 0.6, 0.7, 0.8}, {30.0, 0.3}};
  };
  G_twinsol system;
  system.coils[1].inUse = system.absorberInUse = true;
  system.rayStep = 0.01;
  FillTwinsolFromSolenoidBlock(*block, system);
  ResetTransportServices();
  EXPECT_EQ(system.projectile.GetZ(), SettingFragment.GetZ());
  EXPECT_EQ(system.projectile.GetN(), SettingFragment.GetN());
  EXPECT_DOUBLE_EQ(system.projectile.GetEnergy(), 30.0);
  EXPECT_DOUBLE_EQ(system.coils[0].BfieldMax, 1.25);
  EXPECT_EQ(system.coils[0].fieldSign, -1);
  EXPECT_FALSE(system.fringe);
  EXPECT_FALSE(system.coils[1].inUse || system.coils[2].inUse || system.absorberInUse);
  EXPECT_DOUBLE_EQ(system.utilityValue, 0.4 + 0.2972);
  EXPECT_DOUBLE_EQ(system.rayStep, 0.002);
  EXPECT_DOUBLE_EQ(system.initialRay[2][0], 3.0);
  EXPECT_DOUBLE_EQ(system.beam[3][0], 0.8);
}

}  // namespace
