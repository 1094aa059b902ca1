// The summary lines of the set-up: beam, target, stripper, setting fragment, block letters,
// momentum acceptance, wedges and rigidities, on lines built block by block.

#include <gtest/gtest.h>

#include <string>

#include "documents/summary/SettingsSummary.h"
#include "physics/Globals.h"
#include "separator/BlockDipole.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockWedge.h"
#include "settings/MechanismOptions.h"
#include "tests/separator/LineTestSupport.h"

namespace {

class SettingsSummary : public FreshLine {
 protected:
  static void SetThickness(BLOCK* block, double mgCm2) {
    dynamic_cast<BLOCK_Compound&>(*block).SetThicknessInUnit(mgCm2, kMgCm2);
  }
  static BLOCK_D* AddDipole(double brho) {
    auto* dipole = new BLOCK_D(kBlockDipole, nullptr, nullptr);
    dipole->SetBrho(brho);
    return dipole;
  }
};

// 48Ca at 140 MeV/u on 1000 mg/cm2 of Be, tuned on 42S: dipole, aluminium wedge, dipole,
// Faraday cup, then a dipole behind the cup that no longer counts.
TEST_F(SettingsSummary, KnownSetUp) {
  SetThickness(LineTarget(), 1000);
  AddDipole(3.12346);
  SetThickness(new BLOCK_Wedge(nullptr, 13, nullptr), 500);
  AddDipole(2.5);
  new BLOCK_FC(nullptr, nullptr);
  AddDipole(1.0);

  EXPECT_EQ(FormatSettingsSummary(0, false), "$48$Ca (140 MeV/u) + Be (1000 mg/cm$2$)");
  EXPECT_EQ(FormatSettingsSummary(0, true),
            "$48$Ca (140 MeV/u) + Be (1000 mg/cm$2$);  Settings on $42$S;  Config: DWDA");
  EXPECT_EQ(FormatSettingsSummary(1, false), "dp/p=100.00% ; Wedges: Al (500 mg/cm$2$)");
  EXPECT_EQ(FormatSettingsSummary(1, true),
            "dp/p=100.00% ; Wedges: Al (500 mg/cm$2$); Brho(Tm): 3.1235, 2.5000");
}

TEST_F(SettingsSummary, StripperAndChargeStatesOfTheSettingFragment) {
  SetThickness(LineTarget(), 1000);
  SetThickness(LineStripper(), 20);
  MechanismOptions.chargeStateOption = 1;
  SettingFragment.SetAllCharges(15);
  EXPECT_EQ(FormatSettingsSummary(0, true),
            "$48$Ca (140 MeV/u) + Be (1000 mg/cm$2$),C (20 mg/cm$2$);  Settings on $42$S$15+$;  "
            "Config: ");
}

// A charge-state formula used beyond its range for the beam in the target is named; the
// Winger default is in range for 48Ca at 140 MeV/u.
TEST_F(SettingsSummary, ChargeStateFormulaBeyondItsRange) {
  SetThickness(LineTarget(), 1000);
  MechanismOptions.chargeStateOption = 1;
  SettingFragment.SetAllCharges(16);
  const std::string inRange = FormatSettingsSummary(0, true);
  EXPECT_EQ(inRange.find("Q-states"), std::string::npos);
  MechanismOptions.chargeStateFormula = 2;  // Shima
  EXPECT_EQ(FormatSettingsSummary(0, true),
            "$48$Ca (140 MeV/u) + Be (1000 mg/cm$2$);  Settings on $42$S$16+$;  "
            "Q-states: Shima outside its range of 5 MeV/u and below;  Config: ");
  MechanismOptions.chargeStateOption = 0;  // no charge states, nothing to say
  EXPECT_EQ(FormatSettingsSummary(0, true).find("Q-states"), std::string::npos);
}

TEST_F(SettingsSummary, NoTargetThicknessAndIonSourceMode) {
  EXPECT_EQ(FormatSettingsSummary(0, false), "$48$Ca (140 MeV/u)");
  MechanismOptions.reaction = 8;
  // Ion mass of 48Ca20+ (47.9416 u) x 140 MeV/u x 1000 / 20 = 3.36e5 kV.
  EXPECT_EQ(FormatSettingsSummary(0, false), "Ion Source mode: U=3.4e+05 KV");
}

TEST_F(SettingsSummary, ThirtyBlocksListTwentySixLetters) {
  for (int i = 0; i < 30; ++i) new BLOCK_M(kBlockMaterial, nullptr, 14, nullptr);
  const std::string line = FormatSettingsSummary(0, true);
  EXPECT_TRUE(line.ends_with(";  Config: " + std::string(26, 'M') + "...")) << line;
}

TEST_F(SettingsSummary, TwentySixBlocksNeedNoEllipsis) {
  for (int i = 0; i < 26; ++i) new BLOCK_M(kBlockMaterial, nullptr, 14, nullptr);
  EXPECT_TRUE(FormatSettingsSummary(0, true).ends_with(";  Config: " + std::string(26, 'M')));
}

TEST_F(SettingsSummary, SevenDipolesShowFiveRigiditiesAndDots) {
  for (int i = 1; i <= 7; ++i) AddDipole(i);
  EXPECT_EQ(FormatSettingsSummary(1, true),
            "dp/p=100.00% ; Brho(Tm): 1.0000, 2.0000, 3.0000, 4.0000, 5.0000....");
}

TEST_F(SettingsSummary, DisabledBlocksAndEmptyWedgesOfTheList) {
  AddDipole(1.5)->SetAvailable(false);
  new BLOCK_Wedge(nullptr, 4, nullptr);  // no thickness
  SetThickness(new BLOCK_Wedge(nullptr, 4, nullptr), 100);
  EXPECT_EQ(FormatSettingsSummary(1, true), "dp/p=100.00% ; Wedges: 0, Be (100 mg/cm$2$)");
  EXPECT_TRUE(FormatSettingsSummary(0, true).ends_with("Config: WW"));
}

}  // namespace
