// The dialog of fragment production in material driven headless: corners, the two presets,
// the dimension enabling, what OK stores and sends.

#include <gtest/gtest.h>

#include "dialogs/models/SecondaryTargetDlg.h"
#include "physics/Globals.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/BlockMaterial.h"
#include "settings/MakeDefaultMask.h"
#include "tests/separator/LineTestSupport.h"
#include "transport/TransportSettings.h"

namespace {

// Drives a real dialog without a screen: buttons are pressed through EvCommand, and the controls,
// the SecTarget record and the commands collected in sent are read back. Open builds the dialog
// with two replaced callbacks, one that records the commands and one that answers each nucleus
// choice from the choices list. A test therefore prepares the line and the projectile first, calls
// Open, fills choices and only then presses a corner. SecTarget and the make-default bits are
// shared by all tests, so they are reset on both sides of each one.
class SecondaryTargetDlgTest : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    ResetTransportSettings();
    ResetMakeDefaultMask();
  }
  // The dialog goes first because its callbacks capture this fixture and it was opened on the line
  // that the base class takes down last.
  void TearDown() override {
    dialog_.reset();
    ResetTransportSettings();
    ResetMakeDefaultMask();
    FreshLine::TearDown();
  }

  TSecondaryTargetDlg& Open() {
    dialog_ = std::make_unique<TSecondaryTargetDlg>(nullptr, SettingsNotifier([this](int id) { sent.push_back(id); }));
    // Each corner choice takes the next scripted nucleus.
    dialog_->chooseNucleus = [this](TWindow*, Celement& nucleus) {
      // An empty list plays the user who cancels: false is returned and the nucleus stays
      // untouched.
      if (choices.empty()) return false;
      nucleus = choices.front();
      choices.erase(choices.begin());
      return true;
    };
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }
  // The order is lowest Z, highest Z, lowest N, highest N, the same as firstZ, secondZ, firstN,
  // secondN in the stored rectangle.
  std::vector<std::string> Bounds() const {
    std::vector<std::string> texts;
    for (const TStatic* bound : dialog_->bounds) texts.push_back(bound->GetText());
    return texts;
  }

  std::vector<Celement> choices;
  std::vector<int> sent;
  win::ScriptedMessageBox messages_;
  std::unique_ptr<TSecondaryTargetDlg> dialog_;
};

TEST_F(SecondaryTargetDlgTest, CornersInAnyOrderAreStoredSorted) {
  TSecondaryTargetDlg& d = Open();
  // The first corner is larger in both Z and N, so both pairs must be swapped: Z 50 and 20 become
  // 20 and 50, N 80 and 30 become 30 and 80.
  choices = {Celement(50, 80), Celement(20, 30)};
  d.EvCommand(IDC_SECTARGET_CORNER0);
  d.EvCommand(IDC_SECTARGET_CORNER0 + 1);
  EXPECT_EQ(Bounds(), (std::vector<std::string>{"20", "50", "30", "80"}));
  EXPECT_EQ(CurrentNucleus.GetZ(), 20) << "the current nucleus keeps the last corner chosen";
  d.EvCommand(win::IDOK);
  const DaughterRectangle& r = SecTarget.daughters;
  EXPECT_EQ((std::array<int, 4>{r.firstZ, r.secondZ, r.firstN, r.secondN}), (std::array<int, 4>{20, 50, 30, 80}));
}

TEST_F(SecondaryTargetDlgTest, CancelledCornerChoiceKeepsTheCorner) {
  TSecondaryTargetDlg& d = Open();
  // No choice is scripted, so the chooser returns false and the starting range of Z 1 to 100 and N
  // 0 to 200 must remain.
  d.EvCommand(IDC_SECTARGET_CORNER0);
  EXPECT_EQ(Bounds(), (std::vector<std::string>{"1", "100", "0", "200"}));
}

TEST_F(SecondaryTargetDlgTest, AccurateTakesTheProjectileFastKeepsTheCorners) {
  GlobalProjectile.SetNuclide(20, 28, 20);
  TSecondaryTargetDlg& d = Open();
  d.SetAllFast();
  EXPECT_EQ(d.points8->GetCheck(), BF_CHECKED);
  EXPECT_EQ(d.tertiaryNo->GetCheck(), BF_CHECKED);
  EXPECT_EQ(d.methodRadios[1]->GetCheck(), BF_CHECKED);
  EXPECT_EQ(Bounds(), (std::vector<std::string>{"1", "100", "0", "200"}));
  // Only the upper corner moves, from Z 100, N 200 to the projectile's Z 20, N 28. Running this
  // after the fast preset also shows that the radio checked there is cleared again.
  d.SetAllAccurate();
  EXPECT_EQ(Bounds(), (std::vector<std::string>{"1", "20", "0", "28"}));
  EXPECT_EQ(d.points16->GetCheck(), BF_CHECKED);
  EXPECT_EQ(d.methodRadios[0]->GetCheck(), BF_CHECKED);
  EXPECT_EQ(d.methodRadios[1]->GetCheck(), BF_UNCHECKED);
}

TEST_F(SecondaryTargetDlgTest, GaussianDisablesTheDimensionWhichIsStillStored) {
  TSecondaryTargetDlg& d = Open();
  d.points8->Check();
  d.points16->Uncheck();
  d.methodRadios[0]->Uncheck();
  d.methodRadios[1]->Check();
  // EvCommand only delivers the notification, so the radios are set by hand before it, as a click
  // would leave them.
  d.EvCommand(IDC_SECTARGET_METHOD0 + 1);
  EXPECT_FALSE(d.points16->IsWindowEnabled());
  EXPECT_FALSE(d.points8->IsWindowEnabled());
  // Text that is no number does not stop OK: it is stored as threshold 0, not as the 1e-5 the
  // dialog opens with.
  d.thresholdEdit->SetText("abc");
  d.EvCommand(win::IDOK);
  EXPECT_EQ(SecTarget.pointCount, 8);
  EXPECT_EQ(SecTarget.method, 1);
  EXPECT_EQ(SecTarget.threshold, 0.0);
}

TEST_F(SecondaryTargetDlgTest, NoProductionTargetNoStatisticsAndNoCommand) {
  TSecondaryTargetDlg& d = Open();
  EXPECT_EQ(d.thresholdEdit->GetText(), "1e-5");
  EXPECT_FALSE(d.statisticsButton->IsWindowEnabled());
  d.makeDefaultBox->Check();
  d.EvCommand(win::IDOK);
  // Without a production target OK notifies nobody, yet the make-default choice is still recorded.
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultSecondaryTarget));
}

TEST_F(SecondaryTargetDlgTest, ProductionTargetBehindTheStripperSendsBothCommands) {
  // The block is handed to no one here, so its construction alone must place it in the line. It
  // has to exist before Open, as the statistics button is already expected to be enabled right
  // after creation.
  auto* wedge = new BLOCK_M(kBlockMaterial, nullptr, 4, nullptr);
  wedge->SetThicknessInUnit(100, kMicron);
  wedge->SetProductionTarget(true);
  TSecondaryTargetDlg& d = Open();
  EXPECT_TRUE(d.statisticsButton->IsWindowEnabled());
  d.EvCommand(win::IDOK);
  // Comparing the whole vector fixes the order too: the mechanism command comes before the setup
  // command, each sent once.
  EXPECT_EQ(sent, (std::vector<int>{kCmMechanismChanged, kCmSetupChanged}));
}

TEST_F(SecondaryTargetDlgTest, StatisticsButtonRunsTheInstalledWindow) {
  TSecondaryTargetDlg& d = Open();
  d.ShowStatistics();
  ASSERT_EQ(messages_.Messages().size(), 1u) << "none installed: not available";
  TWindow* ranOver = nullptr;
  SetSecondaryTargetStatisticsRunner([&ranOver](TWindow* owner) { ranOver = owner; });
  d.EvCommand(IDC_SECTARGET_STATISTICS);
  // The runner is global and holds a reference to the local ranOver, so it must be removed before
  // this test returns.
  SetSecondaryTargetStatisticsRunner({});
  EXPECT_EQ(ranOver, &d);
  // The count is still 1 from the first call, so the second press ran the window without a
  // message.
  EXPECT_EQ(messages_.Messages().size(), 1u);
}

}  // namespace
