/*
 * Draws the cross sections of a fusion reaction against a chosen energy variable.
 * PlotFusionExcitationFunction turns the current beam, target, compound nucleus and options into a
 * request, a set of texts and two callbacks. RunExcitationFunctionWindow opens the window, passes
 * request and callbacks to BuildExcitationFunction and puts the resulting curves on the pane. One
 * callback moves a shared ReactionNew to the energy asked for and reads the entrance channel from
 * it; the other runs a de-excitation cascade through ResidueAt. Both refer to locals of
 * PlotFusionExcitationFunction, so the curves have to be finished before it returns.
 */
#include "plot/crosssections/FusionExcitationFunction.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "documents/startup/FileNameTable.h"
#include "models/AbrasionAblation.h"
#include "models/FissionBarrierModelList.h"
#include "models/FissionCS.h"
#include "models/ManagementAbrationAblation.h"
#include "models/ProductionTarget.h"
#include "numerics/ScopedValue.h"
#include "physics/CalculationRun.h"
#include "physics/Compound.h"
#include "physics/Globals.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/reactions/FissionBarrier.h"
#include "physics/reactions/FusionCompound.h"
#include "physics/reactions/TwoBodyReaction.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Progress.h"
#include "platform/win/WriteFailure.h"
#include "plot/chains/FusionPlotChoice.h"
#include "plot/chains/PlotMethods.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "settings/EvaporationSettings.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr int kLegendBox = 1;

// Serves formats with up to three numbers; those a format does not use go in as 0 and snprintf
// ignores them. Text beyond 255 characters is cut off.
std::string Format(const char* format, double a, double b = 0, double c = 0) {
  char text[256];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

// The braces fill FusionKinematics by position, so this order must follow the order of its fields:
// projectile, target, compound and beam masses, then the Q value.
FusionKinematics KinematicsOf(const C_fusion_compound& compound) {
  return {compound.GetProjectile().GetBareIonMass(), compound.GetTargetNucleus().GetBareIonMass(),
          compound.GetBareIonMass(), GlobalProjectile.GetBareIonMass(), compound.GetQValue()};
}

// The residue's cascade: the compound nucleus de-excited from E* -+ 0.25 MeV fed by F, down to
// the residue (for fusion-fission, the cascade of the compound nucleus); with fissionFragment
// the fragment's yield of the fission that follows.
ResiduePoint ResidueAt(win::HWND owner, const Celement& compound, const Celement& residue, bool fusionFission,
                       bool fissionFragment, double excitation, double formation) {
  // The key packs Z and N into one number: Z 102 with N 152 gives 102152, which is unambiguous
  // while N stays below 1000.
  const int key = fusionFission ? compound.GetZ() * 1000 + compound.GetN() : residue.GetZ() * 1000 + residue.GetN();
  // The cascade is fed over a window 0.5 MeV wide: an excitation of 40 MeV goes in as 39.75 to
  // 40.25.
  const ManagementAbrationAblation run(compound, {.owner = owner,
                                                  .runMode = kRunFusion,
                                                  .lowestZ = residue.GetZ(),
                                                  .excitationLow = excitation - 0.25,
                                                  .excitationHigh = excitation + 0.25,
                                                  .initialCrossSection = formation,
                                                  .shapeCode = 0,
                                                  .lowestKey = key});
  ResiduePoint point;
  // The arguments here are A, then Z, whereas FissionYield below takes Z, then N.
  point.residue = run.FragmentCrossSection(residue.GetAInt(), residue.GetZ());
  point.fission = run.emittedPerChannel[kChannelFission];
  point.breakup = run.emittedPerChannel[kChannelBreakup];
  // Replaces the residue value of the cascade by a fission yield. The cascade has to come first,
  // because its fission channel is the cross section handed to the fission model.
  if (fissionFragment) {
    FissionCS fission(&compound, 2);
    fission.SetOddEvenCorrections(MechanismOptions.fission.oddEvenCorrections != 0);
    fission.SetPostScissionEvaporation(MechanismOptions.fission.postScissionEvaporation != 0);
    fission.SetOwnerWindow(owner);
    // Capped at the formation cross section: 10.2 mb from the cascade with 10 mb formed passes on
    // 10, while point.fission keeps 10.2 for its own curve.
    fission.SetCrossSection(std::min(point.fission, formation), false);
    fission.SetExcitationEnergy(excitation, true);
    point.residue = fission.FissionYield(residue.GetZ(), residue.GetN(), false);
  }
  return point;
}

}  // namespace

// A stopped run goes through the same drawing steps as a complete one; it differs in the third
// header line and in the stopped flag of the result.
ExcitationFunctionWindowRun RunExcitationFunctionWindow(const ExcitationFunctionRequest& request,
                                                        const ExcitationPointPhysics& physics,
                                                        const ExcitationFunctionTexts& texts) {
  // Shown first: its gauge runs while the points are computed.
  TGraph& graph = KeepPlotWindow(std::make_unique<TGraph>(nullptr, kPlotOrdinary, 1, false));
  graph.SetTitle(texts.title.c_str());
  for (int line = 0; line < 3; ++line) graph.SetHeaderText(texts.header[static_cast<std::size_t>(line)], line);
  graph.ShowProgress();
  ExcitationFunction f;
  {
    // Over the window: the remaining time.
    win::Progress remaining("Excitation function");
    // The caller's request is const, so a copy receives the two progress callbacks. They refer to
    // the window and to the progress box; the copy is declared after the box and therefore
    // destroyed before it.
    ExcitationFunctionRequest run = request;
    run.progress = [&graph](int percent) { graph.SetProgress(percent); };
    run.remainingTime = [&remaining](const std::string& text, int percent) {
      remaining.SetStatusText(text);
      remaining.SetPercent(percent);
    };
    f = BuildExcitationFunction(run, physics);
  }
  graph.HideProgress();
  if (!f.stopText.empty()) graph.SetHeaderText(texts.header[2] + ";   " + f.stopText, 2);

  graph.CreatePanes(1, false);
  TMyPlot& pane = *graph.panes[0];
  std::array<const distribution2*, kExcitationCurveCount> curves{};
  std::array<const char*, kExcitationCurveCount> names{};
  // Index c joins a curve with its name and its weight, so the three arrays must keep the same
  // order.
  for (std::size_t c = 0; c < curves.size(); ++c) {
    curves[c] = f.curves[c].get();
    names[c] = f.names[c].c_str();
  }
  // Nothing above zero calculated (a stop before the first point): a plain scale of 1 mb, not one
  // made of the extremes' starting values.
  if (!(f.largest > 0) || f.smallest > f.largest) {
    // A logarithmic axis cannot start at 0, hence the small positive limit there. The condition is
    // written as "not above 0", so a NaN maximum also ends up here.
    f.smallest = f.yLog ? 1e-3 : 0.0;
    f.largest = 1.0;
  }
  // The x range starts at 0, not at request.low, and ends 0.1 beyond request.high: an upper limit
  // of 80 gives 0 to 80.1.
  pane.SetFrameAndRanges(0, 1000, 1000, 0, 0, 0, request.high + 0.1, f.smallest, f.largest, f.yLog, true, false);
  pane.SetDistribution2Curves(kExcitationCurveCount, curves.data(), names.data(), f.weights.data(), kLegendBox, true,
                              0, false);
  pane.SetAxisTitles(ExcitationVariableTitle(request.variable).c_str(), "Cross Section (mb)");
  // The two vertical lines are given as a half-width and a centre: marks at 50 and 40 become
  // 5.0001 around 45. The absolute difference makes their order irrelevant, and the 0.0001 keeps
  // the width above zero when they coincide.
  pane.SetXWindowMarks(std::fabs(texts.markA - texts.markB) / 2 + 0.0001, (texts.markA + texts.markB) / 2);
  graph.Invalidate(true);
  return {graph, f.fileWritten, !f.stopText.empty()};
}

std::string ExcitationFunctionReactionLine(const C_fusion_compound& compound) {
  // The clamp keeps the index inside kFissionBarrierModels when the stored mode is out of range.
  const int model = std::clamp(MechanismOptions.fissionBarrierMode, 0, kFissionBarrierModelCount - 1);
  char barrier[256];
  std::snprintf(barrier, sizeof barrier, "   Fis.Bar.$MeV$=%.2f$ %s$", FissionBarrierOf(compound, 0, -1.0, -1, false),
                kFissionBarrierModels[static_cast<std::size_t>(model)].entry);
  return GlobalProjectile.GetName(10) + " + " + compound.GetTargetNucleus().GetName(10) + " -> " +
         compound.GetName(10) + Format("*   (Q = %.2f)  Model: ", compound.GetQValue()) + kFusionResidueModelName +
         barrier;
}

TGraph* PlotFusionExcitationFunction(TWindow* parent, bool residueFlag, double low, double high, bool oneBarn,
                                     int variable, bool fileFlag) {
  // Returns null before a window is opened when the run is refused, when there is no target or
  // compound nucleus, or when the number of points is not positive.
  const win::HWND owner = parent ? parent->GetHandle() : nullptr;
  const CalculationRun run(owner);
  if (run.Refused()) return nullptr;
  Compound* target = ProductionTargetMaterial();
  const C_fusion_compound* current = LineFusionCompound();
  if (!target || !current || ExcitationPointCount <= 0) return nullptr;
  const C_fusion_compound& compound = *current;
  const int mechanism = MechanismOptions.reaction;
  // The residue cannot have more protons or nucleons than the compound nucleus. With a compound of
  // Z 102 and A 254, a current nucleus of Z 104 and A 250 becomes Z 102, A 250, so N is 148.
  AbrasionRange.LastZValue = std::min(CurrentNucleus.GetZ(), compound.GetZ());
  const Celement residue(AbrasionRange.LastZValue,
                         std::min(CurrentNucleus.GetAInt(), compound.GetAInt()) - AbrasionRange.LastZValue);

  ReactionNew reaction(GlobalProjectile, *target, GlobalProjectile.GetEnergy(), false);
  // Both barriers are copied while the reaction stands at the full beam energy; the steps below
  // move the same object to other energies.
  const double coulomb = reaction.coulombBarrier, bass = reaction.bassBarrier;
  const double midEnergy =
      EnergyAfterThickness(GlobalProjectile, GlobalProjectile.GetEnergy(), *target, target->GetBeamThicknessMgCm2() / 2);
  // The beam energy left after half the target thickness, expressed in the centre of mass. It is
  // read now because the entrance callback later sets its own energies on this object.
  reaction.SetEnergy(midEnergy);
  const double midCm = reaction.cmEnergy;
  const bool formation = MechanismOptions.compoundFormationProbability != 0;

  ExcitationFunctionRequest request;
  request.residueFlag = residueFlag;
  request.showFissionBreakup = ShowFissionBreakupFlag != 0;
  request.oneBarn = oneBarn;
  request.withFormation = formation;
  request.writeFile = fileFlag;
  request.variable = variable;
  request.low = low;
  request.high = high;
  request.intervals = ExcitationPointCount;
  request.kinematics = KinematicsOf(compound);
  request.residueName = CurrentNucleus.GetName(0);
  request.beamName = GlobalProjectile.GetName(0);
  request.targetName = std::to_string(target->GetIngredient(0).GetAInt()) + target->GetName(0);
  request.fileName =
      (std::filesystem::path(FileNameText(kSlotCrossSectionsFolder)) / FileNameText(kSlotExcitationFunctionFile))
          .string();
  const auto start = std::chrono::steady_clock::now();
  // Captures the start time by value, and the steady clock is not affected by changes of the
  // system time.
  request.elapsedSeconds = [start] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  ExcitationPointPhysics physics;
  // Changes the shared reaction and then reads it, so calls must not overlap. With the formation
  // probability switched on, the third entrance value is fusion times that probability, for
  // example 200 mb x 0.1 = 20 mb; otherwise it is the grazing value. The formation that feeds the
  // residue includes the probability in both cases.
  physics.entrance = [&reaction, formation](double Ecm) {
    reaction.SetCmEnergy(Ecm);
    ExcitationPoint point;
    const double compoundFormation = reaction.sigmaFusion[0] * reaction.compoundProbability;
    point.entrance = {reaction.sigmaFusion[1], reaction.sigmaFusion[2],
                      formation ? compoundFormation : reaction.sigmaGrazing, reaction.sigmaKox};
    point.excitation = reaction.excitation;
    point.formation = compoundFormation;
    return point;
  };
  // Mechanism values other than 1 count as fusion-fission here; the title below makes the same
  // distinction.
  const bool fusionFission = mechanism != 1;
  // The fragment's yield only when its curve is drawn.
  const bool fissionFragment = fusionFission && residueFlag;
  physics.residue = [owner, &compound, &residue, fusionFission, fissionFragment](double excitation,
                                                                                double formationCs) {
    return ResidueAt(owner, compound, residue, fusionFission, fissionFragment, excitation, formationCs);
  };
  ExcitationFunctionTexts texts;
  texts.title = "Cross sections (Fusion)";
  // The last character, the closing bracket, is exchanged for the longer ending: "Cross sections
  // (Fusion)" becomes "Cross sections (Fusion-Residual)". The P_CN remark must be appended
  // afterwards, or the wrong character would be replaced.
  if (residueFlag)
    texts.title.replace(texts.title.size() - 1, 1, std::string("-") + (mechanism == 1 ? "Residual" : "Fission") + ")");
  if (formation) texts.title += " $[with P_{CN}]$";
  texts.header[0] = ExcitationFunctionReactionLine(compound);
  texts.header[1] = Format("V~Coulomb~ = %.2f MeV;  Fusion height$Bass$~max~: B~f~ = %.2f MeV;  h_omega = %.2f MeV",
                           coulomb, bass, MechanismOptions.barrierCurvature);
  texts.header[2] = Format("Beam energy: E~Lab~ = %.2f MeV/u; NP~evap~=", GlobalProjectile.GetEnergy()) +
                    std::to_string(EvaporationSettings.pointCount) + ";  Vert.lines: B~f~ & E~beam~(1/2 target)";
  if (oneBarn) texts.header[2] += "; Fusion CS = 1b for residual";
  const FusionKinematics& k = request.kinematics;
  // Both marks are converted from centre-of-mass energy to the plotted variable, so they lie on
  // the same x axis as the curves.
  texts.markA = CmToExcitationFunctionVariable(midCm, variable, k);
  texts.markB = CmToExcitationFunctionVariable(bass, variable, k);

  const ExcitationFunctionWindowRun shown = RunExcitationFunctionWindow(request, physics, texts);
  // A missing file is reported when both the residue curve and the file were asked for. The window
  // is already drawn by then.
  if (request.residueFlag && request.writeFile && !shown.fileWritten)
    win::MessageBox(owner, win::WriteFailureText("The excitation function file could not be written:", request.fileName),
                    "File not written", win::MB_OK | win::MB_ICONWARNING);
  // This is the address of the window the member refers to, not of a part of the local result, so
  // it remains valid after the return.
  return &shown.window;
}
