#include "physics/Compound.h"

#include <algorithm>
#include <utility>

#include "physics/ElementTables.h"
#include "physics/FormatText.h"

namespace {

constexpr int kFillerZ = 14;  // element of the unused slots
constexpr double kGasConstantTorrLitre = 62.36;  // [Torr L / (K mol)]
constexpr double kRoomTemperature = 293.15;      // [K]
constexpr double kNormalPressure = 760.0;        // [Torr]
constexpr double kAtomicMassUnitMg = 1.660538921e-21;  // 1 u [mg]
constexpr double kMillibarnCm2 = 1e-27;                // 1 mb [cm2]

double OneIfZero(double value) { return value == 0.0 ? 1.0 : value; }

}  // namespace

Compound::Compound(int Z, double thickness, int unit)
    : Ctarget(thickness, unit),
      ingredients_{CIngradient(1, Z), CIngradient(0, kFillerZ), CIngradient(0, kFillerZ),
                   CIngradient(0, kFillerZ), CIngradient(0, kFillerZ)} {
  BuildFormula();
  ComputeDensity();
}

Compound::Compound(const Compound& other)
    : Ctarget(other),
      ingredients_{CIngradient(1, other.GetIngredientZ(0)), CIngradient(0, kFillerZ),
                   CIngradient(0, kFillerZ), CIngradient(0, kFillerZ), CIngradient(0, kFillerZ)},
      mainIngredient_(other.mainIngredient_) {
  Assign(other);
}

Compound& Compound::operator=(const Compound& other) {
  Assign(other);
  return *this;
}

void Compound::Assign(const Compound& other) {
  if (this == &other) return;
  mixtureFlag_ = other.mixtureFlag_;
  // Every slot, also those not in use: switched on again later, they hold what they held.
  ingredients_ = other.ingredients_;
  if (other.IsGas()) {
    SetGas();
  } else {
    SetSolid();
  }
  BuildFormula();
  ComputeDensity();
  Ctarget::Assign(other);
  mainIngredient_ = other.mainIngredient_;
}

int Compound::GetIngredientZ(int i) const { return IsSlot(i) ? Slot(i).GetZ() : 0; }
int Compound::GetIngredientN(int i) const { return IsSlot(i) ? Slot(i).GetN() : 0; }
int Compound::GetIngredientAtoms(int i) const { return IsSlot(i) ? Slot(i).GetAtoms() : 0; }
double Compound::GetIngredientWeight(int i) const {
  return IsSlot(i) ? Slot(i).GetAtomicWeight() : 0.0;
}
double Compound::GetIngredientAtomShare(int i) const {
  return IsSlot(i) ? Slot(i).GetAtomShare() : 0.0;
}
double Compound::GetIngredientMassShare(int i) const {
  return IsSlot(i) ? Slot(i).GetMassShare() : 0.0;
}
bool Compound::IsIngredientUsed(int i) const { return IsUsedSlot(i); }

const CIngradient& Compound::GetIngredient(int i) const {
  return Slot(IsSlot(i) ? i : 0);
}

void Compound::FinishIngredientChange(bool update) {
  BuildFormula();
  if (update) ComputeDensity();
}

void Compound::SetIngredientUsed(int i, bool on, bool update) {
  if (!IsSlot(i)) return;
  if (i == 0 && !on) return;
  if (i != 0 && on && !mixtureFlag_) return;
  if (Slot(i).IsUsed() == on) return;
  Slot(i).SetUsed(on);
  FinishIngredientChange(update);
}

void Compound::SetIngredientAtoms(int i, int atoms, bool update) {
  if (!IsUsedSlot(i)) return;
  Slot(i).SetAtoms(atoms);
  FinishIngredientChange(update);
}

void Compound::SetIngredientFromText(int i, std::string& text, bool update) {
  if (!IsUsedSlot(i)) return;
  Slot(i).SetFromText(text);
  // A symbol beyond the last element with matter data (Z 100) takes that element.
  if (Slot(i).GetZ() > kHeaviestIngredientZ) Slot(i).SetZ(kHeaviestIngredientZ);
  FinishIngredientChange(update);
}

void Compound::SetIngredientZ(int i, int Z, bool update) {
  if (!IsUsedSlot(i)) return;
  Slot(i).SetZ(std::clamp(Z, 1, kHeaviestIngredientZ));
  FinishIngredientChange(update);
}

void Compound::SetIngredientWeight(int i, double weight) {
  if (!IsUsedSlot(i)) return;
  Slot(i).SetAtomicWeight(weight);
  ComputeShares();
}

void Compound::SetIngredientAtomShare(int i, double share) {
  if (IsSlot(i)) Slot(i).SetAtomShare(IsUsedSlot(i) ? share : 0.0);
}

void Compound::SetIngredientMassShare(int i, double share) {
  if (IsSlot(i)) Slot(i).SetMassShare(IsUsedSlot(i) ? share : 0.0);
}

void Compound::ClearExtraIngredients() {
  mixtureFlag_ = false;
  for (int i = 1; i < kIngredientSlots; ++i) SetIngredientUsed(i, false, true);
}

bool Compound::IsMixture() const {
  for (int i = 1; i < kIngredientSlots; ++i) {
    if (IsUsedSlot(i)) return true;
  }
  return false;
}

int Compound::CountIngredients() const {
  int count = 1;
  for (int i = 1; i < kIngredientSlots; ++i) count += IsUsedSlot(i) ? 1 : 0;
  return count;
}

void Compound::ComputeShares() {
  double totalAtoms = 0.0;
  double molarMass = 0.0;
  double atomsTimesZ = 0.0;
  for (const CIngradient& ingredient : ingredients_) {
    if (!ingredient.IsUsed()) continue;
    totalAtoms += ingredient.GetAtoms();
    molarMass += ingredient.GetAtoms() * ingredient.GetAtomicWeight();
    atomsTimesZ += static_cast<double>(ingredient.GetAtoms()) * ingredient.GetZ();  // no int overflow
  }
  totalAtoms = OneIfZero(totalAtoms);
  molarMass = OneIfZero(molarMass);
  atomsTimesZ = OneIfZero(atomsTimesZ);
  for (CIngradient& ingredient : ingredients_) {
    const bool used = ingredient.IsUsed();
    ingredient.SetAtomShare(used ? ingredient.GetAtoms() / totalAtoms : 0.0);
    ingredient.SetMassShare(
        used ? ingredient.GetAtoms() * ingredient.GetAtomicWeight() / molarMass : 0.0);
  }
  meanAtomicWeight_ = molarMass / totalAtoms;
  meanZ_ = atomsTimesZ / totalAtoms;
}

double Compound::GetMolarMass() const {
  double molarMass = 0.0;
  for (const CIngradient& ingredient : ingredients_) {
    if (ingredient.IsUsed()) molarMass += ingredient.GetAtoms() * ingredient.GetAtomicWeight();
  }
  return molarMass;
}

double Compound::GetMeanZ() {
  ComputeShares();
  return meanZ_;
}

double Compound::GetMeanAtomicWeight() {
  ComputeShares();
  return meanAtomicWeight_;
}

void Compound::ComputeDensity() {
  ComputeShares();
  double density = 0.0;
  if (IsGas()) {
    // Ideal gas: p M / (R T) [g/L], times 0.001 for g/cm3.
    const double molarMass = OneIfZero(GetMolarMass());
    density = molarMass / kGasConstantTorrLitre / kRoomTemperature * kNormalPressure * 0.001;
  } else {
    for (const CIngradient& ingredient : ingredients_) {
      density += ingredient.GetAtomShare() * SolidDensityOf(ingredient.GetZ());
    }
  }
  SetDensity(density);
}

void Compound::BuildFormula() {
  const bool showCounts = IsMixture() || IsGas();
  formula_.clear();
  for (const CIngradient& ingredient : ingredients_) {
    if (!ingredient.IsUsed()) continue;
    formula_ += ingredient.GetSymbol();
    if (ingredient.GetAtoms() != 1 && showCounts) {
      formula_ += FormatText("%d", ingredient.GetAtoms());
    }
  }
}

std::string Compound::GetName(int mode) const {
  if (mode != -1 && GetBeamThicknessMgCm2() == 0.0) return " ";
  if (mode <= 0) return formula_;
  const std::string thickness = FormatThickness(mode - 2, GetUnit());
  return formula_ + (mode >= 2 ? " (" + thickness + ")" : " " + thickness);
}

double Compound::GetAtomsPerMillibarn() const {
  double totalAtoms = 0.0;
  for (const CIngradient& ingredient : ingredients_) {
    if (ingredient.IsUsed()) totalAtoms += ingredient.GetAtoms();
  }
  const double meanAtomMassMg =
      OneIfZero(GetMolarMass()) * kAtomicMassUnitMg / OneIfZero(totalAtoms);
  return GetBeamThicknessMgCm2() * kMillibarnCm2 / meanAtomMassMg;
}

bool Compound::IsSameMaterial(const Compound& other) const {
  for (int i = 0; i < kIngredientSlots; ++i) {
    if (IsUsedSlot(i) != other.IsUsedSlot(i)) return false;
    if (!IsUsedSlot(i)) continue;
    const CIngradient& mine = Slot(i);
    const CIngradient& theirs = other.Slot(i);
    if (mine.GetZ() != theirs.GetZ() || mine.GetN() != theirs.GetN() ||
        mine.GetAtoms() != theirs.GetAtoms()) {
      return false;
    }
    const double weight = mine.GetAtomicWeight();
    if (theirs.GetAtomicWeight() < 0.99 * weight || theirs.GetAtomicWeight() > 1.01 * weight) {
      return false;
    }
  }
  if (GetDensity() < 0.99 * other.GetDensity() || GetDensity() > 1.01 * other.GetDensity()) {
    return false;
  }
  return IsGas() == other.IsGas() && mainIngredient_ == other.mainIngredient_;
}

int Compound::FindMainIngredient() {
  if (IsUsedSlot(mainIngredient_)) return mainIngredient_;
  ComputeShares();
  int main = 0;
  for (int i = 1; i < kIngredientSlots; ++i) {
    if (IsUsedSlot(i) && Slot(i).GetMassShare() > Slot(main).GetMassShare()) main = i;
  }
  mainIngredient_ = main;
  return main;
}

void Compound::SetMainIngredient(int i) {
  mainIngredient_ = i;
  FindMainIngredient();
}

std::string Compound::GetMainSymbol() const { return GetIngredient(mainIngredient_).GetSymbol(); }

void Compound::PutMainIngredientFirst() {
  const int main = FindMainIngredient();
  if (main != 0) std::swap(Slot(0), Slot(main));
  mainIngredient_ = 0;
  BuildFormula();
}
