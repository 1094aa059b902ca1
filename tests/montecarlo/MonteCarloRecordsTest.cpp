/*
 * Checks the plain records behind a Monte Carlo run: the ray-file layout picked by a mode, the
 * starting values of an outside ray, the mending of a plot gate and the lookup of parameter kinds.
 * The record tests fill a local struct, pass it to its helper and read the fields back. The gate
 * test alone needs the fresh beam line, because a gate that lost a block is pointed at the
 * stripper.
 */
#include "montecarlo/MonteCarloRecords.h"

#include <gtest/gtest.h>

#include "montecarlo/OutsideRay.h"
#include "montecarlo/ParameterKinds.h"
#include "separator/BlockLine.h"
#include "tests/separator/LineTestSupport.h"

namespace {

class MonteCarloGates : public FreshLine {};

TEST(RayFileMode, AModeAboveZeroSetsTheOutsideRaysLayout) {
  const std::array<int, kRayFieldCount> kLayout = {25, 26, 27, 0, 32, 1, 32, 2, 32, 3, 32, 7, 32, 13, 32};
  for (int mode : {1, 2, 3}) {
    s_RayFileData data;
    // Set to 1 beforehand, so that the zeros expected after the call show that a preset clears
    // these three fields.
    data.numbering = 1;
    data.writeMode = 1;
    data.unit = 1;
    ApplyRayFileMode(data, mode);
    EXPECT_EQ(data.mode, mode);
    EXPECT_EQ(data.fieldOrder, kLayout);
    EXPECT_EQ(data.fieldCount, 15);
    EXPECT_EQ(data.locationCount, 1);
    EXPECT_EQ(data.writeMode, 0);
    EXPECT_EQ(data.unit, 0);
    EXPECT_EQ(data.numbering, 0);
  }
  s_RayFileData user;
  user.mode = 0;
  ApplyRayFileMode(user, -1);  // keeps mode 0: the user's layout stays
  EXPECT_EQ(user.fieldOrder[0], 0);
  EXPECT_EQ(user.numbering, 1);
  // The same record goes on: its first field changes from 0 to 25 although the argument is still
  // -1, so the stored mode decides.
  user.mode = 2;
  ApplyRayFileMode(user, -1);  // keeps mode 2, which selects the preset
  EXPECT_EQ(user.fieldOrder[0], 25);
}

TEST(OutsideRayRecord, FreshRayIsSulphurAtTenMeVPerNucleon) {
  OutsideRay ray;
  // Moved off zero first, so that the zeros below come from the initialisation.
  ray.X = 3.0;
  ray.t = 5.0;
  InitOutsideRay(ray);
  EXPECT_EQ(ray.Z, 16);
  EXPECT_EQ(ray.N, 16);
  EXPECT_EQ(ray.q, 16);
  EXPECT_DOUBLE_EQ(ray.E, 10.0);
  EXPECT_DOUBLE_EQ(ray.X, 0.0);
  EXPECT_DOUBLE_EQ(ray.t, 0.0);
}

TEST_F(MonteCarloGates, ValidationMendsKindAndMissingBlocks) {
  struct Case {
    int kind;
    bool dropBlock;
    bool dropStop;
    int mode;
    int wantKind;
    int wantMode;
  };
  const Case kCases[] = {
      {40, false, false, kGateAnd, 0, kGateAnd},   // kind 40 becomes 0
      {0, true, false, kGateNot, 0, kGateOff},     // its block missing: off
      {0, false, true, kGateNot, 0, kGateNot},     // the stop block is not used by kind 0
      {16, false, true, kGateAnd, 16, kGateOff},   // kind 16 uses the stop block
      {16, true, false, kGateAnd, 16, kGateAnd},   // ... but not the block
  };
  BLOCK* stripper = LineStripper();
  for (const Case& c : kCases) {
    o_gate gate;
    InitMCPlotParameter(gate);
    gate.set = 1;
    gate.mode = c.mode;
    gate.parameter.kind = c.kind;
    if (c.dropBlock) gate.parameter.block = nullptr;
    if (c.dropStop) gate.parameter.stopBlock = nullptr;
    EXPECT_EQ(ValidateMCGate(gate, true), c.wantMode) << c.kind;
    EXPECT_EQ(gate.parameter.kind, c.wantKind);
    // Both pointers are filled in whatever becomes of the mode: kind 16 without its block stays
    // kGateAnd, yet its block is the stripper again.
    EXPECT_EQ(gate.parameter.block, stripper);
    EXPECT_EQ(gate.parameter.stopBlock, stripper);
    EXPECT_EQ(IsMCGateActive(gate), c.wantMode != kGateOff);
  }
  // With false as second argument nothing is mended: kind 40, turned into 0 in the first case
  // above, stays 40 and mode 2 comes back unchanged.
  o_gate unchecked;
  unchecked.parameter.kind = 40;
  unchecked.mode = 2;
  EXPECT_EQ(ValidateMCGate(unchecked, false), 2);
  EXPECT_EQ(unchecked.parameter.kind, 40);
}

TEST(ParameterKinds, TableMatchesTheQuantities) {
  EXPECT_STREQ(MCParameterKindOf(kKindTimeOfFlight).title, "Time of flight [ns]");
  EXPECT_STREQ(MCParameterKindOf(kKindAOverQ).shortName, "A/q");
  EXPECT_DOUBLE_EQ(MCParameterKindOf(kKindZMinusQ).low, -1.0);
  int afterCup = 0;
  // The flags are summed, so a further kind with its flag set changes the total expected below.
  for (const MCParameterKindInfo& kind : MCParameterKindTable) afterCup += kind.afterFaradayCup;
  EXPECT_EQ(afterCup, 5);  // kinds 12, 13, 15, 16, 17
  // A kind outside the table yields the X entry, so the lookup still returns a usable title.
  EXPECT_STREQ(MCParameterKindOf(99).title, "X [mm]");
}

}  // namespace
