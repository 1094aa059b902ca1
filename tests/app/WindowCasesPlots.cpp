// The dialogs of the plots and of the plot windows, and the plot windows themselves.

#include <memory>
#include <string>
#include <vector>

#include "physics/Compound.h"
#include "physics/Globals.h"
#include "plot/chains/PlotChoice.h"
#include "plot/dialogs/ChannelCalibrationDlg.h"
#include "plot/dialogs/CharacteristicPlotDlgs.h"
#include "plot/dialogs/ChoicePlotDlg.h"
#include "plot/dialogs/DebugPlotDlg.h"
#include "plot/dialogs/ExpTimeDlg.h"
#include "plot/dialogs/FissionExcitationDlg.h"
#include "plot/dialogs/FissionPlotDlgs.h"
#include "plot/dialogs/FusionPlotDlg.h"
#include "plot/dialogs/IdentDlg.h"
#include "plot/dialogs/MaterialChoiceDlgs.h"
#include "plot/dialogs/MatterPlotDlgs.h"
#include "plot/dialogs/MethodsDlg.h"
#include "plot/dialogs/OplotDlg.h"
#include "plot/dialogs/OptimalPlotDlg.h"
#include "plot/dialogs/PlotCS2DBDlg.h"
#include "plot/dialogs/PlotCS2QgDlg.h"
#include "plot/dialogs/PlotCSDlg.h"
#include "plot/dialogs/PlotCalibrationChoiceDlg.h"
#include "plot/dialogs/PlotContourDlg.h"
#include "plot/dialogs/PlotOptionDlgs.h"
#include "plot/dialogs/RadioChoiceDlgs.h"
#include "plot/dialogs/ZscaleDlg.h"
#include "plot/pane/PaneRecords.h"
#include "plot/pane/PlotPane.h"
#include "plot/window/IdentPlotWindow.h"
#include "plot/window/PlotWindow.h"
#include "separator/Calibration.h"
#include "settings/CellLabelOptions.h"
#include "tests/app/WindowCases.h"

namespace {

// The resource of the plot type question run on its own (the velocity and data-fit commands).
constexpr int kChoosePlotTypeResource = 18821;

CSPlotChoice& Choice(WindowContext& c) { return c.Keep<CSPlotChoice>(); }
CSPlotRequest& Request(WindowContext& c) { return c.Keep<CSPlotRequest>(); }
PlotEnergyRecord& Energies(WindowContext& c) { return c.Keep<PlotEnergyRecord>(); }

// One pane with ranges, as a plot window has it.
PaneList& Panes(WindowContext& c, int count = 1) {
  auto& panes = c.Keep<PaneList>();
  for (int i = 0; i < count; ++i) {
    panes.push_back(std::make_unique<TMyPlot>(nullptr));
    panes.back()->SetFrameAndRanges(0, 1000, 1000, 0, 2, 0, 100, 1, 1000, false, false, false);
    panes.back()->SetAxisTitles("A", "Cross section [mb]");
  }
  return panes;
}
TMyPlot& Pane(WindowContext& c) { return *Panes(c)[0]; }

Celement& Fragment(WindowContext& c) { return c.Keep<Celement>(SettingFragment.GetZ(), SettingFragment.GetN()); }
Compound& Beryllium(WindowContext& c) { return c.Keep<Compound>(4, 100, kMgCm2); }

// A plot window with its pane, as the plot commands open it.
std::unique_ptr<TWindow> PlotWindow(std::unique_ptr<TGraph> graph) {
  graph->SetTitle("Cross sections of 42S");
  graph->CreatePanes(1, false);
  return graph;
}

const WindowCase kCases[] = {
    // Cross-section and database plots.
    {"TFissionPlotDlg",
     [](WindowContext& c) { return NewWindow<TFissionPlotDlg>(c.Main(), Choice(c), Request(c), Energies(c)); }},
    {"TFusFissionPlotDlg",
     [](WindowContext& c) {
       return NewWindow<TFusFissionPlotDlg>(c.Main(), CurrentNucleus, Choice(c), Request(c), Energies(c));
     }},
    {"TFusFissionTKEPlotDlg",
     [](WindowContext& c) { return NewWindow<TFusFissionTKEPlotDlg>(c.Main(), Choice(c), Request(c), Energies(c)); }},
    {"TFusionPlotDlg",
     [](WindowContext& c) {
       return NewWindow<TFusionPlotDlg>(c.Main(), CurrentNucleus, Choice(c), Request(c), Energies(c));
     }},
    {"TPlotCS1Dlg",
     [](WindowContext& c) {
       return NewWindow<TPlotCS1Dlg>(c.Main(), Choice(c), Request(c), false, kChoosePlotTypeResource);
     }},
    {"TPlotCS2DB_Dlg",
     [](WindowContext& c) {
       return NewWindow<TPlotCS2DB_Dlg>(c.Main(), kDatabasePlotHalfLives, Choice(c), Request(c));
     }},
    {"TPlotCS2QgDlg", [](WindowContext& c) { return NewWindow<TPlotCS2QgDlg>(c.Main(), Choice(c), Request(c)); }},
    {"TPlotCS_SystematicsDlg",
     [](WindowContext& c) {
       return NewWindow<TPlotCS_SystematicsDlg>(c.Main(), Choice(c), Request(c), c.Keep<SystematicsRequest>(),
                                                kFragmentationMethods);
     }},
    {"TPlotCS_VelocityConvolution_Dlg",
     [](WindowContext& c) { return NewWindow<TPlotCS_VelocityConvolution_Dlg>(c.Main(), Choice(c), Request(c)); }},
    {"TPlotCSnewDlg",
     [](WindowContext& c) {
       return NewWindow<TPlotCSnewDlg>(c.Main(), Choice(c), Request(c), kFragmentationMethods, kPlotCSResource);
     }},
    {"TPlotCStransDlg", [](WindowContext& c) { return NewWindow<TPlotCStransDlg>(c.Main(), Choice(c), Request(c)); }},
    {"T_AF_PlotDlg", [](WindowContext& c) { return NewWindow<T_AF_PlotDlg>(c.Main(), Choice(c), Request(c)); }},
    {"T_NI_Dlg", [](WindowContext& c) { return NewWindow<T_NI_Dlg>(c.Main(), &c.Keep<int>(0), &c.Keep<int>(10)); }},
    {"TAngStrPlotDlg", [](WindowContext& c) { return NewWindow<TAngStrPlotDlg>(c.Main(), Fragment(c), Beryllium(c)); }},
    {"TURangePlotDlg", [](WindowContext& c) { return NewWindow<TURangePlotDlg>(c.Main(), Fragment(c), Beryllium(c)); }},
    {"TDebugPlotDlg",
     [](WindowContext& c) { return NewWindow<TDebugPlotDlg>(c.Main(), &c.Keep<int>(0), &c.Keep<int>(0)); }},
    {"TExpTimeDlg", [](WindowContext& c) { return NewWindow<TExpTimeDlg>(c.Main(), 3600L); }},
    {"TInputAfterMaterialDlg",
     [](WindowContext& c) { return NewWindow<TInputAfterMaterialDlg>(c.Main(), &c.Keep<BLOCK*>(nullptr)); }},
    {"TInputNumberDlg",
     [](WindowContext& c) { return NewWindow<TInputNumberDlg>(c.Main(), &c.Keep<BLOCK*>(nullptr)); }},
    {"TMatrixEnvelopeDlg", [](WindowContext& c) { return NewWindow<TMatrixEnvelopeDlg>(c.Main()); }},
    {"TOplotDlg", [](WindowContext& c) { return NewWindow<TOplotDlg>(c.Main()); }},
    {"TOptimalPlotDlg",
     [](WindowContext& c) { return NewWindow<TOptimalPlotDlg>(c.Main(), &c.Keep<BLOCK*>(nullptr), &c.Keep<int>(0)); }},

    // The plot windows' own dialogs.
    {"TChannelCalibrationDlg",
     [](WindowContext& c) { return NewWindow<TChannelCalibrationDlg>(c.Main(), c.Keep<Calibration>("MeV"), "dE"); }},
    {"TChoicePlotDlg",
     [](WindowContext& c) { return NewWindow<TChoicePlotDlg>(c.Main(), Panes(c, 4), &c.Keep<int>(0)); }},
    {"TEditPeakDlg", [](WindowContext& c) { return NewWindow<TEditPeakDlg>(c.Main(), c.Keep<PanePeak>()); }},
    {"TGammaPlotDlg", [](WindowContext& c) { return NewWindow<TGammaPlotDlg>(c.Main(), &c.Keep<int>(0)); }},
    {"TIdentDlg",
     [](WindowContext& c) {
       return NewWindow<TIdentDlg>(c.Main(), c.Keep<CellLabelOptions>(DefaultCellLabelOptions));
     }},
    {"TIdentOptionDlg",
     [](WindowContext& c) {
       return NewWindow<TIdentOptionDlg>(c.Main(), c.Keep<CellLabelStyle>(DefaultCellLabelOptions.identification),
                                         "Option: Identification");
     }},
    {"TInputDataDlg", [](WindowContext& c) { return NewWindow<TInputDataDlg>(c.Main(), c.Keep<Calibration>("MeV")); }},
    {"TMethodsDlg",
     [](WindowContext& c) {
       return NewWindow<TMethodsDlg>(c.Main(), &c.Keep<int>(0), &c.Keep<bool>(true), &c.Keep<bool>(false),
                                     &c.Keep<bool>(false), &c.Keep<bool>(true), &c.Keep<int>(1), nullptr, Panes(c));
     }},
    {"TPlotCalibrationChoiceDlg",
     [](WindowContext& c) { return NewWindow<TPlotCalibrationChoiceDlg>(c.Main(), nullptr, Pane(c)); }},
    {"TPlotContourDlg", [](WindowContext& c) { return NewWindow<TPlotContourDlg>(c.Main(), nullptr, Pane(c)); }},
    {"TPlotLinLogDlg", [](WindowContext& c) { return NewWindow<TPlotLinLogDlg>(c.Main(), nullptr, Pane(c)); }},
    {"TProjectionDlg", [](WindowContext& c) { return NewWindow<TProjectionDlg>(c.Main(), &c.Keep<int>(0), true); }},
    {"TSetAxisDlg", [](WindowContext& c) { return NewWindow<TSetAxisDlg>(c.Main(), Panes(c, 2)); }},
    {"TSigmaDlg", [](WindowContext& c) { return NewWindow<TSigmaDlg>(c.Main(), &c.Keep<int>(2)); }},
    {"TTableOfNuclidesOptDlg",
     [](WindowContext& c) { return NewWindow<TTableOfNuclidesOptDlg>(c.Main(), c.Keep<bool>(true)); }},
    {"TZscaleDlg",
     [](WindowContext& c) { return NewWindow<TZscaleDlg>(c.Main(), &c.Keep<double>(1e-3), &c.Keep<double>(10.0)); }},
    {"TZscaleLinDlg",
     [](WindowContext& c) { return NewWindow<TZscaleLinDlg>(c.Main(), &c.Keep<double>(0.0), &c.Keep<double>(1.0)); }},

    // Plot windows.
    {"TGraph", [](WindowContext& c) { return PlotWindow(std::make_unique<TGraph>(c.Main(), 0, 1, false)); }},
    {"TGraph2", [](WindowContext& c) { return PlotWindow(std::make_unique<TGraph2>(c.Main(), 0, 1)); }},
};

}  // namespace

std::span<const WindowCase> PlotWindowCases() { return kCases; }
