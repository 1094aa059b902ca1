#pragma once
// The abrasion-fission regions: the fissioning prefragments of a heavy projectile are grouped
// by their excitation energy at fission into a low, a middle and a high class (mechanisms 4, 5
// and 6), each represented by one average fissioning nucleus (AF_FissileNucleus: cross section
// [mb], excitation energy [MeV], width [MeV], nuclide). The electromagnetic fission of the
// projectile itself joins the low class.
//
// AF_FissileRegion is the one global set of the three region nuclei, the beam for which they
// were made, a saved copy for "restore previous settings", and the results and excitation
// distributions of the last AbrasionFissionRun. The regions start at their defaults
// (AF_FissileNucleus::SetRegionDefaults); a run does not change them by itself: TakeResult
// applies a result per class.

#include <array>
#include <memory>

#include "models/AF_FissileNucleus.h"
#include "physics/Celement.h"
#include "platform/win/MessageBox.h"

class distribution2;
struct MechanismOptionsRecord;

// The beam for which the regions were made: projectile nuclide, energy [MeV/u] and the Z of the
// main ingredient of the production target.
class BeamState {
 public:
  // A fresh state: Z = 14 with its standard mass, energy and target Z 0.
  BeamState();

  void CopyFrom(const BeamState& other);
  // From the global projectile and the production target (target Z 0 without one).
  void SetFromCurrent();
  // The stored energy within 0.9 .. 1.1 times the projectile's current energy, the same Z and
  // A as the projectile, and the same target Z.
  bool Matches() const;

  const Celement& Nucleus() const { return nucleus_; }
  double Energy() const { return energy_; }
  int TargetZ() const { return targetZ_; }

 private:
  Celement nucleus_;
  double energy_ = 0;  // [MeV/u]
  int targetZ_ = 0;
};

// Indices of the results of a run: the three classes, then the electromagnetic fission.
inline constexpr int kAbrasionFissionResultCount = 4;
inline constexpr int kElectromagneticFissionResult = 3;

class AF_FissileRegion {
 public:
  // The current beam state from the current beam; class bits 7; the three regions at their
  // defaults; no results, saved regions or distributions.
  AF_FissileRegion();
  ~AF_FissileRegion();
  AF_FissileRegion(const AF_FissileRegion&) = delete;
  AF_FissileRegion& operator=(const AF_FissileRegion&) = delete;

  // Both beam states, the regions (values, flag, nuclide), fresh copies of the saved regions
  // and of the distributions, the class bits; the own results are freed.
  void CopyFrom(const AF_FissileRegion& other);
  // The four results and the four distributions.
  void FreeResults();
  void FreeSaved();

  // Whether any region still carries its defaults flag.
  bool AnyRegionFlag() const;
  // Clears the defaults flag of the three regions.
  void ClearRegions();

  // Keeps the beam state and fresh copies of the regions; with settings, the class bits become
  // their "HML" and the class index clamp(mechanism - 4, 0, 2).
  void Save(const MechanismOptionsRecord* settings);
  // Only when saved regions exist: frees the results; with settings, writes the class bits back
  // as "HML" and the mechanism as class index + 4; the beam state and each region (values and
  // nuclide, defaults flag cleared) come from the saved copy.
  void Restore(MechanismOptionsRecord* settings);
  // Save (no settings), beam state from the current beam, regions at their defaults, no results.
  void ResetToDefaults();
  // Whether the beam state matches the current beam; mode 1 resets to the defaults when not.
  bool Refresh(int mode);
  // Applies a result to its region: class 1 or 2 takes that class's result; class 0 the
  // combination of the low-class and the electromagnetic-fission results (summed cross
  // section, cross-section-weighted excitation, width and nuclide of the larger one, the low
  // class on ties; nothing below 1e-10 mb). The defaults flag is cleared.
  void TakeResult(int classIndex);

  AF_FissileNucleus* Region(int classIndex) { return regions_[Index(classIndex)].get(); }
  const AF_FissileNucleus* Region(int classIndex) const {
    return regions_[Index(classIndex)].get();
  }
  // Null when absent.
  const AF_FissileNucleus* SavedRegion(int classIndex) const {
    return savedRegions_[Index(classIndex)].get();
  }
  const AF_FissileNucleus* Result(int index) const { return results_[Index(index)].get(); }
  // The excitation distributions of the three classes [mb/MeV over MeV], then the
  // electromagnetic-fission excitation function; null when absent.
  const distribution2* Distribution(int index) const {
    return distributions_[Index(index)].get();
  }
  // What AbrasionFissionRun stores (also for tests of TakeResult).
  void SetResult(int index, std::unique_ptr<AF_FissileNucleus> result);
  void SetDistribution(int index, std::unique_ptr<distribution2> d);

  BeamState& CurrentBeamState() { return beamState_; }
  const BeamState& CurrentBeamState() const { return beamState_; }
  const BeamState& SavedBeamState() const { return savedBeamState_; }

  int ClassBits() const { return classBits_; }
  void SetClassBits(int bits) { classBits_ = bits; }
  int ClassIndex() const { return classIndex_; }

 private:
  static std::size_t Index(int i) { return static_cast<std::size_t>(i); }

  std::array<std::unique_ptr<AF_FissileNucleus>, kAbrasionFissionRegionCount> regions_;
  std::array<std::unique_ptr<AF_FissileNucleus>, kAbrasionFissionResultCount> results_;
  std::array<std::unique_ptr<AF_FissileNucleus>, kAbrasionFissionRegionCount> savedRegions_;
  BeamState beamState_;
  BeamState savedBeamState_;
  std::array<std::unique_ptr<distribution2>, kAbrasionFissionResultCount> distributions_;
  int classBits_ = 7;  // bit 0 low, bit 1 middle, bit 2 high
  int classIndex_ = 0;
};

// The global region set: made at start-up with the default line, freed at shutdown (also the
// reset of tests). Null in between.
extern std::unique_ptr<AF_FissileRegion> AbrasionFissionRegions;
void CreateAbrasionFissionRegions();
void ReleaseAbrasionFissionRegions();

// The energy per nucleon [MeV/u] of a nucleus of the region's nuclide moving with the velocity
// ratio of velocity model 5 relative to the beam nucleus of the region set at E [MeV/u]; E when
// the set or the region is absent.
double FissionFragmentEnergy(const AF_FissileRegion* set, int classIndex, double E);

// The class of a prefragment by its mean excitation at fission [MeV]: 0 below "Eboundary1",
// 1 below "Eboundary2", 2 otherwise.
int AbrasionFissionClassOf(double excitationAtFission);
// The lowest Z the abrasion step follows for a projectile of charge Zp: max(4, "Zb_coef" Zp).
int AbrasionFissionLowestZ(int Zp);

// Recomputes the results of the set: the electromagnetic fission of the projectile (its
// excitation function over 2 .. 85 MeV), then one abrasion-ablation run of the projectile on
// the target whose fissioning prefragments are collected into the three classes. The
// evaporation settings are overridden for the run and come back at its end, Esc included.
// With an owner window a progress window is shown and Esc stops the run, which keeps what it got.
void AbrasionFissionRun(AF_FissileRegion* set, win::HWND owner);
