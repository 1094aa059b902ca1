#include "separator/BlockOptic.h"

#include <algorithm>
#include <cstring>

#include "separator/BlockTypes.h"

namespace {

// A copy of the text up to its first line end; none for null.
std::optional<std::string> FirstLineOf(const char* text) {
  if (text == nullptr) return std::nullopt;
  return std::string(text, std::strcspn(text, "\r\n"));
}

}  // namespace

BLOCK_Optic::BLOCK_Optic(int type, const char* name, BLOCK* after) : BLOCK(type, name, after) {
  SetKind(kKindSection);
  ClearHighOrder();
  for (int plane = 0; plane < 2; ++plane) {
    s_slit_one& slit = GetComponent(plane).slit;
    slit.TurnOn();
    slit.SetShow(true);
    slit.SetSymmetric(true, kEdgeExchange);
  }
}

bool BLOCK_Optic::ComputeMatrix(bool /*request*/) { return false; }

void BLOCK_Optic::SetSEMethod(int method) {
  seMethod_ = method;
  if (method == 1) {
    beforeQuad_ = afterQuad_ = 0;
    quadsBeforeHidden_ = quadsAfterHidden_ = false;
  }
}

BLOCK_Optic::Construction BLOCK_Optic::GetConstruction() const {
  Construction c;
  c.seMethod = seMethod_;
  c.length = GetLength(true);
  c.beforeQuad = beforeQuad_;
  c.afterQuad = afterQuad_;
  c.beforeHidden = quadsBeforeHidden_;
  c.afterHidden = quadsAfterHidden_;
  c.lengthJustFilter = lengthJustFilter_;
  return c;
}

void BLOCK_Optic::RestoreConstruction(const Construction& c) {
  if (seMethod_ != c.seMethod) SetSEMethod(c.seMethod);
  if (GetLength(true) != c.length) SetLength(c.length, true);
  SetQuadrupolesDrawn(c.beforeQuad, c.afterQuad);
  SetQuadsHidden(c.beforeHidden, c.afterHidden);
  lengthJustFilter_ = c.lengthJustFilter;
}

BLOCK_Optic::OwnOptics BLOCK_Optic::GetOwnOptics() const {
  return {ownMatrix_, ownSecondOrder_, highOrderList_, secondOrder_, highOrderLines_};
}

void BLOCK_Optic::RestoreOwnOptics(const OwnOptics& optics) {
  ownMatrix_ = optics.matrix;
  ownSecondOrder_ = optics.secondOrder;
  highOrderList_ = optics.highOrder;
  secondOrder_ = optics.secondOrderOn;
  highOrderLines_ = optics.highOrderLines;
}

void BLOCK_Optic::SetReferenceMomentum(double /*momentum*/) {}

void BLOCK_Optic::SetBrho(double /*brho*/) {}

double BLOCK_Optic::GetBrho() { return 0.0; }

void BLOCK_Optic::SaveTuning() { savedTuning_ = {GetBrho(), {}}; }

void BLOCK_Optic::RestoreTuning() { SetBrho(savedTuning_.brho); }

void BLOCK_Optic::SetCalibrationFile(const char* text) { calibrationFile_ = FirstLineOf(text); }

void BLOCK_Optic::SetCosyFile(const char* text) { cosyFile_ = FirstLineOf(text); }

void BLOCK_Optic::ClearHighOrder() {
  secondOrder_ = false;
  highOrderLines_ = false;
  for (SecondOrderMap* map : {&ownSecondOrder_, &cumulativeSecondOrder_}) {
    for (OPTICAL_MATRIX& t : *map) t.Zero();
  }
  highOrderList_.clear();
}

int BLOCK_Optic::GetMaxOrder() const {
  int order = secondOrder_ ? 2 : 1;
  if (highOrderLines_) {
    order = std::max(order, 3);
    for (const HighOrderElement& term : highOrderList_) order = std::max(order, term.order);
  }
  return order;
}

void BLOCK_Optic::SetMatrixUnits(int unit) {
  ownMatrix_.SetUnits(unit, FirstOrder, 0);
  cumulativeMatrix_.SetUnits(unit, FirstOrder, 0);
  for (int i = 0; i < OPTICAL_MATRIX::kSize; ++i) {
    ownSecondOrder_[i].SetUnits(unit, SecondOrder, i);
    cumulativeSecondOrder_[i].SetUnits(unit, SecondOrder, i);
  }
  if (highOrderLines_) {
    for (HighOrderElement& term : highOrderList_) term.SetUnits(unit);
  }
  SetExtraMatrixUnits(unit);
}

void BLOCK_Optic::StoreOwnDiagonals() {
  for (int plane = 0; plane < 2; ++plane) {
    stored_.ownMagnification[plane] = ownMatrix_[2 * plane][2 * plane];
    stored_.ownAngularMagnification[plane] = ownMatrix_[2 * plane + 1][2 * plane + 1];
  }
}

double BLOCK_Optic::GetStoredDiagonal(int i) const {
  const int plane = i / 2;
  return i % 2 == 0 ? stored_.ownMagnification[plane] : stored_.ownAngularMagnification[plane];
}

bool BLOCK_Optic::HasOwnMatrixSettings() const {
  switch (GetType()) {
    case kBlockRotate:
    case kBlockShift:
    case kBlockDelay:
    case kBlockFit:
    case kBlockRFSeparator:
    case kBlockSolenoid:
    case kBlockBuncher:
      return false;
    default:
      return seMethod_ != 1;
  }
}

bool BLOCK_Optic::IsMatrixComputed() const {
  return seMethod_ == 1 && remotePermission_ == 1 && !cosyFile_;
}

int BLOCK_Optic::FitUseCount(int which) const {
  if (seMethod_ == 0 || cosyFile_) return 0;
  switch (which) {
    case 0:
      return bFitting_.use;
    case 1:
      return sFitting_.use;
    case 2:
      return bFitting_.use + sFitting_.use;
    default:
      return 0;
  }
}

char BLOCK_Optic::MatrixLetter() const {
  const bool eBlock = seMethod_ == 1;
  switch (GetType()) {
    case kBlockDipole:
    case kBlockWien:
    case kBlockElecDipole:
      return eBlock ? 'E' : 'S';
    case kBlockDrift:
      return eBlock ? 'e' : 's';
    case kBlockRotate:
    case kBlockCompDipole:
    case kBlockSolenoid:
    case kBlockFit:
      return 'e';
    case kBlockShift:
    case kBlockGasFilled:
    case kBlockRFSeparator:
    case kBlockBuncher:
    case kBlockDelay:
      return 's';
    default:
      return 'm';
  }
}

const BEAM& BLOCK_Optic::UpdateEnvelope(const BEAM& beam) {
  MATRIX::MultiplyBeam(envelope_, cumulativeMatrix_, beam);
  envelopeSize_ = envelope_.TransverseSize();
  return envelope_;
}
