// Measures the figures of the manual's page on the reaction models (doc/models.md) that the
// models give by themselves, without a line to transport through: each is a line of the table it
// prints. scripts/models.sh builds it and runs it. The models are deterministic: a run gives the
// same lines every time on the same build.
//
// models_figures

#include <cstdio>

#include "bench/models/figures/HeavyCompoundFigures.h"

int main() {
  if (!StartHeavyCompoundModel()) {
    std::fprintf(stderr, "the model did not start (data files of the build?)\n");
    return 1;
  }
  for (const std::string& line : HeavyCompoundFigureLines()) std::printf("%s\n", line.c_str());
  return 0;
}
