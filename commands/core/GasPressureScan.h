#pragma once
// The gas pressure of one gas-filled dipole scanned over a geometric grid, the sections from
// that dipole on retuned at every pressure: the fragment's mean charge and width in the gas, its
// momentum and momentum width at the dipole, its rate over all charge states and its spatial
// widths against pressure. The plots are the result: no pressure is chosen or set.

#include <array>
#include <functional>
#include <string>
#include <vector>

class BLOCK_GFS;

// The scan's settings, kept while the program runs (edited by the pressure dialog).
struct GasPressureScanParametersRecord {
  double pMin = 0.1;   // [Torr]
  double pMax = 10.0;  // [Torr]
  std::array<int, 4> curvesPerPane = {2, 2, 1, 2};
  std::array<const char*, 4> paneNames = {"Charge", "Momentum", "Rate", "Spatial"};
  std::array<const char*, 4> yTitles = {"Q", "Momentum [MeV/c]", "Rate [pps]", "Spatial [mm]"};
  std::array<const char*, 7> curveNames = {"<Q>", "dQ", "<P>", "dP", "All charge states", "dX", "dY"};
};
extern GasPressureScanParametersRecord GasPressureScanParameters;

// The limits as the scan uses them, stored back: swapped when min > max, min at least 1e-5,
// max 10 when min is not below it.
void OrderGasPressureLimits(GasPressureScanParametersRecord& p);
// N + 1 pressures from P min to P max with equal successive ratios.
std::vector<double> GasPressureGrid(double pMin, double pMax, int N);
// The n-th (from 0) gas-filled dipole among the active blocks after the stripper, or null.
BLOCK_GFS* FindGasFilledDipole(int n);

enum GasScanCurve { kMeanCharge, kChargeWidth, kMeanMomentum, kMomentumWidth, kAllChargeStates, kWidthX, kWidthY };

struct GasPressureServices {
  std::function<void()> calculate;                    // the current nucleus into the result list
  std::function<void(const std::string&)> status;     // status bar
};
GasPressureServices DefaultGasPressureServices();

struct GasPressureScan {
  std::vector<double> pressure;                       // [Torr]
  std::array<std::vector<double>, 7> values;          // -777 where not calculated
  std::array<double, 4> smallest{};                   // per pane, as tracked
  std::array<double, 4> largest{};
  int transports = 0;
  bool aborted = false;
  std::vector<std::string> header;
};

// The scan of the dipole on the current nucleus. The setting fragment, the charge-state
// switch, the display threshold, the dipole's pressure and filling and the tunings of the
// dipole and the later section starts are put back; the user's result list too when this is the
// outermost command. A calculation run of its own (CalculationRun): a stop request of an earlier
// command does not stop it, and it leaves none.
GasPressureScan RunGasPressureScan(GasPressureScanParametersRecord& parameters, BLOCK_GFS& dipole,
                                   const GasPressureServices& services);
