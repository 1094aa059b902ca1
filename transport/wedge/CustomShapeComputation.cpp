/*
 * Builds a degrader thickness profile, by a search at each grid point or from a polynomial, and
 * works out the beam figures that belong to it. The search and the recomputation both open a Pass,
 * which remembers the wedge's state, and let StartPass measure the central axis as the reference.
 * They then visit the points outward from the centre, because a point may lean on its inner
 * neighbours. The points become curves, and a newly built shape is also bent as a foil. Curves and
 * shape are gathered in locals and handed over after the last point, so Esc during the loop
 * discards them.
 */
#include "transport/wedge/CustomShapeComputation.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "distributions/distribution.h"
#include "numerics/Interpolation.h"
#include "numerics/PolynomialFit.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/FormatText.h"
#include "physics/Polynomial.h"
#include "platform/win/Progress.h"
#include "separator/CurvedProfile.h"
#include "separator/WedgeEditCompanion.h"
#include "transport/wedge/ProfileDesign.h"
#include "transport/wedge/WedgeAngles.h"
#include "transport/wedge/WedgeStateGuard.h"

namespace {

// Marks a figure that was not computed. The plots leave out points with this value, and the
// formula angles of the record use it for "no angle".
constexpr double kUnknown = -777.0;
constexpr double kStartAngle = 0.1;  // [mrad], without a formula angle
constexpr const char* kAttention = "\"ORSO++\" -  Attention!";

// The seven values of one point: the thickness and the fragment's figures at the setting block.
struct PointValues {
  double T = 0.0;  // [mm]
  DistributionFigures position;
  DistributionFigures energy;
};

constexpr DistributionFigures kUnknownFigures{kUnknown, kUnknown, kUnknown};

PointValues PointOf(double T, const SettingBlockBeam& beam) { return {T, beam.position, beam.energy}; }

// The slit at each point: a quarter of the grid step and less on coarse grids, so that the
// points see separate parts of the beam.
double SlitWidthOf(const distribution& grid) {
  // A last index of 64 or more gives half a grid step, 32 to 63 a quarter and less than 32 an
  // eighth. For example, a step of 2 mm with last index 40 gives a slit of 0.5 mm.
  const int n = grid.GetLastIndex();
  const int k = n >= 64 ? 2 : (n >= 32 ? 4 : 8);
  return std::fabs(grid.GetBinWidth()) / k;
}

// The wedge's slit in its plane becomes a narrow opening of the slit width that can move over
// the whole grid; it starts on the axis.
void OpenMovingSlit(s_slit_one& slit, const distribution& grid, double width) {
  // The limits reach one slit width past both ends of the grid. An opening centred on an end point
  // sticks out by only half a width, so it still lies within them.
  const double low = std::min(grid.GetXMin(), grid.GetXmax()) - width;
  const double high = std::max(grid.GetXMin(), grid.GetXmax()) + width;
  slit.TurnOn();
  slit.SetSymmetric(false, kEdgeExchange);
  slit.SetLowerLimit(low, kEdgeExchange);
  slit.SetUpperLimit(high, kEdgeExchange);
  slit.SetWidth(width);
  slit.SetCentre(0.0);
}

std::unique_ptr<distribution> CurveOn(const distribution& grid, double value) {
  auto d = std::make_unique<distribution>(grid.GetXMin(), grid.GetXmax(), grid.GetLastIndex());
  for (int i = 0; i <= grid.GetLastIndex(); ++i) d->SetBinValue(i, value);
  return d;
}

// The figures start as unknown while thickness, slope and angle start at 0. All nine curves share
// the grid's range and last index, so one index means the same position in each of them.
CustomShapeCurves CurvesOn(const distribution& grid) {
  CustomShapeCurves c;
  c.positionMean = CurveOn(grid, kUnknown);
  c.positionPeak = CurveOn(grid, kUnknown);
  c.positionSigma = CurveOn(grid, kUnknown);
  c.energyMean = CurveOn(grid, kUnknown);
  c.energyPeak = CurveOn(grid, kUnknown);
  c.energySigma = CurveOn(grid, kUnknown);
  c.thickness = CurveOn(grid, 0.0);
  c.thicknessSlope = CurveOn(grid, 0.0);
  c.angle = CurveOn(grid, 0.0);
  return c;
}

// Point i goes to bin i, so the vector must hold one entry for each bin of the curves, in grid
// order and not in the order of the visits.
void StorePoints(CustomShapeCurves& c, const std::vector<PointValues>& points) {
  for (int i = 0; i < static_cast<int>(points.size()); ++i) {
    const PointValues& v = points[static_cast<std::size_t>(i)];
    c.thickness->SetBinValue(i, v.T);
    c.positionMean->SetBinValue(i, v.position.mean);
    c.positionPeak->SetBinValue(i, v.position.peak);
    c.positionSigma->SetBinValue(i, v.position.sigma);
    c.energyMean->SetBinValue(i, v.energy.mean);
    c.energyPeak->SetBinValue(i, v.energy.peak);
    c.energySigma->SetBinValue(i, v.energy.sigma);
  }
}

// A point that cannot be searched continues the line of the two points before it on its side
// of the centre k0; next to the centre it keeps the thickness T and has no figures.
PointValues Extrapolated(const std::vector<PointValues>& points, const distribution& grid, int i, int k0, double T) {
  // a is the neighbour on the centre's side and b the one beyond it. With k0 = 5, point 3 uses 4
  // and 5, and point 6 uses 5 and 4. Both must be filled already, which the order of PointOrder
  // ensures.
  const int a = i < k0 ? i + 1 : i - 1;
  const int b = i < k0 ? i + 2 : i - 2;
  // For k0 - 1 the second neighbour would be k0 + 1, which is not visited until the left side is
  // done. The bounds test on b covers a centre at the edge of the grid.
  if (i == k0 || i == k0 - 1 || b < 0 || b > grid.GetLastIndex()) return {T, {}, {}};
  const PointValues& va = points[static_cast<std::size_t>(a)];
  const PointValues& vb = points[static_cast<std::size_t>(b)];
  const double xa = grid.GetBinX(a);
  const double xb = grid.GetBinX(b);
  const double x = grid.GetBinX(i);
  const auto line = [&](double ya, double yb) { return InterpolateLinear(xa, ya, xb, yb, x); };
  const auto figures = [&](const DistributionFigures& fa, const DistributionFigures& fb) {
    return DistributionFigures{line(fa.mean, fb.mean), line(fa.peak, fb.peak), line(fa.sigma, fb.sigma)};
  };
  return {line(va.T, vb.T), figures(va.position, vb.position), figures(va.energy, vb.energy)};
}

// The points from the centre k0 down to the left end, then from k0 + 1 up to the right end.
std::vector<int> PointOrder(int k0, int n) {
  // For k0 = 2 and n = 4 the order is 2, 1, 0, 3, 4. By the time k0 + 1 comes, the centre and the
  // whole left side are filled, so it can be extrapolated from k0 and k0 - 1.
  std::vector<int> order;
  for (int i = k0; i >= 0; --i) order.push_back(i);
  for (int i = k0 + 1; i <= n; ++i) order.push_back(i);
  return order;
}

// Step 1 of finishing a shape: e = 1000 T; the smallest thickness (at least 0.001 micron); the
// shape's e(x) when asked (negative values as 0). True when a thickness was negative.
bool TakeThickness(const distribution& T, distribution* e, double& e0min) {
  // Thicknesses of 0.02, -0.005 and 0.01 mm give e = 20, 0 and 10 micron, e0min = 0.001 and a
  // result of true. The floor keeps e0min above 0, which BendFoil needs because it divides by it.
  // T itself keeps its negative values.
  bool negative = false;
  e0min = 1e10;
  for (int i = 0; i <= T.GetLastIndex(); ++i) {
    const double micron = T.GetValue(i) * 1000;
    if (micron < 0) negative = true;
    e0min = std::max(std::min(e0min, micron), 0.001);
    if (e != nullptr) e->SetBinValue(i, std::max(micron, 0.0));
  }
  return negative;
}

// Step 2: the thickness slope per grid step and the angle of the surface [mrad].
void ComputeSlopes(CustomShapeCurves& c) {
  const distribution& T = *c.thickness;
  const int n = T.GetLastIndex();
  // Inner points take half the difference of their two neighbours, end points the one-sided
  // difference. With T = 1.0, 1.1, 1.3 mm and a step of 2 mm, the middle slope is 0.15 mm per step
  // and its angle atan(0.075) * 1000 = 74.9 mrad.
  for (int i = 0; i <= n; ++i) {
    double slope = 0.0;
    // A grid of one point has no neighbour to subtract, so it counts as flat.
    if (n == 0) {
      slope = 0.0;
    } else if (i == 0) {
      slope = T.GetValue(1) - T.GetValue(0);
    } else if (i == n) {
      slope = T.GetValue(n) - T.GetValue(n - 1);
    } else {
      slope = (T.GetValue(i + 1) - T.GetValue(i - 1)) / 2;
    }
    c.thicknessSlope->SetBinValue(i, slope);
    c.angle->SetBinValue(i, std::atan(slope / T.GetBinWidth()) * 1000);
  }
}

// Steps 3 and 4: the bent foil, lowered so that its lowest point is at height 0; returns the
// height at the far end before lowering.
double BendCustomShape(CurvedProfileBase& shape, double e0min) {
  const double far = BendFoil(shape, e0min);
  distribution& h = *shape.GetHeight();
  const double lowest = h.GetMinValue();
  if (lowest != 0) h.AddConstant(-lowest);
  return far;
}

}  // namespace

// What one run over the points needs for its duration. It must exist before StartPass touches the
// wedge, since the guard has to record the state to go back to. Its end, by an early return as
// well, puts the wedge back; the guard is destroyed before the progress window because it is
// declared after it.
struct CustomShapeComputation::Pass {
  Pass(BLOCK_Wedge& wedge, const char* title) : progress(title), guard(wedge) {
    guard.KeepMaterial();
    guard.KeepSlit(wedge.GetDirection());
  }
  win::Progress progress;
  WedgeStateGuard guard;
  // Filled by StartPass. A recomputation without statistics copies these figures to each point
  // instead of transporting the beam again.
  SettingBlockBeam central;
  double slitWidth = 0.0;
};

// The record and the probe are held by reference and must outlive this object.
CustomShapeComputation::CustomShapeComputation(BLOCK_Wedge_Dlg& record, SettingFragmentProbe& probe,
                                               win::HWND owner)
    : record_(record), probe_(probe), owner_(owner) {}

CustomShapeComputation::~CustomShapeComputation() = default;

void CustomShapeComputation::ClearCurves() { curves_ = {}; }

double CustomShapeComputation::AngleAtCentre() const {
  return curves_.angle ? curves_.angle->ValueAtX(0.0, 1) : kUnknown;
}

void CustomShapeComputation::ReportNegativeShape() const {
  win::MessageBox(owner_, "The shape has been changed! \ndue to negative thickness", kAttention,
                  win::MB_OK | win::MB_ICONSTOP);
}

// Expects the guard of the pass to be in place, because it overwrites shape kind, slope angle,
// slit and thickness. A homogeneous wedge without slope has one thickness across the slit, so a
// thickness set later is the one the beam meets. The reference values change only when the central
// beam gets through; otherwise they keep those of an earlier pass.
bool CustomShapeComputation::StartPass(Pass& pass, const distribution& grid, double wedgeThickness) {
  BLOCK_Wedge& wedge = *record_.GetWedge();
  wedge.SetShapeKind(kWedgeHomogeneous);
  wedge.SetSlopeAngle(0.0);
  pass.slitWidth = SlitWidthOf(grid);
  OpenMovingSlit(wedge.GetComponent(wedge.GetDirection()).slit, grid, pass.slitWidth);
  wedge.SetThicknessInUnit(wedgeThickness, kMicronAlongBeam);
  pass.central = probe_.Transport(record_.settingBlock, wedge.GetDirection());
  if (!pass.central.transmitted) {
    win::MessageBox(owner_, "Transmission at the central axis\nequal to zero!\n\nCheck settings", kAttention,
                    win::MB_OK | win::MB_ICONSTOP);
    return false;
  }
  referencePosition_ = pass.central.position.mean;
  referenceEnergy_ = pass.central.energy.mean;
  return true;
}

ShapeOutcome CustomShapeComputation::ComputeShape(CurvedProfileBase& work, int mode, double X0, double L,
                                                  double wedgeThickness) {
  // This run is still alive when a negative shape leads on to RecomputeAlongShape, which makes a
  // second one. If that nested run were refused, the result here would be kStopped.
  const CalculationRun run;
  if (run.Refused()) return ShapeOutcome::kStopped;
  BLOCK_Wedge& wedge = *record_.GetWedge();
  const int plane = wedge.GetDirection();
  if (mode == kShapeAchromatic && !HasDispersionToSettingBlock(record_)) {
    // Every thickness gives the same image there: a search would only follow rounding.
    win::MessageBox(owner_,
                    "No dispersion between the wedge and the setting block: the image there\n"
                    "does not depend on the momentum whatever the shape.\n\n"
                    "Choose a setting block behind the next dipole for an achromatic shape.",
                    "Achromatic shape not calculated", win::MB_OK | win::MB_ICONINFORMATION);
    return ShapeOutcome::kNoDispersion;
  }
  // The search fills a copy, and work receives it after the last point.
  CurvedProfileBase shape(work);
  PrepareProfileGrid(shape, X0, L);
  // The grid is the thickness distribution of the shape itself. During the search only its
  // positions are read; its values are overwritten afterwards by TakeThickness.
  const distribution& grid = *shape.GetThicknessDistribution();
  const int n = grid.GetLastIndex();
  CustomShapeCurves curves = CurvesOn(grid);
  bool negative = false;
  {
    Pass pass(wedge, "Custom shape calculation");
    if (!StartPass(pass, grid, wedgeThickness)) return ShapeOutcome::kNoCentralTransmission;
    s_slit_one& slit = wedge.GetComponent(plane).slit;
    const bool achromatic = mode == kShapeAchromatic;
    const double reference = achromatic ? referencePosition_ : referenceEnergy_;
    // Read after StartPass, which has just set the central thickness in micron; this is the same
    // thickness in mm and the start of the search on both sides.
    const double T0 = wedge.GetThicknessInUnit(kMillimetreAlongBeam);
    double a = achromatic ? record_.achromaticFormulaAngle : record_.monochromaticFormulaAngle;
    // The angle only scales the search step dT below. With 5 mrad and a 0.5 mm slit, 2 *
    // tan(0.005) * 0.5 gives 0.005 mm. The other two terms of the maximum keep dT above 0 for a
    // zero angle, where the three trial thicknesses would otherwise coincide.
    if (a == kUnknown) a = kStartAngle;
    // The thickness step of the search: what the formula's wedge adds over two slit widths.
    const double dT = std::max({std::fabs(2 * std::tan(a / 1000) * pass.slitWidth),
                                1e-4 * wedge.GetThicknessInUnit(kGCm2AlongBeam), 1e-10});

    // Three thicknesses around T; the one of zero deviation from the central axis by the
    // parabola through them, and the figures there likewise.
    const auto search = [&](double T) -> std::optional<PointValues> {
      std::array<PointValues, 3> tried;
      std::array<double, 3> deviation{};
      for (int j = 0; j < 3; ++j) {
        const double t = T + (j - 1) * dT;
        wedge.SetThicknessInUnit(t, kMillimetreAlongBeam);
        const SettingBlockBeam beam = probe_.Transport(record_.settingBlock, plane);
        // The parabola needs all three trials, so one lost beam gives up the point and the caller
        // extrapolates it.
        if (!beam.transmitted) return std::nullopt;
        tried[static_cast<std::size_t>(j)] = PointOf(t, beam);
        deviation[static_cast<std::size_t>(j)] = (achromatic ? beam.position.mean : beam.energy.mean) - reference;
      }
      PointValues found;
      // The interpolation is inverted: deviation is the abscissa and thickness the value, read at
      // deviation 0. Deviations of -1, 1 and 3 at 1.0, 1.1 and 1.2 mm give 1.05 mm. There is no
      // second round, so T has to start close to the solution.
      found.T = InterpolateThreePoints(deviation[0], tried[0].T, deviation[1], tried[1].T, deviation[2], tried[2].T, 0.0);
      // Here thickness is the abscissa again, and each figure is read off at the thickness just
      // found, without another transport.
      const auto at = [&](auto value) {
        return InterpolateThreePoints(tried[0].T, value(tried[0]), tried[1].T, value(tried[1]), tried[2].T,
                                      value(tried[2]), found.T);
      };
      found.position = {at([](const PointValues& v) { return v.position.mean; }),
                        at([](const PointValues& v) { return v.position.peak; }),
                        at([](const PointValues& v) { return v.position.sigma; })};
      found.energy = {at([](const PointValues& v) { return v.energy.mean; }),
                      at([](const PointValues& v) { return v.energy.peak; }),
                      at([](const PointValues& v) { return v.energy.sigma; })};
      return found;
    };

    const int k0 = grid.NearestIndex(0.0);
    std::vector<PointValues> points(static_cast<std::size_t>(n) + 1);
    double T = T0;
    int done = 0;
    // T carries the thickness of one point to the next as its starting value, so the search
    // follows the profile outward in small steps.
    for (const int i : PointOrder(k0, n)) {
      if (i == k0 + 1) T = T0;  // the right side starts again from the centre
      if (CheckEscapeKey()) return ShapeOutcome::kStopped;
      pass.progress.SetPercent(done++ * 100 / (n + 1));
      const double x = grid.GetBinX(i);
      std::optional<PointValues> found;
      // Points outside the record's bounds are not transported at all; they are continued from
      // their inner neighbours like points whose search failed.
      if (x >= record_.GetLowerBound() && x <= record_.GetUpperBound()) {
        slit.SetCentre(x);
        found = search(T);
      }
      points[static_cast<std::size_t>(i)] = found ? *found : Extrapolated(points, grid, i, k0, T);
      // An extrapolated thickness is carried on too, so a later point that can be searched starts
      // from the continued line.
      T = points[static_cast<std::size_t>(i)].T;
    }
    StorePoints(curves, points);
    // This has to come before the bending, which reads the e(x) and the e0min_ written here. The
    // slopes are taken from the curve in mm, where negative values are still present.
    negative = TakeThickness(*curves.thickness, shape.GetThicknessDistribution(), e0min_);
    ComputeSlopes(curves);
    hMax_ = BendCustomShape(shape, e0min_);
  }  // the wedge as it was
  // The pass has ended by now and the wedge is back in its former state. The recomputation below
  // therefore opens its own pass on that state and not on the last point of the search.
  curves_ = std::move(curves);
  statisticsSkipped_ = false;
  work.Assign(shape);
  if (!negative) return ShapeOutcome::kBuilt;
  ReportNegativeShape();
  // The shape now holds 0 where the thickness was negative, so this run finds no negative value
  // and does not report a second time. It replaces the curves of the uncorrected shape with those
  // of the corrected one.
  const ShapeOutcome recomputed = RecomputeAlongShape(work, true, wedgeThickness);
  return recomputed == ShapeOutcome::kBuilt ? ShapeOutcome::kCorrected : recomputed;
}

ShapeOutcome CustomShapeComputation::RecomputeAlongShape(CurvedProfileBase& work, bool doStatistics,
                                                         double wedgeThickness) {
  const CalculationRun run;
  if (run.Refused()) return ShapeOutcome::kStopped;
  BLOCK_Wedge& wedge = *record_.GetWedge();
  const int plane = wedge.GetDirection();
  const distribution& e = *work.GetThicknessDistribution();
  const int n = e.GetLastIndex();
  CustomShapeCurves curves = CurvesOn(e);
  bool reached = false;
  bool negative = false;
  double e0min = 0.0;
  {
    Pass pass(wedge, "Custom shape REcalculation");
    // Without central transmission the loop still runs: thickness, slope and angle are filled from
    // the profile, while the figures stay unknown.
    reached = StartPass(pass, e, wedgeThickness);
    s_slit_one& slit = wedge.GetComponent(plane).slit;
    const int k0 = e.NearestIndex(0.0);
    std::vector<PointValues> points(static_cast<std::size_t>(n) + 1);
    int done = 0;
    for (const int i : PointOrder(k0, n)) {
      if (CheckEscapeKey()) return ShapeOutcome::kStopped;
      pass.progress.SetPercent(done++ * 100 / (n + 1));
      const double x = e.GetBinX(i);
      // The profile holds micron and the point mm. The figures stay at -777 unless one of the
      // branches below replaces them.
      PointValues v{e.GetValue(i) / 1000, kUnknownFigures, kUnknownFigures};
      if (reached && !doStatistics) {
        v.position = pass.central.position;
        v.energy = pass.central.energy;
      } else if (reached && (x < record_.GetLowerBound() || x > record_.GetUpperBound())) {
        // Only the figures are taken from the continued line; the thickness remains that of the
        // given profile.
        const PointValues line = Extrapolated(points, e, i, k0, v.T);
        v.position = line.position;
        v.energy = line.energy;
      } else if (reached && v.T >= 0) {
        slit.SetCentre(x);
        wedge.SetThicknessInUnit(v.T, kMillimetreAlongBeam);
        const SettingBlockBeam beam = probe_.Transport(record_.settingBlock, plane);
        if (beam.transmitted) v = PointOf(v.T, beam);
      }
      points[static_cast<std::size_t>(i)] = v;
    }
    StorePoints(curves, points);
    // The null pointer leaves the profile unwritten, since work is only read here. The smallest
    // thickness goes to a local first and reaches the member together with the curves.
    negative = TakeThickness(*curves.thickness, nullptr, e0min);
    ComputeSlopes(curves);
  }  // the wedge as it was
  curves_ = std::move(curves);
  e0min_ = e0min;
  statisticsSkipped_ = !doStatistics;
  if (negative) ReportNegativeShape();
  return reached ? ShapeOutcome::kBuilt : ShapeOutcome::kNoCentralTransmission;
}

// No beam is transported and the result curves are not touched, so they describe the former shape
// until RecomputeAlongShape is called. The polynomial is evaluated in mm on a scratch grid: with
// a0 = 1 and a1 = 0.01, x = -20 gives 0.8 mm, stored as 800 micron.
bool CustomShapeComputation::ComputePolynomialShape(CurvedProfileBase& work, const ShapePolynomial& polynomial,
                                                    double X0, double L) {
  CurvedProfileBase shape(work);
  PrepareProfileGrid(shape, X0, L);
  distribution& e = *shape.GetThicknessDistribution();
  distribution T(e.GetXMin(), e.GetXmax(), e.GetLastIndex());
  for (int i = 0; i <= T.GetLastIndex(); ++i)
    T.SetBinValue(i, EvalPolynomial(polynomial.order, T.GetBinX(i), polynomial.coefficients.data()));
  const bool negative = TakeThickness(T, &e, e0min_);
  hMax_ = BendCustomShape(shape, e0min_);
  work.Assign(shape);
  if (negative) ReportNegativeShape();
  return negative;
}

PolynomialFitListing CustomShapeComputation::FitPolynomial(const CurvedProfileBase& work, int order, double xLeft,
                                                           double xRight) {
  // The result starts as not fitted, and each refusal returns it in that state after its message.
  PolynomialFitListing result;
  const auto refuse = [&](const char* text) {
    win::MessageBox(owner_, text, kAttention, win::MB_OK | win::MB_ICONSTOP);
    return result;
  };
  if (xLeft >= xRight) return refuse("Wrong polynom boundaries!\n Should be X_right > X_left");
  const distribution* e = work.GetThicknessDistribution();
  int iStart = -1;
  int iStop = -1;
  // Takes the first point at or right of xLeft and the last at or left of xRight. On a grid of -2,
  // -1, 0, 1, 2 the bounds -1.5 and 1.5 give indices 1 to 3. A profile without a distribution
  // skips the loop and is refused below.
  for (int i = 0; e != nullptr && i <= e->GetLastIndex(); ++i) {
    if (iStart < 0 && e->GetBinX(i) >= xLeft) iStart = i;
    if (e->GetBinX(i) <= xRight) iStop = i;
  }
  if (iStart < 0 || iStop < 0 || iStop < iStart)
    return refuse("Wrong polynom boundaries!\n Current shape is not overcrossed\nwith polynom boundaries");
  const int N = iStop - iStart + 1;
  // A fit needs at least order + 3 points: five for a parabola, seven for the highest order, 4.
  if (!(N > order + 2)) return refuse("Wrong settings!\n There are not enough points to fit.\nCheck settings!");

  std::vector<double> x;
  std::vector<double> y;
  for (int i = iStart; i <= iStop; ++i) {
    x.push_back(e->GetBinX(i));
    y.push_back(e->GetValue(i) / 1000);  // [mm]
  }
  std::vector<double> fitted(x.size());
  // Five coefficients limit the order to 4. Those above the requested order start at 0.
  std::array<double, 5> c{};
  double rms = 0.0;
  double rmsAbs = 0.0;
  PolynomialFit(x.data(), y.data(), fitted.data(), c.data(), N, order, kFitLinear, rms, rmsAbs);
  result.fitted = true;
  result.polynomial = {c, order};

  std::vector<std::string>& lines = result.lines;
  const std::string rule(62, '-');
  lines.push_back(FormatText("Polynom order : %d", order));
  lines.emplace_back();
  lines.push_back(FormatText("Boundaries (mm):  Left=%.1f;   Right=%.1f", xLeft, xRight));
  lines.push_back("Overcrossing with the distribution of the previous calculated custom shape");
  lines.push_back(FormatText("I_start=%d;   I_stop=%d;   N_points=%d", iStart, iStop, N));
  lines.emplace_back();
  lines.push_back(FormatText("rms=%.2e;   rmsAbs=%.2e", rms, rmsAbs));
  lines.emplace_back();
  // The unit of each coefficient makes its term a thickness in mm: coef0 is in mm, coef1 has no
  // unit and coef2 is in mm^-1.
  for (int i = 0; i <= order; ++i)
    lines.push_back(FormatText("coef%d = %13.6e  [mm^(%+d)]", i, c[static_cast<std::size_t>(i)], 1 - i));
  lines.emplace_back();
  lines.push_back(rule);
  lines.push_back("|  N  |   X (mm)  |  Y-old(mm)  |   Y-new(mm) |    dY (mm)  |");
  lines.push_back(rule);
  for (std::size_t k = 0; k < x.size(); ++k)
    lines.push_back(FormatText("| %3d |%10.2f |%12.5e |%12.5e | %12.5e |", static_cast<int>(k) + 1, x[k], y[k],
                               fitted[k], y[k] - fitted[k]));
  lines.push_back(rule);
  return result;
}
