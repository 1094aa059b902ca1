// Input rays files of outside programs (*.inrays): one ion a line, counted and then read with
// recycling as a Monte Carlo run reads them. The seeds are files of the documented form.

#include <cstdio>

#include "fuzz/support/FuzzDriver.h"
#include "montecarlo/OutsideRays.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  fuzz::WriteSeed(folder, "rays.inrays",
                  "! Z N q X dX X' dX' Y dY Y' dY' E dE t dt\n"
                  "20 28 20 1 .1 2 .2 3 .3 4 .4 55 .5 7.5 0.1\n"
                  "; next\n16,16,16,(1),[0],2|0 3 0 4 0 10 0 t\n\n"
                  "92 146 60 -1.5 0.5 0 2 0 0.5 -3 1 120 2\n");
}

void Read(const std::filesystem::path& file) {
  const int rays = CountOutsideRays(file.string());
  if (rays < 1) return;
  std::FILE* in = std::fopen(file.c_str(), "r");
  if (!in) return;
  OutsideRay ray;
  for (int i = 0; i < 3 * rays + 2 && ReadOutsideRay(in, ray, true) == kOutsideRayRead; ++i) {
  }
  std::fclose(in);
}

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.inrays", nullptr, WriteSeeds, Read};
