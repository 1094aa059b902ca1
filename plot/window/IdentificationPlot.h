#pragma once
// The identification plots without the window: the sixteen plot kinds over twelve quantities
// (energies, energy losses, time of flight, positions, Z, A/Q, A-2Q, A-3Q, range), the detector
// set chosen in the plot options, its checks, and the points (one per result record and RF
// bunch) with their widths and the axis ranges they span.

#include <array>
#include <functional>
#include <string>
#include <vector>

class BLOCK;
class Celement;

enum IdentQuantity {
  kIdentTKE = 0,
  kIdentEnergyLoss = 1,
  kIdentEnergyLoss2 = 2,
  kIdentTimeOfFlight = 3,
  kIdentX = 4,
  kIdentX2 = 5,
  kIdentY = 6,
  kIdentZ = 7,
  kIdentAOverQ = 8,
  kIdentAMinus2Q = 9,
  kIdentAMinus3Q = 10,
  kIdentRange = 11,
};
inline constexpr int kIdentQuantities = 12;
inline constexpr int kIdentPlotKinds = 16;
inline constexpr int kIdentPlotFirstCommand = 29010;  // main-window command of kind 0

struct IdentPlotKind {
  const char* title;
  int x;  // quantity codes of the axes
  int y;
};
extern const std::array<IdentPlotKind, kIdentPlotKinds> IdentPlotKinds;

// The detectors of an identification plot and the axis blocks (null: none).
struct DetectorSet {
  BLOCK* energyLoss = nullptr;
  BLOCK* energyLoss2 = nullptr;
  BLOCK* tke = nullptr;  // total kinetic energy, or range
  BLOCK* x = nullptr;
  BLOCK* x2 = nullptr;
  BLOCK* y = nullptr;
  BLOCK* tofStart = nullptr;
  BLOCK* tofStop = nullptr;
  BLOCK* traceStart = nullptr;
  BLOCK* later = nullptr;
  BLOCK* earlier = nullptr;
  BLOCK* earliest = nullptr;
  BLOCK* xBlock = nullptr;
  BLOCK* yBlock = nullptr;
  int xCode = -1;
  int yCode = -1;

  bool ShowsQuantity(int code) const { return xCode == code || yCode == code; }
  // The blocks go (they leave the line), the quantities stay.
  void ForgetBlocks() { *this = DetectorSet{.xCode = xCode, .yCode = yCode}; }
  bool NeedsEnergyLoss() const;
  bool NeedsFlightPath() const;
};

// The detectors named in the plot options, each a matter block of that letter and number up to
// the first Faraday cup (which stands for every detector not found).
void FindIdentDetectors(DetectorSet& set);

// The checks before the points are computed: the text of the last failing check (empty when
// none). A dE detector without thickness gets 100 micron (thicknessChanged set), and a plot of
// the time of flight needs a positive flight path.
std::string CheckIdentDetectors(DetectorSet& set, bool& thicknessChanged);

// Z from the energy loss dE [MeV] at velocity beta: the factor of the nuclide, and Z again from
// any (beta, dE) with it.
double EnergyLossZFactor(const Celement& nuclide, double beta, double dE);
double ZFromEnergyLoss(double beta, double dE, double K);

// The points of a plot: per quantity a value and a width per point, and the (max, min) range
// of each quantity over the points whose rate passes the two-dimensional threshold.
struct IdentPoints {
  int count = 0;
  std::array<std::vector<double>, kIdentQuantities> value;
  std::array<std::vector<double>, kIdentQuantities> sigma;
  std::array<double, kIdentQuantities> max{};
  std::array<double, kIdentQuantities> min{};
};

// Point i traces result record i mod recordCount in RF bunch i div recordCount. The progress
// (may be empty) gets the percentage before each point; its false stops the calculation there,
// and count then holds the points calculated.
IdentPoints ComputeIdentPoints(const DetectorSet& set, int pointCount, int recordCount,
                               const std::function<bool(int percent)>& progress);
// The widths of A - kQ (k 2 and 3) from the TKE and A/Q widths; -777 without a positive TKE and
// A/Q.
double MassMinusChargeWidth(double tke, double tkeSigma, double aOverQ, double aOverQSigma,
                            double aMinusKQ, int k);
// The ranges of the shown quantities over the points above the threshold; the minima of dE,
// dE2 and Z raised to 0.
void ComputeIdentRanges(const DetectorSet& set, IdentPoints& points, const std::vector<double>& rates,
                        double threshold);
