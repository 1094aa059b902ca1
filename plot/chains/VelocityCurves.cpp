/*
 * Computes the ratio of fragment velocity to beam velocity by several models for two panes: along
 * a chain of nuclides at the beam energy, and for one fragment against energy. BuildVelocityPlot
 * takes one curve index at a time and fills both panes through VelocityCurveValue, widening the
 * pane limits as it goes. The same index picks the model, the legend name and the slot in the
 * plot, so these have to change together. Some models work through the globals MechanismOptions
 * and VelocityModelResults, so the evaluations must not run in parallel.
 */
#include "plot/chains/VelocityCurves.h"

#include <algorithm>
#include <cstdio>

#include "models/FragmentVelocityRatio.h"
#include "models/VelocityConvolutionModel.h"
#include "numerics/ScopedValue.h"
#include "physics/NuclideAxes.h"
#include "physics/reactions/ReactionProducts.h"
#include "plot/chains/ChainScheme.h"
#include "settings/MechanismOptions.h"

namespace {

// Each number is both the model argument of FragmentVelocityRatio and the index into kModelNames.
constexpr int kBorrel = 1, kRami = 2, kMorrissey = 5;
// Offsets that keep coinciding curves apart.
constexpr double kTwoBodyOffset = 0.0001;
constexpr double kInUseOffset = 0.0003;

// The models by the publications they come from (short, so that the legends of the half-width
// panes show them).
constexpr std::array<const char*, 6> kModelNames = {"constant ratio V0", "Z.Phys.A314(1983)191",
                                                    "NPA646(1999)367",   "convolution model",
                                                    "two-body reaction", "PRC39(1989)460"};

// Plain name ("40Ar").
constexpr int kPlainName = 0;

double ModelRatio(const VelocityInputs& in, const Celement& fragment, double E, int model) {
  return FragmentVelocityRatio(in.projectile, fragment, E, model, false, in.target, false);
}

}  // namespace

// The partner takes what the fragment leaves of projectile plus target: Z = 20, N = 28 on Z = 4, N
// = 5 with a fragment of Z = 16, N = 20 leaves Z = 8, N = 13. If the remainder is outside Z 1 to
// 130 or N 0 to 200, the projectile and the target themselves are returned, so the caller still
// gets a usable pair.
TwoBodyPair TwoBodyPartners(const VelocityInputs& in, const Celement& fragment) {
  const int Z = in.projectile.GetZ() + in.targetNucleus.GetZ() - fragment.GetZ();
  const int N = in.projectile.GetN() + in.targetNucleus.GetN() - fragment.GetN();
  if (Z < 1 || Z > 130 || N < 0 || N > 200)
    return {Celement(in.projectile.GetZ(), in.projectile.GetN()), in.targetNucleus};
  return {Celement(fragment.GetZ(), fragment.GetN()), Celement(Z, N)};
}

double VelocityCurveValue(int curve, const VelocityInputs& in, const Celement& fragment, double E, bool rightPane) {
  switch (curve) {
    case 0: return ModelRatio(in, fragment, E, kBorrel);
    case 1:
    case 2: {
      // Curves 1 and 2 use the same model and differ only in this global option. The braces limit
      // the scoped object to this case, and the ratio is computed while it is alive.
      const ScopedValue<int> prefragment(MechanismOptions.ramiPrefragment, curve == 2 ? 1 : 0);
      return ModelRatio(in, fragment, E, kRami);
    }
    case 3: {
      const TwoBodyPair pair = TwoBodyPartners(in, fragment);
      // The offset is added in the right pane only, where this curve can fall on the
      // centre-of-mass line.
      return ReactionVelocityRatio(E, in.projectile, in.targetNucleus, pair.fragment, pair.partner, in.beamAngle_deg) +
             (rightPane ? kTwoBodyOffset : 0);
    }
    case 4:
    case 5:
      // The model leaves its results in a global record, so the call has to come directly before
      // the read. Curves 4 and 5 each run it and take a different field.
      FragmentVelocityShiftModel(fragment, E, -1, 1.0);
      return curve == 4 ? VelocityModelResults.peakRatio : VelocityModelResults.meanRatio;
    case 6: return ModelRatio(in, fragment, E, kMorrissey);
    default:
      // The last curve differs between the panes: a constant line on the right, the ratio in use
      // by the calculations on the left, raised a little to stay visible over the model it equals.
      return rightPane ? in.centreOfMassRatio
                       : FragmentVelocityRatioForTarget(in.projectile, fragment, E, false) + kInUseOffset;
  }
}

VelocityPlot BuildVelocityPlot(const VelocityInputs& in, const VelocityRow& row, const Celement& settingFragment,
                               int intervals, const std::function<void(int percent)>& progress) {
  VelocityPlot plot;
  char angle[80];
  std::snprintf(angle, sizeof angle, "Two-body reaction; AngleLab=%.1f deg", in.beamAngle_deg);
  plot.leftNames = {kModelNames[kBorrel], kModelNames[kRami],
                    std::string(kModelNames[kRami]) + " + prefragment option", angle,
                    "Velocity from Convolution  - max", "Velocity from Convolution  - mean",
                    kModelNames[kMorrissey], "velocity being used in calculations of the code"};
  // The names are copied first, then the one entry whose meaning differs on the right is replaced.
  plot.rightNames = plot.leftNames;
  plot.rightNames[7] = "velocity of the center-of-mass";
  int first = row.chainType, second = row.axis;
  NormalizeAxisKind(first, second);
  // The number of intervals; the loop below includes both ends, so a row from 20 to 28 has 8
  // intervals and 9 values.
  const int points = row.last - row.first;
  for (int curve = 0; curve < kVelocityCurves; ++curve) {
    if (progress) progress(100 * curve / kVelocityCurves);
    // Moves the points sideways only: the curve in use sits 0.02 to the left and the others 0.02
    // to the right. The nuclide is still taken from the unshifted row.first + j.
    const double shift = curve == 7 ? -0.02 : 0.02;
    auto left = std::make_unique<distribution>(row.first + shift, row.last + shift, points, "VV0", "edin");
    for (int j = 0; j <= points; ++j) {
      const int code = AxisToNuclideCode(first, second, row.chainValue, row.first + j);
      double value = kNoPointValue;
      // A position without a nuclide keeps the no-point value and must not reach the limits, which
      // it would stretch far down.
      if (code != kNoPointValue) {
        value = VelocityCurveValue(curve, in, Celement(code / 1000, code % 1000), in.energy, false);
        plot.leftLow = std::min(plot.leftLow, value);
        plot.leftHigh = std::max(plot.leftHigh, value);
      }
      left->SetBinValue(j, value);
    }
    plot.left[static_cast<std::size_t>(curve)] = std::move(left);

    // The axis starts at 5, so the minimum of 15 keeps it from collapsing or reversing at low beam
    // energy: 10 gives 15, 140 stays 140.
    plot.rightEnd = std::max(in.energy, 15.0);
    auto right = std::make_unique<distribution>(5, plot.rightEnd, intervals, "VV0", "energy");
    for (int j = 0; j <= intervals; ++j) {
      const double value = VelocityCurveValue(curve, in, settingFragment, right->GetBinX(j), true);
      right->SetBinValue(j, value);
      plot.rightLow = std::min(plot.rightLow, value);
      plot.rightHigh = std::max(plot.rightHigh, value);
    }
    plot.right[static_cast<std::size_t>(curve)] = std::move(right);
  }
  const std::string projectile = in.projectile.GetName(kPlainName) + " + " + in.targetNucleus.GetName(kPlainName);
  plot.header[0] = "LEFT PLOT =>  " + projectile + " -> " + ChainShortName(row.chainType) + "=" +
                   std::to_string(row.chainValue);
  plot.header[1] = "RIGHT PLOT =>  " + projectile + " -> " + settingFragment.GetName(kPlainName) + " (versus energy)";
  const MechanismOptionsRecord& o = MechanismOptions;
  // The clamp keeps the index within the six names even when the stored option lies outside 0 to
  // 5.
  std::string line = "Velocity : " + std::string(kModelNames[static_cast<std::size_t>(
                                         std::clamp(o.velocityModel, 0, 5))]) + ";  ";
  char detail[80];
  // Model 4 is the two-body reaction, the one whose ratio depends on the beam angle, so the angle
  // is shown in place of the exceeding flag.
  if (o.velocityModel == 4)
    std::snprintf(detail, sizeof detail, "Angle (beam-spectrometer) : %.2f deg", in.beamAngle_deg);
  else
    std::snprintf(detail, sizeof detail, "Flag of Exceeding : %s", o.velocityExceed ? "YES" : "NO");
  plot.header[2] = line + detail + ";   A_beam/2 symmetry : " + (o.velocitySymmetry ? "YES" : "NO");
  return plot;
}
