#include "transport/PositionAndSlits.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "distributions/ContentMapping.h"
#include "distributions/DistributionDefaults.h"
#include "distributions/distribution2.h"
#include "separator/Block.h"
#include "separator/BlockBuncher.h"
#include "separator/BlockElecDipole.h"
#include "separator/BlockGasFilled.h"
#include "separator/BlockKicker.h"
#include "separator/BlockOptic.h"
#include "separator/BlockWalk.h"
#include "transport/BlockMomentum.h"
#include "transport/KinematicsCuts.h"
#include "transport/RFKicks.h"
#include "transport/RunState.h"
#include "transport/SlitGateCuts.h"
#include "transport/SlitPointCut.h"
#include "transport/SpotCouplings.h"
#include "transport/TargetComponentSets.h"
#include "transport/TransportDistributionTools.h"
#include "transport/distrFour.h"

bool PositionChangedMomentum = false;
std::array<double, 2> PlaneReferenceMomentum{0.0, 0.0};

namespace {

constexpr int kColumnEnergyAfterTarget = 7;
constexpr int kTrimMode = 4;
constexpr double kTinyOptics = 1e-10;    // floor of dispersions and magnifications
constexpr double kZeroFactor = 1e-8;     // scale factors below this count as 0
constexpr double kWidthFloor = 1e-5;     // [mm]
constexpr double kFlatMomenta = 0.001;   // relative spread below which momenta are refitted
constexpr double kSmallestMomentumWidth = 1e-4;  // [mm] of the momentum-width term a slit cuts

// The six contributions to the position spectrum of a plane, in their convolution order.
enum Contribution {
  kObjectX = 0,      // own-plane source position
  kObjectA = 1,      // own-plane source angle
  kObjectXi = 2,     // other-plane source position
  kObjectAi = 3,     // other-plane source angle
  kMomentumWidth = 4,
  kMomentumPosition = 5,
  kContributionCount = 6,
};

double FloorTiny(double value, double replacement) {
  return std::fabs(value) < kTinyOptics ? replacement : value;
}
double ZeroIfTiny(double value) { return std::fabs(value) < kZeroFactor ? 0.0 : value; }

BLOCK_Optic* AsOptic(BLOCK* b) { return b != nullptr ? dynamic_cast<BLOCK_Optic*>(b) : nullptr; }

// Step 1: both planes of the block start as the previous block left them.
void CopyFromPrevious(BLOCK* block, BLOCK* previous) {
  block->MeanValues() = previous->MeanValues();
  for (int plane = 0; plane < 2; ++plane) {
    BLOCK_Component& to = block->GetComponent(plane);
    const BLOCK_Component& from = previous->GetComponent(plane);
    to.ou_S->Assign(*from.oc_S);
    to.oc_S->Assign(*from.oc_S);
    to.meanValues = from.meanValues;
    to.spread = from.spread;
  }
}

// Step 2: the reference momentum of each plane.
void SetReferenceMomenta(BLOCK* block, BLOCK* previous, Ccalc& nucleus) {
  const double E = nucleus.GetResult(kColumnEnergyAfterTarget);
  if (auto* ed = dynamic_cast<BLOCK_ED*>(block)) {
    for (int plane = 0; plane < 2; ++plane) {
      PlaneReferenceMomentum[plane] = ed->ReferenceMomentumInPlane(nucleus, E, plane, true);
    }
  } else {
    const double p = block->ReferenceMomentum2(nucleus, E, false);
    PlaneReferenceMomentum = {p, p};
  }
  const double previousMean = previous->GetExitMomentum()->GetMean();
  for (double& p : PlaneReferenceMomentum) {
    if (p < 1 && previousMean > 1) p = previousMean;
  }
}

// The first-order values of a plane that the step uses (step 4a).
struct PlaneOptics {
  double f = kTinyOptics;   // dispersion per momentum of the governing block (cumulative)
  double W = 1.0;           // own magnification
  double ratio = 1.0;       // cumulative magnification here / at the block before
  double m = kTinyOptics;   // own position dispersion per momentum [mm per MeV/c]
  double v = 0.0;           // own (x|a)
  double Eo = 0.0;          // own (x|y)
  double Fo = 0.0;          // own (x|b)
  // Cumulative factors of the source contributions (objectX, objectA, objectX_i, objectA_i).
  std::array<double, 4> source{1.0, 0.0, 0.0, 0.0};
};

PlaneOptics OpticsOfPlane(BLOCK* block, BLOCK_Optic* O, BLOCK_Optic* Q, int plane,
                          const Ccalc& nucleus) {
  PlaneOptics po;
  const double p = PlaneReferenceMomentum[plane];
  const int x = PositionIndex(plane);
  const int a = AngleIndex(plane);
  const int y = PositionIndex(OtherPlane(plane));
  const int b = AngleIndex(OtherPlane(plane));
  const bool ownOptics = block->HasOptics() && O != nullptr;
  double Ym = 1.0;
  if (Q != nullptr) Ym = FloorTiny(Q->GetStoredValues().cumulativeMagnification[plane], 1.0);
  if (ownOptics) {
    po.f = FloorTiny(O->DispersionPerMomentum(plane, true, nucleus, p), kTinyOptics);
    const OPTICAL_MATRIX& own = O->OwnMatrix();
    const OPTICAL_MATRIX& cumulative = O->CumulativeMatrix();
    po.W = own[x][x];
    // The larger in magnitude of the plane's two position terms of the cumulative matrix.
    po.ratio = (std::fabs(cumulative[x][x]) >= std::fabs(cumulative[x][y]) ? cumulative[x][x]
                                                                            : cumulative[x][y]) /
               Ym;
    po.m = FloorTiny(own[x][kMomentumIndex] * 100.0 / std::max(p, 0.1), kTinyOptics);
    po.v = ZeroIfTiny(own[x][a]);
    po.Eo = ZeroIfTiny(own[x][y]);
    po.Fo = ZeroIfTiny(own[x][b]);
  } else {
    po.ratio = 1.0 / Ym;
  }
  if (O != nullptr) {
    const OPTICAL_MATRIX cumulative = SourceMap(*O);
    po.source = {ZeroIfTiny(cumulative[x][x]), ZeroIfTiny(cumulative[x][a]),
                 ZeroIfTiny(cumulative[x][y]), ZeroIfTiny(cumulative[x][b])};
  }
  return po;
}

// A block's own map that takes every position of the plane to itself: unit magnification, no
// dispersion, no coupling to the angles or to the other plane.
bool OwnMapKeepsPositions(const PlaneOptics& po) {
  constexpr double kUnit = 1e-9;
  return std::fabs(po.W - 1.0) < kUnit && std::fabs(po.ratio - 1.0) < kUnit && po.v == 0.0 &&
         po.Eo == 0.0 && po.Fo == 0.0 && std::fabs(po.m) <= kTinyOptics;
}

// The image of the points over positions that the map turns back (a wedge near its achromatic
// slope folds the images of the momenta onto each other): the ions between neighbouring points
// (their weights; the points lie evenly in the quantity of the last regrid) spread evenly over
// the positions between theirs, on a uniform grid over all the positions; none when the points
// all lie at one position. The set itself keeps the positions made monotonic, which it needs as
// an abscissa. (Taken over those, half of the points sat on a line drawn back from the turning
// point: the image of 43Cl behind the example's wedge at 1.5 mrad lay 0.6 mm off.)
std::optional<distribution> ImageOverFold(const distribution2& intensity,
                                          const std::vector<double>& positions) {
  const int n = intensity.GetLastIndex();
  const auto [lo, hi] = std::minmax_element(positions.begin(), positions.end());
  if (!(*hi > *lo)) return std::nullopt;
  distribution image(*lo, *hi, n);
  distribution2 weights(0.0, n, n);
  for (int j = 0; j <= n; ++j) weights.SetBinValue(j, intensity.GetValue(j));
  std::vector<double> grid(positions.size());
  for (int j = 0; j <= n; ++j) grid[static_cast<std::size_t>(j)] = image.GetBinX(j);
  CarryContent(weights, positions, grid);
  for (int j = 0; j <= n; ++j) image.SetValue(j, weights.GetValue(j));
  image.ResetStatistics();
  return image;
}

// Step 4d: the component set through the governing block's own matrix. The position widths of
// a point are those of its momentum widths: carried by the magnification and widened by the
// block's own dispersion of the momentum widths as they are here. (Widened by the cumulative
// dispersion here less the magnified one at the optics before, which is the same where the
// momentum stays, the widths that a degrader between gives the ions came out narrower by the
// momentum lost in it: 0.30 instead of 0.45 mm per MeV/c behind the example's second dipole with
// 2000 micron in its wedge, which left their momenta 1.5 times wider behind its slits.) Returns
// the image of the points where the map turns their positions back.
std::optional<distribution> CarrySetThroughOptics(const PlaneOptics& po, int plane,
                                                  const BLOCK_Kicker* kicker, const BLOCK* block) {
  distrFour& set = TargetComponentSet(kFirstTargetSet);
  set.SelectComponent(kFourMomentum, false);
  const int n = set.GetLastIndex();
  const int own = kFourX + plane;
  const int other = kFourX + OtherPlane(plane);
  const int ownAngle = kFourAngleX + plane;
  const int otherAngle = kFourAngleX + OtherPlane(plane);
  const int low = plane == kPlaneX ? kFourXLow : kFourYLow;
  const int high = plane == kPlaneX ? kFourXHigh : kFourYHigh;
  const double pRef = PlaneReferenceMomentum[plane];
  const double widthGain = std::fabs(po.m) > kTinyOptics ? po.m : 0.0;  // the floor: none
  std::vector<double> positions(static_cast<std::size_t>(n) + 1);
  for (int j = 0; j <= n; ++j) {
    const double P = set.Component(kFourMomentum).GetX(j);
    set.Component(low).SetBinValue(
        j, set.Component(low).GetValue(j) * po.ratio +
               widthGain * set.Component(kFourMomentumHigh).GetValue(j));
    set.Component(high).SetBinValue(
        j, set.Component(high).GetValue(j) * po.ratio +
               widthGain * set.Component(kFourMomentumLow).GetValue(j));
    double x = (P - pRef) * po.m + po.W * set.Component(own).GetValue(j) +
               po.v * set.Component(ownAngle).GetValue(j) +
               po.Eo * set.Component(other).GetValue(j) +
               po.Fo * set.Component(otherAngle).GetValue(j);
    if (kicker != nullptr) x += kicker->fragmentDeflection.slope * P + kicker->fragmentDeflection.offset;
    positions[static_cast<std::size_t>(j)] = x;
  }
  std::vector<double> monotonic(positions.size());
  const int direction =
      RemapAbscissae(set.Component(kFourIntensity), positions.data(), monotonic.data(), false);
  std::optional<distribution> image;
  if (direction == 0) image = ImageOverFold(set.Component(kFourIntensity), positions);
  for (int j = 0; j <= n; ++j) set.Component(own).SetBinValue(j, monotonic[static_cast<std::size_t>(j)]);
  DumpBlockDistribution(set.Component(own), "axis_X -> thisP", block, "", plane);
  return image;
}

// Step 4k: the slit cuts the momentum-correlated positions: the set keeps the points in the
// overlap lo..hi of their spectrum and of the slit's gate function (the position must be the
// set's abscissa), and its momenta are refitted when they no longer serve as abscissa.
void CutMomentumPositions(int plane, double lo, double hi) {
  distrFour& set = TargetComponentSet(kFirstTargetSet);
  set.Component(kFourX + plane).SetRange(lo, hi);
  set.ClearFourierReady();
  set.RegularGrid();
  const int n = set.GetLastIndex();
  distribution2& momentum = set.Component(kFourMomentum);
  std::vector<double> momenta(momentum.GetBins(), momentum.GetBins() + n + 1);
  int direction = distribution2::DirectionOfX(momenta.data(), n + 1);
  if (RelativeSpread(set.Component(kFourX + plane).GetBins(), momenta.data(), n) < kFlatMomenta) {
    direction = -2;
  }
  if (direction == 0 || direction == -2) {
    std::vector<double> remapped(momenta.size());
    RemapAbscissae(set.Component(kFourIntensity), momenta.data(), remapped.data(),
                   direction == -2);
    for (int j = 0; j <= n; ++j) momentum.SetBinValue(j, remapped[static_cast<std::size_t>(j)]);
  }
  set.MomentumToEnergy(true);
}

// A slit behind a map that keeps the positions: the spectrum holds no position beyond the reach
// of the slit's window (its soft edges included), so a slit as wide, or narrower, cut it before.
bool HeldInWindow(const distribution& spectrum, const distribution& window) {
  double lo = 0.0;
  double hi = 0.0;
  ContentRange(spectrum, lo, hi);
  const double tolerance = 1e-9 * (window.GetXHigh() - window.GetXLow());
  return lo >= window.GetXLow() - tolerance && hi <= window.GetXHigh() + tolerance;
}

}  // namespace

double ComputeBlockPositionAndSlits(BLOCK* block, Ccalc& nucleus) {
  distrFour& set = TargetComponentSet(kFirstTargetSet);
  set.SelectComponent(kFourMomentum, false);
  BLOCK* previous = PrevActiveBlock(block);
  PositionChangedMomentum = false;
  if (previous != nullptr) CopyFromPrevious(block, previous);
  if (!TransportAlive) return 0.0;
  if (previous == nullptr) return block->Transmission();

  BLOCK_Optic* O = AsOptic(block->HasOptics() ? block : FindOpticalBlockBack(block));
  BLOCK_Optic* Q = AsOptic(FindOpticalBlockBack(previous));
  SetReferenceMomenta(block, previous, nucleus);

  if (auto* buncher = dynamic_cast<BLOCK_Buncher*>(block)) {
    if (ApplyBuncherKick(*buncher, nucleus)) PositionChangedMomentum = true;
  }

  const bool soft = GetDistributionDefaults().cutEdgeEffect;
  for (int plane = 0; plane < 2; ++plane) {
    BLOCK_Component& component = block->GetComponent(plane);
    const s_slit_one& slit = component.slit;
    const bool slitInUse = slit.GetUse();
    if (!block->HasOptics() && !slitInUse) continue;

    const PlaneOptics po = OpticsOfPlane(block, O, Q, plane, nucleus);
    const int other = OtherPlane(plane);
    distribution& ownS = TargetSource(plane, kSourcePosition);
    distribution& ownA = TargetSource(plane, kSourceAngle);
    distribution& otherS = TargetSource(other, kSourcePosition);
    distribution& otherA = TargetSource(other, kSourceAngle);
    distribution objectX = ScaledCopy(ownS, po.source[0]);
    distribution objectA = ScaledCopy(ownA, po.source[1]);
    distribution objectXi = ScaledCopy(otherS, po.source[2]);
    distribution objectAi = ScaledCopy(otherA, po.source[3]);
    DumpBlockDistribution(objectX, "After_objectX", block, "", plane);
    DumpBlockDistribution(objectA, "objectA", block, "", plane);
    DumpBlockDistribution(objectXi, "objectX_i", block, "", plane);
    DumpBlockDistribution(objectAi, "objectA_i", block, "", plane);

    // Step 4c: the kicker deflects in its own plane only.
    auto* kicker = dynamic_cast<BLOCK_Kicker*>(block);
    if (kicker != nullptr && (kicker->XYdirection != 0 ? kPlaneY : kPlaneX) != plane) kicker = nullptr;
    if (kicker != nullptr && !FitKickerDeflection(*kicker, nucleus)) kicker = nullptr;

    std::optional<distribution> folded;
    if (block->HasOptics()) folded = CarrySetThroughOptics(po, plane, kicker, block);
    set.SelectComponent(kFourX + plane, false);
    // The points' ions per millimetre (or their image over a fold): a map that draws their
    // positions together (the images of the momenta behind a wedge's slope) puts more of them
    // on each millimetre there. (Taken at their weights, the images behind the example's wedge
    // sloped at 2 mrad lay 1.1 to 1.5 mm off at its second dipole, and of 40P and 43Cl its
    // slits passed a sixth too few.)
    distribution momentX = folded ? *folded : UniformCopyOf(set.IntensityPerUnit());
    momentX.NormalizeToMax(false);
    DumpBlockDistribution(momentX, "moment(X)", block, "", plane);
    UpdateBlockWidthMeans(block);
    set.SelectComponent(kFourMomentum, false);

    // Step 4f: the momentum-width term, widened by the gas or the kicker.
    double extra = 0.0;
    auto* gfs = dynamic_cast<BLOCK_GFS*>(block);
    if (gfs != nullptr && po.f > kTinyOptics) {
      extra = gfs->ChargeExchangeSpread(plane);
    } else if (kicker != nullptr) {
      extra = kicker->fragmentDeflection.width;
    }
    double sUp = std::max(std::fabs(component.meanValues.first), kWidthFloor);
    double sLow = std::max(std::fabs(component.meanValues.second), kWidthFloor);
    if (extra > 0) {
      sUp = std::hypot(sUp, extra);
      sLow = std::hypot(sLow, extra);
    }
    const double sMean = (sUp + sLow) / 2;
    // Centred on its mean, not its peak: a point's position is the mean of its ions, as its
    // momentum behind a layer is that of the mean energy loss. (Peaked at 0, the term behind the
    // example's degrader, whose straggling leaves a lower momentum width twice the upper, put
    // the image of every point 0.8 mm towards the low momenta at the second dipole.)
    const double meanOfPeakedTerm = std::sqrt(2 / M_PI) * (sUp - sLow);  // [mm]
    distribution psigma(0.0, 1.0, -1, "mm", "Psigma");
    psigma.SetAsymmetricGaussian(-4 * sLow, 4 * sUp, -meanOfPeakedTerm, sLow, sUp, false);
    DumpBlockDistribution(psigma, "Psigma", block, "", plane);

    distribution gate(0.0, 1.0, -1, "mm", "gate");
    if (slitInUse) {
      gate.SetSoftRectangle(2 * slit.GetHalfWidth(), slit.GetCentre(), soft);
      DumpBlockDistribution(gate, "gate", block, "", plane);
    }

    distribution* contributions[kContributionCount] = {
        ContentOrNull(objectX), ContentOrNull(objectA), ContentOrNull(objectXi),
        ContentOrNull(objectAi), &psigma, ContentOrNull(momentX)};
    // Step 4h: between two matter blocks, and behind a map that leaves the plane's positions
    // as they are, the spectrum keeps the previous block's copy: rebuilt from the sources it
    // would lose the shape the slits before gave it, and the same slits would cut again.
    const bool positionsKept =
        (previous->IsMatter() && block->IsMatter()) || (OwnMapKeepsPositions(po) && kicker == nullptr);
    if (!positionsKept) {
      component.ou_S->Convolve(kContributionCount, contributions, 2, false, kTrimMode);
      DumpBlockDistribution(*component.ou_S, "RESULT mm", block, "", plane);
    }

    distribution cutX(objectX);
    distribution cutA(objectA);
    distribution cutXi(objectXi);
    distribution cutAi(objectAi);
    bool angleCut = false;
    if (slitInUse && positionsKept && HeldInWindow(*component.ou_S, gate)) {
      // The ions the slits before let through all pass again: nothing is cut twice.
      component.spaceFactor = 1.0;
      component.oc_S->Assign(*component.ou_S);
    } else if (slitInUse) {
      // Step 4i: the slit transmission and the spectrum behind the slit.
      component.spaceFactor =
          component.ou_S->FractionBetween(slit.GetLeft(), slit.GetRight(), false, false);
      if (!(component.spaceFactor > 0)) {
        component.spaceFactor = 0.0;
        return 0.0;
      }
      distribution cut(gate);
      ResampleOntoOverlap(cut, *component.ou_S, 2);
      MultiplyPointwise(cut, *component.ou_S, 3);
      cut.NormalizeToMax(false);
      component.oc_S->Assign(cut);
      DumpBlockDistribution(cut, "cutted mm", block, "", plane);

      // Step 4j: the cut carried back onto the sources and the momentum width.
      distribution reflected(gate);
      ReflectAboutZero(reflected);
      const double width = 2 * slit.GetHalfWidth();
      bool changed = false;
      changed |= CutGateOnSourceDistribution(kContributionCount, contributions, reflected,
                                             &ownS, &cutX, kObjectX, po.source[0], block, "X",
                                             plane);
      angleCut = CutGateOnSourceDistribution(kContributionCount, contributions,
                                             reflected, &ownA, &cutA, kObjectA, po.source[1],
                                             block, "A", plane);
      changed |= angleCut;
      changed |= CutGateOnSourceDistribution(kContributionCount, contributions, reflected,
                                             &otherS, &cutXi, kObjectXi, po.source[2], block,
                                             "Xi", plane);
      changed |= CutGateOnSourceDistribution(kContributionCount, contributions, reflected,
                                             &otherA, &cutAi, kObjectAi, po.source[3], block,
                                             "Ai", plane);
      const bool widthCut =
          CutGateOnSourceDistribution(kContributionCount, contributions, reflected,
                                      nullptr, nullptr, kMomentumWidth, 1.0, block, "dPX", plane);
      if (changed) PositionChangedMomentum = true;

      // Step 4k: the momentum-correlated positions.
      distribution* withGate[kContributionCount] = {contributions[0], contributions[1],
                                                    contributions[2], contributions[3], &psigma,
                                                    &reflected};
      distribution gc(momentX);
      gc.Convolve(kContributionCount, withGate, 2, false, kTrimMode);
      DumpBlockDistribution(gc, "gate_conv", block, "", plane);
      ReflectAboutZero(gc);
      DumpBlockDistribution(gc, "gate_convI", block, "", plane);
      // The slit takes ions of the points wherever it takes more than a negligible share of
      // them, also within the flattened top below. (Cut only where the points reached beyond
      // that top, the points behind the example's second dipole kept their momenta whole, 5 %
      // wider than the Monte Carlo's, though the slit took 8 % of them.)
      const bool pointsCut = GateShapes(gc, momentX);
      double lo = 0.0;
      double hi = 0.0;
      FlattenGateTop(gc, width, lo, hi);
      DumpBlockDistribution(gc, "gate_conv_rect", block, "", plane);
      double mLo = 0.0;
      double mHi = 0.0;
      ContentRange(momentX, mLo, mHi);
      const bool positionsCut = mLo < lo || mHi > hi;
      // Where the map folds the images of the momenta onto each other, the points' positions no
      // longer order them: regridded over those, the points lost their momenta (behind a 124Xe
      // line's wedge at 2.5 mrad the low momenta of 107In that pass the second dipole's slits
      // went into one point, the spread behind them 0.85 of a first-order calculation's, the
      // mean 0.36 of it high). The cut of each point's ions below takes what the slit takes.
      if (positionsCut && !folded) {
        set.SelectComponent(kFourX + plane, false);
        CutMomentumPositions(plane, std::max(momentX.GetXLow(), gc.GetXLow()),
                             std::min(momentX.GetXHigh(), gc.GetXHigh()));
      }
      if (positionsCut || pointsCut || (widthCut && sMean > kSmallestMomentumWidth)) {
        // Each point keeps the ions that pass: the gate folded with the image of the sources
        // alone, the point's own momentum widths spreading it over the positions.
        distribution* sourcesWithGate[5] = {contributions[0], contributions[1], contributions[2],
                                            contributions[3], &reflected};
        distribution pass(momentX);
        pass.Convolve(5, sourcesWithGate, 2, false, kTrimMode);
        ReflectAboutZero(pass);
        DumpBlockDistribution(pass, "gate_pass", block, "", plane);
        CutPointSpreadsAtSlit(pass, plane);
        UpdateBlockWidthMeans(block);
        DumpBlockDistribution(set.Component(kFourIntensity), "thisP-align", block, "", plane);
        PositionChangedMomentum = true;
      }
    } else {
      component.oc_S->Assign(*component.ou_S);
    }

    // Step 4l: the r.m.s. width of the image of the sources.
    distribution* sources[4] = {ContentOrNull(cutX), ContentOrNull(cutA), ContentOrNull(cutXi),
                                ContentOrNull(cutAi)};
    if (std::any_of(sources, sources + 4, [](const distribution* d) { return d != nullptr; })) {
      distribution image(0.0, 1.0, -1);
      image.Convolve(4, sources, 2, false, kTrimMode);
      component.spread[0] = image.GetSigma();
    } else {
      component.spread[0] = 0.0;
    }

    // Step 4m: an angle cut at the slit also cuts the reaction kinematics.
    if (angleCut && !CheckKinematicsAfterSlitCut(block, previous, nucleus, plane)) return 0.0;
  }
  return block->Transmission();
}
