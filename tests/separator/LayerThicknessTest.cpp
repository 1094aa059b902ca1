// The one rule for a layer's thickness: which layers are crossed backwards, how thick such a
// layer may be, and the thicknesses each layer may hold in every unit.

#include "separator/LayerThickness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "physics/Globals.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/BlockFactory.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockWedge.h"
#include "tests/separator/LineTestSupport.h"

namespace {

class LayerThickness : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    GlobalProjectile.SetNuclide(16, 26, 16);  // 42S, as a line turned around for it
    GlobalProjectile.SetEnergy(60.0);
    wedge_ = static_cast<BLOCK_Wedge*>(CreateBlock(kBlockWedge, "Wedge", nullptr));
    wedge_->GetMaterial().SetIngredientZ(0, 13, true);
    wedge_->GetMaterial().SetDensity(2.7);
    material_ = static_cast<BLOCK_M*>(CreateBlock(kBlockMaterial, "Detector", nullptr));
    cup_ = static_cast<BLOCK_M*>(CreateBlock(kBlockFaradayCup, "Cup", nullptr));
  }

  BLOCK_Wedge* wedge_ = nullptr;
  BLOCK_M* material_ = nullptr;
  BLOCK_M* cup_ = nullptr;
};

// Only a wedge or a material block marked reversed is crossed backwards; the target, the
// stripper and a Faraday cup never are.
TEST_F(LayerThickness, OnlyAWedgeOrAMaterialBlockMarkedReversedIsCrossedBackwards) {
  for (BLOCK_Compound_CS* block : {static_cast<BLOCK_Compound_CS*>(BlockLine.target),
                                   static_cast<BLOCK_Compound_CS*>(BlockLine.stripper),
                                   static_cast<BLOCK_Compound_CS*>(wedge_), static_cast<BLOCK_Compound_CS*>(material_),
                                   static_cast<BLOCK_Compound_CS*>(cup_)}) {
    EXPECT_FALSE(IsCrossedBackwards(*block)) << block->GetName();
    block->SetReverseMode(2);
    const bool reversible = block == wedge_ || block == material_;
    EXPECT_EQ(IsCrossedBackwards(*block), reversible) << block->GetName();
  }
}

// Crossed backwards from the beam's energy, the thickest layer gives the ion back its energy
// once more: it leaves with twice the energy, and a layer 1 % thicker gives back more.
TEST_F(LayerThickness, TheThickestBackwardLayerGivesBackTheBeamsEnergyOnceMore) {
  const Compound& aluminium = wedge_->GetMaterial();
  for (const double energy : {10.0, 60.0, 345.0, 1000.0}) {
    const double thickest = ThickestBackwardLayer(GlobalProjectile, energy, aluminium);
    EXPECT_NEAR(EnergyAfterThickness(GlobalProjectile, energy, aluminium, -thickest), 2 * energy, 1e-6 * energy);
    EXPECT_GT(EnergyAfterThickness(GlobalProjectile, energy, aluminium, -1.01 * thickest), 2 * energy);
    // The least energy that may cross that thickness backwards is the energy itself.
    EXPECT_NEAR(LeastEnergyCrossingBackwards(GlobalProjectile, aluminium, thickest), energy, 1e-5 * energy);
  }
  EXPECT_EQ(ThickestBackwardLayer(GlobalProjectile, 0.0, aluminium), 0.0);
  // 42S of 60 MeV/u in aluminium: a few millimetres, not metres.
  const double micron = ThickestBackwardLayer(aluminium) / aluminium.GetDensity() * 10;
  EXPECT_GT(micron, 3000);
  EXPECT_LT(micron, 10000);
}

struct AllowedCase {
  const char* name;
  int reverseMode;
  int unit;
  double thickness;  // in the unit
  bool holds;
};

// In every unit, the bound follows the density and the tilt; forwards nothing below 0,
// backwards nothing above 0 and nothing beyond what the layer gives back.
TEST_F(LayerThickness, WhatALayerMayHoldInEachUnit) {
  Compound& aluminium = wedge_->GetMaterial();
  aluminium.SetAngle(60.0);  // the beam's path twice the layer's thickness
  const double thickest = ThickestBackwardLayer(aluminium);  // [mg/cm2 along the beam]
  const double micronAtZero = thickest / 2 / 2.7 * 10;
  const AllowedCase cases[] = {
      {"ForwardsZero", 0, kMicron, 0.0, true},
      {"ForwardsThick", 0, kGCm2, 1e6, true},
      {"ForwardsNegative", 0, kMicron, -1e-9, false},
      {"BackwardsPositive", 1, kMicron, 1e-9, false},
      {"BackwardsAtTheBound", 1, kMgCm2AlongBeam, -thickest, true},
      {"BackwardsBeyondTheBound", 1, kMgCm2AlongBeam, -1.001 * thickest, false},
      {"BackwardsAtTheBoundInMicronAtZeroDegrees", 2, kMicron, -0.999 * micronAtZero, true},
      {"BackwardsBeyondInMillimetres", 2, kMillimetre, -1.001e-3 * micronAtZero, false},
  };
  for (const AllowedCase& c : cases) {
    wedge_->SetReverseMode(c.reverseMode);
    EXPECT_EQ(AllowedThickness(wedge_, aluminium, c.unit).Holds(c.thickness), c.holds) << c.name;
    aluminium.SetThicknessInUnit(c.thickness, c.unit);
    EXPECT_EQ(HoldsAllowedThickness(wedge_, aluminium), c.holds) << c.name;
  }
  // A material outside the line is crossed forwards.
  EXPECT_EQ(AllowedThickness(nullptr, aluminium, kMicron).lowest, 0.0);
  EXPECT_TRUE(std::isinf(AllowedThickness(nullptr, aluminium, kMicron).highest));
}

// The beam a line's layers crossed backwards need: the first layer that gives back more than
// the beam has is named.
TEST_F(LayerThickness, TheFirstBackwardLayerBeyondTheBeamIsFound) {
  wedge_->SetReverseMode(1);
  wedge_->GetMaterial().SetThicknessInUnit(-200, kMicron);
  material_->SetReverseMode(1);
  material_->GetMaterial().SetThicknessInUnit(-1e4, kMicron);
  const BLOCK* first = BlockLine.stripper->GetNext();
  EXPECT_EQ(BackwardLayerBeyondTheBeam(first, GlobalProjectile, 1000.0), nullptr);
  EXPECT_EQ(BackwardLayerBeyondTheBeam(first, GlobalProjectile, 60.0), material_);
  EXPECT_EQ(BackwardLayerBeyondTheBeam(first, GlobalProjectile, 1.0), wedge_);
}

}  // namespace
