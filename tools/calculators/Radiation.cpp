/*
 * Builds a table of nuclides with decay constants, branching fractions and links to daughters and
 * parents, and evaluates the rate equations on it for an integrator. A constructor picks the
 * nuclide codes, Build appends one entry per code, and LinkChains then joins the entries by index,
 * so the amounts and the arrays given to Derivatives share that index order. Derivatives reads the
 * implantation rates, endOfIrradiation and the two lambda limits, which must therefore be set
 * before an integration starts. RadiationDerivatives routes the integrator's call to one of two
 * global models by RadiationChainPhase.
 */
#include "tools/calculators/Radiation.h"

#include <algorithm>
#include <utility>

#include "settings/CalculatorSettings.h"

std::unique_ptr<Radiation> RadiationModelAll;
std::unique_ptr<Radiation> RadiationModelChain;
int RadiationChainPhase = 0;

namespace {

constexpr double kLn2 = 0.693147180559945;
constexpr int kCodeCount = (kRadiationMaxZ + 1) * 200;  // codes 0 .. 20199

// Chart code -> the two decay types (second -1 when none).
constexpr int kChartCodes = 19;
constexpr int kModeNotDetermined = 16;
// The row number is the chart code, so rows must stay in code order. The first column is the type
// whose share FirstModeFraction gives: with code 4 and a fraction of 0.7, beta+ gets 0.7 and beta-
// 0.3.
constexpr int kDecayTypes[kChartCodes][2] = {
    {kDecayNone, -1},                          // 0 no data, not bound
    {kDecayStable, -1},                        // 1 stable
    {kDecayBetaPlus, -1},                      // 2 beta+ (electron capture)
    {kDecayBetaMinus, -1},                     // 3 beta-
    {kDecayBetaPlus, kDecayBetaMinus},         // 4
    {kDecayAlpha, -1},                         // 5 alpha
    {kDecayAlpha, kDecayBetaPlus},             // 6
    {kDecayAlpha, kDecayBetaMinus},            // 7
    {kDecayProton, -1},                        // 8 proton
    {kDecayProton, kDecayBetaPlus},            // 9
    {kDecayProton, kDecayAlpha},               // 10
    {kDecayFission, -1},                       // 11 spontaneous fission
    {kDecayFission, kDecayBetaPlus},           // 12
    {kDecayFission, kDecayBetaMinus},          // 13
    {kDecayFission, kDecayAlpha},              // 14
    {kDecayNone, -1},                          // 15 (read as 0)
    {kDecayUnknown, -1},                       // 16 mode not determined
    {kDecayBetaMinus, kDecayDelayedNeutron},   // 17
    {kDecayBetaPlus, kDecayDelayedProton},     // 18
};

// Chart codes outside the table count as "mode not determined"; 15 reads as 0.
int KnownChartCode(int code) {
  if (code == 15) return 0;
  return code >= 0 && code < kChartCodes ? code : kModeNotDetermined;
}

bool InModelRange(int Z, int N) {
  return Z >= 1 && Z <= kRadiationMaxZ && N >= 0 && N <= kRadiationMaxN;
}

// Decay constant [1/s] of a half-life [s]: 1e-15 s and shorter (and unknown, -777 or 0) is
// not bound, 1e19 s and longer stable.
double DecayConstant(double halfLife) {
  // Tested first so that 0 and -777 never reach the division; a half-life of 10 s, for instance,
  // gives 0.0693 per second.
  if (halfLife <= 1e-15) return kRadiationUnbound;
  if (halfLife >= 1e19) return 0;
  return kLn2 / halfLife;
}

}  // namespace

// The model keeps a reference to data, not a copy, so the tables must outlive it.
Radiation::Radiation(const RadiationNuclearData& data) : data_(data) {
  std::vector<int> codes;
  for (int Z = 1; Z <= kRadiationMaxZ; ++Z)
    for (int N = 0; N <= kRadiationMaxN; ++N)
      if (data_.ChartCode(Z, N) != 0) codes.push_back(RadiationMakeCode(Z, N));
  Build(codes);
}

Radiation::Radiation(const std::vector<int>& codes, const RadiationNuclearData& data)
    : data_(data) {
  std::vector<int> kept;
  for (int code : codes) {
    if (code <= 0) break;
    if (data_.ChartCode(RadiationCodeZ(code), RadiationCodeN(code)) > 0) kept.push_back(code);
  }
  Build(kept);
}

// Order matters: codeToIndex_ must hold its no-nuclide marks before Append writes to it, and
// LinkChains must wait until every nuclide is in, because a daughter may stand before or after its
// parent in the list.
void Radiation::Build(const std::vector<int>& codes) {
  codeToIndex_.assign(kCodeCount, kRadiationNoNuclide);
  UpdateHalfLifeLimits();
  const std::size_t count = codes.size();
  indexToCode_.reserve(count);
  nuclides_.reserve(count);
  for (int code : codes) Append(RadiationCodeZ(code), RadiationCodeN(code));
  amounts.assign(count, 0);
  pending_.assign(count, 0);
  // One frame per nuclide is enough, because PassInstantProduction does not put a nuclide on the
  // path twice.
  passPath_.resize(count);
  onPassPath_.assign(count, 0);
  LinkChains();
}

void Radiation::Append(int Z, int N) {
  const RadiationNuclide nuclide = MakeNuclide(Z, N);
  const int index = static_cast<int>(nuclides_.size());
  nuclides_.push_back(nuclide);
  indexToCode_.push_back(nuclide.code);
  codeToIndex_[static_cast<std::size_t>(nuclide.code)] = index;
}

RadiationNuclide Radiation::MakeNuclide(int Z, int N) const {
  Z = std::clamp(Z, 1, kRadiationMaxZ);
  N = std::clamp(N, 0, kRadiationMaxN);
  RadiationNuclide nuclide;
  nuclide.code = RadiationMakeCode(Z, N);
  int mode = KnownChartCode(data_.ChartCode(Z, N));
  if (mode == 0) {
    nuclide.lambda = kRadiationUnbound;
  } else if (mode == 1) {
    nuclide.lambda = 0;
  } else {
    nuclide.lambda = DecayConstant(data_.HalfLife(Z, N, mode));
    // HalfLife may replace the mode through its reference parameter, so the result is mapped again
    // before it indexes kDecayTypes.
    mode = KnownChartCode(mode);
  }
  nuclide.decayMode = mode;
  nuclide.firstType = kDecayTypes[mode][0];
  nuclide.secondType = kDecayTypes[mode][1];
  double first = 1;
  if (nuclide.secondType >= 0) {
    const double fraction = data_.FirstModeFraction(Z + N, Z);
    // An unknown share is split evenly. Other values are clamped because daughters[1] takes the
    // remainder, which must not go negative.
    first = fraction == -777 ? 0.5 : std::clamp(fraction, 0.0, 1.0);
  }
  nuclide.daughters[0].fraction = first;
  nuclide.daughters[1].fraction = 1 - first;
  return nuclide;
}

void Radiation::LinkChains() {
  for (RadiationNuclide& nuclide : nuclides_) {
    const int Z = RadiationCodeZ(nuclide.code);
    const int N = RadiationCodeN(nuclide.code);
    if (nuclide.firstType > kDecayStable)
      nuclide.daughters[0].index = DaughterIndex(Z, N, nuclide.firstType);
    if (nuclide.secondType > kDecayStable)
      nuclide.daughters[1].index = DaughterIndex(Z, N, nuclide.secondType);
  }
  // Parent links mirror the daughter links with the same branching fraction, so that Derivatives
  // can collect a nuclide's gains from its own entry. They are filled by rising parent index, and
  // a full parents array takes no more.
  for (int i = 0; i < GetCount(); ++i) {
    for (const DecayLink& daughterLink : nuclides_[static_cast<std::size_t>(i)].daughters) {
      if (daughterLink.index < 0) continue;  // none, fission or lost
      RadiationNuclide& daughter = nuclides_[static_cast<std::size_t>(daughterLink.index)];
      if (daughter.parentCount >= static_cast<int>(daughter.parents.size())) continue;
      daughter.parents[static_cast<std::size_t>(daughter.parentCount++)] = {i, daughterLink.fraction};
    }
  }
}

void Radiation::UpdateHalfLifeLimits() {
  double& shortest = RadiationSettings.halfLifeUnbound;  // "T12min"
  double& longest = RadiationSettings.halfLifeStable;    // "T12max"
  shortest = std::clamp(shortest, 1e-20, 1e19);
  longest = std::clamp(longest, 1e-19, 1e20);
  // After the swap lambdaMin_ cannot exceed lambdaMax_. Limits of 1e-3 s and 1e10 s give
  // lambdaMax_ 693 and lambdaMin_ 6.93e-11 per second.
  if (longest < shortest) std::swap(shortest, longest);
  lambdaMin_ = kLn2 / longest;
  lambdaMax_ = kLn2 / shortest;
}

void Radiation::ResetAmounts() {
  for (RadiationNuclide& nuclide : nuclides_) nuclide.implantation = 0;
  std::fill(amounts.begin(), amounts.end(), 0.0);
}

void Radiation::ClearBelow(double threshold) {
  threshold = std::max(threshold, 0.0);
  for (double& amount : amounts)
    if (amount < threshold) amount = 0;
}

double Radiation::TotalAmount() {
  double total = 0;
  for (double amount : amounts) total += amount;
  population.totalAmount = total;
  return total;
}

double Radiation::Activity() const {
  double activity = 0;
  for (int i = 0; i < GetCount(); ++i) {
    const double amount = amounts[static_cast<std::size_t>(i)];
    const double lambda = GetNuclide(i).lambda;
    // A nuclide at or below lambdaMin_ counts as stable here as it does in Derivatives, so the
    // activity matches the decays in the equations.
    if (amount > 0 && lambda > lambdaMin_) activity += lambda * amount;
  }
  return activity;
}

int Radiation::CollectPopulated(std::vector<int>* codes) {
  population = RadiationPopulation{};
  for (int i = 0; i < GetCount(); ++i) {
    const double amount = amounts[static_cast<std::size_t>(i)];
    if (amount <= 0) continue;
    const int code = GetCode(i);
    const int Z = RadiationCodeZ(code);
    const int N = RadiationCodeN(code);
    population.minZ = std::min(population.minZ, Z);
    population.maxZ = std::max(population.maxZ, Z);
    population.minN = std::min(population.minN, N);
    population.maxN = std::max(population.maxN, N);
    population.minAmount = std::min(population.minAmount, amount);
    population.maxAmount = std::max(population.maxAmount, amount);
    population.totalAmount += amount;
    if (codes != nullptr) codes->push_back(code);
    ++population.count;
  }
  return GetCount();
}

int Radiation::IndexOf(int Z, int N) const {
  // Without this check an N of 200 would run into the next element: Z 10, N 200 gives code 2200,
  // the same as Z 11, N 0.
  if (!InModelRange(Z, N)) return kRadiationNoNuclide;
  return codeToIndex_[static_cast<std::size_t>(RadiationMakeCode(Z, N))];
}

// The negative results differ: a daughter outside the Z and N range gives kRadiationLost, while
// one in range but absent from this model gives kRadiationNoNuclide from IndexOf. LinkChains and
// PassInstantProduction skip both. Beta- of Z 6, N 8, for example, looks up Z 7, N 7.
int Radiation::DaughterIndex(int Z, int N, int type) const {
  switch (type) {
    case kDecayBetaPlus:
      return InModelRange(Z - 1, N + 1) ? IndexOf(Z - 1, N + 1) : kRadiationLost;
    case kDecayDelayedProton:
      return InModelRange(Z - 2, N + 1) ? IndexOf(Z - 2, N + 1) : kRadiationLost;
    case kDecayBetaMinus:
      return InModelRange(Z + 1, N - 1) ? IndexOf(Z + 1, N - 1) : kRadiationLost;
    case kDecayDelayedNeutron:
      return InModelRange(Z + 1, N - 2) ? IndexOf(Z + 1, N - 2) : kRadiationLost;
    case kDecayAlpha:
      return InModelRange(Z - 2, N - 2) ? IndexOf(Z - 2, N - 2) : kRadiationLost;
    case kDecayProton:
      return InModelRange(Z - 1, N) ? IndexOf(Z - 1, N) : kRadiationLost;
    case kDecayFission:
      return kRadiationFission;
    default:
      return kRadiationLost;
  }
}

int Radiation::GetCode(int index) const {
  if (index < 0 || index >= GetCount()) return kRadiationNoNuclide;
  return indexToCode_[static_cast<std::size_t>(index)];
}

int Radiation::GetIndexOfCode(int code) const {
  if (code < 0 || code >= kCodeCount) return kRadiationNoNuclide;
  return codeToIndex_[static_cast<std::size_t>(code)];
}

bool Radiation::IsInstant(int index) const {
  return GetNuclide(index).lambda > lambdaMax_;
}

// The first loop gathers each nuclide's loss, implantation and gains from its parents; the second,
// skipped when conservation is 0, moves the implantation of instantaneous nuclides to their
// descendants. The second must come after the whole first loop, which assigns dydt[i] and would
// overwrite anything added earlier.
void Radiation::Derivatives(double t, const double* y, double* dydt) {
  const int count = GetCount();
  const bool implanting = t < endOfIrradiation;
  for (int i = 0; i < count; ++i) {
    const RadiationNuclide& nuclide = nuclides_[static_cast<std::size_t>(i)];
    // An amount at or below 0 does not decay, nor does it feed daughters further down, so a
    // negative trial value of the integrator creates no false gain or loss.
    double slope = y[i] > 0 && nuclide.lambda > lambdaMin_ ? -nuclide.lambda * y[i] : 0;
    double pending = 0;
    if (implanting && nuclide.implantation > 0) {
      slope += nuclide.implantation;
      pending = nuclide.implantation;
    }
    if (IsInstant(i)) {
      slope = kInstantSlope;  // the implantation goes to the daughters instead
    } else {
      pending = 0;
    }
    for (int k = 0; k < nuclide.parentCount; ++k) {
      const DecayLink& parent = nuclide.parents[static_cast<std::size_t>(k)];
      const double parentAmount = y[parent.index];
      const double parentLambda = nuclides_[static_cast<std::size_t>(parent.index)].lambda;
      if (parentAmount > 0 && parentLambda > lambdaMin_)
        slope += parentLambda * parent.fraction * parentAmount;
    }
    dydt[i] = slope;
    pending_[static_cast<std::size_t>(i)] = pending;
  }
  if (RadiationSettings.conservation == 0) return;
  for (int j = 0; j < count; ++j)
    if (pending_[static_cast<std::size_t>(j)] > 0) PassInstantProduction(j, dydt);
}

// A depth-first walk with an explicit path: each instantaneous nuclide reached passes what it
// holds on to its channels; a nuclide that is not instantaneous takes it into its slope. What
// would flow back into a nuclide on the current path (a loop of instantaneous nuclides, e.g.
// beta+ and beta- of damaged data) is dropped as into a lost channel, so the walk ends.
void Radiation::PassInstantProduction(int j, double* dydt) {
  int depth = 0;
  // Moves the pending amount into a frame and clears it, so that the loop in Derivatives does not
  // pass the same atoms again when it reaches this nuclide later. Its own implantation and what
  // came from above leave together.
  auto enter = [&](int nuclide) {
    double& held = pending_[static_cast<std::size_t>(nuclide)];
    passPath_[static_cast<std::size_t>(depth++)] = {nuclide, held, 0};
    held = 0;
    onPassPath_[static_cast<std::size_t>(nuclide)] = 1;
  };
  enter(j);
  while (depth > 0) {
    PassFrame& frame = passPath_[static_cast<std::size_t>(depth - 1)];
    const RadiationNuclide& nuclide = nuclides_[static_cast<std::size_t>(frame.nuclide)];
    const int channels = nuclide.firstType <= kDecayNone ? 0
                         : nuclide.daughters[1].fraction > 0 ? 2
                                                             : 1;
    if (frame.channel >= channels) {
      onPassPath_[static_cast<std::size_t>(frame.nuclide)] = 0;
      --depth;
      continue;
    }
    // The channel advances before the daughter is entered, so the walk resumes with the next one
    // on return. With 100 atoms/s and fractions 0.7 and 0.3, one daughter receives 70 and the
    // other 30.
    const DecayLink& link = nuclide.daughters[static_cast<std::size_t>(frame.channel++)];
    const double x = link.fraction * frame.amount;
    const int d = link.index;
    if (d < 0 || d >= GetCount()) continue;  // no daughter, fission or lost: dropped
    if (!IsInstant(d)) {
      dydt[d] += x;
    } else if (!onPassPath_[static_cast<std::size_t>(d)]) {
      pending_[static_cast<std::size_t>(d)] += x;
      enter(d);
    }
  }
}

void RadiationDerivatives(double t, double* y, double* dydt) {
  // The call carries no model, so the phase must be set before integrating: 0 takes
  // RadiationModelAll, other values RadiationModelChain. Without a model dydt is left untouched.
  Radiation* model = RadiationChainPhase == 0 ? RadiationModelAll.get() : RadiationModelChain.get();
  if (model != nullptr) model->Derivatives(t, y, dydt);
}

void ReleaseRadiationModels() {
  RadiationModelAll.reset();
  RadiationModelChain.reset();
}
