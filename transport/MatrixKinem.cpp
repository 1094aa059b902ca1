#include "transport/MatrixKinem.h"

#include "distributions/distribution.h"
#include "physics/Globals.h"

namespace {

std::unique_ptr<distribution> UnitRangeDistribution(int n, const char* unit, const char* label) {
  return std::make_unique<distribution>(0.0, 1.0, n, unit, label);
}

std::unique_ptr<distribution> CopyOf(const std::unique_ptr<distribution>& d) {
  return d ? std::make_unique<distribution>(*d) : nullptr;
}

}  // namespace

MatrixKinem::MatrixKinem()
    : primary_(std::make_unique<Celement>()),
      partner_(std::make_unique<Celement>()),
      observed_(std::make_unique<Celement>()) {}

MatrixKinem::~MatrixKinem() { Release(); }

void MatrixKinem::Assign(const MatrixKinem& other) {
  if (&other == this) return;
  spread_ = CopyOf(other.spread_);
  for (int k = 0; k < 2; ++k) {
    beamProfile_[k] = CopyOf(other.beamProfile_[k]);
    projected_[k] = CopyOf(other.projected_[k]);
  }
  energy_ = CopyOf(other.energy_);
  cells_ = other.cells_;
  primary_->Assign(*other.primary_);
  partner_->Assign(*other.partner_);
  observed_->Assign(*other.observed_);
  reactionExcitation_ = other.reactionExcitation_;
  fragmentExcitation_ = other.fragmentExcitation_;
  partnerExcitation_ = other.partnerExcitation_;
  matrices_ = other.matrices_;
  fissioning_ = other.fissioning_;
  n_ = other.n_;
  thetaMax_ = other.thetaMax_;
  fillEnergy_ = other.fillEnergy_;
  frameEnergy_ = other.frameEnergy_;
  cut_ = other.cut_;
  base_ = CopyOf(other.base_);
  acquired_ = CopyOf(other.acquired_);
  combined_ = CopyOf(other.combined_);
}

void MatrixKinem::Allocate(int n) {
  if (n == n_) return;
  Release();
  if (n < 1) return;
  n_ = n;
  const std::size_t cells = static_cast<std::size_t>(n + 1) * static_cast<std::size_t>(n + 1);
  for (auto& m : matrices_) m.assign(cells, 0.0);
  spread_ = UnitRangeDistribution(n, "MeV/u", "kinematic spread");
  beamProfile_[0] = UnitRangeDistribution(n, "mrad", "beam angle X");
  beamProfile_[1] = UnitRangeDistribution(n, "mrad", "beam angle Y");
  energy_ = UnitRangeDistribution(n, "MeV/u", "kinematic energy");
  projected_[0] = UnitRangeDistribution(n, "mrad", "kinematic angle X");
  projected_[1] = UnitRangeDistribution(n, "mrad", "kinematic angle Y");
}

void MatrixKinem::Release() {
  for (auto& m : matrices_) std::vector<double>().swap(m);
  spread_.reset();
  beamProfile_ = {};
  energy_.reset();
  projected_ = {};
  n_ = 0;
}

std::span<double> MatrixKinem::Matrix(int k) { return matrices_[static_cast<std::size_t>(k)]; }

std::span<const double> MatrixKinem::Matrix(int k) const {
  return matrices_[static_cast<std::size_t>(k)];
}

void MatrixKinem::SetEnergyCell(int branch, int index, double energy) {
  EnergyOf(branch)[static_cast<std::size_t>(index)] = energy;
}

const Celement& MatrixKinem::GetSourceNucleus() const {
  return fissioning_ != nullptr ? *fissioning_ : GlobalProjectile;
}

bool MatrixKinem::BranchSpan(int branches, int& first, int& last) {
  if (branches < 0 || branches > 2) return false;
  first = branches == kKinemBranch2 ? 1 : 0;
  last = branches == kKinemBranch1 ? 0 : 1;
  return true;
}

double MatrixKinem::IntensitySum(int first, int last) const {
  double sum = 0;
  for (int b = first; b <= last; ++b) {
    for (double v : matrices_[static_cast<std::size_t>(b)]) sum += v;
  }
  return sum;
}

double MatrixKinem::AngleStep() const { return n_ > 0 ? 2 * thetaMax_ / n_ : 0.0; }

double MatrixKinem::GridAngle(int i) const { return -thetaMax_ + i * AngleStep(); }

namespace {
std::unique_ptr<MatrixKinem>& TargetRecordSlot() {
  static std::unique_ptr<MatrixKinem> record;
  return record;
}
}  // namespace

MatrixKinem& TargetKinematicsRecord() {
  std::unique_ptr<MatrixKinem>& record = TargetRecordSlot();
  if (!record) record = std::make_unique<MatrixKinem>();
  return *record;
}

void ResetTargetKinematicsRecord() { TargetRecordSlot().reset(); }
