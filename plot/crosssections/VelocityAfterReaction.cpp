/*
 * Compares fragment-velocity models in two panes, along a row of nuclides and against the beam
 * energy. A fission mechanism is passed on to another plot at once. Otherwise the target is
 * settled first, a dialog chooses the row, and a scan of the nuclide axis finds its ends. The
 * window is then opened, so that its gauge can run while the curves are computed from the
 * collected inputs. The left pane is cut near a reference nucleus and can turn out empty; the
 * right one spans energies.
 */
#include "plot/crosssections/VelocityAfterReaction.h"

#include <algorithm>
#include <memory>

#include "distributions/DistributionDefaults.h"
#include "models/NuclideCodeTables.h"
#include "models/ProductionTarget.h"
#include "physics/Angles.h"
#include "physics/Compound.h"
#include "physics/Globals.h"
#include "physics/NuclideAxes.h"
#include "physics/reactions/LineTarget.h"
#include "platform/win/MessageBox.h"
#include "plot/chains/ChainScheme.h"
#include "plot/chains/CrossSectionChains.h"
#include "plot/chains/VelocityCurves.h"
#include "plot/crosssections/FissionFragmentPlot.h"
#include "plot/dialogs/PlotCSDlg.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "separator/LineBeam.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr int kChoosePlotTypeResource = 18821;
constexpr int kLegendBox = 1;

// Collects the beam and target data for the builder. The record keeps a pointer to the material,
// which must outlive it. The target nucleus is the first ingredient, while the mass ratio uses the
// mean over the whole material.
VelocityInputs Inputs(const Compound& target) {
  VelocityInputs in;
  in.projectile = Celement(GlobalProjectile.GetZ(), GlobalProjectile.GetN());
  in.energy = GlobalProjectile.GetEnergy();
  in.targetNucleus = Celement(target.GetIngredientZ(0), target.GetIngredientN(0));
  in.target = &target;
  // The factor turns mrad into rad before the conversion to degrees: 10 mrad is 0.01 rad, about
  // 0.573 degrees.
  in.beamAngle_deg = RadToDeg(LineBeamOffsets[1][0] * 0.001);  // "AngleX" [mrad]
  // The mean weight is asked of a copy, so the caller's const material stays untouched.
  Compound shares(target);
  // Projectile mass over total mass, both in the same unit: a projectile of mass 40 on a target of
  // mass 9 gives 40 / 49, about 0.816.
  in.centreOfMassRatio = GlobalProjectile.GetBareIonMass() /
                         (GlobalProjectile.GetBareIonMass() + shares.GetMeanAtomicWeight());
  return in;
}

void LoadPane(TMyPlot& pane, const std::array<std::unique_ptr<distribution>, kVelocityCurves>& curves,
              const std::array<std::string, kVelocityCurves>& names) {
  std::array<const distribution*, kVelocityCurves> data{};
  std::array<const char*, kVelocityCurves> labels{};
  for (std::size_t i = 0; i < kVelocityCurves; ++i) {
    data[i] = curves[i].get();
    labels[i] = names[i].c_str();
  }
  // One weight per curve. Should kVelocityCurves grow past eight, the weights left out here would
  // be zero without a compile error.
  const std::array<double, kVelocityCurves> weights{1, 1, 1, 1, 1, 1, 1, 1};
  // Lines interpolated through the points, without symbols.
  pane.SetDistributionCurves(kVelocityCurves, data.data(), labels.data(), weights.data(), kLegendBox, true, 1, false);
}

}  // namespace

TGraph* PlotVelocityAfterReaction(TWindow* parent) {
  if (IsFissionMechanism(MechanismOptions.reaction)) return PlotFissionFragmentProperties(parent);
  const Compound* target = LineTargetMaterial();
  // Stands in when the line has no target material. It is made in the function's own scope because
  // the target pointer, and later the inputs, may refer to it until the end.
  const Compound beryllium(4, 100, kMgCm2);
  if (!target) target = &beryllium;
  // A mixture only brings up this notice; the plot goes on with the first ingredient as the target
  // nucleus.
  if (target->IsMixture())
    win::MessageBox(parent ? parent->GetHandle() : nullptr, "The target is composite!", "Warning!",
                    win::MB_OK | win::MB_ICONINFORMATION);
  CSPlotChoice choice{};
  CSPlotRequest request{};
  if (TPlotCS1Dlg(parent, choice, request, false, kChoosePlotTypeResource).Execute() != win::IDOK) return nullptr;

  VelocityRow row;
  row.chainType = choice[kChoiceType];
  row.chainValue = request[kRequestLower];
  row.axis = choice[kChoiceAxis];
  NuclideAxisRange range;
  // The first kind is held at the chosen chain value while the second is scanned, with the
  // nuclide-table lookup deciding which positions count.
  range.firstKind = row.chainType;
  range.secondKind = row.axis;
  ScanNuclideAxis(range, row.chainValue, GetIsoTableCodeZN, false);
  row.first = range.lowest;
  // Keeps the row from running backwards when the scan ends with its highest position below its
  // lowest: the row then shrinks to one position.
  row.last = std::max(range.highest, range.lowest);

  const VelocityInputs in = Inputs(*target);
  const Celement fragment(SettingFragment.GetZ(), SettingFragment.GetN());
  // Shown at once: its gauge runs while the curves are built.
  TGraph& graph = KeepPlotWindow(std::make_unique<TGraph>(nullptr, kPlotOrdinary, 1, false));
  graph.SetTitle("Fragment Velocity after the reaction");
  graph.ShowProgress();
  const VelocityPlot plot = BuildVelocityPlot(in, row, fragment, GetDistributionDefaults().pointCount,
                                              [&graph](int percent) { graph.SetProgress(percent); });
  graph.HideProgress();
  // For fusion residues the products lie near the compound nucleus and not near the beam, so the
  // row is measured from there.
  const Celement reference =
      MechanismOptions.reaction == kMechanismFusionResidue ? FusionCompoundNucleus() : in.projectile;
  const double referenceX = NuclideToAxes(reference.GetZ(), reference.GetN(), row.axis, row.chainType).first;

  for (int line = 0; line < 3; ++line) graph.SetHeaderText(plot.header[static_cast<std::size_t>(line)], line);
  graph.CreatePanes(2, false);
  TMyPlot& left = *graph.panes[0];
  // The row is shown up to two past the reference nucleus (the projectile, or the compound
  // nucleus of a fusion): the nuclei the reaction makes.
  const double leftEnd = std::min<double>(row.last, referenceX + 2);
  if (row.first <= leftEnd) {
    left.SetFrameAndRanges(0, 1000, 500, 0, 1, row.first - 0.4, leftEnd + 0.4, plot.leftLow - 0.02,
                           plot.leftHigh + 0.02, false, true, false);
    LoadPane(left, plot.left, plot.leftNames);
    left.SetXWindowMarks(0.25, referenceX);
  } else {
    // It makes none of the row's (a Z above the beam's): the pane spans the row and says so.
    left.SetFrameAndRanges(0, 1000, 500, 0, 1, row.first - 0.4, row.last + 0.4, 0, 1, false, true, false);
    left.SetSubtitle(kNoNucleusHasAValue);
  }
  left.SetAxisTitles(ChainShortName(row.axis), "Velocities relation");
  TMyPlot& right = *graph.panes[1];
  // The energy axis starts at a fixed 5 MeV/u and ends where the builder says. The margin is wider
  // above than below: values of 0.9 to 1.0 give an ordinate of 0.88 to 1.1.
  right.SetFrameAndRanges(500, 1000, 1000, 0, 1, 5, plot.rightEnd, plot.rightLow - 0.02, plot.rightHigh + 0.1, false,
                          true, false);
  LoadPane(right, plot.right, plot.rightNames);
  right.SetAxisTitles("Energy, MeV/u", "Velocities relation");
  graph.Invalidate(true);
  return &graph;
}
