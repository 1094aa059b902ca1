// The curves of a trace ray over the time abscissa: trajectory, field with its magnitude and,
// on request, regularised and smoothed field curves with their derivatives.
#include <cmath>

#include "tools/utilities/raytrace/MoterTrace.h"

namespace {

constexpr double kAbsent = -777;

// Changes the sign of the value at i unless it is absent.
void Negate(distribution2& curve, int i) {
  const double value = curve.GetValue(i);
  if (value != kAbsent) curve.SetBinValue(i, -value);
}

}  // namespace

std::unique_ptr<distribution2> MOTER_TraceRay::OnTimeAbscissa(int coordinate) const {
  auto curve = std::make_unique<distribution2>(Raw(coordinate));
  const distribution& time = Raw(kRawTime);
  for (int i = 0; i <= curve->GetLastIndex(); ++i) curve->SetX(i, time.GetValue(i));
  curve->UpdateRangeFromX();
  return curve;
}

void MOTER_TraceRay::BuildCurves(bool modify, double smoothing) {
  trajectory_.clear();
  field_.clear();
  for (int raw : {kRawX, kRawT, kRawY, kRawP, kRawZ, kRawVZ}) {
    trajectory_.push_back(OnTimeAbscissa(raw));
  }
  // Field curves in MoterFieldCurve order; the derivatives start from their source curves
  // and the magnitude from BT.
  for (int raw : {kRawBX, kRawBY, kRawBZ, kRawBX, kRawBY, kRawBZ, kRawBT, kRawBT, kRawBT}) {
    field_.push_back(OnTimeAbscissa(raw));
  }
  if (!modify) {
    for (int d : {kFieldDBX, kFieldDBY, kFieldDBZ, kFieldDBT}) field_[d]->Clear();
  }
  CorrectSigns();

  distribution2& magnitude = *field_[kFieldBXYZ];
  for (int i = 0; i <= magnitude.GetLastIndex(); ++i) {
    const double bx = field_[kFieldBX]->GetValue(i);
    const double by = field_[kFieldBY]->GetValue(i);
    const double bz = field_[kFieldBZ]->GetValue(i);
    const bool absent = bx == kAbsent || by == kAbsent || bz == kAbsent;
    magnitude.SetBinValue(i, absent ? kAbsent : std::sqrt(bx * bx + by * by + bz * bz));
  }
  if (modify) RegulariseSmoothDifferentiate(smoothing);
}

// A negative VZ means the ray runs backwards there: X, P and VZ change sign, and BX at the
// next point. Between two "!RotateZ180" marks the frame is turned: X, Y, T and P change sign.
void MOTER_TraceRay::CorrectSigns() {
  distribution2& x = *trajectory_[kTrajX];
  const distribution& rawVZ = Raw(kRawVZ);
  const int last = x.GetLastIndex();
  bool rotated = false;
  std::size_t mark = 0;
  for (int i = 0; i <= last; ++i) {
    while (mark < rotationMarks_.size() && rotationMarks_[mark] == i) {
      rotated = !rotated;
      ++mark;
    }
    const double vz = rawVZ.GetValue(i);
    if (vz < 0 && vz != kAbsent) {
      for (int c : {kTrajX, kTrajP, kTrajVZ}) Negate(*trajectory_[c], i);
      if (i < last) Negate(*field_[kFieldBX], i + 1);
    }
    if (rotated) {
      for (int c : {kTrajX, kTrajY, kTrajT, kTrajP}) Negate(*trajectory_[c], i);
    }
  }
}

void MOTER_TraceRay::RegulariseSmoothDifferentiate(double smoothing) {
  distribution2* const modified[] = {field_[kFieldBX].get(), field_[kFieldBY].get(),
                                     field_[kFieldBZ].get(), field_[kFieldBT].get(),
                                     trajectory_[kTrajT].get(), trajectory_[kTrajP].get()};
  for (distribution2* curve : modified) curve->Regularize();
  const double binWidth = field_[kFieldBX]->GetBinWidth();
  const double k = binWidth > 0 ? smoothing / binWidth : 0;  // smoothing length in steps
  if (k > 0) {
    for (distribution2* curve : modified) curve->Smooth(0, curve->GetLastIndex(), k);
  }
  const int derivatives[][2] = {
      {kFieldDBX, kFieldBX}, {kFieldDBY, kFieldBY}, {kFieldDBZ, kFieldBZ}, {kFieldDBT, kFieldBT}};
  for (const auto& [target, source] : derivatives) {
    field_[target] = std::make_unique<distribution2>(*field_[source]);
    distribution2& derivative = *field_[target];
    field_[source]->PrepareSpline();
    for (int j = 0; j <= derivative.GetLastIndex(); ++j) {
      const double x = derivative.GetX(j);
      if (derivative.GetValue(j) == kAbsent || x == kAbsent) continue;
      derivative.SetBinValue(j, field_[source]->SplineValue(x, 1, false));
    }
  }
}

void BuildTraceCurves(MoterTraceData& data, bool modify, double smoothing, const TraceCurvesProgress& progress) {
  const int total = static_cast<int>(data.rays.size());
  while (data.NeedsRebuild()) {
    data.rays[data.raysBuilt]->BuildCurves(modify, smoothing);
    ++data.raysBuilt;
    if (progress && !progress(static_cast<int>(data.raysBuilt), total)) return;
  }
}
