#pragma once
// The cross sections of fission fragments for the production mechanisms 2 to 6, as the
// cross-section entry and the result list ask for them: by default the fission models
// (FissionFragmentCrossSections.h, final yields, the program's cross-section object as owner);
// tests may install a stand-in.

class FissionCrossSectionEntries {
 public:
  virtual ~FissionCrossSectionEntries() = default;
  // Cross sections [mb] of the fragment (A, Z).
  virtual double CoulombFissionCrossSection(int A, int Z) = 0;
  virtual double FusionFissionCrossSection(int A, int Z) = 0;
  // region 0, 1, 2: abrasion-fission at low, middle and high excitation.
  virtual double AbrasionFissionCrossSection(int A, int Z, int region) = 0;
};

FissionCrossSectionEntries& FissionEntries();
// Installs a stand-in (not owned; null restores the fission models).
void SetFissionEntries(FissionCrossSectionEntries* entries);
