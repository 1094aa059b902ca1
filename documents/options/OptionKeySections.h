#pragma once
// The rows of each option-file section (or part of a section), as the key table assembles
// them in reading order.

#include <vector>

#include "documents/options/OptionKey.h"

// Distribution, display, scheme, resolution, plot and internet sections.
std::vector<OptionKey> DistributionKeys();
std::vector<OptionKey> DisplayKeys();
std::vector<OptionKey> SchemeWorkKey();
std::vector<OptionKey> ResolutionKeys();
std::vector<OptionKey> PlotsKeys();
std::vector<OptionKey> InternetKeys();
std::vector<OptionKey> SchemeKeys();

// Mechanism, fragmentation-model, charge-suppression and cross-section-file sections.
std::vector<OptionKey> MechanismKeys();
std::vector<OptionKey> VelocityKeys();
std::vector<OptionKey> MomentumKeys();
// "Mechanism" "CrossSection" and the EPAX user parameters (written after "Momentum").
std::vector<OptionKey> FragmentationCrossSectionKeys();
std::vector<OptionKey> FriedmanKeys();
std::vector<OptionKey> ConvolutionKeys();
std::vector<OptionKey> CrossSectionFileKeys();
std::vector<OptionKey> ChargeSuppressionKeys();

// Evaporation, excitation, fusion, fission and pickup sections.
std::vector<OptionKey> EvaporationKeys();
std::vector<OptionKey> EvapAutoKeys();
std::vector<OptionKey> ExcitationKeys();
std::vector<OptionKey> FusionKeys();
std::vector<OptionKey> FissionKeys();
std::vector<OptionKey> CoulombFissionKeys();
std::vector<OptionKey> AbrasionFissionKeys();
std::vector<OptionKey> FissionSuppressionKeys();
std::vector<OptionKey> FissionBarrierKeys();
std::vector<OptionKey> PickupKeys();

// Secondary-reaction, optimisation, fit, detector, Monte Carlo and calculator sections.
std::vector<OptionKey> Msp144Keys();
std::vector<OptionKey> SecondaryReactionKeys();
std::vector<OptionKey> DataFitKeys();
std::vector<OptionKey> TargetOptimizationKeys();
std::vector<OptionKey> TwoWedgeKeys();
std::vector<OptionKey> GammaDetectorKeys();
std::vector<OptionKey> SecondaryTargetKeys();
std::vector<OptionKey> MonteCarloKeys();
std::vector<OptionKey> RayFileKeys();
std::vector<OptionKey> LevmarKeys();
std::vector<OptionKey> RadiationKeys();
