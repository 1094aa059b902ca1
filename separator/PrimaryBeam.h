#pragma once
// The quantities of the primary beam dialog: the five equivalent ways of giving the beam's
// energy, the beam power deposited in the target and the stripper, the offset angles, and the
// link rules of the shape words of the emittance vector.

#include <array>
#include <string>

#include "physics/Cproj.h"
#include "separator/Beam.h"

class BLOCK;

// Which energy quantity the user types.
enum BeamEnergyMode : int {
  kEnergyPerNucleon = 0,  // Energy [MeV/u]
  kTotalKineticEnergy = 1,  // TKE [MeV]
  kBeamBrho = 2,          // Brho [Tm]
  kBeamMomentum = 3,      // P [GeV/c]
  kSourceVoltage = 4,     // U [kV], the ion-source voltage of the ISOL method
};
inline constexpr int kEnergyModeCount = 5;

// The energy per nucleon [MeV/u] that the value v of the mode gives for the projectile at its
// own charge state.
double EnergyFromMode(const Cproj& projectile, int mode, double v);
// The value of each mode for the projectile's energy, as the cells show it (tidied):
// "%.6f", "%.4f", "%.6f", "%.5f", "%.5g".
std::array<std::string, kEnergyModeCount> EnergyModeTexts(const Cproj& projectile);

// The intensity cells: enA "%.5g", pnA "%.5g", pps "%.5e", kW "%.5g", tidied.
std::string IntensityCellText(const Cproj& projectile, int unit);

// Beam power left in the target and the stripper after it (null blocks or blocks without
// matter leave the energy unchanged): energyAfter [MeV/u] behind both, power [kW] the beam
// power times the fraction of energy lost (0 for a beam of energy 0), brhoAfter [Tm] at the
// projectile's charge.
struct DepositedBeamPower {
  double energyAfter = 0.0;
  double power = 0.0;
  double brhoAfter = 0.0;
};
DepositedBeamPower PowerInTargetAndStripper(const Cproj& projectile, BLOCK* target,
                                            BLOCK* stripper);

// An offset angle [mrad] in degrees, "%.2f".
std::string OffsetAngleDegreesText(double angle_mrad);

// Linking coordinate `coordinate` (0-based) of the emittance vector with `partner` (1..6 for
// X..D, 0 none). The coordinate is unlinked first; on kBeamLinked the partner is made its
// two-dimensional pair: 2D mode on, the coordinate's 2D shape and a link back.
enum BeamLinkResult { kBeamLinked, kBeamUnlinked, kBeamLinkSelf, kBeamLinkPartnerTaken };
BeamLinkResult LinkBeamCoordinate(BEAM& beam, int coordinate, int partner);
// The coordinate's link removed; a former partner loses its 2D mode and its link back.
void UnlinkBeamCoordinate(BEAM& beam, int coordinate);
// The messages of the refused links ("Error!" is their caption).
const char* BeamLinkMessage(BeamLinkResult result);
// With 2D mode on, the 1D shape follows the 2D shape: "Ellipse uniform (proj.)" for an
// elliptic uniform 2D shape, "Rectangle uniform" for the others.
void FollowTwoDimensionalShapes(BEAM& beam);
