/*
 * Turns the global projectile, setting fragment, production target and mechanism options into
 * formatted texts for velocity ratios, momentum widths, prefragment excitation and two-body
 * kinematics. The convolution figures come by a side path: FragmentVelocityShiftModel is called
 * for what it leaves in the global VelocityModelResults, which has to be read before another call
 * can replace it. The readouts and the table of characteristics share the same width and ratio
 * helpers, so a change in those shows in both.
 */
#include "dialogs/models/settings/FragmentationReadouts.h"

#include "models/ConvolutionPlots.h"
#include "models/FragmentVelocityRatio.h"
#include "models/MomentumWidthModels.h"
#include "models/PrefragmentModel.h"
#include "models/ProductionTarget.h"
#include "models/VelocityConvolutionModel.h"
#include "models/VelocityModels.h"
#include "numerics/ScopedValue.h"
#include "physics/Angles.h"
#include "physics/Compound.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "physics/reactions/ReactionProducts.h"
#include "separator/LineBeam.h"
#include "settings/MechanismOptions.h"

namespace {

double Energy() { return GlobalProjectile.GetEnergy(); }

// The Borrel model is passed explicitly, so this ratio does not follow the velocity model chosen
// in the options.
double BorrelRatio() {
  return FragmentVelocityRatio(GlobalProjectile, SettingFragment, Energy(), kVelocityBorrel, false,
                               ProductionTargetMaterial(), false);
}

// The width parameter of a width model before its corrections.
double WidthParameter(int model) {
  const MechanismOptionsRecord& o = MechanismOptions;
  switch (model) {
    case kMomentumGoldhaber: return o.goldhaberSigma0;
    case kMomentumMorrissey: return o.morrisseySigmaM;
    default: return o.convolutionSigma;
  }
}

// The width of a model without and with the Lorentz factor: the convolution width contains it.
struct ModelWidth {
  double plain;
  double withGamma;
};
ModelWidth WidthOfModel(int model, bool beam) {
  const double gamma = GammaFromEnergy(Energy());
  const double w = IntrinsicMomentumWidth(SettingFragment, model, true, beam);
  // With gamma 1.1 a convolution width of 110 becomes the pair 100 and 110, and a width of 100
  // from another model becomes the same pair.
  if (model == kMomentumConvolution) return {w / gamma, w};
  return {w, w * gamma};
}

// One row of a Gaussian-like model pair of the momentum characteristics file.
std::string GaussianRow(const char* names, double meanRatio, int widthModel, bool beam) {
  const double E = Energy();
  const double A = MechanismOptions.momentumAsymmetry;
  const ModelWidth w = WidthOfModel(widthModel, beam);
  const double peak = meanRatio + AsymmetryVelocityShift(SettingFragment, E, w.withGamma);
  // A positive asymmetry widens the left side and narrows the right by the same amount: with A 10
  // and a gamma width of 200 they are 220 and 180.
  return FormatText("\n%s\t %.4f\t%.4f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f", names, meanRatio, peak,
                    w.plain, w.withGamma, (1 + A / 100) * w.withGamma,
                    (1 - A / 100) * w.withGamma, A);
}

std::string ConvolutionRow(int method) {
  // The model call below takes no method argument, so the method has to be in the options before
  // it. The guard needs a name to live until the row is finished.
  ScopedValue<int> keep(MechanismOptions.convolutionMethod, method);
  FragmentVelocityShiftModel(SettingFragment, Energy(), -1, 1.0);
  const VelocityModelResultsRecord& r = VelocityModelResults;
  static constexpr const char* kNames[] = {"Qg", "dS", "Qg+dS"};
  return FormatText("\nConvol\t%s\t %.4f\t%.4f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f", kNames[method],
                    r.meanRatio, r.peakRatio, r.sigma / GammaFromEnergy(Energy()), r.sigma,
                    r.sigmaLow, r.sigmaHigh, ConvolutionAsymmetry(r.sigmaLow, r.sigmaHigh),
                    r.energy);
}

}  // namespace

bool SettingFragmentIsBeam() { return SettingFragment.GetBeamFlag() != 0; }

std::string BeamOnTargetText() {
  const Compound* target = ProductionTargetMaterial();
  return FormatText("%s + %s", GlobalProjectile.GetName(0).c_str(), target ? target->GetName(-1).c_str() : "");
}

std::string FragmentationReactionText() {
  const Compound* target = ProductionTargetMaterial();
  std::string text = FormatText("%s(%.1f MeV/u) + ", GlobalProjectile.GetName(0).c_str(), Energy());
  text += FormatText("%s -> ", target ? target->GetName(-1).c_str() : "");
  text += SettingFragment.GetName(0);
  if (SettingFragmentIsBeam()) text += "[beam]";
  return text;
}

std::string BorrelReadout() { return FormatText("% .3f", BorrelRatio()); }

FragmentationReadouts ComputeFragmentationReadouts() {
  const MechanismOptionsRecord& o = MechanismOptions;
  const Celement& fragment = SettingFragment;
  const double E = Energy();
  const bool beam = SettingFragmentIsBeam();
  FragmentationReadouts r;
  r.borrel = BorrelReadout();
  r.rami = FormatText("%.3f", RamiVelocityRatioFromProjectile(fragment, E));
  r.morrissey = FormatText("%.3f", MorrisseyVelocityRatio(GlobalProjectile, fragment, E));

  PrefragmentModel& fireball = VelocityFireballModel();
  // The fireball must hold the present reaction before the prefragment search and the excitation
  // energy use it.
  if (!fireball.IsReactionCurrent()) fireball.SetReaction();
  double prefragmentA = fragment.GetAReal();
  r.prefragmentMass = " ";
  // Without the search the fragment's own mass stands for the prefragment and the mass readout
  // stays blank.
  if (o.ramiPrefragment != 0) {
    prefragmentA = fireball.PrefragmentSearch(fragment, &CurrentNucleus);
    r.prefragmentMass = FormatText("%.1f", prefragmentA);
  }
  // The excitation is taken at a whole mass number, cut toward zero: a prefragment shown as 45.9
  // is evaluated at 45.
  r.excitation = FormatText(
      "%.1f", fireball.PrefragmentExcitationEnergy(static_cast<int>(prefragmentA)));

  FragmentVelocityShiftModel(fragment, E, -1, 1.0);
  // A copy, not a reference, so that calls further down cannot change the figures used for mean
  // and peak.
  const VelocityModelResultsRecord convolution = VelocityModelResults;
  r.convolutionPeak = FormatText("%.3f", convolution.peakRatio);
  const double modelMean = FragmentVelocityRatioForTarget(GlobalProjectile, fragment, E, false);
  const bool convolutionVelocity = o.velocityModel == kVelocityConvolution;
  r.mean = FormatText("%.4f", convolutionVelocity ? convolution.meanRatio : modelMean);

  double widthInForceWithGamma = 0;
  for (int model = 0; model < 4; ++model) {
    const ModelWidth w = WidthOfModel(model, beam);
    r.widths[static_cast<std::size_t>(model)] = FormatText("%.1f", w.plain);
    // This also picks up the gamma width that the peak needs, so the loop has to run before r.peak
    // is set.
    if (model == o.momentumModel) {
      r.widthInForce = r.widths[static_cast<std::size_t>(model)];
      r.widthWithGamma = FormatText("%.1f*", w.withGamma);
      widthInForceWithGamma = w.withGamma;
    }
  }

  r.correctedParameter = " ";
  if (o.momentumCorrections[0] + o.momentumCorrections[1] >= 1 && o.momentumModel != kMomentumFriedman) {
    // The corrections are chained: the result of correction 0 is the input of correction 1.
    const double once = MomentumWidthCorrection(0, WidthParameter(o.momentumModel), fragment, true);
    r.correctedParameter = FormatText("%.1f", MomentumWidthCorrection(1, once, fragment, true));
  }
  r.perpendicular = FormatText("%.1f", FragmentMomentumWidth(fragment, beam, nullptr));
  r.peak = FormatText(
      "%.4f", convolutionVelocity
                  ? convolution.peakRatio
                  : modelMean + AsymmetryVelocityShift(fragment, E, widthInForceWithGamma));
  return r;
}

TwoBodyReadouts ComputeTwoBodyReadouts() {
  TwoBodyReadouts r;
  // An offset of 50 mrad gives 0.05 rad, shown as 2.9 degrees. The angle is set before the target
  // check, so it is filled in even without a target.
  const double angle = RadToDeg(LineBeamOffsets[1][0] * 0.001);
  r.angle = FormatText("%.1f", angle);
  const Compound* material = ProductionTargetMaterial();
  if (material == nullptr) {
    r.ratio = r.centreOfMass = "N/A";
    return r;
  }
  const Celement& p = GlobalProjectile;
  Celement projectile(p.GetZ(), p.GetN());
  // Only the first ingredient of the target material enters the kinematics.
  Celement target(material->GetIngredientZ(0), material->GetIngredientN(0));
  Celement fragment(SettingFragment.GetZ(), SettingFragment.GetN());
  const int Zr = p.GetZ() + target.GetZ() - fragment.GetZ();
  const int Nr = p.GetN() + target.GetN() - fragment.GetN();
  Celement residual = target;
  // Proton and neutron balance give the residual: projectile Z 20, N 28 on target Z 4, N 5 with
  // fragment Z 16, N 16 leaves Z 8, N 17. When the balance falls outside these limits, the target
  // stays the residual and the projectile takes the fragment's place.
  if (Zr < 1 || Zr > 200 || Nr < 0 || Nr > 500) {
    fragment = projectile;  // elastic
  } else {
    residual = Celement(Zr, Nr);
  }
  const double ratio = ReactionVelocityRatio(Energy(), projectile, target, fragment, residual, angle);
  r.ratio = ratio > 0 ? FormatText("%.3f", ratio) : "N/A";
  const double mp = p.GetBareIonMass();
  // The projectile's share of the total mass, which is the classical speed of the centre of mass
  // in units of the projectile's: masses 48 and 9 give 0.842.
  r.centreOfMass = FormatText("%.3f", mp / (material->GetIngredientWeight(0) + mp));
  return r;
}

std::string MomentumCharacteristicsText() {
  const Celement& fragment = SettingFragment;
  const double E = Energy();
  const bool beam = SettingFragmentIsBeam();
  std::string text = FragmentationReactionText() + "\n";
  // The first two columns are filled by the names, which carry their own tab. SepEnergy is filled
  // by the convolution rows only; a new column order must be made in both row formats too.
  text += "\nVelocity\tMom.width\t vv0_mean\tvv0_peak\tsigma\tsigma_g\tsigmaL_g\tsigmaR_g\tAsymmetry\tSepEnergy";
  text += GaussianRow("Borrel\tGoldhaber", BorrelRatio(), kMomentumGoldhaber, beam);
  text += GaussianRow("DJM\tDJM", MorrisseyVelocityRatio(GlobalProjectile, fragment, E),
                      kMomentumMorrissey, beam);
  text += GaussianRow("Rami\tFriedman", RamiVelocityRatioFromProjectile(fragment, E),
                      kMomentumFriedman, beam);
  for (int method = 0; method < 3; ++method) text += ConvolutionRow(method);
  return text;
}
