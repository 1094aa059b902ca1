#pragma once
// The decay-chain model of the radiation-residue calculator: nuclei implanted into a stopper
// at given rates build up and decay through chains of daughters. For each nuclide the model
// keeps its decay constant, its (at most two) decay channels with their daughters and links
// back to (at most three) parents; it supplies the right-hand side of the linear rate equations
//   dN_i/dt = P_i(t) - lambda_i N_i + sum over parents p of lambda_p b(p->i) N_p
// to an integrator, and the reductions the calculator shows.
// Units: times [s], decay constants [1/s], implantation rates [atoms/s], amounts [atoms].
//
// Nuclide code: Z * 200 + N; models cover Z 1 to 100 and N 0 to 199.

#include <array>
#include <memory>
#include <vector>

#include "tools/calculators/RadiationNuclearData.h"

inline constexpr int kRadiationNoNuclide = -777;  // no link, or not in the model
inline constexpr int kRadiationFission = -1001;   // the channel ends in fission
inline constexpr int kRadiationLost = -1002;      // daughter outside the model's Z, N or mode unknown

inline constexpr int kRadiationMaxZ = 100;
inline constexpr int kRadiationMaxN = 199;

// Decay constants of unbound (or unknown) and of stable nuclides [1/s].
inline constexpr double kRadiationUnbound = 1e20;

inline int RadiationMakeCode(int Z, int N) { return Z * 200 + N; }
inline int RadiationCodeZ(int code) { return code / 200; }
inline int RadiationCodeN(int code) { return code % 200; }

// Decay types of the daughter table (none is -1).
enum RadiationDecayType {
  kDecayNone = 0,
  kDecayStable = 1,
  kDecayBetaPlus = 2,       // (Z-1, N+1), electron capture included
  kDecayDelayedProton = 3,  // (Z-2, N+1)
  kDecayBetaMinus = 4,      // (Z+1, N-1)
  kDecayDelayedNeutron = 5, // (Z+1, N-2)
  kDecayAlpha = 6,          // (Z-2, N-2)
  kDecayProton = 7,         // (Z-1, N)
  kDecayFission = 8,        // fission marker
  kDecayUnknown = 9,        // lost marker
};

// One link of a chain: a nuclide index of the model, kRadiationNoNuclide, or (daughter links
// only) kRadiationFission / kRadiationLost; the branching fraction it carries.
struct DecayLink {
  int index = kRadiationNoNuclide;
  double fraction = 0;
};

struct RadiationNuclide {
  int code = 0;
  int decayMode = 0;    // chart code 0 to 18
  int firstType = 0;    // RadiationDecayType
  int secondType = -1;  // -1 with one decay mode
  double implantation = 0;  // P [atoms/s], written by the calculator
  double lambda = 0;        // [1/s]; 0 stable, kRadiationUnbound not bound
  int parentCount = 0;
  std::array<DecayLink, 3> parents;
  std::array<DecayLink, 2> daughters;  // fractions b1 and b2 = 1 - b1
};

// What CollectPopulated found among the nuclides with a positive amount.
struct RadiationPopulation {
  int minN = 500;
  int maxN = 0;
  int minZ = 200;
  int maxZ = 0;
  int count = 0;
  double maxAmount = 0;
  double minAmount = 1e50;
  double totalAmount = 0;
};

class Radiation {
 public:
  // Every nuclide of Z 1 to 100, N 0 to 199 whose chart code is not 0.
  explicit Radiation(const RadiationNuclearData& data = ProgramRadiationData());
  // The listed codes (up to the first entry that is 0 or negative) whose chart code is
  // positive, in list order.
  explicit Radiation(const std::vector<int>& codes,
                     const RadiationNuclearData& data = ProgramRadiationData());
  Radiation(const Radiation&) = delete;
  Radiation& operator=(const Radiation&) = delete;

  // Every implantation rate and amount 0.
  void ResetAmounts();
  // Amounts below the threshold (a negative one counts as 0) become 0.
  void ClearBelow(double threshold);
  // Sum of the amounts, also kept in population.totalAmount.
  double TotalAmount();
  // Decays per second: lambda N over the nuclides with N > 0 and lambda above lambda_min.
  double Activity() const;
  // Fills population; appends the code of every populated nuclide to codes when given.
  // Returns the number of nuclides of the model.
  int CollectPopulated(std::vector<int>* codes = nullptr);

  // Index of (Z, N); kRadiationNoNuclide when absent or outside Z 1..100, N 0..199.
  int IndexOf(int Z, int N) const;
  // Daughter link of a decay of (Z, N) by the type (see RadiationDecayType).
  int DaughterIndex(int Z, int N, int type) const;

  // Reads the half-life limits "T12min" and "T12max" of the settings, puts them in their
  // ranges (written back) and sets lambda_max and lambda_min from them.
  void UpdateHalfLifeLimits();
  void SetMaxDecayConstant(double lambdaMax) { lambdaMax_ = lambdaMax; }
  double GetMaxDecayConstant() const { return lambdaMax_; }
  double GetMinDecayConstant() const { return lambdaMin_; }

  int GetCount() const { return static_cast<int>(nuclides_.size()); }
  RadiationNuclide& GetNuclide(int index) { return nuclides_[static_cast<std::size_t>(index)]; }
  const RadiationNuclide& GetNuclide(int index) const {
    return nuclides_[static_cast<std::size_t>(index)];
  }
  int GetCode(int index) const;
  int GetIndexOfCode(int code) const;
  // The tables the model was built from (a model of chains is built from the same).
  const RadiationNuclearData& GetData() const { return data_; }

  // The right-hand side at time t of amounts y into dydt (GetCount values each); allocates
  // nothing. Instantaneous nuclides (lambda above lambda_max) get the slope kInstantSlope.
  void Derivatives(double t, const double* y, double* dydt);
  static constexpr double kInstantSlope = -1e30;

  std::vector<double> amounts;   // [atoms], index order
  double endOfIrradiation = 0;   // [s]: implantation acts before it
  double endTime = 0;            // [s]: end of the calculation (the calculator's)
  RadiationPopulation population;

 private:
  void Build(const std::vector<int>& codes);
  void Append(int Z, int N);
  RadiationNuclide MakeNuclide(int Z, int N) const;
  void LinkChains();
  bool IsInstant(int index) const;
  // Passes the pending implantation of instantaneous nuclide j down its channels to the first
  // nuclides that are not instantaneous.
  void PassInstantProduction(int j, double* dydt);

  const RadiationNuclearData& data_;
  std::vector<int> indexToCode_;
  std::vector<int> codeToIndex_;
  std::vector<RadiationNuclide> nuclides_;
  double lambdaMin_ = 0;
  double lambdaMax_ = 0;

  // Scratch of Derivatives, sized at construction.
  struct PassFrame {
    int nuclide;
    double amount;
    int channel;
  };
  std::vector<double> pending_;
  std::vector<PassFrame> passPath_;
  std::vector<char> onPassPath_;
};

// The two models of the application: over every known nuclide, and over the nuclides one
// calculation reaches. RadiationChainPhase (0 or 1) selects the one RadiationDerivatives uses.
extern std::unique_ptr<Radiation> RadiationModelAll;
extern std::unique_ptr<Radiation> RadiationModelChain;
extern int RadiationChainPhase;

// The integrator's right-hand side on the model the phase selects (nothing without one).
void RadiationDerivatives(double t, double* y, double* dydt);

// Frees both models (at shutdown).
void ReleaseRadiationModels();
