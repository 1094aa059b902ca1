#pragma once
// The production-target thickness (or inclination angle) that gives one fragment the most rate
// at the end of the line: the fragment calculated at N + 1 evenly spaced thicknesses (angles)
// with the separator retuned at each, the rate and transmission curves against the scanned
// quantity, and the optimum at the peak of the chosen rate curve. Optionally in three steps
// with the charge states: the scan fully stripped (rates divided by the charge-state spread),
// the best combination at the optimum, and the scan again with the accepted charges.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "numerics/NoValue.h"

class BLOCK;
class Creglage;

// The same values as the scan kinds of the mode dialog.
enum OptimumTargetScanKind { kThicknessScan = 0, kAngleScan = 1 };

// The rate curves; "Mode" of the options names the one that defines the optimum.
enum OptimumRateCurve {
  kCurveSetting = 0,           // "Reglage": the charge states the separator is set for
  kCurveAll = 1,               // "All": every state and reaction of the fragment
  kCurveSettingSecondary = 2,  // "Regl+SecR": with the secondary reactions in the target
  kCurveAllSecondary = 3,      // "All+SecR"
};
inline constexpr std::array<const char*, 4> kRateCurveNames = {"Reglage", "All", "Regl+SecR",
                                                              "All+SecR"};

// The transmission curves (pane 1, %), the rigidity curves (pane 2, Tm), the energy curves (pane
// 3, MeV/u).
enum OptimumTransmissionCurve { kXAngle, kYAngle, kXSpace, kYSpace, kDead, kReact, kSecond };
enum OptimumRigidityCurve { kFirstBrho, kLastBrho };
enum OptimumEnergyCurve { kEnergyAfterStripper, kEnergyDifference };

// The value of a scan's curve at a point the scan did not calculate (a stop came before it): a
// gap, not drawn and "-" in the saved table.
inline constexpr double kScanPointNotCalculated = kNoValue;

// One named curve of a pane.
struct ScanCurve {
  std::string name;    // the curve's key ("Reglage", "XAngle", ...)
  std::string legend;  // the text drawn beside it
  distribution values{0.0, 1.0, 1};
  double factor = 1.0;  // display factor: the maximum after normalisation, 0 hides the curve
};

// What the command asks.
struct OptimumTargetRequest {
  int kind = kThicknessScan;
  BLOCK* keepBlock = nullptr;  // the block whose tuning is kept (the line retuned around it)
  bool secondaryReactions = false;
  bool energyDependentCrossSections = false;  // Coulomb fission only
};

// The main window's services a scan uses; each has the program's own as default, a test its
// stand-in with a known rate function.
struct OptimumTargetServices {
  std::function<bool()> retune;                // the separator tuned on the setting fragment
  std::function<void()> calculate;             // the current nucleus into the result list
  std::function<double()> maxThickness;        // [mg/cm2] beyond which the fragment cannot pass
  std::function<void(const std::string&)> status;  // status bar text
  std::function<void(unsigned)> pause;             // [ms]
  // The second step's results dialog: the nuclei before and after the combination search, the
  // result code (in: 0, or -777 in batch use; out: 1 applied, 2 applied and repeat).
  std::function<void(const Creglage& current, const Creglage& optimum, int& code, double rate,
                     double thickness)>
      showChargeStateResults;
  // The windows of a scan about to run (its title, kind, curves and which windows are known),
  // opened before its points are calculated; progress moves the gauge of its main window (the
  // percent of the points done). Without progress the points go on a progress window of the
  // scan's title.
  std::function<void(const struct OptimumTargetScan&)> openWindows;
  std::function<void(int percent)> progress;
  // The finished scan handed to the plot windows.
  std::function<void(const struct OptimumTargetScan&)> plot;
  // Closes the transmission and cross-section windows of the last plot (after the charge-state
  // steps and in batch use), and its rate window (in batch use, after a pause of 2 s).
  std::function<void()> closeSideWindows;
  std::function<void()> closeMainWindow;
};
OptimumTargetServices DefaultOptimumTargetServices();

// One scan's curves and findings.
struct OptimumTargetScan {
  int kind = kThicknessScan;
  int points = 0;          // N + 1
  double rangeEnd = 0.0;   // T [mg/cm2] or 75 degrees
  std::array<ScanCurve, 4> rates;
  std::vector<ScanCurve> transmission;  // six, or seven with the secondary reactions
  std::array<ScanCurve, 2> rigidity;
  std::array<ScanCurve, 2> energy;
  bool withCrossSection = false;
  ScanCurve crossSection;  // "CS" (mb), Coulomb fission with energy-dependent cross sections
  int optimumCurve = kCurveAll;     // "Mode" after the secondary-reaction rule
  int reportedCurve = kCurveAll;    // the visible partner of the optimum curve
  double optimum = 0.0;             // mg/cm2 or degrees
  double optimumThickness = 0.0;    // the target at the optimum [mg/cm2 along the beam]
  double events = 0.0;              // largest rate of the reported curve [pps]
  int pointsDone = 0;               // points calculated before a stop
  bool aborted = false;             // Esc: the points from pointsDone on are gaps
  bool primaryCrossSectionZero = false;
  bool transmissionHidden = false;  // batch use and the first charge-state step
  std::string yTitle = "Rate (pps)";
  std::string title;                // the main window's title
  std::vector<std::string> header;  // three lines

  // False for a scan stopped before its first point: it has no optimum.
  bool HasOptimum() const { return !(aborted && pointsDone == 0); }
};

// Runs the optimum-target command after its dialogs: the current nucleus is the fragment,
// OptimumTargetMode and ChargeStateStepFlag say how it was started. Each scan is handed to
// services.plot; returns the last one. Everything it changes is put back before it returns;
// the result list is left empty. A calculation run of its own (CalculationRun), inside a batch
// run the batch's: it keeps a stop request for the batch.
OptimumTargetScan RunOptimumTargetSearch(const OptimumTargetRequest& request,
                                         const OptimumTargetServices& services);

// The scanned abscissae: N + 1 evenly spaced from 0.001 T to 0.999 T, or from 0 to 75 degrees.
std::vector<double> OptimumTargetAxis(int kind, double T, int N);
// "NPforOptimalTargetPlot" as the scans use it: below 4 it is taken as 32.
int ScanIntervalCount();
