/*
 * Prepares the texts with which the convolution model is compared with the Gaussian models for the
 * setting fragment. The comparison functions pick the models, ComputeConvolutionGaussianGroup
 * evaluates them at the projectile's energy, and ComputeConvolutionModeRow runs the convolution
 * once for a given separation-energy method. The rows take P0 as an argument, so the caller
 * supplies the momentum, and their values come back through the global VelocityModelResults.
 */
#include "dialogs/models/settings/ConvolutionSettings.h"

#include "dialogs/models/settings/SettingsText.h"
#include "models/FragmentVelocityRatio.h"
#include "models/MomentumWidthModels.h"
#include "models/ProductionTarget.h"
#include "models/ReactionModelNames.h"
#include "models/VelocityConvolutionModel.h"
#include "models/VelocityModels.h"
#include "numerics/ScopedValue.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "settings/MechanismOptions.h"

namespace {

// Both limits are included, and NaN fails.
bool Within(double value, double low, double high) { return value >= low && value <= high; }

}  // namespace

int ComparisonVelocityModel() {
  const int model = MechanismOptions.velocityModel;
  // Only the returned choice is replaced; the model in the options stays the convolution.
  return model == kVelocityConvolution ? kVelocityMorrissey : model;
}

int ComparisonWidthModel() {
  const int model = MechanismOptions.momentumModel;
  return model == kMomentumConvolution ? kMomentumMorrissey : model;
}

bool ConvolutionCellsValid(const std::array<double, 3>& coefficients,
                           const std::array<double, 3>& shifts, double sigma, double g) {
  for (double c : coefficients)
    if (!Within(c, 0.01, 100)) return false;
  for (double s : shifts)
    if (!Within(s, -1, 100)) return false;
  // The width parameter has a lower limit only, unlike the other cells.
  return sigma >= 0.1 && Within(g, 0.01, 100);
}

double SettingFragmentMomentum() {
  return MomentumFromEnergy(SettingFragment, GlobalProjectile.GetEnergy(), 0.0);
}

ConvolutionGaussianGroup ComputeConvolutionGaussianGroup(int velocityModel, int widthModel) {
  const MechanismOptionsRecord& o = MechanismOptions;
  const double E = GlobalProjectile.GetEnergy();
  ConvolutionGaussianGroup g;
  g.momentum = FormatText("%.0f", SettingFragmentMomentum());
  g.velocityRatio = FormattedNumber(
      "%.3f", FragmentVelocityRatio(GlobalProjectile, SettingFragment, E, velocityModel, true,
                                    ProductionTargetMaterial(), false));
  g.widthModelName = std::string(ModelName(MomentumWidthModelNames, widthModel));
  if (widthModel == kMomentumGoldhaber || widthModel == kMomentumMorrissey) {
    const double parameter = widthModel == kMomentumGoldhaber ? o.goldhaberSigma0 : o.morrisseySigmaM;
    // The correction is applied in two steps: the result of kind 0 is the input of kind 1, so the
    // order matters. For other width models the cell keeps its single blank.
    const double once = MomentumWidthCorrection(0, parameter, SettingFragment, true);
    g.correctedParameter =
        FormattedNumber("%.1f", MomentumWidthCorrection(1, once, SettingFragment, true));
  }
  g.widthWithGamma = FormattedNumber(
      "%.1f", IntrinsicMomentumWidth(SettingFragment, widthModel, false, false) * GammaFromEnergy(E));
  return g;
}

ConvolutionModeRow ComputeConvolutionModeRow(int method, double P0) {
  {
    // The model reads the method from the global options, so it is swapped for this one call; the
    // inner braces end the swap before the row is built.
    ScopedValue<int> keep(MechanismOptions.convolutionMethod, method);
    FragmentVelocityShiftModel(SettingFragment, GlobalProjectile.GetEnergy(), -1, 1.0);
  }
  // A reference to the shared record that the call above filled. The values must become text
  // before the model runs again with another method.
  const VelocityModelResultsRecord& r = VelocityModelResults;
  return {FormatText("%.1f", r.energy),   FormatText("%.1f", r.slope),
          FormatText("%.3f", r.peakRatio), FormatText("%.3f", r.meanRatio),
          FormatText("%.0f", r.meanRatio * P0), FormatText("%.1f", r.sigma)};
}
