#include "plot/maps/PlotTransmissionCharacteristics.h"

#include "documents/summary/SettingsSummary.h"
#include "models/ProductionTarget.h"
#include "numerics/ScopedValue.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "plot/chains/TransmissionCharacteristics.h"
#include "plot/dialogs/CharacteristicPlotDlgs.h"
#include "plot/maps/PropertyMapWindow.h"
#include "plot/window/PlotWindow.h"
#include "separator/BlockLine.h"
#include "separator/CalcBlock.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr int kFusionResidueMechanism = 1;
constexpr double kReferenceHalfWidth = 0.5;

std::string Title(int column) {
  return FormatText("[%d] ", column) + TransmissionColumnText(*BlockLine.columnMap, column);
}

}  // namespace

TGraph* PlotTransmissionCharacteristics(TWindow* parent) {
  if (!BlockLine.columnMap) return nullptr;
  CSPlotChoice choice{};
  CSPlotRequest answers{};
  if (TPlotCStransDlg(parent, choice, answers).Execute() != win::IDOK) return nullptr;
  const int c = answers[kRequestMethod];
  const int mechanism = MechanismOptions.reaction;
  const TransmissionColumn column = MakeTransmissionColumn(*BlockLine.columnMap, c, mechanism);
  // The records read are those of every charge state for the rate and cross-section columns, and
  // of every reaction for the nucleus's own columns, while the command runs.
  const ScopedValue<int> chargeStates(MechanismOptions.plotChargeStates, c >= 1 && c <= 5 ? 1 : 0);
  const ScopedValue<int> reactions(MechanismOptions.plotReaction, IsAllReactionsColumn(c) ? 2 : 0);

  PropertyMapRequest request;
  request.plotType = choice[kChoiceType];
  request.axis = choice[kChoiceAxis];
  request.lower = answers[kRequestLower];
  request.upper = answers[kRequestUpper];
  request.parity = answers[kRequestParity];
  request.cellMap = CSPlotMemory.Dimension == 1;
  FillTransmissionRequest(column, request);
  const std::string title = Title(c);
  std::optional<OpenedPropertyMap> built = OpenPropertyMap(request, title, false);
  if (!built) return nullptr;
  const PropertyMap& map = built->map;

  PropertyMapWindowTexts texts;
  texts.title = title;
  texts.header = {FormatSettingsSummary(0, true), FormatSettingsSummary(1, true),
                  PropertyMapHeader(request, map, {})[1]};
  texts.yTitle = title;
  texts.valueUnit = TransmissionValueUnit(c);
  const ValueRange range = TransmissionValueRange(column, map.values);
  PropertyMapScale scale;
  scale.yLow = range.low;
  scale.yHigh = range.high;
  scale.logarithmic = IsLogarithmicTransmissionColumn(c);
  TGraph& window = ShowPropertyMap(built->window, request, map, texts, scale);

  const Celement reference = mechanism == kFusionResidueMechanism
                                 ? FusionCompoundNucleus()
                                 : Celement(GlobalProjectile.GetZ(), GlobalProjectile.GetN());
  const auto [x, y] = NuclideToAxes(reference.GetZ(), reference.GetN(), request.cellMap ? request.plotType : request.axis,
                                    request.cellMap ? request.axis : request.plotType);
  TMyPlot& pane = *window.panes[0];
  pane.SetXWindowMarks(kReferenceHalfWidth, x);
  if (request.cellMap) pane.SetYWindowMarks(kReferenceHalfWidth, y);
  return &window;
}
