#pragma once
// A fragment's correlated quantities sampled at common points: for every point j the intensity
// and the momentum, energy, positions and angles of that part of the fragment, with the lower
// and upper widths of momentum, energy and positions. Each quantity is a distribution2
// component; all components share one x array, the values of the current component, so any
// quantity reads as a function of the current one. The intensity of a point is its weight on the
// uniform grid of the last regrid: read against another quantity it is taken per unit of that
// quantity (IntensityPerUnit).
//
// Components (unit texts are the names the plots show):
//   0 "e4I" intensity   1 "e4P" momentum [MeV/c]   2 "e4E" energy [MeV/u]
//   3 "e4X", 4 "e4Y" positions [mm]   5 "e4AX", 6 "e4AY" angles [mrad]
//   7 "e4Pd", 8 "e4Pu" lower and upper momentum widths   9 "e4Ed", 10 "e4Eu" energy widths
//   11 "e4dXd", 12 "e4dXu", 13 "e4dYd", 14 "e4dYu" position widths
// Only components 1 to 6 can become the current one.
//
// Sets of kind 2 (secondary targets) have the "NPforST" point count, all others the global
// default point count.

#include <memory>
#include <vector>

#include "distributions/distribution2.h"
#include "physics/Celement.h"

class BLOCK;

enum FourComponent {
  kFourIntensity = 0,
  kFourMomentum = 1,
  kFourEnergy = 2,
  kFourX = 3,
  kFourY = 4,
  kFourAngleX = 5,
  kFourAngleY = 6,
  kFourMomentumLow = 7,
  kFourMomentumHigh = 8,
  kFourEnergyLow = 9,
  kFourEnergyHigh = 10,
  kFourXLow = 11,
  kFourXHigh = 12,
  kFourYLow = 13,
  kFourYHigh = 14,
};
inline constexpr int kFourComponentCount = 15;
inline constexpr int kFourKindTransport = 0;
inline constexpr int kFourKindSecondaryTarget = 2;

class distrFour {
 public:
  // Components over [0, 1] with n intervals (n from the kind); current component 1; not ready;
  // nucleus Z 14 with its standard mass number.
  distrFour(int count = kFourComponentCount, int kind = kFourKindTransport);
  // Deep copy; the copy has no owner block.
  distrFour(const distrFour& other);
  distrFour& operator=(const distrFour& other);
  ~distrFour();

  void CreateComponents();
  void DeleteComponents();
  // Components made again with n taken again from the kind.
  void Reset();

  // Rebuilds the components when count or n differ, then copies every component, kind,
  // current component, ready flag and nucleus. The owner block stays.
  void Assign(const distrFour& other);
  // -777 when the component counts differ (nothing changes); equal n: Assign; otherwise this
  // set's points are taken from (or interpolated in) the other's. Returns 1.
  double AssignResampled(const distrFour& other);

  // k in 1..6 becomes the common abscissa (the former current component then holds its
  // quantity against quantity k); other k are ignored, even for the regrid.
  void SelectComponent(int k, bool regrid);
  // The current component becomes the identity and every other takes its x; not ready.
  void ShareAbscissa();
  // The current component the identity, every other component cleared.
  void ClearAll();
  void SetIdentity();
  // Sorts every component by x; true only when every component needed the sort.
  bool SortAll();
  // The largest intensity is above 0.
  bool HasIntensity() const;
  // Puts the components on a uniform grid of the current component over the range where the
  // intensity is not 0 (nothing when ready; not ready when there is no intensity). The
  // intensity is regridded per unit of the current component (IntensityPerUnit).
  void RegularGrid();
  // The intensity per unit of the current component: a point's intensity is its weight on the
  // uniform grid of the last regrid, so where a map has drawn the points closer together than
  // on average (the positions behind a wedge's slope, momenta behind a layer), each stands for
  // more ions per unit: the weights over the local spacing of the points, times their mean
  // spacing. Evenly spaced points keep their intensity.
  distribution2 IntensityPerUnit() const;

  // Momenta and their widths from the energies (and back), with the nucleus's mass; with
  // clampNegative a point of negative energy (momentum) gets 0 in both. Widths never below 0.
  void EnergyToMomentum(bool clampNegative);
  void MomentumToEnergy(bool clampNegative);

  int GetComponentIndex() const { return current_; }
  // No conversion.
  void SetComponentIndex(int k) { current_ = k; }
  void SetNuclide(const Celement& nucleus) { nucleus_.Assign(nucleus); }
  const Celement& GetNuclide() const { return nucleus_; }
  void ClearFourierReady() { ready_ = false; }
  bool IsReady() const { return ready_; }

  int GetCount() const { return count_; }
  int GetKind() const { return kind_; }
  int GetLastIndex() const { return n_; }
  distribution2& Component(int i) { return *components_[static_cast<std::size_t>(i)]; }
  const distribution2& Component(int i) const { return *components_[static_cast<std::size_t>(i)]; }
  distribution2& Current() { return Component(current_); }

  // The block at which a snapshot of the transport is wanted (none by default).
  BLOCK* GetOwnerBlock() const { return ownerBlock_; }
  void SetOwnerBlock(BLOCK* block) { ownerBlock_ = block; }

 private:
  int PointCountOfKind() const;
  void SetUnitTexts();
  // Widths of a conversion: the other quantity at value +- width.
  template <class Convert>
  void ConvertPoints(int from, int fromLow, int fromHigh, int to, int toLow, int toHigh,
                     bool clampNegative, Convert convert);

  std::vector<std::unique_ptr<distribution2>> components_;
  BLOCK* ownerBlock_ = nullptr;
  int count_;
  int kind_;
  int n_;
  int current_ = kFourMomentum;
  bool ready_ = false;
  Celement nucleus_;
};
