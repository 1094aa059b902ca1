#pragma once
// The physical calculator without its window: one ion and one master energy E [MeV/u] (kinetic
// energy per atomic mass unit of the ion's mass M at its charge Q), the conversion of every
// input quantity into E, and the texts of every result cell derived from E.
//
// Materials: the range material (its thickness is set to the computed range), the layer the
// ion crosses ("after/into"), and two copies of the range material that hold the thickness
// leaving the residual energy and the range straggling. The range material's "g/cm2 && mm"
// dimension (the thousandfold unit bit) chooses the units of the range cells.

#include <memory>
#include <string>

#include "physics/Celement.h"
#include "physics/Compound.h"
#include "tools/calculators/CalculatorCells.h"

// The lowest energy the calculator works at [MeV/u].
inline constexpr double kCalculatorEnergyFloor = 1e-5;
// 1 / c [ns/cm].
inline constexpr double kInverseLightSpeedNsPerCm = 0.0333564095198152;

class PhysicalCalculator {
 public:
  // Range material a copy of CalculatorRangeMaterial(); layer silicon of thickness 0.
  PhysicalCalculator();

  void SetIon(const Celement& ion) { ion_ = ion; }
  const Celement& Ion() const { return ion_; }
  // M [u]: the ion's mass at its charge Q.
  double IonMass() const { return ion_.GetIonMassAtQ(); }

  // The outcome of reading an input cell: accepted (E set), or rejected with the text the cell
  // gets instead (a velocity or beta at or above light speed, a gamma below 1).
  struct InputOutcome {
    bool accepted = true;
    std::string rewrite;
  };
  // Converts the value of an input mode's cell (not the block mode) into E.
  InputOutcome ReadInput(int mode, double value);
  // The value a cell's text stands for (its first 19 characters; no number reads as 0).
  static double CellValue(const std::string& text);

  void SetEnergy(double E) { E_ = E; }
  double Energy() const { return E_; }
  void SetResidualEnergy(double E) { residualEnergy_ = E; }
  double ResidualEnergy() const { return residualEnergy_; }

  // Derives every quantity from E and appends the cell texts in the order the window writes
  // them; the input cell of inputMode is left out. False, with no cell written beyond the
  // group caption, when E was below the floor (it is raised to the floor).
  bool UpdateResults(int inputMode, CellTexts& cells);

  // After a new range material: its range at E, in the range cells ("%.4g") and its name.
  CellTexts RangeMaterialChanged();

  Compound& RangeMaterial() { return *rangeMaterial_; }
  Compound& LayerMaterial() { return *layerMaterial_; }
  const Compound& RangeMaterial() const { return *rangeMaterial_; }
  const Compound& LayerMaterial() const { return *layerMaterial_; }
  // Units of the range cells: mg/cm2 and micron along the beam, or g/cm2 and mm.
  int ArealUnit() const;
  int LengthUnit() const;
  std::string ArealUnitName() const;
  std::string LengthUnitName() const;

  double Brho() const { return brho_; }
  double EnergyAfterLayer() const { return energyAfterLayer_; }
  double EnergyLoss() const { return energyLoss_; }
  double Velocity() const { return velocity_; }
  double Beta() const { return beta_; }
  double Gamma() const { return gamma_; }
  double TotalEnergy() const { return totalEnergy_; }
  double Momentum() const { return momentum_; }
  double MomentumPerCharge() const { return momentumPerCharge_; }
  double Erho() const { return erho_; }
  double EnergyPerNucleon() const { return energyPerNucleon_; }

 private:
  void SetRangeThicknessFromEnergy();

  Celement ion_;
  double E_ = 0.0;
  double residualEnergy_ = 0.0;
  double energyPerNucleon_ = 0.0;
  double brho_ = 0.0;
  double velocity_ = 0.0;
  double beta_ = 0.0;
  double totalEnergy_ = 0.0;
  double energyAfterLayer_ = 0.0;
  double energyLoss_ = 0.0;
  double momentum_ = 0.0;
  double momentumPerCharge_ = 0.0;
  double erho_ = 0.0;
  double gamma_ = 1.0;
  std::unique_ptr<Compound> rangeMaterial_;
  std::unique_ptr<Compound> layerMaterial_;
  std::unique_ptr<Compound> residualHolder_;
  std::unique_ptr<Compound> stragglingHolder_;
};
