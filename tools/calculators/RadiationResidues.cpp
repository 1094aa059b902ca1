#include "tools/calculators/RadiationResidues.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "numerics/AdamsIntegrator.h"
#include "numerics/AdaptiveRungeKutta.h"
#include "numerics/IntegratorLimits.h"
#include "numerics/RungeKuttaFehlberg.h"
#include "numerics/ScopedValue.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/Paths.h"
#include "platform/win/Progress.h"
#include "settings/CalculatorSettings.h"
#include "tools/calculators/ImplantedList.h"
#include "tools/calculators/Radiation.h"

int ImplantMode = kImplantOneNucleus;
int DetectorIndex = 1;

namespace {

constexpr double kShortestTime = 1e-7;       // [s] floor of IT and DT
constexpr double kFirstGridPoint = 1e-8;     // [s] first output time after 0
constexpr double kSmallestAdaptiveStep = 1e-8;  // [s] reported below by the adaptive driver
constexpr double kFirstPassLongest = 1e-5;   // [s] longest irradiation of the first pass
constexpr double kFirstPassLeastRate = 1e15; // [atoms/s]
constexpr double kFirstPassNucleusRate = 1e30;
constexpr double kFirstPassLeastError = 0.01;
constexpr double kFirstPassMaxDecayConstant = 1e9;  // [1/s]
constexpr int kFirstPassMinPoints = 5;
constexpr int kFirstPassMaxPoints = 25;
constexpr int kLeastPoints = 2;

// Output times of an irradiation from 0 to end: 0, 1e-8 s, then n - 1 logarithmic steps to end.
std::vector<double> IrradiationGrid(double end, int n) {
  std::vector<double> grid(static_cast<std::size_t>(n) + 1, 0.0);
  grid[1] = kFirstGridPoint;
  const double factor = std::exp(std::log(end / kFirstGridPoint) / (n - 1));
  for (int k = 2; k <= n; ++k) grid[k] = grid[k - 1] * factor;
  grid[n] = end;
  return grid;
}

// Output times of the decay from start to end in n logarithmic steps.
std::vector<double> DecayGrid(double start, double end, int n) {
  std::vector<double> grid(static_cast<std::size_t>(n) + 1, start);
  const double factor = std::exp(std::log(end / start) / n);
  for (int k = 1; k <= n; ++k) grid[k] = grid[k - 1] * factor;
  grid[n] = end;
  return grid;
}

// Keeps the model's limit of bound decay constants at a value for a while.
class MaxDecayConstantScope {
 public:
  MaxDecayConstantScope(Radiation& model, double lambdaMax)
      : model_(model), saved_(model.GetMaxDecayConstant()) {
    model_.SetMaxDecayConstant(lambdaMax);
  }
  ~MaxDecayConstantScope() { model_.SetMaxDecayConstant(saved_); }
  MaxDecayConstantScope(const MaxDecayConstantScope&) = delete;
  MaxDecayConstantScope& operator=(const MaxDecayConstantScope&) = delete;

 private:
  Radiation& model_;
  double saved_;
};

// One integration of the model's amounts over successive output times with the integrator the
// settings name ("model": 0 Adams, 1 Runge-Kutta-Fehlberg, 2 adaptive Runge-Kutta; 3 and 4
// name stiff integrators that are not run, so their flag stays 1 and the first point fails).
class ResidueIntegration {
 public:
  ResidueIntegration(Radiation& model, double relativeError, double absoluteError, win::HWND owner)
      : model_(model),
        integrator_(RadiationSettings.model),
        relativeError_(relativeError),
        absoluteError_(absoluteError),
        owner_(owner),
        work_(static_cast<std::size_t>(AdamsWork::Size(model.GetCount())), 0.0) {}

  // Integrates to tout, checks the flag and Esc: 0 on success, failureBase - 10 |flag| after
  // "Return Flag is %d", or stoppedCode on Esc.
  int Step(double tout, int failureBase, int stoppedCode) {
    const int n = model_.GetCount();
    double* y = model_.amounts.data();
    switch (integrator_) {
      case 0:
        IntegrateDecayChains(RadiationDerivatives, n, y, t_, tout, relativeError_, absoluteError_, flag_,
                             work_.data(), iwork_);
        count_ = IntegratorStepCount;
        if (flag_ == 4 || flag_ == 5) flag_ = 2;  // step limit reached: taken as the point
        break;
      case 1:
        flag_ = R8_RKF45(RadiationDerivatives, n, y, work_.data(), t_, tout, relativeError_, absoluteError_,
                         flag_);
        // 7 (output points closer than the natural step) returns before integrating: go on.
        if (flag_ == 7)
          flag_ = R8_RKF45(RadiationDerivatives, n, y, work_.data(), t_, tout, relativeError_, absoluteError_, 2);
        count_ = IntegratorStepCount;
        if (flag_ == 4 || flag_ == 7) flag_ = 2;
        break;
      case 2: {
        // The whole interval is the first trial step; a failed call (too many steps, step
        // shrunk to nothing) leaves the amounts as they were and gives flag 8.
        int good = 0, bad = 0;
        const bool reached =
            odeint(y, n, t_, tout, relativeError_, tout - t_, kSmallestAdaptiveStep, good, bad, RadiationDerivatives);
        count_ = good + bad;
        flag_ = reached ? 2 : 8;
        if (reached) t_ = tout;
        break;
      }
      default:
        break;
    }
    if (flag_ != 2) {
      char text[48];
      std::snprintf(text, sizeof text, "Return Flag is %d", flag_);
      win::MessageBox(owner_, text, "Integrator Error!", win::MB_OK | win::MB_ICONSTOP);
      return failureBase - 10 * std::abs(flag_);
    }
    if (CheckEscapeKey()) return stoppedCode;
    return 0;
  }

  int Count() const { return count_; }
  // The next step starts a new integration from the amounts as they are (after a jump of the
  // right-hand side, where the integrators' history does not hold).
  void Restart() { flag_ = 1; }

 private:
  Radiation& model_;
  int integrator_;
  double relativeError_;
  double absoluteError_;
  win::HWND owner_;
  std::vector<double> work_;
  int iwork_[5] = {};
  double t_ = 0;
  int flag_ = 1;
  int count_ = 0;
};

void ShowError(win::HWND owner, const char* text) {
  win::MessageBox(owner, text, "Error!", win::MB_OK | win::MB_ICONSTOP);
}

std::string StatusText(const char* format, double tout, int point, int count) {
  char text[96];
  std::snprintf(text, sizeof text, format, tout, point, count);
  return text;
}

}  // namespace

std::string RadiationHalfLifeText(double seconds) {
  if (seconds > 9e19) return "> 1e+20";
  if (seconds < 1e-19) return "< 1e-19";
  char text[32];
  std::snprintf(text, sizeof text, "%.2e", seconds);
  return text;
}

std::string ElapsedTimeText(const DateTimeSpan& span) {
  char text[80];
  std::snprintf(text, sizeof text, "Elapsed time is %02d:%02d:%02d.%02d\nor %.2f sec", span.hours, span.minutes,
                span.wholeSeconds, span.hundredths, span.seconds);
  return text;
}

void BuildRadiationModelAll() {
  if (RadiationModelAll) return;
  win::Progress progress("Radiation class init");
  progress.SetPercent(10);
  RadiationModelAll = std::make_unique<Radiation>();
}

void RadiationResidueCalculation::Invalidate() {
  valid = false;
  irradiationStiffPoint = -1;
  decayStiffPoint = -1;
}

int RadiationResidueCalculation::Calculate(const RadiationImplantSource& source) {
  Invalidate();
  RadiationSettingsRecord& settings = RadiationSettings;
  settings.irradiationTime = std::max(settings.irradiationTime, kShortestTime);
  settings.decayTime = std::max(settings.decayTime, kShortestTime);
  // Fewer points than 2 can only come from an options file; the grids need 2.
  settings.implantPoints = std::max(settings.implantPoints, kLeastPoints);
  settings.finalPoints = std::max(settings.finalPoints, kLeastPoints);
  RadiationModelChain.reset();
  BuildRadiationModelAll();

  int result = 0;
  {
    const ScopedValue<std::int32_t> firstPassLimit(IntegratorMaxSteps, kFirstPassStepLimit);
    RadiationChainPhase = 0;
    RadiationModelAll->UpdateHalfLifeLimits();
    result = FindPopulatedNuclides(source);
  }
  if (result <= 0) return result;

  RadiationModelChain = std::make_unique<Radiation>(populatedCodes, RadiationModelAll->GetData());
  RadiationModelChain->UpdateHalfLifeLimits();
  RadiationChainPhase = 1;
  result = IntegrateResidues(source);
  if (result <= 0) return result;

  endTime = GetDateTimeRecord();
  elapsed = DateTimeDifference(endTime, startTime);
  valid = true;
  RadiationModelChain->CollectPopulated();
  return result;
}

// Puts the implantation rates of the source into the model. The first pass raises every rate
// (1e15 atoms/s at least, 1e30 for a single nucleus) so that a short irradiation populates
// everything the implanted nuclei feed; the second uses the rates as they are.
int RadiationResidueCalculation::AddImplantation(Radiation& model, const RadiationImplantSource& source,
                                                 bool firstPass) {
  const auto raised = [firstPass](double rate) { return firstPass ? std::max(rate, kFirstPassLeastRate) : rate; };
  switch (source.mode) {
    case kImplantOneNucleus: {
      // A nucleus unbound in the first pass is absent from the chain model as well.
      const int index = model.IndexOf(source.Z, source.N);
      if (index < 0) {
        ShowError(owner_, "MODE=1 => \nImplanted isotope is unbound!");
        return kResidueUnboundNucleus;
      }
      if (source.Z < 1 || source.Z > 119) {
        ShowError(owner_, "Wrong implanted isotope\n 0 < Z < 120 !");
        return kResidueWrongNucleus;
      }
      model.GetNuclide(index).implantation = firstPass ? kFirstPassNucleusRate : RadiationSettings.irradiationRate;
      return 1;
    }
    case kImplantListFile: {
      if (firstPass && source.listRows <= 0) break;
      double total = 0;
      const std::string path = ResolveImplantedListPath(source.listPath);
      const bool opened = ForEachImplantedRow(path, [&](const ImplantedRow& row) {
        const int index = model.IndexOf(row.Z, row.N);  // -777 outside the model: skipped
        if (index < 0) return;
        model.GetNuclide(index).implantation += raised(row.rate);
        total += row.rate;
      });
      if (!opened) {
        win::MessageBox(owner_, FileTitle(path, true), "File open error!", win::MB_OK | win::MB_ICONSTOP);
        return firstPass ? kResidueListNotOpened : kResidueListNotReopened;
      }
      if (!firstPass) ImplantedListTotalRate = total;
      return 1;
    }
    case kImplantDetector: {
      if (source.detectorRates == nullptr || source.detectorCount <= 0 || !(source.detectorSum > 0)) break;
      const Radiation& all = *RadiationModelAll;
      const int count = std::min(all.GetCount(), static_cast<int>(source.detectorRates->size()));
      for (int i = 0; i < count; ++i) {
        const double rate = (*source.detectorRates)[static_cast<std::size_t>(i)];
        if (!(rate > 0)) continue;
        const int index = model.GetIndexOfCode(all.GetCode(i));
        if (index >= 0) model.GetNuclide(index).implantation += raised(rate);
      }
      return 1;
    }
    default:
      break;
  }
  ShowError(owner_, "No implanted isotopes\n in this mode!");
  return kResidueNothingImplanted;
}

int RadiationResidueCalculation::FindPopulatedNuclides(const RadiationImplantSource& source) {
  startTime = GetDateTimeRecord();
  Radiation& model = *RadiationModelAll;
  model.ResetAmounts();
  const int added = AddImplantation(model, source, true);
  if (added <= 0) return added;

  const double span = std::min(RadiationSettings.irradiationTime, kFirstPassLongest);
  model.endOfIrradiation = span;
  model.endTime = span;
  const double relativeError = std::max(RadiationSettings.relativeError, kFirstPassLeastError);
  const double absoluteError = std::max(RadiationSettings.absoluteError, kFirstPassLeastError);
  const int points = std::clamp(RadiationSettings.implantPoints, kFirstPassMinPoints, kFirstPassMaxPoints);
  const std::vector<double> grid = IrradiationGrid(span, points);

  win::Progress progress("Radioactive decay");
  progress.SetPercent(0);
  {
    const MaxDecayConstantScope looserUnboundLimit(model, kFirstPassMaxDecayConstant);
    ResidueIntegration integration(model, relativeError, absoluteError, owner_);
    for (int i = 0; i < points; ++i) {
      const double tout = grid[static_cast<std::size_t>(i) + 1];
      const int stopped = integration.Step(tout, -11, kResidueStoppedFirstPass);
      if (stopped < 0) return stopped;
      // The last point keeps every positive amount: what is reached at all is wanted.
      model.ClearBelow(i == points - 1 ? 0.0 : RadiationSettings.yieldThreshold * 1e-10);
      progress.SetStatusText(StatusText("Init-Implantation: %.02e sec (n=%i,s=%i)", tout, i + 1, integration.Count()));
      progress.SetPercent(i * 100 / points);
    }
  }
  populatedCodes.clear();
  populatedCodes.reserve(static_cast<std::size_t>(model.GetCount()) + 1);
  model.CollectPopulated(&populatedCodes);
  populatedCount = static_cast<int>(populatedCodes.size());
  populatedCodes.push_back(0);
  return populatedCount < 1 ? kResidueNothingPopulated : 1;
}

int RadiationResidueCalculation::IntegrateResidues(const RadiationImplantSource& source) {
  Radiation& model = *RadiationModelChain;
  model.ResetAmounts();
  const int added = AddImplantation(model, source, false);
  if (added <= 0) return added;

  const double irradiationTime = RadiationSettings.irradiationTime;
  const double finalTime = irradiationTime + RadiationSettings.decayTime;
  // The source acts up to and at IT: the irradiation phase ends there, and the decay phase
  // starts afresh from it, so that no step of an integrator runs across the end of the source.
  model.endOfIrradiation = std::numeric_limits<double>::infinity();
  model.endTime = finalTime;
  relativeError = RadiationSettings.relativeError;
  absoluteError = RadiationSettings.absoluteError;
  irradiationPoints = RadiationSettings.implantPoints;
  decayPoints = RadiationSettings.finalPoints;
  const int n1 = irradiationPoints;
  const int n2 = decayPoints;
  const std::vector<double> irradiationGrid = IrradiationGrid(irradiationTime, n1);
  const std::vector<double> decayGrid = DecayGrid(irradiationTime, finalTime, n2);

  residues.clear();
  residues.reserve(static_cast<std::size_t>(populatedCount));
  std::vector<int> curveIndex;  // model index of each curve's nuclide
  for (int k = 0; k < populatedCount; ++k) {
    const int code = populatedCodes[static_cast<std::size_t>(k)];
    char label[16];
    std::snprintf(label, sizeof label, "%d", code);
    distribution2& curve = residues.emplace_back(0.0, finalTime, n1 + n2, nullptr, label);
    for (int i = 0; i < n1; ++i) curve.SetX(i, irradiationGrid[static_cast<std::size_t>(i)]);
    for (int i = 0; i < n2; ++i) curve.SetX(n1 + i, decayGrid[static_cast<std::size_t>(i)]);
    curve.SetX(n1 + n2, finalTime);
    curveIndex.push_back(model.GetIndexOfCode(code));
  }
  activity = std::make_unique<distribution2>(0.0, finalTime, n1 + n2, nullptr, "Activity");
  activity->SetX(0, 0.0);

  // Amounts and activity at output point `point` of the curves.
  const auto record = [&](int point, double tout) {
    activity->SetX(point, tout);
    activity->SetValue(point, model.Activity());
    for (std::size_t k = 0; k < residues.size(); ++k) {
      const int index = curveIndex[k];
      residues[k].SetValue(point, index < 0 ? 0.0 : model.amounts[static_cast<std::size_t>(index)]);
    }
  };

  win::Progress progress("Radioactive decay");
  ResidueIntegration integration(model, relativeError, absoluteError, owner_);
  for (int i = 0; i < n1; ++i) {
    const double tout = irradiationGrid[static_cast<std::size_t>(i) + 1];
    const int stopped = integration.Step(tout, -12, kResidueStoppedIrradiation);
    if (stopped < 0) return stopped;
    if (integration.Count() >= IntegratorMaxSteps && irradiationStiffPoint < 0) {
      irradiationStiffPoint = i;
      if (onStiffnessFound) onStiffnessFound();
    }
    model.ClearBelow(RadiationSettings.yieldThreshold);
    record(i + 1, tout);
    progress.SetStatusText(StatusText("Implantation: %.02e sec  (n=%i,s=%i)", tout, i + 1, integration.Count()));
    progress.SetPercent(i * 100 / (n1 + n2));
  }
  if (source.mode == kImplantOneNucleus) {
    const int index = model.IndexOf(source.Z, source.N);
    yieldAtIrradiationEnd = index < 0 ? 0.0 : model.amounts[static_cast<std::size_t>(index)];
  }
  model.endOfIrradiation = irradiationTime;
  integration.Restart();
  for (int i = 0; i < n2; ++i) {
    const double tout = decayGrid[static_cast<std::size_t>(i) + 1];
    const int stopped = integration.Step(tout, -13, kResidueStoppedDecay);
    if (stopped < 0) return stopped;
    if (i >= 1 && integration.Count() >= IntegratorMaxSteps && decayStiffPoint < 0) {
      decayStiffPoint = i;
      if (onStiffnessFound) onStiffnessFound();
    }
    model.ClearBelow(RadiationSettings.yieldThreshold);
    record(n1 + i + 1, tout);
    progress.SetStatusText(StatusText("Decay : %.02e sec  (n=%i,s=%i)", tout, i + 1, integration.Count()));
    progress.SetPercent((n1 + i) * 100 / (n1 + n2));
  }
  return 1;
}
