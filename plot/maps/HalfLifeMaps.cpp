#include "plot/maps/HalfLifeMaps.h"

#include <algorithm>
#include <fstream>

#include "documents/startup/FileNameTable.h"
#include "documents/startup/ScopedFileNameText.h"
#include "models/IsoTableFiles.h"
#include "models/NuclideCodeTables.h"
#include "physics/Celement.h"
#include "physics/NuclideAxes.h"
#include "physics/Paths.h"
#include "platform/win/MessageBox.h"
#include "plot/chains/DatabasePlotKinds.h"
#include "plot/chains/HalfLifeMaps.h"
#include "plot/dialogs/PlotCS2DBDlg.h"
#include "plot/maps/PropertyMapWindow.h"
#include "plot/window/PlotWindow.h"

namespace {

constexpr const char* kDifferenceSuffix = "  (difference between models)";
// The smallest half-life the spontaneous-fission plots show [s].
constexpr double kShortestFissionHalfLife = 1e-20;

// The cell maps of named colours: those whose header names the colour files.
bool InExternalColours(const PropertyMapRequest& request, const PropertyMapTexts& headerTexts) {
  return request.cellMap && !headerTexts.isoTitle.empty();
}

// Opens the window of the map with its title and builds the map in it.
std::optional<OpenedPropertyMap> OpenHalfLives(PropertyMapRequest& request, const std::string& title,
                                               const PropertyMapTexts& headerTexts) {
  return OpenPropertyMap(request, title, InExternalColours(request, headerTexts));
}

// Logarithmic y axis or colour scale from 0.7 times the shortest half-life; with nothing below
// 1e20 s to draw, about 1e20 s (where the practically stable ones would lie) over the nuclei
// of the chains. The note, when there is one, stands in the pane.
TGraph& ShowHalfLives(TGraph& window, const PropertyMapRequest& request, PropertyMap& map,
                      const std::string& title, PropertyMapTexts headerTexts, double shortest, double mapTop = 0,
                      const std::string& note = {}) {
  UseChainRangesWhenEmpty(map);
  PropertyMapScale scale;
  if (InExternalColours(request, headerTexts)) scale.isoListFile = AbsoluteColourFile(kSlotDecayModeListFile);
  PropertyMapWindowTexts texts;
  texts.title = title;
  texts.header = PropertyMapHeader(request, map, headerTexts);
  texts.yTitle = title.find("T~1/2~") == 0 ? title : title + ", sec";
  texts.valueUnit = "sec";
  scale.logarithmic = true;
  scale.yLow = 0.7 * std::max(map.values.lowestPositive, shortest);
  scale.yHigh = map.values.highest + 5;
  if (!(map.values.lowestPositive < kStableValue)) {
    scale.yLow = kStableValue / 10;
    scale.yHigh = kStableValue * 10;
  }
  scale.placeholder = kStableValue;
  scale.mapTop = mapTop;
  scale.extras = map.cellExtras;
  scale.notes = map.cellNotes;
  ShowPropertyMap(window, request, map, texts, scale);
  if (!note.empty()) window.panes[0]->SetSubtitle(note);
  return window;
}

PropertyMapTexts HeaderTexts(const PropertyMapRequest& request, const CSPlotRequest& answers) {
  PropertyMapTexts texts;
  texts.decayModeName = DecayFilterName(request.decayFilter);
  if (request.cellMap && answers[kDbRequestColourSource] == 1) {
    texts.isoTitle = FileTitle(FileNameText(kSlotIsoTableFile), true);
    texts.isoListTitle = FileTitle(FileNameText(kSlotDecayModeListFile), true);
  }
  return texts;
}

// The alpha-decay and spontaneous-fission plots: one model or the difference of two; the dialog
// proposes the chain through the nucleus when one is given.
TGraph* PlotModelHalfLives(TWindow* parent, int kind, const std::string& title, const Celement* nucleus) {
  CSPlotChoice choice{};
  CSPlotRequest answers{};
  TPlotCS2DB_Dlg dialog(parent, kind, choice, answers);
  if (nucleus)
    answers[kRequestLower] = answers[kRequestUpper] =
        NuclideAxisValue(nucleus->GetZ(), nucleus->GetN(), choice[kChoiceType]);
  if (dialog.Execute() != win::IDOK) return nullptr;
  const bool fission = kind == kDatabasePlotFission;
  PropertyMapRequest request = MapRequestFromChoice(choice, answers, CSPlotMemory.Dimension,
                                                    fission ? FissionHalfLifeDataSets() : AlphaHalfLifeDataSets());
  request.populated = HalfLifeNuclei(answers[kDbRequestCheckBox] == 1);
  request.decayCode = GetIsoTableCode;
  PropertyMapTexts texts = HeaderTexts(request, answers);
  const std::string shownTitle = title + (request.second >= 0 ? kDifferenceSuffix : "");
  std::optional<OpenedPropertyMap> built = OpenHalfLives(request, shownTitle, texts);
  if (!built) return nullptr;
  if (fission) texts.footnote = FissionBarrierHeader(request);
  return &ShowHalfLives(built->window, request, built->map, shownTitle, texts,
                        fission ? kShortestFissionHalfLife : 0, 0, ModelHalfLifeNote(request, built->map, fission));
}

TGraph* PlotFacilityMap(TWindow* parent, double days, int minimumEvents) {
  CSPlotMemory.Dimension = 1;
  // Without the rate file the map shows what the chart holds.
  if (RatesFromFacilityFile(days, minimumEvents) < 0)
    win::MessageBox(parent ? parent->GetHandle() : nullptr,
                    "QAMT rate file is absent!\n" + FacilityRatesFilePath().string(), "No file!",
                    win::MB_OK | win::MB_ICONINFORMATION);
  // The facility's colour list serves this map only: the user's setting comes back after it.
  const std::string colours = (FacilityRatesFilePath().parent_path() / kFacilityDecayListFile).string();
  const ScopedFileNameText facilityColours(kSlotDecayModeListFile, colours);
  if (!std::ifstream(colours)) {
    win::MessageBox(parent ? parent->GetHandle() : nullptr, "Can't open ISOLIST-file!", colours,
                    win::MB_OK | win::MB_ICONERROR);
    return nullptr;
  }
  PropertyMapRequest request;
  SetFacilityMapDefaults(request);
  request.cellInfo = [](const Celement& nucleus, double& extra, std::string& note) {
    HalfLifeCellInfo(nucleus, true, extra, note);
  };
  PropertyMapTexts texts;
  texts.isoTitle = kFacilityDecayListFile;  // only marks the external colours
  texts.withSigma = false;
  const char* title = "T~1/2~ (sec)  (compilation)";
  std::optional<OpenedPropertyMap> built = OpenHalfLives(request, title, texts);
  if (!built) return nullptr;
  TGraph& window = ShowHalfLives(built->window, request, built->map, title, texts, 0, 93 + 0.4);
  const std::array<std::string, 3> header = FacilityMapHeader(days, minimumEvents);
  for (int line = 0; line < 3; ++line) window.SetHeaderText(header[static_cast<std::size_t>(line)], line);
  return &window;
}

}  // namespace

TGraph* PlotAlphaHalfLifeMap(TWindow* parent, const Celement* nucleus) {
  return PlotModelHalfLives(parent, kDatabasePlotAlphaDecay, "Alpha decay half-life", nucleus);
}

TGraph* PlotFissionHalfLifeMap(TWindow* parent, const Celement* nucleus) {
  return PlotModelHalfLives(parent, kDatabasePlotFission, "Spontaneous fission half-life", nucleus);
}

TGraph* PlotHalfLifeRateMap(TWindow* parent, int mode, double days, int minimumEvents) {
  if (mode == 1) return PlotFacilityMap(parent, days, minimumEvents);
  CSPlotChoice choice{};
  CSPlotRequest answers{};
  if (TPlotCS2DB_Dlg(parent, kDatabasePlotHalfLives, choice, answers).Execute() != win::IDOK) return nullptr;
  // Word 4 chooses the list; there is no difference of half-lives.
  const bool compilation = answers[kDbRequestDifference] == 1;
  const bool includeUnbound = answers[kDbRequestCheckBox] == 1;
  CSPlotRequest oneList = answers;
  oneList[kDbRequestDifference] = 0;
  oneList[kDbRequestFirstSet] = answers[compilation ? kDbRequestSecondSet : kDbRequestFirstSet];
  PropertyMapRequest request = MapRequestFromChoice(choice, oneList, CSPlotMemory.Dimension,
                                                    HalfLifeDataSets(compilation, includeUnbound));
  request.populated = HalfLifeNuclei(includeUnbound);
  request.decayCode = GetIsoTableCode;
  request.errorCurveLimit = 1;
  if (request.cellMap)
    request.cellInfo = [compilation](const Celement& nucleus, double& extra, std::string& note) {
      HalfLifeCellInfo(nucleus, compilation, extra, note);
    };
  PropertyMapTexts texts = HeaderTexts(request, answers);
  texts.withSigma = false;
  const std::string title = std::string("T~1/2~ (sec)") + (compilation ? "  (compilation)" : "");
  std::optional<OpenedPropertyMap> built = OpenHalfLives(request, title, texts);
  if (!built) return nullptr;
  const std::string note =
      HalfLifeNote(request, built->map, [](const Celement&, int) { return std::string("no half-life known"); });
  return &ShowHalfLives(built->window, request, built->map, title, texts, 0, 0, note);
}
