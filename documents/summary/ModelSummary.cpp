/*
 * Turns the reaction-model settings, the mass source and the fusion table into single lines of
 * text. FormatExcitationMethod branches on a number: one value leads to the evaporation line, 0 to
 * 3 lead to a common prefix, the parameters of that method and, on request, a closing part shared
 * by these methods. The fusion line takes two steps: FusionSummaryValuesOfTable copies figures out
 * of the table, and FormatFusionSummary formats whatever record it is handed. Settings are read
 * from program-wide objects during the call, so a text describes the state of that moment.
 */
#include "documents/summary/ModelSummary.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "models/EvaporationDecayModes.h"
#include "models/fusion/FusionTable.h"
#include "physics/ChargeStateRangeNote.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/MassTables.h"
#include "physics/NumberText.h"
#include "physics/Paths.h"
#include "physics/reactions/FusionCompound.h"
#include "settings/ChargeStateFormulas.h"
#include "settings/EvaporationSettings.h"
#include "settings/MechanismOptions.h"

namespace {

// Shares the method argument with the excitation methods, so it has to stay outside 0 to 3.
constexpr int kEvaporationLine = 7;

const char* OnOff(int flag) { return flag ? "On" : "Off"; }

// "c0,c1,c2" of a coefficient triple, each "%.3f" tidied.
std::string Triple(const ExcitationPolynomial& polynomial) {
  const std::array<double, 3> values = {polynomial.c0, polynomial.c1, polynomial.c2};
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::string value = FormatText("%.3f", values[i]);
    TrimNumberText(value, '\0');
    text += (i > 0 ? "," : "") + value;
  }
  return text;
}

// The two values of the "C" parameterisation at its division (the Z or A bound): the mean
// excitation [MeV] of the fragment pair and of the abrasion pair there, so that the summary
// shows how the two sides meet. A Z bound is taken at the fragment on the projectile's N/Z.
std::array<double, 2> DivisionValues(const ExcitationEnergySettings& prefragment) {
  const double Ap = GlobalProjectile.GetAReal();
  // At least 1, because the Z bound below is divided by it.
  const double Zp = std::max(GlobalProjectile.GetZAsReal(), 1.0);
  // With a 48Ca beam a Z bound of 10 gives A = 10 * 48 / 20 = 24, and the abrasion polynomial is
  // then taken at 48 - 24 = 24.
  const double A = prefragment.mode == 1 ? prefragment.zLimit * Ap / Zp : prefragment.aLimit;
  return {prefragment.fragmentMean.At(A), prefragment.abrasionMean.At(std::fabs(Ap - A))};
}

// Expects a method from 0 to 3, which FormatExcitationMethod checks first, so the default branch
// stands for method 3.
std::string MethodParameters(int method, const ExcitationEnergySettings& prefragment) {
  const ExcitationSettings& options = MechanismOptions.excitation;
  switch (method) {
    case 0: {
      std::string text =
          FormatText("g=%.2f;  Sigma=%.1f;  c1,2=(%.1f,%.1f)  Friction:\"%s\"",
                     options.gammaSurface, options.sigmaCoefA, options.factorCoef1,
                     options.factorCoef2, OnOff(options.friction));
      if (options.friction)
        text += FormatText("  cf1,2=(%.1f,%.1f)", options.frictionCoef1, options.frictionCoef2);
      return text;
    }
    case 1:
      return FormatText("  Hole Depth :  %.1f MeV", options.holeDepth);
    case 2: {
      // Mode 0 quotes just the linear coefficients of the abrasion pair; c0 and c2 do not show
      // here.
      if (prefragment.mode == 0)
        return FormatText("<E*>:%.1f*dA MeV  Sigma:%.2f", prefragment.abrasionMean.c1,
                          prefragment.abrasionSigma.c1);
      // DivisionValues makes the same choice between the Z and the A bound. The two must agree, or
      // D would belong to another bound than the one printed.
      std::string text = prefragment.mode == 1 ? FormatText("Zb=%d;  ", prefragment.zLimit)
                                               : FormatText("Ab=%d;  ", prefragment.aLimit);
      text += "L.Ex(" + Triple(prefragment.fragmentMean) + ")";
      text += "  L.s(" + Triple(prefragment.fragmentSigma) + ")";
      text += "  H.Ex(" + Triple(prefragment.abrasionMean) + ")";
      text += "  H.s(" + Triple(prefragment.abrasionSigma) + ")";
      // The fragment side comes first, the abrasion side second; equal numbers mean that the two
      // curves join without a step.
      const std::array<double, 2> division = DivisionValues(prefragment);
      text += FormatText("  D(%.2f,%.2f)", division[0], division[1]);
      return text;
    }
    default:
      return FormatText("  Mean Temperature :  %.1f MeV", options.meanTemperature);
  }
}

// The thermalization, and the user mass file when the masses come from it.
std::string FullExcitationPart() {
  const ExcitationSettings& options = MechanismOptions.excitation;
  std::string text = options.thermalization ? FormatText("; Coef$Thermalization$=%.2e$MeV.s$",
                                                         options.thermaTimeCoef)
                                            : std::string("; No Intrinsic Thermalization");
  // The user file is named when masses are taken from a database and that database is the user's;
  // with calculation only, the database choice does not count.
  if (GlobalMass && GlobalMass->GetMassDataBase() == kMassDataBaseUserFile &&
      GlobalMass->GetMassMethod() == kMassMethodDatabase)
    text += ";  DB~1~=\"$" + FileTitle(GlobalMass->GetUserFilePath().string(), false) + "$\"";
  return text;
}

// "Calc2" (calculation only, formula 2) or "DB0+Cal2" (database 0 and formula 2).
std::string MassSourceText() {
  const int method = GlobalMass ? GlobalMass->GetMassMethod() : kMassMethodDatabase;
  const int dataBase = GlobalMass ? GlobalMass->GetMassDataBase() : kMassDataBaseEvaluated;
  const int formula = GlobalMass ? GlobalMass->GetMassFormula() : 2;
  // The clamp keeps the result to one character: 12 shows as 9 and -1 as 0.
  const auto digit = [](int value) { return static_cast<char>('0' + std::clamp(value, 0, 9)); };
  if (method == kMassMethodCalculationOnly) {
    std::string text = "Calc ";
    text[4] = digit(formula);
    return text;
  }
  // The blanks at index 2 and index 7 are overwritten by the two digits, so the literal and the
  // indices must change together.
  std::string text = "DB +Cal ";
  text[2] = digit(dataBase);
  text[7] = digit(formula);
  return text;
}

// In automatic mode density and tunnelling read "auto", whatever values the record still holds.
// GeomCor and the fission barrier come from MechanismOptions and are shown in both modes.
std::string EvaporationLine() {
  const EvaporationSettingsRecord& evaporation = EvaporationSettings;
  const bool manual =
      evaporation.modeManual != 0;  // the automatic mode chooses both options itself
  const char* density = "auto";
  if (manual)
    density = evaporation.stateDensityMode == 0   ? "A"
              : evaporation.stateDensityMode == 1 ? "B"
                                                  : "C";
  const char* tunnelling = manual ? OnOff(evaporation.tunnelling) : "auto";
  std::string text = FormatText("NP=%d; SE:\"%s\" Density:\"%s\" GeomCor:\"%s\" Tunlg:\"%s\"",
                                evaporation.pointCount, MassSourceText().c_str(), density,
                                OnOff(MechanismOptions.excitation.geomAACorrection), tunnelling);
  if (manual && evaporation.tunnelling)
    text += FormatText("  dR=%.1ffm", evaporation.radiusEvaporation);
  text +=
      FormatText(" $Fis$Bar=#%d  Bar$Fac$=%.2f  Modes=$%s$", MechanismOptions.fissionBarrierMode,
                 MechanismOptions.fissionBarrierFactor, EvaporationDecayModesText().c_str());
  return text;
}

}  // namespace

std::string FormatExcitationMethod(int method, const ExcitationEnergySettings& prefragment,
                                   bool full) {
  // Tested before the range check, which would turn this number into an empty text.
  if (method == kEvaporationLine) return EvaporationLine();
  if (method < 0 || method > 3) return {};
  std::string text =
      FormatText("Excit.Energy Method:< %i >;  ", method) + MethodParameters(method, prefragment);
  if (full) text += FullExcitationPart();
  return text;
}

// Zero counts as a real value, since just negative arguments ask for the table. With -1 for both
// energies, 45 MeV at the entrance and 38 MeV at the exit, the line reads 38.0-45.0.
std::string FormatFusionSummary(double excitationLow, double excitationHigh,
                                double fusionCrossSection, const FusionSummaryValues& table,
                                const C_fusion_compound& compound) {
  const double low = excitationLow < 0
                         ? std::min(table.excitationAtEntrance, table.excitationAtExit)
                         : excitationLow;
  const double high = excitationHigh < 0
                          ? std::max(table.excitationAtEntrance, table.excitationAtExit)
                          : excitationHigh;
  // One flag picks the cross section and decides on the fusion-fission entry, so the averaged
  // fission value never stands beside a cross section supplied by the caller.
  const bool averaged = fusionCrossSection < 0;
  // The barrier is quoted by its height, so the unit is MeV.
  std::string text = FormatText(
      "Excit.Energy: %.1f-%.1f MeV;  Fus.CS: %.1f mb; Fus.Barrier: %.2f MeV", low, high,
      averaged ? table.fusionCrossSection : fusionCrossSection, compound.GetBarrierHeight());
  if (averaged) text += FormatText("  FusFis.CS : %.1f mb", table.fusionFissionCrossSection);
  if (MechanismOptions.barrierShape == 1)
    text += FormatText(";  h_omega = %.1f MeV", MechanismOptions.barrierCurvature);
  return text;
}

// The initializer follows the member order of FusionSummaryValues. All four members are doubles,
// so a swapped pair would still compile and show up just as wrong figures.
FusionSummaryValues FusionSummaryValuesOfTable() {
  return {FusionTableRows[kFusionEntrance][kFusionExcitationEnergy],
          FusionTableRows[kFusionExit][kFusionExcitationEnergy], FusionTableAverage(0), FusionTableAverage(1)};
}

std::string FormatChargeStateSummary(const Celement& ion, double E, const Compound& material) {
  const int formula = MechanismOptions.chargeStateFormula;
  std::string text = std::string("Charge states: ") + ChargeStateFormulaName(formula);
  const std::string note = ChargeStateRangeNote(formula, ion, E, material);
  if (!note.empty()) text += ";  " + note;
  return text;
}
