#include "models/ConvolutionPlots.h"

#include <algorithm>
#include <cmath>

#include "models/FragmentVelocityRatio.h"
#include "models/MomentumWidthModels.h"
#include "models/ProductionTarget.h"
#include "models/ReactionModelNames.h"
#include "models/VelocityConvolutionModel.h"
#include "models/VelocityModels.h"
#include "physics/Compound.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "physics/NuclideAxes.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr int kPlotNotation = 10;

const char* YesNo(int flag) { return flag != 0 ? "Yes" : "No"; }

constexpr double kMissing = -777;

constexpr std::array<const char*, 5> kAxisShortNames{"Z", "A", "N", "N-Z", "N-2Z"};
constexpr std::array<const char*, 5> kAxisLongNames{"Protons (Z)", "Mass number (A)", "Neutrons (N)",
                                                    "Isospin (N-Z)", "Line (N-2Z)"};
const char* AxisName(const std::array<const char*, 5>& names, int kind) {
  return kind >= 0 && kind < 5 ? names[static_cast<std::size_t>(kind)] : "";
}

struct Quantity {
  const char* name;
  const char* unit;
};
constexpr std::array<Quantity, kConvolutionQuantityCount> kQuantities{{{"v/v0: mean", " "},
                                                                       {"v/v0: peak", " "},
                                                                       {"FWHM*g", "MeV/c"},
                                                                       {"sigma*g", "MeV/c"},
                                                                       {"sigma", "MeV/c"},
                                                                       {"PsigmaL*g", "MeV/c"},
                                                                       {"PsigmaR*g", "MeV/c"},
                                                                       {"Asymmetry", "%"},
                                                                       {"SepEnergy", "MeV"},
                                                                       {"tau", "MeV/c"}}};

// The smallest and largest values seen.
struct Extent {
  double low = 1e300, high = -1e300;
  void Widen(double v) {
    low = std::min(low, v);
    high = std::max(high, v);
  }
  bool Empty() const { return low > high; }
};

}  // namespace

double GoldhaberWidthFactor(double Ap, double Af) {
  const double dA = std::max(std::fabs(Ap - Af), 1.0);
  const double d = Ap - 1 > 1 ? Ap - 1 : 1;
  return std::sqrt(Af * dA / d);
}

MomentumDistributionsPlot BuildMomentumDistributionsPlot(int velocityModel, int widthModel, double P0,
                                                         const std::function<void(int percent)>& progress) {
  const MechanismOptionsRecord& o = MechanismOptions;
  const Celement& fragment = SettingFragment;
  const double E = GlobalProjectile.GetEnergy();
  const Compound* target = ProductionTargetMaterial();
  MomentumDistributionsPlot plot;
  plot.title = kMomentumDistributionsTitle;

  const double vmean =
      FragmentVelocityRatio(GlobalProjectile, fragment, E, velocityModel, true, target, false);
  const double sigma = IntrinsicMomentumWidth(fragment, widthModel, true, false) * GammaFromEnergy(E);
  const double vpeak = vmean + AsymmetryVelocityShift(fragment, E, sigma);
  const double Ppeak = MomentumFromEnergy(fragment, EnergyAtVelocityRatio(E, vpeak), 0.0);
  plot.convolution = std::make_unique<distribution>(Ppeak - 4 * sigma, Ppeak + 4 * sigma, -1, "MeV/c", " ");
  plot.gaussian = std::make_unique<distribution>(Ppeak - 4 * sigma, Ppeak + 4 * sigma, -1, "MeV/c", " ");

  plot.convolution->Assign(FragmentVelocityShiftModel(fragment, E, -1, 1.0));
  const double convolutionMean = VelocityModelResults.meanRatio;
  if (progress) progress(60);
  const double A = o.momentumAsymmetry;
  plot.gaussian->SetAsymmetricGaussian(-4 * sigma, 4 * sigma, Ppeak, (1 + A / 100) * sigma,
                                       (1 - A / 100) * sigma, false);
  if (progress) progress(90);
  plot.xLow = std::min(plot.convolution->GetXLow(), plot.gaussian->GetXLow());
  plot.xHigh = std::max(plot.convolution->GetXHigh(), plot.gaussian->GetXHigh());

  const double I1 = plot.convolution->Integral(), I2 = plot.gaussian->Integral();
  const double Imin = std::min(I1, I2);
  plot.weights = {I1 != 0 ? 100 * Imin / I1 : 100, I2 != 0 ? 100 * Imin / I2 : 100};

  const double f = GoldhaberWidthFactor(GlobalProjectile.GetAReal(), fragment.GetAReal());
  plot.names = {
      FormatText("Convolution: S0(FWHM)=%.0f, S0(right side)=%.0f ", plot.convolution->GaussSigma() / f,
                 plot.convolution->GaussSigmaHigh() / f),
      FormatText("Gaussian    : S0(FWHM)=%.0f, S0(right side)=%.0f ", plot.gaussian->GaussSigma() / f,
                 plot.gaussian->GaussSigmaHigh() / f)};
  plot.xTitle = "P [MeV/c]";
  plot.yTitle = "Yileds [%]";
  plot.marks = {P0 - 0.1, P0 + 0.1};

  plot.header[0] = FormatText("%s + %s, Settings on ", GlobalProjectile.GetNameWithEnergy(0).c_str(),
                              target ? target->GetName(-1).c_str() : "") +
                   fragment.GetName(kPlotNotation);
  plot.header[1] = FormatText("Velocity: Convolution -> v/v0(mean)=%.3f  and  %s -> v/v0=%.3f", convolutionMean,
                              std::string(ModelName(VelocityModelNames, velocityModel)).c_str(), vmean);
  if (o.velocityModel == kVelocityBorrel)
    plot.header[1] += FormatText(" BE=%.1f MeV  ShiftVV0=%.3f", o.borrelBindingEnergy, o.borrelShift);
  const bool goldhaber = o.momentumModel == kMomentumGoldhaber;
  plot.header[2] = FormatText("Momentum width: \"Convolution\" & \"%s\"; %s=%.1f; Correction: %s=%s; %s=%s",
                              std::string(ModelName(MomentumWidthModelNames, widthModel)).c_str(),
                              goldhaber ? "Sigma0" : "SigmaM", goldhaber ? o.goldhaberSigma0 : o.morrisseySigmaM,
                              "Coulomb energy", YesNo(o.momentumCorrections[0]), "Projectile mass",
                              YesNo(o.momentumCorrections[1]));
  if (progress) progress(100);
  return plot;
}

const char* ConvolutionQuantityName(int index) {
  return index >= 0 && index < kConvolutionQuantityCount ? kQuantities[static_cast<std::size_t>(index)].name : "";
}

const char* ConvolutionQuantityUnit(int index) {
  return index >= 0 && index < kConvolutionQuantityCount ? kQuantities[static_cast<std::size_t>(index)].unit : "";
}

double ConvolutionAsymmetry(double sigmaLeft, double sigmaRight) {
  const double sum = sigmaLeft + sigmaRight;
  return sum > 0 ? 100 * (2 * sigmaLeft / sum - 1) : kMissing;
}

double ConvolutionQuantity(int index) {
  const VelocityModelResultsRecord& r = VelocityModelResults;
  switch (index) {
    case 0: return r.meanRatio;
    case 1: return r.peakRatio;
    case 2: return r.fwhm;
    case 3: return r.sigma;
    case 4: return r.sigma / GammaFromEnergy(GlobalProjectile.GetEnergy());
    case 5: return r.sigmaLow;
    case 6: return r.sigmaHigh;
    case 7: return ConvolutionAsymmetry(r.sigmaLow, r.sigmaHigh);
    case 8: return r.energy;
    case 9: return r.slope;
    default: return kMissing;
  }
}

std::string ConvolutionAnalysisTitle(int quantity) {
  const int method = MechanismOptions.convolutionMethod;
  const std::string methodName(ModelName(SeparationEnergyModeNames, std::clamp(method, 0, 2)));
  return FormatText("Convolution Model: #%d [%s];  Parameter: \"%s\"", method, methodName.c_str(),
                    ConvolutionQuantityName(quantity));
}

ConvolutionAnalysisPlot BuildConvolutionAnalysisPlot(const ConvolutionAnalysisChoice& choice,
                                                     const std::function<int(int Z, int N)>& listed,
                                                     const std::function<bool(int percent)>& progress) {
  const MechanismOptionsRecord& o = MechanismOptions;
  const double E = GlobalProjectile.GetEnergy();
  const int a0 = choice.constantAxis, a1 = choice.variableAxis;
  const bool twoDimensions = choice.dimension == 2;
  const int method = std::clamp(o.convolutionMethod, 0, 2);
  const std::string methodName(ModelName(SeparationEnergyModeNames, method));
  ConvolutionAnalysisPlot plot;
  plot.title = ConvolutionAnalysisTitle(choice.quantity);

  // The lines and the populated part of the variable axis on each.
  const std::vector<int> lines = ListRangeValues({choice.parity, choice.first, choice.last}, 1);
  const NuclideTest inTable = [&listed](int Z, int N) {
    const int code = listed ? listed(Z, N) : 0;
    return code == 15 ? 0 : code;
  };
  std::vector<NuclideAxisRange> ranges;
  int total = 0;
  for (int K : lines) {
    NuclideAxisRange range{a0, a1, 0, 0};
    ScanNuclideAxis(range, K, inTable, false);
    ranges.push_back(range);
    if (range.lowest <= range.highest) total += range.highest - range.lowest + 1;
  }

  Extent x, y;
  int done = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int K = lines[i];
    const int lo = ranges[i].lowest, hi = ranges[i].highest;
    if (lo > hi) continue;  // no nuclide of the table on this line
    auto curve = std::make_unique<distribution>(lo, hi, hi - lo, "title", "MeV");
    for (int j = 0; j <= hi - lo; ++j) {
      const int v = lo + j;
      ++done;
      const int code = AxisToNuclideCode(a0, a1, K, v);
      double value = kMissing;
      if (code != kMissing) {
        FragmentVelocityShiftModel(Celement(code / 1000, code % 1000), E, -1, 1.0);
        value = ConvolutionQuantity(choice.quantity);
      }
      curve->SetBinValue(j, value);  // as it is: -777 leaves a gap, a negative quantity stays negative
      if (value != kMissing && v != hi) {
        if (twoDimensions) {
          plot.cells.push_back({static_cast<double>(K), static_cast<double>(v), value});
          x.Widen(K);
          y.Widen(v);
        } else {
          y.Widen(value);
          x.Widen(v);
        }
      }
      if (progress && !progress(total > 0 ? done * 100 / total : 100)) {
        plot.stopped = true;
        return plot;
      }
    }
    if (!twoDimensions) {
      plot.curves.push_back(std::move(curve));
      plot.names.push_back(FormatText("%s=%d", AxisName(kAxisShortNames, a0), K));
    }
  }

  const auto [px, py] = NuclideToAxes(GlobalProjectile.GetZ(), GlobalProjectile.GetN(), a0, a1);
  if (x.Empty()) x.Widen(0);
  if (y.Empty()) y.Widen(0);
  if (twoDimensions) {
    plot.xLow = x.low - 0.4;
    plot.xHigh = x.high + 0.4;
    plot.yLow = y.low;
    plot.yHigh = y.high + 0.2;
    plot.xTitle = AxisName(kAxisLongNames, a0);
    plot.yTitle = AxisName(kAxisLongNames, a1);
    plot.projectileX = px;
    plot.projectileY = py;
  } else {
    plot.xLow = x.low - 0.1;
    plot.xHigh = x.high + 0.1;
    plot.yLow = y.low - 0.1;
    plot.yHigh = y.high + 0.1;
    plot.xTitle = AxisName(kAxisShortNames, a1);
    plot.yTitle = ConvolutionQuantityName(choice.quantity);
    plot.projectileX = py;
  }
  plot.valueUnit = ConvolutionQuantityUnit(choice.quantity);

  const Compound* target = ProductionTargetMaterial();
  std::string header = GlobalProjectile.GetNameWithEnergy(0);
  if (target)
    header += FormatText(" + %s", Celement(target->GetIngredientZ(0), target->GetIngredientN(0)).GetName(kPlotNotation).c_str());
  header += FormatText(" -> %s=%d", AxisName(kAxisShortNames, a0), choice.first);
  if (choice.last != choice.first) header += FormatText("-%d", choice.last);
  if (choice.parity == 1) header += " odd";
  if (choice.parity == 2) header += " even";
  plot.header[0] = header;
  plot.header[1] = FormatText("Convolution Model: #%d [%s];     ", o.convolutionMethod, methodName.c_str()) +
                   FormatText("Flag of Exceeding : %s", o.velocityExceed != 0 ? "YES" : "NO") +
                   FormatText(";     A~ beam ~/2 symmetry : %s", o.velocitySymmetry != 0 ? "YES" : "NO");
  plot.header[2] = FormatText("Sigma~0~$conv $ = %.1f;     Coef$ conv $=%.3f;    Shift$ conv $=%.3f", o.convolutionSigma,
                              o.convolutionSlope[static_cast<std::size_t>(method)],
                              o.convolutionShift[static_cast<std::size_t>(method)]);
  return plot;
}
