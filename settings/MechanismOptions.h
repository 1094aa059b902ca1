#pragma once
// The calculation settings record: one global instance, filled from the option file and the
// program INI file by the settings-file readers, read by the physics and the separator model.
// Each field names its option-file section and key; the member initializer is the value
// taken when the key is missing, so ResetMechanismOptions() restores a fresh start.

#include <array>
#include <vector>

#include "settings/ExcitationSettings.h"
#include "settings/FissionSettings.h"

// The five parameters of EPAX 2.15 that the user may change (section "Mechanism"); the
// member initializers are the published values (Suemmerer & Blank, Phys. Rev. C 61 (2000)
// 034607, Table I).
struct EpaxUserParameters {
  double norm = 1.0;           // "EPAX_p_Norm": overall normalisation
  double un = 1.65;            // "EPAX_p_Un": exponent of the neutron-rich side
  double up0 = 1.788;          // "EPAX_p_Up0": exponent of the proton-rich side, constant
  double up1 = 0.004721;       // "EPAX_p_Up1": its term in A
  double up2 = -1.303e-05;     // "EPAX_p_Up2": its term in A^2
};

// Options of the user cross-section list (section "CSfile"), taken over by the list.
struct CrossSectionListOptions {
  int appendOverwrite = 1;     // "AppendOverwrite": a read row replaces one of the same tag
  int attachedInside = 0;      // "AttachedInside": stored inside the set-up document
  int showInPlot = 1;          // "ShowCSinPlot"
  int chi2 = 1;                // "Chi2"
};

// The last codes of the models that the calculations index by code.
inline constexpr int kLastChargeStateFormula = 5;     // "ChargeState"
inline constexpr int kLastEnergyLossMethod = 3;       // "EnergyLoss"
inline constexpr int kLastEnergyStragglingModel = 2;  // "EnergyStraggling"
inline constexpr int kLastAngularStragglingMethod = 3;  // "AngularStraggling": 3 none
inline constexpr int kLastFragmentationModel = 4;     // "CrossSection"
inline constexpr int kLastVelocityModel = 5;          // "Velocity" "Method"
inline constexpr int kLastMomentumModel = 3;          // "Momentum" "Method"
// "Friedman" "Mode" and "Convolution" "Method": 0 Q value, 1 excitation, 2 both.
inline constexpr int kLastSeparationEnergyMode = 2;
// "SecReactions" "CrossSectionSR": 0 EPAX 1.00, 1 EPAX 2.15, 2 EPAX 3.1a.
inline constexpr int kLastSecondaryReactionModel = 2;
// "TargetOptimization" "Mode": 0 one charge state and reaction .. 3 sums with secondary reactions.
inline constexpr int kLastTargetOptimizationQuantity = 3;
// "Display" "BrhoMaxMeanLeftRight": 0 maximum, 1 mean, 2 left peak, 3 right peak.
inline constexpr int kLastFissionBrhoPeak = 3;
// "Plots" "MCpixel" and "MCpixelTrans": pixels per event, 1 to 30.
inline constexpr int kMostMonteCarloPixels = 30;
// "AbrasionFission" "HML": one bit each for the low, middle and high excitation regions.
inline constexpr int kAllAbrasionFissionRegions = 7;
inline constexpr int kLastFissionBarrierMode = 6;     // "FissionBarrier" "Mode"
inline constexpr int kLastFallbackBarrierModel = 2;   // "ModeForUser": one of the models 0..2
inline constexpr int kLastFissionBarrierColumn = 2;   // "InOutMax": 0 inner, 1 outer, 2 larger

struct MechanismOptionsRecord {
  // "Mechanism", "Reaction": 0 projectile fragmentation .. 8 ISOL method,
  // 9 to 11 secondary reactions in the secondary targets 1 to 3.
  int reaction = 0;

  // "Display", "ChargeState": 1 calculates charge states per section, and the optical
  // blocks then use the ion's charge of their section instead of Z.
  int chargeStateOption = 0;
  // "Plots", "ChargeStates": charge states in plots (1 shows all of them).
  int plotChargeStates = 1;
  // "Plots", "Reaction": reactions in plots (show-all-reactions switch).
  int plotReaction = 1;

  // Electrons kept after the stripper of each charge-changing stage (section), Z - Q.
  // Its size is the stage count; rewritten only when the line's sections are numbered.
  std::vector<int> sectionElectrons;

  // Program INI file "Mechanism", "ionization_energy": electron binding energies in ion masses.
  int ionizationEnergy = 1;
  // Program INI file "Display", "sound": event sounds on.
  int sound = 0;

  // Section "Mechanism".
  int chargeStateFormula = 0;        // "ChargeState": 0 Winger, 1 Leon, 2 Shima, 3 GLOBAL+Winger,
                                     // 4 GLOBAL+Leon, 5 Schiwietz
  int energyLossMethod = 2;          // "EnergyLoss": 0 Hubert, 1 Ziegler, 2 ATIMA+LS, 3 ATIMA
  int angularStragglingMethod = 0;   // "AngularStraggling"
  int energyStragglingModel = 1;     // "EnergyStraggling": 0 empirical, 1 ATIMA, 2 none
  int energyStragglingMethod = 1;    // "EnerStrag_method": 0 tables, otherwise integration
  int energyStragglingShape = 1;     // "EnerStrag_shape": 1 Moyal shape
  int equilibriumThicknessMethod = 1;  // "equil_thickness" (physical calculator)
  int equilibriumMode = 0;           // "EquilibriumMode": 1 non-equilibrium in thin materials
  double globalUpperBoundary = 70.0;  // "UB_Global" [MeV/u], top of the mixed GLOBAL region
  int globalMinZ = 29;               // "MinZ_Global": smallest fragment Z for GLOBAL

  // Section "Fusion".
  int barrierShape = 1;              // "BarrierShape": 0 sharp cut-off, 1 Wong
  double barrierCurvature = 3.0;     // "H_omega" [MeV]; a value not above 0 is read as 3.0
  int compoundFormationProbability = 0;  // "P_CN"
  int nuclearPotential = 1;          // "Potential": 0 Bass, 1 Woods-Saxon
  double woodsSaxonDepth = 105.0;    // "WS_V0" [MeV]
  double woodsSaxonRadius = 1.12;    // "WS_R0" [fm]
  double woodsSaxonDiffuseness = 0.75;  // "WS_a" [fm]

  // Section "FissionBarrier", quoted by the settings summary texts.
  int fissionBarrierMode = 1;        // "Mode": barrier model code 0..6
  double fissionBarrierFactor = 1.0;  // "Factor"

  // Section "Mechanism": production cross sections.
  int crossSectionModel = 2;         // "CrossSection": fragmentation model, 0 abrasion-ablation,
                                     // 1 EPAX 1.00, 2 EPAX 2.15, 3 EPAX 2.15 with the user's
                                     // parameters, 4 EPAX 3.1a
  int fastAbrasionMode = 0;          // no option key: set by the fragmentation dialog
  int otherReactionsMask = 0;        // no option key: set-up document "CalcOther", the other
                                     // reactions calculated with the mechanism
  int epaxLightFragments = 1;        // "EPAX_p_H": light-fragment factors of model 3
  EpaxUserParameters epaxUser;       // "EPAX_p_Norm", "EPAX_p_Un", "EPAX_p_Up0..2"

  // Section "Velocity": fragment velocity models.
  int velocityModel = 0;             // "Method": 0 constant, 1 Borrel, 2 Rami, 3 convolution,
                                     // 4 two-body reaction, 5 Morrissey
  double velocityRatioV0 = 1.0;      // "V0": ratio of the constant model
  int velocityExceed = 1;            // "VelocityExceed": no ratio above the two-body ratio
  double borrelShift = 0.0;          // "ShiftVV0": added to the Borrel ratio
  double borrelBindingEnergy = 8.0;  // "BindingEnergyVV0" [MeV] per ablated nucleon
  int ramiPrefragment = 1;           // "RamiPrefragment": Rami model on the prefragment mass
  double morrisseyEnergy = 8.0;      // "K_Morr" [MeV] per removed nucleon at Af = Ap
  double morrisseyEnergyHalf = 8.0;  // "K_Morr_Half" [MeV] per removed nucleon at Af = Ap / 2
  int velocitySymmetry = 1;          // "Symmetry": light fragments take their mirror's velocity
  int pickupVelocityShift = 1;       // "Pfaff": velocity shift of pickup fragments
  int chargeExchangeNoShift = 1;     // "ChargeExchange_Pfaff": none for (p,n) and (n,p)

  // Section "Convolution": the convolution velocity model (and momentum model 3).
  int convolutionMethod = 1;         // "Method": energy term 0 Q value, 1 excitation, 2 both
  double convolutionSigma = 91.5;    // "SigmaConvol" [MeV/c]
  std::array<double, 3> convolutionSlope = {3.344, 3.0, 2.936};     // "Coef0".."Coef2"
  std::array<double, 3> convolutionShift = {0.1581, 0.1487, 0.1526};  // "Shift0".."Shift2"

  // Section "Momentum": parallel momentum width models.
  int momentumModel = 0;             // "Method": 0 Goldhaber, 1 Morrissey, 2 Friedman,
                                     // 3 convolution
  double momentumAsymmetry = 0.0;    // "Asymmetry" [%]
  double goldhaberSigma0 = 90.0;     // "Sigma0" [MeV/c]
  double morrisseySigmaM = 87.0;     // "SigmaM" [MeV/c] per square root of the removed mass
  double orbitalSigmaD = 200.0;      // "SigmaD" [MeV/c]
  std::array<int, 2> momentumCorrections = {0, 0};  // "sigma_corr0" Coulomb energy,
                                                    // "sigma_corr1" particle mass

  // Section "Friedman".
  int friedmanPrefragment = 1;       // "Apf": on the prefragment
  int friedmanCoulomb = 1;           // "Coulomb": with the Coulomb term
  int friedmanEnergyMode = 2;        // "Mode": 0 Q value, 1 excitation, 2 both

  // Section "CSfile": options of the user cross-section list.
  CrossSectionListOptions crossSectionList;

  // --- Statistical de-excitation, fission barriers and prefragment excitation ---
  // Section "Evaporation": break-up of hot nuclei (limiting temperatures [MeV] at A = 50,
  // 150 and 250, and the diffuseness of the Fermi function in temperature [MeV]).
  double breakupTemperature050 = 8.0;  // "BreakupTemperature050"
  double breakupTemperature150 = 5.9;  // "BreakupTemperature150"
  double breakupTemperature250 = 4.7;  // "BreakupTemperature250"
  double breakupDiffuseness = 0.05;    // "BreakupDiffuseness"
  // Section "Evaporation": dissipation in fission.
  int dissipationKramers = 0;          // "DissipationKramers": fission width times Kramers' factor
  int dissipationStepFunction = 1;     // "DissipationStepFunction": delay by the transient time
  double dissipationBeta = 2.0;        // "DissipationBeta" [10^21 /s]: reduced dissipation
  // Section "FissionBarrier" (with "Mode" and "Factor" above).
  int fissionBarrierShell = 1;         // "Shell": add the shell term to models 0 to 2
  int fissionBarrierOddEven = 1;       // "OddEven": add the odd-even term to models 0 to 2
  int fissionBarrierColumn = 2;        // "InOutMax": table column 0 inner, 1 outer, 2 larger
  int fissionBarrierModeForUser = 1;   // "ModeForUser": model 0..2 where a table has no value
  double fissionBarrierDeltaN = 2.5;   // "DeltaOddEven_N" [MeV]: odd-neutron constant
  double fissionBarrierDeltaZ = 9.0;   // "DeltaOddEven_Z" [MeV]: odd-proton constant
  // Section "Fusion": spin dependence of the barrier models 2 to 6.
  int barrierVanishMode = 0;           // "VanishMode": 0 Sierk, 1 Cohen
  // Section "Excitation" (and "Gamma_Surface", "GeomAA_Correction" of "Evaporation"): the
  // prefragment model's settings block.
  ExcitationSettings excitation;
  // Sections "Fission", "CoulombFission" and "FisCS_suppression": the fission-fragment yields.
  FissionSettings fission;

  // Energy, momentum and charge state behind the target and the stripper (the transmission
  // engine's target and stripper steps; the beam's scattering is primaryBeamScattering).
  int useChargeForEnergy = 2;        // "Mechanism", "UseChargeForEnergy": weight the energy
                                     // distribution by the charge-state fraction, 0 no, 1 yes,
                                     // 2 below "EnergyValueForChargeAuto"
  double energyValueForChargeAuto = 30.0;  // "Mechanism", "EnergyValueForChargeAuto" [MeV/u]

  // Rate calculations (the transmission engine).
  int crossSectionFromFile = 1;      // "Display", "CrossSection_FitFile": the user list's value
                                     // comes before the model
  double minimalRate = 1e-30;        // "Display", "threshold" [pps]: smaller rates are not stored
  int brhoMaxMean = 1;               // "Display", "BrhoMaxMean": the setting fragment's momentum
                                     // is 0 the peak, 1 the mean of its distribution
  int brhoMaxMeanLeftRight = 3;      // "Display", "BrhoMaxMeanLeftRight": for fission-like
                                     // fragments 0 peak, 1 mean, 2 lower-half, 3 upper-half centre
  int abrasionFissionRegions = 7;    // "AbrasionFission", "HML": bit mask of the regions
                                     // 1 low, 2 middle, 4 high excitation
  int electronsAfterReaction = 0;    // "Mechanism", "ZmQ_AfterReaction": electrons a fragment
                                     // carries out of the reaction
  int chargeStateOptimization = 1;   // "Mechanism", "ChargeStateOptimimzation": charge-state
                                     // combinations behind a lost prefix are skipped
  int reactionSelection = 1;         // no key: bit m set when mechanism m is selected for the
                                     // selected-reactions commands
  // Program INI file, "Display": nuclei of the chart classes "unbound" and "unknown" are
  // calculated.
  int showUnbound = 0;               // "ShowUnbound"
  int showUnknown = 1;               // "ShowUnknown"
  // Program INI file, "Display": decay display of the chart and the decay tools.
  int discoveryHistory = 0;          // "DiscoveryHistory": mark nuclides with a known discovery
  int includeUnbound = 1;            // "IncludeUnbound": a proton emitter whose half-life reaches
                                     // the threshold counts as bound
  double halfLifeThresholdUnbound = 1e-9;  // "HalflifeThresholdUnbound" [s]
  double halfLifeThresholdStable = 1e14;   // "HalflifeThresholdStable" [s]
  double decayBranchRatio = 5.0;     // "DecayBranchRatio": branching threshold of the display
  // Program INI file, "Display": windows opened at start-up and blocks shown.
  int showBalls = 0;                 // "3d-animation": the animated ball window
  int showNavigator = 1;             // "navigation": the navigator
  int showFitBlocks = 1;             // "ShowFit": fit-constraint blocks in the setup and scheme
  // Program INI file, "MatrixEnvelope": the matrix and envelope view.
  struct EnvelopeViewChoices {
    int plane = 2;                   // "XY"
    int length = 0;                  // "L"
    int matrix = 0;                  // "Matrix"
    int dimension = 0;               // "Dimension"
    int diagonal = 0;                // "Diagonal"
  } envelopeView;
  // Program INI file: models of the decay half-life calculators.
  static constexpr int kLastProtonEmissionChoice = 7;  // "L_1p", "L_2p": L up to 6
  static constexpr int kLastAlphaDecayModel = 3;
  static constexpr int kLastFissionHalfLifeModel = 5;
  struct DecayModelChoices {
    int protonCode = 1;              // "ProtonDecay", "Code": barrier-penetration code
    int protonL1 = 0;                // "L_1p": 0 from the shell model, k > 0 L = k - 1
    int protonL2 = 1;                // "L_2p"
    double protonRadius = 1.17;      // "Radius" r0 [fm]
    int protonUse = 0;               // "Use": 0 1p and 2p, 1 only 1p, 2 only 2p
    int alphaModel = 0;              // "AlphaDecay", "Model"
    int spontaneousFissionModel = 4;  // "SpontaneousFission", "Model"
    int clusterCode = 1;             // "ClusterEmission", "Code"
    int clusterZ = 6;                // "Z_cluster"
    int clusterA = 12;               // "A_cluster"
    double clusterRadius = 1.02;     // "Radius" r0 [fm]
  } decayModels;

  // --- Option-file keys of the display, plot, method, fission and pickup sections ---
  // Section "Display".
  int chartDisplay1 = 0;             // "display1": first quantity of the chart cells
  int chartDisplay2 = 4;             // "display2": second quantity of the chart cells
  int angleTargetStripper = 0;       // "AngleTargetStripper": tilts held together
  int checkConfigurationFiles = 0;   // "CheckCfgFiles": check a document's configuration file
  int checkOptionFiles = 0;          // "CheckOptFiles": check a document's option file
  int showTime = 0;                  // "ShowTime": show the calculation time of transmissions
  int chargeStateOptimizationDebug = 0;  // no key: debugging mode of the charge-state
                                         // optimisation: the next walk over charge states
                                         // shows its statistics and clears it; off after
                                         // every option-file read
  // Section "TargetOptimization" (the smoothing also written under "Display").
  int optimumTargetSmoothing = 0;    // "Spline for Optimal Target plot": Savitzky-Golay
  int targetOptimizationQuantity = 2;  // "Mode": 0 one charge state and reaction, 1 sums,
                                       // 2 and 3 the same with secondary reactions
  // Section "Plots".
  int plotsLogarithmic = 1;          // "log"
  int plotsFilled = 1;               // "fill"
  double plotDistributions = 30;     // "N_distributions": one-dimensional distributions
  int plotReactionCompanion = 1;     // no key: 1 after every read of "Reaction"
  int monteCarloPixel = 1;           // "MCpixel": pixels per event of Monte Carlo plots
  int monteCarloPixelTransmission = 2;  // "MCpixelTrans": of transmission plots
  int turnYTitlePrint = 1;           // "Turn Y-title": printed Y title turned by 180 degrees
  int turnYTitleScreen = 0;          // "Turn SCREEN Y-title"
  int printElementRates = 1;         // "Print Output for elements"
  double zScaleMultiplier = 1.0;     // "Zscale_mult"
  // Section "Mechanism".
  // "Scattering": the primary beam scatters in the target: in Monte Carlo runs by single
  // Rutherford scattering, in the transmission engine with the momentum spread of a reaction.
  int primaryBeamScattering = 0;
  int chargeForEnergyPoints = 2;     // "UseChargeForEnergy": 0 middle point, 1 all, 2 auto
  double chargeForEnergyLimit = 30;  // "EnergyValueForChargeAuto" [MeV/u]
  int peakFitSetting = 3;            // no key: distribution peak fit, 3 after every read
  int peakFitCompanion = 1;          // no key: its companion, 1 after every read
  // Section "SecReactions".
  int secondaryReactionCrossSection = 2;  // "CrossSectionSR": 0 EPAX 1.00, 1 2.15, 2 3.1a
  // Section "Fusion".
  int fissionBarrierVanishing = 1;   // "UseVanishing"
  double fusionDiffuseness = 1.0;    // "Diffuseness": in angular momentum of fusion
  // Sections "Fission", "CoulombFission" and "FisCS_suppression": in `fission` above.
  // Section "AbrasionFission" (with "HML" above).
  int abrasionFissionVelocity = 1;   // "Velocity"
  double abrasionFissionBoundary1 = 40;   // "Eboundary1" [MeV]: low to middle region
  double abrasionFissionBoundary2 = 180;  // "Eboundary2" [MeV]: middle to high region
  double abrasionFissionZb = 0.8;    // "Zb_coef"
  // Section "ProtonPickup": excitation Estart + Eabrasion dA + Epickup (picked-up nucleons).
  double pickupStart = 10;           // "Estart" [MeV]
  double pickupAbrasion = 11;        // "Eabrasion" [MeV per abraded nucleon]
  double pickupEnergy = 7;           // "Epickup" [MeV per picked-up nucleon]
  double pickupWidth = 0.64;         // "Width": width over mean of the excitation
  double pickupLambda = 1e20;        // "Lambda" [1/s]
  int pickupMode = 3;                // "mode": which nucleons are picked up
  int pickupCrossSection = 1;        // "CS": geometrical overlap or a total by hand

  // Number of charge-changing stages (sections) of the line.
  int GetSectionCount() const { return static_cast<int>(sectionElectrons.size()); }
  // Electrons kept after the stripper of a stage; 0 (fully stripped) for a stage the
  // record does not know.
  int GetSectionElectrons(int stage) const;
};

extern MechanismOptionsRecord MechanismOptions;

// Back to the values of a fresh start (tests, and the settings reset of the shell).
void ResetMechanismOptions();
