#include "separator/editing/SolenoidEditing.h"

#include <algorithm>
#include <cmath>

#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "separator/BlockSolenoid.h"

namespace {

constexpr double kOneOverPi = 0.318309886183791;
constexpr double kLowestEntranceEnergy = 0.01;  // [MeV/u]
constexpr const char* kComponentNames[] = {"X", "T (X')", "Y", "P (Y')", "R (X&Y)", "A (P&T)"};
constexpr char kMatrixLetters[] = {'X', 'T', 'Y', 'P'};
// Pane of each matrix element: rows X, T, Y, P; columns X, T, Y, P.
constexpr int kMatrixPanes[4][4] = {{0, 1, 3, 1}, {2, 0, 2, 3}, {3, 1, 0, 2}, {2, 3, 1, 0}};
constexpr const char* kMatrixPaneTitles[] = {"X/X", "X/T [mm/mrad]", "T/X [mrad/mm]", "X/Y"};
constexpr double kCurveSeparation = 0.001;  // equal matrix curves of a pane stay visible

// One curve of the tuning plot: a component of the group's vector or a matrix element.
struct CurveSource {
  int pane;
  int component;  // vector component 0..5, or matrix element 4 row + column
  double shift;
};

std::vector<CurveSource> CurvesOf(const TuningChoice& choice) {
  if (choice.group < 2) {
    return {{0, 0, 0.0}, {0, 2, 0.0}, {0, 4, 0.0}, {1, choice.offset, 0.0}, {2, 1, 0.0}, {2, 3, 0.0}, {2, 5, 0.0}};
  }
  std::vector<CurveSource> curves;
  std::array<int, 4> inPane{};
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      const int pane = kMatrixPanes[row][column];
      curves.push_back({pane, 4 * row + column, kCurveSeparation * inPane[pane]++});
    }
  return curves;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

void SetPaneRange(SolenoidTuningPane& pane, double low, double high) {
  const double h = std::max(0.05 * std::fabs(high - low), 0.1);
  pane.yLow = low > 0 && low - h < 0 ? 0.0 : low - h;
  pane.yHigh = high + h;
}

std::string HeaderComponents(const BEAM& beam) {
  std::string text;
  for (int c = 0; c < 4; ++c) text += (c ? "," : "") + FormatText("%.2f", beam[c][0]);
  return text;
}

}  // namespace

SolenoidDerivedValues DeriveSolenoidValues(const o_solenoid& model, double brho) {
  SolenoidDerivedValues values;
  values.MA = model.GetSheetField();
  values.blockLength = model.GetLength();
  values.V = model.BfieldMax * model.CoilLength * kOneOverPi;
  values.VOverBrho = brho != 0.0 ? values.V / brho : 0.0;
  return values;
}

double SolenoidEntranceBrho(const BLOCK_Sol& block, double E) {
  const int Q = SettingFragment.GetZ() - block.GetZmQ();
  return BrhoFromEnergy(std::max(E, kLowestEntranceEnergy), SettingFragment.GetIonMass(Q), Q);
}

bool SolenoidGeometryConsistent(const o_solenoid& model) {
  const double half = model.CoilLength / 2;
  return !(half > model.FirstHalf || half > model.SecondHalf);
}

void ApplyNonDriftGeometry(o_solenoid& model) {
  model.FirstHalf = model.SecondHalf = model.CoilLength / 2;
  model.UpdateGeometry();
}

std::string TuningParameterText(int tuningParameter) {
  const TuningChoice choice = FindTuningGroup(tuningParameter);
  const int number = kTuningGroups[choice.group].first + choice.offset + 1;
  switch (choice.group) {
    case 0: return FormatText("%02d. beam sigma: %s", number, kComponentNames[choice.offset % 6]);
    case 1: return FormatText("%02d. beam ray: %s", number, kComponentNames[choice.offset % 6]);
    default: return FormatText("%02d. matrix: %c/%c", number, kMatrixLetters[choice.offset / 4 % 4], kMatrixLetters[choice.offset % 4]);
  }
}

FieldRange SolenoidPlotFieldRange(double B0) {
  const double low = 0.2 * std::max(B0, 0.5);
  const double high = 4 * std::min(B0, 1.25);
  return {low, high > low ? high : 4 * low};
}

int MatrixElementPane(int row, int column) { return kMatrixPanes[row][column]; }

SolenoidTuningPlot BuildSolenoidTuningPlot(BLOCK_Sol& block, const std::function<bool(int percent)>& progress) {
  SolenoidTuningPlot plot;
  o_solenoid& model = block.Model();
  const o_solenoid saved = model;
  const TuningChoice choice = FindTuningGroup(block.TuningParameter);
  const TuningGroup& group = kTuningGroups[choice.group];
  plot.B0 = model.BfieldMax;
  plot.field = SolenoidPlotFieldRange(plot.B0);
  plot.xLow = plot.field.low - 0.01;
  plot.xHigh = plot.field.high + 0.01;
  double E = 0, dE = 0, p = 0, dpp = 0;
  block.InitialBeams(E, dE, p, dpp);
  const BLOCK* forBlock = block.GetCalculateForBlock();

  const std::vector<CurveSource> sources = CurvesOf(choice);
  plot.panes.resize(static_cast<std::size_t>(group.panes));
  std::vector<double> low(plot.panes.size(), 1e50), high(plot.panes.size(), -1e50);
  for (const CurveSource& source : sources) {
    SolenoidTuningPane& pane = plot.panes[static_cast<std::size_t>(source.pane)];
    pane.curves.push_back(std::make_unique<distribution>(plot.field.low, plot.field.high, kSolenoidPlotIntervals));
    if (choice.group < 2)
      pane.names.push_back(TuningParameterText(group.first + source.component));
    else
      pane.names.push_back("matr " + Quoted(std::string{kMatrixLetters[source.component / 4], '/', kMatrixLetters[source.component % 4]}) + "    ");
  }

  // The field drives during the sweep; the whole model is put back afterwards.
  model.Sstate = 0;
  for (int point = 0; point <= kSolenoidPlotIntervals; ++point) {
    if (!progress(point * 100 / kSolenoidPlotIntervals)) {
      plot.stopped = true;
      break;
    }
    model.BfieldMax = plot.field.low + (plot.field.high - plot.field.low) * point / kSolenoidPlotIntervals;
    block.ComputeMatrixForIon(SettingFragment, E, true, forBlock);
    std::vector<int> filled(plot.panes.size(), 0);
    for (const CurveSource& source : sources) {
      const auto index = static_cast<std::size_t>(source.pane);
      const double value = choice.group < 2
                               ? TuningComponent(block.ImageBeam(choice.group), source.component)
                               : block.SecondMatrix()[source.component / 4][source.component % 4] + source.shift;
      plot.panes[index].curves[static_cast<std::size_t>(filled[index]++)]->SetBinValue(point, value);
      low[index] = std::min(low[index], value);
      high[index] = std::max(high[index], value);
    }
  }
  model.Assign(saved);

  const std::string quantity = TuningParameterText(block.TuningParameter);
  for (std::size_t i = 0; i < plot.panes.size(); ++i) {
    SolenoidTuningPane& pane = plot.panes[i];
    SetPaneRange(pane, low[i], high[i]);
    if (choice.group == 2) {
      pane.yTitle = kMatrixPaneTitles[i];
    } else {
      pane.yTitle = i == 0 || (i == 1 && choice.offset % 2 == 0) ? "mm" : "mrad";
      if (i == 1) pane.subtitle = quantity;
    }
  }
  const std::string forName = forBlock ? forBlock->GetName() : block.GetName();
  plot.header[0] = std::string("Tuning Parameter is  <") + group.name + ">: " + Quoted(quantity) +
                   ";       Tuning is after the " + Quoted(forName) + " block";
  plot.header[1] = FormatText("%s   (E=%.2f MeV/u or Ptrans=%.3f GeV/c)    Emittance:", SettingFragment.GetName(1).c_str(), E,
                              RigidityFromEnergy(SettingFragment, E, 0.0)) +
                   HeaderComponents(block.InitialBeam(1)) + "    Init.Ray:" + HeaderComponents(block.InitialBeam(0));
  plot.header[2] = FormatText("SOLENOID: L1=%.3fm L2=%.3fm Coil=%.3fm Eff.R=%.2fm B0=%.3fT  EdgeCorrect=", model.FirstHalf,
                              model.SecondHalf, model.CoilLength, model.EffRadius, model.BfieldMax) +
                   Quoted(block.UseSoftCorrections ? "Yes" : "No") + "  Direction=" + Quoted(block.Direction < 0 ? "-" : "+") +
                   "     GlobalMatrix=" + Quoted(block.UseGlobalMatrix == 1 ? "Yes" : "No");
  return plot;
}
