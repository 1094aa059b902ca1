#include "models/AF_FissileNucleus.h"

#include <algorithm>

#include "physics/Globals.h"

namespace {

struct RegionDefaults {
  double crossSection;      // [mb]
  double excitationEnergy;  // [MeV]
  int dZ;                   // below the projectile
  int dN;
};

// Low, middle and high excitation, and the extra class 3.
constexpr RegionDefaults kRegionDefaults[] = {
    {300, 25, 0, 1}, {1000, 100, 2, 4}, {800, 250, 4, 8}, {1800, 15, 0, 0}};

bool WithinOnePercent(double a, double b) { return a >= 0.99 * b && a <= 1.01 * b; }

}  // namespace

AF_FissileNucleus::AF_FissileNucleus(int Z, int N, double crossSection, double excitationEnergy,
                                     double width)
    : Celement(Z, N, Z),
      crossSection_(crossSection),
      excitationEnergy_(excitationEnergy),
      width_(width) {}

AF_FissileNucleus::AF_FissileNucleus(const Celement* nucleus, double crossSection,
                                     double excitationEnergy, double width)
    : crossSection_(crossSection), excitationEnergy_(excitationEnergy), width_(width) {
  if (nucleus) Celement::Assign(*nucleus);
}

AF_FissileNucleus::AF_FissileNucleus(int region) : Celement(14, -1, -1, 1) {
  SetRegionDefaults(region);
}

AF_FissileNucleus::AF_FissileNucleus(const AF_FissileNucleus* other) { CopyFrom(other); }

void AF_FissileNucleus::SetRegionDefaults(int region) {
  const RegionDefaults& d = kRegionDefaults[region >= 0 && region <= 3 ? region : 0];
  crossSection_ = d.crossSection;
  excitationEnergy_ = d.excitationEnergy;
  width_ = 5;
  defaults_ = true;
  const Celement& projectile = GlobalProjectile;
  const int Z = std::max(4, projectile.GetZ() - d.dZ);
  SetElementFlag(0);
  Set(Z, std::max(8, projectile.GetN() - d.dN), Z);
}

void AF_FissileNucleus::CopyFrom(const AF_FissileNucleus* other) {
  if (other == nullptr || other == this) return;
  Celement::Assign(*other);
  crossSection_ = other->crossSection_;
  excitationEnergy_ = other->excitationEnergy_;
  width_ = other->width_;
  defaults_ = other->defaults_;
}

void AF_FissileNucleus::SetParameters(const Celement* nucleus, double crossSection,
                                      double excitationEnergy, double width) {
  SetValues(crossSection, excitationEnergy, width);
  if (nucleus) Celement::Assign(*nucleus);
}

void AF_FissileNucleus::SetValues(double crossSection, double excitationEnergy, double width) {
  crossSection_ = crossSection;
  excitationEnergy_ = excitationEnergy;
  width_ = width;
  defaults_ = false;
}

bool AF_FissileNucleus::IsSameRegion(const AF_FissileNucleus& a, const AF_FissileNucleus& b) {
  return a.IsSameNuclide(b) && WithinOnePercent(a.crossSection_, b.crossSection_) &&
         WithinOnePercent(a.excitationEnergy_, b.excitationEnergy_);
}
