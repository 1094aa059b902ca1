/*
 * Turns the results of a two-body reaction into rows of text, one row per quantity, for a dialog
 * that finds each value's cell by the row's id. The three table functions only read their
 * participant or reaction and print what they find, so the reaction must already hold its results
 * for the wanted nuclei and energy. Values that rest on nuclear masses pass through a check for
 * the no-value marker; the others are formatted directly. The formula column is plain text and is
 * not evaluated, so a changed calculation needs its text changed here by hand. The typed beam
 * energy is read and bounded separately, before a reaction is calculated with it.
 */
#include "tools/calculators/ReactionCharacteristics.h"

#include "numerics/NoValue.h"
#include "physics/FormatText.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/reactions/TwoBodyReaction.h"

namespace {

// Sources of the formulas, for the "reference" column.
constexpr const char* kMassTables = "atomic mass evaluation";
// The rows keep these texts as bare pointers. String literals live as long as the program, so a
// returned table stays valid; a text built at run time would not.
constexpr const char* kDropletRadii = "Nucl. Phys. A204 (1973) 465";
constexpr const char* kRadiusSystematics = "nuclear radius systematics";
constexpr const char* kBass74 = "Nucl. Phys. A231 (1974) 45";
constexpr const char* kBass77 = "Phys. Rev. Lett. 39 (1977) 265";
constexpr const char* kCoulomb = "point-charge Coulomb potential";
constexpr const char* kLiquidDrop = "liquid-drop model";
constexpr const char* kViola66 = "Nucl. Data A1 (1966) 391";
constexpr const char* kViola85 = "Phys. Rev. C 31 (1985) 1550";
constexpr const char* kScission = "two touching spheroids at scission";
constexpr const char* kKinematics = "non-relativistic kinematics";
constexpr const char* kOrbit = "classical Coulomb trajectory";
constexpr const char* kPartialWaves = "sharp cut-off partial-wave sum";
constexpr const char* kKox = "Phys. Rev. C 35 (1987) 1678";
constexpr const char* kFraunhofer = "Fraunhofer diffraction";

std::string Number(const char* format, double value) { return FormatText(format, value); }
// A value that is -777 when the masses are unknown.
std::string MassNumber(const char* format, double value) {
  // Without this test unknown masses would print as an ordinary number, "-777.00". The comparison
  // is exact, so the marker must arrive unchanged: a sum that contains it would be printed as a
  // value.
  return value == kNoValue ? std::string("unknown") : FormatText(format, value);
}

}  // namespace

// The radii come in pairs: a sharp radius and the half-density radius derived from it. By the
// printed formulas A = 125, whose cube root is 5, gives R = 6.4 - 0.76 + 0.16 = 5.80 fm and C =
// 5.80 - 1/5.80 = 5.63 fm; R1 = 1.155 * 5 = 5.775 fm leads to C1 = 5.60 fm in the same way.
std::vector<CharacteristicRow> ParticipantCharacteristics(const Participant& p) {
  // The braces fill the row's fields in order of declaration: id, label, value, dimension,
  // definition, reference, formula. All but the id and the value are pointers to text, so two
  // swapped texts still compile and simply appear in the wrong columns.
  return {
      {24351, "Q", MassNumber("%.2f", p.GetParticipantMassExcess()), "MeV", "mass excess", kMassTables, ""},
      {24352, "R", Number("%.2f", p.GetSharpRadius()), "fm", "equivalent sharp radius", kDropletRadii,
       "1.28*A^(1/3)-0.76+0.8/A^(1/3)"},
      {24353, "R1", Number("%.2f", p.GetSecondRadius()), "fm", "equivalent sharp radius", kRadiusSystematics,
       "(1.13+0.0002A)A^(1/3)"},
      {24354, "C", Number("%.2f", p.GetCentralRadius()), "fm", "matter half-density rad.", kDropletRadii,
       "R(1-(1/R)^2)"},
      {24355, "C1", Number("%.2f", p.GetSecondCentralRadius()), "fm", "matter half-density rad.",
       kRadiusSystematics, "R1(1-(1/R1)^2)"},
      {24356, "Rcharge", Number("%.2f", p.GetFourthRadius()), "fm", "charge radius", kRadiusSystematics,
       "1.12*A^(1/3)+2.009/A^(1/3)-1.513/A"},
      {24357, "Ra", Number("%.2f", p.GetBassRadius()), "fm", "half-density radius", kBass74,
       "1.12*A^(1/3)-0.94/A^(1/3)"},
  };
}

// Several radii stand side by side because each Coulomb potential belongs to its own one. With
// Cp+Ct = 12.7 fm the printed formulas give Rint = 12.7 + 4.49 - 2 = 15.19 fm and Rint2 = 15.9 fm;
// for Zp*Zt = 1000 the potential at Rint is then 1438 / 15.19, about 94.7 MeV. The third fission
// energy is the one value obtained by a method call instead of a stored field.
std::vector<CharacteristicRow> EntranceChannelCharacteristics(const ReactionNew& r) {
  return {
      {24315, "Q", MassNumber("%.2f", r.Q), "MeV", "reaction Q value", kMassTables, "Qp + Qt - Qc"},
      {24361, "Rt+Rp", Number("%.2f", r.sumRs), "fm", "sum of sharp radii", kDropletRadii, "Rp+Rt"},
      {24360, "Cp+Ct", Number("%.2f", r.sumCs), "fm", "sum of half-density radii", kDropletRadii, "Cp+Ct"},
      {24316, "Rint", Number("%.2f", r.barrierRadius), "fm", "interaction radius", kBass74,
       "Ct+Cp+4.49-(Ct+Cp)/6.35"},
      {24319, "R0", Number("%.2f", r.r0Barrier), "fm", "reduced interaction radius", kBass74,
       "Rint/(Ap^(1/3)+At^(1/3))"},
      {24317, "Rint2", Number("%.2f", r.radiusC32), "fm", "interaction radius", kBass74, "Ct+Cp+3.2"},
      {14689, "RintB", Number("%.2f", r.bassRadius), "fm", "interaction radius (Bass radii)", kBass74,
       "Rat+Rap+3.2"},
      {24318, "Rbar", Number("%.2f", r.radiusRB2), "fm", "barrier radius", kBass77, "Rint-0.3117(Zp*Zt)^0.2122"},
      {24320, "Rc", Number("%.2f", r.coulombRadius), "fm", "Coulomb radius", kRadiusSystematics,
       "0.5+1.36(Ap^(1/3)+At^(1/3))"},
      {24345, "VC", Number("%.2f", r.coulombAtRB), "MeV", "Coulomb potential at Rint", kCoulomb,
       "1.438*Zp*Zt/Rint"},
      {24321, "VC_Rbar", Number("%.2f", r.coulombAtRB2), "MeV", "Coulomb potential at Rbar", kCoulomb,
       "1.438*Zp*Zt/Rbar"},
      {24322, "VC_Rc", Number("%.2f", r.coulombBarrier), "MeV", "Coulomb potential at Rc", kCoulomb,
       "1.438*Zp*Zt/Rc"},
      {14688, "Bint", Number("%.2f", r.bassBarrier), "MeV", "interaction barrier", kBass74,
       "1.438*Zp*Zt/RintB-Rap*Rat/(Rap+Rat)"},
      {24323, "Xf", Number("%.2f", r.fissilityCn), "", "fissility of the compound", kLiquidDrop,
       "Z^2/A/50.13*(1-7.826(N-Z)^2/A^2)"},
      {24324, "TKE fission 1", Number("%.1f", r.tkeViola66), "MeV", "fission kinetic energy", kViola66,
       "0.1071 Z^2 /A^(1/3)+22.3"},
      {24325, "TKE fission 2", Number("%.1f", r.tkeViola85), "MeV", "fission kinetic energy", kViola85,
       "0.1189 Z^2 /A^(1/3)+7.3"},
      {24326, "TKE fission 3", Number("%.1f", r.SymmetricFissionTke()), "MeV", "symmetric fission energy",
       kScission, "Zf1 Zf2 e^2  / D"},
  };
}

// Some rows check one another. By the printed formulas Theta_gr undoes the cotangent in Lmax and
// so returns QP_CM, and Dgr returns Rint: with a = 1 fm and Rint = 11 fm, the sine of half the
// quarter-point angle is 1/(11 - 1) = 0.1, its cosecant 10, and Dgr = 1 * (1 + 10) = 11 fm. Only
// the excitation energy contains Qgg, hence its check for unknown masses.
std::vector<CharacteristicRow> EnergyCharacteristics(const ReactionNew& r) {
  return {
      {14325, "Elab", Number("%.1f", r.labEnergy), "MeV", "beam energy", kKinematics, "Ap * Elab/A"},
      {14326, "Elab/A", Number("%.2f", r.energyPerNucleon), "MeV/u", "beam energy per nucleon", kKinematics,
       "Elab / Ap"},
      {14327, "Ecm", Number("%.1f", r.cmEnergy), "MeV", "centre-of-mass energy", kKinematics,
       "Elab * Mt / (Mt+Mp)"},
      {14328, "Ecm+Qgg", MassNumber("%.1f", r.excitation), "MeV", "compound excitation energy", kKinematics,
       "Ecm + Qgg"},
      {14329, "ETA", Number("%.2f", r.eta), "", "Coulomb (Sommerfeld) parameter", kOrbit, "Zp*Zt*e*e/h/v"},
      {14330, "k", Number("%.2f", r.k), "1/fm", "wave number", kKinematics, "sqrt(2mu*amu*Ecm/h/h)"},
      {14331, "a", Number("%.2f", r.etaOverK), "fm", "half distance of closest approach", kOrbit, "ETA / k"},
      {14333, "QP_CM", Number("%.2f", r.grazingAngle), "deg", "quarter-point angle (c.m.)", kOrbit,
       "2 asin(ETA/(k*Rint - ETA))"},
      {14332, "Theta_gr", Number("%.2f", r.grazingAngleCheck), "deg", "grazing angle", kOrbit,
       "2 atan(ETA/Lmax)"},
      {14335, "LCg", Number("%.1f", r.lTouch), "hbar", "grazing angular momentum", kOrbit,
       "k*(Rt+Rp)*sqrt(1-2a/(Rt+Rp))-0.5"},
      {14334, "Lmax", Number("%.1f", r.lGrazing), "hbar", "maximal angular momentum", kOrbit,
       "ETA*cot(QP_CM/2)"},
      {14337, "CSmax", Number("%.1f", r.sigmaGrazing), "mb", "reaction cross section at Lmax", kPartialWaves,
       "pi/k/k*(Lmax+0.5)^2"},
      {14336, "CS LCg", Number("%.1f", r.sigmaTouch), "mb", "reaction cross section at LCg", kPartialWaves,
       "pi/k/k*(LCg+0.5)^2"},
      {14457, "CStotal", Number("%.1f", r.sigmaKox), "mb", "total reaction cross section", kKox,
       "pi*R^2(1-VC_Rc/Ecm), R=1.1(xp+xt+1.9xp*xt/(xp+xt)-c(E)+D)"},
      {14338, "Dgr", Number("%.2f", r.closestApproach), "fm", "distance of closest approach", kOrbit,
       "a*(1+cosec(QP_CM/2))"},
      {14339, "AngleDifr", Number("%.2f", r.diffractionAngle), "deg", "diffraction angle", kFraunhofer,
       "2asin(pi*WaveLength/2/Rt)"},
      {24422, "FBarier", Number("%.2f", r.bassBarrierHeight), "MeV", "fusion barrier height", kBass77,
       "maximum of the Bass potential"},
      {24421, "FRadius", Number("%.2f", r.bassBarrierRadius), "fm", "fusion radius", kBass77,
       "position of the barrier"},
      {24420, "FCS", Number("%.1f", r.sigmaFusion[0]), "mb", "fusion cross section", kBass77,
       "Bass model, barrier shape of the settings"},
      {24423, "CStotal", Number("%.1f", r.sigmaBassSimple), "mb", "total reaction CS", kBass74,
       "pi*RintB^2*(1-Bint/Ecm)"},
  };
}

// The lower bound keeps zero and negative energies away from formulas that divide by the energy or
// the velocity. "45.5" gives 45.5, while "0" and "-3" both give 0.001 MeV/u.
double CharacteristicsEnergy(const std::string& text) {
  const double E = ReadLeadingNumber(text, 20);
  return E < kLowestCharacteristicsEnergy ? kLowestCharacteristicsEnergy : E;
}
