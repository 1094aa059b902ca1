// The participants of the LAB <-> CM converter.

#include <gtest/gtest.h>

#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/reactions/ReactionProducts.h"
#include "tests/tools/kinematics/KinematicsTestSupport.h"
#include "tools/kinematics/ConverterParticipants.h"
#include "tools/kinematics/KinematicsCalculatorIds.h"

namespace {

using Converter = KinematicsLine;

// 48Ca + 9Be on the short line: the residual of a fragment, the elastic fallback beyond beam
// plus target, and a gamma when the fragment takes every nucleon.
TEST_F(Converter, ResidualOfTheFragment) {
  struct Case {
    int Z, N;            // fragment chosen
    int cZ, cN, dZ, dN;  // fragment and residual after
  };
  for (const Case& c : {Case{16, 26, 16, 26, 8, 7}, Case{30, 30, 20, 28, 4, 5},
                        Case{24, 33, 24, 33, 0, 0}, Case{8, 600, 20, 28, 4, 5}}) {
    SCOPED_TRACE(c.Z * 1000 + c.N);
    ConverterParticipants p;
    KinematicsView view;
    p.SetFragment(Celement(c.Z, c.N, c.Z, 0), view);
    EXPECT_TRUE(p.fragment.IsSameNuclide(Celement(c.cZ, c.cN)));
    EXPECT_EQ(p.residual.GetZ(), c.dZ);
    EXPECT_EQ(p.residual.GetN(), c.dN);
    EXPECT_EQ(view.LastText(kIdName[2]), p.fragment.GetName(0));
  }
}

TEST_F(Converter, ExcitationOfAProductLowersQByItself) {
  ConverterParticipants p;
  KinematicsView view;
  p.UpdateResidual(view);
  const double q = p.qValue;
  p.SetExcitation(2, 2, view);
  EXPECT_DOUBLE_EQ(p.qValue, q - 2);
  p.SetExcitation(3, 1.5, view);
  EXPECT_DOUBLE_EQ(p.qValue, q - 3.5);
  EXPECT_EQ(view.LastText(kIdQValue), FormatText("Q-value =  %.2f MeV", q - 3.5));
}

TEST_F(Converter, LoadFillsTheReactionObject) {
  ConverterParticipants p;
  KinematicsView view;
  p.UpdateResidual(view);
  p.SetExcitation(2, 1, view);
  ReactionCinematiqueDistribution reaction(GlobalProjectile.GetEnergy(), GlobalProjectile,
                                           p.target, p.beam, p.target, 0, 0, 0, 0, false);
  p.Load(reaction);
  EXPECT_TRUE(reaction.GetFragment().IsSameNuclide(p.fragment));
  EXPECT_TRUE(reaction.GetResidue().IsSameNuclide(p.residual));
  EXPECT_NEAR(reaction.GetQValue(), p.qValue, 2e-3);
  EXPECT_GT(reaction.GetMaxLabAngle(0), 0);
}

}  // namespace
