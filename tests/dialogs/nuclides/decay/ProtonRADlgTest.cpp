// The proton radioactivity calculator: the channel states and their pictures, the width table,
// the final result, the settings typed or chosen live and put back by Quit.

#include "dialogs/nuclides/decay/ProtonRADlg.h"

#include <QLabel>

#include "models/DecayWidths.h"
#include "physics/MassTables.h"
#include "tests/dialogs/nuclides/decay/DecayDialogFixture.h"

namespace {

using ProtonRADialog = DecayDialogTest;

constexpr int kLu151[] = {71, 80};  // proton emitter: Sp -1.24 MeV, below the barrier; S2p > 0

bool AnyWidthShown(const TDialog& d, int firstId) {
  for (int L = 0; L < kProtonWidthRows; ++L)
    if (d.GetControl(firstId + L)->IsWindowVisible()) return true;
  return false;
}

TEST_F(ProtonRADialog, ProtonBoundNucleusShowsOnlyTheBoundPictures) {
  auto d = Open<TProtonRADlg>(82, 126);
  for (int id : {IDC_PROTON_1P_WIDTH, IDC_PROTON_1P_HALFLIFE, IDC_PROTON_2P_WIDTH, IDC_PROTON_2P_HALFLIFE})
    EXPECT_FALSE(AnyWidthShown(*d, id)) << id;
  EXPECT_TRUE(Shown(*d, IDC_PROTON_1P_BOUND));
  EXPECT_TRUE(Shown(*d, IDC_PROTON_2P_BOUND));
  EXPECT_FALSE(Shown(*d, IDC_PROTON_1P_UNBOUND) || Shown(*d, IDC_PROTON_2P_UNBOUND));
  EXPECT_EQ(Text(*d, IDC_PROTON_RESULT), "xp-bound");
  EXPECT_FALSE(Shown(*d, IDC_PROTON_RESULT_UNIT));
}

TEST_F(ProtonRADialog, EmitterShowsTheOneProtonTableAndItsHalfLife) {
  auto d = Open<TProtonRADlg>(kLu151[0], kLu151[1]);
  EXPECT_NEAR(Number(*d, IDC_PROTON_FIRST_SEPARATION), -1.24, 0.01);
  EXPECT_TRUE(AnyWidthShown(*d, IDC_PROTON_1P_WIDTH));
  EXPECT_FALSE(AnyWidthShown(*d, IDC_PROTON_2P_WIDTH));
  EXPECT_TRUE(Shown(*d, IDC_PROTON_2P_BOUND));
  EXPECT_EQ(Text(*d, IDC_PROTON_ORBITAL_L), "5");  // h11/2
  // Each half-life is hbar ln 2 over its width (both shown to two digits); higher L leaves
  // more slowly.
  for (int L = 0; L < kProtonWidthRows; ++L)
    EXPECT_NEAR(Number(*d, IDC_PROTON_1P_HALFLIFE + L) * Number(*d, IDC_PROTON_1P_WIDTH + L), 4.575e-22, 0.5e-22) << L;
  EXPECT_LT(Number(*d, IDC_PROTON_1P_HALFLIFE), Number(*d, IDC_PROTON_1P_HALFLIFE + 3));
  EXPECT_GT(Number(*d, IDC_PROTON_RESULT), 0);
  EXPECT_TRUE(Shown(*d, IDC_PROTON_RESULT_UNIT));
}

TEST_F(ProtonRADialog, OneProtonAboveTheBarrierIsUnbound) {
  // Sp = -15 MeV, far above the 11 MeV barrier of a proton on 150Yb.
  double error = 0.0;
  const double daughter = GlobalMass->GetFromTable(150, 70, error, kActiveMassTable);
  GlobalMass->Table(kActiveMassTable).Set(151, 71, daughter + 7.2889705 + 15.0, 0.001);
  auto d = Open<TProtonRADlg>(kLu151[0], kLu151[1]);
  EXPECT_TRUE(Shown(*d, IDC_PROTON_1P_UNBOUND));
  EXPECT_FALSE(AnyWidthShown(*d, IDC_PROTON_1P_WIDTH));
  EXPECT_EQ(Text(*d, IDC_PROTON_RESULT), "xp-unbound");
}

TEST_F(ProtonRADialog, RadiusRecomputesAtEachKeystroke) {
  auto d = Open<TProtonRADlg>(kLu151[0], kLu151[1]);
  const auto widthAt = [](double r0) {
    ProtonEmissionWidths(150, 70, 1, 1, 3, r0, 1.241);
    return DecayWidthByL[0];
  };
  auto* radius = d->ControlById<TEdit>(IDC_PROTON_RADIUS);
  Type(radius, "1.");
  EXPECT_DOUBLE_EQ(MechanismOptions.decayModels.protonRadius, 1.0);
  const double atOne = Number(*d, IDC_PROTON_1P_WIDTH);
  Type(radius, "1.2");
  EXPECT_DOUBLE_EQ(MechanismOptions.decayModels.protonRadius, 1.2);
  const double atOneTwo = Number(*d, IDC_PROTON_1P_WIDTH);
  EXPECT_GT(atOneTwo, atOne);  // a wider nucleus, a thinner barrier
  EXPECT_NEAR(atOneTwo / atOne, widthAt(1.2) / widthAt(1.0), 0.1 * atOneTwo / atOne);
  // A radius of 0 gives no width: the cells are blank, not the values shown before.
  Type(radius, "0");
  EXPECT_EQ(Text(*d, IDC_PROTON_1P_WIDTH), " ");
  EXPECT_EQ(Text(*d, IDC_PROTON_1P_HALFLIFE), " ");
}

TEST_F(ProtonRADialog, OnlyTwoProtonCaseKeepsTheWidthTable) {
  auto d = Open<TProtonRADlg>(kLu151[0], kLu151[1]);
  auto* use = d->ControlById<TComboBox>(IDC_PROTON_USE);
  use->SetSelIndex(2);
  d->EvCommand(IDC_PROTON_USE);
  EXPECT_EQ(MechanismOptions.decayModels.protonUse, 2);
  EXPECT_TRUE(AnyWidthShown(*d, IDC_PROTON_1P_WIDTH));
  EXPECT_NE(Text(*d, IDC_PROTON_1P_WIDTH), " ");
  EXPECT_EQ(Text(*d, IDC_PROTON_RESULT), "xp-bound");  // 151Lu emits no proton pair
}

TEST_F(ProtonRADialog, QuitPutsAllFiveSettingsBackAndOkKeepsThem) {
  for (const bool ok : {false, true}) {
    ResetMechanismOptions();
    const auto before = MechanismOptions.decayModels;
    auto d = Open<TProtonRADlg>(kLu151[0], kLu151[1]);
    Type(d->ControlById<TEdit>(IDC_PROTON_RADIUS), "1.3");
    Choose(*d, IDC_PROTON_CODE_TUNNEL);
    d->ControlById<TComboBox>(IDC_PROTON_L1)->SetSelIndex(3);
    d->EvCommand(IDC_PROTON_L1);
    d->ControlById<TComboBox>(IDC_PROTON_L2)->SetSelIndex(4);
    d->EvCommand(IDC_PROTON_L2);
    d->ControlById<TComboBox>(IDC_PROTON_USE)->SetSelIndex(1);
    d->EvCommand(IDC_PROTON_USE);
    const auto& s = MechanismOptions.decayModels;
    ok ? d->CmOk() : d->CmCancel();
    if (ok) {
      EXPECT_DOUBLE_EQ(s.protonRadius, 1.3);
      EXPECT_EQ(s.protonCode, 0);
      EXPECT_EQ(s.protonL1, 3);
      EXPECT_EQ(s.protonL2, 4);
      EXPECT_EQ(s.protonUse, 1);
    } else {
      EXPECT_DOUBLE_EQ(s.protonRadius, before.protonRadius);
      EXPECT_EQ(s.protonCode, before.protonCode);
      EXPECT_EQ(s.protonL1, before.protonL1);
      EXPECT_EQ(s.protonL2, before.protonL2);
      EXPECT_EQ(s.protonUse, before.protonUse);
    }
  }
}

TEST_F(ProtonRADialog, ShellSchemeOpensBesideTheDialog) {
  auto d = Open<TProtonRADlg>(kLu151[0], kLu151[1]);
  Click(d->GetControl(IDC_PROTON_SHELLS));
  QWidget* scheme = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle().startsWith("Nuclear shells")) scheme = w;
  ASSERT_NE(scheme, nullptr);
  // The magic numbers are marked; 184 closes the scheme.
  int magic = 0;
  for (QLabel* label : scheme->findChildren<QLabel*>()) magic += label->text().endsWith("(magic)") ? 1 : 0;
  EXPECT_EQ(magic, 8);
  scheme->close();
  QApplication::processEvents();
}

}  // namespace
