// The optics fit on small lines built in code: the two walks that build the lists, the
// one-sided relations, the figures of merit, the run to point-to-point imaging with two
// quadrupoles and what the line holds afterwards, the refusal of too few constraints, a break,
// and the restore.

#include <gtest/gtest.h>

#include <cmath>

#include "separator/BlockMaterial.h"
#include "tests/commands/core/OpticsFitLine.h"

namespace {

// These tests check the relation helpers with plain numbers, and the rest of the fit on short
// lines of blocks. The usual path is to append blocks, bring the matrices up to date, let
// BuildOpticsFitLists collect parameters and constraints, and hand both to RunOpticsFit with the
// starting values. The fit writes trial fields into the same blocks, so the checks compare the
// returned run with what the blocks hold afterwards. The lists must be built before the run,
// because they keep the initial values that a restore needs.
TEST(FitRelations, OneSidedConstraintsFadeWithTheirMargin) {
  struct Row {
    const char* name;
    double value, desired, greater, less;
  };
  // exp(709) is about 8.2e307, just under the largest double, while exp(710) overflows. The
  // quotient is about 1.2e-311, so 5 - fade rounds to exactly 5.
  const double fade = 0.001 / std::exp(709.0);
  // A met relation returns the desired value shifted by 0.001/exp(margin), a violated one the
  // value itself shifted by 0.001. For 6 > 5 the margin is 1, giving 5 - 0.000368; for 6 < 5 the
  // result is 6.001. At equality exp(0) = 1, so the two branches join without a jump.
  const Row rows[] = {
      {"met by 800 (capped at 709)", 805, 5, 5 - fade, 805 + 0.001},
      {"met by 1", 6, 5, 5 - 0.001 / std::exp(1.0), 6 + 0.001},
      {"equal", 5, 5, 5 - 0.001, 5 + 0.001},
      {"violated by 2", 3, 5, 3 - 0.001, 5 + 0.001 / std::exp(2.0)},
  };
  for (const Row& row : rows) {
    EXPECT_DOUBLE_EQ(FitGreaterThan(row.value, row.desired, 1.0), row.greater) << row.name;
    EXPECT_DOUBLE_EQ(FitLessThan(row.value, row.desired, 1.0), row.less) << row.name;
  }
}

TEST_F(OpticsFitTest, ListsCountPositionsSlotsAndBounds) {
  Drift(1.0);
  BLOCK_Drift* both = Quadrupole("Q1", 2.0, false);
  both->SetSextupoleField(0.5);
  both->SFitting().use = 1;
  both->SFitting().gate = 1;
  both->SFitting().lower = -3;
  both->SFitting().upper = 3;
  BLOCK_Drift* off = Drift(0.2);
  off->SetAvailable(false);  // not walked, no position
  // An inactive fit block gives no constraint but still takes a position: Q1 is 004 and F_R12 is
  // 006, with this block between them.
  BLOCK_Fit* inactive = Fit("F_off", 1);
  inactive->Active = 0;
  BLOCK_Fit* fit = Fit("F_R12", 1, 0.0);
  // The cup ends both walks. The quadrupole and the fit block appended after it must not show up
  // in the counts of 2 and 1 below.
  new BLOCK_FC(nullptr, nullptr);
  Quadrupole("Q_behind", 1.0);
  Fit("F_behind", 1);
  RecomputeLineOptics();

  const OpticsFitLists lists = BuildOpticsFitLists(beam_);
  ASSERT_TRUE(lists.canFit);
  ASSERT_EQ(lists.parameters.size(), 2u);
  // Numbering runs over fitted fields, not blocks: Q1 supplies both #01-q and #02-s at the same
  // position.
  EXPECT_EQ(lists.parameterLines,
            (std::vector<std::string>{"#01-q  Position@004:   Q1", "#02-s  Position@004:   Q1"}));
  EXPECT_EQ(lists.parameters[0].lower, -kNoFitBound);  // no bounds flag
  EXPECT_EQ(lists.parameters[0].upper, kNoFitBound);
  EXPECT_EQ(lists.parameters[1].lower, -3);
  EXPECT_EQ(lists.parameters[1].kind, kFitSextupoleField);
  EXPECT_EQ(lists.parameters[1].initial, 0.5);
  ASSERT_EQ(lists.constraints.size(), 1u);
  EXPECT_EQ(lists.constraints[0].block, fit);
  EXPECT_EQ(lists.constraints[0].precision, kSmallestFitPrecision);
  ASSERT_EQ(lists.constraintLines.size(), 1u);
  EXPECT_EQ(lists.constraintLines[0], "#01    @006:     R12 = 0         F_R12");
}

// A constraint code other code set beyond the known ones names no quantity: its value reads 0,
// never a number in front of or behind the matrix.
TEST_F(OpticsFitTest, UnknownConstraintCodesNameNoQuantity) {
  Quadrupole("Q1", 2.0);
  BLOCK_Fit* below = Fit("F_below", -6);
  BLOCK_Fit* above = Fit("F_above", BLOCK_Fit::kSecondOrderCode + 1);
  RecomputeLineOptics();
  const OpticsFitLists lists = BuildOpticsFitLists(beam_);
  // An unknown code does not drop its block from the list; both stay, in line order, with null
  // pointers in place of a quantity.
  ASSERT_EQ(lists.constraints.size(), 2u);
  EXPECT_EQ(lists.constraints[0].block, below);
  EXPECT_EQ(lists.constraints[1].block, above);
  for (const FitConstraintEntry& c : lists.constraints) {
    EXPECT_EQ(c.quantity.element, nullptr);
    EXPECT_EQ(c.quantity.transverseSizeOf, nullptr);
    EXPECT_EQ(c.initial, 0.0);
  }
}

TEST_F(OpticsFitTest, WithoutParametersOrConstraintsNothingCanBeFitted) {
  Drift(1.0);
  Fit("F", 1);
  RecomputeLineOptics();
  OpticsFitLists lists = BuildOpticsFitLists(beam_);
  EXPECT_FALSE(lists.canFit);
  EXPECT_EQ(lists.constraintLines.size(), 1u);  // listed all the same
  EXPECT_EQ(ComputeChi(lists).chi2, kFitChiNoParameters);
  // An empty entry is enough to make the parameter list non-empty, so that only the missing
  // constraints can decide the second answer.
  lists.parameters.push_back({});
  lists.constraints.clear();
  EXPECT_EQ(ComputeChi(lists).chi2, kFitChiNoConstraints);
}

TEST_F(OpticsFitTest, DoubletFocusesPointToPointAndTheLineHoldsTheResult) {
  Doublet();
  const OpticsFitLists lists = BuildOpticsFitLists(beam_);
  ASSERT_EQ(lists.parameters.size(), 2u);
  ASSERT_EQ(lists.constraints.size(), 2u);
  // The empty services object means no progress callback and no break callback, and the run has to
  // work without them.
  const OpticsFitRun run = RunOpticsFit(lists, InitialFitParameters(lists), beam_, {});
  ASSERT_GE(run.status, 0);
  EXPECT_FALSE(run.userBreak);
  // A damped least-squares solver may try a step and reject it, so the last fields tried need not
  // be the returned ones. The blocks must hold the returned ones.
  EXPECT_DOUBLE_EQ(q1_->GetMagneticField(), run.parameters[0]);
  EXPECT_DOUBLE_EQ(q2_->GetMagneticField(), run.parameters[1]);
  // With (x|x') at zero the final position no longer depends on the starting angle, which is the
  // point-to-point condition.
  EXPECT_LT(std::abs(xx_->CumulativeMatrix()[0][1]), 1e-4);  // (x|x') [mm/mrad]
  EXPECT_LT(std::abs(yy_->CumulativeMatrix()[2][3]), 1e-4);  // (y|y')
  EXPECT_LT(run.final.chi1, run.initial.chi1);
  // ComputeChi reads the line as it stands, so agreement here shows that the matrices were
  // recalculated for the returned fields too.
  EXPECT_NEAR(run.final.chi1, ComputeChi(lists).chi1, 1e-12);

  RestoreFitParameters(lists, beam_);
  EXPECT_EQ(q1_->GetMagneticField(), 4.0);
  EXPECT_EQ(q2_->GetMagneticField(), -4.0);
}

TEST_F(OpticsFitTest, MoreParametersThanConstraintsChangesNothing) {
  Doublet();
  // This leaves one constraint for two fields. The negative status comes with zero evaluations, so
  // no trial field has been written to the line.
  yy_->Active = 0;
  const OpticsFitLists lists = BuildOpticsFitLists(beam_);
  const OpticsFitRun run = RunOpticsFit(lists, InitialFitParameters(lists), beam_, {});
  EXPECT_LT(run.status, 0);
  EXPECT_EQ(q1_->GetMagneticField(), 4.0);
  EXPECT_EQ(run.evaluations, 0);
}

TEST_F(OpticsFitTest, BreakReturnsAtOnceAndTheLineHoldsTheReturnedFields) {
  Doublet();
  // The three zeros are the solver's stopping thresholds; at zero, convergence should not end the
  // run before the first progress report, where the break is asked for.
  LevmarSettings.options = {1e8, 0, 0, 0, 1e-6};  // heavy damping: many small steps
  const OpticsFitLists lists = BuildOpticsFitLists(beam_);
  std::vector<int> progress;
  OpticsFitServices services;
  services.progress = [&progress](int evaluations) { progress.push_back(evaluations); };
  services.breakRequested = [] { return true; };
  const OpticsFitRun run = RunOpticsFit(lists, InitialFitParameters(lists), beam_, services);
  EXPECT_TRUE(run.userBreak);
  EXPECT_EQ(run.breakEvaluations, kFitProgressPeriod);
  EXPECT_EQ(progress, std::vector<int>{kFitProgressPeriod});
  // The count equals the single progress report, so no further trial is counted once the break has
  // been answered with true.
  EXPECT_EQ(run.evaluations, kFitProgressPeriod);
  EXPECT_DOUBLE_EQ(q1_->GetMagneticField(), run.parameters[0]);
  EXPECT_DOUBLE_EQ(q2_->GetMagneticField(), run.parameters[1]);
}

}  // namespace
