#pragma once
// The nuclei a projectile becomes by picking up nucleons from the target, possibly with nucleons
// abraded from itself: for each candidate the chance of that combination, a production cross
// section and an excitation-energy range, and the initial-settings file (*.csev) of the
// evaporation calculator that lists them. Cross sections [mb], energies [MeV].

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Pick-up modes.
enum PickupMode { kPickupProtons = 1, kPickupNeutrons = 2, kPickupBoth = 3 };
// Cross-section modes.
enum PickupCrossSectionMode { kPickupGeometricalOverlap = 0, kPickupManualTotal = 1 };

struct PickupCandidate {
  std::int32_t DeltaN = 0;  // N = Np + DeltaN; -1 with DeltaZ -1 marks an unused slot
  std::int32_t DeltaZ = 0;  // Z = Zp + DeltaZ
  double AbrasionProbability = 0;
  double PickupProbability = 0;
  double PoissonProbability = 0;
  double Weight = 0;
  double CS = 0;      // [mb]
  double ExLow = 0;   // [MeV]
  double ExHigh = 0;  // [MeV]
};

// The candidates of a mode: 105 for protons (DeltaZ 1..5 by DeltaN -10..10) or neutrons
// (DeltaN 1..5 by DeltaZ -10..10); 210 for both, the neutron table followed by the proton
// table with its slots of DeltaN >= 1 unused, so that no nucleus appears twice.
std::vector<PickupCandidate> MakePickupTable(int mode);
bool IsUnusedSlot(const PickupCandidate& candidate);

struct PickupReaction {
  int Zp = 0, Np = 0;              // projectile
  int Zt = 0, Nt = 0;              // first ingredient of the target material
  double energyPerNucleon = 0;     // of the projectile [MeV/u]
};

// The settings of the section "ProtonPickup" and the total typed by hand.
struct PickupParameters {
  double start = 10;        // Estart [MeV]
  double abrasion = 11;     // Eabrasion [MeV per abraded nucleon]
  double pickup = 7;        // Epickup [MeV per picked-up nucleon]
  double width = 0.64;      // sigma over mean of the energy per nucleon
  double lambda = 1e20;     // rate of pick-up events [1/s]
  int crossSectionMode = kPickupManualTotal;
  double manualCS = 100;    // [mb]
};

// Geometrical-overlap mode: the ring cross section [mb] that leaves the mass A of the
// projectile (abrasion) or of the target (pick-up).
struct PickupRingCrossSections {
  std::function<double(double A)> projectile;
  std::function<double(double A)> target;
};

// The chance that abraded protons zA and neutrons nA of a projectile (Zp, Np) are exactly
// these, C(Zp, zA) C(Np, nA) / C(Zp + Np, zA + nA); 0 when the projectile has too few.
double PickupAbrasionProbability(int Zp, int Np, int zA, int nA);

// The passage time of the two nuclei, (Rp + Rt) / (beta c x kPassageTimeScale) [s], R in fm.
double PickupPassageTime(const PickupReaction& reaction);
// Fills every candidate's probabilities, cross section and excitation range. The excitation
// range is Start + Epickup x picked-up + Eabrasion x abraded nucleons -+ 1.178 sigma (lower end
// at least 0). In manual mode the cross sections are shared out by weight so that they add up to
// the total (or, when every weight is 0, each candidate that can pick up keeps 1 mb).
void CalculatePickupCandidates(std::vector<PickupCandidate>& table, const PickupReaction& reaction,
                               const PickupParameters& parameters, const PickupRingCrossSections& rings = {});

struct PickupStatistics {
  std::int32_t Count = 0;  // candidates with a positive cross section
  double SumCS = 0;        // [mb]
};
PickupStatistics PickupStatisticsOf(const std::vector<PickupCandidate>& table);

// The file text: three header lines (projectile, energy and target; the settings; the column
// names) and one row per candidate with a positive cross section.
std::string PickupFileText(const std::vector<PickupCandidate>& table, const PickupReaction& reaction,
                           const PickupParameters& parameters, const std::string& projectileName,
                           const std::string& targetName);
