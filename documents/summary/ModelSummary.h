#pragma once
// The model-setting lines that head results of the reaction models: the excitation energy of
// the prefragment, the evaporation settings and the fusion of the beam in the target. Texts
// carry the display markup ('$' raised, '~' lowered).

#include <string>

class C_fusion_compound;
class Celement;
class Compound;
struct ExcitationEnergySettings;

// For methods 0 to 3 the excitation-energy line of the abrasion-ablation settings, opening
// with "Excit.Energy Method:< m >;  " and the parameters of that method (prefragment: the "C"
// parameterization of method 2); full adds the thermalization and the user mass file.
// For method 7 the evaporation line ("NP=32; SE:..."). Any other method gives an empty text.
std::string FormatExcitationMethod(int method, const ExcitationEnergySettings& prefragment,
                                   bool full);

// What the fusion line quotes of the fusion table of the target (entrance, middle, exit),
// brought up to date by its owner before the call.
struct FusionSummaryValues {
  double excitationAtEntrance = 0;       // of the compound nucleus [MeV]
  double excitationAtExit = 0;           // [MeV]
  double fusionCrossSection = 0;         // averaged over the target [mb]
  double fusionFissionCrossSection = 0;  // averaged over the target [mb]
};

// "Excit.Energy: low-high MeV;  Fus.CS: cs mb; Fus.Barrier: B MeV" with the fusion barrier
// height B of the compound nucleus. A negative low takes the smaller, a negative high the
// larger of the excitation energies at the target's entrance and exit; a negative cs takes the
// averaged fusion cross section and adds the averaged fusion-fission cross section. With the
// Wong barrier shape the barrier curvature closes the line.
std::string FormatFusionSummary(double excitationLow, double excitationHigh,
                                double fusionCrossSection, const FusionSummaryValues& table,
                                const C_fusion_compound& compound);
// The values of the program's fusion table (models/fusion/FusionTable.h) as it stands.
FusionSummaryValues FusionSummaryValuesOfTable();

// The charge-state line: "Charge states: <formula>" with the formula of the settings, followed
// by ";  <note>" when it is used beyond its range for the ion at E [MeV/u] behind the
// material ("Shima outside its range (5 MeV/u and below)", ChargeStateRangeNote).
std::string FormatChargeStateSummary(const Celement& ion, double E, const Compound& material);
