// The cluster radioactivity calculator: residue, decay energy and barrier, the L = 0 half-life
// with the chosen code, the excitation energy, the pictures, the cluster chosen and the
// settings put back by Quit.

#include "dialogs/nuclides/decay/ClusterRADlg.h"

#include <cmath>
#include <cstdlib>

#include "models/ClusterDecayReferences.h"
#include "models/DecayWidths.h"
#include "models/NuclideCodeTables.h"
#include "physics/MassTables.h"
#include "physics/reactions/ReactionCrossSections.h"
#include "platform/owl/ListWindow.h"
#include "tests/dialogs/nuclides/decay/DecayDialogFixture.h"

namespace {

using ClusterRADialog = DecayDialogTest;

// Opens the cluster decay calculator on a parent given as Z and N, works its controls, and
// compares the numbers shown with values computed here from the mass tables, the Coulomb barrier
// and the decay widths. Two globals tie the parts together: MechanismOptions.decayModels holds the
// cluster, radius and code, and a new code arrives there while the dialog is still open;
// DecayWidthByL receives the result of a width calculation, so it must be read straight after the
// call it belongs to.
constexpr int kRa222[] = {88, 134};

TEST_F(ClusterRADialog, CarbonTwelveFromRadium222WithTheDefaults) {
  auto d = Open<TClusterRADlg>(kRa222[0], kRa222[1]);
  EXPECT_EQ(Text(*d, IDC_CLUSTER_RADIUS), "1.02");
  EXPECT_EQ(d->ControlById<TRadioButton>(IDC_CLUSTER_CODE_PROTON)->GetCheck(), BF_CHECKED);
  EXPECT_EQ(Text(*d, IDC_CLUSTER_NAME), Celement(6, 6).GetName(0));
  EXPECT_EQ(Text(*d, IDC_CLUSTER_RESIDUE), Celement(82, 128).GetName(0));
  const double Q = CurrentMassExcess(88, 134) - CurrentMassExcess(6, 6) - CurrentMassExcess(82, 128);
  EXPECT_NEAR(Number(*d, IDC_CLUSTER_Q), Q, 0.005);
  const double barrier = CoulombBarrier(Celement(6, 6), Celement(82, 128));
  EXPECT_NEAR(Number(*d, IDC_CLUSTER_Q_OVER_BARRIER), Q - barrier, 0.006);
  ASSERT_TRUE(Shown(*d, IDC_CLUSTER_LOG_HALFLIFE));
  // Repeats the dialog's calculation for 12C leaving 210Pb and puts the widths in DecayWidthByL;
  // the half-life goes as the inverse of the width, so a width ten times larger lowers the
  // logarithm by 1.
  ProtonFWidths(12, 6, 210, 82, 0, 1.02, Q);
  EXPECT_NEAR(Number(*d, IDC_CLUSTER_LOG_HALFLIFE), std::log10(4.575e-22 / DecayWidthByL[0]), 0.006);
  // The decay has energy to spare but stays under the barrier, the case in which the half-life is
  // shown instead of a picture.
  EXPECT_FALSE(Shown(*d, IDC_DECAY_BOUND_PICTURE) || Shown(*d, IDC_DECAY_UNBOUND_PICTURE));
}

TEST_F(ClusterRADialog, ClusterHeavierThanTheParentIsWrong) {
  // 10Be has four protons and 12C needs six, so the residue would have Z = -2.
  auto d = Open<TClusterRADlg>(4, 6);
  EXPECT_EQ(Text(*d, IDC_CLUSTER_RESIDUE), "wrong");
  EXPECT_EQ(Text(*d, IDC_CLUSTER_Q), " ");
  EXPECT_FALSE(Shown(*d, IDC_CLUSTER_LOG_HALFLIFE));
  EXPECT_TRUE(Shown(*d, IDC_DECAY_UNBOUND_PICTURE));
}

TEST_F(ClusterRADialog, ExcitationRaisesQAndShortensTheHalfLife) {
  auto d = Open<TClusterRADlg>(kRa222[0], kRa222[1]);
  const double Q = Number(*d, IDC_CLUSTER_Q);
  const double logT = Number(*d, IDC_CLUSTER_LOG_HALFLIFE);
  Type(d->ControlById<TEdit>(IDC_CLUSTER_EXCITATION), "2.5");
  // Two numbers rounded to two decimals are compared, each off by up to 0.005, hence a tolerance
  // just above 0.01.
  EXPECT_NEAR(Number(*d, IDC_CLUSTER_Q), Q + 2.5, 0.011);
  EXPECT_LT(Number(*d, IDC_CLUSTER_LOG_HALFLIFE), logT);
}

TEST_F(ClusterRADialog, BoundAndUnboundHideTheHalfLife) {
  auto bound = Open<TClusterRADlg>(26, 30);  // 56Fe -> 12C + 44Ca needs energy
  EXPECT_LT(Number(*bound, IDC_CLUSTER_Q), 0);
  EXPECT_TRUE(Shown(*bound, IDC_DECAY_BOUND_PICTURE));
  EXPECT_FALSE(Shown(*bound, IDC_CLUSTER_LOG_HALFLIFE));
  // Raise the parent's mass excess until 12C leaves above the barrier.
  GlobalMass->Table(kActiveMassTable).Set(222, 88, CurrentMassExcess(88, 134) + 80.0, 0.001);
  // Opened only after the table was changed; raising the parent alone adds the full 80 to Q.
  auto unbound = Open<TClusterRADlg>(kRa222[0], kRa222[1]);
  EXPECT_GT(Number(*unbound, IDC_CLUSTER_Q_OVER_BARRIER), 0);
  EXPECT_TRUE(Shown(*unbound, IDC_DECAY_UNBOUND_PICTURE));
  EXPECT_FALSE(Shown(*unbound, IDC_CLUSTER_LOG_HALFLIFE));
}

TEST_F(ClusterRADialog, QuitPutsTheClusterSettingsBackAndOkKeepsThem) {
  SetIsoTableCode(Celement(6, 8), 3);
  for (const bool ok : {false, true}) {
    // Both passes must start from 12C, 1.02 and code 1, whatever the pass before left in the
    // settings.
    ResetMechanismOptions();
    auto d = Open<TClusterRADlg>(kRa222[0], kRa222[1]);
    OnNextModal([](QDialog& dialog) {
      const auto cells = dialog.findChildren<QLineEdit*>();
      ASSERT_GE(cells.size(), 1);
      cells[0]->setText("14");  // the mass-number cell
      for (auto* button : dialog.findChildren<QAbstractButton*>())
        if (button->text() == "Ok") button->click();
    });
    d->CmChooseCluster();
    EXPECT_TRUE(d->GetCluster().IsNuclide(14, 6));
    // 14C takes 6 protons and 8 neutrons from 88 and 134, leaving 82 and 126.
    EXPECT_EQ(Text(*d, IDC_CLUSTER_RESIDUE), Celement(82, 126).GetName(0));
    Type(d->ControlById<TEdit>(IDC_CLUSTER_RADIUS), "1.1");
    Choose(*d, IDC_CLUSTER_CODE_TUNNEL);
    ok ? d->CmOk() : d->CmCancel();
    const auto& s = MechanismOptions.decayModels;
    EXPECT_EQ(s.clusterA, ok ? 14 : 12) << ok;
    EXPECT_EQ(s.clusterZ, 6);
    EXPECT_DOUBLE_EQ(s.clusterRadius, ok ? 1.1 : 1.02) << ok;
    EXPECT_EQ(s.clusterCode, ok ? 0 : 1) << ok;
  }
}

// The measured decays are listed with the radius that makes the chosen code reproduce each;
// choosing the other code gives the radii of that code.
TEST_F(ClusterRADialog, MeasuredDecaysShowTheRadiusOfTheChosenCode) {
  auto d = Open<TClusterRADlg>(kRa222[0], kRa222[1]);
  TListWindow& list = *d->GetMeasuredDecays();
  ASSERT_EQ(list.GetItemCount(), static_cast<int>(MeasuredClusterDecays().size()));
  const MeasuredClusterDecay& first = MeasuredClusterDecays()[0];
  EXPECT_EQ(list.GetItemText(0, 0), Celement(first.parentZ, first.parentA - first.parentZ).GetName(0));
  EXPECT_EQ(list.GetItemText(0, 1), Celement(first.clusterZ, first.clusterA - first.clusterZ).GetName(0));
  EXPECT_NEAR(std::atof(list.GetItemText(0, 2).c_str()), Log10PartialHalfLife(first), 0.006);
  const std::string protonF = list.GetItemText(0, 3);
  EXPECT_NEAR(std::atof(protonF.c_str()), ReproducingClusterRadius(first), 0.0006);
  Choose(*d, IDC_CLUSTER_CODE_TUNNEL);
  // ReproducingClusterRadius is given only the decay, so it takes the code from the settings; were
  // they not switched yet, the next line would compare with the radius of the old code.
  ASSERT_EQ(MechanismOptions.decayModels.clusterCode, 0);
  EXPECT_NEAR(std::atof(list.GetItemText(0, 3).c_str()), ReproducingClusterRadius(first), 0.0006);
  EXPECT_NE(list.GetItemText(0, 3), protonF) << "another code, another radius";
}

}  // namespace
