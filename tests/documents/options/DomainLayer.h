#pragma once
// A material layer at a point of the domain the settings files keep (CompoundProfile.h): two
// elements, the thickness, density and tilt at the ends of what a layer takes or with all the
// digits of a double, for the round trips of the files that hold layers.

#include <gtest/gtest.h>

#include <climits>

#include "physics/Compound.h"
#include "physics/Ctarget.h"
#include "tests/support/SettingsDomain.h"

inline Compound DomainLayer(DomainPoint point) {
  struct Ends {
    int z1, z2, atoms2, unit;
    double thickness, density, angle, weight2;
  };
  static const Ends kEnds[] = {
      {1, 2, 1, 0, 0.0, 1e-12, -89.99999999999, 1e-3},
      {92, 94, INT_MAX, kThicknessUnitCount - 1, 1e9, 22.59, 89.99999999999, 700},
      {14, 8, 2, 2, 123.456789012345, 2.33456789012345, 12.3456789012345, 15.9994123456789},
  };
  const Ends& e = kEnds[static_cast<int>(point)];
  Compound layer(e.z1, 1.0, e.unit);
  layer.EnableMixture();
  layer.SetIngredientUsed(1, true, false);
  layer.SetIngredientZ(1, e.z2, false);
  layer.SetIngredientAtoms(1, e.atoms2, false);
  layer.SetIngredientWeight(1, e.weight2);
  layer.BuildFormula();
  layer.SetGas();
  layer.SetAngle(e.angle);
  layer.SetDensity(e.density);
  layer.SetThicknessInUnit(e.thickness, e.unit);
  return layer;
}

// The layer read holds what the layer written held.
inline void ExpectSameLayer(const Compound& read, const Compound& written) {
  EXPECT_EQ(read.GetUnit(), written.GetUnit());
  EXPECT_EQ(read.GetThickness(), written.GetThickness());
  EXPECT_EQ(read.GetDensity(), written.GetDensity());
  EXPECT_EQ(read.GetAngle(), written.GetAngle());
  EXPECT_EQ(read.IsGas(), written.IsGas());
  ASSERT_EQ(read.CountIngredients(), written.CountIngredients());
  for (int i = 0; i < written.CountIngredients(); ++i) {
    EXPECT_EQ(read.GetIngredientZ(i), written.GetIngredientZ(i)) << i;
    EXPECT_EQ(read.GetIngredientAtoms(i), written.GetIngredientAtoms(i)) << i;
    EXPECT_EQ(read.GetIngredientWeight(i), written.GetIngredientWeight(i)) << i;
  }
}
