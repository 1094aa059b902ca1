/*
 * Runs the viewer window: it reads an intersection file and a trace file, shows what they hold and
 * passes the data with the current choices to the plot functions. Paths travel through the shared
 * file name slots and the choices live in MoterViewerSettings, while the data read belong to each
 * viewer. The control handlers do nothing while ready_ is false, which lets the code fill controls
 * without overwriting the settings. Derived trace curves are built right after reading, and again
 * before a field or trajectory plot when they are out of date.
 */
#include "tools/utilities/raytrace/dialogs/MoterPlotDlg.h"

#include <algorithm>
#include <array>

#include "documents/startup/FileNameTable.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/FormatText.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/Paths.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/Pictures.h"
#include "platform/owl/TextFileWindows.h"
#include "platform/win/FileChoice.h"
#include "platform/win/Hook.h"
#include "platform/win/MainWindowCommands.h"
#include "platform/win/Progress.h"
#include "tools/utilities/raytrace/MoterPhaseSpace.h"
#include "tools/utilities/raytrace/dialogs/MoterPlotWindows.h"

namespace {

using K = TControlKind;

constexpr const char* kNoSectionsFile = ".motsec";
constexpr const char* kNoTraceFile = ".motrace";
constexpr std::size_t kNoFilePrefix = 7;  // ".motsec", ".motrac"
const TRect kTextFrame(60, 60, 900, 560);  // where a file is shown (screen pixels)
// Ids of the group boxes, which the rows below name as parents of their controls.
constexpr int kSectionsGroup = 2160, kXGroup = 2161, kYGroup = 2162, kTraceGroup = 2163;

// The numbers in braces place a control: parent group, row, column, then the row and column spans.
// The radio buttons of each axis must keep consecutive ids in coordinate order, because the
// handlers get the coordinate by subtracting the first id. Rows with id -1 are fixed labels that
// are not looked up later.
const TControlRow kRows[] = {
    {kSectionsGroup, K::kGroupBox, "Intersection 2D-plots (phase space)", {0, 0, 0, 1, 2}},
    {IDC_MOTER_CHOOSE_SECTIONS, K::kButton, "MOTER intersection file", {kSectionsGroup, 0, 0}},
    {IDC_MOTER_SECTIONS_NAME, K::kStatic, " ", {kSectionsGroup, 0, 1, 1, 2}},
    {IDC_MOTER_VIEW_SECTIONS, K::kButton, "...", {kSectionsGroup, 0, 3}},
    {-1, K::kStatic, "Locations =", {kSectionsGroup, 1, 0}},
    {IDC_MOTER_LOCATION_COUNT, K::kStatic, " ", {kSectionsGroup, 1, 1}},
    {-1, K::kStatic, "Rays =", {kSectionsGroup, 1, 2}},
    {IDC_MOTER_SECTION_RAYS, K::kStatic, " ", {kSectionsGroup, 1, 3}},
    {kXGroup, K::kGroupBox, "X-coordinate", {kSectionsGroup, 2, 0, 1, 2}},
    {IDC_MOTER_X_LOCATION, K::kComboBox, "", {kXGroup, 0, 0, 1, 2}},
    {IDC_MOTER_X_COORDINATE + 0, K::kRadioButton, "X", {kXGroup, 1, 0}},
    {-1, K::kStatic, "cm", {kXGroup, 1, 1}},
    {IDC_MOTER_X_COORDINATE + 1, K::kRadioButton, "X '  (T)", {kXGroup, 2, 0}},
    {-1, K::kStatic, "mrad", {kXGroup, 2, 1}},
    {IDC_MOTER_X_COORDINATE + 2, K::kRadioButton, "Y", {kXGroup, 3, 0}},
    {-1, K::kStatic, "cm", {kXGroup, 3, 1}},
    {IDC_MOTER_X_COORDINATE + 3, K::kRadioButton, "Y '  (P)", {kXGroup, 4, 0}},
    {-1, K::kStatic, "mrad", {kXGroup, 4, 1}},
    {IDC_MOTER_X_COORDINATE + 4, K::kRadioButton, "Length", {kXGroup, 5, 0}},
    {-1, K::kStatic, "cm", {kXGroup, 5, 1}},
    {IDC_MOTER_X_COORDINATE + 5, K::kRadioButton, "dP/P", {kXGroup, 6, 0}},
    {-1, K::kStatic, "%", {kXGroup, 6, 1}},
    {kYGroup, K::kGroupBox, "Y-coordinate", {kSectionsGroup, 2, 2, 1, 2}},
    {IDC_MOTER_Y_LOCATION, K::kComboBox, "", {kYGroup, 0, 0, 1, 2}},
    {IDC_MOTER_Y_COORDINATE + 0, K::kRadioButton, "X", {kYGroup, 1, 0}},
    {-1, K::kStatic, "cm", {kYGroup, 1, 1}},
    {IDC_MOTER_Y_COORDINATE + 1, K::kRadioButton, "X '  (T)", {kYGroup, 2, 0}},
    {-1, K::kStatic, "mrad", {kYGroup, 2, 1}},
    {IDC_MOTER_Y_COORDINATE + 2, K::kRadioButton, "Y", {kYGroup, 3, 0}},
    {-1, K::kStatic, "cm", {kYGroup, 3, 1}},
    {IDC_MOTER_Y_COORDINATE + 3, K::kRadioButton, "Y '  (P)", {kYGroup, 4, 0}},
    {-1, K::kStatic, "mrad", {kYGroup, 4, 1}},
    {IDC_MOTER_Y_COORDINATE + 4, K::kRadioButton, "Length", {kYGroup, 5, 0}},
    {-1, K::kStatic, "cm", {kYGroup, 5, 1}},
    {IDC_MOTER_Y_COORDINATE + 5, K::kRadioButton, "dP/P", {kYGroup, 6, 0}},
    {-1, K::kStatic, "%", {kYGroup, 6, 1}},
    {IDC_MOTER_PLOT_ONE, K::kButton, "Plot [1]", {kSectionsGroup, 3, 0, 1, 2}},
    {IDC_MOTER_PLOT_SIX, K::kButton, "Plot [6]", {kSectionsGroup, 3, 2, 1, 2}},
    {-1, K::kStatic, "1.  X  vs  X '           3.  X   vs  dP/P           5.  X  vs  Y", {kSectionsGroup, 4, 0, 1, 4}},
    {-1, K::kStatic, "2.  Y  vs  Y '           4.  X '  vs  dP/P           6.  X  vs  L", {kSectionsGroup, 5, 0, 1, 4}},

    {kTraceGroup, K::kGroupBox, "RayTrace 1D-plots", {0, 1, 0, 1, 2}},
    {IDC_MOTER_CHOOSE_TRACE, K::kButton, "MOTER trace file", {kTraceGroup, 0, 0}},
    {IDC_MOTER_TRACE_NAME, K::kStatic, " ", {kTraceGroup, 0, 1, 1, 2}},
    {IDC_MOTER_VIEW_TRACE, K::kButton, "...", {kTraceGroup, 0, 3}},
    {IDC_MOTER_MODIFY, K::kCheckBox, "Modify Bi distributions in order to produce dBi /dZ plots",
     {kTraceGroup, 1, 0, 1, 4}},
    {-1, K::kStatic, "Smoothing   \ncoefficinet =", {kTraceGroup, 2, 0}},
    {IDC_MOTER_SMOOTHING, K::kEdit, "", {kTraceGroup, 2, 1}, "0-9.eE+-", 12},
    {-1, K::kStatic, "0  ..  10 cm", {kTraceGroup, 2, 2}},
    {-1, K::kStatic, "Points per ray =", {kTraceGroup, 3, 0}},
    {IDC_MOTER_POINTS_PER_RAY, K::kStatic, " ", {kTraceGroup, 3, 1}},
    {-1, K::kStatic, "Rays =", {kTraceGroup, 3, 2}},
    {IDC_MOTER_TRACE_RAYS, K::kStatic, " ", {kTraceGroup, 3, 3}},
    {-1, K::kStatic, "Rays to plot =", {kTraceGroup, 4, 0}},
    {IDC_MOTER_RAYS_TO_PLOT, K::kComboBox, "", {kTraceGroup, 4, 1, 1, 2}},
    {IDC_MOTER_FIELD_PLOTS, K::kButton, "Field Plots", {kTraceGroup, 5, 0}},
    {IDC_MOTER_TRAJECTORY_PLOTS, K::kButton, "Trajectory Plots", {kTraceGroup, 5, 1}},
    {IDC_MOTER_DEBUG_PLOT, K::kButton, "Plot (Debug)", {kTraceGroup, 5, 2}},

    {IDC_MOTER_PROGRAM, K::kButton, "  M O T E R", {0, 2, 0}},
    {IDC_MOTER_CLOSE_APPLICATION, K::kButton, "Close ORSO++", {0, 2, 1}},
    {IDC_MOTER_QUIT, K::kGlyphButton, "Quit", {}, nullptr, 0, kPictureCancel},
};

// One closer serves all viewers of the process.
Hook<MoterApplicationCloser> applicationCloserHook("close of the application from the ray-tracing viewer");

std::string WithoutFolder(const std::string& path) { return FileTitle(path, true); }

// Keeps one set of dialog data per file kind for the whole run, shared by the viewers. The empty
// filter marks a set that is not filled yet, so the starting folder is read from its slot just
// once, at the first use of that kind.
win::FileDialogData& ChoiceData(const char* filter, const char* extension) {
  static std::array<win::FileDialogData, 2> data;
  win::FileDialogData& d = data[std::string(extension) == "motrace" ? 0 : 1];
  if (d.filter.empty()) {
    d.filter = filter;
    d.defaultExtension = extension;
    d.initialFolder = FileNameText(kSlotRayTracingFolder);
    d.flags = win::OFN_FILEMUSTEXIST | win::OFN_PATHMUSTEXIST;
  }
  return d;
}

win::FileDialogData& TraceChoice() {
  return ChoiceData("MOTER trace files (*.motrace)|*.motrace|", "motrace");
}
win::FileDialogData& SectionsChoice() {
  return ChoiceData("MOTER intersection files (*.motsec)|*.motsec|", "motsec");
}

}  // namespace

// A viewer looks for the closer once, in SetupWindow, so it has to be installed before a viewer
// opens for the button to appear.
void SetMoterApplicationCloser(MoterApplicationCloser closer) { applicationCloserHook.Install(std::move(closer)); }

// Returns true when the text does name a file. A slot holding just a folder and ".motrace" gives
// the name ".motrace", whose first seven characters match noFile, so the result is false;
// "run.motrace" differs at once and gives true. noFile must have at least seven characters, since
// that many are compared.
bool NamesMoterFile(const std::string& slotText, const char* noFile) {
  const std::string name = WithoutFolder(slotText);
  return !name.empty() && name.compare(0, kNoFilePrefix, noFile, kNoFilePrefix) != 0;
}

// The resource id is accepted but ignored, as the controls come from the table above. "Plot [1]"
// gets no handler here: its id 1 is the standard OK id, and CmOk plots one map.
TMoterPlotDlg::TMoterPlotDlg(TWindow* parent, int startMode, int)
    : TDialog(parent, "Plot of MOTER calculation results"), startMode_(startMode) {
  CreateControls(this, kRows);
  SetCommandHandler(IDC_MOTER_CHOOSE_SECTIONS, [this] { ChooseIntersectionFile(); });
  SetCommandHandler(IDC_MOTER_CHOOSE_TRACE, [this] { ChooseTraceFile(); });
  SetCommandHandler(IDC_MOTER_PLOT_SIX, [this] { PlotPhaseSpaceSix(); });
  SetCommandHandler(IDC_MOTER_FIELD_PLOTS, [this] { PlotFieldTrace(); });
  SetCommandHandler(IDC_MOTER_TRAJECTORY_PLOTS, [this] { PlotTrajectory(); });
  SetCommandHandler(IDC_MOTER_DEBUG_PLOT, [this] { PlotTraceDebug(); });
  SetCommandRangeHandler(IDC_MOTER_X_COORDINATE, IDC_MOTER_X_COORDINATE + kMoterCoordinateCount - 1,
                         [this](int id) { EvCoordinate(id); });
  SetCommandRangeHandler(IDC_MOTER_Y_COORDINATE, IDC_MOTER_Y_COORDINATE + kMoterCoordinateCount - 1,
                         [this](int id) { EvCoordinate(id); });
  SetCommandHandler(IDC_MOTER_X_LOCATION, [this] { EvLocation(); });
  SetCommandHandler(IDC_MOTER_Y_LOCATION, [this] { EvLocation(); });
  SetCommandHandler(IDC_MOTER_RAYS_TO_PLOT, [this] { EvRays(); });
  SetCommandHandler(IDC_MOTER_MODIFY, [this] { EvModify(); });
  SetChangeHandler(IDC_MOTER_SMOOTHING, [this] { EvModify(); });
  // The outside program is the main window's, with its setting and its messages.
  SetCommandHandler(IDC_MOTER_PROGRAM, [] { SendMainWindowCommand(kCmMoterProgram); });
  SetCommandHandler(IDC_MOTER_CLOSE_APPLICATION, [this] { CloseApplication(); });
  // The slot is read at the click and not here, so the button shows the file chosen last.
  SetCommandHandler(IDC_MOTER_VIEW_SECTIONS,
                    [this] { OpenTextFileWindow(this, FileNameText(kSlotIntersectionFile), kTextFrame); });
  SetCommandHandler(IDC_MOTER_VIEW_TRACE, [this] { OpenTextFileWindow(this, FileNameText(kSlotTraceFile), kTextFrame); });
}

// Puts the shared settings into the controls, loads the files the slots name, then opens the plots
// the start mode asks for. The controls are filled while ready_ is still false, so their handlers
// cannot write half-filled values back into the settings. ready_ must be true before the loading
// starts, because LoadIntersectionFile and RefreshTexts return at once without it.
void TMoterPlotDlg::SetupWindow() {
  TDialog::SetupWindow();
  const MoterViewerSettingsRecord& s = MoterViewerSettings;
  for (int k = 0; k < kMoterCoordinateCount; ++k) {
    ControlById<TRadioButton>(IDC_MOTER_X_COORDINATE + k)->SetChecked(k == s.xCoordinate);
    ControlById<TRadioButton>(IDC_MOTER_Y_COORDINATE + k)->SetChecked(k == s.yCoordinate);
  }
  const bool traceChosen = NamesMoterFile(FileNameText(kSlotTraceFile), kNoTraceFile);
  // Up to the call of LoadIntersectionFile this flag means that a file is chosen; that call turns
  // it into whether the file was read.
  intersectionLoaded_ = NamesMoterFile(FileNameText(kSlotIntersectionFile), kNoSectionsFile);
  ControlById<TCheckBox>(IDC_MOTER_MODIFY)->SetChecked(s.modify);
  ControlById<TEdit>(IDC_MOTER_SMOOTHING)->SetText(FormattedNumber("%.4f", s.smoothing));
  GetControl(IDC_MOTER_SMOOTHING)->EnableWindow(s.modify);
  ready_ = true;
  const bool traceReady = traceChosen && LoadTraceFile();
  LoadIntersectionFile();
  RefreshTexts();
  if (startMode_ == kMoterStartSections && intersectionLoaded_) {
    // A start with an intersection file shows the last location on both axes. FillLocationLists
    // then limits the indices and selects them in the lists, which must happen before plotting
    // because the axis titles are taken from the list texts.
    MoterViewerSettings.xLocation = MoterViewerSettings.yLocation = locations_.GetCount() - 1;
    FillLocationLists();
    PlotPhaseSpaceSix();
  } else if (startMode_ == kMoterStartTrace && traceReady) {
    // Both plots show the curves built after reading: after a stop there, the rays built.
    ShowFieldTrace();
    ShowTrajectory();
  } else {
    // When the requested file could not be used, the viewer goes on as if opened from the menu,
    // which also hides the close button below.
    startMode_ = kMoterFromMenu;
  }
  GetControl(IDC_MOTER_CLOSE_APPLICATION)->Show(startMode_ != kMoterFromMenu && applicationCloserHook.IsInstalled());
}

// Reads the file named in the slot, refills the ray list and builds the derived curves. A result
// below 1 is a failure and is reported with its message. If the build is refused the method
// returns false, but traceLoaded_ stays true, so a later plot command can try the build again.
bool TMoterPlotDlg::LoadTraceFile() {
  const std::string path = FileNameText(kSlotTraceFile);
  const int result = ReadMotraceFile(path, trace_);
  traceLoaded_ = result >= 1;
  if (!traceLoaded_) {
    MessageBox(WithoutFolder(path), MotraceResultMessage(result), win::MB_OK | win::MB_ICONSTOP);
  } else {
    auto* rays = ControlById<TComboBox>(IDC_MOTER_RAYS_TO_PLOT);
    const bool wasReady = ready_;
    // Clearing and selecting must not reach EvRays, which would store a passing selection as the
    // user's choice. The earlier value is put back afterwards, not simply true.
    ready_ = false;
    rays->ClearList();
    rays->AddString("== ALL ==");
    for (const auto& ray : trace_.rays) rays->AddString(FormatText("ray # %d", ray->GetNumber()));
    // Entry 0 is "== ALL ==", so entry k is the k-th ray, the same counting RaysToPlot uses. A
    // choice of 12 kept from a longer file becomes 8 for a file with 8 rays.
    MoterViewerSettings.raysToPlot =
        std::clamp(MoterViewerSettings.raysToPlot, 0, static_cast<int>(trace_.rays.size()));
    rays->SetSelIndex(MoterViewerSettings.raysToPlot);
    ready_ = wasReady;
  }
  RefreshTexts();
  return traceLoaded_ && RebuildTraceCurves();
}

// intersectionLoaded_ is both the request and the result: the caller sets it when a file is
// chosen, and it stays true only if the read returns at least 1. The controls that need locations
// follow the flag, so they are disabled after a failed read.
void TMoterPlotDlg::LoadIntersectionFile() {
  if (!ready_) return;
  if (intersectionLoaded_) {
    const std::string path = FileNameText(kSlotIntersectionFile);
    const int result = locations_.ReadMotsecFile(path);
    intersectionLoaded_ = result >= 1;
    if (!intersectionLoaded_)
      MessageBox(WithoutFolder(path), MotsecResultMessage(result), win::MB_OK | win::MB_ICONSTOP);
  }
  for (int id : {IDC_MOTER_X_LOCATION, IDC_MOTER_Y_LOCATION, IDC_MOTER_PLOT_ONE, IDC_MOTER_PLOT_SIX,
                 IDC_MOTER_VIEW_SECTIONS})
    GetControl(id)->EnableWindow(intersectionLoaded_);
  if (intersectionLoaded_) FillLocationLists();
  RefreshTexts();
}

void TMoterPlotDlg::FillLocationLists() {
  MoterViewerSettingsRecord& s = MoterViewerSettings;
  // With no locations the upper limit stays 0, since std::clamp needs a limit that is not below
  // the lower one. With 5 locations a stored index of 7 becomes 4.
  const int last = std::max(locations_.GetCount() - 1, 0);
  s.xLocation = std::clamp(s.xLocation, 0, last);
  s.yLocation = std::clamp(s.yLocation, 0, last);
  const bool wasReady = ready_;
  // Keeps EvLocation from storing the selection of a list that is still being filled; it reads
  // both lists at once, so filling one could overwrite the choice of the other.
  ready_ = false;
  for (auto [id, index] : {std::pair{IDC_MOTER_X_LOCATION, s.xLocation}, std::pair{IDC_MOTER_Y_LOCATION, s.yLocation}}) {
    auto* list = ControlById<TComboBox>(id);
    list->ClearList();
    for (int k = 0; k < locations_.GetCount(); ++k) list->AddString(FormatText("location %d", locations_[k].number));
    list->SetSelIndex(index);
  }
  ready_ = wasReady;
}

void TMoterPlotDlg::RefreshTexts() {
  if (!ready_) return;
  const auto show = [this](int id, const std::string& text) { ControlById<TStatic>(id)->SetText(text); };
  show(IDC_MOTER_SECTIONS_NAME, intersectionLoaded_ ? WithoutFolder(FileNameText(kSlotIntersectionFile)) : " ");
  show(IDC_MOTER_TRACE_NAME, traceLoaded_ ? WithoutFolder(FileNameText(kSlotTraceFile)) : " ");
  show(IDC_MOTER_LOCATION_COUNT, intersectionLoaded_ ? FormatText("%d", locations_.GetCount()) : " ");
  show(IDC_MOTER_SECTION_RAYS, intersectionLoaded_ ? FormatText("%d", locations_.RayCount()) : " ");
  // Rays may differ in length, so the longest one is shown: rays of 120, 95 and 110 points give
  // 120.
  int pointsPerRay = 0;
  for (const auto& ray : trace_.rays) pointsPerRay = std::max(pointsPerRay, ray->PointCount());
  show(IDC_MOTER_POINTS_PER_RAY, traceLoaded_ ? FormatText("%d", pointsPerRay) : " ");
  show(IDC_MOTER_TRACE_RAYS, traceLoaded_ ? FormatText("%d", static_cast<int>(trace_.rays.size())) : " ");
  for (int id : {IDC_MOTER_VIEW_TRACE, IDC_MOTER_FIELD_PLOTS, IDC_MOTER_DEBUG_PLOT, IDC_MOTER_TRAJECTORY_PLOTS,
                 IDC_MOTER_RAYS_TO_PLOT})
    GetControl(id)->EnableWindow(traceLoaded_);
}

// The path must be in the slot before the load, which reads it from there and not from the dialog
// data. The flag tells the load whether there is a file to read.
void TMoterPlotDlg::ChooseIntersectionFile() {
  win::FileDialogData& data = SectionsChoice();
  intersectionLoaded_ = win::ChooseFileToOpen(GetHandle(), data);
  if (intersectionLoaded_) SetFileNameText(kSlotIntersectionFile, data.fileName);
  LoadIntersectionFile();
}

void TMoterPlotDlg::ChooseTraceFile() {
  win::FileDialogData& data = TraceChoice();
  if (!win::ChooseFileToOpen(GetHandle(), data)) {
    traceLoaded_ = false;
    return;
  }
  SetFileNameText(kSlotTraceFile, data.fileName);
  LoadTraceFile();
}

void TMoterPlotDlg::EvCoordinate(int id) {
  // Handles just the button that is checked, so a notice from a button losing its check changes
  // nothing.
  if (!ready_ || !ControlById<TRadioButton>(id)->IsChecked()) return;
  // The X ids all lie below the Y ids, so one comparison tells the axes apart: id 2123 is a Y
  // button and gives coordinate 3.
  if (id < IDC_MOTER_Y_COORDINATE)
    MoterViewerSettings.xCoordinate = id - IDC_MOTER_X_COORDINATE;
  else
    MoterViewerSettings.yCoordinate = id - IDC_MOTER_Y_COORDINATE;
}

void TMoterPlotDlg::EvLocation() {
  if (!ready_) return;
  // A list without a selection reports a negative index, which is stored as 0.
  MoterViewerSettings.xLocation = std::max(ControlById<TComboBox>(IDC_MOTER_X_LOCATION)->GetSelIndex(), 0);
  MoterViewerSettings.yLocation = std::max(ControlById<TComboBox>(IDC_MOTER_Y_LOCATION)->GetSelIndex(), 0);
}

void TMoterPlotDlg::EvRays() {
  if (!ready_) return;
  // Stores the choice for the next plot. Plots already open do not change, and the curves stay
  // valid because the build does not depend on this choice.
  MoterViewerSettings.raysToPlot = std::max(ControlById<TComboBox>(IDC_MOTER_RAYS_TO_PLOT)->GetSelIndex(), 0);
}

// Serves both the check box and every edit of the smoothing text. The number is limited before it
// is stored, but the text is left as typed, so the two can differ. The curves are only marked out
// of date; the rebuild waits for the next field or trajectory plot, so typing does not start a
// calculation at each key.
void TMoterPlotDlg::EvModify() {
  if (!ready_) return;
  MoterViewerSettingsRecord& s = MoterViewerSettings;
  s.modify = ControlById<TCheckBox>(IDC_MOTER_MODIFY)->IsChecked();
  s.smoothing = ClampMoterSmoothing(ReadLeadingNumber(ControlById<TEdit>(IDC_MOTER_SMOOTHING)->GetText()));
  GetControl(IDC_MOTER_SMOOTHING)->EnableWindow(s.modify);
  trace_.MarkCurvesOutOfDate();
}

// Returns true when the curves can be drawn, even if the user stopped the build early, because the
// plots handle a partly built trace. It returns false only when the calculation run is refused,
// and the callers then open no plot.
bool TMoterPlotDlg::RebuildTraceCurves() {
  if (!trace_.NeedsRebuild()) return true;
  // The run object must stay alive until the build ends, so it is a named local and not a
  // temporary.
  const CalculationRun run(GetHandle());
  if (run.Refused()) return false;
  win::Progress progress("MOTER distributions");
  progress.SetStatusText("Initialization");
  bool first = true;
  BuildTraceCurves(trace_, MoterViewerSettings.modify, MoterViewerSettings.smoothing,
                   [&progress, &first](int done, int total) {
                     if (first) progress.SetStatusText("");
                     first = false;
                     // The divisor is at least 1, which avoids a division by zero when there is
                     // nothing to count; 3 of 8 shows 37 percent.
                     progress.SetPercent(100 * done / std::max(total, 1));
                     // Returning false asks the build to stop.
                     return !PollStopRequest();
                   });
  return true;
}

namespace {

// Copies the settings and list texts of the moment, so the plot functions need no access to the
// dialog. The location texts end up in the axis titles.
MoterMapChoice MapChoice(TMoterPlotDlg& dialog) {
  const MoterViewerSettingsRecord& s = MoterViewerSettings;
  MoterMapChoice choice;
  choice.xCoordinate = s.xCoordinate;
  choice.yCoordinate = s.yCoordinate;
  choice.xLocation = s.xLocation;
  choice.yLocation = s.yLocation;
  choice.xLocationText = dialog.ControlById<TComboBox>(IDC_MOTER_X_LOCATION)->GetText();
  choice.yLocationText = dialog.ControlById<TComboBox>(IDC_MOTER_Y_LOCATION)->GetText();
  choice.fileName = WithoutFolder(FileNameText(kSlotIntersectionFile));
  return choice;
}

}  // namespace

void TMoterPlotDlg::PlotPhaseSpace() {
  // The leading :: selects the free plot function; without it the name would find this method,
  // which takes no arguments.
  if (ready_ && intersectionLoaded_) ::PlotPhaseSpace(locations_, MapChoice(*this));
}

void TMoterPlotDlg::PlotPhaseSpaceSix() {
  if (ready_ && intersectionLoaded_) ::PlotPhaseSpaceSix(locations_, MapChoice(*this));
}

void TMoterPlotDlg::PlotTraceDebug() {
  // No rebuild here, since this plot draws the raw curves, which the settings do not affect.
  if (!ready_ || !traceLoaded_) return;
  ::PlotTraceDebug(trace_, MoterViewerSettings.raysToPlot, WithoutFolder(FileNameText(kSlotTraceFile)));
}

void TMoterPlotDlg::PlotFieldTrace() {
  // The rebuild comes last in the condition, so it runs only for a loaded trace, and a refused one
  // opens no window.
  if (ready_ && traceLoaded_ && RebuildTraceCurves()) ShowFieldTrace();
}

void TMoterPlotDlg::PlotTrajectory() {
  if (ready_ && traceLoaded_ && RebuildTraceCurves()) ShowTrajectory();
}

void TMoterPlotDlg::ShowFieldTrace() {
  ::PlotFieldTrace(trace_, MoterViewerSettings.raysToPlot, WithoutFolder(FileNameText(kSlotTraceFile)),
                   MoterViewerSettings.modify, MoterViewerSettings.smoothing);
}

void TMoterPlotDlg::ShowTrajectory() {
  ::PlotTrajectory(trace_, MoterViewerSettings.raysToPlot, WithoutFolder(FileNameText(kSlotTraceFile)));
}

void TMoterPlotDlg::CloseApplication() {
  // The closer is copied to a local first, and no member is used after CloseWindow, so the rest
  // still works if closing destroys the dialog. The viewer closes before the application does;
  // with no closer installed, only the viewer closes.
  const MoterApplicationCloser closer = applicationCloserHook.Get();
  CloseWindow(win::IDCANCEL);
  if (closer) closer();
}
