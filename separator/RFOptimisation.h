#pragma once
// The intensity-and-purity optimisation of an RF separator: a grid of its first parameter (the
// phase shift in tuning mode 0, the slit centre in mode 1) against the full slit width; at
// every point the rates of a rectangle of nuclei around the setting fragment are calculated
// again, and the fragment's rate and purity are kept. The analysis scales them (RateN, PurityN),
// combines them with the user's weights, writes the log ("*.fit") and describes four cell maps.
//
// The scan reaches the program through injected services (retuning, area calculation, pause,
// Esc, clock), so that it runs the same under the main window and in tests.
//
// Units: phases in degrees, slit centres and widths in mm, rates in pps, times in s.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "numerics/Extremum.h"
#include "physics/RemainingTime.h"
#include "separator/BlockRef.h"

class BLOCK_Kicker;
struct TwoWedgeSettingsRecord;

// The RF separator being optimised: set by its editor only while the main window runs the scan
// (no name otherwise); the main window refuses the commands that change the line meanwhile.
BlockRef& RFOptimisationBlock();
bool RFOptimisationRunning();

// The tuning mode of the last run (-1: none since start-up); the dialog's ranges are set to
// their defaults when the block's mode differs.
extern int RFOptimisationLastMode;
void ResetRFOptimisationLastMode();

// --- The dialog's ranges ---

// Default ranges for the largest position X [mm]: widths 2 .. X, the first parameter -X .. X
// (mode 1) or 0 .. 180 degrees (mode 0); on first use (last mode -1) the counts 20 and 5.
void SetDefaultRFRanges(TwoWedgeSettingsRecord& record, double X, int tuningMode);

// The texts of the dialog's cells when "Make Analysis" is pressed.
struct RFOptimisationInput {
  std::string min1, max1, points1;
  std::string min2, max2, points2;
  std::string dP, dN;
  std::string WI, WP, WIP;
  bool primaryBeam = true;
};
// Equal bounds: maximum = minimum + 1; a reversed range is exchanged.
void NormaliseRange(double& minimum, double& maximum);
// A point count typed as text, 0 or negative is 1.
int PointCountFromText(const std::string& text);
// Writes the input into the record: ranges normalised, counts at least 1, a count of 1 with
// maximum = minimum.
void ApplyRFOptimisationInput(TwoWedgeSettingsRecord& record, const RFOptimisationInput& input);

// --- The grid and its results ---

struct RFOptimisationGrid {
  int nT = 1, nW = 1;
  double min1 = 0, max1 = 0, min2 = 0, max2 = 0;
  double step1 = 1.0, step2 = 1.0;  // a step below 1e-10 is 1.0
  int Size() const { return nT * nW; }
  static int Index(int c, int w, int nW) { return w + c * nW; }
};
RFOptimisationGrid RFOptimisationGridOf(const TwoWedgeSettingsRecord& record);

struct RFOptimisationResults {
  explicit RFOptimisationResults(const RFOptimisationGrid& g);
  RFOptimisationGrid grid;
  std::vector<double> parameter, width, rate, purity, IP, combined;
  s_extremum rateTracker, purityTracker, ipTracker, combinedTracker;
  bool stopped = false;
  bool analysed = false;
};

// The analysis after the scan: RateN = log10(rate x 10 / largest rate), PurityN = purity /
// largest purity, IP = RateN x PurityN, combined = WI RateN + WP PurityN + WIP IP; points
// without a positive rate get -777. Returns the log text (header, data lines, statistics,
// combined-plot sections); nothing when the scan was stopped or no rate and purity exceed 1e-50.
std::string AnalyseRFOptimisation(RFOptimisationResults& results, const double weights[3], int tuningMode);
// Both largest values exceed 1e-50 and the scan was not stopped.
bool HasRFOptimisationResults(const RFOptimisationResults& results);

// --- The four maps ---

struct RFOptimisationMap {
  std::string title;  // "RF separator optimization plot: <criterion>"
  std::vector<double> values;
  double xLow = 0, xHigh = 1, yLow = 0, yHigh = 1;
  std::string xTitle, yTitle = "Full Slits Size (mm)";
  double markX = 0, markHalfX = 0, markY = 0, markHalfY = 0;
  std::array<std::string, 3> header;
};
// Maps "Intensity", "Purity", "log10(I)*P", "Combined". reaction: header line 0 up to the
// configuration letters; letters: the type letters of the line (cut to 26 with "...").
std::vector<RFOptimisationMap> BuildRFOptimisationMaps(const RFOptimisationResults& results,
                                                       const TwoWedgeSettingsRecord& record, int tuningMode,
                                                       const std::string& tuningPositionName,
                                                       const std::string& reaction, const std::string& letters);
// The type letters of the available blocks behind the stripper up to the first Faraday cup,
// cut after 26 with "...".
std::string RFConfigurationLetters();
// "0 (+/-)", "0 (-/+)", "Minimum", "Maximum", "manually (+/-)", "manually (-/+)".
const char* RFTuningPositionName(int position);

// --- The scan ---

struct RFOptimisationServices {
  // The main window's set-up-changed and set-up-view-changed handlers.
  std::function<void()> setupChanged;
  // Retunes the block on the setting fragment.
  std::function<void(BLOCK_Kicker&)> retune;
  // A nested message loop for ms milliseconds.
  std::function<void(int ms)> pause;
  // Transmission and rate of every nucleus between the two corners (Z, N); Esc confirmed with
  // Yes sets StopRequested.
  std::function<void(int Zhigh, int Nhigh, int Zlow, int Nlow)> calculateArea;
  std::function<void()> calculatePrimaryBeam;
  // The setting fragment's total rate [pps]; negative when the result list has no record of it.
  std::function<double()> fragmentRate;
  std::function<double()> sumOfRates;
  std::function<bool()> escapeWaiting;
  std::function<double()> clockSeconds;
  std::function<void(int percent, const std::string& text)> progress;
  // The block was deleted or renamed while the scan ran.
  std::function<void()> blockGone;
  double rateThreshold = 0.0;
  int fragmentZ = 0, fragmentN = 0;
};

// Runs the grid on the block that `block` finds (checked after every pause and area
// calculation: when it has gone, the scan stops and blockGone is told). StopRequested is clear
// afterwards either way.
RFOptimisationResults RunRFOptimisation(const BlockRef& block, const TwoWedgeSettingsRecord& record,
                                        const RFOptimisationServices& services);
