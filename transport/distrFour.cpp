#include "transport/distrFour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "distributions/DistributionDefaults.h"
#include "physics/Kinematics.h"
#include "transport/TransportSettings.h"

namespace {

// The weights of the points (values at the points' own abscissae) as intensities per unit of
// the abscissa: each over the local spacing of the points, times their mean spacing, so that
// evenly spaced points keep their values. A spacing counts as at least kClosest of the mean:
// points that a remapping pressed together stay finite.
void WeightsToPerUnit(distribution2& intensity) {
  constexpr double kEven = 1e-9;  // relative deviation of a spacing that counts as even
  constexpr double kClosest = 0.01;
  const int n = intensity.GetLastIndex();
  if (n < 2) return;
  const double mean = std::fabs(intensity.GetX(n) - intensity.GetX(0)) / n;
  if (!(mean > 0)) return;
  const auto spacing = [&](int a, int b) {
    return std::fabs(intensity.GetX(b) - intensity.GetX(a)) / (b - a);
  };
  int j = 1;
  while (j <= n && std::fabs(spacing(j - 1, j) - mean) < kEven * mean) ++j;
  if (j > n) return;
  for (j = 0; j <= n; ++j) {
    const double local = spacing(std::max(j - 1, 0), std::min(j + 1, n));
    intensity.SetBinValue(j, intensity.GetValue(j) * mean / std::max(local, kClosest * mean));
  }
}

constexpr std::array<const char*, kFourComponentCount> kUnitTexts{
    "e4I", "e4P", "e4E", "e4X", "e4Y", "e4AX", "e4AY", "e4Pd",
    "e4Pu", "e4Ed", "e4Eu", "e4dXd", "e4dXu", "e4dYd", "e4dYu"};

const char* UnitText(int i) {
  return i >= 0 && i < kFourComponentCount ? kUnitTexts[static_cast<std::size_t>(i)] : nullptr;
}

bool CanBeCurrent(int k) { return k >= kFourMomentum && k <= kFourAngleY; }

}  // namespace

distrFour::distrFour(int count, int kind)
    : count_(count), kind_(kind), n_(PointCountOfKind()), nucleus_(14, -1, -1, 1) {
  CreateComponents();
}

distrFour::distrFour(const distrFour& other)
    : count_(other.count_),
      kind_(other.kind_),
      n_(other.n_),
      current_(other.current_),
      ready_(other.ready_),
      nucleus_(other.nucleus_) {
  components_.reserve(other.components_.size());
  for (const auto& c : other.components_) {
    components_.push_back(c ? std::make_unique<distribution2>(*c) : nullptr);
  }
}

distrFour& distrFour::operator=(const distrFour& other) {
  Assign(other);
  return *this;
}

distrFour::~distrFour() = default;

int distrFour::PointCountOfKind() const {
  return kind_ == kFourKindSecondaryTarget ? SecTarget.pointCount
                                           : GetDistributionDefaults().pointCount;
}

void distrFour::CreateComponents() {
  components_.resize(static_cast<std::size_t>(count_));
  for (int i = 0; i < count_; ++i) {
    auto& c = components_[static_cast<std::size_t>(i)];
    if (!c) c = std::make_unique<distribution2>(0.0, 1.0, n_, UnitText(i), nullptr);
  }
}

void distrFour::DeleteComponents() {
  for (auto& c : components_) c.reset();
}

void distrFour::Reset() {
  DeleteComponents();
  n_ = PointCountOfKind();
  CreateComponents();
}

void distrFour::Assign(const distrFour& other) {
  if (this == &other) return;
  if (count_ != other.count_ || n_ != other.n_) {
    DeleteComponents();
    count_ = other.count_;
    n_ = other.n_;
    CreateComponents();
  }
  for (int i = 0; i < count_; ++i) Component(i).Assign(other.Component(i));
  kind_ = other.kind_;
  current_ = other.current_;
  ready_ = other.ready_;
  nucleus_.Assign(other.nucleus_);
}

double distrFour::AssignResampled(const distrFour& other) {
  if (count_ != other.count_) return -777.0;
  if (n_ == other.n_) {
    Assign(other);
    return 1.0;
  }
  RegularGrid();
  current_ = other.current_;
  nucleus_.Assign(other.nucleus_);
  if (n_ < other.n_) {
    const int step = other.n_ / n_;
    for (int i = 0; i < count_; ++i) {
      const distribution2& from = other.Component(i);
      distribution2& to = Component(i);
      for (int j = 0; j <= n_; ++j) to.SetPoint(j, from.GetX(j * step), from.GetValue(j * step));
      to.UpdateRangeFromX();
    }
  } else {
    const distribution2& abscissa = other.Component(other.current_);
    const double lo = abscissa.GetXLow();
    const double hi = abscissa.GetXHigh();
    for (int i = 0; i < count_; ++i) {
      const distribution2& from = other.Component(i);
      distribution2& to = Component(i);
      to.SetRange(lo, hi);
      // The other's component read as lying on its own uniform grid.
      for (int j = 0; j <= n_; ++j) to.SetBinValue(j, from.distribution::ValueAtX(to.GetX(j), 2));
    }
  }
  ready_ = false;
  return 1.0;
}

void distrFour::SetUnitTexts() {
  for (int i = 0; i < count_; ++i) Component(i).SetFirstText(UnitText(i));
}

void distrFour::SelectComponent(int k, bool regrid) {
  if (!CanBeCurrent(k) || k >= count_) return;
  if (k != current_) {
    const int c = current_;
    distribution2& former = Component(c);
    // The former abscissa quantity as a function of quantity k.
    former.Assign(Component(k));
    former.SwapXY();
    SetUnitTexts();
    for (int i = 0; i < count_; ++i) {
      if (i != c) Component(i).CopyX(former);
    }
    current_ = k;
    ready_ = false;
    SortAll();
  }
  if (regrid) RegularGrid();
}

void distrFour::ShareAbscissa() {
  SetIdentity();
  const distribution2& abscissa = Component(current_);
  for (int i = 0; i < count_; ++i) {
    if (i != current_) Component(i).CopyX(abscissa);
  }
  ready_ = false;
}

void distrFour::ClearAll() {
  SetIdentity();
  for (int i = 0; i < count_; ++i) {
    if (i != current_) Component(i).Clear();
  }
}

void distrFour::SetIdentity() {
  distribution2& abscissa = Component(current_);
  for (int j = 0; j <= abscissa.GetLastIndex(); ++j) abscissa.SetBinValue(j, abscissa.GetX(j));
}

bool distrFour::SortAll() {
  bool every = true;
  for (int i = 0; i < count_; ++i) every = Component(i).SortByX() == 1 && every;
  return every;
}

bool distrFour::HasIntensity() const { return Component(kFourIntensity).GetMaxValue() > 0; }

distribution2 distrFour::IntensityPerUnit() const {
  distribution2 perUnit(Component(kFourIntensity));
  if (current_ != kFourIntensity) WeightsToPerUnit(perUnit);
  return perUnit;
}

void distrFour::RegularGrid() {
  if (ready_) return;
  distribution2& abscissa = Component(current_);
  if (current_ != kFourIntensity) WeightsToPerUnit(Component(kFourIntensity));
  const double* intensity = Component(kFourIntensity).GetBins();
  double lo = abscissa.LowestNonZeroX(intensity);
  double hi = abscissa.HighestNonZeroX(intensity);
  if (hi <= lo) {
    lo = abscissa.GetXLow();
    hi = abscissa.GetXHigh();
  }
  if (!HasIntensity()) {
    ready_ = false;
    return;
  }
  abscissa.SetRange(lo, hi);
  std::vector<distribution2*> others;
  for (int i = 0; i < count_; ++i) {
    if (i != current_) others.push_back(&Component(i));
  }
  // The intensity is interpolated in its logarithm.
  const distribution2* inLogarithm =
      current_ != kFourIntensity ? &Component(kFourIntensity) : nullptr;
  distribution2::RegridOntoTogether(others, abscissa, 2, inLogarithm);
  abscissa.FillWithX();
  if (current_ != kFourIntensity) Component(kFourIntensity).FixNegativeValues();
  ready_ = true;
}

template <class Convert>
void distrFour::ConvertPoints(int from, int fromLow, int fromHigh, int to, int toLow, int toHigh,
                              bool clampNegative, Convert convert) {
  distribution2& source = Component(from);
  distribution2& target = Component(to);
  for (int j = 0; j <= n_; ++j) {
    const double value = source.GetValue(j);
    double converted = convert(value);
    if ((converted < 0 || value < 0) && clampNegative) {
      converted = 0;
      source.SetBinValue(j, 0.0);
    }
    target.SetBinValue(j, converted);
    const double v = source.GetValue(j);
    // Negative widths are stored as 0.
    Component(toLow).SetValue(j, converted - convert(v - Component(fromLow).GetValue(j)));
    Component(toHigh).SetValue(j, convert(v + Component(fromHigh).GetValue(j)) - converted);
  }
}

void distrFour::EnergyToMomentum(bool clampNegative) {
  const Celement& ion = nucleus_;
  ConvertPoints(kFourEnergy, kFourEnergyLow, kFourEnergyHigh, kFourMomentum, kFourMomentumLow,
                kFourMomentumHigh, clampNegative,
                [&ion](double E) { return MomentumFromEnergy(ion, E, 0.0); });
}

void distrFour::MomentumToEnergy(bool clampNegative) {
  const Celement& ion = nucleus_;
  ConvertPoints(kFourMomentum, kFourMomentumLow, kFourMomentumHigh, kFourEnergy, kFourEnergyLow,
                kFourEnergyHigh, clampNegative,
                [&ion](double p) { return EnergyFromMomentum(ion, p, 0.0); });
}
