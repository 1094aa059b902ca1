/*
 * Describes the velocity and momentum models of projectile fragmentation as report text. It reads
 * the global option record without changing it and appends piece after piece; the two model codes
 * decide which option lines appear, so the number of lines varies. The codes also serve as indices
 * into the name tables, so the order of the names has to follow the codes.
 */
#include <array>

#include "documents/commands/ReportText.h"
#include "settings/MechanismOptions.h"

namespace {

using report::Format;
using report::YesNo;

constexpr int kProjectileFragmentation = 0;

// Only the codes tested below have a name here; the other models are known just by their place in
// the name table.
enum VelocityModel { kConstantVelocity = 0, kBorrelVelocity = 1, kRamiVelocity = 2 };
enum MomentumModel { kFriedmanMomentum = 2, kConvolutionMomentum = 3 };

constexpr std::array<const char*, 6> kVelocityModelNames = {"Constant", "Borrel",  "Rami",
                                                            "Convolution", "Two-body", "Morrissey"};
constexpr std::array<const char*, 4> kMomentumModelNames = {"Goldhaber", "Morrissey", "Friedman",
                                                            "Convolution"};
// The energy terms of the Friedman and convolution models: Q value, surface excitation, both.
constexpr std::array<const char*, 3> kEnergyModeNames = {"Energy from Qg", "Excitation from dSurface",
                                                         "Qg + dSurface"};

// A name of the table, "?" for a code outside it (a hand-edited option file).
template <std::size_t N>
const char* NameOf(const std::array<const char*, N>& names, int code) {
  return code >= 0 && static_cast<std::size_t>(code) < N ? names[static_cast<std::size_t>(code)] : "?";
}

std::string VelocityText(const MechanismOptionsRecord& m) {
  // The constant model shows its ratio instead of a name. "Constant" in the table still holds
  // place 0, so that the other names stay at their codes.
  if (m.velocityModel == kConstantVelocity) return Format("%.3f", m.velocityRatioV0);
  return NameOf(kVelocityModelNames, m.velocityModel);
}

}  // namespace

std::string ReportModelLines() {
  const MechanismOptionsRecord& m = MechanismOptions;
  if (m.reaction != kProjectileFragmentation) return {};
  std::string out = Format("\n         Mechanism : Vopt/Vbeam=%s       Momentum=%s", VelocityText(m).c_str(),
                           NameOf(kMomentumModelNames, m.momentumModel));
  if (m.velocityModel == kBorrelVelocity)
    out += Format("\n                   : BindingEnergy=%.3f MeV    Shift of VV0 calc=%.4f", m.borrelBindingEnergy,
                  m.borrelShift);
  out += Format("\n                   : Velocity options - Exceed=%s  g=%.3f MeV/fm^2", YesNo(m.velocityExceed),
                m.excitation.gammaSurface);
  // Has no line end of its own: it continues the velocity options line just written.
  if (m.velocityModel == kRamiVelocity) out += Format("  prefragment=%s", YesNo(m.ramiPrefragment));
  // Codes 0 and 1 are Goldhaber and Morrissey in the name table; the two corrections are shown for
  // these alone.
  if (m.momentumModel == 0 || m.momentumModel == 1)
    out += Format("\n                   : Momentum options - %s=%s       %s=%s", "Coulomb energy",
                  YesNo(m.momentumCorrections[0]), "Projectile mass", YesNo(m.momentumCorrections[1]));
  out += Format("\n                   : Sigma0=%.1f  SigmaD=%.1f  SigmaM=%.1f Sigma0conv=%.1f MeV/c", m.goldhaberSigma0,
                m.orbitalSigmaD, m.morrisseySigmaM, m.convolutionSigma);
  if (m.momentumModel == kFriedmanMomentum)
    out += Format("\n                   : mode=%s   prefragment=%s   coulomb=%s",
                  NameOf(kEnergyModeNames, m.friedmanEnergyMode), YesNo(m.friedmanPrefragment),
                  YesNo(m.friedmanCoulomb));
  if (m.momentumModel == kConvolutionMomentum) {
    const int mode = m.convolutionMethod;
    // Checked against the size of the slope array, apart from the name's own check: a mode outside
    // it prints 0.0000 for both numbers instead of reading past the arrays.
    const bool known = mode >= 0 && mode < static_cast<int>(m.convolutionSlope.size());
    out += Format("\n                   : mode=%s     coef=%.4f     shift=%.4f", NameOf(kEnergyModeNames, mode),
                  known ? m.convolutionSlope[static_cast<std::size_t>(mode)] : 0.0,
                  known ? m.convolutionShift[static_cast<std::size_t>(mode)] : 0.0);
  } else {
    // Written for every momentum model but the convolution, Friedman included; the doubled percent
    // sign prints as one.
    out += Format("\n                   : Asymmetry=%.3f %%", m.momentumAsymmetry);
  }
  return out;
}
