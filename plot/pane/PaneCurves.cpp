// Loading the curves of one-dimensional panes (kinds 0, 1 and 2): the pane keeps its own copy
// of every distribution, with its weight, name and optional error distributions.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "distributions/distribution2.h"
#include "physics/Globals.h"
#include "plot/pane/PlotPane.h"
#include "separator/BlockLine.h"
#include "separator/CalcBlock.h"
#include "settings/MechanismOptions.h"
#include "transport/ReactionSelection.h"
#include "transport/records/ResultList.h"

namespace {

constexpr const char* kSettingFragmentLabel = "Reglage";

std::string CurveLabel(const char* format, int index) {
  char text[32];
  std::snprintf(text, sizeof text, format, index);
  return text;
}

std::string NameOrBlank(const char* const* names, int i) {
  return names && names[i] ? names[i] : " ";
}

// A curve record over a copy of the data, labelled with its place in the pane.
PaneCurve MakeCurve(std::unique_ptr<distribution2> copy, double weight, const std::string& name,
                    const std::string& label) {
  PaneCurve curve;
  curve.isSettingFragment = std::string(copy->GetLabel()) == kSettingFragmentLabel;
  copy->SetLabel(label.c_str());
  curve.curve = std::move(copy);
  curve.weight = weight;
  curve.name = name;
  return curve;
}

void AttachErrors(std::vector<PaneCurve>& curves, int i, const distribution* errors,
                  std::unique_ptr<distribution> PaneCurve::*slot) {
  if (i < 0 || i >= static_cast<int>(curves.size()) || !errors || !(errors->GetMaxValue() > 0))
    return;
  std::unique_ptr<distribution>& held = curves[static_cast<std::size_t>(i)].*slot;
  if (held)
    *held = *errors;
  else
    held = std::make_unique<distribution>(*errors);
}

// True when the result column holds a fraction (shown in percent).
bool IsFractionColumn(int column) {
  const CalcBlock* map = BlockLine.columnMap;
  return map && column < map->GetCount() && map->GetColumn(column).percent;
}

}  // namespace

int NuclideReactionCode(const Ccalc& record, bool peak) {
  int code = CountSelectedReactions();
  if (code == 1 && !IsAbrasionFissionSelected()) code = -1;
  const int mode = MechanismOptions.plotReaction;
  const int mechanism = record.GetReactionMechanism();
  if (mode == 0 || mode == 2) code = -2;
  if (mode == 1 && mechanism > 8) code = 2;
  if (code > 0) code = mechanism + (peak || mechanism > 8 ? 100 : 0);
  if (record.GetBeamFlag() != 0) code = 777;
  return code;
}

void TMyPlot::SetDrawingOptions(int legend, bool colours, int method, bool symbols) {
  legendMode = legend;
  useColours = colours;
  drawMethod = method;
  drawSymbols = symbols;
  blockIndex = -1;
}

void TMyPlot::AppendCurves(int count, const distribution* const* dists,
                           const distribution2* const* dists2, const char* const* names,
                           const double* weights) {
  for (int i = 0; i < count; ++i) {
    const distribution* source = dists ? dists[i] : dists2[i];
    if (!(weights[i] > 0) || !source) continue;
    auto copy = dists ? std::make_unique<distribution2>(*source)
                      : std::make_unique<distribution2>(*dists2[i]);
    const int index = static_cast<int>(curves.size());
    curves.push_back(MakeCurve(std::move(copy), weights[i], NameOrBlank(names, i),
                               CurveLabel("%02d plot1", index)));
  }
  itemCount = static_cast<int>(curves.size());
}

void TMyPlot::SetDistributionCurves(int count, const distribution* const* dists,
                                    const char* const* names, const double* weights, int legend,
                                    bool colours, int method, bool symbols) {
  SetDrawingOptions(legend, colours, method, symbols);
  ClearPaneData();
  kind = kPaneDistributionCurves;
  AppendCurves(count, dists, nullptr, names, weights);
}

void TMyPlot::SetDistribution2Curves(int count, const distribution2* const* dists,
                                     const char* const* names, const double* weights, int legend,
                                     bool colours, int method, bool symbols) {
  SetDrawingOptions(legend, colours, method, symbols);
  ClearPaneData();
  kind = kPaneDistribution2Curves;
  AppendCurves(count, nullptr, dists, names, weights);
  // Every curve of this loader carries the same label.
  for (PaneCurve& curve : curves) curve.curve->SetLabel("02 plot1");
}

void TMyPlot::SetSingleCurve(const distribution2& data, const char* name, int legend,
                             bool colours, int method, bool symbols) {
  SetDrawingOptions(legend, colours, method, symbols);
  ClearPaneData();
  kind = kPaneDistribution2Curves;
  PaneCurve curve = MakeCurve(std::make_unique<distribution2>(data), 1.0, name ? name : " ",
                              "02 plot1");
  curve.isSettingFragment = true;
  curves.push_back(std::move(curve));
  itemCount = 1;
}

void TMyPlot::AddDistributionCurves(int count, const distribution* const* dists,
                                    const char* const* names, const double* weights) {
  AppendCurves(count, dists, nullptr, names, weights);
}

void TMyPlot::AddDistribution2Curves(int count, const distribution2* const* dists,
                                     const char* const* names, const double* weights) {
  AppendCurves(count, nullptr, dists, names, weights);
}

void TMyPlot::CopyCurvesFrom(const TMyPlot& other) {
  SetDrawingOptions(other.legendMode, other.useColours, other.drawMethod, other.drawSymbols);
  ClearPaneData();
  kind = other.kind;
  for (const PaneCurve& from : other.curves) {
    PaneCurve curve;
    curve.curve = std::make_unique<distribution2>(*from.curve);
    curve.isSettingFragment = from.isSettingFragment;
    curve.shown = from.shown;
    curve.weight = from.weight;
    curve.name = from.name;
    curves.push_back(std::move(curve));
  }
  itemCount = static_cast<int>(curves.size());
}

void TMyPlot::SetCurveErrors(int i, const distribution* errors) {
  AttachErrors(curves, i, errors, &PaneCurve::errors);
}

void TMyPlot::SetCurveErrors2(int i, const distribution* errors) {
  AttachErrors(curves, i, errors, &PaneCurve::errors2);
}

void TMyPlot::SetBlockDistributionCurves(int count, const distribution* const* dists,
                                         const Ccalc* const* records, int block,
                                         const double* weights, int legend, bool colours,
                                         int method, bool symbols) {
  SetDrawingOptions(legend, colours, method, symbols);
  blockIndex = block;
  ClearPaneData();
  kind = kPaneBlockCurves;
  if (count <= 0) return;

  std::vector<int> groupOf(static_cast<std::size_t>(count), -1);
  std::vector<ResultGroup> groups;
  GroupResults(std::span<const Ccalc* const>(records, static_cast<std::size_t>(count)), groupOf,
               &groups);
  std::vector<std::vector<int>> members(groups.size());
  for (int j = 0; j < count; ++j)
    if (groupOf[j] >= 0) members[static_cast<std::size_t>(groupOf[j])].push_back(j);

  std::size_t largestGroup = 0;
  double largestMaximum = 0;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const std::vector<int>& group = members[g];
    const Ccalc& head = *records[groups[g].first];
    const bool shareKnown = block >= 0 && block < head.GetColumnCount();
    PaneCurve curve;
    curve.isSettingFragment = head.IsSameNuclide(SettingFragment);
    double share = 0;
    if (group.size() == 1) {
      curve.curve = std::make_unique<distribution2>(*dists[group[0]]);
      curve.weight = weights[group[0]];
      if (shareKnown) share = head.GetResult(block);
    } else {
      curve.weight = 1.0;
      std::vector<const distribution*> list;
      std::vector<double> memberWeights;
      double areaSum = 0, weightedShare = 0;
      for (int k : group) {
        const double area = dists[k]->Integral() * weights[k];
        areaSum += area;
        if (shareKnown) weightedShare += area * records[k]->GetResult(block);
        list.push_back(dists[k]);
        memberWeights.push_back(weights[k]);
      }
      distribution sum(*dists[group[0]]);
      sum.SumOf(static_cast<int>(list.size()), list.data(), 2, false, memberWeights.data(), 2);
      sum.ResampleOnto(*dists[group[0]], 2, false);
      curve.curve = std::make_unique<distribution2>(sum);
      share = areaSum > 1e-100 ? weightedShare / areaSum : weightedShare;
    }

    int style = 10 + 4 * chargeStateMode;
    if (group.size() > 1 && chargeStateMode == 1 && MechanismOptions.plotChargeStates == 2)
      style = 10;
    curve.name = head.GetName(style, 0, NuclideReactionCode(head, false));
    if (shareKnown && share > 0) {
      char text[48];
      if (IsFractionColumn(block))
        std::snprintf(text, sizeof text, ":%.1f%%", share * 100);
      else
        std::snprintf(text, sizeof text, ":%.1f", share);
      curve.name += text;
    }
    curve.curve->SetLabel(CurveLabel("%02d plot0", static_cast<int>(curves.size())).c_str());
    largestGroup = std::max(largestGroup, group.size());
    largestMaximum = std::max(largestMaximum, curve.curve->GetMaxValue());
    curves.push_back(std::move(curve));
  }
  itemCount = static_cast<int>(curves.size());
  if (largestGroup > 1 && yMax > 0 && largestMaximum > yMax)
    ScaleYMaximum(largestMaximum / yMax * 1.1);
}

void TMyPlot::SetFitResult(const char* text, int thisCount, int almostCount, double thisChi2,
                           double almostChi2, double thisLod, double almostLod) {
  fitBox.Set(text, thisCount, almostCount, thisChi2, almostChi2, thisLod, almostLod);
}

int TMyPlot::SetChartMark(double x, double y, double size) {
  if (kind != kPaneCellMap && kind != kPaneNamedColourCells) return chartMarkCount;
  chartMarks[static_cast<std::size_t>(std::min(chartMarkCount, kMaxChartMarks - 1))] = {x, y, size};
  chartMarkCount = std::min(chartMarkCount + 1, kMaxChartMarks);
  return chartMarkCount;
}
