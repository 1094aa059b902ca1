#include "platform/atima/LindhardSorensen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <iostream>
#include <numbers>
#include <vector>

#include "platform/loss/BetheStopping.h"
#include "platform/loss/LossConstants.h"
#include "platform/misc/ProgramFolder.h"

namespace {

constexpr int kMaximumZ = kLindhardSorensenTableLastZ;
constexpr int kPartialWaves = 200;  // exact phase shifts; the rest is nonrelativistic

// Imaginary part of ln Gamma(w), by the recurrence up to Re w >= 10 and Stirling's series.
double ArgGamma(std::complex<double> w) {
  double shifted = 0;
  while (w.real() < 10.0) {
    shifted += std::arg(w);
    w += 1.0;
  }
  const std::complex<double> w2 = w * w;
  const std::complex<double> stirling = (w - 0.5) * std::log(w) - w + 1.0 / (12.0 * w) -
                                        1.0 / (360.0 * w * w2) + 1.0 / (1260.0 * w * w2 * w2);
  return stirling.imag() - shifted;
}

// Dirac Coulomb phase shift of relativistic quantum number kappa (point nucleus).
double PhaseShift(int kappa, double alphaZ, double eta, double gamma) {
  const double k = kappa;
  const double s = std::sqrt(k * k - alphaZ * alphaZ);
  const int l = kappa > 0 ? kappa : -kappa - 1;
  const std::complex<double> ratio =
      -std::complex<double>(k, -eta / gamma) / std::complex<double>(s, -eta);
  const double xi = 0.5 * std::arg(ratio);
  return xi - ArgGamma(std::complex<double>(s + 1.0, eta)) + 0.5 * std::numbers::pi * (l - s);
}

double SinSquared(double x) {
  const double s = std::sin(x);
  return s * s;
}

// Bloch term of one partial wave, -eta^2 / (k (k^2 + eta^2)).
double BlochTerm(double k, double eta) { return -eta * eta / (k * (k * k + eta * eta)); }

// Phase shifts d_kappa for kappa = -K-2 .. K of one velocity, indexed by kappa.
class PhaseShifts {
 public:
  PhaseShifts(int z, double beta)
      : alphaZ_(z * loss::kFineStructure),
        eta_(alphaZ_ / beta),
        gamma_(1.0 / std::sqrt(1.0 - beta * beta)),
        values_(2 * kPartialWaves + 4) {
    for (int kappa = -kPartialWaves - 2; kappa <= kPartialWaves; ++kappa)
      if (kappa != 0) values_[kappa + kPartialWaves + 2] = PhaseShift(kappa, alphaZ_, eta_, gamma_);
  }
  double operator()(int kappa) const { return values_[kappa + kPartialWaves + 2]; }
  double Eta() const { return eta_; }

 private:
  double alphaZ_, eta_, gamma_;
  std::vector<double> values_;
};

// The straggling summand of wave k from the four phase differences it needs.
double StragglingSummand(double k, double eta, double dk_km2, double dmk_mkm2, double dk_mkp1,
                         double dk_mkm1) {
  const double sum = (k - 1) * (k - 2) / ((2 * k - 1) * (2 * k - 3)) * SinSquared(dk_km2) +
                     (k + 1) * (k + 2) / ((2 * k + 1) * (2 * k + 3)) * SinSquared(dmk_mkm2) +
                     2 * (k - 1) / ((2 * k - 3) * (4 * k * k - 1)) * SinSquared(dk_mkp1) +
                     (k + 1) / (2 * k + 1) * (1 / (4 * k * k - 1) + 1 / (4 * (k + 1) * (k + 1) - 1)) *
                         SinSquared(dk_mkm1);
  return k / (eta * eta) * sum - 2.0 / k;
}

// The stopping sum without its beta^2/2, exact for k <= K and Bloch's terms beyond.
double StoppingSum(const PhaseShifts& d, int z, double beta) {
  const double eta = d.Eta(), eta2 = eta * eta;
  double sum = 0;
  for (int k = 1; k <= kPartialWaves; ++k) {
    const double kk = k;
    double term = kk / eta2 * (kk + 1) / (2 * kk + 1) * SinSquared(d(-k) - d(-k - 1)) +
                  kk / (4 * kk * kk - 1) / eta2 * SinSquared(d(k) - d(-k)) - 1.0 / kk;
    if (k > 1) term += kk / eta2 * (kk - 1) / (2 * kk - 1) * SinSquared(d(k) - d(k - 1));
    sum += term;
  }
  double blochHead = 0;
  for (int k = 1; k <= kPartialWaves; ++k) blochHead += BlochTerm(k, eta);
  return sum + BlochCorrection(z, beta * beta) - blochHead;
}

// The straggling sum: exact for k <= K, nonrelativistic (tan(s_{l+1} - s_l) = eta/(l+1)) up to
// 4K, and the asymptotic remainder -4 eta^2 / k^3 summed beyond.
double StragglingSum(const PhaseShifts& d) {
  const double eta = d.Eta();
  double sum = 0;
  for (int k = 1; k <= kPartialWaves; ++k) {
    const double dkm2 = k > 2 ? d(k - 2) : 0.0;  // its coefficient vanishes for k <= 2
    const double dmkp1 = k > 1 ? d(-k + 1) : 0.0;
    sum += StragglingSummand(k, eta, d(k) - dkm2, d(-k) - d(-k - 2), d(k) - dmkp1, d(k) - d(-k - 1));
  }
  constexpr int kTailEnd = 4 * kPartialWaves;
  for (int k = kPartialWaves + 1; k <= kTailEnd; ++k) {
    const double up = std::atan(eta / k) + std::atan(eta / (k - 1));
    const double down = -(std::atan(eta / k) + std::atan(eta / (k + 1)));
    sum += StragglingSummand(k, eta, up, down, up, 0.0);
  }
  return sum - 2.0 * eta * eta / (double(kTailEnd) * kTailEnd);
}

// The columns of each Z met so far: the range tables look them up at every energy.
std::array<const LindhardSorensenColumns*, kMaximumZ + 1> loadedColumns{};

// The columns of z: the line of the table file parsed on first use, or the direct evaluation
// when the file lacks it (reported once).
const LindhardSorensenColumns& LoadColumns(int z) {
  static const LindhardSorensenTableFile file = [] {
    LindhardSorensenTableFile indexed =
        IndexLindhardSorensenTableFile(ProgramBinFolder() / "stopping" / "lindhard_sorensen.dat");
    if (!indexed.problem.empty())
      std::cerr << "Lindhard-Sorensen table: " << indexed.problem << "; computed at run time\n";
    return indexed;
  }();
  static std::array<LindhardSorensenColumns, kMaximumZ + 1> tables;
  LindhardSorensenColumns& table = tables[z];
  if (table.stopping.empty() && !ReadLindhardSorensenColumns(file, z, table)) {
    if (file.problem.empty())
      std::cerr << "Lindhard-Sorensen table: no valid line for Z = " << z << "; computed at run time\n";
    table = ComputeLindhardSorensenColumns(z);
  }
  loadedColumns[z] = &table;
  return table;
}

const LindhardSorensenColumns& TableOf(int z) {
  const LindhardSorensenColumns* loaded = loadedColumns[z];
  return loaded ? *loaded : LoadColumns(z);
}

}  // namespace

double LindhardSorensenCorrection(int z, double beta) {
  if (z < 1 || beta <= 0 || beta >= 1) return 0.0;
  z = std::min(z, kMaximumZ);
  return StoppingSum(PhaseShifts(z, beta), z, beta) + 0.5 * beta * beta;
}

double LindhardSorensenStragglingFactor(int z, double beta) {
  if (z < 1 || beta <= 0 || beta >= 1) return 1.0;
  z = std::min(z, kMaximumZ);
  const PhaseShifts d(z, beta);
  return std::max(2.0 * StoppingSum(d, z, beta) - StragglingSum(d), 0.0);
}

LindhardSorensenColumns ComputeLindhardSorensenColumns(int z) {
  LindhardSorensenColumns columns;
  for (int i = 0; i < kLindhardSorensenTablePoints; ++i) {
    const double beta = loss::VelocityFromEnergy(LindhardSorensenTableEnergy(i)).Beta();
    columns.stopping.push_back(LindhardSorensenCorrection(z, beta));
    columns.straggling.push_back(LindhardSorensenStragglingFactor(z, beta));
  }
  return columns;
}

double LindhardSorensenStoppingTerm(int z, double energy_MeVu) {
  if (z < 1 || energy_MeVu <= 0) return 0.0;
  return InterpolateLindhardSorensenColumn(TableOf(std::min(z, kMaximumZ)).stopping, energy_MeVu);
}

double LindhardSorensenStragglingTerm(int z, double energy_MeVu) {
  if (z < 1 || energy_MeVu < kLindhardSorensenTableLow_MeVu) return 1.0;
  return InterpolateLindhardSorensenColumn(TableOf(std::min(z, kMaximumZ)).straggling, energy_MeVu);
}
