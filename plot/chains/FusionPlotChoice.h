#pragma once
// What the fusion plot dialogs remember for the process and hand on to the excitation-function
// plot: energy dependence or a fixed energy, the residue's excitation function, the 1-barn
// fusion cross section, the fission and break-up channels and the number of points; and the
// name of the excitation-function file.

#include <array>
#include <string>

struct FusionPlotMemoryRecord {
  int energyDependence = 0;  // 1: an excitation function, 0: a fixed energy from the reaction
  int residual = 0;          // 1: the residue's excitation function
  int oneBarn = 1;           // suggest that the fusion cross section is 1 b
};
extern FusionPlotMemoryRecord FusionPlotMemory;
// Draw the fission and break-up channels in the excitation function.
extern int ShowFissionBreakupFlag;
// Intervals of the excitation function (one of kExcitationPointCounts; 0 before the first run).
extern int ExcitationPointCount;
inline constexpr std::array<int, 7> kExcitationPointCounts = {16, 32, 64, 128, 256, 512, 1024};

// Option flag of the fusion-evaporation settings: below 1 the fusion plot offers no 1-barn
// fusion cross section.
extern int FusionOneBarnOption;

// Back to the values at start (tests).
void ResetFusionPlotMemory();

// Variables of the excitation function (request word 11).
enum ExcitationVariable {
  kVariableBeamPerNucleon = 0,  // beam energy [MeV/u]
  kVariableBeamEnergy = 1,      // beam energy [MeV]
  kVariableCentreOfMass = 2,    // centre-of-mass energy [MeV]
  kVariableExcitation = 3,      // excitation energy of the compound nucleus [MeV]
  kVariableRecoil = 4,          // compound recoil energy [MeV]
};
inline constexpr std::array<const char*, 5> kExcitationVariableNames = {
    "Beam energy, MeV/u", "Beam energy, MeV", "Center of mass energy", "Excitation energy",
    "Compound recoil energy"};

// "<projectile>_<A of the target's main ingredient><target material>_<FF or FR>_<residue>.lexf",
// e.g. "48Ca_208Pb_FR_254No.lexf".
std::string ExcitationFunctionFileName(const std::string& projectile, int targetA, const std::string& targetMaterial,
                                       bool fusionFission, const std::string& residue);
// The same for the current projectile and production target.
std::string CurrentExcitationFunctionFileName(bool fusionFission, const std::string& residue);

// A chosen path as the file-name table keeps it: relative to the folder when it lies inside it,
// else as it is.
std::string PathRelativeToFolder(const std::string& path, const std::string& folder);
