// The main window's identification-plot, plot-option and rate-map commands, the check that a
// plot has a nucleus with results, and the hand-over to the plot windows.

#include "app/PlotCommands.h"

#include <algorithm>
#include <memory>


#include "app/BlockPlotCommands.h"
#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/EvaporationCodePlot.h"
#include "app/MainWindow.h"
#include "app/NucleusChoice.h"
#include "app/NotAvailable.h"
#include "app/RangePlotCommands.h"
#include "app/RateCommands.h"
#include "dialogs/models/SecReactDlg.h"
#include "physics/CalculationRun.h"
#include "physics/Globals.h"
#include "physics/reactions/NuclideProperties.h"
#include "physics/SoundFiles.h"
#include "platform/owl/Window.h"
#include "plot/crosssections/PlotCrossSections.h"
#include "plot/crosssections/PlotReactionFragments.h"
#include "plot/crosssections/VelocityAfterReaction.h"
#include "plot/blockplots/BlockPlotKinds.h"
#include "plot/dialogs/OplotDlg.h"
#include "plot/chains/AmeProperties.h"
#include "plot/chains/Systematics.h"
#include "plot/maps/HalfLifeMaps.h"
#include "plot/maps/PlotAmeProperty.h"
#include "plot/maps/PlotSystematics.h"
#include "plot/maps/PlotTransmissionCharacteristics.h"
#include "plot/matter/MatterPlotCommands.h"
#include "plot/matter/RutherfordStraggling.h"
#include "plot/window/IdentPlotWindow.h"
#include "plot/window/OpenPlotWindows.h"
#include "settings/IdentPlotSettings.h"
#include "settings/MechanismOptions.h"
#include "transport/records/CalcList.h"

namespace {

constexpr const char* kAttentionCaption = "\"ORSO++\" -  Attention!";

void Inform(RateCommandHost& host, const char* text) {
  win::MessageBox(host.Owner(), text, kAttentionCaption, win::MB_OK | win::MB_ICONINFORMATION);
}

}  // namespace

// Counts come back as positive numbers and failures as negative codes, so a caller only has to
// test for a value of 0 or above. Both branches calculate for CurrentNucleus, the shared nucleus,
// and leave it changed on return.
int EnsurePlotFragment(RateCommandHost& host) {
  if (IdentPlotSettings.plotSettingFragment == 1) {
    // Last() is the index of the last record, so a value below 0 means an empty list, and Last() 4
    // stands for 5 records. A list that already has records is used as it is, with no new
    // calculation.
    if (CalcList.Last() < 0) {
      // CalculateSelectedReactions gets no nucleus as an argument, so CurrentNucleus has to be set
      // before the call.
      CurrentNucleus.Assign(SettingFragment);
      CalculateSelectedReactions(host);
    }
    // Tested again because the calculation itself can leave the list empty; only then is the user
    // told that nothing came through.
    if (CalcList.Last() < 0) {
      PlaySoundFile("trans0.wav", win::SND_ASYNC);
      Inform(host, "Number of transmitted \n\r fragments is equal to 0");
      return kNoTransmittedFragment;
    }
    host.RefreshChart();
    return CalcList.Last() + 1;
  }
  // Any answer but 1 counts as a cancel and leaves before the calculation starts, without a
  // message.
  if (host.AskNucleus(kChooseIsotopeToPlot, NucleusPurpose::kToCompute) != 1) return kPlotChoiceCancelled;
  CalculateSelectedReactions(host);
  // Only the chosen nuclide's records count here, not the whole list: with 12 records of which 3
  // belong to CurrentNucleus the result is 3.
  const int count = static_cast<int>(CalcList.IndicesOfNuclide(CurrentNucleus).size());
  if (count == 0) {
    Inform(host, "Selected isotope transmission\n\r is equal to 0");
    return kNoTransmissionOfChosenIsotope;
  }
  return count;
}

// --- Hand-over to the plot windows.

void ShowPlotNotAvailable(TWindow* owner, const std::string& plotName) { ShowNotAvailable(owner, plotName); }

void OpenIdentificationPlot(TWindow* owner, int index, int count) {
  // Esc stops the points; the window shows the nuclei calculated and says where it stopped.
  const CalculationRun run(owner ? owner->GetHandle() : nullptr);
  // The run is a named local so that it lasts while TGraph2 is constructed; a temporary would end
  // before that. A refused run opens nothing. The count is raised to at least 1, so a count of 0
  // still gives the window one record to work with. KeepPlotWindow takes over ownership of the
  // window.
  if (!run.Refused()) KeepPlotWindow(std::make_unique<TGraph2>(nullptr, index, std::max(count, 1)));
}

void RunPlotOptions(TWindow* parent) { TOplotDlg(parent).Execute(); }

// --- The main window's commands.

namespace {

constexpr int kCmRangeDistributionsPlot = 18888;  // "&Range distributions"
constexpr int kCmTransmissionCharacteristics = 36299;
constexpr int kCmEvaporationCodePlot = 14756;  // "P&ACE4 && GEMINI calculations plot "

// The rate-map commands: the set and kind each plots.
struct RateMapCommand {
  int id;
  // The index handed to GetRateSet and BuildRateMap, not a command number.
  int set;
  int kind;
};
constexpr RateMapCommand kRateMapCommands[] = {
    {kCmProgrammeRates, 0, kRateMapRates},   {kCmProgrammeBeams, 0, kRateMapBeams},
    {kCmFacilityRates106, 1, kRateMapRates}, {kCmFacilityRates107, 2, kRateMapRates},
    {kCmFacilityBeams106, 1, kRateMapBeams}, {kCmFacilityBeams107, 2, kRateMapBeams},
    {kCmIsolRates, kIsolRateSet, kRateMapRates},
};

// The systematics commands: the quantity each plots (SystematicsQuantity).
struct SystematicsCommand {
  int id;
  int quantity;
};
// The ids do not run in step with the quantities (18905, 18906, 18907, then 18903), so each pair
// is written out instead of being worked out from the id.
constexpr SystematicsCommand kSystematicsCommands[] = {
    {18905, kQgg}, {18906, kQg}, {18907, kBindingDrop}, {18903, kBindingDropLessNeutron}};
// The fragmentation cross sections against the systematics quantities.
constexpr SystematicsCommand kSystematicsVsCrossSectionCommands[] = {
    {8905, kQgg}, {8906, kQg}, {8907, kBindingDrop}, {8908, kBindingDropLessNeutron}};

}  // namespace

void PlotRatesFile(TWindow* owner, int set, int kind) {
  RateMap map;
  const RateMapStatus status = BuildRateMap(set, kind, map);
  // Success leaves here, so everything below deals only with a map that could not be built.
  if (status == RateMapStatus::kBuilt) {
    OpenRateMapWindow(owner, map);
    return;
  }
  const RateSet& rateSet = GetRateSet(set);
  const std::string rateFile = RatesFolderFile(rateSet.rateFile).string();
  const win::HWND handle = owner ? owner->GetHandle() : nullptr;
  const unsigned style = win::MB_OK | win::MB_ICONERROR;
  // Each reported failure has its own text and caption. With no rows the path of the rate file is
  // the message; with an unreadable isotope file the path is the caption. The last two cases show
  // nothing.
  switch (status) {
    case RateMapStatus::kFileMissing:
      win::MessageBox(handle, RateTableMissingText(rateSet), "File is absent!", style);
      break;
    case RateMapStatus::kNoRows: win::MessageBox(handle, rateFile, "No data in the file!!", style); break;
    case RateMapStatus::kIsotopeFileUnreadable:
      win::MessageBox(handle, "Can't open ISO-file!", RatesFolderFile(rateSet.isotopeFile).string(), style);
      break;
    case RateMapStatus::kBuilt:
    case RateMapStatus::kNoSuchMap: break;
  }
}

// --- The main window's commands.

void TMainWindow::InstallPlotCommands() {
  SetCommandRangeHandler(kCmFirstIdentificationPlot, kCmLastIdentificationPlot,
                         [this](int id) { CmIdentificationPlot(id); });
  SetCommandHandler(kCmPlotOptions, [this] { RunPlotOptions(this); });
  // The fixed "Target" and "Stripper" items of the distribution sub-menus and of "Debug distributions".
  for (int group = 0; group <= kPlotDebug; ++group) {
    // Each group's pair of items lies one stride after the previous group's: group 0 starts at
    // kFirstFixedPlotItem, group 2 two strides later. The pair takes two neighbouring ids, target
    // and target + 1, and the handler passes the id on so that PlotBlockDistribution can tell them
    // apart.
    const int target = kFirstFixedPlotItem + kBlockPlotGroupStride * group;
    SetCommandRangeHandler(target, target + 1, [this](int id) { PlotBlockDistribution(*this, id); });
  }
  SetCommandHandler(kCmBrhoSelectionPlot, [this] { PlotBrhoSelection(*this); });
  SetCommandHandler(kCmWedgeSelectionPlot, [this] { PlotWedgeSelection(*this); });
  SetCommandHandler(kCmRangeDistributionsPlot, [this] { PlotRangeDistributions(*this); });
  // The id is copied into the handler, which runs long after this loop has ended. CmRatesMap then
  // finds the set and kind from it.
  for (const RateMapCommand& command : kRateMapCommands)
    SetCommandHandler(command.id, [this, id = command.id] { CmRatesMap(id); });
  SetCommandHandler(kCmCrossSectionDistributions, [this] { PlotCrossSections(this, 0); });
  SetCommandHandler(kCmCrossSectionDistributionsOfFusion, [this] { PlotCrossSections(this, 1); });
  SetCommandHandler(kCmVelocityAfterReaction, [this] { PlotVelocityAfterReaction(this); });
  // The property commands have consecutive ids in the order of the property numbers. The half-life
  // is left out because it gets a handler of its own below. The handlers pass the command id, not
  // the property number.
  for (int property = 0; property < kAmePropertyCount; ++property)
    if (property != kHalfLife)
      SetCommandHandler(kCmFirstAmeProperty + property,
                        [this, id = kCmFirstAmeProperty + property] { PlotAmeProperty(this, id); });
  // "T 1/2": the dialog asks everything, the days and events are the facility map's.
  SetCommandHandler(kCmFirstAmeProperty + kHalfLife, [this] { PlotHalfLifeRateMap(this, 0, 1.0, 1); });
  for (const SystematicsCommand& command : kSystematicsCommands)
    SetCommandHandler(command.id, [this, quantity = command.quantity] { PlotSystematics(this, quantity); });
  SetCommandHandler(19029, [this] { PlotFragmentRange(this); });
  SetCommandHandler(19030, [this] { PlotStoppingPower(this); });
  SetCommandHandler(19031, [this] { PlotEquilibriumThickness(this); });
  SetCommandHandler(19032, [this] { PlotAngularStraggling(this); });
  SetCommandHandler(9198, [this] { PlotRutherfordStraggling(this); });
  SetCommandHandler(kCmTargetFragmentsPlot, [this] {
    // CurrentNucleus is overwritten with the setting fragment before the question is asked, and
    // this handler does not put the earlier nucleus back when the answer is not 1.
    CurrentNucleus.Assign(SettingFragment);
    if (AskIsotope(this, "Choose Fragment", NucleusPurpose::kToCompute) == 1)
      PlotReactionFragments(this, CurrentNucleus);
  });
  SetCommandHandler(kCmTransmissionCharacteristics, [this] { PlotTransmissionCharacteristics(this); });
  SetCommandHandler(kCmEvaporationCodePlot, [this] { PlotPaceGeminiResults(this); });
  for (const SystematicsCommand& command : kSystematicsVsCrossSectionCommands)
    SetCommandHandler(command.id,
                      [this, quantity = command.quantity] { PlotSystematicsVsCrossSection(this, quantity); });
}

// The plot's index is the distance from the first command id: 29012 gives plot 2. A negative count
// opens nothing.
void TMainWindow::CmIdentificationPlot(int id) {
  const int count = EnsurePlotFragment();
  if (count >= 0) OpenIdentificationPlot(this, id - kCmFirstIdentificationPlot, count);
}

// The search does not stop at the first match, so the ids in kRateMapCommands have to be unique; a
// repeated id would plot both rows. An id that is not in the table does nothing.
void TMainWindow::CmRatesMap(int id) {
  for (const RateMapCommand& command : kRateMapCommands)
    if (command.id == id) PlotRatesFile(command.set, command.kind);
}

// The leading :: is needed: inside the class the plain name finds this two-argument method, which
// hides the free function.
void TMainWindow::PlotRatesFile(int set, int kind) { ::PlotRatesFile(this, set, kind); }
