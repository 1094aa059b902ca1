#pragma once
// The half-life [s] of a nucleus for the whole program: from the nuclide database or from
// systematics (the beta-decay half-life table, the alpha-decay, proton-emission and
// spontaneous-fission models with the models chosen in the settings). -777 means no value,
// 1e20 s stable (and the upper clamp of every estimate).

#include <string>

class Celement;

// Where NuclideHalfLife takes the half-life from.
enum HalfLifeSourceType {
  kHalfLifeDatabaseOnly = 0,
  kHalfLifeSystematicsOnly = 1,
  kHalfLifeDatabaseOrSystematics = 2,  // systematics when the database has no positive value
  kHalfLifeDatabaseOrPrivateEstimate = 3,  // systematics only for a "private" database entry
};

// The estimate modes of EstimatedHalfLife.
enum HalfLifeEstimateMode {
  kEstimateDatabase = 0,
  kEstimateBetaTable = 1,
  kEstimateAlphaDecay = 2,
  kEstimateProtonEmission = 3,
  kEstimateFission = 4,
};

// The decay components of DecayComponentHalfLife (0 and 1 both the beta-decay table).
enum DecayComponentCode {
  kComponentCodeBeta = 1,
  kComponentCodeProton = 2,
  kComponentCodeAlpha = 3,
  kComponentCodeFission = 4,
};

// Short half-lives put in by the adjusted estimates for a nucleus whose decay is open but that
// has no value: beta decay and alpha decay.
inline constexpr double kOpenBetaDecayHalfLife_s = 1e-4;
inline constexpr double kOpenAlphaDecayHalfLife_s = 1e-5;
// The half-life cell of an open decay without a value, naming the time that stands in for it
// [s]: "none (1e-4 s used)".
std::string StandInHalfLifeText(double seconds);
// The same time starred, as the half-life panel of the nuclide database shows it: the stars mark
// it as no half-life of the nucleus' own ("* 1e-4 *").
std::string StarredStandInHalfLifeText(double seconds);

// The half-life by source type; the systematics take the smallest of the beta, alpha and proton
// estimates (and stop at the first that has no value). A "private" database entry puts its note
// into text (when given); after type 3 on such an entry PrivateHalfLifeFlag stays set. error
// always receives a value [s] (-777 when none).
double NuclideHalfLife(const Celement& nucleus, int sourceType, std::string* text,
                       double& error);

// One estimate. adjust fills in the short or stable default when the model has no value but the
// nucleus's mass-model decay code says how it decays. Between 0 and 1e20 s, or -777.
double EstimatedHalfLife(const Celement& nucleus, int mode, bool adjust, double& error);

// 1 known nuclide (isotope table or database), 2 beta-decay table, 3 alpha-decay model,
// 4 proton-emission model, 0 none.
int HalfLifeSourceOf(const Celement& nucleus);

// The half-life of (Z, N) from the database, else from the estimates of the decay components of
// the decay-mode code (isotope-table codes 0..18) widened by the decays the masses allow. Code
// 16 ("Unknown") is replaced by the code the masses give (1 with 1e20 s for a bound stable
// nucleus, 0 with 0 s for a neutron or proton unbound one).
double HalfLifeAndDecayMode(int Z, int N, int& code);

// The partial half-life of one decay component, not clamped.
double DecayComponentHalfLife(const Celement& nucleus, int component, double& error);
