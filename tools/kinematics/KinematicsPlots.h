#pragma once
// The plots of the kinematics calculator, described without a window: the Rutherford
// scattering plot (cross section, impact parameter and closest approach against the angle)
// and the reaction kinematics plot (LAB angles and energies of both products against the CM
// angle and against each other). A thin window step draws a description.
//
// Units: angles [deg], cross sections [mb/sr], lengths [fm], energies [MeV/u] (a neutron or
// gamma beam and a gamma residual [MeV]).

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "distributions/distribution2.h"
#include "platform/win/MessageBox.h"

class Celement;
class Compound;
class KinematicsCalculator;
class ReactionCinematiqueDistribution;

// A pair of mark lines at centre -+ half-width (half-width 0 collapses them onto the centre).
struct PlotMarks {
  double halfWidth = 0;
  double centre = 0;
};

struct PlotPaneDescription {
  std::array<double, 4> frame{};  // left, top, right, bottom in thousandths of the window
  double xLow = 0, xHigh = 1, yLow = 0, yHigh = 1;
  bool yLog = false;
  std::vector<const distribution*> curves;    // owned by the plot
  std::vector<const distribution2*> curves2;  // owned by the plot
  std::vector<std::string> names;
  std::string xTitle, yTitle, subtitle;
  PlotMarks xMarks, yMarks;
  bool hasXMarks = false, hasYMarks = false;
  bool methodLocked = false;  // the plot-method choice leaves the drawing method as it is
};

inline constexpr const char* kRutherfordPlotTitle = "Rutherford scattering";
inline constexpr const char* kReactionKinematicsTitle = "Reaction's Kinematics";

struct KinematicsPlot {
  std::string title;
  std::array<std::string, 3> header;
  std::vector<PlotPaneDescription> panes;
  std::vector<std::unique_ptr<distribution>> owned;
  std::vector<std::unique_ptr<distribution2>> owned2;
};

// Rutherford (or Mott) scattering of the calculator's reaction at the beam energy of the
// reaction place: 1000 intervals per curve, 4000 for Mott scattering of identical nuclei.
KinematicsPlot BuildRutherfordPlot(const ReactionCinematiqueDistribution& kinematics,
                                   double reactionEnergy, const Celement& A, const Celement& B,
                                   const Celement& C, const Celement& D);

// The arguments of the reaction kinematics plot, in the order of its callers.
struct ReactionKinematicsRequest {
  double energy = 0;  // beam energy at the reaction place
  const Celement* A = nullptr;
  double exA = 0;
  const Celement* B = nullptr;
  double exB = 0;
  const Celement* C = nullptr;
  double exC = 0;
  const Celement* D = nullptr;
  double exD = 0;
  const Compound* material = nullptr;
  int place = 0;   // 0 entrance, 1 middle, 2 exit
  int option = 0;  // 0 energies after the reaction, 1 at the entrance of the detectors
  bool breakup = false;
  double q = 0;  // -777: not known (taken as 0 with all excitations 0)
  PlotMarks cm, lab, labC, labD, energyMarks;
};

// A request whose Q value is not known (-777) plays "laughter.wav", tells the user (owner: the
// message's window) and is taken with Q 0 and every excitation 0; another comes back as it is.
ReactionKinematicsRequest WithKnownQ(const ReactionKinematicsRequest& request, win::HWND owner);

// An unknown Q is told (WithKnownQ) and taken as 0. The beam A is a heavy ion ("Projectile",
// energies per nucleon, the reaction place and the grazing angle in the headers), a neutron (Z
// below 1) or a gamma (the empty nuclide).
KinematicsPlot BuildReactionKinematicsPlot(const ReactionKinematicsRequest& request);

// The request of the differential cross-section converter for its two-body reaction at the beam
// energy E: its participants and their excitations, in the material, at the entrance, energies
// just after the reaction, no marks.
ReactionKinematicsRequest ConverterKinematicsRequest(const ReactionCinematiqueDistribution& kinematics, double E,
                                                     const Compound* material);

// The calculator's state as the request of its "Kinematics plots" button: the window of the
// monitor whose angle is typed (the residual's when an angle of D is typed).
ReactionKinematicsRequest KinematicsPlotRequest(const KinematicsCalculator& calculator);
