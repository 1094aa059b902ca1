// The gate dialog driven headless: ordered limits, a kind read back into its radio and list,
// identical start and stop refused, and an absent gate.

#include "dialogs/montecarlo/GateDlg.h"

#include <gtest/gtest.h>

#include <memory>

#include "montecarlo/ParameterKinds.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/BlockMaterial.h"
#include "tests/separator/LineTestSupport.h"
#include "tests/support/DialogTesting.h"

namespace {

class GateDlgTest : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    drift_ = new TestOpticBlock(kBlockDrift, "D1");
    layer_ = new BLOCK_M(kBlockMaterial, "Si", 14, nullptr);
    layer_->SetName("M1", true);
    layer_->SetThicknessInUnit(100, kMgCm2AlongBeam);
    InitMCPlotParameter(gate_);
    gate_.mode = kGateAnd;
    InitTransPlotComponent(gate_.parameter, kKindX, drift_, layer_, layer_);
  }
  void TearDown() override {
    dialog_.reset();
    FreshLine::TearDown();
  }
  TGateDlg& Open() {
    dialog_ = std::make_unique<TGateDlg>(nullptr, gate_);
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }

  o_gate gate_;
  TestOpticBlock* drift_ = nullptr;
  BLOCK_M* layer_ = nullptr;
  win::ScriptedMessageBox messages_;
  std::unique_ptr<TGateDlg> dialog_;
};

TEST_F(GateDlgTest, LimitsAreStoredInOrder) {
  TGateDlg& d = Open();
  Type(d.v1, "5");
  Type(d.v2, "-3");
  d.CmOk();
  EXPECT_EQ(gate_.min, -3.0);
  EXPECT_EQ(gate_.max, 5.0);
  EXPECT_EQ(gate_.mode, kGateAnd);
  EXPECT_EQ(gate_.parameter.block, drift_);
}

TEST_F(GateDlgTest, IonChargeOpensOnTheIonParameterRadio) {
  gate_.parameter.kind = kKindCharge;
  TGateDlg& d = Open();
  EXPECT_EQ(d.kindRadios[kMcIonRadio]->GetCheck(), BF_CHECKED);
  EXPECT_EQ(d.ionList->GetText(), "q  (ion charge)");
  EXPECT_TRUE(d.ionList->IsWindowEnabled());
  EXPECT_FALSE(d.velocityList->IsWindowEnabled());
  EXPECT_FALSE(d.kindRadios[kKindLength]->IsWindowEnabled());
  EXPECT_FALSE(d.kindRadios[kKindDepth]->IsWindowEnabled());
}

TEST_F(GateDlgTest, OneBlockAsStartAndStopIsRefused) {
  for (int kind : {kKindTimeOfFlight, kKindPathLength}) {
    SCOPED_TRACE(kind);
    messages_.Clear();
    TGateDlg& d = Open();
    Click(d.kindRadios[static_cast<std::size_t>(kind)]);
    EXPECT_TRUE(d.startList->IsWindowVisible());
    EXPECT_FALSE(d.blockList->IsWindowVisible());
    d.CmOk();
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text, "START and STOP\nare identical blocks!");
    EXPECT_EQ(gate_.parameter.kind, kKindX);  // the caller's gate unchanged
  }
}

TEST_F(GateDlgTest, AbsentDisablesEveryParameterAndStoresModeZero) {
  TGateDlg& d = Open();
  Click(d.modeRadios[0]);
  for (TRadioButton* r : d.kindRadios) EXPECT_FALSE(r->IsWindowEnabled());
  EXPECT_FALSE(d.blockList->IsWindowEnabled());
  EXPECT_FALSE(d.v1->IsWindowEnabled());
  d.CmOk();
  EXPECT_EQ(gate_.mode, kGateOff);
}

}  // namespace
