#pragma once
// The excitation function of a fusion reaction: the fusion and reaction cross sections of the
// entrance channel and, optionally, the cross section of one residue (or fission fragment) with
// the fission and break-up channels of the compound nucleus, over a grid of one energy
// variable; and the text file (".lexf") of the residue's excitation function. The physics of a
// point comes from the caller (ExcitationPointPhysics), so that the loop, its stop rules, the
// remaining-time text and the file are independent of the models.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution2.h"
#include "physics/RemainingTime.h"

// The masses [u] and Q value [MeV] of the conversions of the energy variables: projectile and
// target of the fusion compound, the compound nucleus, and the beam (projectile) ion.
struct FusionKinematics {
  double projectileMass = 0;  // mp
  double targetMass = 0;      // mt
  double compoundMass = 0;    // M
  double beamMass = 0;        // mb
  double qValue = 0;          // Q
};

// An energy of variable code 0..4 (ExcitationVariable, plot/chains/FusionPlotChoice.h) as the
// centre-of-mass energy [MeV], and back; other codes give 0.
double ExcitationFunctionToCm(double energy, int variable, const FusionKinematics& k);
double CmToExcitationFunctionVariable(double Ecm, int variable, const FusionKinematics& k);
// The axis title of a variable ("Center of mass energy (MeV)").
std::string ExcitationVariableTitle(int variable);

inline constexpr int kExcitationCurveCount = 7;
enum ExcitationCurve {
  kCurveFusionBass = 0, kCurveFusionQuantum = 1, kCurveTotalBass = 2, kCurveTotalKox = 3,
  kCurveResidue = 4, kCurveFission = 5, kCurveBreakup = 6,
};
// The seven names: the fusion set (compound formation option 0) or the capture set, with the
// residue's name; " -> norm" forms when the fusion cross section is taken as 1 b.
std::array<std::string, kExcitationCurveCount> ExcitationCurveNames(bool withFormation, bool oneBarn,
                                                                    const std::string& residue);

// What one point of the grid gives.
struct ExcitationPoint {
  std::array<double, 4> entrance{};  // curves 0..3 [mb]
  double excitation = 0;             // of the compound nucleus [MeV]
  double formation = 0;              // F: compound formation cross section [mb]
};
struct ResiduePoint {
  double residue = 0, fission = 0, breakup = 0;  // [mb]
};
struct ExcitationPointPhysics {
  // The entrance channel at a centre-of-mass energy [MeV].
  std::function<ExcitationPoint(double Ecm)> entrance;
  // The residue, fission and break-up cross sections of the compound nucleus at E* [MeV] fed
  // by F [mb] (the de-excitation cascade; it may set StopRequested).
  std::function<ResiduePoint(double excitation, double formation)> residue;
};

struct ExcitationFunctionRequest {
  bool residueFlag = false;  // draw the residue's excitation function
  bool showFissionBreakup = false;
  bool oneBarn = false;      // F = 1000 mb
  bool withFormation = false;  // the compound formation option ("P_CN") is on
  bool writeFile = false;
  int variable = 2;
  double low = 0, high = 1;  // in the variable's unit
  int intervals = 16;
  FusionKinematics kinematics;
  std::string residueName;
  // The file's header fields.
  std::string beamName, targetName, fileName;
  // Seconds since the start (injected for tests); progress text ("it remains ...") and percent.
  std::function<double()> elapsedSeconds;
  std::function<void(const std::string& text, int percent)> remainingTime;
  std::function<void(int percent)> progress;
};

struct ExcitationFunction {
  std::array<std::unique_ptr<distribution2>, kExcitationCurveCount> curves;
  std::array<std::string, kExcitationCurveCount> names;
  std::array<double, kExcitationCurveCount> weights{};  // 0: not shown
  // The y scale: the smallest value above 1e-20 of all curves, the largest of the entrance
  // channel's curves 0..3 (x 1.01 at the end).
  double smallest = 1e30, largest = 0;
  bool yLog = false;
  std::vector<std::string> fileLines;   // the ".lexf" text, line feeds included
  bool fileWritten = false;
  // After a stop: where it stopped, and which points from there on were not calculated (a
  // header line); empty otherwise.
  std::string stopText;
};

// The energy grid of the excitation function: `points` values (at least 2) from low (raised to
// 0.001) to high (low + 1 when not above low), densest at the low end, where the barrier rises
// and the residue peaks: the spacing grows in proportion to x + c, so that x + c runs geometrically; c = 0 (equal
// ratios of neighbours) when high / low is at most 10, else c makes (high + c) / (low + c) = 10
// and a range from near 0 keeps points over its whole width.
std::vector<double> BuildEnergyGrid(int points, double low, double high);

// Computes the curves point by point over the grid of BuildEnergyGrid. Esc (polled before each
// point) or a stop request (also one in the residue's cascade) stops the residue, fission and
// break-up curves: that point and the later ones are their gaps ("-" in a saved table), the
// request is cleared and the entrance channel's curves are completed. A stop while those are
// computed alone (no residue part, or after its stop) ends the run: the rest are gaps of every
// curve, and the request stays for the command. stopText says where either stopped. The
// stop-early rule leaves the residue, fission and break-up curves at 0 once the residue has
// fallen below 1e-5 of its maximum behind it (unless fission and break-up are shown). With the
// file flag and the residue flag the file is written through a temporary file, also after a
// stop: the rows not calculated hold "-" and a header line says where it stopped; fileWritten
// tells whether the writing succeeded.
ExcitationFunction BuildExcitationFunction(const ExcitationFunctionRequest& request,
                                           const ExcitationPointPhysics& physics);

