#pragma once
// What the RF separator's editor shows: the setting fragment's energy, time of flight, RF
// phase at arrival and position at the block's end for three energies ("<E>-dE", "<E>",
// "<E>+dE"), the reduced dispersion through them, the slit of the separation plane, and the
// beam profile over all phase shifts.
//
// Units: energies in MeV/u, times in ns, phases in degrees, positions and slits in mm.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution.h"

class BLOCK_Kicker;
class Creglage;

// The three columns: a slower ion arrives later, so "<E>-dE" takes T + dT and "<E>+dE" T - dT;
// energies and times never below 0.
struct RFSeparatorColumns {
  std::array<double, 3> energy{};  // [MeV/u]
  std::array<double, 3> time{};    // [ns]
};
RFSeparatorColumns RFSeparatorColumnsOf(double E, double dE, double T, double dT);

// The setting fragment's E, dE, T (from the target) and dT at the block, traced along the line;
// all -777 when the fragment does not reach the block.
struct RFTraceAtBlock {
  double E, dE, T, dT;
};
RFTraceAtBlock TraceToRFBlock(const Creglage& fragment, BLOCK_Kicker& block);

// A time of flight that the trace did reach (not -777, finite).
bool IsKnownTime(double t);

struct RFSeparatorTable {
  RFSeparatorColumns columns;
  std::array<double, 3> phase{};     // [deg] in [0, 360); NaN when the time is not known
  std::array<double, 3> position{};  // [mm] at the block's end; NaN when the time is not known
  double reducedDispersion = 0.0;    // [mm/%] slope of position over momentum x p(<E>) x 0.01; NaN unfitted
};
// Phases, positions and the reduced dispersion for the block's present phase shift and RF.
RFSeparatorTable ComputeRFSeparatorTable(BLOCK_Kicker& block, const Creglage& fragment,
                                         const RFSeparatorColumns& columns);

// The largest position [mm] at the block's end of the fragment arriving with energy E at time t
// (angle 0) over the phase shift 0.001 .. 360.0002 degrees (91 points); the phase shift stays.
double LargestRFDeflection(BLOCK_Kicker& block, const Creglage& fragment, double E, double t);

// The cell of a value the table cannot give: the setting fragment does not reach the block.
inline constexpr const char* kNotReachedCell = "-";
// What the table's caption adds then, and what the user can do about it.
inline constexpr const char* kNotReachedNote = ": not reached - tune the line on the setting fragment";

// "%.2f" of a phase or position, kNotReachedCell when it is not known.
std::string RFTableNumber(double value);
// The slit of the separation plane as shown beside the table: centre and half-width ("%.2f",
// trimmed), or "no slits" twice when the slit is not in use.
std::array<std::string, 2> RFSlitTexts(BLOCK_Kicker& block);

// The beam profile over the phase shift 0 .. 360 degrees (37 points): in the first pane the
// setting fragment at the three energies and at <E> with -+1 mrad, in the second the isotopes
// N - 1, N + 1 (fully stripped) and the fragment itself with their own traced <E> and T.
inline constexpr const char* kRFBeamProfileTitle = "Spatial distribution after the RF separator";
struct RFBeamProfilePlot {
  static constexpr int kPoints = 37;
  std::string title = kRFBeamProfileTitle;
  std::array<std::vector<std::unique_ptr<distribution>>, 2> curves;
  std::array<std::vector<std::string>, 2> names;
  std::array<std::string, 2> subtitles;
  std::array<double, 2> yLow{}, yHigh{};
  double xLow = -1.0, xHigh = 361.0;
  std::string xTitle = "Phase shift [deg]";
  std::string yTitle = "Position [mm]";
  double phaseMark = 0.0;                 // vertical mark, half-width 0.001
  double slitMark = 0.0, slitHalf = 0.001;  // horizontal mark: the slit, or 0
  std::array<std::string, 3> header;        // line 2 here; lines 0 and 1 from the caller
};
// listedCode(Z, N): the nuclide table's code (below 1 or 15: not drawn); progress(percent)
// after every point. The block's phase shift is restored.
RFBeamProfilePlot BuildRFBeamProfilePlot(BLOCK_Kicker& block, const Creglage& fragment,
                                         const RFSeparatorColumns& columns,
                                         const std::function<int(int Z, int N)>& listedCode,
                                         const std::function<void(int percent)>& progress);
