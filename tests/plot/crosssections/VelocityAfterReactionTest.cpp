// The velocity command: a fission mechanism goes to the fission-fragment properties, a mixed
// target warns once, Cancel opens nothing.

#include "plot/crosssections/VelocityAfterReaction.h"

#include <gtest/gtest.h>

#include "physics/Compound.h"
#include "physics/reactions/LineTarget.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/window/OpenPlotWindows.h"
#include "settings/MechanismOptions.h"
#include "tests/support/DialogTesting.h"

namespace {

class VelocityAfterReactionTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CloseOpenPlotWindows();
    SetLineTargetLookup({});
    MechanismOptions = {};
  }
};

}  // namespace

TEST_F(VelocityAfterReactionTest, AFissionMechanismNeverAsksForTheRow) {
  MechanismOptions.reaction = 3;  // Coulomb fission
  std::string caption;
  OnNextModal([&caption](QDialog& dialog) {
    caption = dialog.windowTitle().toStdString();
    dialog.reject();
  });
  EXPECT_EQ(PlotVelocityAfterReaction(nullptr), nullptr);
  EXPECT_NE(caption, "Choose a Plot Type ");
  EXPECT_FALSE(caption.empty());
}

TEST_F(VelocityAfterReactionTest, AMixedTargetWarnsOnceAndCancelEnds) {
  Compound mixture(6, 100, kMgCm2);
  mixture.SetIngredientUsed(1, true, true);
  mixture.SetIngredientZ(1, 1, true);
  mixture.SetIngredientAtoms(1, 2, true);
  ASSERT_TRUE(mixture.IsMixture());
  SetLineTargetLookup([&mixture] { return &mixture; });
  win::ScriptedMessageBox messages;
  std::string caption;
  OnNextModal([&caption](QDialog& dialog) {
    caption = dialog.windowTitle().toStdString();
    dialog.reject();
  });
  EXPECT_EQ(PlotVelocityAfterReaction(nullptr), nullptr);
  EXPECT_EQ(caption, "Choose a Plot Type ");
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "The target is composite!");
  EXPECT_EQ(OpenPlotWindowCount(), 0);
}
