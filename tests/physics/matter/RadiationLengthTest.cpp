// Radiation lengths of elements by both methods against the review's values (shown to 0.01
// g/cm2), and of compounds by their mass shares.

#include <gtest/gtest.h>

#include "physics/Compound.h"
#include "physics/matter/CompoundRadiationLength.h"
#include "tests/physics/matter/FreshMatterState.h"

namespace {

struct ElementRow {
  const char* name;
  int Z;
  double A;                   // [g/mol]
  double screening, compact;  // X0 of methods 0 and 1 [g/cm2]
};

// Tsai's complete-screening values as tabulated by the Particle Data Group, and the compact
// approximation of the same review.
const ElementRow kElements[] = {
    {"H", 1, 1.00794, 63.04, 63.80},  {"C", 6, 12.011, 42.70, 43.01},  {"Al", 13, 26.9815, 24.01, 24.26},
    {"Ar", 18, 39.948, 19.55, 19.86}, {"Pb", 82, 207.2, 6.37, 6.31},
};

TEST(RadiationLength, ElementsByBothMethods) {
  for (const ElementRow& e : kElements) {
    EXPECT_NEAR(ElementRadiationLength(e.A, e.Z, 0) / 1000, e.screening, 0.006) << e.name;
    EXPECT_NEAR(ElementRadiationLength(e.A, e.Z, 1) / 1000, e.compact, 0.006) << e.name;
    EXPECT_EQ(ElementRadiationLength(e.A, e.Z, 7), ElementRadiationLength(e.A, e.Z, 0)) << "other codes are 0";
  }
  EXPECT_EQ(ElementRadiationLength(1.0, 0, 0), 0.0);
  EXPECT_EQ(ElementRadiationLength(0.0, 6, 1), 0.0);
}

class CompoundRadiation : public FreshMatterState {};

TEST_F(CompoundRadiation, ASingleElementLayerHasItsElementsLengthByEitherMethod) {
  const Compound lead = ElementLayer(82);
  for (int method : {0, 1})
    EXPECT_NEAR(CompoundRadiationLength(lead, method) / ElementRadiationLength(lead.GetIngredientWeight(0), 82, method),
                1.0, 1e-12)
        << method;
  EXPECT_NEAR(CompoundRadiationLength(lead, 1) / 1000, 6.31, 0.01);
}

}  // namespace
