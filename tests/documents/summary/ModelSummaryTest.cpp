// The model-setting lines: excitation energy of the prefragment by method, evaporation
// settings and the fusion line.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "documents/summary/ModelSummary.h"
#include "physics/Compound.h"
#include "physics/Cproj.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/MassTables.h"
#include "physics/reactions/FusionCompound.h"
#include "settings/EvaporationSettings.h"
#include "settings/MechanismOptions.h"
#include "tests/physics/FreshPhysicsState.h"

namespace {

// The summary lines are built from global state: MechanismOptions, EvaporationSettings and
// GlobalMass. The fixture resets the evaporation settings and the mass table around each test, so
// a test can change them freely.
class ModelSummary : public FreshPhysicsState {
 protected:
  void SetUp() override {
    FreshPhysicsState::SetUp();
    ResetEvaporationSettings();
  }
  void TearDown() override {
    // A table put in by one test would otherwise change the mass texts of the next.
    GlobalMass.reset();
    ResetEvaporationSettings();
    FreshPhysicsState::TearDown();
  }
  // Reads the settings at the moment of the call, so a test changes MechanismOptions first and
  // then asks for the line again.
  static std::string Excitation(int method, bool full = false) {
    return FormatExcitationMethod(method, MechanismOptions.excitation.cModel, full);
  }
};

// Lines of the settings of a fresh start, from the formats of the summary texts.
TEST_F(ModelSummary, ExcitationLinesOfEachMethod) {
  EXPECT_EQ(Excitation(0),
            "Excit.Energy Method:< 0 >;  g=0.95;  Sigma=9.6;  c1,2=(1.5,2.5)  Friction:\"On\"  "
            "cf1,2=(6.5,0.0)");
  EXPECT_EQ(Excitation(1), "Excit.Energy Method:< 1 >;    Hole Depth :  40.0 MeV");
  EXPECT_EQ(Excitation(2), "Excit.Energy Method:< 2 >;  <E*>:13.3*dA MeV  Sigma:9.60");
  EXPECT_EQ(Excitation(3), "Excit.Energy Method:< 3 >;    Mean Temperature :  13.0 MeV");
  // Numbers without a line of their own give an empty text and no error.
  EXPECT_EQ(Excitation(4), "");
  EXPECT_EQ(Excitation(-1), "");

  // Switching friction off also drops its two coefficients, cf1,2, from the end of the line.
  MechanismOptions.excitation.friction = 0;
  EXPECT_EQ(Excitation(0),
            "Excit.Energy Method:< 0 >;  g=0.95;  Sigma=9.6;  c1,2=(1.5,2.5)  Friction:\"Off\"");
}

// The division values D are the mean excitations of both pairs at the bound: on 238U the Z bound
// 46 is the fragment A = 119 (dA = 119): 3 x 119 = 357 and 0.5 + 13.3 x 119 - 0.1 x 119^2 =
// 167.1 MeV; the A bound 118 (dA = 120): 354 and 156.5 MeV.
TEST_F(ModelSummary, ParameterizedModelWithLimitsQuotesAllFourTriplesAndTheDivision) {
  GlobalProjectile.SetNuclide(92, 146, 92);
  ExcitationEnergySettings c;
  // The mode picks which bound is used and printed: 1 takes zLimit as Zb, 2 takes aLimit as Ab.
  // Both are set here, so the wrong choice would show.
  c.mode = 1;
  c.zLimit = 46;
  c.aLimit = 118;
  // Constant, linear and quadratic coefficients in dA. They come out as H.Ex in the line and give
  // the second value of D; the first comes from L.Ex, 3 x dA.
  c.abrasionMean = {0.5, 13.3, -0.1};
  // The triples do not depend on the mode, so both lines share this text; only the bound and D
  // differ.
  const std::string triples = "L.Ex(0,3,0)  L.s(0,2,0)  H.Ex(0.5,13.3,-0.1)  H.s(0,9.6,0)";
  EXPECT_EQ(FormatExcitationMethod(2, c, false),
            "Excit.Energy Method:< 2 >;  Zb=46;  " + triples + "  D(357.00,167.10)");
  c.mode = 2;
  EXPECT_EQ(FormatExcitationMethod(2, c, false),
            "Excit.Energy Method:< 2 >;  Ab=118;  " + triples + "  D(354.00,156.50)");
}

TEST_F(ModelSummary, FullLineAddsThermalizationAndTheUserMassFile) {
  EXPECT_EQ(Excitation(1, true),
            "Excit.Energy Method:< 1 >;    Hole Depth :  40.0 MeV; No Intrinsic Thermalization");
  MechanismOptions.excitation.thermalization = 1;
  // The line shows the file name without its folder and its extension. The 1 in DB~1~ stands for
  // the user file, not for the 2 passed here, which is the calculation number seen as Cal2 in the
  // evaporation line.
  GlobalMass = std::make_unique<s_mass>(kMassMethodDatabase, kMassDataBaseUserFile, 2,
                                        "/work/bin/my masses.vur");
  EXPECT_EQ(
      Excitation(1, true),
      "Excit.Energy Method:< 1 >;    Hole Depth :  40.0 MeV; Coef$Thermalization$=3.00e-22$MeV.s$;"
      "  DB~1~=\"$my masses$\"");
  // The same file is given, but a table that only calculates does not use it, so the line must not
  // name it.
  GlobalMass = std::make_unique<s_mass>(kMassMethodCalculationOnly, kMassDataBaseUserFile, 2,
                                        "/work/bin/m.vur");
  EXPECT_EQ(Excitation(1, true).find("DB~1~"), std::string::npos) << "masses calculated only";
}

TEST_F(ModelSummary, EvaporationLine) {
  // Settings of a fresh start: density and tunnelling read "auto" until the manual mode is
  // switched on below.
  EXPECT_EQ(Excitation(7),
            "NP=32; SE:\"DB0+Cal2\" Density:\"auto\" GeomCor:\"On\" Tunlg:\"auto\" $Fis$Bar=#1  "
            "Bar$Fac$=1.00"
            "  Modes=$1010 1000 110$");

  // In manual mode the line prints the chosen values in place of "auto". The two channels switched
  // on here turn the second and the last digit of the modes from 0 to 1.
  EvaporationSettings.modeManual = 1;
  EvaporationSettings.stateDensityMode = 1;
  EvaporationSettings.channels[kChannel2n] = 1;
  EvaporationSettings.channels[kChannelGamma] = 1;
  MechanismOptions.excitation.geomAACorrection = 0;
  MechanismOptions.fissionBarrierMode = 3;
  // Printed with two decimals: 0.875 becomes 0.88.
  MechanismOptions.fissionBarrierFactor = 0.875;
  GlobalMass =
      std::make_unique<s_mass>(kMassMethodDatabase, kMassDataBaseUserFile, 1, "/work/bin/m.vur");
  EXPECT_EQ(Excitation(7),
            "NP=32; SE:\"DB1+Cal1\" Density:\"B\" GeomCor:\"Off\" Tunlg:\"On\"  dR=5.7fm "
            "$Fis$Bar=#3  Bar$Fac$=0.88"
            "  Modes=$1110 1000 111$");

  // Only the tunnelling and the mass table change from here on; the manual mode set above still
  // holds, so the line reads "Off" and not "auto".
  EvaporationSettings.tunnelling = 0;
  // Without a data base the DB part disappears and the text becomes "Calc" with the calculation
  // number, here 0.
  GlobalMass = std::make_unique<s_mass>(kMassMethodCalculationOnly, kMassDataBaseEvaluated, 0,
                                        "/work/bin/m.vur");
  const std::string line = Excitation(7);
  EXPECT_NE(line.find("SE:\"Calc0\""), std::string::npos) << line;
  EXPECT_NE(line.find("Tunlg:\"Off\" $Fis$"), std::string::npos)
      << "no radius shift without tunnelling";
}

// 48Ca on 208Pb at 5 MeV/u: the Bass barrier (R. Bass, Phys. Rev. Lett. 39 (1977) 265) of the
// pair is about 176 MeV high at a radius of about 12.5 fm; the line quotes the height, in MeV.
TEST_F(ModelSummary, FusionLineQuotesTheBarrierHeightInMeV) {
  const Cproj calcium(20, 28, 20, 5.0, 1.0, kIntensityPnA);
  Compound lead(82, 1, kMgCm2);
  // Replaces the weight of the element by the mass of 208Pb, before the fusion compound is built
  // from it.
  lead.SetIngredientWeight(0, 207.976652);
  const C_fusion_compound compound(calcium, lead);
  const std::string barrier = FormatText("Fus.Barrier: %.2f MeV", compound.GetBarrierHeight());
  // The window keeps the test honest about units: a height in other units, or the radius of about
  // 12.5, would fall outside 150 to 200.
  ASSERT_GT(compound.GetBarrierHeight(), 150);
  ASSERT_LT(compound.GetBarrierHeight(), 200);
  // If both values gave the same text, the checks below could not tell the height from the radius.
  ASSERT_NE(barrier, FormatText("Fus.Barrier: %.2f MeV", compound.GetBarrierRadius()));

  // The upper excitation energy comes first and the lower second, while the line prints them as
  // 40.2-55.7. The cross sections 12.34 and 3.21 are printed with one decimal.
  const FusionSummaryValues table{55.7, 40.2, 12.34, 3.21};
  // A value of -1 means not given, and the table supplies it.
  EXPECT_EQ(FormatFusionSummary(-1, -1, -1, table, compound),
            "Excit.Energy: 40.2-55.7 MeV;  Fus.CS: 12.3 mb; " + barrier +
                "  FusFis.CS : 3.2 mb;  h_omega = 3.0 MeV");
  // With this shape set to 0 and a cross section handed in, the line ends after the barrier.
  MechanismOptions.barrierShape = 0;
  EXPECT_EQ(FormatFusionSummary(30, 50, 100, table, compound),
            "Excit.Energy: 30.0-50.0 MeV;  Fus.CS: 100.0 mb; " + barrier);
  // Each argument falls back by itself: 30 is kept as the lower energy and 55.7 comes from the
  // table. The 27 characters reach just to the end of the first "MeV".
  EXPECT_EQ(FormatFusionSummary(30, -1, 100, table, compound).substr(0, 27),
            "Excit.Energy: 30.0-55.7 MeV");
}

// The charge-state line names the formula of the settings and, where it is used beyond its
// range, says so.
TEST_F(ModelSummary, ChargeStateLine) {
  const Compound copper(29, 100.0, kMgCm2);
  // The formula of a fresh start, at an energy that draws no remark.
  EXPECT_EQ(FormatChargeStateSummary(Celement(92, 146), 300.0, copper), "Charge states: Winger");
  // The energy is raised along with the formula, to 1000, so that the remark about the range
  // appears.
  MechanismOptions.chargeStateFormula = 1;
  EXPECT_EQ(FormatChargeStateSummary(Celement(92, 146), 1000.0, copper),
            "Charge states: Leon;  Leon beyond the speeds of its data");
  // 10 MeV/u lies below the lower limit of 15 that the remark quotes.
  MechanismOptions.chargeStateFormula = 3;
  EXPECT_EQ(FormatChargeStateSummary(Celement(92, 146), 10.0, copper),
            "Charge states: GLOBAL+Winger;  GLOBAL+Winger outside its range of 15 MeV/u and above");
}

}  // namespace
