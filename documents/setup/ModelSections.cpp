#include "documents/setup/ModelSections.h"

#include <iterator>
#include <limits>
#include <span>

#include "documents/options/OptionKeyTable.h"
#include "documents/setup/BlockValueTypes.h"
#include "documents/setup/OptionBoundEntries.h"
#include "documents/setup/SetupDocument.h"
#include "documents/setup/SetupIo.h"
#include "documents/setup/SetupValues.h"
#include "models/AbrasionFissionRegion.h"
#include "physics/MassFormula.h"
#include "physics/MassTables.h"
#include "settings/MechanismOptions.h"

namespace {

// The fragmentation models above 4 are no longer offered: such a value reads as EPAX 2.
constexpr int kDefaultFragmentationModel = 2;

// Section "mechanism".
const SetupEntryRow kMechanismRows[] = {
    {"Reaction", 1, "%1d", "", "0 - fragm, 1 - fusion-resid, 2 - fusion-fission", "Mechanism",
     "Reaction"},
    {"CalcOther", 1, "%1d", "", "calculate other reactions", nullptr, nullptr},
    {"V calculation", 1, "%1d", "",
     "0 - constant, 1 - Borrel, 2 - Rami, 3-convolution, 4-two body reaction", "Velocity",
     "Method"},
    {"V_opt/Vbeam", 2, "%.3f", "", "default 1", "Velocity", "V0"},
    {"Velocity_exceed", 1, "%1d", "",
     "0 - without, 1-with - two-body recations velocity corrections", "Velocity", "VelocityExceed"},
    {"Binding Energy for Vf/Vp", 2, "%.2f", "MeV", "Binding energy for Borrel's expression",
     "Velocity", "BindingEnergyVV0"},
    {"Shift for Vf/Vp calc", 2, "%.4f", "", "", "Velocity", "ShiftVV0"},
    {"Prefragment_Rami", 1, "%1d", "", "1-Yes, 0-No", "Velocity", "RamiPrefragment"},
    {"Sigma0", 2, "%f", "MeV/c", "default 90", "Momentum", "Sigma0"},
    {"SigmaD", 2, "%f", "MeV/c", "default 200", "Momentum", "SigmaD"},
    {"SigmaM", 2, "%f", "MeV/c", "default 87", "Momentum", "SigmaM"},
    {"Asymmetry", 2, "%.3f", "%", "default 0", "Momentum", "Asymmetry"},
    {"Method v-sigma", 1, "%1d", "", "0 - Goldhaber, 1-Morrissey,2-Friedman,3-Convolution",
     "Momentum", "Method"},
    {"G_Surface", 2, "%.3f", "MeV/fm^2", "", "Evaporation", "Gamma_Surface"},
    {"Symmetry around half_Ab", 1, "%1d", "", "1 - yes, 0-no", "Velocity", "Symmetry"},
    {"Pfaff pickup correction", 1, "%1d", "", "1 - yes, 0-no", "Velocity", "Pfaff"},
    {"ChargeExchangePfaff", 1, "%1d", "", "1 - exclude, 0-forget", "Velocity",
     "ChargeExchange_Pfaff"},
    {"Sigma corr 0", 1, "%1d", "", "Coulomb energy", "Momentum", "sigma_corr0"},
    {"Sigma corr 1", 1, "%1d", "", "Projectile mass", "Momentum", "sigma_corr1"},
    {"Friedman mode", 1, "%1d", "", "0-Qgg, 1-Surface, 2-Qgg+Surface", "Friedman", "Mode"},
    {"Prefragment_Fri", 1, "%1d", "", "1-Yes, 0-No", "Friedman", "Apf"},
    {"Coulomb_Friedman", 1, "%1d", "", "1-Yes, 0-No", "Friedman", "Coulomb"},
    {"K_Morr", 2, "%f", "MeV/A", "default E/A=8MeV/A; Morrissey's coefficient", "Velocity",
     "K_Morr"},
    {"K_MorHalf", 2, "%f", "MeV/A", "default E/A=8MeV/A at Afrag=Aproj/2; Morrissey's coefficient",
     "Velocity", "K_Morr_Half"},
    {"AA_fast", 1, "%1d", "", "1-Yes, 0-No", nullptr, nullptr},
    {"BarrierShape", 1, "%1d", "", "0-classical, 1-quantum mech.", "Fusion", "BarrierShape"},
    {"H_omega", 2, "%.3f", "MeV", "default 3", "Fusion", "H_omega"},
    {"Probabilty_CN", 1, "%1d", "", "0/1 use Prbabilty for CN formation", "Fusion", "P_CN"},
    {"UseVanishing", 1, "%1d", "", "1-Yes, 0-No", "Fusion", "UseVanishing"},
    {"VanishMode", 1, "%1d", "", "0-Sierk, 1-Cohen", "Fusion", "VanishMode"},
    {"NuclPotential", 1, "%1d", "", "0-Bass, 1-WS", "Fusion", "Potential"},
    {"WS_V0", 2, "%.3f", "MeV", "", "Fusion", "WS_V0"},
    {"WS_R0", 2, "%.3f", "fm", "", "Fusion", "WS_R0"},
    {"WS_a", 2, "%.3f", "fm", "", "Fusion", "WS_a"},
    {"FusDiffuseness", 2, "%.3f", "", "", "Fusion", "Diffuseness"},
    {"Width Coef", 2, "%f", "", "default 1; for Leon's charge state distribution", "Mechanism",
     "G_LeonD"},
    {"gZt Correction", 2, "%f", "", "default 1;      Leon's C.S.D.", "Mechanism", "G_LeonA"},
    {"PowerCoefLeon", 2, "%f", "", "default 0.477; Leon's C.S.D.", "Mechanism", "G_LeonP"},
    {"Cross section", 6, "", "", "fit/file", nullptr, nullptr},
    {"Charge method", 1, "%d", "", "charge calculations method  0-5", "Mechanism", "ChargeState"},
    {"EPAX Cross Section", 1, "%d", "", "cross section calculations method 0-4", "Mechanism",
     "CrossSection"},
    {"SR Cross Section", 1, "%d", "", "EPAX for SR  0-2", "SecReactions", "CrossSectionSR"},
    {"Energy Loss", 1, "%d", "", "energy loss calculation method 0-3", "Mechanism", "EnergyLoss"},
    {"Anglular straggling", 1, "%d", "", "0-ORSO, 1-ATIMA", "Mechanism", "AngularStraggling"},
    {"StragglingCoef1", 2, "%.3f", "", "", "Mechanism", "CoefStraggK1"},
    {"StragglingCoef2", 2, "%.3f", "", "", "Mechanism", "CoefStraggK2"},
    {"Energy straggling", 1, "%d", "", "0-ORSO, 1-ATIMA", "Mechanism", "EnergyStraggling"},
    {"EnergyStragMethod", 1, "%d", "", "0-integrate, 1-table", "Mechanism", "EnerStrag_method"},
    {"EnergyStragShape", 1, "%d", "", "0-Gauss, 1-Landau-Vavilov", "Mechanism", "EnerStrag_shape"},
    {"EquilThickness", 1, "%d", "", "0-Charge, 1-Global", "Mechanism", "equil_thickness"},
    {"MassMethod", 43, "%d", "", "0-DB+calcul, 1 + just calcul", nullptr, nullptr},
    {"MassDataBase", 44, "%d", "", "0-A&W, 1-User ME", nullptr, nullptr},
    {"Mass formula", 45, "%d", "", "0-LDM, 1-Myerer, 2: 1+corrections", nullptr, nullptr},
    {"UseChargeForEnergy", 1, "%d", "", "0-No, 1-Yes, 2-Auto", "Mechanism", "UseChargeForEnergy"},
    {"EnergyValueAuto", 2, "%.3f", "", "default value 30 MeV/u", "Mechanism",
     "EnergyValueForChargeAuto"},
    {"EquilibriumMode", 1, "%d", "", "0-Equil, 1-NonEquil", "Mechanism", "EquilibriumMode"},
    {"UB_Global", 2, "%.3f", "", "default 70 MeV/u", "Mechanism", "UB_Global"},
    {"MinZ_Global", 1, "%d", "", "default Z>=29", "Mechanism", "MinZ_Global"},
    {"ChargeStateOptim", 1, "%d", "", "0-No, 1-Yes", "Mechanism", "ChargeStateOptimimzation"},
    {"ZmQ_AfterReactn", 1, "%d", "", "default 0 (full stripped)", "Mechanism", "ZmQ_AfterReaction"},
    {"EPAX_p_Norm", 2, "%.3g", "", "", "Mechanism", "EPAX_p_Norm"},
    {"EPAX_p_Un", 2, "%.3g", "", "", "Mechanism", "EPAX_p_Un"},
    {"EPAX_p_Up0", 2, "%.3g", "", "", "Mechanism", "EPAX_p_Up0"},
    {"EPAX_p_Up1", 2, "%.3g", "", "", "Mechanism", "EPAX_p_Up1"},
    {"EPAX_p_Up2", 2, "%.3g", "", "", "Mechanism", "EPAX_p_Up2"},
    {"EPAX_p_H", 1, "%d", "", "", "Mechanism", "EPAX_p_H"},
};

// Section "fission".
const SetupEntryRow kFissionRows[] = {
    {"FisAngDistShape", 1, "%1d", "", "0-isotropic; 1-anisotropic", "Fission", "FisAngDistShape"},
    {"FisMomCutForAngDist", 1, "%1d", "",
     "0-dont use;  1-use just MatrixKinematics; 2-use for all; (default 2)", "Fission",
     "FisMomCutForAngDist"},
    {"OddEvenCorrections", 1, "%1d", "", "0-dont use;  1-use", "Fission", "FisOddEvenCorrections"},
    {"PostScissionEvaporation", 1, "%1d", "", "0-dont use;  1-use", "Fission",
     "FisPostScissionEvaporation"},
    {"DeexcitFunctionPoints", 1, "%1d", "",
     "0- average deexcitation energy;  1- 3 points; 2 - manually", "CoulombFission",
     "FisDeexcitFunctionPoints"},
    {"FisEXmanually", 2, "%.3f", "", "Excitation energy manually", "CoulombFission",
     "FisEXmanually"},
    {"FisCSmanually", 2, "%.5g", "", "Cross section manually", "CoulombFission", "FisCSmanually"},
    {"FisTXEmethod", 1, "%1d", "", "0-from Edissipated, 1 from Q-value", "Fission", "FisTXEmethod"},
    {"Fis_f", 2, "%.5f", "", "default 0.0045", "Fission", "Fis_f"},
    {"FisEXsigma", 2, "%.4f", "MeV", "default 5.5", "Fission", "FisEXsigma"},
    {"FisCS_Global", 2, "%.3e", "", "", "FisCS_suppression", "Global"},
    {"FisCS_TKE", 2, "%.3e", "", "", "FisCS_suppression", "TKE"},
    {"N0", 1, "%1d", "", "default 82", "Fission", "N0"},
    {"dU0", 2, "%.4f", "", "default -2.5", "Fission", "dU0"},
    {"C0", 2, "%.4f", "", "default 1.4", "Fission", "C0"},
    {"cpol0", 2, "%.4f", "", "default 0.65", "Fission", "cpol0"},
    {"width0", 2, "%.4f", "", "default 0.63", "Fission", "width0"},
    {"N1", 1, "%1d", "", "default 90", "Fission", "N1"},
    {"dU1", 2, "%.4f", "", "default -5.5", "Fission", "dU1"},
    {"C1", 2, "%.4f", "", "default 0.16", "Fission", "C1"},
    {"cpol1", 2, "%.4f", "", "default 0.55", "Fission", "cpol1"},
    {"width1", 2, "%.4f", "", "default 0.97", "Fission", "width1"},
};

// Section "charge_suppression".
const SetupEntryRow kChargeSuppressionRows[] = {
    {"FragInd", 2, "%.3e", "", "", "ChargeSuppression", "FragmentIndivid"},
    {"FragTotal", 2, "%.3e", "", "", "ChargeSuppression", "FragmentTotal"},
    {"BeamInd", 2, "%.3e", "", "", "ChargeSuppression", "BeamIndivid"},
    {"BeamTotal", 2, "%.3e", "", "", "ChargeSuppression", "BeamTotal"},
};

// Section "convolution".
const SetupEntryRow kConvolutionRows[] = {
    {"Convolution mode", 1, "%1d", "", "0-Qgg, 1-Surface, 2-Qgg+Surface", "Convolution", "Method"},
    {"SigmaConv", 2, "%f", "MeV/c", "default 90 for Convolution", "Convolution", "SigmaConvol"},
    {"CoefConv_0", 2, "%.4f", "", "", "Convolution", "Coef0"},
    {"CoefConv_1", 2, "%.4f", "", "", "Convolution", "Coef1"},
    {"CoefConv_2", 2, "%.4f", "", "", "Convolution", "Coef2"},
    {"ShiftConv_0", 2, "%.4f", "", "", "Convolution", "Shift0"},
    {"ShiftConv_1", 2, "%.4f", "", "", "Convolution", "Shift1"},
    {"ShiftConv_2", 2, "%.4f", "", "", "Convolution", "Shift2"},
};

// Section "evaporation".
const SetupEntryRow kEvaporationRows[] = {
    {"NP evaporation", 1, "%d", "", "Number of points in distribution", "Evaporation",
     "NPevaporation"},
    {"EvapMethod", 1, "%d", "", "", "Excitation", "Method"},
    {"StateDensityMode", 1, "%1d", "", "0, 1+pairing, 2+shell", "Evaporation",
     "State density mode"},
    {"EvapUnstableNuclei", 1, "%1d", "", "0 - only stable,1 +unstable", "Evaporation",
     "TakeAccountUnstable"},
    {"Tunnelling", 1, "%1d", "", "1-Yes, 0-No", "Evaporation", "Tunnelling"},
    {"AvoidUnboundCS", 1, "%1d", "", "1-Yes, 0-No", "Evaporation", "AvoidUnboundCS"},
    {"ProtectedChannels", 1, "%1d", "", "1-Yes, 0-No", "Evaporation", "ProtectedChannels"},
    {"R_Evaporation", 2, "%.3f", "fm", "correction for the effective Coulomb barrier",
     "Evaporation", "R_Evaporation"},
    {"Mode_Apf_manual", 1, "%1d", "", "1-manual, 0-auto", "Evaporation", "Mode_manual"},
    {"Energy_in_T", 2, "%.3f", "", "default 2", "Evaporation", "Energy_in_T"},
    {"EvaporationVelocity", 1, "%1d", "", "0 - quality, 1 -fast", "Evaporation",
     "EvaporationVelocity"},
    {"DeltaOddEvenEvap", 2, "%.3f", "", "", "Evaporation", "DeltaOddEven"},
    {"DeltaOddEvenFission", 2, "%.3f", "", "", "Evaporation", "DeltaOddEvenFission"},
    {"BreakupTemperature250", 2, "%.3f", "", "", "Evaporation", "BreakupTemperature250"},
    {"BreakupTemperature150", 2, "%.3f", "", "", "Evaporation", "BreakupTemperature150"},
    {"BreakupTemperature050", 2, "%.3f", "", "", "Evaporation", "BreakupTemperature050"},
    {"BreakupDiffuseness", 2, "%.3f", "", "", "Evaporation", "BreakupDiffuseness"},
    {"DissipationKramers", 1, "%1d", "", "0 - no, 1 - use", "Evaporation", "DissipationKramers"},
    {"DissipationStepFunction", 1, "%1d", "", "0 - no, 1 - use", "Evaporation",
     "DissipationStepFunction"},
    {"DissipationBeta", 2, "%.3f", "", "default 2.0", "Evaporation", "DissipationBeta"},
    {"mode_1n", 17, "%1d", "", "1-Yes, 0-No", "Evaporation", "1n"},
    {"mode_2n", 17, "%1d", "", "1-Yes, 0-No", "Evaporation", "2n"},
    {"mode_1p", 17, "%1d", "", "1-Yes, 0-No", "Evaporation", "1p"},
    {"mode_2p", 17, "%1d", "", "1-Yes, 0-No", "Evaporation", "2p"},
    {"mode_a", 17, "%1d", "", "1-Yes, 0-No", "Evaporation", "a"},
    {"mode_d", 17, "%1d", "", "1-Yes, 0-No", "Evaporation", "d"},
    {"mode_t", 17, "%1d", "", "1-Yes, 0-No", "Evaporation", "t"},
    {"mode_3he", 17, "%1d", "", "1-Yes, 0-No", "Evaporation", "3he"},
    {"mode_fis", 17, "%1d", "", "1-Yes, 0-No", "Evaporation", "Fis"},
    {"mode_brk_up", 17, "%1d", "", "1-Yes, 0-No", "Evaporation", "Brkup"},
    {"mode_gamma", 17, "%1d", "", "1-Yes, 0-No", "Evaporation", "Gamma"},
};

// Section "fission_barrier".
const SetupEntryRow kFissionBarrierRows[] = {
    {"FissionBarrierFactor", 2, "%.3f", "", "", "FissionBarrier", "Factor"},
    {"FissionBarrierMode", 1, "%1d", "", "#0-4", "FissionBarrier", "Mode"},
    {"OddEvenCorrections", 1, "%1d", "", "1-Yes, 0-No", "FissionBarrier", "OddEven"},
    {"ShellCorrections", 1, "%1d", "", "1-Yes, 0-No", "FissionBarrier", "Shell"},
    {"FB_InOutMax", 1, "%1d", "", "#0-2 - in/out/max", "FissionBarrier", "InOutMax"},
    {"ModeForUser", 1, "%1d", "", "#0-2", "FissionBarrier", "ModeForUser"},
    {"NdeltaOddEven", 2, "%.3f", "", "", "FissionBarrier", "DeltaOddEven_N"},
    {"ZdeltaOddEven", 2, "%.3f", "", "", "FissionBarrier", "DeltaOddEven_Z"},
};

// Section "excitation_energy".
const SetupEntryRow kExcitationEnergyRows[] = {
    {"GeomAA_Correction", 1, "%1d", "", "0 - don't use,1 - use -default", "Evaporation",
     "GeomAA_Correction"},
    {"Thermalization", 1, "%d", "", "1-Yes, 0-No", "Excitation", "Thermalization"},
    {"ThermaTimeCoef", 2, "%.3e", "", "2.1e-22 MeV *s/e(t)", "Excitation", "ThermaTimeCoef"},
    {"Friction", 1, "%1d", "", "0 - off,1 - on", "Excitation", "Friction"},
    {"Ev_A_SigmaCoef", 2, "%.3f", "", "", "Excitation", "SigmaCoef_A"},
    {"G_FrictionCoef1", 2, "%.3f", "", "", "Excitation", "FrictionCoef1"},
    {"G_FrictionCoef2", 2, "%.3f", "", "", "Excitation", "FrictionCoef2"},
    {"G_FactorCoef1", 2, "%.3f", "", "", "Excitation", "FactorCoef1"},
    {"G_FactorCoef2", 2, "%.3f", "", "", "Excitation", "FactorCoef2"},
    {"DepthHole", 2, "%.3f", "", "", "Excitation", "Hole Depth"},
    {"EnergyCoef_CB0", 2, "%.6f", "", "", "Excitation", "EnergyCoef_CB0"},
    {"EnergyCoef_CB1", 2, "%.6f", "", "", "Excitation", "EnergyCoef_CB1"},
    {"EnergyCoef_CB2", 2, "%.6f", "", "", "Excitation", "EnergyCoef_CB2"},
    {"SigmaCoef_CB0", 2, "%.6f", "", "", "Excitation", "SigmaCoef_CB0"},
    {"SigmaCoef_CB1", 2, "%.6f", "", "", "Excitation", "SigmaCoef_CB1"},
    {"SigmaCoef_CB2", 2, "%.6f", "", "", "Excitation", "SigmaCoef_CB2"},
    {"D_MeanTemp", 2, "%.6f", "", "", "Excitation", "MeanTemperature"},
};

// Section "evapauto".
const SetupEntryRow kEvapautoRows[] = {
    {"tun_a0", 2, "%.5f", "", "", "EvapAuto", "tunneling_Auto_a0"},
    {"tun_a1", 2, "%.5f", "", "", "EvapAuto", "tunneling_Auto_a1"},
    {"tun_a2", 2, "%.5f", "", "", "EvapAuto", "tunneling_Auto_a2"},
    {"A_Bound", 1, "%3d", "", "mass", "EvapAuto", "Auto_A_Bound"},
    {"A_Pairing", 1, "%3d", "", "mass", "EvapAuto", "Auto_A_Pairing"},
};

// Section "sec_reactions".
const SetupEntryRow kSecReactionsRows[] = {
    {"NP sec.reactions", 1, "%d", "", "Number of points in distribution", "SecReactions",
     "NPsecondary_reactions"},
    {"Secondary reactions", 1, "%i", "", "0/1 - use secondary reactions in calculations",
     "SecReactions", "SecondaryReactions"},
    {"fiss_FilterUse0", 1, "%i", "", "", "SecReactions", "fiss_FilterUse0"},
    {"fiss_FilterUse1", 1, "%i", "", "", "SecReactions", "fiss_FilterUse1"},
    {"fiss_FilterUse2", 1, "%i", "", "", "SecReactions", "fiss_FilterUse2"},
    {"fiss_ellipse", 1, "%i", "", "", "SecReactions", "fiss_ellipse"},
    {"fiss_NdeltaTop", 1, "%i", "", "", "SecReactions", "fiss_NdeltaTop"},
    {"fiss_ZdeltaTop", 1, "%i", "", "", "SecReactions", "fiss_ZdeltaTop"},
    {"fiss_NdeltaBot", 1, "%i", "", "", "SecReactions", "fiss_NdeltaBot"},
    {"fiss_ZdeltaBot", 1, "%i", "", "", "SecReactions", "fiss_ZdeltaBot"},
    {"frag_FilterUse0", 1, "%i", "", "", "SecReactions", "frag_FilterUse0"},
    {"frag_FilterUse1", 1, "%i", "", "", "SecReactions", "frag_FilterUse1"},
    {"frag_FilterUse2", 1, "%i", "", "", "SecReactions", "frag_FilterUse2"},
    {"frag_ellipse", 1, "%i", "", "", "SecReactions", "frag_ellipse"},
    {"frag_NdeltaTop", 1, "%i", "", "", "SecReactions", "frag_NdeltaTop"},
    {"frag_ZdeltaTop", 1, "%i", "", "", "SecReactions", "frag_ZdeltaTop"},
    {"frag_NdeltaBot", 1, "%i", "", "", "SecReactions", "frag_NdeltaBot"},
    {"frag_ZdeltaBot", 1, "%i", "", "", "SecReactions", "frag_ZdeltaBot"},
};

// Section "abrasion_fission".
const SetupEntryRow kAbrasionFissionRows[] = {
    {"HML_show", 1, "%d", "", "HML-bits", "AbrasionFission", "HML"},
    {"BoundaryLow", 2, "%.3f", "MeV", "", "AbrasionFission", "Eboundary1"},
    {"BoundaryHigh", 2, "%.3f", "MeV", "", "AbrasionFission", "Eboundary2"},
    {"Velocity", 1, "%d", "", "Calculat fissile nuclei speed", "AbrasionFission", "Velocity"},
    {"LowEx_nucleus", 3, "", "", "Mass ElementName Charge+ Beam", nullptr, nullptr},
    {"L_CS_Ex", 49, "", "", "mb, MeV, Mev", nullptr, nullptr},
    {"MidEx_nucleus", 3, "", "", "Mass ElementName Charge+ Beam", nullptr, nullptr},
    {"M_CS_Ex", 49, "", "", "mb, MeV, Mev", nullptr, nullptr},
    {"HighEx_nucleus", 3, "", "", "Mass ElementName Charge+ Beam", nullptr, nullptr},
    {"H_CS_Ex", 49, "", "", "mb, MeV, Mev", nullptr, nullptr},
};

// Reads as "Fit " 0, anything else 1.
TwoChoice CrossSectionSourceChoice{&MechanismOptions.crossSectionFromFile, 0, 1, "Fit ", "File"};

// One part of the mass model code: written from the mass object, read into the code that
// waits to be applied (-1 keeps the other parts).
SetupBlockValue MassModelPart(int part) {
  return {[part]() -> std::optional<SetupValueText> {
            if (!GlobalMass) return std::nullopt;
            const int value = part == 0   ? GlobalMass->GetMassMethod()
                              : part == 1 ? GlobalMass->GetMassDataBase()
                                          : GlobalMass->GetMassFormula();
            return SetupValueText{std::to_string(value)};
          },
          [part](const char* value, int) {
            if (!GlobalMass) return;
            const int highest = part == 0   ? kMassMethodCalculationOnly
                                : part == 1 ? kMassDataBaseUserFile
                                            : kMassFormulaCount - 1;
            const std::string expected = "an integer from 0 to " + std::to_string(highest);
            const std::optional<double> v = SetupIntegerOf(SetupIo.entryKey, value, expected);
            if (!v) return;
            if (*v < 0 || *v > highest) {
              RefuseSetupValue(SetupIo.entryKey, value, expected);
              return;
            }
            const int code = static_cast<int>(*v);
            GlobalMass->SetModelCode(part == 0 ? code : -1, part == 1 ? code : -1, part == 2 ? code : -1);
          }};
}

// "%.3e %.2f %.2f": cross section [mb], excitation energy [MeV], third energy [MeV]; applied
// only when the third value is positive.
SetupBlockValue FissionClassValues(AF_FissileNucleus& c) {
  return {[&c]() -> std::optional<SetupValueText> {
            return SetupValueText{ExactNumber("%.3e", c.GetCrossSection()) + " " +
                                  ExactNumber("%.2f", c.GetExcitationEnergy()) + " " +
                                  ExactNumber("%.2f", c.GetWidth())};
          },
          [&c](const char* value, int) {
            constexpr const char* kExpected = "the cross section [mb] of 0 or more and two energies [MeV]";
            const auto v = SetupItemsOf(SetupIo.entryKey, value, "rrr", 3, kExpected);
            if (!v) return;
            if ((*v)[0] < 0.0) {
              RefuseSetupValue(SetupIo.entryKey, value, kExpected);
              return;
            }
            // A class without its third value (0) was never set: it is left as it is.
            if ((*v)[2] > 0.0) c.SetValues((*v)[0], (*v)[1], (*v)[2]);
          }};
}

int FissionClassIndex(const char* key) {
  switch (key[0]) {
    case 'L':
      return 0;
    case 'M':
      return 1;
    case 'H':
      return 2;
    default:
      return -1;
  }
}

// The records of the entries that no option-file key shares.
SetupTarget SpecialTarget(const SetupEntryRow& row) {
  MechanismOptionsRecord& m = MechanismOptions;
  const std::string key = row.key;
  if (key == "CalcOther") return &m.otherReactionsMask;
  if (key == "AA_fast") return &m.fastAbrasionMode;
  if (key == "Cross section") return &CrossSectionSourceChoice;
  if (row.type == kSetupMassMethod) return MassModelPart(0);
  if (row.type == kSetupMassDataBase) return MassModelPart(1);
  if (row.type == kSetupMassFormula) return MassModelPart(2);
  if (const int c = FissionClassIndex(row.key); c >= 0) {
    // The classes are the abrasion-fission regions themselves: a document read before the
    // regions exist makes them, so its classes are kept.
    if (!AbrasionFissionRegions) CreateAbrasionFissionRegions();
    AF_FissileNucleus& region = *AbrasionFissionRegions->Region(c);
    if (row.type == kSetupNucleus) return static_cast<Celement*>(&region);
    return FissionClassValues(region);
  }
  return {};
}

SetupEntry EntryOf(const SetupEntryRow& row) {
  SetupEntry entry = EntryOfRow(row, SpecialTarget);
  if (entry.type == kSetupShort) entry.type = kSetupInt;  // the channel switches are plain ints
  if (entry.key == "AA_fast") return Switch(std::move(entry));
  if (entry.key == "EPAX Cross Section") {
    // Models no longer offered (above 4) read as EPAX 2.15; a negative code is refused.
    entry.range.maximum = std::numeric_limits<int>::max();
    entry.afterRead = [] {
      if (MechanismOptions.crossSectionModel > kLastFragmentationModel)
        MechanismOptions.crossSectionModel = kDefaultFragmentationModel;
    };
  }
  return entry;
}

SetupSection SectionOf(const char* name, std::span<const SetupEntryRow> rows) {
  SetupSection section{name, kSectionDocument, {}};
  for (const SetupEntryRow& row : rows) section.entries.push_back(EntryOf(row));
  return section;
}

struct NamedRows {
  const char* name;
  std::span<const SetupEntryRow> rows;
};

const NamedRows kAllSections[] = {
    {"mechanism", kMechanismRows},
    {"fission", kFissionRows},
    {"charge_suppression", kChargeSuppressionRows},
    {"convolution", kConvolutionRows},
    {"evaporation", kEvaporationRows},
    {"fission_barrier", kFissionBarrierRows},
    {"excitation_energy", kExcitationEnergyRows},
    {"evapauto", kEvapautoRows},
    {"sec_reactions", kSecReactionsRows},
    {"abrasion_fission", kAbrasionFissionRows},
};

// Values a document sets before it is read, by option-file key.
struct OptionDefault {
  const char* section;
  const char* key;
  double value;
};

const OptionDefault kDocumentDefaults[] = {
    {"Velocity", "BindingEnergyVV0", 8.0},
    {"Mechanism", "G_LeonD", 1.0},
    {"Mechanism", "G_LeonA", 1.0},
    {"Velocity", "ShiftVV0", 0.0},
    {"SecReactions", "SecondaryReactions", 0.0},
    {"Velocity", "Symmetry", 1.0},
    {"Velocity", "Pfaff", 1.0},
    {"Velocity", "ChargeExchange_Pfaff", 1.0},
};

// Mass model parts a document starts from: method 0, database 0, formula 2.
constexpr int kDefaultMassFormula = 2;

}  // namespace

SetupSectionList ModelSections() {
  SetupSectionList list;
  for (int i = 0; i < 8; ++i) list.push_back(SectionOf(kAllSections[i].name, kAllSections[i].rows));
  return list;
}

SetupSection SecondaryReactionsSection() { return SectionOf("sec_reactions", kSecReactionsRows); }

SetupSection AbrasionFissionSection() {
  return SectionOf("abrasion_fission", kAbrasionFissionRows);
}

SetupSectionList ReducedModelSections() {
  return {SectionOf("fission", kFissionRows),
          SectionOf("evaporation", kEvaporationRows),
          SectionOf("fission_barrier", kFissionBarrierRows),
          SectionOf("excitation_energy", kExcitationEnergyRows),
          SectionOf("evapauto", kEvapautoRows),
          AbrasionFissionSection()};
}

void ResetModelSettingsBeforeDocumentRead() {
  for (const OptionDefault& d : kDocumentDefaults)
    if (const OptionKey* row = FindOptionRow(d.section, d.key)) SetOptionNumber(*row, d.value);
  if (GlobalMass) GlobalMass->SetModelCode(0, 0, kDefaultMassFormula);
}

void ApplyModelSettingsAfterRead() {
  if (GlobalMass) GlobalMass->ApplyModelCode();
}

void TakeRegionsForTheBeamRead() {
  if (AbrasionFissionRegions) AbrasionFissionRegions->CurrentBeamState().SetFromCurrent();
}

std::vector<std::string> UnboundModelEntries() {
  std::vector<std::string> unbound;
  for (const NamedRows& section : kAllSections)
    for (const SetupEntryRow& row : section.rows)
      if (!IsRowBound(row, SpecialTarget))
        unbound.push_back(std::string(section.name) + "/" + row.key);
  for (const OptionDefault& d : kDocumentDefaults)
    if (!FindOptionRow(d.section, d.key)) unbound.push_back(std::string(d.section) + "/" + d.key);
  return unbound;
}
