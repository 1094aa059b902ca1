#pragma once
// TMoterPlotDlg ("Plot of MOTER calculation results", resource 774): the viewer of the outside
// ray-tracing program's output. The user chooses an intersection file (phase-space maps of
// one coordinate at one location against another) and a trace file (raw coordinates, fields
// and trajectories of the rays), sees what they hold and opens the plots. Modeless; several
// viewers may be open and share the choices of the run.

#include <functional>
#include <string>

#include "platform/owl/Dialog.h"
#include "tools/utilities/raytrace/MoterSections.h"
#include "tools/utilities/raytrace/MoterTrace.h"

inline constexpr int kMoterPlotResource = 774;
inline constexpr int kCmMoterPlot = 14759;
inline constexpr int kCmMoterProgram = 14758;

enum MoterPlotDlgIds {
  IDC_MOTER_PLOT_ONE = 1,  // "Plot [1]" (Enter)
  IDC_MOTER_QUIT = 2,      // (Esc)
  IDC_MOTER_SECTIONS_NAME = 2100,
  IDC_MOTER_TRACE_NAME = 2101,
  IDC_MOTER_LOCATION_COUNT = 2104,
  IDC_MOTER_SECTION_RAYS = 2105,
  IDC_MOTER_PLOT_SIX = 2106,
  IDC_MOTER_X_COORDINATE = 2110,  // .. 2115
  IDC_MOTER_Y_COORDINATE = 2120,  // .. 2125
  IDC_MOTER_FIELD_PLOTS = 2140,
  IDC_MOTER_POINTS_PER_RAY = 2141,
  IDC_MOTER_RAYS_TO_PLOT = 2142,
  IDC_MOTER_DEBUG_PLOT = 2143,
  IDC_MOTER_TRACE_RAYS = 2144,
  IDC_MOTER_VIEW_SECTIONS = 2150,
  IDC_MOTER_VIEW_TRACE = 2151,
  IDC_MOTER_TRAJECTORY_PLOTS = 2153,
  IDC_MOTER_MODIFY = 2154,
  IDC_MOTER_SMOOTHING = 2155,
  IDC_MOTER_PROGRAM = 2157,
  IDC_MOTER_CLOSE_APPLICATION = 2159,
  IDC_MOTER_X_LOCATION = 8103,
  IDC_MOTER_Y_LOCATION = 8203,
  IDC_MOTER_CHOOSE_SECTIONS = 8307,
  IDC_MOTER_CHOOSE_TRACE = 8308,
};

// How the viewer was opened: from the menu, or at start with an intersection or a trace file.
enum MoterStartMode { kMoterFromMenu = 0, kMoterStartSections = 1, kMoterStartTrace = 2 };

// "Close ORSO++": ends the application through its normal close (with its question to save);
// the application installs it. Without one the button stays hidden.
using MoterApplicationCloser = std::function<void()>;
void SetMoterApplicationCloser(MoterApplicationCloser closer);

class TMoterPlotDlg : public TDialog {
 public:
  TMoterPlotDlg(TWindow* parent, int startMode = kMoterFromMenu, int resourceId = kMoterPlotResource);

  void SetupWindow() override;
  // Enter plots one map; Esc closes.
  void CmOk() override { PlotPhaseSpace(); }

  void ChooseIntersectionFile();
  void ChooseTraceFile();
  // Reads the trace file and builds its curves (Esc stops that after a ray); true when the file
  // is read and its curves built as far as the user let them.
  bool LoadTraceFile();
  void LoadIntersectionFile();
  void PlotPhaseSpace();
  void PlotPhaseSpaceSix();
  void PlotTraceDebug();
  void PlotFieldTrace();
  void PlotTrajectory();

  bool IsTraceLoaded() const { return traceLoaded_; }
  bool IsIntersectionLoaded() const { return intersectionLoaded_; }
  const Array_MOTER_location& Locations() const { return locations_; }
  const MoterTraceData& Trace() const { return trace_; }

 private:
  void RefreshTexts();
  void FillLocationLists();
  void EvCoordinate(int id);
  void EvLocation();
  void EvRays();
  void EvModify();
  void CloseApplication();
  // Builds the derived trace curves of a file just read, or rebuilds those a changed setting made
  // stale, under the gauge "MOTER distributions"; Esc stops it after a ray (the plots then draw
  // the rays built and say where it stopped). False, and nothing rebuilt, inside another
  // calculation.
  bool RebuildTraceCurves();
  // The field and trajectory plots of the curves as they are built.
  void ShowFieldTrace();
  void ShowTrajectory();

  int startMode_;
  bool ready_ = false;
  bool traceLoaded_ = false;
  bool intersectionLoaded_ = false;  // before reading: an intersection file is chosen
  Array_MOTER_location locations_;
  MoterTraceData trace_;
};

// The slot text names no file (".motsec" or ".motrace" after the last folder separator).
bool NamesMoterFile(const std::string& slotText, const char* noFile);
