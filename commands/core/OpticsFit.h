#pragma once
// The optics fit: field strengths of the multipoles and electric quadrupoles of the line (the
// varied slots of their fit ranges) adjusted by the box-constrained Levenberg-Marquardt routine
// so that the quantities at the active fit-constraint blocks take their desired values. The fit
// works on the live blocks: every model evaluation writes the trial fields and recomputes the
// line's optics; after the routine returns the line holds the returned fields.

#include <array>
#include <functional>
#include <string>
#include <vector>

class BLOCK_Drift;
class BLOCK_Fit;
class BLOCK_Optic;
class BEAM;

// Parameter kinds: the field a varied slot stands for.
enum FitParameterKind {
  kFitQuadrupoleField = 0,  // [kG] at the pole tip
  kFitSextupoleField = 1,   // [kG] at the pole tip
  kFitVoltage = 2,          // [kV] of an electric quadrupole
};
inline constexpr double kNoFitBound = 1e99;
inline constexpr double kSmallestFitPrecision = 1e-10;
inline constexpr double kFitChiNoParameters = -777;
inline constexpr double kFitChiNoConstraints = -776;
inline constexpr int kFitStatusNone = -777;
inline constexpr int kFitStatusReportNotOpened = -2;
inline constexpr int kFitProgressPeriod = 50;  // evaluations between two progress calls

// The vary flag of slot 0 or 1 of an E-block without an outside matrix file, or (slot 2) the
// sum of both; 0 for any other block.
int FitParameterVaries(BLOCK_Optic& block, int slot);

struct FitParameter {
  BLOCK_Drift* block = nullptr;
  int slot = 0;  // 0 'q', 1 's'
  int kind = kFitQuadrupoleField;
  double initial = 0;  // the field when the lists were built (what "Restore" puts back)
  // The bounds of the fit: the slot record's when its bounds flag is set, else none.
  double lower = -kNoFitBound;
  double upper = kNoFitBound;
  // The slot record's bounds, which the reports list whether or not they bind the fit.
  double recordLower = -kNoFitBound;
  double recordUpper = kNoFitBound;
};

// The constrained quantity: a matrix or envelope element of the block, or its transverse beam
// size (sR).
struct FitQuantity {
  const double* element = nullptr;
  const BLOCK_Optic* transverseSizeOf = nullptr;
  double Value() const;
};

struct FitConstraintEntry {
  BLOCK_Fit* block = nullptr;
  FitQuantity quantity;
  int relation = 0;  // 0 "=", 1 ">", 2 "<"
  double desired = 0;
  double precision = kSmallestFitPrecision;
  double initial = 0;  // the quantity when the lists were built
};

// The two walks over the enabled blocks behind the stripper, up to the first Faraday cup: the
// parameters and constraints, and the lines of the two lists the dialog shows.
struct OpticsFitLists {
  std::vector<FitParameter> parameters;
  std::vector<FitConstraintEntry> constraints;
  std::vector<std::string> parameterLines;
  std::vector<std::string> constraintLines;
  bool canFit = false;
};
// beam: the optimisation beam sigma vector with which the beam sizes are computed.
OpticsFitLists BuildOpticsFitLists(const BEAM& beam);

// The compared value of a one-sided constraint: a met constraint fades exponentially with its
// margin (capped at 709), a violated one gives the violation plus 0.001. The precision is not
// used.
double FitGreaterThan(double value, double desired, double precision);
double FitLessThan(double value, double desired, double precision);
// The compared value y of a constraint by its relation.
double ComparedValue(const FitConstraintEntry& c);

// chi1 = sum |desired - y| / p; chi2 = sqrt(sum |desired - y|^2 / p) (the sum itself when not
// positive); both kFitChiNoParameters without parameters, kFitChiNoConstraints without
// constraints.
struct FitChi {
  double chi2 = 0;
  double chi1 = 0;
};
FitChi ComputeChi(const OpticsFitLists& lists);

// Writes the fields into the blocks (each block's matrix recomputed), recomputes the line's
// optics and the beam sizes at the constraint blocks.
void ApplyFitParameters(const OpticsFitLists& lists, const std::vector<double>& p, const BEAM& beam);

// One fit run and its figures.
struct OpticsFitRun {
  std::vector<double> parameters;  // the routine's final vector
  std::vector<double> covariance;  // m x m
  std::array<double, 10> info{};
  int status = kFitStatusNone;
  bool userBreak = false;
  int evaluations = 0;
  int breakEvaluations = 0;  // the counter when the user broke off
  FitChi initial;
  FitChi final;
};

// What the fit asks of the user interface: progress every 50th evaluation (the count), and
// whether the user asked to stop (checked at the same moments).
struct OpticsFitServices {
  std::function<void(int evaluations)> progress;
  std::function<bool()> breakRequested;
};

// The model function handed to the routine (levmar's signature): writes the trial fields and
// gives the n compared values over their precisions; does nothing after a user break. It works
// on the run that RunOpticsFit has in progress.
void OpticsFitModel(double* p, double* hx, int m, int n, void* adata);

// Runs dlevmar_bc_dif from `start` with the settings of LevmarSettings (iterations, options);
// with more parameters than constraints nothing is changed and the status is negative. After
// the routine returns, also after a break, the returned fields are written into the blocks
// and the line's optics recomputed, so that the line holds the reported final values.
OpticsFitRun RunOpticsFit(const OpticsFitLists& lists, std::vector<double> start, const BEAM& beam,
                          const OpticsFitServices& services);

// The fields recorded when the lists were built, written back into the blocks.
void RestoreFitParameters(const OpticsFitLists& lists, const BEAM& beam);
// The recorded fields as a parameter vector.
std::vector<double> InitialFitParameters(const OpticsFitLists& lists);
