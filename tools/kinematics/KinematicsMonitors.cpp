// The monitor solution of the kinematics calculator: from the typed angle the other three,
// then for each monitor (a w x h window at distance R facing the target) its LAB and CM
// acceptance and solid angles, the energies after the reaction and at its entrance, the LAB
// cross section and the counting rate.
#include <algorithm>
#include <cmath>

#include "numerics/NoValue.h"
#include "physics/Angles.h"
#include "physics/FormatText.h"
#include "physics/NumberText.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/AcceptanceGeometry.h"
#include "tools/kinematics/KinematicsCalculator.h"
#include "tools/kinematics/KinematicsCalculatorIds.h"

namespace {

constexpr double kSmallestLabAngle = 1e-9;  // [deg] a monitor at 0 stands here
constexpr double kSmallestHalfWidth = 1e-4;  // [deg] and [MeV/u]
constexpr const char* kError = "Error!";

// "%.3f" from 1 up, "%.4g" below (the first format "%.4f" for a gamma).
std::string EnergyText(double energy, bool gamma) {
  return ShownNumber(energy >= 1 ? (gamma ? "%.4f" : "%.3f") : "%.4g", energy);
}

}  // namespace

// The no-value result is tested by exact equality before formatting, so the sentinel is never
// printed as a rate.
std::string MonitorRateText(double rate) {
  return rate == kNoValue ? std::string(kError) : ShownNumber("%.2e", rate);
}

// The CM angle of C is the pivot: the typed angle is turned into it, and the other angles,
// energies and cross sections follow from it. The kinematics object and the maximum LAB angles
// must already belong to the current reaction. Without a kinematics object the view is left
// untouched.
void KinematicsCalculator::SolveKinematics(KinematicsView& view) {
  if (!kinematics) return;
  KinematicsCalculatorSettings& s = KinematicsSettings;
  const int input = s.angleInput;
  // Just a typed LAB angle is compared with the maximum. With a maximum of 30 for C, typing 35 as
  // LAB C fails, while the same number typed as a CM angle passes.
  beyondMaximum = (input == kInputLabC && maxLabAngle[0] < s.labAngle[0]) ||
                  (input == kInputLabD && maxLabAngle[1] < s.labAngle[1]);
  view.Show(kIdMsgBeyondMaximum, beyondMaximum);
  view.Show(kIdMsgStopped, projectileStopped);
  // Clearing first means that a failed solution shows zero energies, not those of the previous
  // set-up.
  monitors = {};
  const bool failed = beyondMaximum || projectileStopped;

  // The four angles.
  if (failed) {
    // A failed solution parks the CM angles at the point of the largest LAB angle of C, so the
    // later steps that read them have a definite value. The typed edit is left out of the error
    // texts below, so the user's entry stays.
    s.cmAngle[0] = cmAngleAtMaxLab[0];
    s.cmAngle[1] = 180 - s.cmAngle[0];
    for (int i = 0; i < 4; ++i)
      if (i != input) view.Text(kIdAngle[i], kError);
    view.Text(kIdCmCrossSection[0], kError);
    view.Text(kIdCmCrossSection[1], kError);
  } else {
    const int branch = s.searchDirection;
    // The order matters: cmAngle[0] has to be final before the LAB angles are taken from it.
    // Typing 130 for CM D gives 50 for C, then both LAB angles, and cmAngle[1] comes back as 130.
    // A typed LAB angle is not recalculated, which keeps it free of rounding from the inversion.
    if (input == kInputCmD) s.cmAngle[0] = 180 - s.cmAngle[1];
    if (input == kInputLabC) s.cmAngle[0] = kinematics->CmAngleFromLab(s.labAngle[0], 0, branch);
    if (input == kInputLabD) s.cmAngle[0] = kinematics->CmAngleFromLab(s.labAngle[1], 1, branch);
    if (input != kInputLabC) s.labAngle[0] = kinematics->LabAngle(s.cmAngle[0], 0);
    if (input != kInputLabD) s.labAngle[1] = kinematics->LabAngle(s.cmAngle[0], 1);
    s.cmAngle[1] = 180 - s.cmAngle[0];
    const double angles[4] = {s.cmAngle[0], s.cmAngle[1], s.labAngle[0], s.labAngle[1]};
    for (int i = 0; i < 4; ++i)
      if (i != input) view.Text(kIdAngle[i], ShownNumber("%.3f", angles[i]));
  }

  // Cross section and energies.
  const bool gammaD = IsGammaResidual();
  // Stays 0 after a failure, and the LAB cross sections at the end are multiplied by it.
  cmCrossSection = 0;
  if (!failed) {
    cmCrossSection = IsRutherford() ? kinematics->RutherfordCmCrossSectionDeg(s.cmAngle[0])
                                    : inputCrossSection;
    view.Text(kIdCmCrossSection[0], FormatText("%.3g", cmCrossSection));
    view.Text(kIdCmCrossSection[1], FormatText("%.3g", cmCrossSection));
    const double after = ThicknessAfterReactionPlace();
    const double full = material.GetBeamThicknessMgCm2();
    const Celement* product[2] = {&fragment, &residual};
    for (int side = 0; side < 2; ++side) {
      MonitorResults& m = monitors[side];
      m.cmEnergy = kinematics->GetProductCmEnergy(side);
      m.labEnergy = kinematics->EnergyAtCmAngle(s.cmAngle[0], side);
      const double theta = s.labAngle[side];
      const double cosine = std::fabs(std::cos(DegToRad(theta)));
      if (side == 1 && gammaD) {
        // A gamma residual is given no energy loss in the target.
        m.entranceEnergy = m.labEnergy;
      } else if (cosine == 0) {
        m.entranceEnergy = 0;
      } else {
        // A forward product crosses what is left of the target, a backward one the part in front
        // of the reaction place. With 10 mg/cm2 in all and 4 left, a product at 60 degrees crosses
        // 4 / 0.5 = 8, one at 120 degrees 6 / 0.5 = 12.
        const double path = (theta > 90 ? full - after : after) / cosine;
        m.entranceEnergy = path > 0 ? EnergyAfterThickness(*product[side], m.labEnergy,
                                                           material, path)
                                    : m.labEnergy;
      }
    }
  }
  const char* backward = s.labAngle[0] > 90 ? " <-" : "";
  view.Text(kIdEntranceEnergy[0], EnergyText(monitors[0].entranceEnergy, false) + backward);
  view.Text(kIdEntranceEnergy[1], EnergyText(monitors[1].entranceEnergy, gammaD));
  view.Text(kIdLabEnergy[0], EnergyText(monitors[0].labEnergy, false) + backward);
  view.Text(kIdLabEnergy[1], EnergyText(monitors[1].labEnergy, gammaD));
  view.Text(kIdCmEnergyOfProduct[0],
            FormatText(gammaD ? "%.4g" : "%.4f", std::max(monitors[0].cmEnergy, 0.0)));
  view.Text(kIdCmEnergyOfProduct[1],
            FormatText(gammaD ? "%.4f" : "%.3f", std::max(monitors[1].cmEnergy, 0.0)));

  // Both monitors come after the four angles, which they read, and before the rates, which need
  // their CM limits, azimuth opening and beam flag.
  SolveMonitor(0, view);
  SolveMonitor(1, view);

  // Counting rates: the Rutherford integral (cross section 0) in scattering. A monitor at its
  // distance that takes in the beam counts the beam: whatever the reaction, its rate is not
  // computed and the message says why.
  const bool scattering = s.reactionKind == kKindScattering;
  // SolveMonitor also raises inBeam for a distance of 0 or less, to suppress the rate. The
  // distance test keeps that case from showing the beam message.
  const auto inBeam = [&s, this](int side) { return monitors[side].inBeam && s.monitorDistance[side] > 0; };
  view.Show(kIdMsgMonitorInBeam, inBeam(0) || inBeam(1));
  const double sigma = scattering ? 0 : inputCrossSection;
  for (int side = 0; side < 2; ++side) {
    MonitorResults& m = monitors[side];
    // A monitor without a rate says so, rather than keep the rate of an earlier set-up.
    if (m.inBeam || failed) {
      view.Text(kIdRate[side], kError);
      continue;
    }
    // The azimuth argument is the full opening in degrees, hence twice the stored half-opening in
    // radians.
    m.rate = kinematics->MonitorCountRate(m.cmLow, m.cmHigh,
                                          2 * RadToDeg(m.azimuthHalfOpening), sigma);
    view.Text(kIdRate[side], MonitorRateText(m.rate));
  }

  for (int side = 0; side < 2; ++side) {
    MonitorResults& m = monitors[side];
    view.Text(kIdCmSolidAngle[side], ShownNumber("%.3g", m.cmSolidAngle));
    view.Text(kIdCmDeltaTheta[side], ShownNumber("%.3g", 2 * m.cmHalfWidth));
    m.labCrossSection = kinematics->JacobianCmToLab(s.cmAngle[0], side) * cmCrossSection;
    view.Text(kIdLabCrossSection[side], FormatText("%.3g", m.labCrossSection));
  }
}

// Fills monitors[side] from the LAB angle and window size of that side. It relies on
// SolveKinematics having cleared the results and settled the angles and the failure flags. After a
// failure the LAB geometry is still worked out and shown, but the CM limits and energies keep
// their defaults.
void KinematicsCalculator::SolveMonitor(int side, KinematicsView& view) {
  KinematicsCalculatorSettings& s = KinematicsSettings;
  MonitorResults& m = monitors[side];
  const double R = s.monitorDistance[side];
  if (R <= 0) {
    m.halfOpening = 1e-4;
    view.Text(kIdLabDeltaTheta[side], kError);
    view.Text(kIdLabSolidAngle[side], kError);
    // Without a distance there is no geometry; the flag makes the caller write an error for the
    // rate.
    m.inBeam = true;
    return;
  }
  // The half-width is already an angle, whereas the half-height below is still a tangent. A width
  // of 1 cm at 100 cm gives atan(0.005), or 0.286 degrees, shown doubled as 0.573.
  const double halfWidth = std::atan(s.monitorWidth[side] / 2 / R);  // [rad]
  const double halfHeight = s.monitorHeight[side] / 2 / R;
  // The next steps divide by sin(theta), which must not be 0. The replacement is stored in the
  // settings, so later readers see it too.
  if (std::fabs(s.labAngle[side]) < kSmallestLabAngle) s.labAngle[side] = kSmallestLabAngle;
  const double theta = s.labAngle[side];
  // The beam axis is R sin(theta) away from the window centre, so the same height covers more
  // azimuth at small angles. For h = 2, R = 100 and theta = 5 degrees this is atan(0.01 / 0.0872)
  // = 0.114 rad, about 6.5 degrees.
  m.azimuthHalfOpening = std::atan(halfHeight / std::sin(DegToRad(theta)));
  m.labSolidAngle = AnnularSectorSolidAngle(DegToRad(theta), halfWidth, m.azimuthHalfOpening);
  m.halfOpening = RadToDeg(halfWidth);
  m.verticalHalfOpening = RadToDeg(std::atan(halfHeight));
  view.Text(kIdLabDeltaTheta[side], FormatText("%.3f", 2 * m.halfOpening));
  view.Text(kIdLabSolidAngle[side], FormatText("%.3g", m.labSolidAngle));
  // The window takes in the beam once its inner edge reaches 0: with a half-opening of 0.286
  // degrees, a monitor at 0.2 does and one at 5 does not.
  m.inBeam = theta - m.halfOpening <= 0;

  const int typedHere = side == 0 ? kInputLabC : kInputLabD;
  // The window edges must be inverted on the same branch as its centre. A LAB angle typed for this
  // side uses the chosen search direction; otherwise the branch follows from where the CM angle
  // lies. With the largest LAB angle reached at CM 120, a CM angle of 50 gives branch 0 and 150
  // gives branch 1. Both sides compare with the CM angle of C.
  const int branch = s.angleInput == typedHere ? s.searchDirection
                                               : (cmAngleAtMaxLab[side] > s.cmAngle[0] ? 0 : 1);
  // An edge beyond the largest LAB angle has no CM counterpart, so it is held just inside. For a
  // maximum of 30, a centre of 29.9 and a half-opening of 0.286, the upper edge becomes 29.97
  // instead of 30.186.
  m.labLow = std::min(theta - m.halfOpening, 0.999 * maxLabAngle[side]);
  m.labHigh = std::min(theta + m.halfOpening, 0.999 * maxLabAngle[side]);
  if (beyondMaximum || projectileStopped) return;
  m.cmLow = kinematics->CmAngleFromLab(m.labLow, side, branch);
  m.cmHigh = kinematics->CmAngleFromLab(m.labHigh, side, branch);
  // The limits are named after the LAB edges, and cmLow can be the larger of the two, hence the
  // absolute value. The floor keeps the width above 0 when both edges are clamped to the same
  // angle.
  m.cmHalfWidth = std::max(std::fabs(m.cmLow - m.cmHigh) / 2, kSmallestHalfWidth);
  m.cmCentre = (m.cmLow + m.cmHigh) / 2;
  m.cmSolidAngle = AnnularSectorSolidAngle(DegToRad(m.cmCentre), DegToRad(m.cmHalfWidth),
                                           m.azimuthHalfOpening);
  // A window across the beam has a negative lower LAB edge, so the CM angle is held at 0 or above
  // before the energy is looked up.
  m.energyLow = kinematics->EnergyAtCmAngle(std::max(m.cmLow, 0.0), side);
  m.energyHigh = kinematics->EnergyAtCmAngle(std::max(m.cmHigh, 0.0), side);
  m.energyHalfSpread = std::max(std::fabs(m.energyLow - m.energyHigh) / 2, kSmallestHalfWidth);
  m.energyMean = (m.energyLow + m.energyHigh) / 2;
}
