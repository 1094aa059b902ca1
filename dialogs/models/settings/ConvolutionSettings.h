#pragma once
// What the convolution model settings show for the setting fragment: the Gaussian models of
// the settings it is compared with, and one row per way of taking the separation energy of
// the exponential (the model's mean and peak Vf/Vb, widths and slope). Texts are
// printf-formatted; the cells the user edits are trimmed.

#include <array>
#include <string>

// The comparison models: the settings' velocity and width models, the Morrissey model standing
// in for the convolution model itself.
int ComparisonVelocityModel();
int ComparisonWidthModel();

// The coefficients, shifts, width parameter and surface coefficient g in their ranges:
// coefficients in [0.01, 100], shifts in [-1, 100], width at least 0.1, g in [0.01, 100].
bool ConvolutionCellsValid(const std::array<double, 3>& coefficients,
                           const std::array<double, 3>& shifts, double sigma, double g);

// P0 [MeV/c]: the setting fragment's momentum at the projectile's energy per nucleon.
double SettingFragmentMomentum();

struct ConvolutionGaussianGroup {
  std::string momentum;             // P0, "%.0f"
  std::string velocityRatio;        // Vf/Vb of the comparison velocity model, trimmed "%.3f"
  std::string widthModelName;       // the comparison width model's name
  std::string correctedParameter = " ";  // the corrected width parameter, trimmed "%.1f"
  std::string widthWithGamma;       // uncorrected width times gamma, trimmed "%.1f"
};
ConvolutionGaussianGroup ComputeConvolutionGaussianGroup(int velocityModel, int widthModel);

struct ConvolutionModeRow {
  std::string separationEnergy;  // Es [MeV], "%.1f"
  std::string tau;               // slope of the exponential [MeV/c], "%.1f"
  std::string peak;              // "%.3f"
  std::string mean;              // "%.3f"
  std::string momentumAtMean;    // mean Vf/Vb times P0 [MeV/c], "%.0f"
  std::string sigmaWithGamma;    // FWHM / 2.355 [MeV/c], "%.1f"
};
// The row of one method; the method of the settings is the same afterwards.
ConvolutionModeRow ComputeConvolutionModeRow(int method, double P0);
