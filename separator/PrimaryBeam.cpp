#include "separator/PrimaryBeam.h"

#include <cstdio>

#include "physics/Angles.h"
#include "physics/Kinematics.h"
#include "physics/NumberText.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/BlockCompound.h"

namespace {

std::string Tidied(const char* format, double v) {
  char text[64];
  std::snprintf(text, sizeof text, format, v);
  std::string s = text;
  TrimNumberText(s);
  return s;
}

double EnergyBehind(const Cproj& ion, double E, BLOCK* block) {
  const auto* matter = dynamic_cast<const BLOCK_Compound*>(block);
  if (matter == nullptr || E <= 0.0) return E;
  return EnergyAfterOwnThickness(ion, E, matter->GetMaterial());
}

}  // namespace

double EnergyFromMode(const Cproj& projectile, int mode, double v) {
  const double m = projectile.GetIonMassAtQ();
  const double Q = projectile.GetQ();
  switch (mode) {
    case kEnergyPerNucleon: return v;
    case kTotalKineticEnergy: return m > 0.0 ? v / m : 0.0;
    case kBeamBrho: return EnergyFromBrho(v, m, Q);
    case kBeamMomentum: return EnergyFromMomentum(projectile, 1000.0 * v, 0.0);
    case kSourceVoltage: return m > 0.0 ? Q * (0.001 * v / m) : 0.0;
    default: return projectile.GetEnergy();
  }
}

std::array<std::string, kEnergyModeCount> EnergyModeTexts(const Cproj& projectile) {
  const double E = projectile.GetEnergy();
  const double m = projectile.GetIonMassAtQ();
  return {Tidied("%.6f", E), Tidied("%.4f", m * E),
          Tidied("%.6f", BrhoFromEnergy(E, m, projectile.GetQ())),
          Tidied("%.5f", MomentumFromEnergy(projectile, E, 0.0) * 0.001),
          Tidied("%.5g", projectile.GetSourceVoltage())};
}

std::string IntensityCellText(const Cproj& projectile, int unit) {
  static constexpr const char* kFormats[] = {"%.5g", "%.5g", "%.5e", "%.5g"};
  if (unit < 0 || unit >= kIntensityUnitCount) return {};
  return Tidied(kFormats[unit], projectile.GetIntensity(unit));
}

DepositedBeamPower PowerInTargetAndStripper(const Cproj& projectile, BLOCK* target,
                                            BLOCK* stripper) {
  const double E = projectile.GetEnergy();
  DepositedBeamPower result;
  result.energyAfter = EnergyBehind(projectile, EnergyBehind(projectile, E, target), stripper);
  if (E != 0.0)
    result.power = (1.0 - result.energyAfter / E) * projectile.GetIntensity(kIntensityKW);
  result.brhoAfter =
      BrhoFromEnergy(result.energyAfter, projectile.GetIonMassAtQ(), projectile.GetQ());
  return result;
}

std::string OffsetAngleDegreesText(double angle_mrad) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", RadToDeg(angle_mrad) * 0.001);
  return text;
}

void UnlinkBeamCoordinate(BEAM& beam, int coordinate) {
  BeamParamShape& w = beam.Shape(coordinate);
  const int partner = w.GetLinkedCoordinate();
  w.SetLinkedCoordinate(0);
  w.SetLinked(false);
  if (partner < 1 || partner > BEAM::kSize || partner - 1 == coordinate) return;
  BeamParamShape& p = beam.Shape(partner - 1);
  if (p.GetLinkedCoordinate() != coordinate + 1) return;
  p.Set2DOff();
  p.SetLinkedCoordinate(0);
  p.SetLinked(false);
}

BeamLinkResult LinkBeamCoordinate(BEAM& beam, int coordinate, int partner) {
  UnlinkBeamCoordinate(beam, coordinate);
  if (partner < 1 || partner > BEAM::kSize) return kBeamUnlinked;
  if (partner - 1 == coordinate) return kBeamLinkSelf;
  BeamParamShape& p = beam.Shape(partner - 1);
  if (p.GetLinkedCoordinate() != 0 && p.Is2DOn()) return kBeamLinkPartnerTaken;
  BeamParamShape& w = beam.Shape(coordinate);
  w.SetLinkedCoordinate(partner);
  p.Set2DMode(Mode2D);
  p.Set2DShape(w.Get2DShape());
  p.SetLinkedCoordinate(coordinate + 1);
  return kBeamLinked;
}

const char* BeamLinkMessage(BeamLinkResult result) {
  switch (result) {
    case kBeamLinkSelf: return "You can not link a parameter with itself!";
    case kBeamLinkPartnerTaken: return "This parameter has been already link by another one!";
    default: return "";
  }
}

void FollowTwoDimensionalShapes(BEAM& beam) {
  for (int i = 0; i < BEAM::kSize; ++i) {
    BeamParamShape& w = beam.Shape(i);
    if (!w.Is2DOn()) continue;
    w.Set1DShape(w.Get2DShape() == Shape2DEllipseUniform ? Shape1DEllipseUniformProjection
                                                          : Shape1DRectangleUniform);
  }
}
