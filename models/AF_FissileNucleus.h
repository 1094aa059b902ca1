#pragma once
// A fissioning nucleus as the fission mechanisms hand it over: the nuclide, its fission cross
// section [mb], its excitation energy [MeV] and the width of that energy [MeV], and whether
// these are still the defaults of an abrasion-fission region.

#include "physics/Celement.h"

// Abrasion-fission excitation regions (low, middle, high excitation) and the extra class 3.
inline constexpr int kAbrasionFissionRegionCount = 3;

class AF_FissileNucleus : public Celement {
 public:
  AF_FissileNucleus(int Z, int N, double crossSection, double excitationEnergy, double width);
  AF_FissileNucleus(const Celement* nucleus, double crossSection, double excitationEnergy,
                    double width);
  // Z = 14 with its standard mass, then SetRegionDefaults(region).
  explicit AF_FissileNucleus(int region);
  explicit AF_FissileNucleus(const AF_FissileNucleus* other);

  // The defaults of a region (0..3, others taken as 0): cross section, excitation energy and
  // the nucleus a few nucleons below the projectile (at least Z = 4, N = 8); width 5 MeV.
  void SetRegionDefaults(int region);
  // The four values and the nuclide of the other (nothing for null).
  void CopyFrom(const AF_FissileNucleus* other);
  void SetParameters(const Celement* nucleus, double crossSection, double excitationEnergy,
                     double width);
  void SetValues(double crossSection, double excitationEnergy, double width);

  // Same Z and A, and the cross section and excitation energy of a within 1 % of those of b.
  static bool IsSameRegion(const AF_FissileNucleus& a, const AF_FissileNucleus& b);

  double GetCrossSection() const { return crossSection_; }
  double GetExcitationEnergy() const { return excitationEnergy_; }
  double GetWidth() const { return width_; }
  bool HasRegionDefaults() const { return defaults_; }

 protected:
  double crossSection_ = 0;      // [mb]
  double excitationEnergy_ = 0;  // [MeV]
  double width_ = 0;             // [MeV]
  bool defaults_ = false;
};
