#include "dialogs/montecarlo/MonteCarloRun.h"

#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "dialogs/models/SecondaryTargetDlg.h"
#include "distributions/distribution.h"
#include "documents/startup/FileNameTable.h"
#include "documents/setup/SetupDocument.h"
#include "documents/summary/SettingsSummary.h"
#include "montecarlo/McFissionInformation.h"
#include "montecarlo/McRunPlan.h"
#include "montecarlo/MonteCarloSettings.h"
#include "montecarlo/OutsideRays.h"
#include "montecarlo/ParameterKinds.h"
#include "numerics/ScopedValue.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/Cproj.h"
#include "physics/Globals.h"
#include "physics/MechanismNames.h"
#include "physics/Paths.h"
#include "platform/win/MainWindowCommands.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Progress.h"
#include "plot/PlotFlags.h"
#include "plot/pane/LegendMode29.h"
#include "plot/pane/McPreparationStop.h"
#include "plot/pane/PlotPane.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/PlotWindowOpening.h"
#include "separator/Block.h"
#include "separator/BlockCompound.h"
#include "separator/BlockDrawingType.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "separator/SlitOne.h"
#include "separator/ProductionTargets.h"
#include "separator/SetupChange.h"
#include "settings/MechanismOptions.h"
#include "transport/MatrixKinem.h"
#include "transport/OpticsAngles.h"
#include "transport/SecondaryTargetLists.h"
#include "transport/TransportSettings.h"
#include "transport/records/CalcList.h"

namespace {

constexpr int kDispersionMethod = 2;
constexpr int kEnvelopePoints = 200;
constexpr double kContourInset = 0.005;  // of each range
// The pane's place in the window's 0..1000 space (left, top, right, bottom).
constexpr double kFrame[4] = {0, 1000, 900, 0};

template <typename... Values>
std::string Format(const char* format, Values... values) {
  char text[400];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

void Refuse(TWindow* parent, const McRefusal& refusal) {
  win::MessageBox(parent ? parent->GetHandle() : nullptr, refusal.text, refusal.caption,
                  win::MB_OK | win::MB_ICONSTOP);
}

bool IsSecondaryMechanism(int mechanism) { return mechanism >= 9 && mechanism <= 11; }

// The production targets of the run's secondary reactions and the nucleus whose yield stands
// for them: in mode 1 the targets of the result list's secondary products and the lightest
// of those products (smallest Z x 100 + N), in mode 3 the dialog's reaction and nucleus.
struct SecondaryTargetsOfRun {
  std::array<bool, kMaxSecondaryTargets> marked{};
  Celement representative;
  bool Any() const { return std::any_of(marked.begin(), marked.end(), [](bool m) { return m; }); }
};

SecondaryTargetsOfRun MarkedSecondaryTargets(const McRunRequest& request) {
  SecondaryTargetsOfRun run;
  if (request.mode == kMcIsotopeGroup) {
    int smallest = 1000 * 100 + 1000;
    for (int i = 0; i <= CalcList.Last(); ++i) {
      const Ccalc& record = *CalcList.At(i);
      const int m = record.GetReactionMechanism();
      if (!IsSecondaryMechanism(m)) continue;
      run.marked[static_cast<std::size_t>(m - 9)] = true;
      if (const int order = record.GetZ() * 100 + record.GetN(); order < smallest) {
        smallest = order;
        run.representative = Celement(record.GetZ(), record.GetN());
      }
    }
  } else if (request.mode == kMcOutsideRays && IsSecondaryMechanism(request.mechanism)) {
    run.marked[static_cast<std::size_t>(request.mechanism - 9)] = true;
    if (request.nucleus) run.representative = Celement(request.nucleus->GetZ(), request.nucleus->GetN());
  }
  return run;
}

// The representative's product record of secondary target k exists, or is made on the user's
// word by the transmissions of the area from the projectile to it, calculated without the
// minimal-rate cut.
bool HasSecondaryYield(win::HWND owner, int k, const Celement& representative) {
  D2calcArray& products = SecondaryProducts[static_cast<std::size_t>(k)];
  if (FindD2calc(products, representative)) return true;
  constexpr const char* kCaption = "No yield for setting fragment!";
  if (win::MessageBox(owner,
                      "For fragment production in material\npreliminary it is necessary to calculate\nparent "
                      "nucleus intensities.\nCalculate them now?",
                      kCaption, win::MB_YESNO | win::MB_ICONQUESTION) != win::IDYES)
    return false;
  SetupDocument.highestCorner = Celement(GlobalProjectile.GetZ(), GlobalProjectile.GetN());
  SetupDocument.lowestCorner = representative;
  {
    const ScopedValue<double> noRateCut(MechanismOptions.minimalRate, 0.0);
    SendMainWindowCommand(kCmPreviousArea);
  }
  if (FindD2calc(products, representative)) return true;
  win::MessageBox(owner, "Check settings!", kCaption, win::MB_OK | win::MB_ICONSTOP);
  return false;
}

bool IsAfter(const BLOCK* b, const BLOCK* reference) {
  if (!b || !reference) return false;
  for (const BLOCK* p = reference->GetNext(); p; p = p->GetNext())
    if (p == b) return true;
  return false;
}

// The block a quantity is read at (for kinds 16/17 the earlier of start and stop).
const BLOCK* QuantityBlock(const TransPlot_component& c) {
  if (!IsBetweenBlocksKind(c.kind)) return c.block;
  return IsAfter(c.stopBlock, c.startBlock) ? c.startBlock : c.stopBlock;
}

// The secondary targets need the "Dispersion" method, must lie before the plotted blocks and
// must hold the yield of the run's representative product.
bool SecondaryTargetsAllowRun(TWindow* parent, const McRunRequest& request) {
  const SecondaryTargetsOfRun run = MarkedSecondaryTargets(request);
  if (!run.Any()) return true;
  const auto& marked = run.marked;
  win::HWND owner = parent ? parent->GetHandle() : nullptr;
  if (SecTarget.method != kDispersionMethod) {
    if (win::MessageBox(owner,
                        "\"Dispersion\" method should\nbe set for fragment production\nin material for the MC "
                        "case.\nDo you want to correct that?",
                        "Fragment production in materials",
                        win::MB_YESNO | win::MB_ICONQUESTION) == win::IDYES) {
      SecTarget.method = kDispersionMethod;
      SendMainWindowCommand(kCmMechanismChanged);
      SendMainWindowCommand(kCmSetupChanged);
      RunSecondaryTargetOptions(parent);
    }
    return false;
  }
  for (int k = 0; k < kMaxSecondaryTargets; ++k) {
    if (!marked[static_cast<std::size_t>(k)]) continue;
    const BLOCK* target = FindProductionTarget(k);
    if (!target) return false;
    for (const TransPlot_component* c : {&request.x, &request.y}) {
      if (IsAfter(target, QuantityBlock(*c))) {
        win::MessageBox(owner, "Selected block\ncan not be before\nthe secondary target!", "Wrong settings!",
                        win::MB_OK | win::MB_ICONSTOP);
        return false;
      }
    }
    if (!HasSecondaryYield(owner, k, run.representative)) return false;
  }
  return true;
}

double DistanceFromStripper(const BLOCK* block) {
  const BLOCK* stripper = LineStripper();
  if (!block || !stripper) return 0;
  return block->GetExitPosition() - stripper->GetExitPosition();
}

// "X [mm]" -> "mm".
std::string UnitOfTitle(const std::string& title) {
  const auto open = title.find('[');
  const auto close = title.find(']', open);
  return open == std::string::npos || close == std::string::npos ? std::string()
                                                                   : title.substr(open + 1, close - open - 1);
}

std::string ShortName(int kind) { return MCParameterKindOf(kind).shortName; }

constexpr double kNoApertureLimit = 100000;  // [mm]

// The aperture limits [mm] of the block in the plane (0 X, 1 Y); none when its aperture is not
// in use.
std::pair<double, double> ApertureLimitsOf(const BLOCK& b, int plane) {
  const s_slit_one& slit = b.GetComponent(plane).slit;
  if (!slit.GetUseAperture()) return {-kNoApertureLimit, kNoApertureLimit};
  return {slit.GetLeftLimit(), slit.GetRightLimit()};
}

// The aperture limits of the plane as the envelope plot shows them: in the laboratory's X and Y
// ("XY_orientation" 0) a block behind rotations has its X and Y limits turned together by their
// angle, the corners giving the extent in the plane.
std::pair<double, double> ShownApertureLimits(const BLOCK& b, int plane) {
  const auto [xLow, xHigh] = ApertureLimitsOf(b, 0);
  const auto [yLow, yHigh] = ApertureLimitsOf(b, 1);
  const double angle = b.GetCumulativeRotation();  // [deg]
  if (MonteCarloOptions.xyOrientation != 0 || angle == 0)
    return plane == 0 ? std::pair{xLow, xHigh} : std::pair{yLow, yHigh};
  const auto turned = [&](double x, double y) {
    PhaseSpace2x2 a{{{x, 0.0}, {y, 0.0}}};
    PhaseSpace2x2 rotated{};
    RotatePhaseSpace2x2(a, rotated, angle, 1);
    return rotated[static_cast<std::size_t>(plane)][0];
  };
  const double low = turned(xLow, yLow), high = turned(xHigh, yHigh);
  return {std::min(low, high), std::max(low, high)};
}

// The block marks of an envelope plot: every block from the stripper to the envelope block,
// with the aperture limits [mm] of the plotted coordinate (X or Y) of the optical blocks.
void SetEnvelopeBlockMarks(TMyPlot& pane, const BLOCK* last, int coordinateKind) {
  const BLOCK* stripper = LineStripper();
  if (!stripper) return;
  const double start = stripper->GetExitPosition();
  std::vector<BlockPlotPosition> marks;
  for (const BLOCK* b = NextActiveNonFitBlock(stripper); b; b = NextActiveNonFitBlock(b)) {
    const double x = b->GetEntrancePosition() - start;
    const double length = b->GetLength(false);
    auto [low, high] = std::pair{-kNoApertureLimit, kNoApertureLimit};
    if (b->HasOptics() && (coordinateKind == kKindX || coordinateKind == kKindY))
      std::tie(low, high) = ShownApertureLimits(*b, coordinateKind == kKindX ? 0 : 1);
    // Multipoles and electric quadrupoles are marked as the optics plots mark them.
    marks.emplace_back(BlockDrawingType(*b), b->GetName().c_str(), x + 0.01, x + length - 0.01, low, high);
    if (b == last || b->IsFaradayCup()) break;
  }
  std::vector<const BlockPlotPosition*> pointers;
  for (const BlockPlotPosition& m : marks) pointers.push_back(&m);
  pane.SetBlockPositions(static_cast<int>(pointers.size()), pointers.data());
}

// The envelope's extent on the plotted coordinate after a traced ion.
int TraceEnvelopeForPreRun(TMyPlot& pane, int tracker, bool alongX, McExtent& extent) {
  if (pane.TraceEnvelopeRay(*pane.GetMcPlot(tracker)) != 1 || !pane.envelope) return 0;
  const distribution& e = *pane.envelope;
  for (int i = 0; i <= e.GetLastIndex(); ++i) {
    const double v = e.GetValue(i);
    if (alongX) extent.AddY(v);
    else extent.AddX(v);
  }
  return 1;
}

std::string OutsideRaysPath() {
  std::string path = FileNameText(kSlotOutsideRaysFile);
  AppendPath(path, FileNameText(kSlotDocumentsFolder));
  return path;
}

TGraph* NewPlotWindow(TWindow* parent, int kind, int mode) {
  auto* graph = new TGraph(parent, kind, mode, false);
  graph->CreatePanes(1, false);
  return graph;
}

// A window whose events belong to a set-up changed since takes no event of the present one: the
// user is asked whether they may go for a run from none (a window without events asks nothing).
bool MayDropEventsOfEarlierSetup(TGraph& window) {
  const TMyPlot& pane = *window.panes[0];
  const double events = static_cast<double>(pane.mcAccepted) + pane.mcAcceptedCarry;
  if (events <= 0) return true;
  return window.MessageBox(Format("The set-up has changed since this run began: its %.0f events belong to the "
                                  "set-up before the change.\n\nStart a new run under the present set-up? The "
                                  "events shown are cleared.",
                                  events),
                           "Attention!", win::MB_OKCANCEL | win::MB_ICONQUESTION) == win::IDOK;
}

// Tells the user where the preparation stopped; a window of the previous run that was cleared
// for this run is said to be empty.
void TellPreparationStopped(TWindow* parent, const McPreparationStop& stop, bool windowCleared) {
  TellCalculationStopped(parent ? parent->GetHandle() : nullptr,
                         "The preparation of the Monte Carlo isotopes was stopped at " + stop.Place() +
                             ": no run was started" +
                             (windowCleared ? ", and the window of the previous run is left empty" : "") + ".");
}

}  // namespace

std::string McReactionHeader(const McRunRequest& request) {
  if (request.mode == kMcOutsideRays)
    return Format("Input rays file: \"%s\";   Number of rays: %d;  Optics Order: %d",
                  FileTitle(FileNameText(kSlotOutsideRaysFile), true).c_str(), OutsideRayCount,
                  MonteCarloOptions.highOrder);
  std::string line = FormatSettingsSummary(0, false);
  if (request.nucleus) {
    line += Format(";  Transmitted Fragment %s ", request.nucleus->GetName(0).c_str());
    const bool beam = request.mode == kMcOneFragment && request.mechanism == 0 &&
                      request.nucleus->GetZ() == GlobalProjectile.GetZ() &&
                      request.nucleus->GetN() == GlobalProjectile.GetN();
    line += beam ? std::string("(beam)") : "(" + MechanismName(request.mechanism) + ")";
  }
  return line + Format(";  Optics Order: %d", MonteCarloOptions.highOrder);
}

TGraph* RunMonteCarloTransmission(TWindow* parent, const McRunRequest& request) {
  for (const McRefusal& r : {CheckMcComponents(request.x, request.y), CheckMcSource(request.mode),
                             CheckMcModes(request.x.kind, request.y.kind)}) {
    if (r) {
      Refuse(parent, r);
      return nullptr;
    }
  }
  if (request.mode == kMcOneFragment && request.mechanism >= 2 && request.mechanism <= 7) {
    MonteCarloOptions.reactionMiddleMomenta = MonteCarloOptions.reactionMiddleAngles;
    MatrixKinem kinematics;
    double crossSection = 0;
    if (!request.nucleus ||
        CheckConjugateFissionFragment(kinematics, *request.nucleus, request.mechanism, crossSection) == 0) {
      Refuse(parent, {"There is not a conjugate fission fragment for this case!", "Error!"});
      return nullptr;
    }
  }
  if (!SecondaryTargetsAllowRun(parent, request)) return nullptr;

  const McSpecialModes special = McSpecialModesOf(request.x.kind, request.y.kind);
  const int kind = McPlotKindOf(request.x.kind, request.y.kind);
  const bool reuse = request.previous && request.addToPrevious;
  // A run added to a window of an earlier set-up starts that window again from none: its
  // texts, ranges and contour are made for the present set-up as a new window's are.
  const bool anew = reuse && request.previous->IsOfEarlierSetup();
  if (anew && !MayDropEventsOfEarlierSetup(*request.previous)) return nullptr;
  const bool fresh = !reuse || anew;
  const unsigned setup = SetupChangeCount();
  const bool gateActive =
      std::any_of(MCGates.begin(), MCGates.end(), [](const o_gate& g) { return IsMCGateActive(g); });

  // The trackers of the source.
  McIsotopeSource source;
  source.mode = request.mode;
  source.nucleus = request.nucleus;
  source.mechanism = request.mechanism;
  source.rayFile = reuse ? nullptr : &RayFileData;
  source.writeRays = !reuse && request.writeRays;
  if (request.mode == kMcOutsideRays) source.outsideRaysPath = OutsideRaysPath();
  // The isotopes and the pre-run are a calculation of their own. Esc stops the preparation of
  // the isotopes: no run starts, and a new window is not opened (a window of the previous run
  // stays as it was unless its pane was cleared already).
  std::optional<CalculationRun> calculation(std::in_place, parent ? parent->GetHandle() : nullptr);
  if (calculation->Refused()) return nullptr;
  McPreparationStop stop;
  const auto stopped = [&](TGraph* graph) {
    if (!reuse) delete graph;
    else if (graph) graph->panes[0]->InitMcTrackers(0);
    TellPreparationStopped(parent, stop, graph && reuse);
    return nullptr;
  };
  TGraph* graph = nullptr;
  {
    win::Progress gauge("Isotopes for MC");
    if (request.mode == kMcIsotopeGroup || request.mode == kMcIsotopeList) gauge.SetPercent(0);
    const auto show = [&gauge](const char* step, int done, int count) {
      if (done % 10 != 0) return;
      gauge.SetStatusText(Format(step, done, count));
      gauge.SetPercent(100 * done / std::max(count, 1));
    };
    std::vector<std::unique_ptr<MC_TransPlot>> records =
        MakeMcIsotopeRecords(source, request.x, request.y, [&](int done, int count) {
          show(reuse ? "Construction:  %d from %d" : "Construction: %d from %d", done, count);
          return !stop.At("construction", done, count);
        });
    if (stop.Stopped()) return stopped(nullptr);

    graph = reuse ? request.previous : NewPlotWindow(parent, kind, request.mode);
    graph->TakeSetupOfRun(setup);
    TMyPlot& pane = *graph->panes[0];
    if (reuse) pane.ClearPaneData();
    if (anew) pane.DropLiveEvents();
    pane.InitColourScalePane(kind);
    pane.mcInitMode = request.mode;
    pane.mcSettingsWord = request.mode != kMcOneFragment && MonteCarloOptions.crossSectionUse ? 1 : 0;
    const int count = static_cast<int>(records.size());
    pane.InitMcTrackers(count);
    // The trackers take their isotopes' transmissions along the line (one fragment, a list).
    for (int i = 0; i < count; ++i) {
      show("Transmission: %d from %d", i, count);
      if (stop.At("transmission", i, count)) return stopped(graph);
      pane.AddMcTracker(records[static_cast<std::size_t>(i)].release());
    }
  }
  TMyPlot& pane = *graph->panes[0];

  const BLOCK* envelopeBlock = special.envelopeX ? request.x.block : special.envelopeY ? request.y.block : nullptr;
  const double envelopeDistance = DistanceFromStripper(envelopeBlock);
  if (fresh) {
    graph->SetTitle(McWindowTitle(request.mode, request.nucleus ? request.nucleus->GetName(0) : "", kind,
                                  MonteCarloOptions.crossSectionUse != 0, MonteCarloOptions.envelopeShow != 0,
                                  gateActive)
                        .c_str());
    if (special.Envelope()) {
      pane.CreateEnvelope(1e-5, std::max(envelopeDistance, 1e-3), kEnvelopePoints);
      SetEnvelopeBlockMarks(pane, envelopeBlock, special.envelopeX ? request.y.kind : request.x.kind);
    }
    if (special.Deposition()) {
      const std::string xTitle = MCParameterKindOf(request.x.kind).title;
      const std::string yTitle = MCParameterKindOf(request.y.kind).title;
      pane.SetLegend29(ClassLegendMode29("Edeposition", "MeV/particle", ShortName(request.x.kind),
                                         UnitOfTitle(xTitle), ShortName(request.y.kind), UnitOfTitle(yTitle)));
    }
    pane.SetAxisTitles(McAxisTitle(request.x, request.y, special.Envelope()).c_str(),
                       McAxisTitle(request.y, request.x, special.Envelope()).c_str());
    graph->SetHeaderText(McReactionHeader(request), 0);
    graph->SetHeaderText(FormatSettingsSummary(1, true), 1);
    const MC_TransPlot* first = pane.GetMcPlotCount() > 0 ? dynamic_cast<MC_TransPlot*>(pane.GetMcPlot(0)) : nullptr;
    graph->SetHeaderText(McGatesSubtitle(first ? first->LastBlock() : nullptr), 2);
    const double xLayer = request.x.kind == kKindRange ? McBlockThicknessMm(request.x.block) : 1e-10;
    const double yLayer = request.y.kind == kKindRange ? McBlockThicknessMm(request.y.block) : 1e-10;
    pane.SetXWindowMarks(xLayer / 2, xLayer / 2);
    pane.SetYWindowMarks(yLayer / 2, yLayer / 2);
  }

  // Pre-run: the trackers prepared without drawing, then up to 50 passed ions.
  const bool hidden = HiddenPlotFlag;
  HiddenPlotFlag = true;
  const int prepared = pane.InitializeMcTrackers(parent, [&](int i, int n) { return stop.At("initialization", i, n); });
  HiddenPlotFlag = hidden;
  if (stop.Stopped()) return stopped(graph);
  // A new window comes up once its isotopes are prepared: a window of the dialog (it closes with
  // the dialog and stays above it), or one kept with the menus' plots.
  if (!reuse && !HiddenPlotFlag) ShowPlotWindow(std::unique_ptr<TGraph>(graph), {.owner = parent});
  if (prepared < 1) return graph;
  if (request.mode == kMcOutsideRays) pane.GetMcPlot(0)->RewindOutsideRays();

  if (fresh) {
    McPreRunResult run;
    {
      win::Progress gauge("Isotopes for MC");
      const bool alongX = special.envelopeX;
      run = RunMcPreRun(pane.GetMcPlotCount(), special.Envelope(),
                        [&](int i, McExtent& e) {
                          return special.Envelope() ? TraceEnvelopeForPreRun(pane, i, alongX, e)
                                                    : TraceForPreRun(*pane.GetMcPlot(i), e);
                        },
                        &gauge);
    }
    const bool passed = run.passed > 0;
    const McAxisRange xr = McAxisRangeOf(request.x.kind, run.extent.xMin, run.extent.xMax, passed,
                                         McBlockThicknessMm(request.x.block), envelopeDistance);
    const McAxisRange yr = McAxisRangeOf(request.y.kind, run.extent.yMin, run.extent.yMax, passed,
                                         McBlockThicknessMm(request.y.block), envelopeDistance);
    pane.SetFrameAndRanges(kFrame[0], kFrame[1], kFrame[2], kFrame[3], 2, xr.low, xr.high, yr.low, yr.high, false,
                           false, false);
    if (special.Deposition()) pane.logColourScale = true;
    auto contour = std::make_unique<Contour>();
    const double dx = kContourInset * (xr.high - xr.low), dy = kContourInset * (yr.high - yr.low);
    contour->AddPoint(xr.low + dx, yr.low + dy, true);
    contour->AddPoint(xr.high - dx, yr.low + dy, true);
    contour->AddPoint(xr.high - dx, yr.high - dy, true);
    contour->AddPoint(xr.low + dx, yr.high - dy, true);
    contour->closed = true;
    pane.contour = std::move(contour);
    pane.ComputeContourStatistics();
  }
  if (reuse) {
    // The run of the window starts again from nothing.
    graph->runState = -1;
    pane.mcState = -1;
  }
  calculation.reset();  // the window's run goes on its timer after the calculation
  // A window closed during the preparation stays closed: no run goes on unseen.
  if (!HiddenPlotFlag && graph->IsWindowVisible()) {
    graph->EvActivate(true);
    graph->EvLButtonDown(0, TPoint{500, 500});  // any click starts the run
  }
  return graph;
}
