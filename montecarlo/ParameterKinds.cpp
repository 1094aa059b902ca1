/*
 * Holds the fixed table of the plotted and gated quantities and looks up a row by its kind number,
 * which is the row's position.
 */
#include "montecarlo/ParameterKinds.h"

// Row order is the contract: row 14 is the length along the line and row 16 the time of flight, so
// an inserted or moved row would shift the meaning of stored kinds. Short names are no unique key,
// as "L" stands at 14 and 17 and "Z" at 15 and 25.
const std::array<MCParameterKindInfo, kMCParameterKinds> MCParameterKindTable = {{
    {"X [mm]", "X", -1000, 1000, 0},
    {"X'(Theta) [mrad]", "X'", -10000, 10000, 0},
    {"Y [mm]", "Y", -1000, 1000, 0},
    {"Y'(Phi) [mrad]", "Y'", -10000, 10000, 0},
    {"dP/P [%]", "dP", -100, 100, 0},
    {"Radial [mm]", "Rad", -1000, 1000, 0},
    {"Angle [mrad]", "Ang", -10000, 10000, 0},
    {"Energy [MeV/u]", "E", 0, 10000, 0},
    {"TKE [MeV]", "TKE", 0, 1e6, 0},
    {"Momentum [MeV/c]", "P", 0, 1e7, 0},
    {"Brho [T*m]", "Br", 0, 100, 0},
    {"Erho [MJ/C]", "Er", 0, 1e6, 0},
    {"Energy Loss [MeV]", "dE", 0, 1e5, 1},
    {"Range [mm]", "Rng", 0, 1e5, 1},
    {"Length [m]", "L", 0, 1000, 0},
    {"Z [mm]", "Z", 0, 1e7, 1},
    {"Time of flight [ns]", "ToF", 0, 10000, 1},
    {"Length [m]", "L", 0, 10000, 1},
    {"Velocity   [cm/ns]", "V", 0, 10000, 0},
    {"Velocity_Z [cm/ns]", "Vz", -10000, 10000, 0},
    {"Velocity_X [cm/ns]", "Vx", -10000, 10000, 0},
    {"Velocity_Y [cm/ns]", "Vy", -10000, 10000, 0},
    {"Velocity_XY [cm/ns]", "Vxy", -10000, 10000, 0},
    {"Mass (amu)", "M", 0, 500, 0},
    {"A (mass number)", "A", 0, 500, 0},
    {"Z (atomic number)", "Z", 0, 200, 0},
    {"N (neutron number)", "N", 0, 300, 0},
    {"q (ion charge)", "q", 0, 200, 0},
    {"Z-q", "Z-q", -1, 100, 0},
    {"A/q", "A/q", 0.1, 200, 0},
    {"A-2q", "A-2q", -100, 300, 0},
    {"A-3q", "A-3q", -200, 300, 0},
}};

const MCParameterKindInfo& MCParameterKindOf(int kind) {
  // Kinds such as -1 or 32 fall back to row 0, X, as in ValidateMCGate, so the returned reference
  // is always to a table row.
  if (kind < 0 || kind >= kMCParameterKinds) kind = 0;
  return MCParameterKindTable[static_cast<std::size_t>(kind)];
}
