/*
 * Transports one nucleus with a recorder hooked in, keeps its means and half-maximum edges at the
 * blocks, and turns them into a six-pane plot. RecordEnvelopes installs the recorder, runs the
 * transport and returns the recording; BuildEnvelopePlot then walks the line and looks each block
 * up by its address, so both steps need the same block objects. A block without a record is drawn
 * with zeros. Entrance angles are carried over from the block recorded before, so the order of
 * recording matters.
 */
#include "commands/core/EnvelopePlot.h"

#include <algorithm>
#include <limits>

#include "distributions/distribution.h"
#include "numerics/ScopedValue.h"
#include "physics/FormatText.h"
#include "physics/matter/AxisConverters.h"
#include "separator/Block.h"
#include "separator/BlockDrawingType.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "transport/OpticsAngles.h"
#include "transport/RunState.h"
#include "transport/TransportDriver.h"
#include "transport/records/Ccalc.h"

namespace {

constexpr double kPlotShiftPerBlock = 0.002;  // [m] each block moves the following ones on the plot
constexpr double kMarkLead = 0.001;

// A null distribution gives three zeros, so a value that a block lacks is drawn at 0 and its
// points are still set.
EnvelopeTriple TripleOf(const distribution* d, int mechanism) {
  EnvelopeTriple t{};
  if (d != nullptr) d->HalfMaxBounds(t[0], t[1], t[2], mechanism);
  return t;
}

// The X and Y values turned together by the angle [deg]; the value of the plane.
double Rotated(double x, double y, double degrees, int plane) {
  // The values sit in the first column and the second stays 0, so the result is read from the
  // first column, in the row of the plane.
  PhaseSpace2x2 a{{{x, 0.0}, {y, 0.0}}};
  PhaseSpace2x2 b{};
  RotatePhaseSpace2x2(a, b, degrees, 1);
  return b[static_cast<std::size_t>(plane)][0];
}

struct EnvelopePaneSpec {
  const char* subtitle;
  const char* yTitle;
  int column, row;
};
// BuildEnvelopePlot fills the panes by index: 0 and 1 angles, 2 and 3 positions, 4 momentum, 5
// energy. A changed order here needs the same change there.
const EnvelopePaneSpec kPanes[] = {
    {"x'angular", "X-Angle (mrad)", 0, 0}, {"y'angular", "Y-Angle (mrad)", 0, 1},
    {"x space", "X (mm)", 1, 0},           {"y space", "Y (mm)", 1, 1},
    {"Momentum", "P (MeV/c)", 2, 0},       {"Energy", "Energy (MeV/u)", 2, 1},
};

}  // namespace

void EnvelopeRecording::Record(BLOCK* block, const Ccalc& nucleus) {
  const int mechanism = nucleus.GetReactionMechanism();
  BlockEnvelope& e = envelopes_[block];
  for (int plane = 0; plane < 2; ++plane) {
    const BLOCK_Component& c = block->GetComponent(plane);
    e.spaceBefore[plane] = TripleOf(c.ou_S.get(), mechanism);
    e.spaceAfter[plane] = TripleOf(c.oc_S.get(), mechanism);
    // Still the exit angle of the block recorded before, or zeros for the first one; it has to be
    // read before the assignment below replaces it.
    e.angleIn[plane] = lastAngle_[plane];
    e.angleOut[plane] = TripleOf(c.o_A.get(), mechanism);
    lastAngle_[plane] = e.angleOut[plane];
  }
  e.momentumBefore = TripleOf(block->GetEntranceMomentum(), mechanism);
  e.momentumAfter = TripleOf(block->GetExitMomentum(), mechanism);
  for (auto [momentum, energy] : {std::pair{block->GetEntranceMomentum(), &e.energyBefore},
                                  std::pair{block->GetExitMomentum(), &e.energyAfter}}) {
    // Without a momentum distribution the energy triple stays as it was, which is zeros in a new
    // entry.
    if (momentum == nullptr) continue;
    distribution converted(*momentum);
    MomentumToEnergyDistribution(nucleus, *momentum, converted);
    *energy = TripleOf(&converted, mechanism);
  }
}

void EnvelopeRecording::Clear(BLOCK* block) { envelopes_.erase(block); }

const BlockEnvelope* EnvelopeRecording::At(const BLOCK* block) const {
  const auto it = envelopes_.find(block);
  return it != envelopes_.end() ? &it->second : nullptr;
}

EnvelopeRecording RecordEnvelopes(Ccalc& nucleus) {
  EnvelopeRecording recording;
  const ScopedValue<bool> flag(EnvelopeRun, true);
  SetEnvelopeRecorder(&recording);
  TransportNucleus(nucleus, nullptr, nullptr, false, false);
  // The hook holds the address of a local object, so it is taken out before the function returns.
  SetEnvelopeRecorder(nullptr);
  return recording;
}

OpticsPlot BuildEnvelopePlot(const EnvelopeRecording& envelopes, const std::string& nucleusName,
                             bool rotateToLaboratory) {
  OpticsPlot plot;
  plot.title = FormatText("Envelope for %s", nucleusName.c_str());
  std::vector<BLOCK*> blocks;
  for (BLOCK* b = LineStripper(); b != nullptr; b = NextActiveBlock(b)) {
    blocks.push_back(b);
    if (b->IsFaradayCup()) break;
  }
  const double L = BlockLine.last != nullptr ? BlockLine.last->GetExitPosition() : 0.0;
  plot.xLow = -0.4;
  plot.xHigh = L + 0.5;
  const int points = 2 * static_cast<int>(blocks.size());
  for (const EnvelopePaneSpec& spec : kPanes) {
    OpticsPlotPane& pane = plot.panes.emplace_back();
    pane.subtitle = spec.subtitle;
    pane.yTitle = spec.yTitle;
    // Left, top, right and bottom in thousandths of the plot, with the vertical value growing
    // upwards: column 2, row 1 gives 666.7, 500, 1000, 0.
    pane.frame = {spec.column * 1000.0 / 3, 1000.0 - spec.row * 500.0, (spec.column + 1) * 1000.0 / 3,
                  500.0 - spec.row * 500.0};
    pane.yMarkHalfWidth = 1e-5;
    for (const char* name : {"mean", "lower edge", "upper edge"}) {
      pane.curves.push_back(std::make_unique<distribution2>(-0.2, L + 0.2, std::max(points - 1, 0)));
      pane.names.push_back(name);
      pane.weights.push_back(1.0);
    }
  }
  const BlockEnvelope empty{};
  // D is the block's entrance until its length is added, then its exit. With lengths 0 and 1.0 the
  // second block starts at 0.002, its mark runs from 0.001 to 1.002, and its values before and
  // after are set at 1.002 and 1.003. The 1 mm between them keeps a jump at one place visible as a
  // step.
  double D = 0;
  for (std::size_t c = 0; c < blocks.size(); ++c) {
    BLOCK* b = blocks[c];
    const double length = b->GetLength(false);
    plot.marks.push_back({BlockDrawingType(*b), b->GetName(), D - kMarkLead, D + length});
    D += length;
    const BlockEnvelope* found = envelopes.At(b);
    const BlockEnvelope& e = found != nullptr ? *found : empty;
    const double angle = rotateToLaboratory ? b->GetCumulativeRotation() : 0.0;
    // The transverse pair of triples turned by the block's rotation, for the plane.
    const auto transverse = [angle](const std::array<EnvelopeTriple, 2>& t, int plane) {
      if (angle == 0) return t[static_cast<std::size_t>(plane)];
      EnvelopeTriple r{};
      for (int k = 0; k < 3; ++k) r[k] = Rotated(t[0][k], t[1][k], angle, plane);
      return r;
    };
    const int first = 2 * static_cast<int>(c);
    const auto set = [&](int p, double x1, const EnvelopeTriple& v1, double x2, const EnvelopeTriple& v2) {
      // The triples store the lower edge first, while the curves start with the mean.
      const std::size_t order[3] = {1, 0, 2};  // mean, lower edge, upper edge
      for (std::size_t k = 0; k < 3; ++k) {
        plot.panes[p].curves[k]->SetPoint(first, x1, v1[order[k]]);
        plot.panes[p].curves[k]->SetPoint(first + 1, x2, v2[order[k]]);
      }
    };
    // Angles run from the block's entrance to its exit, so their first point lies at D - length;
    // the other quantities have both points at the exit.
    for (int plane = 0; plane < 2; ++plane) {
      set(plane, D - length, transverse(e.angleIn, plane), D + kMarkLead, transverse(e.angleOut, plane));
      set(2 + plane, D, transverse(e.spaceBefore, plane), D + kMarkLead, transverse(e.spaceAfter, plane));
    }
    set(4, D, e.momentumBefore, D + kMarkLead, e.momentumAfter);
    set(5, D, e.energyBefore, D + kMarkLead, e.energyAfter);
    D += kPlotShiftPerBlock;
  }
  for (OpticsPlotPane& pane : plot.panes) {
    double low = std::numeric_limits<double>::max(), high = std::numeric_limits<double>::lowest();
    for (const auto& curve : pane.curves)
      for (int i = 0; i <= curve->GetLastIndex(); ++i) {
        low = std::min(low, curve->GetValue(i));
        high = std::max(high, curve->GetValue(i));
      }
    // If no value was read, low still lies above high, and both become 0.
    if (low > high) low = high = 0;
    // The margin goes outwards whatever the sign: a low of 10 becomes 7 and one of -10 becomes
    // -13.
    pane.yLow = low < 0 ? 1.3 * low : 0.7 * low;
    pane.yHigh = high > 0 ? 1.3 * high : 0.7 * high;
  }
  return plot;
}
