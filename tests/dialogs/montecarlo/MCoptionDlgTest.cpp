// The Monte Carlo options dialog driven headless: the sigmas clamped, the orders a first-order
// line offers, lateral straggling kept off, and the correlated reaction's momenta.

#include "dialogs/montecarlo/MCoptionDlg.h"

#include <gtest/gtest.h>

#include <memory>

#include "montecarlo/MonteCarloSettings.h"
#include "settings/MakeDefaultMask.h"
#include "tests/separator/LineTestSupport.h"
#include "tests/support/DialogTesting.h"

namespace {

class MCoptionDlgTest : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    ResetMonteCarloSettings();
    ResetMakeDefaultMask();
  }
  void TearDown() override {
    dialog_.reset();
    ResetMonteCarloSettings();
    ResetMakeDefaultMask();
    FreshLine::TearDown();
  }
  TMCoptionDlg& Open(bool correlated, int mode) {
    dialog_ = std::make_unique<TMCoptionDlg>(nullptr, correlated, mode);
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }
  std::unique_ptr<TMCoptionDlg> dialog_;
};

TEST_F(MCoptionDlgTest, SigmasAreClampedToTheirRange) {
  struct Case {
    const char* typed;
    double stored;
  } cases[] = {{"2", 0.5}, {"0", 0.001}, {"0.25", 0.25}, {"", 0.001}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TMCoptionDlg& d = Open(false, 0);
    Type(d.sigmaX, c.typed);
    Type(d.sigmaY, "0.2");
    d.CmOk();
    EXPECT_DOUBLE_EQ(MonteCarloOptions.integerPlotSigmaX, c.stored);
    EXPECT_DOUBLE_EQ(MonteCarloOptions.integerPlotSigmaY, 0.2);
  }
}

TEST_F(MCoptionDlgTest, AFirstOrderLineOffersOnlyTheFirstOrder) {
  MonteCarloOptions.highOrder = 3;
  TMCoptionDlg& d = Open(false, 0);
  EXPECT_EQ(d.highestText->GetText(), "1");
  EXPECT_EQ(d.orderRadios[0]->GetCheck(), BF_CHECKED);
  for (int i = 1; i < kMcOpticsOrders; ++i) EXPECT_FALSE(d.orderRadios[static_cast<std::size_t>(i)]->IsWindowEnabled());
  d.CmOk();
  EXPECT_EQ(MonteCarloOptions.highOrder, 1);
}

TEST_F(MCoptionDlgTest, LateralStragglingStaysOffAndMakeDefaultSetsItsBit) {
  MonteCarloOptions.lateralStraggling = 1;
  TMCoptionDlg& d = Open(false, 0);
  EXPECT_FALSE(d.lateralStraggling->IsWindowEnabled());
  Click(d.makeDefault);
  d.CmOk();
  EXPECT_EQ(MonteCarloOptions.lateralStraggling, 0);
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultMonteCarlo));
}

TEST_F(MCoptionDlgTest, CorrelatedReactionMomentaFollowTheAngles) {
  MonteCarloOptions.reactionMiddleAngles = 0;
  MonteCarloOptions.reactionMiddleMomenta = 1;
  TMCoptionDlg& d = Open(true, 0);
  EXPECT_FALSE(d.middleMomenta->IsWindowEnabled());
  EXPECT_EQ(d.middleMomenta->GetCheck(), BF_UNCHECKED);
  Click(d.middleAngles);
  EXPECT_EQ(d.middleMomenta->GetCheck(), BF_CHECKED);
  d.CmOk();
  EXPECT_EQ(MonteCarloOptions.reactionMiddleMomenta, 1);
}

TEST_F(MCoptionDlgTest, IsotopeGroupTakesLossesAndChargesFromItsCalculation) {
  TMCoptionDlg& group = Open(false, 1);
  EXPECT_FALSE(group.lossReaction->IsWindowEnabled());
  EXPECT_TRUE(group.crossSectionsIndependent->IsWindowEnabled());
  TMCoptionDlg& one = Open(false, 0);
  EXPECT_TRUE(one.lossReaction->IsWindowEnabled());
  EXPECT_FALSE(one.crossSectionsIndependent->IsWindowEnabled());
  Click(one.crossSectionsIndependent);  // disabled: no change
  one.CmOk();
  EXPECT_EQ(MonteCarloOptions.crossSectionUse, 1);
}

}  // namespace
