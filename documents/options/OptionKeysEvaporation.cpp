// Keys of the sections "Evaporation", "EvapAuto", "Excitation", "Fusion", "Fission",
// "CoulombFission", "AbrasionFission", "FisCS_suppression", "FissionBarrier" and "ProtonPickup".

#include <string>

#include "documents/options/OptionKeySections.h"
#include "settings/DistributionSizes.h"
#include "settings/EvaporationSettings.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"

// The section does not match one record: its rows fill EvaporationSettings, the excitation
// settings and the breakup and dissipation fields of MechanismOptions. Saving or restoring this
// group therefore touches more than the evaporation record.
std::vector<OptionKey> EvaporationKeys() {
  EvaporationSettingsRecord& e = EvaporationSettings;
  MechanismOptionsRecord& m = MechanismOptions;
  OptionSectionRows s("Evaporation", kMakeDefaultEvaporation);
  s.Int("NPevaporation", 32, &e.pointCount).Within(kFewestDistributionPoints, kMostDistributionPoints);
  s.Real("Gamma_Surface", 0.95, "%.3f", &m.excitation.gammaSurface);
  s.Int("MethodSearchApf", 0, &e.methodSearchApf).Within(0, 1);
  // Written with the values in force; a read sets the fixed values.
  s.Short("Calculate ablation", 1, &e.calculateAblation).read = OptionRead::kFixedValue;
  s.Short("Create CS references file", 0, &e.createCrossSectionReferences).read = OptionRead::kFixedValue;
  s.Short("Create PD references file", 0, &e.createParentDaughterReferences).read = OptionRead::kFixedValue;
  s.Short("Make a full version of CS file", 0, &e.fullCrossSectionFile).Within(0, 1);
  s.Short("State density mode", 2, &e.stateDensityMode).Within(0, kLastStateDensityMode);
  s.Int("TakeAccountUnstable", 1, &e.takeAccountUnstable).Within(0, 1);
  s.Int("GeomAA_Correction", 1, &m.excitation.geomAACorrection).Within(0, 1);
  s.Int("Tunnelling", 1, &e.tunnelling).Within(0, 1);
  s.Int("AvoidUnboundCS", 1, &e.avoidUnboundCS).Within(0, 1);
  s.Int("ProtectedChannels", 1, &e.protectedChannels).Within(0, 1);
  s.Real("R_Evaporation", 5.7, "%.3f", &e.radiusEvaporation);
  // The file may spell this switch as a real: "1" and "1.0" are taken, "1.9" is refused because it
  // is not whole, and "2" because it is out of range.
  s.RealToInt("Mode_manual", 0, &e.modeManual).Within(0, 1);
  s.Real("Energy_in_T", 2, "%.3f", &e.energyInT);
  s.RealToInt("EvaporationVelocity", 0, &e.evaporationVelocity).Within(0, 1);
  s.Real("DeltaOddEven", 12, "%.3f", &e.deltaOddEven);
  s.Real("DeltaOddEvenFission", 14, "%.3f", &e.deltaOddEvenFission);
  s.Real("BreakupTemperature050", 8, "%.3f", &m.breakupTemperature050);
  s.Real("BreakupTemperature150", 5.9, "%.3f", &m.breakupTemperature150);
  s.Real("BreakupTemperature250", 4.7, "%.3f", &m.breakupTemperature250);
  s.Real("BreakupDiffuseness", 0.05, "%.3f", &m.breakupDiffuseness);
  s.Int("DissipationKramers", 0, &m.dissipationKramers).Within(0, 1);
  s.Int("DissipationStepFunction", 1, &m.dissipationStepFunction).Within(0, 1);
  s.Real("DissipationBeta", 2, "%.3f", &m.dissipationBeta);
  // The channel switches keep the values in force when the file has none.
  static constexpr const char* kChannelKeys[kEvaporationChannelCount] = {
      "1n", "2n", "1p", "2p", "a", "d", "t", "3he", "Fis", "Brkup", "Gamma"};
  for (int c = 0; c < kEvaporationChannelCount; ++c)
    s.Short(kChannelKeys[c], 0, &e.channels[static_cast<std::size_t>(c)]).Within(0, 1).read = OptionRead::kValueInForce;
  return std::move(s.Rows());
}

std::vector<OptionKey> EvapAutoKeys() {
  EvaporationSettingsRecord& e = EvaporationSettings;
  OptionSectionRows s("EvapAuto", kMakeDefaultEvaporationAuto);
  // Five decimals are needed to bring the coefficients back unchanged; with the "%.3f" used for
  // most reals of this kind, -0.61392 would return as -0.614.
  s.Real("tunneling_Auto_a0", -0.61392, "%.5f", &e.autoRadiusA0);
  s.Real("tunneling_Auto_a1", 0.44559, "%.5f", &e.autoRadiusA1);
  s.Real("tunneling_Auto_a2", 0.12008, "%.5f", &e.autoRadiusA2);
  // No range is narrowed for these two, so they keep the bounds of the kind: whatever fits an int
  // is accepted.
  s.Int("Auto_A_Bound", 300, &e.autoABound);
  s.Int("Auto_A_Pairing", 1, &e.autoAPairing);
  return std::move(s.Rows());
}

std::vector<OptionKey> ExcitationKeys() {
  // Two fields of this same record, gammaSurface and geomAACorrection, have their keys in
  // "Evaporation" and so belong to that make-default group, not to this one.
  ExcitationSettings& x = MechanismOptions.excitation;
  OptionSectionRows s("Excitation", kMakeDefaultExcitation);
  s.Int("Method", 2, &x.method).Within(0, kLastExcitationModel);
  s.Int("Thermalization", 0, &x.thermalization).Within(0, 1);
  // Needs an exponent format: "%e" writes 3.000000e-22, while "%.3f" would write 0.000 and the
  // next read would get zero.
  s.Real("ThermaTimeCoef", 3e-22, "%e", &x.thermaTimeCoef);
  s.Real("SigmaCoef_A", 9.6, "%.3f", &x.sigmaCoefA);
  s.Real("FactorCoef1", 1.5, "%.3f", &x.factorCoef1);
  s.Real("FactorCoef2", 2.5, "%.3f", &x.factorCoef2);
  s.Int("Friction", 1, &x.friction).Within(0, 1);
  s.Real("FrictionCoef1", 6.5, "%.3f", &x.frictionCoef1);
  s.Real("FrictionCoef2", 0, "%.3f", &x.frictionCoef2);
  s.Real("Hole Depth", 40, "%.3f", &x.holeDepth);
  s.Int("EE_C_mode", 0, &x.cModel.mode).Within(0, 2);
  // From here to "SigmaCoef_CB2" the rows fill two sets of three coefficients, c0 to c2, first the
  // mean and then the sigma. Seven decimals keep small coefficients: 0.00025 goes out as
  // 0.0002500, where three decimals would leave 0.000.
  s.Real("EnergyCoef_CB0", 0, "%.7f", &x.cModel.abrasionMean.c0);
  s.Real("EnergyCoef_CB1", 13.3, "%.7f", &x.cModel.abrasionMean.c1);
  s.Real("EnergyCoef_CB2", 0, "%.7f", &x.cModel.abrasionMean.c2);
  s.Real("SigmaCoef_CB0", 0, "%.7f", &x.cModel.abrasionSigma.c0);
  // Has the same default 9.6 as "SigmaCoef_A" above but its own target, so changing one key does
  // not move the other.
  s.Real("SigmaCoef_CB1", 9.6, "%.7f", &x.cModel.abrasionSigma.c1);
  s.Real("SigmaCoef_CB2", 0, "%.7f", &x.cModel.abrasionSigma.c2);
  s.Real("MeanTemperature", 13, "%.3f", &x.meanTemperature);
  return std::move(s.Rows());
}

std::vector<OptionKey> FusionKeys() {
  MechanismOptionsRecord& m = MechanismOptions;
  OptionSectionRows s("Fusion", kMakeDefaultFusion);
  s.Int("BarrierShape", 1, &m.barrierShape).Within(0, 1);
  s.Real("H_omega", 3, "%.3f", &m.barrierCurvature);
  s.Int("P_CN", 0, &m.compoundFormationProbability).Within(0, 1);
  // The two vanishing switches are saved with the fusion group, although the other fission-barrier
  // fields have their keys in "FissionBarrier".
  s.Int("UseVanishing", 1, &m.fissionBarrierVanishing).Within(0, 1);
  s.Int("VanishMode", 0, &m.barrierVanishMode).Within(0, 1);
  s.Int("Potential", 1, &m.nuclearPotential).Within(0, 1);
  s.Real("WS_V0", 105, "%.3f", &m.woodsSaxonDepth);
  s.Real("WS_R0", 1.12, "%.3f", &m.woodsSaxonRadius);
  s.Real("WS_a", 0.75, "%.3f", &m.woodsSaxonDiffuseness);
  s.Real("Diffuseness", 1, "%.3f", &m.fusionDiffuseness);
  return std::move(s.Rows());
}

std::vector<OptionKey> FissionKeys() {
  MechanismOptionsRecord& m = MechanismOptions;
  OptionSectionRows s("Fission", kMakeDefaultFission);
  s.Int("FisAngDistShape", 0, &m.fission.angularShape).Within(0, 1);
  s.Int("FisMomCutForAngDist", 2, &m.fission.momentumCutForAngles).Within(0, 2);
  s.Int("FisOddEvenCorrections", 1, &m.fission.oddEvenCorrections).Within(0, 1);
  s.Int("FisPostScissionEvaporation", 1, &m.fission.postScissionEvaporation).Within(0, 1);
  s.Int("FisTXEmethod", 0, &m.fission.txeMethod).Within(0, 1);
  // The default 0.0035 has four decimals, so the usual three could not hold it.
  s.Real("Fis_f", 0.0035, "%.5f", &m.fission.fractionF);
  s.Real("FisEXsigma", 5.5, "%.4f", &m.fission.excitationSigma);
  // Supplies the default of each shell. Taking them from m would turn values already changed by
  // the user into defaults if the table were built late.
  const MechanismOptionsRecord fresh;
  // The number of keys follows the size of the shells container, and the index becomes the key
  // suffix: c = 1 gives "N1", "dU1", "C1", "cpol1" and "width1". Rows keep the addresses of the
  // elements, so the container must not move them while the table is in use.
  for (std::size_t c = 0; c < m.fission.shells.size(); ++c) {
    FissionShellRecord& channel = m.fission.shells[c];
    const FissionShellRecord& start = fresh.fission.shells[c];
    const std::string n = std::to_string(c);
    s.Int("N" + n, start.N, &channel.N);
    s.Real("dU" + n, start.dU, "%.4f", &channel.dU);
    s.Real("C" + n, start.C, "%.4f", &channel.C);
    s.Real("cpol" + n, start.cpol, "%.4f", &channel.cpol);
    s.Real("width" + n, start.width, "%.4f", &channel.width);
  }
  return std::move(s.Rows());
}

std::vector<OptionKey> CoulombFissionKeys() {
  MechanismOptionsRecord& m = MechanismOptions;
  OptionSectionRows s("CoulombFission", kMakeDefaultCoulombFission);
  // Three choices, 0 to 2; a 3 in the file is refused and the key keeps its default 0.
  s.Int("FisDeexcitFunctionPoints", 0, &m.fission.excitationFunctionPoints).Within(0, 2);
  s.Real("FisEXmanually", 20, "%.3f", &m.fission.manualExcitation);
  s.Real("FisCSmanually", 1000, "%.3f", &m.fission.manualCrossSection);
  return std::move(s.Rows());
}

std::vector<OptionKey> AbrasionFissionKeys() {
  MechanismOptionsRecord& m = MechanismOptions;
  OptionSectionRows s("AbrasionFission", kMakeDefaultAbrasionFission);
  s.Int("Velocity", 1, &m.abrasionFissionVelocity).Within(0, 1);
  // The upper limit is the named constant, so a wider set of regions needs that constant raised
  // before the file can hold it.
  s.Int("HML", 7, &m.abrasionFissionRegions).Within(0, kAllAbrasionFissionRegions);
  s.Real("Eboundary1", 40, "%.3f", &m.abrasionFissionBoundary1);
  s.Real("Eboundary2", 180, "%.3f", &m.abrasionFissionBoundary2);
  s.Real("Zb_coef", 0.8, "%.3f", &m.abrasionFissionZb);
  return std::move(s.Rows());
}

std::vector<OptionKey> FissionSuppressionKeys() {
  MechanismOptionsRecord& m = MechanismOptions;
  OptionSectionRows s("FisCS_suppression", kMakeDefaultFissionSuppression);
  // Suppression factors are this small that fixed decimals would lose them: 1e-09 goes out as
  // "1.000e-09" here, but "%.3f" would give 0.000.
  s.Real("Global", 1e-09, "%.3e", &m.fission.suppression);
  s.Real("TKE", 1e-06, "%.3e", &m.fission.suppressionTke);
  return std::move(s.Rows());
}

std::vector<OptionKey> FissionBarrierKeys() {
  MechanismOptionsRecord& m = MechanismOptions;
  OptionSectionRows s("FissionBarrier", kMakeDefaultFissionBarrier);
  s.Real("Factor", 1, "%.3f", &m.fissionBarrierFactor);
  // Read as a real that must be whole, unlike the switches below, so "1.0" is accepted for this
  // key.
  s.RealToInt("Mode", 1, &m.fissionBarrierMode).Within(0, kLastFissionBarrierMode);
  s.Int("OddEven", 1, &m.fissionBarrierOddEven).Within(0, 1);
  s.Int("Shell", 1, &m.fissionBarrierShell).Within(0, 1);
  s.Int("InOutMax", 2, &m.fissionBarrierColumn).Within(0, kLastFissionBarrierColumn);
  s.Int("ModeForUser", 1, &m.fissionBarrierModeForUser).Within(0, kLastFallbackBarrierModel);
  s.Real("DeltaOddEven_N", 2.5, "%.3f", &m.fissionBarrierDeltaN);
  s.Real("DeltaOddEven_Z", 9, "%.3f", &m.fissionBarrierDeltaZ);
  return std::move(s.Rows());
}

std::vector<OptionKey> PickupKeys() {
  MechanismOptionsRecord& m = MechanismOptions;
  OptionSectionRows s("ProtonPickup", kMakeDefaultPickup);
  // "%.3g" keeps three significant digits, not three decimals: 0.64 stays "0.64" and 1e+20 stays
  // short, but 10.26 would be saved as 10.3.
  s.Real("Estart", 10, "%.3g", &m.pickupStart);
  s.Real("Eabrasion", 11, "%.3g", &m.pickupAbrasion);
  s.Real("Epickup", 7, "%.3g", &m.pickupEnergy);
  s.Real("Width", 0.64, "%.3g", &m.pickupWidth);
  s.Real("Lambda", 1e+20, "%.3g", &m.pickupLambda);
  // Counts from 1, unlike the other modes here: a 0 in the file is refused and the default 3
  // applies.
  s.Int("mode", 3, &m.pickupMode).Within(1, 3);
  s.Int("CS", 1, &m.pickupCrossSection).Within(0, 1);
  return std::move(s.Rows());
}
