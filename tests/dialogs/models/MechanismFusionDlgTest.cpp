// The fusion-evaporation settings dialog driven headless on a line with a target block: the
// vanishing-model rule, the floors of the cells, Cancel after edits, OK and its notifications,
// the two variants, the read-outs and the heavy-nucleus warning.

#include <gtest/gtest.h>

#include <ostream>
#include <QAbstractButton>
#include <QDialog>

#include "dialogs/models/CSfileDlg.h"
#include "dialogs/models/MechanismFusionDlg.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/Globals.h"
#include "physics/reactions/TwoBodyReaction.h"
#include "platform/owl/StyledLinesWindows.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/MainWindowCommands.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"
#include "tests/models/CascadeTestSupport.h"
#include "tests/support/WindowSightings.h"

namespace {

// The ten keys of the "Fusion" section, compared as one record.
auto FusionFields() {
  // make_tuple copies the values, so a result kept in a variable is a snapshot that later edits do
  // not touch; a tuple of references would compare equal to itself whatever happened. A new key of
  // the section has to be added here, or the Cancel test does not notice when it is not restored.
  const MechanismOptionsRecord& m = MechanismOptions;
  return std::make_tuple(m.barrierShape, m.barrierCurvature, m.compoundFormationProbability,
                         m.fissionBarrierVanishing, m.barrierVanishMode, m.nuclearPotential, m.woodsSaxonDepth,
                         m.woodsSaxonRadius, m.woodsSaxonDiffuseness, m.fusionDiffuseness);
}

// Adds the dialog and its recorded notifications to a line that has a target block. The reaction
// is not an argument of the dialog: it comes from the global projectile and the target's material,
// which SetReaction fills before Open.
class MechanismFusionDlgTest : public PrefragmentTest {
 protected:
  void SetUp() override {
    PrefragmentTest::SetUp();
    ResetMechanismOptions();
    ResetMakeDefaultMask();
  }
  // Taken down from the top: first the dialog, then the plot windows, then the options, and last
  // the line and application of the base class, which the earlier ones may still use.
  void TearDown() override {
    dialog_.reset();
    CloseOpenPlotWindows();  // before the application object goes
    ResetMechanismOptions();
    ResetMakeDefaultMask();
    PrefragmentTest::TearDown();
  }

  // projectile (Z, N) at E [MeV/u] on the element targetZ.
  void SetReaction(int Zp, int Np, double E, int targetZ) {
    // The usual call SetReaction(20, 28, 5, 82) is 48Ca (20 + 28 nucleons) at 5 MeV/u on lead; the
    // compound then has Z = 20 + 82 = 102. Only ingredient 0 of the target is set.
    GlobalProjectile.SetNuclide(Zp, Np, Zp);
    GlobalProjectile.SetEnergy(E);
    BlockLine.target->GetMaterial().SetIngredientZ(0, targetZ, true);
  }

  // Each call replaces the dialog in dialog_, so references from an earlier call are no longer
  // valid. The options and the reaction have to be set before it, since the dialog reads them
  // while opening.
  TMechanismFusionDlg& Open(int variant = kFusionResidues) {
    dialog_ = std::make_unique<TMechanismFusionDlg>(nullptr, variant,
                                                    SettingsNotifier([this](int id) { sent_.push_back(id); }));
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }

  // Takes the message boxes in place of the screen: a headless run is not held up by them, and the
  // tests can read their texts.
  win::ScriptedMessageBox messages_;
  std::vector<int> sent_;
  std::unique_ptr<TMechanismFusionDlg> dialog_;
};

TEST_F(MechanismFusionDlgTest, CompoundWithoutBarfitLimitUsesFisRotAndKeepsBarfitDisabled) {
  SetReaction(6, 6, 10, 4);  // 12C + Be: a compound of Z = 10, outside the Barfit fit
  // Mode 0 is Barfit, which gives no limit for this compound (its limit is 0). Opening the dialog
  // must therefore move the option itself to mode 1, FisRot.
  MechanismOptions.barrierVanishMode = 0;
  TMechanismFusionDlg& d = Open();
  EXPECT_EQ(d.VanishingLimits().barfit, 0);
  EXPECT_EQ(MechanismOptions.barrierVanishMode, 1);
  EXPECT_EQ(d.vanishRadios[1]->GetCheck(), BF_CHECKED);
  EXPECT_FALSE(d.vanishRadios[0]->IsWindowEnabled());
  d.vanishingBox->Button()->click();  // off
  EXPECT_EQ(MechanismOptions.fissionBarrierVanishing, 0);
  EXPECT_FALSE(d.vanishRadios[1]->IsWindowEnabled());
  // With vanishing off the read-out shows a dash, but ChosenVanishingL still answers the FisRot
  // limit, so code that uses it as the upper end of L keeps a usable number.
  EXPECT_EQ(d.vanishingText->GetText(), "-");
  EXPECT_EQ(d.ChosenVanishingL(), d.VanishingLimits().fisRot);
  d.vanishingBox->Button()->click();  // on again
  EXPECT_TRUE(d.vanishRadios[1]->IsWindowEnabled());
  // Switching the box on must not simply enable both radios: Barfit still has no limit for this
  // compound and stays disabled.
  EXPECT_FALSE(d.vanishRadios[0]->IsWindowEnabled());
  EXPECT_EQ(d.vanishingText->GetText(), std::to_string(d.VanishingLimits().fisRot));
}

TEST_F(MechanismFusionDlgTest, EmptyCellsStoreTheirFloors) {
  SetReaction(20, 28, 5, 82);
  TMechanismFusionDlg& d = Open();
  // Setting the text works like typing: the value reaches the options at once, without OK. An
  // empty cell is stored as its floor, which is 0 for the Woods-Saxon depth and 0.01 for the other
  // four.
  d.hOmegaEdit->SetText("");
  for (TEdit* edit : d.woodsSaxonEdits) edit->SetText("");
  d.diffusenessEdit->SetText("");
  const MechanismOptionsRecord& m = MechanismOptions;
  EXPECT_DOUBLE_EQ(m.barrierCurvature, 0.01);
  EXPECT_DOUBLE_EQ(m.woodsSaxonDepth, 0);
  EXPECT_DOUBLE_EQ(m.woodsSaxonRadius, 0.01);
  EXPECT_DOUBLE_EQ(m.woodsSaxonDiffuseness, 0.01);
  EXPECT_DOUBLE_EQ(m.fusionDiffuseness, 0.01);
}

TEST_F(MechanismFusionDlgTest, CancelAfterEditsAndClicksRestoresTheSectionAndSendsNothing) {
  SetReaction(20, 28, 5, 82);
  // Taken before Open, because opening may itself change an option, as the vanishing mode in the
  // first test. Cancel has to lead back to the state before the dialog.
  const auto before = FusionFields();
  TMechanismFusionDlg& d = Open();
  d.shapeRadios[0]->Button()->click();
  d.potentialRadios[0]->Button()->click();
  d.compoundFormationBox->Button()->click();
  d.vanishingBox->Button()->click();
  d.hOmegaEdit->SetText("4.5");
  d.diffusenessEdit->SetText("2");
  EXPECT_EQ(MechanismOptions.barrierShape, 0);
  EXPECT_EQ(MechanismOptions.nuclearPotential, 0);
  // Shows that the edits did reach the options; without it the comparison after Cancel would also
  // pass if nothing had ever been written.
  EXPECT_NE(FusionFields(), before);
  d.EvCommand(win::IDCANCEL);
  EXPECT_EQ(d.Dialog()->result(), win::IDCANCEL);
  EXPECT_EQ(FusionFields(), before);
  EXPECT_TRUE(sent_.empty());
}

TEST_F(MechanismFusionDlgTest, OkKeepsTheEditsMarksTheSectionAndNotifiesInOrder) {
  SetReaction(20, 28, 5, 82);
  TMechanismFusionDlg& d = Open();
  d.shapeRadios[0]->Button()->click();
  // Shape 0 does not use the curvature, and potential 0 (Bass) does not use the Woods-Saxon
  // values, so their cells are closed to editing.
  EXPECT_FALSE(d.hOmegaEdit->IsWindowEnabled());
  d.potentialRadios[0]->Button()->click();
  for (TEdit* edit : d.woodsSaxonEdits) EXPECT_FALSE(edit->IsWindowEnabled());
  d.makeDefaultBox->Check();
  d.EvCommand(win::IDOK);
  EXPECT_EQ(d.Dialog()->result(), win::IDOK);
  EXPECT_EQ(MechanismOptions.barrierShape, 0);
  EXPECT_EQ(MechanismOptions.nuclearPotential, 0);
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultFusion));
  // The order is part of the check: the calculations are cleared before the change of mechanism is
  // announced, so a receiver that recalculates on the second finds no old results.
  EXPECT_EQ(sent_, (std::vector<int>{kCmClearModelCalculations, kCmMechanismChanged}));
}

// One row per variant of the dialog. fissionProperties tells whether the button of that name is
// visible, and secondPartner is the text expected on the second partner button.
struct VariantCase {
  int variant;
  const char* caption;
  bool fissionProperties;
  const char* secondPartner;
};
// Printed by its case, not by its bytes (padding included).
void PrintTo(const VariantCase& c, std::ostream* out) { *out << c.caption; }

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in Test a second time.
class MechanismFusionVariantTest : public MechanismFusionDlgTest, public testing::WithParamInterface<VariantCase> {};

TEST_P(MechanismFusionVariantTest, CaptionFissionPropertiesAndSecondPartnerButton) {
  SetReaction(20, 28, 5, 82);
  const VariantCase& c = GetParam();
  TMechanismFusionDlg& d = Open(c.variant);
  EXPECT_EQ(d.Dialog()->windowTitle().toStdString(), c.caption);
  EXPECT_EQ(d.fissionPropertiesButton->IsWindowVisible(), c.fissionProperties);
  EXPECT_EQ(d.partnerSecondButton->GetText(), c.secondPartner);
  EXPECT_EQ(d.vanishRadios[0]->GetText(), "Barfit");
  EXPECT_EQ(d.vanishRadios[1]->GetText(), "FisRot");
}

INSTANTIATE_TEST_SUITE_P(Variants, MechanismFusionVariantTest,
                         testing::Values(VariantCase{kFusionResidues, "Fusion -> Residues", false, "Evaporation"},
                                         VariantCase{kFusionFission, "Fusion -> Fission", true, "Fission"}));

TEST_F(MechanismFusionDlgTest, ReadoutsFollowTheReactionAndThePotential) {
  SetReaction(20, 28, 5, 82);
  TMechanismFusionDlg& d = Open();
  ReactionNew& r = d.Reaction();
  // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
  // mass number 48 is 20 + 28.
  EXPECT_EQ(d.ReactionLine().rfind("48Ca(5.0 MeV/u) + ", 0), 0u) << d.ReactionLine();
  EXPECT_NE(d.ReactionLine().find("* (Ex="), std::string::npos);
  EXPECT_EQ(d.criticalText->GetText(), std::to_string(r.lCritical));
  EXPECT_EQ(d.directText->GetText(), std::to_string(r.lContact));
  d.potentialRadios[0]->Button()->click();  // Bass: the reaction's angular momenta again
  // r refers to the reaction and is not a copy, so these lines compare with its values after the
  // change of potential, not with those read at the opening.
  EXPECT_EQ(d.criticalText->GetText(), std::to_string(r.lCritical));
  EXPECT_EQ(d.CriticalL(), r.lCritical);
  EXPECT_GT(d.DirectLAA(), 0);
}

TEST_F(MechanismFusionDlgTest, WarningForHeavyCompoundWithScaledDownBarrier) {
  SetReaction(20, 28, 5, 82);  // compound Z = 102
  MechanismOptions.fissionBarrierMode = 1;
  // A factor of 1.0 brings the warning for Z = 102 and 1.2 does not. Each factor is set before its
  // own Open, which builds a new dialog.
  MechanismOptions.fissionBarrierFactor = 1.0;
  EXPECT_TRUE(Open().warningPicture->IsWindowVisible());
  MechanismOptions.fissionBarrierFactor = 1.2;
  EXPECT_FALSE(Open().warningPicture->IsWindowVisible());
}

TEST_F(MechanismFusionDlgTest, FusionInformationGoesToTheOpenerAndMissingWindowsSaySo) {
  SetReaction(20, 28, 5, 82);
  TMechanismFusionDlg& d = Open();
  d.EvCommand(IDC_FUS_INFORMATION);
  EXPECT_EQ(sent_, std::vector<int>{kCmFusionInformation});
  // No runner is installed and no partner site set, so each of the two commands ends in one
  // message; they are checked in the order of the commands.
  d.EvCommand(IDC_FUS_CHARACTERISTICS);
  d.EvCommand(IDC_FUS_PARTNER_FUSION);  // no partner site set
  ASSERT_EQ(messages_.Messages().size(), 2u);
  EXPECT_NE(messages_.Messages()[0].text.find("opens only in the application"), std::string::npos);
  EXPECT_EQ(messages_.Messages()[1].text.rfind("\"Partner site\" is not set up yet.", 0), 0u);
}

TEST_F(MechanismFusionDlgTest, ReactionCharacteristicsOpenThroughTheInstalledRunner) {
  SetReaction(20, 28, 5, 82);
  TMechanismFusionDlg& d = Open();
  TWindow* openedOver = nullptr;
  // The runner is held globally and refers to a local variable, so it has to be taken out again
  // before the test ends.
  SetReactionCharacteristicsRunner([&openedOver](TWindow* parent) { openedOver = parent; });
  d.EvCommand(IDC_FUS_CHARACTERISTICS);
  SetReactionCharacteristicsRunner(nullptr);
  // The dialog passes itself as parent, so that the opened window belongs to it.
  EXPECT_EQ(openedOver, &d);
  EXPECT_TRUE(messages_.Messages().empty());
}

// Diverts the text window of the details to two members and replaces the first step of the cascade
// by fixed shares, so the tests can see what would be shown and count how often the channels are
// computed.
class FusionDetailsWindowTest : public MechanismFusionDlgTest {
 protected:
  void SetUp() override {
    MechanismFusionDlgTest::SetUp();
    // The opener replaced here is kept and put back in TearDown, because the installed one
    // captures this fixture and would dangle after the test.
    previous_ = SetStyledLinesWindowOpener(
        [this](TWindow*, const std::string& caption, const std::vector<std::string>& lines) {
          caption_ = caption;
          lines_ = lines;
        });
    SetReaction(20, 28, 5, 82);
  }
  void TearDown() override {
    SetStyledLinesWindowOpener(previous_);
    // The Esc poller and the stop flag are global as well: a test that simulates Esc would
    // otherwise stop the calculations of the tests after it.
    win::SetEscapeKeyPoller({});
    StopRequested = false;
    MechanismFusionDlgTest::TearDown();
  }
  // The three shares add up to 1 (0.2 + 0.7 + 0.1) and do not depend on the argument. steps_ grows
  // by one per call, which makes it a measure of the work done.
  TMechanismFusionDlg& OpenWithFirstStep() {
    TMechanismFusionDlg& d = Open(kFusionFission);
    d.SetFirstStep([this](int) {
      ++steps_;
      return FirstStepShares{0.2, 0.7, 0.1};
    });
    return d;
  }

  StyledLinesWindowOpener previous_;
  std::string caption_;
  std::vector<std::string> lines_;
  int steps_ = 0;
};

TEST_F(FusionDetailsWindowTest, DetailsOpenOnTheChannelsComputedOnce) {
  TMechanismFusionDlg& d = OpenWithFirstStep();
  d.EvCommand(IDC_FUS_DETAILS);
  EXPECT_EQ(caption_, "Fusion Details");
  // An ASSERT, since the next lines read entries 1 and 5 and must not run on a shorter list.
  ASSERT_GT(lines_.size(), 40u);
  EXPECT_EQ(lines_[1], "_+" + d.ReactionLine());
  EXPECT_EQ(lines_[5], "_- Fusion -> Fission");
  // One step is made per angular momentum from L = 0. Up to lastL that is lastL + 1 steps, but no
  // more than the chosen vanishing L: with lastL = 60 and a vanishing L of 50 it would be 50.
  EXPECT_EQ(steps_, std::min(d.ChosenVanishingL(), d.Channels().lastL + 1));
  const int firstRun = steps_;
  d.EvCommand(IDC_FUS_DETAILS);  // the channels are kept
  EXPECT_EQ(steps_, firstRun);
  EXPECT_FALSE(d.ChannelsDirty());
}

TEST_F(FusionDetailsWindowTest, EscDuringTheChannelsShowsNothing) {
  TMechanismFusionDlg& d = OpenWithFirstStep();
  // The poller answers yes each time it is asked, so the calculation ends at its first look at the
  // key.
  win::SetEscapeKeyPoller([] { return true; });
  d.EvCommand(IDC_FUS_DETAILS);
  EXPECT_TRUE(caption_.empty());
  EXPECT_TRUE(d.Channels().Empty());
  // A stopped calculation answers an empty optional, which a caller can tell from a result; no
  // partly filled channels are kept either.
  EXPECT_FALSE(d.ComputePartialCrossSections(false).has_value());
}

// Each plot is a window of the dialog (it stays above it and closes with it).
TEST_F(FusionDetailsWindowTest, EveryPlotButtonOpensItsWindow) {
  TMechanismFusionDlg& d = OpenWithFirstStep();
  // In the same order as the button ids below, since the opened titles are compared as a sequence.
  const std::vector<std::string> titles = {"Partial cross sections",
                                           "Potential energy plot",
                                           "Probabilities as f (L)",
                                           "Barrier amplitude and position as f(L)",
                                           "Fusion Cross Section from Bass",
                                           "2D Potential plots as f(R,L) & df(R,L)/dR"};
  for (int id : {IDC_FUS_PARTIAL_CS, IDC_FUS_POTENTIALS_PLOT, IDC_FUS_PROBABILITIES_PLOT, IDC_FUS_BARRIER_PLOT,
                 IDC_FUS_BASS_PLOT, IDC_FUS_MAP_PLOT})
    d.EvCommand(id);
  std::vector<std::string> opened;
  for (const TGraph* plot : ChildWindowsOf<TGraph>(d)) opened.push_back(plot->titleCopy);
  EXPECT_EQ(opened, titles);
  EXPECT_EQ(OpenPlotWindowCount(), 0) << "none kept with the plots of the menus";
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_GT(steps_, 0);  // the probabilities and partial cross sections computed the channels once
}

}  // namespace
