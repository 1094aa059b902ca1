#pragma once
// A table of secondary-reaction correction factors of the production target: for each nucleus
// of a window of the chart the ratio of its yield with secondary reactions in the target to
// its primary yield, as a curve over the target thickness [mg/cm2]. The table keeps the
// settings it was computed for and empties itself when they no longer fit.

#include <memory>
#include <vector>

#include "distributions/distribution.h"
#include "physics/Compound.h"
#include "physics/Cproj.h"
#include "settings/SecondaryReactionSettings.h"

// Result codes of Base_SR::CheckSettings (1: the table fits).
enum SecondaryReactionTableCheck {
  kTableFits = 1,
  kMechanismChanged = -1,
  kPointCountChanged = -2,
  kProjectileChanged = -3,
  kMaterialChanged = -4,
  kEnergyBelow = -5,
  kEnergyAbove = -6,
  kTargetMuchThinner = -7,
  kTargetThicker = -8,
  kFragmentationModelChanged = -9,
  kSecondaryModelChanged = -10,
  kFilterChanged = -20,  // -21 .. -28: the filter's field 1 .. 8
};

class Base_SR {
 public:
  static constexpr int kMaxLastIndex = 15000;  // 15001 rows at most

  // kind 1: the table of the area calculations, 0: the table of the batch commands.
  explicit Base_SR(int kind);
  virtual ~Base_SR();
  Base_SR(const Base_SR&) = delete;
  Base_SR& operator=(const Base_SR&) = delete;

  // Records the settings in force: the target's material at the thickness the table covers
  // (SecondaryReactionThicknessFactor times the target's), the projectile, the point count,
  // the mechanism, the two model codes and the mechanism's filter.
  void RecordSettings();
  // kTableFits, or the first failing code of SecondaryReactionTableCheck.
  int CheckSettings() const;
  // Stores CheckSettings in the status; a failing code empties the table and records anew.
  void Validate();
  void Reset();
  void AllocateRows();
  void FreeRows();
  // Rows freed and the recorded mechanism -777, so that the next use rebuilds.
  void Clear();

  // The row of the nucleus (same Z and A); -1 for an empty table, -2 when absent.
  int FindNucleus(const Celement& nucleus, bool validate);
  // The row of the nucleus with a copy of the curve (or its existing row, curve kept);
  // -1 / -2 when the table is full.
  int AddNucleus(const Celement& nucleus, const distribution& curve);
  // The factor (1 or more) of the nucleus at the target's current thickness; 1 without a row.
  virtual double CorrectionFactor(const Celement& nucleus, bool validate);
  // The factor of a row at the target's current thickness; -777 outside the rows.
  double CorrectionFactorAt(int row) const;
  // The row's nucleus; null outside the rows.
  const Celement* GetNucleus(int row) const;
  // The row's curve; null outside the rows.
  const distribution* GetCurve(int row) const;

  int GetKind() const { return kind_; }
  // The production mechanism the table was computed for (-1 before its first use, -777
  // after Clear).
  int GetMechanism() const { return mechanism_; }
  int GetStatus() const { return status_; }
  int GetLastIndex() const { return static_cast<int>(nuclei_.size()) - 1; }
  // The number of rows (0 when empty).
  int GetCount() const { return GetLastIndex() + 1; }
  bool RowsAllocated() const { return rowsAllocated_; }
  const Compound& GetRecordedMaterial() const { return material_; }
  const Cproj& GetRecordedProjectile() const { return projectile_; }

 protected:
  int mechanism_ = -1;

 private:
  double CurveValueAtTarget(const distribution& curve) const;

  int kind_;
  int status_ = 0;
  bool rowsAllocated_ = false;
  Cproj projectile_;
  Compound material_;
  int pointCount_ = 0;
  int halfPointCount_ = 0;
  int fragmentationModel_ = 0;
  int secondaryModel_ = 0;
  SecondaryReactionFilter filter_;
  std::vector<std::unique_ptr<Celement>> nuclei_;
  std::vector<std::unique_ptr<distribution>> curves_;
};

// The factor by which the table's thickness exceeds the target's: 1 below 16 points
// ("NPsecondary_reactions"), otherwise 1.15^(k + 1) with 2^k <= points / 16 < 2^(k + 1).
double SecondaryReactionThicknessFactor(int points);
// The same for the settings' point count.
double SecondaryReactionThicknessFactor();
