#include "transport/records/Ccalc.h"

#include <algorithm>

#include "separator/Block.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "separator/CalcBlock.h"
#include "settings/MechanismOptions.h"
#include "transport/records/CalcList.h"

namespace {

int ColumnMapCount() {
  return BlockLine.columnMap != nullptr ? BlockLine.columnMap->GetCount() : 0;
}

}  // namespace

bool IsPrimaryBeamState(const Celement& nuclide, int mechanism) { return mechanism == 0 && nuclide.IsBeam(); }

Ccalc::Ccalc(int Z, int N) : Creglage(Z, N, Z) {
  EnsureResultRow();
  SetReactionMechanism(MechanismOptions.reaction);
}

Ccalc::Ccalc(const Creglage& state) : Creglage(state) {
  EnsureResultRow();
  SetReactionMechanism(MechanismOptions.reaction);
  SetBeamFlag(state.GetBeamFlag());
}

Ccalc::Ccalc(const Ccalc& other) : Creglage(other) { Assign(other); }

Ccalc& Ccalc::operator=(const Ccalc& other) {
  Assign(other);
  return *this;
}

void Ccalc::Assign(const Ccalc& other) {
  if (this == &other) return;
  Creglage::Assign(other);
  EnsureResultRow();
  // A source row of an older column map counts as a new (zero) row.
  if (other.columnCount_ == columnCount_) {
    row_ = other.row_;
  } else {
    std::fill(row_.begin(), row_.end(), 0.0);
  }
  secondaryFlag_ = other.secondaryFlag_;
  firstUntransportedColumn_ = other.firstUntransportedColumn_;
  transportComplete_ = other.transportComplete_;
}

bool Ccalc::EnsureResultRow() {
  const int count = ColumnMapCount();
  if (count == columnCount_) return true;
  row_.assign(static_cast<std::size_t>(std::max(1, count)), 0.0);
  columnCount_ = count;
  return false;
}

void Ccalc::ClearResults() {
  std::fill(row_.begin(), row_.end(), 0.0);
  MarkNotTransported();
}

void Ccalc::SetResultsToOne() { std::fill(row_.begin(), row_.end(), 1.0); }

void Ccalc::AssignNuclide(const Celement& nuclide) {
  AssignFullyStripped(nuclide);
  EnsureResultRow();
  secondaryFlag_ = 0;
}

void Ccalc::SetNuclide(int Z, int N) {
  SetFullyStripped(Z, N, Z);
  EnsureResultRow();
  secondaryFlag_ = 0;
}

void Ccalc::AssignState(const Creglage& state) {
  Creglage::Assign(state);
  SetBeamFlag(state.GetBeamFlag());
  EnsureResultRow();
  secondaryFlag_ = 0;
  MarkNotTransported();
}

void Ccalc::NoteTransportReach(int firstUntransportedColumn, bool complete) {
  firstUntransportedColumn_ = std::max(firstUntransportedColumn, kHeadColumns);
  transportComplete_ = complete;
}

bool Ccalc::HoldsFigure(int i) const {
  if (i >= kHeadColumns) return i < firstUntransportedColumn_;
  const bool targetReached = firstUntransportedColumn_ > kHeadColumns;
  switch (i) {
    case kColumnTotalTransmission:
      return targetReached && transportComplete_;
    case kColumnEnergyAfterTarget:
    case kColumnEnergyDeviation:
      return targetReached;
    default:
      return true;
  }
}

void Ccalc::SetReactionMechanism(int index) {
  if (row_.size() >= 3) row_[kColumnMechanism] = index;
}

int Ccalc::GetReactionMechanism() const {
  return row_.size() >= 3 ? static_cast<int>(row_[kColumnMechanism]) : -1;
}

bool Ccalc::MatchesState(const Creglage& other, int mechanism, int n) const {
  if (!IsSameNuclide(other) || GetReactionMechanism() != mechanism) return false;
  const int stages = GetChargeStateCount();
  if (n <= 0 || n > stages) n = stages;
  for (int i = 0; i < n; ++i) {
    if (GetStageCharge(i) != other.GetStageCharge(i)) return false;
  }
  return true;
}

bool Ccalc::MatchesNuclideAndMechanism(const Celement& other, int mechanism) const {
  return IsSameNuclide(other) && GetReactionMechanism() == mechanism;
}

bool Ccalc::MatchesSelection(bool checkCharges, bool checkMechanism, bool acceptAnyNuclide) const {
  if (!acceptAnyNuclide) {
    const Ccalc* first = CalcList.At(0);
    if (first == nullptr || !IsSameNuclide(*first)) return false;
  }
  if (checkCharges) {
    for (int i = 0; i < GetChargeStateCount(); ++i) {
      if (GetStageCharge(i) != GetZ() - MechanismOptions.GetSectionElectrons(i)) return false;
    }
  }
  return !checkMechanism || GetReactionMechanism() == MechanismOptions.reaction;
}

void Ccalc::SetBeamFlag(int flag) {
  Creglage::SetBeamFlag(flag);
  if (flag != 0) SetReactionMechanism(0);
}

int Ccalc::GetBeamFlag() const {
  if (Creglage::GetBeamFlag() == 0) return 0;
  if (GetReactionMechanism() == 0) return 1;
  // The beam flag lives in a field the charge-state records keep mutable.
  const_cast<Ccalc*>(this)->Creglage::SetBeamFlag(0);
  return 0;
}

double Ccalc::ComputeTotalTransmission() {
  double product = 1.0;
  for (const BLOCK* b = BlockLine.first; b != nullptr; b = NextActiveBlock(b)) {
    const bool targetOrStripper = b->GetType() == kBlockTarget || b->GetType() == kBlockStripper;
    if (!targetOrStripper && !AnyOpticalBlockFrom(b, true)) break;
    if (b->GetFirstColumn() >= 0) product *= GetResult(b->GetFirstColumn());
  }
  SetResult(kColumnTotalTransmission, product);
  return product;
}

double Ccalc::GetResult(int i) const {
  return i >= 0 && i < static_cast<int>(row_.size()) ? row_[static_cast<std::size_t>(i)] : 0.0;
}

void Ccalc::SetResult(int i, double value) {
  if (i >= 0 && i < static_cast<int>(row_.size())) row_[static_cast<std::size_t>(i)] = value;
}
