#pragma once
// Mode 2 of the radiation-residue calculator: the nuclei of the result list that stop in a chosen
// matter block of the separator line (the "detector") are implanted at the rates they stop there.

#include <string>
#include <vector>

class BLOCK;
class Radiation;

// The names of the blocks that can serve as detector: the available matter blocks after the
// stripper, up to the first Faraday cup.
std::vector<std::string> RadiationDetectorNames();

// The index-th of those blocks; the first Faraday cup when it comes before; null when there is
// none (no matter block: index -1) or the line ends first.
BLOCK* RadiationDetectorBlock(int index);

struct RadiationDetectorRates {
  std::vector<double> rates;  // [1/s] one per nuclide of the model
  double sum = 0;
  int count = 0;  // nuclides with a rate above 0
};
// The rates of the result list's records that stop in the detector (all 0 without one), summed
// per nuclide of the model; records of nuclides outside the model are left out.
RadiationDetectorRates CollectRadiationDetectorRates(const Radiation& model, const BLOCK* detector);
