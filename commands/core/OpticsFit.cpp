/*
 * Adjusts the fields of varied drift slots until the quantities at the active fit-constraint
 * blocks reach their desired values. BuildOpticsFitLists collects parameters and constraints from
 * the line; RunOpticsFit hands them to levmar, which calls OpticsFitModel for its trials. A trial
 * writes fields into the live blocks, recomputes the optics and beam sizes, and reads the
 * constraints through pointers into those blocks, so the lists are usable only while the blocks
 * exist. The run in progress is shared through one static record, so only one fit can run at a
 * time.
 */
#include "commands/core/OpticsFit.h"

#include <algorithm>
#include <cmath>

#include "numerics/levmar/Levmar.h"
#include "physics/ColumnText.h"
#include "physics/FormatText.h"
#include "separator/Beam.h"
#include "separator/BlockDrift.h"
#include "separator/BlockFit.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"
#include "separator/LineOptics.h"
#include "settings/OptimisationSettings.h"

namespace {

constexpr int kFirstWalkedPosition = 3;  // the target is position 1, the stripper 2
// The logarithm of the largest double is about 709.7827, so exp of anything up to this limit is
// still finite; a larger margin is replaced by 709.
constexpr double kLargestExponent = 709.78222655;
constexpr double kExponentCap = 709;
constexpr double kFadingScale = 0.001;
constexpr std::size_t kConstraintNameColumn = 32;
constexpr int kFirstBeamSizeCode = 36;  // sX .. sD, then sR (42)

// The blocks of the fit: the enabled blocks behind the stripper up to and including the first
// Faraday cup.
template <class Visit>
void WalkFitBlocks(Visit visit) {
  for (BLOCK* b = NextActiveBlock(LineStripper()); b != nullptr; b = NextActiveBlock(b)) {
    visit(b);
    if (b->IsFaradayCup()) return;
  }
}

// Turns a constraint code into a live reference. First-order codes count the matrix row by row, so
// code 8 is row 1, column 2; code 36 is the first envelope element and 37 the second. The
// transverse size has no single element to point at, so the block itself is kept and asked at each
// reading.
FitQuantity QuantityOf(BLOCK_Fit& block) {
  const int code = block.Constraint;
  // A code the program does not know names no quantity (its value reads 0).
  if (code < 0 || code > BLOCK_Fit::kSecondOrderCode) return {};
  if (code <= BLOCK_Fit::kLastFirstOrderCode) return {&block.CumulativeMatrix()[code / 6][code % 6], nullptr};
  if (code < BLOCK_Fit::kLastEnvelopeCode) return {&block.GetEnvelope()[code - kFirstBeamSizeCode][0], nullptr};
  if (code == BLOCK_Fit::kLastEnvelopeCode) return {nullptr, &block};
  return {block.SecondOrderElement(0), nullptr};
}

// The field of a varied slot now, by the drift's mode (a standard drift starts from 0).
double FieldOf(const BLOCK_Drift& drift, int slot) {
  switch (drift.GetMode()) {
    case kDriftMagneticMultipole:
      return slot == 0 ? drift.GetMagneticField() : drift.GetSextupoleField();
    case kDriftElectricQuadrupole:
      return drift.GetVoltage();
    default:
      return 0.0;
  }
}

int KindOf(const BLOCK_Drift& drift, int slot) {
  if (drift.GetMode() == kDriftElectricQuadrupole) return kFitVoltage;
  return slot == 0 ? kFitQuadrupoleField : kFitSextupoleField;
}

void WriteField(const FitParameter& parameter, double value) {
  switch (parameter.kind) {
    case kFitQuadrupoleField:
      parameter.block->SetMagneticField(value);
      break;
    case kFitSextupoleField:
      parameter.block->SetSextupoleField(value);
      break;
    default:
      parameter.block->SetVoltage(value);
      break;
  }
  // The matrix must follow the field before ApplyFitParameters recomputes the line. When both
  // slots of a drift vary it is rebuilt twice, the second time with both new fields.
  parameter.block->ComputeMatrix(true);
}

void UpdateBeamSizes(const OpticsFitLists& lists, const BEAM& beam) {
  for (const FitConstraintEntry& c : lists.constraints) c.block->UpdateEnvelope(beam);
}

// The run in progress, for the model function (the routine is given no user data).
struct ActiveFit {
  const OpticsFitLists* lists = nullptr;
  const BEAM* beam = nullptr;
  const OpticsFitServices* services = nullptr;
  OpticsFitRun* run = nullptr;
};
ActiveFit Active;

// The met and violated branches join at the limit. For "> 5" a value of 7 has margin 2 and gives 5
// - 0.001/e^2 = 4.999865, a value of 3 gives 2.999, and on both sides of 5 the result tends to
// 4.999, so levmar's difference quotients see no jump.
double OneSided(double margin, double met, double value, double sign) {
  double d = std::max(margin, 0.0);
  if (d > kLargestExponent) d = kExponentCap;
  const double g = kFadingScale / std::exp(d);
  return d > 0 ? met - sign * g : value - sign * g;
}

}  // namespace

int FitParameterVaries(BLOCK_Optic& block, int slot) {
  if (block.GetSEMethod() == 0 || block.GetCosyFile()) return 0;
  const int b = block.BFitting().use != 0 ? 1 : 0;
  const int s = block.SFitting().use != 0 ? 1 : 0;
  return slot == 0 ? b : slot == 1 ? s : b + s;
}

double FitQuantity::Value() const {
  if (transverseSizeOf != nullptr) return transverseSizeOf->GetEnvelopeSize();
  return element != nullptr ? *element : 0.0;
}

// The first walk counts the varied slots and active constraints, the second fills the lists.
// Display lines are written in either case, but parameters and constraints stay empty unless there
// is at least one of both, which RunOpticsFit and ComputeChi then detect by the empty vectors.
OpticsFitLists BuildOpticsFitLists(const BEAM& beam) {
  OpticsFitLists lists;
  int m = 0;
  int n = 0;
  WalkFitBlocks([&](BLOCK* b) {
    if (!b->HasOptics()) return;
    if (auto* fit = dynamic_cast<BLOCK_Fit*>(b)) {
      n += fit->Active == 1 ? 1 : 0;
    } else if (auto* drift = dynamic_cast<BLOCK_Drift*>(b)) {
      m += FitParameterVaries(*drift, 2);
    }
  });
  lists.canFit = m >= 1 && n >= 1;

  int position = kFirstWalkedPosition;
  WalkFitBlocks([&](BLOCK* b) {
    // Counted before any early return, so the number shown is the place among the enabled blocks
    // and not among the optical ones.
    const int here = position++;
    if (!b->HasOptics()) return;
    if (auto* fit = dynamic_cast<BLOCK_Fit*>(b)) {
      if (fit->Active != 1) return;
      if (lists.canFit) {
        FitConstraintEntry c;
        c.block = fit;
        // The precision is a divisor in ComputeChi and the model, so a zero or negative one is
        // raised to the floor.
        c.precision = fit->Precision > kSmallestFitPrecision ? fit->Precision : kSmallestFitPrecision;
        c.desired = fit->Value;
        c.relation = fit->Operand;
        // The envelope is brought up to date first, because the initial value is read from it just
        // below.
        if (fit->Constraint >= kFirstBeamSizeCode && fit->Constraint <= BLOCK_Fit::kLastEnvelopeCode)
          fit->UpdateEnvelope(beam);
        c.quantity = QuantityOf(*fit);
        c.initial = c.quantity.Value();
        lists.constraints.push_back(c);
      }
      const int k = static_cast<int>(lists.constraintLines.size()) + 1;
      std::string line = FormatText("#%02d    @%03d:     %s", k, here, fit->ConstraintText().c_str());
      lists.constraintLines.push_back(
          ColumnText(line).At(std::max(line.size(), kConstraintNameColumn), " " + fit->GetName()).Text());
      return;
    }
    auto* drift = dynamic_cast<BLOCK_Drift*>(b);
    if (drift == nullptr) return;
    for (int slot = 0; slot < 2; ++slot) {
      if (FitParameterVaries(*drift, slot) == 0) continue;
      if (lists.canFit) {
        const FitRange& range = slot == 0 ? drift->BFitting() : drift->SFitting();
        // Without the flag the fit gets the limits -1e99 and 1e99, while the record's own bounds
        // are still passed on for the reports.
        const bool bounded = range.gate != 0;  // the bounds flag
        lists.parameters.push_back({drift, slot, KindOf(*drift, slot), FieldOf(*drift, slot),
                                    bounded ? range.lower : -kNoFitBound, bounded ? range.upper : kNoFitBound,
                                    range.lower, range.upper});
      }
      const int k = static_cast<int>(lists.parameterLines.size()) + 1;
      lists.parameterLines.push_back(
          FormatText("#%02d-%c  Position@%03d:   %s", k, slot == 0 ? 'q' : 's', here, drift->GetName().c_str()));
    }
  });
  return lists;
}

double FitGreaterThan(double value, double desired, double) { return OneSided(value - desired, desired, value, 1.0); }

double FitLessThan(double value, double desired, double) { return OneSided(desired - value, desired, value, -1.0); }

double ComparedValue(const FitConstraintEntry& c) {
  const double v = c.quantity.Value();
  switch (c.relation) {
    case 1:
      return FitGreaterThan(v, c.desired, c.precision);
    case 2:
      return FitLessThan(v, c.desired, c.precision);
    default:
      return v;
  }
}

// Reads what the blocks hold now, so call it after ApplyFitParameters. With one "=" constraint of
// desired 10, value 10.2 and precision 0.1, chi1 is 0.2/0.1 = 2 and chi2 is sqrt(0.04/0.1) =
// 0.632. The missing-parameter code wins when both lists are empty.
FitChi ComputeChi(const OpticsFitLists& lists) {
  if (lists.parameters.empty()) return {kFitChiNoParameters, kFitChiNoParameters};
  if (lists.constraints.empty()) return {kFitChiNoConstraints, kFitChiNoConstraints};
  FitChi chi;
  double sum = 0;
  for (const FitConstraintEntry& c : lists.constraints) {
    const double r = std::fabs(c.desired - ComparedValue(c));
    chi.chi1 += r / c.precision;
    sum += r * r / c.precision;
  }
  chi.chi2 = sum > 0 ? std::sqrt(sum) : sum;
  return chi;
}

// The order matters: fields, then line optics, then the envelopes that depend on them. A vector
// shorter than the parameter list leaves the remaining fields as they are.
void ApplyFitParameters(const OpticsFitLists& lists, const std::vector<double>& p, const BEAM& beam) {
  for (std::size_t i = 0; i < lists.parameters.size() && i < p.size(); ++i) WriteField(lists.parameters[i], p[i]);
  RecomputeLineOptics();
  UpdateBeamSizes(lists, beam);
}

void OpticsFitModel(double* p, double* hx, int m, int n, void*) {
  // Once the user has broken off, further calls leave the blocks and hx untouched; the stop scope
  // in RunOpticsFit ends the routine.
  if (Active.run == nullptr || Active.run->userBreak) return;
  ApplyFitParameters(*Active.lists, std::vector<double>(p, p + m), *Active.beam);
  for (int i = 0; i < n; ++i) {
    const FitConstraintEntry& c = Active.lists->constraints[static_cast<std::size_t>(i)];
    // Scaled like the targets in RunOpticsFit, so that levmar minimises the squared sum of
    // (desired - y)/precision.
    hx[i] = ComparedValue(c) / c.precision;
  }
  OpticsFitRun& run = *Active.run;
  if (++run.evaluations % kFitProgressPeriod != 0) return;
  if (Active.services->progress) Active.services->progress(run.evaluations);
  if (Active.services->breakRequested && Active.services->breakRequested()) {
    run.userBreak = true;
    run.breakEvaluations = run.evaluations;
  }
}

OpticsFitRun RunOpticsFit(const OpticsFitLists& lists, std::vector<double> start, const BEAM& beam,
                          const OpticsFitServices& services) {
  OpticsFitRun run;
  const int m = static_cast<int>(lists.parameters.size());
  const int n = static_cast<int>(lists.constraints.size());
  run.parameters = std::move(start);
  // With nothing to fit, the start vector comes back unchanged and the status stays
  // kFitStatusNone.
  if (m < 1 || n < 1) return run;
  run.initial = ComputeChi(lists);
  run.covariance.assign(static_cast<std::size_t>(m) * m, 0.0);
  std::vector<double> targets(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const FitConstraintEntry& c = lists.constraints[static_cast<std::size_t>(i)];
    targets[static_cast<std::size_t>(i)] = c.desired / c.precision;
  }
  std::vector<double> lower, upper;
  for (const FitParameter& p : lists.parameters) {
    lower.push_back(p.lower);
    upper.push_back(p.upper);
  }
  std::vector<double> work(static_cast<std::size_t>(LM_BC_DIF_WORKSZ(m, n)));
  std::array<double, LM_OPTS_SZ> options = LevmarSettings.options;

  Active = {&lists, &beam, &services, &run};
  {
    // A break returns from the routine at once, with the best point reached so far.
    const LevmarStopScope stop([&run] { return run.userBreak; });
    run.status = dlevmar_bc_dif(OpticsFitModel, run.parameters.data(), targets.data(), m, n, lower.data(),
                                upper.data(), nullptr, LevmarSettings.iterations, options.data(), run.info.data(),
                                work.data(), run.covariance.data(), nullptr);
  }
  Active = {};
  if (m > n) return run;  // refused: the blocks were not touched
  // The line holds what the routine returned, not its last trial.
  ApplyFitParameters(lists, run.parameters, beam);
  run.final = ComputeChi(lists);
  return run;
}

std::vector<double> InitialFitParameters(const OpticsFitLists& lists) {
  std::vector<double> p;
  for (const FitParameter& parameter : lists.parameters) p.push_back(parameter.initial);
  return p;
}

void RestoreFitParameters(const OpticsFitLists& lists, const BEAM& beam) {
  ApplyFitParameters(lists, InitialFitParameters(lists), beam);
}
