// Ion masses with the electron binding energies against AME2020 and the NIST ASD ionisation
// energies (the tables the build makes from them).

#include <array>

#include <gtest/gtest.h>

#include "platform/misc/ProgramFolder.h"
#include "physics/IonizationTable.h"
#include "tests/tools/calculators/CalculatorTestSupport.h"
#include "tools/calculators/IonMassCalculator.h"

namespace {

constexpr double kElectronU = 0.51099891 / 931.494061;
constexpr double kUPerEv = 1e-6 / 931.494061;

class IonMasses : public CalculatorLine {
 protected:
  void SetUp() override {
    CalculatorLine::SetUp();
    LoadEvaluatedMasses();
    GlobalIonization = std::make_unique<s_ionization>(ProgramBinFolder() / "ionization.csv");
    ASSERT_TRUE(IonisationTableAvailable());
  }
  void TearDown() override {
    GlobalIonization.reset();
    CalculatorLine::TearDown();
  }
};

// NIST ASD: He I 24.587389011 eV, He II 54.417765486 eV; AME2020: 4He 4.002603254 u.
TEST_F(IonMasses, BareHeliumIsTheAtomLessTwoElectronsAndTheirBinding) {
  const std::array<IonMassRow, 3> rows = IonMassRows(Celement(2, 2, 2));
  const double tbe = 24.587389011 + 54.417765486;
  EXPECT_EQ(rows[0].bindingKeV, "0.079");
  EXPECT_NEAR(std::stod(rows[0].massU), 4.00260, 1e-5);
  EXPECT_NEAR(std::stod(rows[2].massU), 4.002603254 - 2 * kElectronU + tbe * kUPerEv, 1e-5);
  // Q = Z: the middle row is the bare nucleus.
  EXPECT_EQ(rows[1].massU, rows[2].massU);
  EXPECT_EQ(rows[1].configuration, " ");
  EXPECT_EQ(rows[1].bindingKeV, "0.000");
}

// Mi = Ma - Q me + TBE(0) - TBE(Q) for every element of the table.
TEST_F(IonMasses, AtomAndBareNucleusDifferByTheElectronsLessTheirBinding) {
  for (int Z = 1; Z <= 110; ++Z) {
    const Celement nucleus(Z, -1, Z);
    const double tbe = GlobalIonization->GetPotential(Z, 0);
    const double difference = nucleus.GetIonMass(0) - nucleus.GetIonMass(Z);
    EXPECT_NEAR(difference, Z * kElectronU - tbe * kUPerEv, 1e-9) << Z;
    const std::array<IonMassRow, 3> rows = IonMassRows(nucleus);
    EXPECT_NEAR(std::stod(rows[0].massU) - std::stod(rows[2].massU), difference, 2e-5) << Z;
  }
}

TEST_F(IonMasses, SwitchOfTheBindingEnergiesIsRestored) {
  MechanismOptions.ionizationEnergy = 0;
  const std::array<IonMassRow, 3> rows = IonMassRows(Celement(92, 146, 92));
  EXPECT_EQ(MechanismOptions.ionizationEnergy, 0);
  // 238U92+: 761 528 eV of binding (NIST ASD) are in the mass.
  EXPECT_NEAR(std::stod(rows[2].massU), 238.050786936 - 92 * kElectronU + 761528 * kUPerEv, 2e-5);
}

TEST_F(IonMasses, ListOfChargeStates) {
  EXPECT_EQ(IonisationListRowCount(1), 1);
  EXPECT_EQ(IonisationListText(1, 0, 2), "H");
  EXPECT_EQ(IonisationListText(1, 0, 1), "0+");
  EXPECT_EQ(IonisationListText(20, 2, 2), "Ar");
  EXPECT_EQ(IonisationListText(2, 1, 4), "0.0544");
  EXPECT_EQ(IonisationListText(2, 1, 3), "1s");
  EXPECT_EQ(IonisationListText(20, 0, 0), "   20");
  EXPECT_EQ(IonisationListRowCount(111), 0);
  EXPECT_EQ(IonisationHeader(20), "\"Ca\"      ----      Z = 20      ----      Calcium");
}

}  // namespace
