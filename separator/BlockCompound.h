#pragma once
// Matter blocks: blocks through which the beam passes material. Each is a block and a material
// layer (Compound) at once. Branch: BLOCK_Compound -> BLOCK_Compound_CS -> BLOCK_Cible,
// BLOCK_Stripper, BLOCK_M -> BLOCK_FC, and BLOCK_Wedge.
//
// Besides the four factors of its acceptance components, a matter block has three factors of
// its own that the transmission engine sets: the fraction that survives reactions in the
// material (unreacted), the fraction in the selected charge state behind it (charge ratio) and
// the fraction not stopped in it (unstopped). They fill the block's result columns +5, +6, +7.
//
// Thicknesses are in mg/cm2 along the beam path (unit 3 of the material) unless said otherwise.

#include "physics/Compound.h"
#include "separator/Block.h"

class BLOCK_Compound : public BLOCK, public Compound {
 public:
  // A block of kind 1 made of element Z with thickness 0 (micron); slits neither used nor
  // shown, angular acceptances not in use, slit shape ellipse, used for charge states.
  BLOCK_Compound(int type, const char* name, int Z, BLOCK* after);

  // The block's name and the material's name.
  using BLOCK::GetName;
  using Compound::GetName;

  // Slot 0: the base factor x unreacted x charge ratio x unstopped; with a row, column +0
  // receives this product and +5, +6, +7 the three own factors.
  double Transmission(std::span<double> row = {}) override;
  // Slot 6: the base reset and the three own factors 1.
  void ResetTransmission() override;
  // Appended slot: the thickness at transverse position x, y [mm] (y = -777: only x given).
  // A plain layer has the same thickness everywhere.
  virtual double GetThicknessAt(double x, double y) const;

  Compound& GetMaterial() { return *this; }
  const Compound& GetMaterial() const { return *this; }
  // The material's thickness along the beam [mg/cm2] (hides the layer's current-unit form:
  // use GetMaterial().GetThickness() for that).
  double GetThickness() const { return GetThicknessInUnit(kMgCm2AlongBeam); }

  double GetUnreactedFactor() const { return unreacted_; }
  void SetUnreactedFactor(double f) { unreacted_ = f; }
  double GetChargeRatioFactor() const { return chargeRatio_; }
  void SetChargeRatioFactor(double f) { chargeRatio_ = f; }
  double GetUnstoppedFactor() const { return unstopped_; }
  void SetUnstoppedFactor(double f) { unstopped_ = f; }

  // "Use for Q-states": the material counts in the charge-state calculation (stored as 0/1).
  bool GetUseForChargeStates() const { return useForChargeStates_; }
  void SetUseForChargeStates(int value) { useForChargeStates_ = value > 0; }

 private:
  double unreacted_ = 1.0;
  double chargeRatio_ = 1.0;
  double unstopped_ = 1.0;
  bool useForChargeStates_ = true;
};

// A matter block that can be a production target: secondary reactions are calculated in it
// ("ProdTarget").
class BLOCK_Compound_CS : public BLOCK_Compound {
 public:
  BLOCK_Compound_CS(int type, const char* name, int Z, BLOCK* after);

  bool IsProductionTarget() const { return productionTarget_; }
  void SetProductionTarget(bool flag) { productionTarget_ = flag; }
  // Multiplies the material's target atoms per millibarn in the production in this block.
  double GetProductionMultiplier() const { return productionMultiplier_; }
  void SetProductionMultiplier(double m) { productionMultiplier_ = m; }

  // How the beam crosses the layer of a wedge or a material block ("DirectReverse"): 0 forwards;
  // 1 backwards in a line turned around, 2 backwards in a line followed back through outside
  // optics (the two kinds of reversal). Crossed backwards, the layer gives back the energy it
  // takes, its thickness negative (separator/LayerThickness.h).
  static constexpr int kLastReverseMode = 2;
  int GetReverseMode() const { return reverseMode_; }
  void SetReverseMode(int mode) { reverseMode_ = mode; }

 private:
  bool productionTarget_ = false;
  double productionMultiplier_ = 1.0;
  int reverseMode_ = 0;
};

// The material of a block as the line-wide queries see it: a matter block's own, the gas of a
// gas-filled separator (which is a material layer too); null for other blocks.
const Compound* MaterialOfBlock(const BLOCK* b);
// The block is a gas-filled separator (type 11).
bool IsGasFilledBlock(const BLOCK* b);
