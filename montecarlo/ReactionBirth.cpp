// The reaction that makes a Monte Carlo isotope from the primary beam: the tables drawn at its
// birth (reaction depth, velocity ratio, product angle, secondary-reaction map) and the
// reaction itself at the ion's present point.

#include <algorithm>
#include <cmath>
#include <iterator>

#include "distributions/distribution.h"
#include "distributions/distribution2.h"
#include "distributions/distribution2P.h"
#include "models/AbrasionFissionRegion.h"
#include "models/FragmentVelocityRatio.h"
#include "models/MomentumWidthModels.h"
#include "models/VelocityConvolutionModel.h"
#include "models/VelocityModels.h"
#include "montecarlo/MC_TransPlot.h"
#include "montecarlo/MonteCarloSettings.h"
#include "numerics/RandomNumbers.h"
#include "numerics/ScopedValue.h"
#include "physics/Angles.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/reactions/FusionCompound.h"
#include "physics/reactions/ReactionKinematics.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "settings/MechanismOptions.h"
#include "transport/D2calc.h"
#include "transport/D2matrix.h"
#include "transport/SecondaryProducts.h"
#include "transport/SecondaryTargetLists.h"
#include "transport/TransportCrossSections.h"

namespace {

// A fission product flying more than 0.49 pi from the beam is lost.
constexpr double kLargestFissionLabAngle = 1.539380400258997;  // [rad]
constexpr double kReferenceBetaLimit = 0.9999999;

// The product of a two-body or fission birth (mechanisms 2..7).
void ReactTwoBody(MC_TransPlot& r) {
  ReactionCinematique* k = r.kinematics.get();
  if (k == nullptr) {
    r.E = 0.0;
    return;
  }
  const double cmAngle = r.cmAngleTable ? r.cmAngleTable->Sample() : RadToDeg(RandomPolarAngle());
  const int mechanism = r.mechanism;
  if (mechanism == 2) {
    r.E = EnergyFromBeta(BetaFromEnergy(r.E) * r.compoundSpeedFactor);
  } else if (mechanism >= 4 && mechanism <= 6 && MechanismOptions.abrasionFissionVelocity != 0) {
    // The region of the record's own mechanism, so that a run over several regions stays right.
    r.E = FissionFragmentEnergy(AbrasionFissionRegions.get(), mechanism - 4, r.E);
  }
  const bool midTargetMomenta = MonteCarloOptions.reactionMiddleMomenta != 0;
  if (!midTargetMomenta) {
    const double spread = MechanismOptions.fission.excitationSigma;
    std::array<double, 2> excitation = r.productExcitations;
    for (double& u : excitation)
      if (u > 0.0 && spread > 0.0 && mechanism != 7) u = std::max(GaussRandom(u, spread), 0.0);
    k->SetProductExcitations(excitation[0], excitation[1]);
    k->SetBeamEnergy(r.E);
  }
  k->SetCmAngle(cmAngle);
  const double theta = static_cast<double>(DegToRadL(k->GetFragment().GetAngle()));
  if (theta > kLargestFissionLabAngle) {
    r.E = 0.0;
    return;
  }
  double E = static_cast<double>(k->GetFragment().GetEnergyPerNucleon());
  if (midTargetMomenta) E += r.E - static_cast<double>(k->GetBeam().GetEnergyPerNucleon());
  if (E <= 1e-10) {
    r.E = 0.0;
    return;
  }
  r.E = E;
  r.SetSpeedFromEnergy();
  DeflectRay(r, theta);
}

// The momentum model of fragmentation and fusion residues at E [MeV/u]: the parallel width
// sigma (the intrinsic width x gamma(E)), the terms, and the velocity ratio of the fragment's
// mean momentum. The transverse width is the total width of the fragment (intrinsic and
// orbital terms), as in the analytical transport.
double MomentumModel(const MC_TransPlot& r, double E, double& sigma, MomentumModelTerms& terms) {
  const int mechanism = r.mechanism;
  const ScopedValue<int> settingsMechanism(MechanismOptions.reaction, mechanism);
  double intrinsic = 0.0;
  terms.transverseWidth = FragmentMomentumWidth(r.nucleus, false, &intrinsic);
  sigma = intrinsic * GammaFromEnergy(E);
  terms.parallelWidth = sigma;
  double ratio = FragmentVelocityRatioForTarget(GlobalProjectile, r.nucleus, E, false);
  const bool widthModel =
      (mechanism == 0 && MechanismOptions.velocityModel != kVelocityConvolution) || mechanism == 1;
  terms.asymmetry = 0.0;
  if (widthModel) {
    terms.asymmetry = mechanism == 0 ? 0.01 * MechanismOptions.momentumAsymmetry : 0.0;
    ratio += AsymmetryVelocityShift(r.nucleus, E, sigma);
  }
  return ratio;
}

// The product's angle table of an ion of bare-ion mass m [u] at E [MeV/u] (see
// BuildReactionAngleTable).
void FillReactionAngleTable(distribution2P& table, double m, double E, const MomentumModelTerms& terms);

// Fills table from a density on [lo, hi] taken at n + 1 points.
template <typename Density>
void FillTable(distribution2P& table, double lo, double hi, Density f) {
  const int n = table.GetLastIndex();
  distribution source(lo, hi, n);
  for (int i = 0; i <= n; ++i) source.SetBinValue(i, std::max(f(source.GetBinX(i)), 0.0));
  table.FillFromRange(lo, hi, 2, false, source);
}

// Projectile fragmentation with the convolution velocity model draws the fragment's momentum
// from the model's own distribution (an exponential tail folded with a Gaussian), as the
// transmission engine folds it into the target's energy distribution.
bool DrawsFromConvolutionModel(const MC_TransPlot& r) {
  return r.mechanism == 0 && MechanismOptions.velocityModel == kVelocityConvolution;
}

// A copy of the convolution model's momentum distribution [MeV/c] of the fragment made by the
// beam at E [MeV/u].
distribution ConvolutionMomentumDistribution(const MC_TransPlot& r, double E) {
  const ScopedValue<int> settingsMechanism(MechanismOptions.reaction, r.mechanism);
  return FragmentVelocityShiftModel(r.nucleus, E, -1, 1.0);
}

// The table of p / p(E) of the convolution model at E, p(E) the fragment's momentum at the
// velocity of the beam.
std::unique_ptr<distribution2P> ConvolutionMomentumTable(const MC_TransPlot& r, double E) {
  const distribution model = ConvolutionMomentumDistribution(r, E);
  const double p0 = std::max(MomentumFromEnergy(r.nucleus, E, 0.0), 1e-10);
  auto table = std::make_unique<distribution2P>(NP);
  FillTable(*table, model.GetXMin() / p0, model.GetXmax() / p0,
            [&](double ratio) { return model.ValueAtX(ratio * p0, 2); });
  return table;
}

// Node spacing of the momentum model in ln E: the model changes by far less than its width
// over 1 % of the beam energy.
const double kMomentumNodeStep = std::log(1.01);

// The momentum model at node k of the record's grid, made when first needed.
MomentumModelNode& MomentumNode(MC_TransPlot& r, int k) {
  auto& nodes = r.momentumNodes;
  if (nodes.empty()) r.firstMomentumNode = k;
  if (k < r.firstMomentumNode) {
    std::vector<MomentumModelNode> lower(static_cast<std::size_t>(r.firstMomentumNode - k));
    nodes.insert(nodes.begin(), std::make_move_iterator(lower.begin()), std::make_move_iterator(lower.end()));
    r.firstMomentumNode = k;
  }
  const auto index = static_cast<std::size_t>(k - r.firstMomentumNode);
  if (index >= nodes.size()) nodes.resize(index + 1);
  MomentumModelNode& node = nodes[index];
  if (!node.made) {
    const double E = std::exp(k * kMomentumNodeStep);
    node.ratio = MomentumModel(r, E, node.width, node.terms);
    // The angle table at the fragment's mean energy; an event's own energy differs by its
    // momentum spread, which changes the angular width by about half that share.
    node.angles = std::make_unique<distribution2P>(NP);
    FillReactionAngleTable(*node.angles, r.nucleus.GetBareIonMass(), EnergyAtVelocityRatio(E, node.ratio),
                           node.terms);
    if (DrawsFromConvolutionModel(r)) node.convolutionMomenta = ConvolutionMomentumTable(r, E);
    node.made = true;
  }
  return node;
}

// The product of fragmentation or a fusion residue (mechanisms 0 and 1). Per event the model
// and the product's angle come from the record's nodes around the beam energy: the model
// interpolated, the angle as the same quantile of the two neighbouring angle tables.
void ReactByMomentumModel(MC_TransPlot& r, bool setup) {
  MomentumModelTerms terms = r.setupMomentumTerms;
  double sigma = r.setupMomentumWidth;
  const bool midTargetMomenta =
      !setup && MonteCarloOptions.reactionMiddleMomenta != 0 && r.velocityRatioTable;
  const bool fromNodes = !setup && !midTargetMomenta && r.E > 0.0;
  double nodeShare = 0.0;
  const MomentumModelNode* below = nullptr;
  const MomentumModelNode* above = nullptr;
  if (midTargetMomenta) {
    r.E = EnergyAtVelocityRatio(r.setupEnergy, r.velocityRatioTable->Sample());
  } else {
    double ratio = 0.0;
    if (fromNodes) {
      const double u = std::log(r.E) / kMomentumNodeStep;
      const int k = static_cast<int>(std::floor(u));
      nodeShare = u - k;
      // Making a node may move the others: both are made before either is kept.
      MomentumNode(r, k + 1);
      below = &MomentumNode(r, k);
      above = &MomentumNode(r, k + 1);
      auto mix = [nodeShare](double a, double b) { return (1.0 - nodeShare) * a + nodeShare * b; };
      ratio = mix(below->ratio, above->ratio);
      sigma = mix(below->width, above->width);
      terms = {mix(below->terms.parallelWidth, above->terms.parallelWidth),
               mix(below->terms.transverseWidth, above->terms.transverseWidth), below->terms.asymmetry};
    } else {
      ratio = MomentumModel(r, r.E, sigma, terms);
    }
    if (fromNodes && DrawsFromConvolutionModel(r)) {
      // p / p(E) drawn as one quantile of the two neighbouring nodes' model distributions.
      const double u = UniformRandom();
      const double momentumRatio = (1.0 - nodeShare) * below->convolutionMomenta->SampleAt(u) +
                                   nodeShare * above->convolutionMomenta->SampleAt(u);
      const double p = momentumRatio * MomentumFromEnergy(r.nucleus, r.E, 0.0);
      r.E = p > 0.0 ? EnergyFromMomentum(r.nucleus, p, 0.0) : 0.0;
    } else {
      r.E = EnergyAtVelocityRatio(r.E, ratio);
      if (!setup) {
        const double a = terms.asymmetry;
        // Gaussian to the far tails on which a separator may be set.
        const double p = AsymmetricNormalRandom(MomentumFromEnergy(r.nucleus, r.E, 0.0),
                                                sigma * (1.0 + a), sigma * (1.0 - a));
        r.E = p > 0.0 ? EnergyFromMomentum(r.nucleus, p, 0.0) : 0.0;
      }
    }
  }
  r.momentumWidth = sigma;
  r.momentumTerms = terms;
  if (!(r.E > 0.0)) {
    r.E = 0.0;
    return;
  }
  r.SetSpeedFromEnergy();
  double theta = 0.0;
  if (fromNodes && MonteCarloOptions.reactionMiddleAngles == 0) {
    const double u = UniformRandom();
    theta = (1.0 - nodeShare) * below->angles->SampleAt(u) + nodeShare * above->angles->SampleAt(u);
  } else {
    theta = SampleReactionAngle(r, r.E, terms);
  }
  if (!setup) DeflectRay(r, theta);
}

void FillReactionAngleTable(distribution2P& table, double m, double E, const MomentumModelTerms& terms) {
  const double parallel2 = terms.parallelWidth * terms.parallelWidth;
  const double transverse2 = terms.transverseWidth * terms.transverseWidth;
  auto density = [&](double theta) {
    return ReactionAngleDensity(m, parallel2, transverse2, m * E, theta);
  };
  // The cut: the first angle of a scan in steps of 0.01 rad where the density falls below
  // 0.001 of its running maximum, 4 rad when it never does.
  double cut = 4.0;
  double largest = 0.0;
  for (int i = 1; i <= 400; ++i) {
    const double theta = 0.01 * i;
    const double f = density(theta);
    largest = std::max(largest, f);
    if (f < 0.001 * largest) {
      cut = theta;
      break;
    }
  }
  FillTable(table, 0.0001, cut, [&](double theta) { return density(theta) * std::sin(theta); });
}

}  // namespace

double CompoundSpeedFactor(const C_fusion_compound& compound) {
  return GetNuclideBareIonMass(compound) / compound.GetBareIonMass();
}

double BeamEnergyAtMidTarget() {
  const double E = GlobalProjectile.GetEnergy();
  const BLOCK_Cible* target = BlockLine.target;
  if (target == nullptr) return E / 2.0;
  const double half = EnergyAfterThickness(GlobalProjectile, E, target->GetMaterial(),
                                           target->GetThickness() / 2.0);
  return half > 1e-5 ? half : E / 2.0;
}

void ReactInTarget(MC_TransPlot& r, bool setup) {
  if (r.fissionOrTwoBody) ReactTwoBody(r);
  else ReactByMomentumModel(r, setup);
}

void BuildReactionAngleTable(MC_TransPlot& r, double E, const MomentumModelTerms& terms) {
  if (!r.angleTable) r.angleTable = std::make_unique<distribution2P>(NP);
  FillReactionAngleTable(*r.angleTable, r.nucleus.GetBareIonMass(), E, terms);
}

double SampleReactionAngle(MC_TransPlot& r, double E, const MomentumModelTerms& terms) {
  if (MonteCarloOptions.reactionMiddleAngles == 0 || !r.angleTable)
    BuildReactionAngleTable(r, E, terms);
  return r.angleTable->Sample();
}

bool MC_TransPlot::BuildDepthTable() {
  BLOCK_Cible* target = BlockLine.target;
  BLOCK_Compound* stripper = BlockLine.stripper;
  if (target == nullptr) return false;
    double sigmaTarget = 0.0;
  double sigmaStripper = 0.0;
  {
    const ScopedValue<int> settingsMechanism(MechanismOptions.reaction, mechanism);
    CalcCrossSections(sigmaTarget, sigmaStripper, &nucleus);
  }
  crossSectionTarget = sigmaTarget;
  crossSectionStripper = sigmaStripper;
  const bool stripperCounts =
      stripper != nullptr && stripper->GetThickness() > 0.0 && MechanismOptions.reaction == 0;
  // The profile of reactions against depth: the production probability of each step; steps
  // of a stripper that does not count only move the depth. The beam's survival to the depth is
  // not in it: the tracer loses the beam to its reactions on the way there, and the target's
  // transmission counts that loss as the transport's does.
  distribution2 profile(0.0, 1.0, 2 * NP);
  double depth = 0.0;
  double weight = 0.0;
  int point = 0;
  auto walk = [&](BLOCK_Compound* layer, double sigmaProduction, bool counts) {
    const double step = counts ? layer->GetThickness() / NP : 0.0;
    const double atomsPerStep = counts ? layer->GetMaterial().GetAtomsPerMillibarn() / NP : 0.0;
    for (int i = 0; i < NP; ++i) {
      double value = 0.0;
      if (counts) {
        depth += step;
        value = sigmaProduction * atomsPerStep;
      } else {
        depth += 0.0001;
      }
      weight += value;
      profile.SetPoint(++point, depth, value);
    }
  };
  walk(target, sigmaTarget, target->GetThickness() > 0.0);
  walk(stripper, sigmaStripper, stripperCounts);
  if (!(weight > 0.0)) return false;
  // Depth 0 takes the density of the first step that has any.
  for (int i = 1; i <= 2 * NP; ++i)
    if (profile.GetValue(i) > 0.0 || profile.GetX(i) > 0.0) {
      profile.SetPoint(0, 0.0, profile.GetValue(i));
      break;
    }
  // A target of no thickness leaves its points at depth 0: the profile starts at the stripper.
  if (!(target->GetThickness() > 0.0)) {
    for (int i = 1; i <= NP; ++i) profile.SetPoint(i, 1e-9 * i, profile.GetValue(NP + 1));
  }
  profile.UpdateRangeFromX();
  depthTable = std::make_unique<distribution2P>(2 * NP);
  depthTable->FillFromRange2(0.0, depth, 2, false, profile);
  return true;
}

void MC_TransPlot::BuildVelocityRatioTable() {
  setupEnergy = BeamEnergyAtMidTarget();
  if (!(setupEnergy > 0.0)) return;
  {
    const ScopedValue<int> angles(MonteCarloOptions.reactionMiddleAngles, 0);
    const ScopedValue<int> momenta(MonteCarloOptions.reactionMiddleMomenta, 0);
    E = setupEnergy;
    ReactInTarget(*this, true);
    setupMomentumWidth = momentumWidth;
    setupMomentumTerms = momentumTerms;
  }
  // The fragment's momentum profile around its mean momentum (the convolution model's own
  // distribution at E_m), as a profile of v / v(E_m).
  const double pc = MomentumFromEnergy(nucleus, E, 0.0);
  const double sigma = std::max(setupMomentumWidth, 1e-6);
  const double a = setupMomentumTerms.asymmetry;
  const bool convolution = DrawsFromConvolutionModel(*this);
  const distribution model =
      convolution ? ConvolutionMomentumDistribution(*this, setupEnergy) : distribution(0.0, 1.0, 1);
  const double lo = convolution ? std::max(model.GetXMin(), 0.0) : std::max(pc - 4.0 * sigma, 0.0);
  const double hi = convolution ? model.GetXmax() : pc + 4.0 * sigma;
  double betaRef = BetaFromEnergy(setupEnergy);
  if (!(betaRef > 0.0 && betaRef < 1.0)) betaRef = kReferenceBetaLimit;
  const double M = nucleus.GetIonMassAtQ() * kKinematicsU;
  auto momentumOf = [&](double ratio) {
    const double beta = std::min(ratio * betaRef, kReferenceBetaLimit);
    return M * beta / std::sqrt(1.0 - beta * beta);
  };
  auto ratioOf = [&](double p) { return p / std::sqrt(p * p + M * M) / betaRef; };
  auto momentumDensity = [&](double p) {
    if (convolution) return model.ValueAtX(p, 2);
    const double width = p < pc ? sigma * (1.0 + a) : sigma * (1.0 - a);
    if (!(width > 0.0)) return 0.0;
    const double u = (p - pc) / width;
    return std::exp(-0.5 * u * u);
  };
  FillTable(*velocityRatioTable, ratioOf(lo), ratioOf(hi), [&](double ratio) {
    const double beta = std::min(ratio * betaRef, kReferenceBetaLimit);
    const double dpdRatio = M * betaRef / std::pow(1.0 - beta * beta, 1.5);
    return momentumDensity(momentumOf(ratio)) * dpdRatio;
  });
}

void MC_TransPlot::BuildSecondaryTable() {
  const int n = mechanism - 9;
  D2calc* product = FindD2calc(SecondaryProducts[static_cast<std::size_t>(n)], nucleus);
  if (product == nullptr) {
    ready = false;
    return;
  }
  product->BuildMatrix(false);
  if (product->GetMatrix() == nullptr) {
    ready = false;
    return;
  }
  secondaryTable = std::make_unique<D2matrix_MC>(*product->GetMatrix(), product->Distributions(), 0.0, 0.0);
}
