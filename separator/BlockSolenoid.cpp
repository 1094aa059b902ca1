#include "separator/BlockSolenoid.h"

#include <algorithm>
#include <cmath>

#include "physics/Cproj.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "separator/BlockDistances.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"

TuningChoice FindTuningGroup(int tuningParameter) {
  const int parameter = std::clamp(tuningParameter, 0, kTuningParameterCount - 1);
  int group = 0;
  for (int g = 0; g < kTuningGroupCount; ++g)
    if (kTuningGroups[g].first <= parameter) group = g;
  return {group, parameter - kTuningGroups[group].first};
}

double TuningComponent(const BEAM& beam, int offset) {
  switch (offset) {
    case 4: return std::hypot(beam[0][0], beam[2][0]);
    case 5: return std::hypot(beam[1][0], beam[3][0]);
    default: return beam[std::clamp(offset, 0, 3)][0];
  }
}

BLOCK_Sol::BLOCK_Sol(const char* name, BLOCK* after)
    : BLOCK_Optic(kBlockSolenoid, name, after), ClassCalculateForBlock(nullptr) {
  StoreSEMethod(1);
  for (int plane = 0; plane < 2; ++plane) {
    BLOCK_Component& component = GetComponent(plane);
    component.slit.SetUse(false);
    component.slit.SetShow(false);
    component.angularAcceptanceInUse = false;
  }
  SetLengthJustFilter(0.6);
  SetLength(0.0, true);
}

double BLOCK_Sol::GetLength(bool force) const {
  return IsAvailable() || force ? model_.GetLength() : 0.0;
}

void BLOCK_Sol::SetLength(double /*metres*/, bool /*noRecompute*/) {
  const double L = model_.GetLength();
  SetLengthJustFilter(model_.CoilLength / std::max(L, 1e-5));
  BLOCK_Optic::SetLength(L, false);
}

void BLOCK_Sol::SetSEMethod(int /*method*/) {}

double BLOCK_Sol::GetBrho() { return SettingFragmentBrho(); }

Creglage BLOCK_Sol::AtSectionCharge(const Creglage& ion) const {
  Creglage charged(ion);
  charged.SetQFromDouble(ion.GetStageCharge(GetSectionIndex()));
  return charged;
}

bool BLOCK_Sol::ComputeMatrix(bool onlyIfComputed) {
  if (onlyIfComputed && !IsMatrixComputed()) return false;
  return ComputeMatrixForSetting();
}

bool BLOCK_Sol::ComputeMatrixForSetting() {
  BLOCK* previous = PrevActiveBlock(this);
  if (previous == nullptr) return false;
  const double E = previous->ReferenceEnergy(SettingFragment, -1.0, false);
  // Without an energy before the block (a failed run) the matrix stays.
  if (E <= -776.0) return false;
  const int Z = SettingFragment.GetZ();
  const Cproj fragment(Z, SettingFragment.GetN(), Z - GetZmQ(), E, 1000.0, kIntensityEnA);
  model_.TransferMatrix(fragment, E, Direction, UseSoftCorrections != 0, nullptr, -1.0, true);
  OwnMatrix().Assign(model_.GetMatrix());
  return true;
}

void BLOCK_Sol::ComputeMatrixForEnergy(const Creglage& ion, double E) {
  model_.TransferMatrix(AtSectionCharge(ion), E, Direction, UseSoftCorrections != 0, nullptr, -1.0,
                        true);
  OwnMatrix().Assign(model_.GetMatrix());
}

void BLOCK_Sol::ComputeMatrixForIon(const Creglage& ion, double E, bool update,
                                    const BLOCK* forBlock) {
  const MATRIX* initial = nullptr;
  if (UseGlobalMatrix != 0) {
    BLOCK* previous = PrevActiveBlock(this);
    const auto* before = dynamic_cast<const BLOCK_Optic*>(
        previous != nullptr ? FindOpticalBlockBack(previous) : nullptr);
    if (before != nullptr) initial = &before->CumulativeMatrix();
  }
  model_.TransferMatrix(AtSectionCharge(ion), E, Direction, UseSoftCorrections != 0, initial, -1.0,
                        update);
  secondMatrix_.Assign(model_.GetMatrix());
  // The optical blocks after the solenoid up to the calculated-for block.
  if (forBlock != nullptr && LaterOfTwoBlocks(this, forBlock) == forBlock && forBlock != this) {
    for (BLOCK* b = FindNextOpticalBlock(NextActiveBlock(this), false); b != nullptr;
         b = FindNextOpticalBlock(NextActiveBlock(b), false)) {
      if (const auto* optic = dynamic_cast<const BLOCK_Optic*>(b)) {
        OPTICAL_MATRIX own(optic->OwnMatrix());
        own.SetUnits(UnitsMillimetre, FirstOrder, 0);
        secondMatrix_.Assign(MATRIX::Multiply(own, secondMatrix_));
      }
      if (b == forBlock) break;
    }
  }
  for (int i = 0; i < 2; ++i) {
    MATRIX::MultiplyBeam(image_[i], secondMatrix_, initial_[i]);
    imageSize_[i] = image_[i].TransverseSize();
    imageAngle_[i] = image_[i].AngularSize();
  }
}

double BLOCK_Sol::TuningTarget() const {
  const TuningChoice choice = FindTuningGroup(TuningParameter);
  if (choice.group < 2) return std::fabs(TuningComponent(image_[choice.group], choice.offset));
  const int index = std::clamp(choice.offset, 0, 15);
  return std::fabs(secondMatrix_[index / 4][index % 4]);
}
