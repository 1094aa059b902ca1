// Keys of the sections "Mechanism", "Velocity", "Momentum", "Friedman", "Convolution",
// "CSfile" and "ChargeSuppression".

#include <string>

#include "documents/options/OptionKeySections.h"
#include "documents/options/OptionsFile.h"
#include "physics/LeonChargeStates.h"
#include "physics/MassFormula.h"
#include "physics/MassTables.h"
#include "physics/MechanismNames.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"
#include "settings/StragglingSettings.h"
#include "transport/TransportSettings.h"

namespace {

// The three mass keys pass through here: the mass object takes them as one model code after
// the last of them is read, and the writer takes them back from the mass object.
struct MassModelKeys {
  // TakeMassModel fills the braces in this field order, while SetModelCode takes the same three in
  // reverse. All are int, so a mix-up would compile and swap values silently.
  int formula = 1;
  int dataBase = 0;
  int method = 0;
};
// Static, because the rows keep pointers to its members and use them at each read and write, after
// MechanismKeys has returned.
MassModelKeys MassKeys;

// Runs as the afterRead hook of "MassMethod", even when that key is missing or refused, since
// ReadKey calls the hook once the fallback is stored.
void ApplyMassModel(OptionsReadResult& result) {
  // Without a mass object the values just stay in MassKeys and no rebuild is reported.
  if (!GlobalMass) return;
  GlobalMass->SetModelCode(MassKeys.method, MassKeys.dataBase, MassKeys.formula);
  if (GlobalMass->ApplyModelCode()) result.massTablesRebuilt = true;
}

// Refreshes all three numbers at once before the first is formatted, so a model changed since the
// last read is what reaches the file.
void TakeMassModel() {
  if (!GlobalMass) return;
  MassKeys = {GlobalMass->GetMassFormula(), GlobalMass->GetMassDataBase(), GlobalMass->GetMassMethod()};
}

}  // namespace

std::vector<OptionKey> MechanismKeys() {
  MechanismOptionsRecord& m = MechanismOptions;
  OptionSectionRows s("Mechanism", kMakeDefaultMechanism);
  // Both bounds are inclusive, so a count needs the - 1 while the kLast constants stand as they
  // are. A value outside is refused and the default taken: "Scattering=2" reads as 0.
  s.Int("Reaction", 0, &m.reaction).Within(0, kMechanismCount - 1);
  s.Int("Scattering", 0, &m.primaryBeamScattering).Within(0, 1);
  s.Int("ChargeState", 0, &m.chargeStateFormula).Within(0, kLastChargeStateFormula);
  s.Int("EnergyLoss", 2, &m.energyLossMethod).Within(0, kLastEnergyLossMethod);
  s.Int("EnergyStraggling", 1, &m.energyStragglingModel).Within(0, kLastEnergyStragglingModel);
  s.Int("AngularStraggling", 0, &m.angularStragglingMethod).Within(0, kLastAngularStragglingMethod);
  s.Int("EnerStrag_method", 1, &m.energyStragglingMethod).Within(0, 1);
  s.Int("EnerStrag_shape", 1, &m.energyStragglingShape).Within(0, 1);
  s.Int("equil_thickness", 1, &m.equilibriumThicknessMethod).Within(0, 1);
  s.Real("CoefStraggK1", 0.217, "%.3f", &CoefStraggK1);
  s.Real("CoefStraggK2", 1.12, "%.3f", &CoefStraggK2);
  s.Real("G_LeonD", 1, "%.4f", &G_LeonD);
  s.Real("G_LeonA", 1, "%.4f", &G_LeonA);
  s.Real("G_LeonP", 0.477, "%.6f", &G_LeonP);
  s.Int("EquilibriumMode", 0, &m.equilibriumMode).Within(0, 1);
  s.Real("UB_Global", 70, "%.3f", &m.globalUpperBoundary);
  // With no Within, only the bounds of the key's type limit the number.
  s.Int("MinZ_Global", 29, &m.globalMinZ);
  s.Int("UseChargeForEnergy", 2, &m.chargeForEnergyPoints).Within(0, 2);
  s.Real("EnergyValueForChargeAuto", 30, "%.3f", &m.chargeForEnergyLimit);
  // The key text is matched against existing files. Changing a letter of it would leave their
  // value unread and have their line reported as unknown.
  s.Int("ChargeStateOptimimzation", 1, &m.chargeStateOptimization).Within(0, 1);
  s.Int("ZmQ_AfterReaction", 0, &m.electronsAfterReaction);
  // The hook must stay on the first of the three mass rows. The writer's stable sort keeps table
  // order within a group, so it runs before the other two are formatted.
  s.Int("MassFormula", 1, &MassKeys.formula).Within(0, kMassFormulaCount - 1).beforeWrite = TakeMassModel;
  s.Int("MassDataBase", 0, &MassKeys.dataBase).Within(kMassDataBaseEvaluated, kMassDataBaseUserFile);
  // Must stay last of the three: on an earlier row the hook would combine a new formula with the
  // database or method of the previous read.
  s.Int("MassMethod", 0, &MassKeys.method).Within(kMassMethodDatabase, kMassMethodCalculationOnly).afterRead =
      ApplyMassModel;
  return std::move(s.Rows());
}

// Same section as MechanismKeys but another group, so marking one group writes its own keys and
// leaves the other lines of "Mechanism" as they are.
std::vector<OptionKey> FragmentationCrossSectionKeys() {
  MechanismOptionsRecord& m = MechanismOptions;
  OptionSectionRows s("Mechanism", kMakeDefaultFragmentation);
  s.Int("CrossSection", 2, &m.crossSectionModel).Within(0, kLastFragmentationModel);
  s.Real("EPAX_p_Norm", 1, "%.4f", &m.epaxUser.norm);
  s.Real("EPAX_p_Un", 1.65, "%.4g", &m.epaxUser.un);
  s.Real("EPAX_p_Up0", 1.788, "%.4g", &m.epaxUser.up0);
  s.Real("EPAX_p_Up1", 0.004721, "%.4g", &m.epaxUser.up1);
  // Four significant digits keep this default whole; "%.3f" would print it as -0.000.
  s.Real("EPAX_p_Up2", -1.303e-05, "%.4g", &m.epaxUser.up2);
  s.RealToInt("EPAX_p_H", 1, &m.epaxLightFragments);
  return std::move(s.Rows());
}

std::vector<OptionKey> VelocityKeys() {
  MechanismOptionsRecord& m = MechanismOptions;
  OptionSectionRows s("Velocity", kMakeDefaultFragmentation);
  s.Int("Method", 0, &m.velocityModel).Within(0, kLastVelocityModel);
  s.Real("V0", 1, "%.3f", &m.velocityRatioV0);
  s.Int("VelocityExceed", 1, &m.velocityExceed).Within(0, 1);
  s.Real("ShiftVV0", 0, "%.3f", &m.borrelShift);
  s.Real("BindingEnergyVV0", 8, "%.3f", &m.borrelBindingEnergy);
  s.Int("RamiPrefragment", 1, &m.ramiPrefragment).Within(0, 1);
  s.Real("K_Morr", 8, "%.4f", &m.morrisseyEnergy);
  s.Real("K_Morr_Half", 8, "%.4f", &m.morrisseyEnergyHalf);
  s.Int("Symmetry", 1, &m.velocitySymmetry).Within(0, 1);
  s.Int("Pfaff", 1, &m.pickupVelocityShift).Within(0, 1);
  s.Int("ChargeExchange_Pfaff", 1, &m.chargeExchangeNoShift).Within(0, 1);
  return std::move(s.Rows());
}

std::vector<OptionKey> MomentumKeys() {
  MechanismOptionsRecord& m = MechanismOptions;
  // Shares its group with "Velocity" and the fragmentation cross sections, so the three are
  // written together.
  OptionSectionRows s("Momentum", kMakeDefaultFragmentation);
  s.Int("Method", 0, &m.momentumModel).Within(0, kLastMomentumModel);
  s.Real("Asymmetry", 0, "%.3f", &m.momentumAsymmetry);
  s.Real("Sigma0", 90, "%.3f", &m.goldhaberSigma0);
  s.Real("SigmaM", 87, "%.3f", &m.morrisseySigmaM);
  s.Real("SigmaD", 200, "%.3f", &m.orbitalSigmaD);
  // The array's size sets the number of keys, and the index becomes part of the name:
  // "sigma_corr0", "sigma_corr1" and so on.
  for (std::size_t i = 0; i < m.momentumCorrections.size(); ++i)
    s.Int("sigma_corr" + std::to_string(i), 0, &m.momentumCorrections[i]).Within(0, 1);
  return std::move(s.Rows());
}

std::vector<OptionKey> FriedmanKeys() {
  MechanismOptionsRecord& m = MechanismOptions;
  OptionSectionRows s("Friedman", kMakeDefaultFriedman);
  s.Int("Apf", 1, &m.friedmanPrefragment).Within(0, 1);
  s.Int("Coulomb", 1, &m.friedmanCoulomb).Within(0, 1);
  s.Int("Mode", 2, &m.friedmanEnergyMode).Within(0, kLastSeparationEnergyMode);
  return std::move(s.Rows());
}

std::vector<OptionKey> ConvolutionKeys() {
  MechanismOptionsRecord& m = MechanismOptions;
  OptionSectionRows s("Convolution", kMakeDefaultConvolution);
  // The upper bound is the constant that also limits "Mode" of "Friedman", so a mode added there
  // is accepted here too.
  s.Int("Method", 1, &m.convolutionMethod).Within(0, kLastSeparationEnergyMode);
  s.Real("SigmaConvol", 91.5, "%.3f", &m.convolutionSigma);
  s.Real("Coef0", 3.344, "%.3f", &m.convolutionSlope[0]);
  s.Real("Coef1", 3, "%.3f", &m.convolutionSlope[1]);
  s.Real("Coef2", 2.936, "%.3f", &m.convolutionSlope[2]);
  // "%.3f" alone would give 0.158; FormatValue then restores the digits the format dropped, so
  // 0.1581 is written.
  s.Real("Shift0", 0.1581, "%.3f", &m.convolutionShift[0]);
  s.Real("Shift1", 0.1487, "%.3f", &m.convolutionShift[1]);
  s.Real("Shift2", 0.1526, "%.3f", &m.convolutionShift[2]);
  return std::move(s.Rows());
}

std::vector<OptionKey> CrossSectionFileKeys() {
  CrossSectionListOptions& c = MechanismOptions.crossSectionList;
  OptionSectionRows s("CSfile", kMakeDefaultCrossSectionFile);
  s.Int("AppendOverwrite", 1, &c.appendOverwrite).Within(0, 1);
  s.Int("AttachedInside", 0, &c.attachedInside).Within(0, 1);
  s.Int("ShowCSinPlot", 1, &c.showInPlot).Within(0, 1);
  s.Int("Chi2", 1, &c.chi2).Within(0, 1);
  return std::move(s.Rows());
}

std::vector<OptionKey> ChargeSuppressionKeys() {
  ChargeSuppressionThresholds& c = ChargeSuppression;
  OptionSectionRows s("ChargeSuppression", kMakeDefaultChargeSuppression);
  s.Real("FragmentIndivid", 0.001, "%.3e", &c.fragmentIndividual);
  s.Real("FragmentTotal", 1e-05, "%.3e", &c.fragmentTotal);
  s.Real("BeamIndivid", 1e-09, "%.3e", &c.beamIndividual);
  // Exponent form, since a fixed "%.3f" would show thresholds this small as 0.000.
  s.Real("BeamTotal", 1e-11, "%.3e", &c.beamTotal);
  return std::move(s.Rows());
}
