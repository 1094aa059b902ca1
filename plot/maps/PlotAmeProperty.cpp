#include "plot/maps/PlotAmeProperty.h"

#include "models/NuclideCodeTables.h"
#include "physics/MassTables.h"
#include "physics/Paths.h"
#include "physics/reactions/NuclideProperties.h"
#include "plot/chains/AmeProperties.h"
#include "plot/chains/DatabasePlotKinds.h"
#include "plot/dialogs/PlotCS2DBDlg.h"
#include "plot/maps/PropertyMapWindow.h"
#include "documents/startup/FileNameTable.h"

namespace {

AmeDataSetOptions DataSetOptions(bool extrapolate) {
  AmeDataSetOptions options;
  options.extrapolate = extrapolate;
  if (GlobalMass) {
    options.extrapolationFormula = GlobalMass->GetMassFormula();
    options.userFileTitle = FileTitle(GlobalMass->GetUserFilePath().string(), true);
  }
  return options;
}

}  // namespace

TGraph* PlotAmeProperty(TWindow* parent, int commandId) {
  const int property = commandId - kCmFirstAmeProperty;
  if (property < 0 || property >= kAmePropertyCount || property == kHalfLife) return nullptr;
  CSPlotChoice choice{};
  CSPlotRequest request{};
  if (TPlotCS2DB_Dlg(parent, kDatabasePlotProperties, choice, request).Execute() != win::IDOK) return nullptr;

  PropertyMapRequest map = MapRequestFromChoice(choice, request, CSPlotMemory.Dimension,
                                                AmeDataSets(property, DataSetOptions(request[kDbRequestCheckBox] == 1)));
  // Unbound nuclides (code 15) have masses too.
  map.populated = GetIsoTableCodeZN;
  map.countUnbound = true;
  map.decayCode = GetIsoTableCode;
  const AmeProperty& info = AmePropertyOf(property);
  PropertyMapWindowTexts texts;
  texts.title = std::string(info.title) + (map.second >= 0 ? "  (difference between models)" : "");
  const bool externalColours = map.cellMap && request[kDbRequestColourSource] == 1;
  std::optional<OpenedPropertyMap> result = OpenPropertyMap(map, texts.title, externalColours);
  if (!result) return nullptr;
  const PropertyMap& built = result->map;

  PropertyMapScale scale;
  PropertyMapTexts headerTexts;
  headerTexts.decayModeName = DecayFilterName(map.decayFilter);
  headerTexts.footnote = info.footnote;
  if (externalColours) {
    scale.isoListFile = AbsoluteColourFile(kSlotDecayModeListFile);
    headerTexts.isoTitle = FileTitle(FileNameText(kSlotIsoTableFile), true);
    headerTexts.isoListTitle = FileTitle(FileNameText(kSlotDecayModeListFile), true);
  }
  texts.header = PropertyMapHeader(map, built, headerTexts);
  texts.yTitle = std::string(info.title) + ", MeV";
  texts.valueUnit = "MeV";
  texts.noValue = AmeNoValueText(info);
  texts.chainsWithoutValueReason = AmeChainsWithoutValueReason(info);
  scale.yLow = built.values.lowest - 5;
  scale.yHigh = built.values.highest + 5;
  scale.zeroLine = true;
  return &ShowPropertyMap(result->window, map, built, texts, scale);
}
