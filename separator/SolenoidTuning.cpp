// The solenoid's field tuning (its slot 11) and the start beams of its editor.
#include <algorithm>
#include <array>
#include <cmath>

#include "distributions/distribution.h"
#include "distributions/distribution2.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "separator/BlockSolenoid.h"
#include "separator/BlockWalk.h"
#include "separator/LineAcceptance.h"
#include "separator/LineBeam.h"
#include "separator/LineOptics.h"
#include "separator/LineTrace.h"
#include "separator/TransportServices.h"

namespace {

// The field table of the tuning: 1025 fields from 0.1 to 10 times the present field in equal
// ratios; the present field is point 512.
constexpr int kLastPoint = 1024;
constexpr int kStartPoint = 512;
constexpr int kRefinementIntervals = 16;

}  // namespace

void BLOCK_Sol::SetReferenceMomentum(double momentum) {
  const double E = EnergyFromMomentum(SettingFragment, momentum, 0.0);
  if (model_.BfieldMax < 0.1) model_.BfieldMax = 0.1;
  const double lowest = 0.1 * model_.BfieldMax;
  auto field = [&](int i) { return lowest * std::pow(100.0, static_cast<double>(i) / kLastPoint); };
  std::array<double, kLastPoint + 1> value{};
  std::array<bool, kLastPoint + 1> evaluated{};
  auto evaluate = [&](int i) {
    if (evaluated[i]) return value[i];
    model_.BfieldMax = field(i);
    ComputeMatrixForIon(SettingFragment, E, false, GetCalculateForBlock());
    evaluated[i] = true;
    value[i] = TuningTarget();
    return value[i];
  };

  // Both ways from the present field at once, each side while the target decreases.
  evaluate(kStartPoint);
  int up = kStartPoint, down = kStartPoint;
  int bestUp = kStartPoint, bestDown = kStartPoint;
  bool upStopped = false, downStopped = false;
  while (true) {
    if (!upStopped) {
      if (evaluate(up + 1) < value[up]) {
        bestUp = ++up;
      } else {
        upStopped = true;
      }
    }
    if (!downStopped) {
      if (evaluate(down - 1) < value[down]) {
        bestDown = --down;
      } else {
        downStopped = true;
      }
    }
    const bool sideDone =
        (upStopped && bestUp != kStartPoint) || (downStopped && bestDown != kStartPoint);
    if (sideDone || up == kLastPoint || down == 0 || (upStopped && downStopped)) break;
  }
  const int best = value[bestDown] < value[bestUp] ? bestDown : bestUp;

  // The minimum between the neighbours of the best point, from the interpolated table.
  const int first = std::clamp(best - 1, 0, kLastPoint - 1);
  const int last = std::clamp(best + 1, 1, kLastPoint);
  const int lowPoint = std::max(first - 1, 0);
  const int highPoint = std::min(last + 1, kLastPoint);
  distribution2 table(field(lowPoint), field(highPoint), highPoint - lowPoint);
  for (int i = lowPoint; i <= highPoint; ++i) table.SetPoint(i - lowPoint, field(i), evaluate(i));
  distribution refined(field(first), field(last), kRefinementIntervals);
  for (int i = 0; i <= kRefinementIntervals; ++i) {
    refined.SetBinValue(i, table.ValueAtX(refined.GetBinX(i), 3));
  }
  SetCentreField(refined.PeakPositionOfNegative(3));
  RecomputeLineOptics();
}

void BLOCK_Sol::SetCentreField(double tesla) {
  model_.BfieldMax = tesla;
  // The current follows the new field.
  const int state = model_.Sstate;
  model_.Sstate = 0;
  model_.UpdateGeometry();
  model_.Sstate = state;
}

void BLOCK_Sol::SaveTuning() {
  BLOCK_Optic::SaveTuning();
  SetSavedTuning({GetSavedBrho(), {model_.BfieldMax, model_.Current}});
}

void BLOCK_Sol::RestoreTuning() {
  SetCentreField(GetSavedTuning().fields[0]);
  model_.Current = GetSavedTuning().fields[1];  // as it was, not as recomputed from the field
}

void BLOCK_Sol::InitialBeams(double& E, double& dE, double& p, double& dpp) {
  const BLOCK* previous = PrevActiveBlock(this);
  initial_ = {};
  E = 0.0;
  dE = 0.0;
  std::optional<BeamAtBlock> transported;
  if (TransportServices.settingFragmentBeamAt) {
    transported = TransportServices.settingFragmentBeamAt(previous);
  }
  if (transported) {
    for (int c = 0; c < 4; ++c) {
      initial_[0][c][0] = transported->mean[c];
      initial_[1][c][0] = transported->width[c];
    }
    E = transported->energy.energy;
    dE = transported->energy.spread;
  } else {
    // One trace of the fragment to the block before; the angles of the second beam are those
    // of the line's beam.
    LineTraceRequest request(SettingFragment);
    request.blocks.energyAtBlock = const_cast<BLOCK*>(previous);
    request.blocks.xBlock1 = const_cast<BLOCK*>(previous);
    request.blocks.yBlock = const_cast<BLOCK*>(previous);
    TraceAlongLine(request);
    const TraceResults& r = request.results;
    if (r.energy != kNotTraced) {
      E = r.energy;
      dE = r.energySpread;
    }
    // Positions are traced from the first block after the stripper on; before it the line's
    // beam transported by the optics stands for them.
    if (r.meanX1 != kNotTraced) {
      initial_[0][0][0] = r.meanX1;
      initial_[0][2][0] = r.meanY;
      initial_[1][0][0] = r.xSize1;
      initial_[1][2][0] = r.ySize;
    } else {
      initial_[1][0][0] = BeamParameterBefore(this, 0);
      initial_[1][2][0] = BeamParameterBefore(this, 2);
    }
    initial_[1][1][0] = LineInitialBeam[1][0];
    initial_[1][3][0] = LineInitialBeam[3][0];
  }
  E = std::max(E, 0.1);
  p = MomentumFromEnergy(SettingFragment, E, 0.0);
  const double dp = MomentumFromEnergy(SettingFragment, E + dE, 0.0) - p;
  dpp = 100.0 / std::max(p, 0.01) * dp;
  initial_[1][5][0] = dpp;
}
