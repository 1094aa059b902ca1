#pragma once
// Synthetic spectra for the tests: Gaussian peaks on a grid of channels, written in any form
// with the library's own writers.

#include <string>
#include <vector>

#include "documents/spectra/Spectrum.h"

struct GaussianPeak {
  double x, y;            // centre, channels
  double sigmaX, sigmaY;  // channels
  double amplitude;
};

// Contents of nx x ny channels (row after row): background plus the peaks.
std::vector<float> GaussianMatrix(int nx, int ny, const std::vector<GaussianPeak>& peaks,
                                  double background = 0);

// Writes the contents as a spectrum of the given dimension and form; channel i spans the axis
// value i (limits 0 .. count - 1). Returns false when the form cannot be written.
bool WriteSyntheticSpectrum(const std::string& path, int dimension, int form, int nx, int ny,
                            const std::vector<float>& contents);
