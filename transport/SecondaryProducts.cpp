#include "transport/SecondaryProducts.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "models/EPAX.h"
#include "models/FragmentVelocityRatio.h"
#include "models/MomentumWidthModels.h"
#include "models/NuclideCodeTables.h"
#include "models/VelocityModels.h"
#include "numerics/ScopedValue.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "physics/matter/AngularStraggling.h"
#include "physics/matter/EnergyStraggling.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/BlockCompound.h"
#include "settings/MechanismOptions.h"
#include "transport/D2calc.h"
#include "transport/P2calc.h"
#include "transport/Trans2block.h"
#include "transport/distrFour.h"

namespace {

constexpr double kAtomicMassUnit = 931.494061;  // [MeV]
constexpr double kGaussianFwhmToSigma = 0.425531914893617;  // 1 / 2.35: a flat spread as sigma
constexpr double kSmallestAngularSpread = 0.001;            // [mrad]
constexpr double kLargestAngle = 4000.0;                    // [mrad]
constexpr int kConvolutionOrder = 2;
constexpr int kConvolutionTrimMode = 4;
constexpr int kMethodDistribution = 0;
constexpr int kMethodGaussian = 1;
constexpr int kMethodDispersion = 2;

// The first angle of start, start + step, ... up to 4000 mrad at which the density falls below
// level times the largest value met so far (4000 when none).
double AngleWhereDensityFalls(const std::function<double(double)>& density, double start,
                              double step, double level) {
  double largest = density(0.0);
  for (double angle = start; angle <= kLargestAngle; angle += step) {
    const double value = density(angle / 1000.0);
    if (value < level * largest) return angle;
    largest = std::max(largest, value);
  }
  return kLargestAngle;
}

// What the step knows of the arrival and of the block.
struct Passage {
  const P2calc& arrival;
  const Compound& material;
  const BLOCK_Compound* block;  // for the thickness at a position (may be null)
  double thickness;             // [mg/cm2] along the beam
  double Eh;                    // the arrival's energy after half the thickness [MeV/u]
};

// A product's energies [MeV/u] and widths.
struct ProductKinematics {
  double Ea, Eb, Emean, Ec;
  double widthParallel, widthTransverse;  // [MeV/c]
  double sigmaE;
};

// The energy of the product made from the arrival at E [MeV/u].
double MadeAt(const Celement& arrival, const Celement& product, double E) {
  return EnergyAtVelocityRatio(E, FragmentVelocityRatioForTarget(arrival, product, E, false));
}

ProductKinematics Kinematics(const Passage& pass, const Celement& p) {
  const P2calc& q = pass.arrival;
  const Compound& mat = pass.material;
  const double T = pass.thickness;
  ProductKinematics k{};
  k.Ea = SignedEnergyAfterThickness(p, MadeAt(q, p, q.E0), mat, T);
  k.Eb = MadeAt(q, p, SignedEnergyAfterThickness(q, q.E0, mat, T));
  k.Emean = (k.Ea + k.Eb) / 2;
  k.Ec = MadeAt(q, p, pass.Eh);
  double intrinsic = 0.0;
  k.widthParallel = FragmentMomentumWidth(p, false, &intrinsic);
  k.widthTransverse = intrinsic * GammaFromEnergy(k.Ec);
  const double dMomentum =
      EnergyFromMomentum(p, MomentumFromEnergy(p, k.Ec, 0.0) + k.widthTransverse, 0.0) - k.Ec;
  double sq = 0.0, sp = 0.0;
  if (pass.Eh > 0) {
    sq = EnergyStragglingAfterThickness(q, q.E0, mat, T / 2, -1, -1);
    sp = EnergyStragglingAfterThickness(p, pass.Eh, mat, T / 2, -1, -1);
  } else {
    sp = EnergyStragglingAfterThickness(p, pass.Eh, mat, T, -1, -1);
  }
  k.sigmaE = std::sqrt(sq * sq + sp * sp + dMomentum * dMomentum);
  return k;
}

// A quantity of point j of a component set: the abscissa when it is the current component.
double PointValue(const distrFour& set, int component, int j) {
  return set.GetComponentIndex() == component ? set.Component(component).GetX(j)
                                              : set.Component(component).GetValue(j);
}

void SetPointValue(distrFour& set, int component, int j, double value) {
  if (set.GetComponentIndex() == component) {
    for (int c = 0; c < set.GetCount(); ++c) set.Component(c).SetX(j, value);
  } else {
    set.Component(component).SetBinValue(j, value);
  }
}

// "Dispersion": the arrival's component set moved point by point to the product's energies.
// Returns the share of the intensity left (0 or less: no product); Ea, Eb become those of the
// last point.
double DisperseComponentSet(const Passage& pass, const Celement& p, ProductKinematics& k,
                            distrFour& set) {
  const P2calc& q = pass.arrival;
  const Compound& mat = pass.material;
  const distrFour* source = q.Distributions().ComponentSet();
  if (source == nullptr) return 0.0;
  set.Assign(*source);
  const double ratioEntry = FragmentVelocityRatioForTarget(q, p, q.E0, false);
  const double exitEnergy = SignedEnergyAfterThickness(q, q.E0, mat, pass.thickness);
  const double ratioExit = FragmentVelocityRatioForTarget(q, p, exitEnergy, false);
  const double ratioHalf = FragmentVelocityRatioForTarget(q, p, pass.Eh, false);
  const double unitsPerMgCm2 =
      pass.block != nullptr && pass.block->GetThickness() > 0 && pass.thickness > 0
          ? pass.thickness / pass.block->GetThickness()
          : 1.0;
  for (int j = 0; j <= set.GetLastIndex(); ++j) {
    const double Ej = PointValue(set, kFourEnergy, j);
    const double t = pass.block != nullptr
                         ? pass.block->GetThicknessAt(PointValue(set, kFourX, j),
                                                      PointValue(set, kFourY, j)) *
                               unitsPerMgCm2
                         : pass.thickness;
    const double e1 = SignedEnergyAfterThickness(p, EnergyAtVelocityRatio(Ej, ratioEntry), mat, t);
    const double e2 =
        EnergyAtVelocityRatio(SignedEnergyAfterThickness(q, Ej, mat, t), ratioExit);
    const double e3 = SignedEnergyAfterThickness(
        p, EnergyAtVelocityRatio(SignedEnergyAfterThickness(q, Ej, mat, t / 2), ratioHalf), mat,
        t / 2);
    double e[3] = {e1, e2, e3};
    std::sort(e, e + 3);
    const double low = set.Component(kFourEnergyLow).GetValue(j);
    const double high = set.Component(kFourEnergyHigh).GetValue(j);
    SetPointValue(set, kFourEnergy, j, e[1]);
    set.Component(kFourEnergyLow)
        .SetValue(j, std::sqrt(k.sigmaE * k.sigmaE + (e[1] - e[0]) * (e[1] - e[0]) + low * low));
    set.Component(kFourEnergyHigh)
        .SetValue(j, std::sqrt(k.sigmaE * k.sigmaE + (e[2] - e[1]) * (e[2] - e[1]) + high * high));
    if (!(e[1] > 0)) set.Component(kFourIntensity).SetBinValue(j, 0.0);
    k.Ea = e1;
    k.Eb = e2;
  }
  set.SetNuclide(p);
  const double before = source->Component(kFourIntensity).Integral();
  return before > 0 ? set.Component(kFourIntensity).Integral() / before : 0.0;
}

// The angle slots: the arrival's angles convolved with the reaction angles and the straggling.
void MakeAngleSlots(const P2calc& q, Trans2block& record, const std::function<double(double)>& g,
                    double spread, int points) {
  const double R = AngleWhereDensityFalls(g, 10.0, 10.0, 0.002);
  distribution reaction(-R, R, points, "mrad");
  for (int i = 0; i <= reaction.GetLastIndex(); ++i)
    reaction.SetValue(i, g(reaction.GetBinX(i) / 1000.0));
  distribution straggling(-3 * spread, 3 * spread, points, "mrad");
  straggling.SetGaussian(-3 * spread, 3 * spread, 0.0, spread);
  for (int slot : {kSlotAngleX, kSlotAngleY}) {
    distribution* source = q.Distributions().Slot(slot);
    distribution* target = record.Slot(slot);
    if (source == nullptr || target == nullptr) continue;
    distribution arrivalAngles(*source);
    distribution* parts[] = {&arrivalAngles, &reaction, &straggling};
    target->Convolve(3, parts, kConvolutionOrder, false, kConvolutionTrimMode);
  }
}

void CopySlot(const Trans2block& from, Trans2block& to, int slot) {
  if (from.Slot(slot) != nullptr && to.Slot(slot) != nullptr) to.Slot(slot)->Assign(*from.Slot(slot));
}

}  // namespace

bool IsInNuclideWindow(const SecTargetOptions& window, int Z, int N) {
  return window.daughters.Contains(Z, N);
}

double ReactionAngleDensity(double m, double a, double b, double T, double theta) {
  if (!(a > 0)) a = 1.0;
  if (!(b > 0)) b = 1.0;
  const double K = m * kAtomicMassUnit * T;
  const double c = 1.0 - std::cos(theta);
  const double s = std::sin(theta);
  return std::sqrt(K) * std::exp(-K * (c * c / a + s * s / b));
}

int ProduceSecondaryReactionProducts(D2calcArray& products, P2calc& arrival, BLOCK* block) {
  const Compound* material = MaterialOfBlock(block);
  if (material == nullptr) return 0;

  // The convolution velocity models (3, 4) and momentum-width model (3) are not followed for
  // every product: Borrel's velocity and Goldhaber's width stand in for them during the step.
  const int velocity = MechanismOptions.velocityModel;
  ScopedValue<int> velocityModel(
      MechanismOptions.velocityModel,
      velocity == kVelocityConvolution || velocity == kVelocityTwoBody ? kVelocityBorrel : velocity);
  const int width = MechanismOptions.momentumModel;
  ScopedValue<int> momentumModel(MechanismOptions.momentumModel,
                                 width == kMomentumConvolution ? kMomentumGoldhaber : width);
  ScopedValue<Cproj> projectile(GlobalProjectile);
  GlobalProjectile.AssignNuclide(arrival);

  const P2calc& q = arrival;
  const double T = material->GetBeamThicknessMgCm2();
  const Passage pass{q, *material, dynamic_cast<const BLOCK_Compound*>(block), T,
                     EnergyAfterThickness(q, q.E0, *material, T / 2)};
  const double atoms = material->GetAtomsPerMillibarn();
  const int method = SecTarget.method;
  const int points = SecTarget.pointCount;
  EPAX epax;
  int filed = 0;

  for (int Z = q.GetZ(); Z >= 1; --Z) {
    for (int N = q.GetN(); N >= 0; --N) {
      if (Z == q.GetZ() && N == q.GetN()) continue;
      if (GetIsoTableCodeZN(Z, N) <= 0 || !IsInNuclideWindow(SecTarget, Z, N)) continue;
      const Celement p(Z, N);
      const double sigma = MaterialReactionCrossSection(epax, p, q, *material);  // [mb]
      const double rate = q.rate * sigma * atoms;                                // [pps]
      if (!(rate > SecTarget.threshold)) continue;

      ProductKinematics k = Kinematics(pass, p);
      P2D record(&arrival, k.Emean, k.sigmaE, rate, sigma);
      Trans2block& slots = record.Distributions();
      double mean = k.Emean;
      double sigmaE = k.sigmaE;
      if (method == kMethodDispersion) {
        if (slots.ComponentSet() == nullptr) continue;
        const double share = DisperseComponentSet(pass, p, k, *slots.ComponentSet());
        if (!(share > 0)) continue;
        if (share < 1 && rate * share < SecTarget.threshold) continue;
      } else if (method == kMethodGaussian) {
        const double spread = kGaussianFwhmToSigma * std::fabs(k.Eb - k.Ea);
        sigmaE = std::sqrt(sigmaE * sigmaE + q.dE0 * q.dE0 + spread * spread);
        record.energySigma = sigmaE;
        if (!(k.Emean > 0)) continue;
      } else {
        distribution straggling(-1, 1, points, "MeV/u");
        straggling.SetGaussian(-3 * sigmaE, 3 * sigmaE, 0.0, sigmaE);
        distribution loss(-1, 1, points, "MeV/u");
        loss.SetRectangle(std::fabs(k.Eb - k.Ea), 0.0);
        distribution* energy = slots.Slot(kSlotEnergy);
        const distribution* arriving = q.Distributions().Slot(kSlotEnergy);
        if (energy == nullptr || arriving == nullptr) continue;
        distribution arrivalEnergy(*arriving);
        distribution* parts[] = {&arrivalEnergy, &loss, &straggling};
        energy->Convolve(3, parts, kConvolutionOrder, false, kConvolutionTrimMode);
        double share, max, xAtMax;
        energy->PositivePartStatistics(share, mean, sigmaE, max, xAtMax);
        if (share < 1) {
          if (!(rate * share > SecTarget.threshold)) continue;
          energy->ChangeRange(0.001, energy->GetXmax(), 2);
        }
        CopySlot(q.Distributions(), slots, kSlotX);
        CopySlot(q.Distributions(), slots, kSlotY);
      }

      // Filing.
      ++filed;
      const double dE0 = q.dE0;
      SetSummaryCellRange(slots.Cell(kSlotEnergy), mean, sigmaE,
                          std::max(std::min(k.Ea, k.Eb) - dE0, 0.0), std::max(k.Ea, k.Eb) + dE0);
      slots.Cell(kSlotX) = q.Distributions().Cell(kSlotX);
      slots.Cell(kSlotY) = q.Distributions().Cell(kSlotY);
      const double Aq = AngularStraggling(q, q.E0, *material, T / 2, -1);
      const double Ap = AngularStraggling(p, pass.Eh, *material, T / 2, -1);
      double spread = std::max(std::sqrt(Aq * Aq + Ap * Ap), kSmallestAngularSpread);  // [mrad]
      const double mass = p.GetBareIonMass();
      const double wt2 = k.widthTransverse * k.widthTransverse;
      const double wp2 = k.widthParallel * k.widthParallel;
      const auto density = [&](double theta) {
        return ReactionAngleDensity(mass, wt2, wp2, mass * pass.Eh, theta);
      };
      if (method != kMethodGaussian) MakeAngleSlots(q, slots, density, spread, points);
      const double halfAngle = AngleWhereDensityFalls(density, 10.0, 2.0, 0.5);
      spread = std::sqrt(spread * spread + halfAngle * halfAngle);
      for (int cell : {kSlotAngleX, kSlotAngleY}) {
        slots.Cell(cell) = q.Distributions().Cell(cell);
        WidenSummaryCell(slots.Cell(cell), spread);
      }
      if (slots.Cell(kSlotAngleX).high > 1e10) slots.Cell(kSlotAngleX).high = 1000.0;

      D2calc* entry = FindD2calc(products, p);
      if (entry == nullptr) entry = &products.Add(D2calc(p));
      entry->AddParent(record);
    }
  }
  return filed;
}
