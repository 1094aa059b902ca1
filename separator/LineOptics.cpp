#include "separator/LineOptics.h"

#include <cmath>

#include "physics/Globals.h"
#include "separator/BlockDrift.h"
#include "separator/BlockGasFilled.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"

OPTICAL_MATRIX LineTotalMatrix;
bool LineOpticsModified = false;
int EffectiveLengthCheckCode = 0;
bool LineDispersionWrong = false;

namespace {

// Whether the last recomputation left the line without a dispersion: the report is made once,
// when it turns so, not at every recomputation after.
bool lineDispersionWasWrong = false;

bool HasLineDispersion(const OPTICAL_MATRIX& total) {
  return std::isfinite(total[0][5]) && std::isfinite(total[2][5]);
}

}  // namespace

void ResetLineOptics() {
  LineTotalMatrix = OPTICAL_MATRIX();
  LineOpticsModified = false;
  EffectiveLengthCheckCode = 0;
  LineDispersionWrong = lineDispersionWasWrong = false;
}

namespace {

// The cumulative matrices of the available optical blocks up to the first Faraday cup, each
// block in unit code 0 and, with followLine, brought up to date with the line first.
void ComposeLineOptics(bool followLine) {
  const BLOCK_Optic* last = nullptr;
  for (BLOCK* b = NextActiveBlock(BlockLine.first); b != nullptr; b = NextActiveBlock(b)) {
    if (b->IsFaradayCup()) break;
    if (!b->HasOptics()) continue;
    auto* optic = dynamic_cast<BLOCK_Optic*>(b);
    if (optic == nullptr) continue;
    optic->SetMatrixUnits(UnitsMillimetre);
    if (auto* gasFilled = b->GetType() == kBlockGasFilled ? dynamic_cast<BLOCK_GFS*>(b) : nullptr;
        followLine && gasFilled != nullptr && gasFilled->IsGasOn()) {
      gasFilled->UpdateSettingMeanCharge(SettingFragment, true);
    }
    // Drifts and solenoids follow the line (effective lengths, rigidity); the other blocks
    // recompute their matrices when their own parameters change.
    if (followLine && (b->GetType() == kBlockDrift || b->GetType() == kBlockSolenoid)) optic->ComputeMatrix(false);
    optic->UpdateCumulative();
    last = optic;
  }
  if (last != nullptr) LineTotalMatrix.Assign(last->CumulativeMatrix());
  const bool wrong = !HasLineDispersion(LineTotalMatrix);
  if (wrong && !lineDispersionWasWrong) LineDispersionWrong = true;
  lineDispersionWasWrong = wrong;
  // A line put back as it was keeps the requests for a recomputation it had then.
  if (!followLine) return;
  LineOpticsModified = false;
  LineChangedFlag = false;
}

}  // namespace

void RecomputeLineOptics() { ComposeLineOptics(true); }

void ComposeCumulativeMatrices() { ComposeLineOptics(false); }

namespace {

BLOCK_Drift* AsDrift(BLOCK* b) {
  return b != nullptr && b->GetType() == kBlockDrift ? dynamic_cast<BLOCK_Drift*>(b) : nullptr;
}

// 0 when the neighbour is a standard drift; else the code for a missing drift or for a drift
// of another mode.
int NeighbourCode(BLOCK* neighbour, int noDriftCode) {
  const BLOCK_Drift* drift = AsDrift(neighbour);
  if (drift == nullptr) return noDriftCode;
  return drift->GetMode() == kDriftStandard ? 0 : noDriftCode + 1;
}

}  // namespace

BLOCK* CheckEffectiveLengths() {
  EffectiveLengthCheckCode = 0;
  for (BLOCK* b = NextActiveBlock(BlockLine.first); b != nullptr; b = NextActiveBlock(b)) {
    BLOCK_Drift* drift = AsDrift(b);
    if (drift == nullptr) continue;
    drift->UpdateEffectiveLength();
    if (drift->GetEffectiveLength() < 0) {
      EffectiveLengthCheckCode = 1;
      return b;
    }
    const int mode = drift->GetMode();
    const bool multipole = mode == kDriftMagneticMultipole || mode == kDriftElectricQuadrupole;
    if (!multipole || drift->GetEffectiveLength() == drift->GetLength(true)) continue;
    // The neighbours must give the difference.
    for (int code : {NeighbourCode(PrevActiveBlock(b), 2), NeighbourCode(NextActiveBlock(b), 4)}) {
      if (code != 0) {
        EffectiveLengthCheckCode = code;
        return b;
      }
    }
  }
  return nullptr;
}

const char* EffectiveLengthCheckText(int code) {
  switch (code) {
    case 0:
      return "good";
    case 1:
      return "The effective block length is negative!";
    case 2:
      return "No preceding drift block!";
    case 3:
      return "The Preceding drift block is not \"standard\" drift type!";
    case 4:
      return "No following drift block!";
    case 5:
      return "The Following drift block is not \"standard\" drift type!";
    default:
      return "";
  }
}
