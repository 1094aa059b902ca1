// Measures the figures of the manual's page on the reaction models (doc/models.md) that the
// models give by themselves, without a line to transport through: each is a line of the table it
// prints, its key (by which the page cites it), its value in the digits the page quotes and its
// unit and what it is in words. Fails when two lines share a key. scripts/models.sh builds it
// and runs it. The models are deterministic: a run gives the same lines every time on the same
// build.
//
// models_figures

#include <cstdio>
#include <set>
#include <string>

#include "bench/models/figures/HeavyCompoundFigures.h"

int main() {
  if (!StartHeavyCompoundModel()) {
    std::fprintf(stderr, "the model did not start (data files of the build?)\n");
    return 1;
  }
  std::set<std::string> keys;
  int twice = 0;
  for (const FigureLines& lines : {FissionBarrierFigureLines(), HeavyCompoundFigureLines()})
    for (const FigureLine& line : lines) {
      if (!keys.insert(line.key).second) {
        std::fprintf(stderr, "the key %s names two lines\n", line.key.c_str());
        ++twice;
      }
      std::printf("%-28s %10s  %s\n", line.key.c_str(), line.value.c_str(), line.words.c_str());
    }
  return twice == 0 ? 0 : 1;
}
