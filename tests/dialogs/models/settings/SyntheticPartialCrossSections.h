#pragma once
// Partial cross sections of a made-up fusion for the tests of the fusion readouts: k = 2, a
// Fermi transmission around L = 26, formation probability 0.05, and up to L = 40 a tenth of
// the compound nuclei to residues, nine tenths to fission.

#include <vector>

#include "dialogs/models/settings/FusionPartialCrossSections.h"
#include "physics/reactions/FusionBarrier.h"

inline PartialCrossSections SyntheticPartial() {
  FusionPartialInputs in;
  in.k = 2.0;
  in.limits = {30.5, 20, 25, 28, 20};
  in.transmission = [](int L) { return FermiFunction((L - 26.0) / 2); };
  in.formationProbability = [](int) { return 0.05; };
  in.compoundFormation = true;
  DeexcitationChannels channels;
  channels.lastL = 40;
  channels.probability = {std::vector<double>(41, 0.1), std::vector<double>(41, 0.9), std::vector<double>(41, 0)};
  return ComputePartialCrossSections(in, channels);
}
