#pragma once
// The radiation-residue calculation: nuclei implanted into a stopper at constant rates for
// the irradiation time IT, then left to decay for the decay time DT. Two passes over the
// decay-chain model (Radiation.h): a short, loose first pass on the model of every known
// nuclide finds the nuclides the implanted ones can feed; the second pass integrates only
// those, on logarithmic time grids, and keeps the amount of every nuclide and the total
// activity against time. Settings: RadiationSettings ("RadiationRes" keys).
// Units: times [s], rates [atoms/s], amounts [atoms], activity [decays/s].

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution2.h"
#include "physics/ClockTimes.h"
#include "platform/win/MessageBox.h"

class Radiation;

// Where the implanted nuclei come from (values of the calculator for the rest of the run).
enum RadiationImplantMode : int {
  kImplantOneNucleus = 0,  // one nucleus chosen in the calculator, at "IrrRate"
  kImplantListFile = 1,    // the list of implanted isotopes (ImplantedList.h)
  kImplantDetector = 2,    // the nuclei stopped in a chosen detector block of the line
};
extern int ImplantMode;
extern int DetectorIndex;  // which matter block after the stripper is the detector (mode 2)

struct RadiationImplantSource {
  int mode = kImplantOneNucleus;
  int Z = 0;  // mode 0
  int N = 0;
  std::string listPath;  // mode 1: as stored in the file-name table
  int listRows = 0;      // mode 1: accepted rows of the list
  // Mode 2: one rate per nuclide of the all-nuclide model, their count above 0 and sum.
  const std::vector<double>* detectorRates = nullptr;
  int detectorCount = 0;
  double detectorSum = 0;
};

// Result codes besides the integrator's (-11 - 10 |flag| first pass, -12 - 10 |flag|
// irradiation, -13 - 10 |flag| decay).
inline constexpr int kResidueUnboundNucleus = -1;
inline constexpr int kResidueWrongNucleus = -2;
inline constexpr int kResidueNothingImplanted = -3;
inline constexpr int kResidueListNotOpened = -4;
inline constexpr int kResidueNothingPopulated = -11;
inline constexpr int kResidueListNotReopened = -14;
inline constexpr int kResidueStoppedFirstPass = -500;
inline constexpr int kResidueStoppedIrradiation = -501;
inline constexpr int kResidueStoppedDecay = -502;

// The first pass's step limit of the Adams and Runge-Kutta-Fehlberg integrators.
inline constexpr int kFirstPassStepLimit = 200;

// Builds the all-nuclide model (RadiationModelAll) when it does not exist yet, showing the
// progress "Radiation class init".
void BuildRadiationModelAll();

// The half-life a calculator shows: "> 1e+20" above 9e19 s, "%.2e" from 1e-19 s, "< 1e-19" below.
std::string RadiationHalfLifeText(double seconds);
// "Elapsed time is hh:mm:ss.hh" and the seconds, on two lines.
std::string ElapsedTimeText(const DateTimeSpan& span);

class RadiationResidueCalculation {
 public:
  explicit RadiationResidueCalculation(win::HWND owner = nullptr) : owner_(owner) {}

  // Both passes; a positive result on success, else the code of the failure (messages are
  // shown where they arise, with the stop icon). The step limit of the integrators is 200
  // only during the first pass and is restored on every exit.
  int Calculate(const RadiationImplantSource& source);
  // The first pass on RadiationModelAll: fills the populated codes.
  int FindPopulatedNuclides(const RadiationImplantSource& source);
  // The second pass on RadiationModelChain: fills the curves.
  int IntegrateResidues(const RadiationImplantSource& source);

  // Results invalid, stiffness points unset (an input changed).
  void Invalidate();

  bool valid = false;
  // Codes of the nuclides populated by the first pass, ended by 0 (room for every nuclide of
  // the model and the 0), and their number.
  std::vector<int> populatedCodes;
  int populatedCount = 0;
  // Amount against time of every populated nuclide (label: its code), and the activity.
  std::vector<distribution2> residues;
  std::unique_ptr<distribution2> activity;
  double yieldAtIrradiationEnd = 0;  // mode 0: amount of the implanted nucleus at IT
  // First output point of each phase at which the integrator reached its step limit; -1 none.
  int irradiationStiffPoint = -1;
  int decayStiffPoint = -1;
  DateTimeRecord startTime;
  DateTimeRecord endTime;
  DateTimeSpan elapsed;
  // Called when a stiffness point is found, so that a window shows it at once.
  std::function<void()> onStiffnessFound;
  // Point counts and tolerances of the last second pass, for the plot headers.
  int irradiationPoints = 0;
  int decayPoints = 0;
  double absoluteError = 0;
  double relativeError = 0;

 private:
  int AddImplantation(Radiation& model, const RadiationImplantSource& source, bool firstPass);

  win::HWND owner_;
};
