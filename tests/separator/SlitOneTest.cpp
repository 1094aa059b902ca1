// Slits and their edge policies.

#include <gtest/gtest.h>

#include "separator/SlitOne.h"

namespace {

struct IntervalCase {
  const char* name;
  double left, right;
  int policy;
  double wantLeft, wantRight;
  bool wantChange;
};

class SetIntervalTest : public testing::TestWithParam<IntervalCase> {};

TEST_P(SetIntervalTest, OrdersTheEdgesByPolicy) {
  const IntervalCase& c = GetParam();
  s_slit_one slit(-20, 20, true);
  EXPECT_EQ(slit.SetInterval(c.left, c.right, false, c.policy), c.wantChange);
  EXPECT_DOUBLE_EQ(slit.GetLeft(), c.wantLeft);
  EXPECT_DOUBLE_EQ(slit.GetRight(), c.wantRight);
}

// Reversed edges 5 / -5 under each policy, and edges beyond the limits of -50 / +50 mm.
const IntervalCase kIntervalCases[] = {
    {"ExchangeReversed", 5, -5, kEdgeExchange, -5, 5, true},
    {"MoveLeftBelowRight", 5, -5, kEdgeMoveLeft, -6, -5, true},
    {"MoveRightAboveLeft", 5, -5, kEdgeMoveRight, 5, 6, true},
    {"KeepReversed", 5, -5, kEdgeKeep, 5, -5, false},
    {"SymmetricUnchanged", -7, 7, kEdgeExchange, -7, 7, false},
    {"AsymmetricReportsChange", -3, 7, kEdgeExchange, -3, 7, true},
    {"ClampedToLimits", -80, 60, kEdgeExchange, -50, 50, true},
    {"KeepIgnoresLimits", -80, 60, kEdgeKeep, -80, 60, false},
};

INSTANTIATE_TEST_SUITE_P(Policies, SetIntervalTest, testing::ValuesIn(kIntervalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SlitOne, NewSlitHasDefaultLimitsAndSwitches) {
  const s_slit_one slit(-20, 20, true);
  EXPECT_DOUBLE_EQ(slit.GetLeftLimit(), -50);
  EXPECT_DOUBLE_EQ(slit.GetRightLimit(), 50);
  EXPECT_TRUE(slit.GetUse());
  EXPECT_TRUE(slit.GetUseAperture());
  EXPECT_TRUE(slit.GetShow());
  EXPECT_DOUBLE_EQ(slit.GetWidth(), 40);
  EXPECT_DOUBLE_EQ(slit.GetCentre(), 0);
}

TEST(SlitOne, SymmetricTakesTheLargerLimitAndKeepsTheHalfOpening) {
  s_slit_one slit(-20, 20, true);
  slit.SetLowerLimit(-30, kEdgeExchange);
  slit.SetInterval(-10, 14, false, kEdgeExchange);  // half opening 12
  EXPECT_TRUE(slit.SetSymmetric(true, kEdgeExchange));
  EXPECT_DOUBLE_EQ(slit.GetLeftLimit(), -50);
  EXPECT_DOUBLE_EQ(slit.GetRightLimit(), 50);
  EXPECT_DOUBLE_EQ(slit.GetLeft(), -12);
  EXPECT_DOUBLE_EQ(slit.GetRight(), 12);
  EXPECT_TRUE(slit.IsJoint());
  EXPECT_FALSE(slit.SetSymmetric(false, kEdgeExchange));
  EXPECT_FALSE(slit.IsJoint());
}

TEST(SlitOne, HalfWidthZeroOpensOneMillimetre) {
  s_slit_one slit(-20, 20, true);
  EXPECT_TRUE(slit.SetHalfWidth(0, kEdgeExchange));
  EXPECT_DOUBLE_EQ(slit.GetLeft(), -1);
  EXPECT_DOUBLE_EQ(slit.GetRight(), 1);
}

TEST(SlitOne, JointSlitMovesBothEdges) {
  s_slit_one slit(-20, 20, true);
  slit.SetSymmetric(true, kEdgeExchange);
  EXPECT_TRUE(slit.SetLow(3, kEdgeExchange));  // a positive low edge counts as a change
  EXPECT_DOUBLE_EQ(slit.GetLeft(), -3);
  EXPECT_DOUBLE_EQ(slit.GetRight(), 3);
  EXPECT_FALSE(slit.SetHigh(8, kEdgeExchange));
  EXPECT_DOUBLE_EQ(slit.GetLeft(), -8);
}

TEST(SlitOne, LimitsStayOrderedAndPullTheEdgesIn) {
  s_slit_one slit(-20, 20, true);
  EXPECT_TRUE(slit.SetUpperLimit(10, kEdgeExchange));
  EXPECT_DOUBLE_EQ(slit.GetRight(), 10);
  EXPECT_TRUE(slit.SetLowerLimit(30, kEdgeExchange));  // above the upper limit: exchanged
  EXPECT_DOUBLE_EQ(slit.GetLeftLimit(), 10);
  EXPECT_DOUBLE_EQ(slit.GetRightLimit(), 30);
  EXPECT_TRUE(slit.SetUpperLimit(10, kEdgeExchange));  // equal limits: the other one moves
  EXPECT_DOUBLE_EQ(slit.GetLeftLimit(), 9);
  EXPECT_LE(slit.GetLeftLimit(), slit.GetLeft());
  EXPECT_LE(slit.GetRight(), slit.GetRightLimit());
}

TEST(SlitOne, SymmetricLimitsOfNothingBecomeTenMillimetres) {
  s_slit_one slit(-20, 20, true);
  EXPECT_TRUE(slit.SetSymmetricLimits(0, kEdgeExchange));
  EXPECT_DOUBLE_EQ(slit.GetLeftLimit(), -10);
  EXPECT_DOUBLE_EQ(slit.GetRight(), 10);
}

TEST(SlitOne, CentreAndWidthKeepEachOther) {
  s_slit_one slit(-20, 20, true);
  slit.SetCentre(5);
  EXPECT_DOUBLE_EQ(slit.GetLeft(), -15);
  EXPECT_DOUBLE_EQ(slit.GetRight(), 25);
  slit.SetWidth(-10);
  EXPECT_DOUBLE_EQ(slit.GetLeft(), 0);
  EXPECT_DOUBLE_EQ(slit.GetRight(), 10);
}

TEST(SlitOne, MirrorReflectsLimitsAndEdgesAboutZero) {
  s_slit_one slit(-20, 20, true);
  slit.SetLowerLimit(-30, kEdgeExchange);
  slit.SetInterval(-10, 14, false, kEdgeExchange);
  EXPECT_DOUBLE_EQ(slit.MirrorInLimits(14), 6);
  slit.Mirror();
  EXPECT_DOUBLE_EQ(slit.GetLeftLimit(), -50);
  EXPECT_DOUBLE_EQ(slit.GetRightLimit(), 30);
  EXPECT_DOUBLE_EQ(slit.GetLeft(), -14);
  EXPECT_DOUBLE_EQ(slit.GetRight(), 10);
}

TEST(SlitOne, CopyKeepsReversedEdgesAssignOrdersThem) {
  s_slit_one reversed(-20, 20, false);
  reversed.SetInterval(5, -5, false, kEdgeKeep);
  s_slit_one copy(reversed);
  EXPECT_DOUBLE_EQ(copy.GetLeft(), 5);
  EXPECT_FALSE(copy.GetUse());
  s_slit_one assigned(-20, 20, true);
  assigned.Assign(reversed);
  EXPECT_DOUBLE_EQ(assigned.GetLeft(), -5);
  EXPECT_DOUBLE_EQ(assigned.GetRight(), 5);
}

TEST(SlitOne, AssignPutsBackTheJointStateEitherWay) {
  s_slit_one separate(-20, 20, true);  // symmetric, but not joint
  s_slit_one joint(-20, 20, true);
  joint.SetSymmetric(true, kEdgeExchange);
  s_slit_one slit(separate);
  slit.SetSymmetric(true, kEdgeExchange);
  slit.Assign(separate);
  EXPECT_FALSE(slit.IsJoint());
  slit.Assign(joint);
  EXPECT_TRUE(slit.IsJoint());
}

}  // namespace
