#pragma once
// A material layer with its chemistry: up to five ingredients (slot 0 always in use, slots 1-4
// only in a mixture), a formula text, the mean atomic number and weight, and a default density.
// Every block of matter is a Compound.

#include <array>
#include <string>

#include "physics/CIngradient.h"
#include "physics/Ctarget.h"

inline constexpr int kIngredientSlots = 5;
// The heaviest element a layer may hold: the elements' matter data (weights, densities,
// stopping) reach Z 100.
inline constexpr int kHeaviestIngredientZ = 100;

class Compound : public Ctarget {
 public:
  // A layer of element Z (slot 0) with the default density of that element.
  Compound(int Z, double thickness, int unit);
  Compound(const Compound& other);
  Compound& operator=(const Compound& other);

  // Ingredients and state of the other; then its density and thickness win.
  void Assign(const Compound& other);

  // Ingredient slots 0..4; slots outside read as unused and 0.
  int GetIngredientZ(int i) const;
  int GetIngredientN(int i) const;
  int GetIngredientAtoms(int i) const;
  double GetIngredientWeight(int i) const;
  double GetIngredientAtomShare(int i) const;
  double GetIngredientMassShare(int i) const;
  bool IsIngredientUsed(int i) const;
  // The ingredient record of a slot (0..4).
  const CIngradient& GetIngredient(int i) const;

  // Changes of a slot; each is ignored for a slot not in use (except SetIngredientUsed) and,
  // with update, recomputes the default density afterwards.
  // Refused: switching slot 0 off, switching slots 1-4 on without the mixture flag.
  void SetIngredientUsed(int i, bool on, bool update);
  void SetIngredientAtoms(int i, int atoms, bool update);
  // A symbol (or a nuclide text) read into the slot; an element beyond Z 100 becomes Z 100.
  void SetIngredientFromText(int i, std::string& text, bool update);
  // Z limited to 1..kHeaviestIngredientZ; N from the standard weight.
  void SetIngredientZ(int i, int Z, bool update);
  // Weight [u] (N follows), then the shares.
  void SetIngredientWeight(int i, double weight);
  void SetIngredientAtomShare(int i, double share);
  void SetIngredientMassShare(int i, double share);

  void EnableMixture() { mixtureFlag_ = true; }
  bool GetMixtureFlag() const { return mixtureFlag_; }
  // Mixture flag off and slots 1-4 switched off.
  void ClearExtraIngredients();
  // Any of slots 1-4 in use.
  bool IsMixture() const;
  int CountIngredients() const;

  // Atom and mass shares, mean atomic weight and mean Z over the used slots.
  void ComputeShares();
  // Sum over the used slots of atoms times weight [u].
  double GetMolarMass() const;
  double GetMeanZ();
  double GetMeanAtomicWeight();
  // Default density: ideal gas at 760 Torr and 293.15 K for a gas, else the atom-share
  // weighted solid densities of the elements. Overwrites the density.
  void ComputeDensity();
  // The formula: each used slot's symbol, followed by its atom count when that is not 1 and the
  // layer is a mixture or a gas ("H2O", "N2"; a single-element solid shows its symbol only).
  void BuildFormula();
  const std::string& GetFormula() const { return formula_; }
  // mode <= 0 the formula; 1 with the thickness ("Si 100 micron"); 2 in brackets
  // ("Si (100 micron)"); 3 in brackets with the plot unit names. A layer of thickness 0 is a
  // single blank, except with mode -1.
  std::string GetName(int mode) const;
  // Target atoms per millibarn of cross section: thickness [mg/cm2] * 1e-27 / mean atom mass [mg].
  double GetAtomsPerMillibarn() const;
  // Same ingredients (weights within 1 %), density within 1 %, state and main ingredient;
  // thickness and angle are not compared.
  bool IsSameMaterial(const Compound& other) const;

  // The ingredient that names the material: the stored one while it is in use, else the used
  // slot of largest mass share.
  int FindMainIngredient();
  void SetMainIngredient(int i);
  int GetMainIngredient() const { return mainIngredient_; }
  int GetMainZ() const { return GetIngredientZ(mainIngredient_); }
  std::string GetMainSymbol() const;
  // Swaps the main ingredient into slot 0.
  void PutMainIngredientFirst();

 private:
  static bool IsSlot(int i) { return i >= 0 && i < kIngredientSlots; }
  CIngradient& Slot(int i) { return ingredients_[static_cast<std::size_t>(i)]; }
  const CIngradient& Slot(int i) const { return ingredients_[static_cast<std::size_t>(i)]; }
  // A slot that exists and is in use.
  bool IsUsedSlot(int i) const { return IsSlot(i) && Slot(i).IsUsed(); }
  void FinishIngredientChange(bool update);

  std::array<CIngradient, kIngredientSlots> ingredients_;
  std::string formula_;
  double meanAtomicWeight_ = 0.0;
  double meanZ_ = 0.0;
  bool mixtureFlag_ = true;
  int mainIngredient_ = 0;
};
