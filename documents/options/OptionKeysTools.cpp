// Keys of the sections "MSP144", "SecReactions", "DataFit", "TargetOptimization", "DataTW",
// "GammaDetector", "SecTarget", "MC_options", "RayFile", "Levmar" and "RadiationRes".

#include <cstdio>
#include <string>

#include "documents/options/Msp144Settings.h"
#include "documents/options/OptionKeySections.h"
#include "models/SecondaryReactionFilter.h"
#include "montecarlo/MonteCarloSettings.h"
#include "separator/TransportServices.h"
#include "settings/CalculatorSettings.h"
#include "settings/DistributionSizes.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"
#include "settings/OptimisationSettings.h"
#include "settings/SecondaryReactionSettings.h"
#include "transport/TransportSettings.h"

namespace {

// "order" or "locat" followed by the index as two digits.
std::string IndexedKey(const char* stem, std::size_t index) {
  // Room for 15 characters and the closing null. "order" with two digits takes 7; a much longer
  // stem would be cut, and different indices could then give the same key.
  char key[16];
  // The zero padding gives "order03" for index 3. These names are the keys in the files, so the
  // width has to stay.
  std::snprintf(key, sizeof key, "%s%02zu", stem, index);
  return key;
}

// The rows keep the addresses of the members of filter, which must therefore outlive them; start
// only supplies the default numbers and may be a local of the caller.
void AddFilterKeys(OptionSectionRows& s, const std::string& stem, SecondaryReactionFilter& filter,
                   const SecondaryReactionFilter& start) {
  s.Int(stem + "_ellipse", start.ellipse, &filter.ellipse);
  s.Int(stem + "_NdeltaTop", start.nDeltaTop, &filter.nDeltaTop);
  s.Int(stem + "_ZdeltaTop", start.zDeltaTop, &filter.zDeltaTop);
  s.Int(stem + "_NdeltaBot", start.nDeltaBottom, &filter.nDeltaBottom);
  s.Int(stem + "_ZdeltaBot", start.zDeltaBottom, &filter.zDeltaBottom);
  // Both filters are of one type, so start.use has an entry for each index of filter.use. Keys
  // come out as "fiss_FilterUse0", "fiss_FilterUse1" and so on.
  for (std::size_t i = 0; i < filter.use.size(); ++i)
    s.Int(stem + "_FilterUse" + std::to_string(i), start.use[i], &filter.use[i]).Within(0, kFilterBoxesOrBand);
}

}  // namespace

std::vector<OptionKey> Msp144Keys() {
  Msp144SettingsRecord& v = Msp144Settings();
  OptionSectionRows s("MSP144", kMakeDefaultMsp144);
  // A layer row stands for several lines of the section rather than one key: ReadKey and WriteKey
  // hand it to the compound profile functions, with this text as its default.
  s.Layer(kMsp144DetectorLine, &v.detector);
  s.Real("det_a", 0.19, "%.4f", &v.calibrationA);
  s.Real("det_b", 2.23, "%.4f", &v.calibrationB);
  s.Real("det_x1", 100, "%.4f", &v.positionX1);
  s.Real("det_x2", 1000, "%.4f", &v.positionX2);
  s.Real("det_xm", 2.4, "%.4f", &v.positionXm);
  return std::move(s.Rows());
}

// A key in its own section wins over one in formerSection, and writing uses only its own section.
// Once saved here, the older line no longer counts for these rows.
std::vector<OptionKey> SecondaryReactionKeys() {
  OptionSectionRows s("SecReactions", kMakeDefaultSecondaryReactions);
  // Earlier versions wrote these two into "Distribution" and "Display" (and read them here):
  // their files are read from there.
  s.Int("NPsecondary_reactions", 16, &DistributionSizes.secondaryReactions)
      .Within(kFewestDistributionPoints, kMostDistributionPoints)
      .formerSection = "Distribution";
  s.Int("SecondaryReactions", 0, &TransportServices.secondaryReactionsOption).Within(0, 1).formerSection = "Display";
  s.Int("CrossSectionSR", 2, &MechanismOptions.secondaryReactionCrossSection).Within(0, kLastSecondaryReactionModel);
  // A newly made record supplies the defaults from the type itself. Taking them from
  // SecondaryReactionSettings would turn whatever it held when the rows were built into the
  // default.
  const SecondaryReactionSettingsRecord fresh;
  // Both filters lie in one section, so the stem alone tells "fiss_NdeltaTop" from
  // "frag_NdeltaTop".
  AddFilterKeys(s, "fiss", SecondaryReactionSettings.fission, fresh.fission);
  AddFilterKeys(s, "frag", SecondaryReactionSettings.fragmentation, fresh.fragmentation);
  return std::move(s.Rows());
}

std::vector<OptionKey> DataFitKeys() {
  DataFitSettingsRecord& f = DataFitSettings;
  OptionSectionRows s("DataFit", kMakeDefaultDataFit);
  s.Real("Emin", 8, "%.3f", &f.first.minimum);
  s.Real("Emax", 16, "%.3f", &f.first.maximum);
  s.Int("E_N", 9, &f.first.points);
  s.Real("Smin", 4, "%.3f", &f.second.minimum);
  s.Real("Smax", 10, "%.3f", &f.second.maximum);
  s.Int("S_N", 13, &f.second.points);
  s.Real("coef0", 3, "%.3f", &f.coefficients[0]);
  s.Real("coef1", 2, "%.3f", &f.coefficients[1]);
  s.Real("coef2", 0.5, "%.3f", &f.coefficients[2]);
  s.Real("coef3", 1, "%.3f", &f.coefficients[3]);
  s.Int("Divide", 1, &f.divide).Within(0, 1);
  return std::move(s.Rows());
}

std::vector<OptionKey> TargetOptimizationKeys() {
  MechanismOptionsRecord& m = MechanismOptions;
  // The two counts are also written into "Distribution" and "Display" by the preferences
  // group, and read only here.
  OptionSectionRows s("TargetOptimization", kMakeDefaultTargetOptimization);
  s.Int("NPforOptimalTargetPlot", 32, &DistributionSizes.optimalTargetPlot)
      .Within(kFewestOptimalTargetPoints, kMostOptimalTargetPoints);
  s.Int("Spline for Optimal Target plot", 0, &m.optimumTargetSmoothing).Within(0, 1);
  // The reference is used at once, before another row is added: growth of the row vector could
  // move the row and leave the reference dangling.
  OptionKey& quantity = s.Int("Mode", 2, &m.targetOptimizationQuantity).Within(0, kLastTargetOptimizationQuantity);
  // The hook clears limits held in another record. No key stores them, so each read of an option
  // file marks the target grid as having no limits, whether or not "Mode" is present.
  quantity.afterRead = [](OptionsReadResult&) {
    TwoWedgeSettings.target.minimum = TwoWedgeSettings.target.maximum = kNoGridValue;
  };
  return std::move(s.Rows());
}

std::vector<OptionKey> TwoWedgeKeys() {
  TwoWedgeSettingsRecord& w = TwoWedgeSettings;
  OptionSectionRows s("DataTW", kMakeDefaultTwoWedge);
  // The hooks of this section reset state that has no key of its own. This one clears the limits
  // of wedge 1, not of the target, whose limits are cleared by "Mode" of "TargetOptimization".
  s.Int("T_N", 20, &w.target.points).afterRead = [](OptionsReadResult&) {
    TwoWedgeSettings.wedge1.minimum = TwoWedgeSettings.wedge1.maximum = kNoGridValue;
  };
  s.Int("W_N", 15, &w.wedge1.points).afterRead = [](OptionsReadResult&) {
    TwoWedgeSettings.wedge2.minimum = TwoWedgeSettings.wedge2.maximum = kNoGridValue;
  };
  // Together with the two hooks above, this returns the calculation state to its start after each
  // read, while the point counts come from the file.
  s.Int("W2_N", 15, &w.wedge2.points).afterRead = [](OptionsReadResult&) { TwoWedgeSettings.mode = 0; };
  s.Real("coef0", 1, "%.3f", &w.coefficients[0]);
  s.Real("coef1", 1, "%.3f", &w.coefficients[1]);
  s.Real("coef2", 0.1, "%.3f", &w.coefficients[2]);
  s.RealToInt("dP", 3, &w.dP);
  s.RealToInt("dN", 3, &w.dN);
  s.Int("PrimaryBeam", 1, &w.primaryBeam).Within(0, 1);
  // The stored indices go back to 0 along with the grid limits that the earlier hooks drop.
  s.Int("WedgeAngle", 1, &w.wedgeAngle).Within(0, 1).afterRead = [](OptionsReadResult&) {
    TwoWedgeSettings.keepIndex = TwoWedgeSettings.wedge1Index = TwoWedgeSettings.wedge2Index = 0;
  };
  // Must follow "WedgeAngle". A read-only row falls back to the value in force, so a missing key
  // keeps what was just read. With only this spelling in the file, say as 0, "WedgeAngle" first
  // gives 1 and this row then sets 0. The writer skips the row.
  s.Int("WdegeAngle", 1, &w.wedgeAngle).Within(0, 1).read = OptionRead::kReadOnly;  // the key's former spelling
  return std::move(s.Rows());
}

std::vector<OptionKey> GammaDetectorKeys() {
  // Defaults of missing keys as the option files have always had them; the model's own
  // defaults (GammaDetectorModel) differ in "coef2", "gate" and "GammaPerFragment".
  GammaDetectorModel& g = GammaDetector;
  OptionSectionRows s("GammaDetector", kMakeDefaultGammaDetector);
  // Six decimals hold the coefficient defaults in full, such as -5.921988.
  s.Real("coef0", 1.39905, "%.6f", &g.coef0);
  s.Real("coef1", 0.69523, "%.6f", &g.coef1);
  s.Real("coef2", -5.921988, "%.6f", &g.coef2);
  s.Real("coef3", 1, "%.6f", &g.coef3);
  s.Real("coef4", 0.269, "%.6f", &g.coef4);
  s.Real("area", 38.81, "%.3f", &g.area);
  s.Real("distance", 20.4, "%.3f", &g.distance);
  s.Real("geom_eff", 1, "%.3f", &g.geom_eff);
  s.Int("mode", 2, &g.mode).Within(0, kLastGammaEfficiencyMode);
  s.Real("threshold", 100, "%.3f", &g.threshold);
  s.Real("start", 0, "%.3f", &g.start);
  s.Real("gate", 10, "%.3f", &g.gate);
  s.Int("useTOFforZQ0", 0, &g.useTOFforZQ0).Within(0, 1);
  s.Real("EnergyCell", 1330, "%.3f", &g.EnergyCell);
  s.Real("GammaPerFragment", 0.01, "%.3f", &g.GammaPerFragment);
  s.Int("UseEnergy", 1, &g.UseEnergy).Within(0, 1);
  s.Int("UseGeom", 0, &g.UseGeom).Within(0, 1);
  return std::move(s.Rows());
}

std::vector<OptionKey> SecondaryTargetKeys() {
  SecTargetOptions& t = SecTarget;
  OptionSectionRows s("SecTarget", kMakeDefaultSecondaryTarget);
  // Same limits as "NPsecondary_reactions", but a separate count with its own target.
  s.Int("NPforST", 16, &t.pointCount).Within(kFewestDistributionPoints, kMostDistributionPoints);
  s.Int("tertiary", 1, &t.tertiary).Within(0, 1);
  s.Int("method", 0, &t.method).Within(0, kLastSecondaryTargetMethod);
  // "%.4g" prints this default as 1e-05, where three fixed decimals would give 0.000.
  s.Real("threshold", 1e-05, "%.4g", &t.threshold);
  return std::move(s.Rows());
}

std::vector<OptionKey> MonteCarloKeys() {
  MonteCarloOptionsRecord& c = MonteCarloOptions;
  OptionSectionRows s("MC_options", kMakeDefaultMonteCarlo);
  // The range starts at 1, so 0 is refused and order 1 is used.
  s.Int("HighOrder", 1, &c.highOrder).Within(1, kHighestMcOpticsOrder);
  // Switches, and the choices of two of the radial sign and the X-Y orientation.
  s.Int("strag_ang", 1, &c.angularStraggling).Within(0, 1);
  s.Int("strag_ene", 1, &c.energyStraggling).Within(0, 1);
  s.Int("strag_lat", 0, &c.lateralStraggling).Within(0, 1);
  s.Int("resolution", 1, &c.detectorResolution).Within(0, 1);
  s.Int("XYresolution", 1, &c.spatialResolution).Within(0, 1);
  s.Int("MC_RadialSign", 1, &c.radialSign).Within(0, 1);
  s.Int("defect", 1, &c.thicknessDefect).Within(0, 1);
  s.Int("charge", 0, &c.chargeStates).Within(0, 1);
  s.Int("loss_reaction", 1, &c.reactionLosses).Within(0, 1);
  s.Int("ang_acceptance", 1, &c.angularAcceptance).Within(0, 1);
  s.Int("reaction_ang", 0, &c.reactionMiddleAngles).Within(0, 1);
  s.Int("reaction_mom", 0, &c.reactionMiddleMomenta).Within(0, 1);
  s.Int("CS_use", 1, &c.crossSectionUse).Within(0, 1);
  s.Int("Envelope_show", 0, &c.envelopeShow).Within(0, 1);
  s.Int("XY_orientation", 0, &c.xyOrientation).Within(0, 1);
  s.Int("Use_bore", 0, &c.useBore).Within(0, 1);
  s.Real("AZQ_Xsigma", 0.1, "%.4f", &c.integerPlotSigmaX);
  s.Real("AZQ_Ysigma", 0.1, "%.4f", &c.integerPlotSigmaY);
  s.Int("outside_cikl", 1, &c.rayFileRecycle).Within(0, 1);
  s.Int("outside_sigma", 1, &c.rayFileSigmas).Within(0, 1);
  return std::move(s.Rows());
}

std::vector<OptionKey> RayFileKeys() {
  s_RayFileData& r = RayFileData;
  OptionSectionRows s("RayFile", kMakeDefaultRayFile);
  s.Int("Mode", 0, &r.mode).Within(0, kLastRayFileMode);
  s.Int("Unit", 0, &r.unit).Within(0, 1);
  s.Int("Ncolumn", 1, &r.numbering).Within(0, 1);
  // The counts here start at 1 and end at the fixed sizes, so 0 is refused and the default of 3
  // taken.
  s.Int("Nlocations", 3, &r.locationCount).Within(1, kRayLocationCount);
  s.Int("Nfields", 6, &r.fieldCount).Within(1, kRayFieldCount);
  s.Int("Nrays", 100, &r.rayCount).Within(1, kMostGeneratedRays);
  s.Int("Separator", 0, &r.separator).Within(0, kLastRaySeparator);
  // A flag has no range to refuse by: 0 reads as 0 and any other whole number as 1.
  s.FlagByte("Header", 1, &r.header);
  s.Int("WriteRays", 0, &r.writeMode).Within(0, 1);
  s.Int("X_axis", 0, &r.xAxis).Within(0, kLastPlottedRayKind);
  s.Int("Y_axis", 4, &r.yAxis).Within(0, kLastPlottedRayKind);
  // The default of each position is its own index, "order00" 0, "order01" 1 and so on, which
  // leaves the fields in their natural order when no key is present.
  for (std::size_t i = 0; i < r.fieldOrder.size(); ++i)
    s.Int(IndexedKey("order", i), static_cast<int>(i), &r.fieldOrder[i]).Within(0, kRayFileColumns - 1);
  // Blocks counted from the stripper (as many as the line has).
  for (std::size_t i = 0; i < r.locationNumbers.size(); ++i)
    s.Int(IndexedKey("locat", i), 0, &r.locationNumbers[i]).AsIndex();
  return std::move(s.Rows());
}

std::vector<OptionKey> LevmarKeys() {
  LevmarSettingsRecord& l = LevmarSettings;
  // Groups from 32 up are looked up in the second mask word with 32 taken off. Passing the bare
  // constant would tie these rows to a bit of the first word.
  OptionSectionRows s("Levmar", SecondWordGroup(kMakeDefaultLevmar));
  s.Int("Niter", 1000, &l.iterations);
  s.Int("Bounds", 1, &l.bounds).Within(0, 1);
  s.Int("Example", 4, &l.example).Within(0, kLastLevmarExample);
  // The loop below runs over l.options, so this table needs a number for each of its entries; a
  // longer options array needs a longer table.
  static constexpr double kStart[5] = {0.001, 1e-15, 1e-15, 1e-20, 1e-06};
  for (std::size_t i = 0; i < l.options.size(); ++i)
    s.Real("opt" + std::to_string(i), kStart[i], "%.3e", &l.options[i]);
  return std::move(s.Rows());
}

std::vector<OptionKey> RadiationKeys() {
  RadiationSettingsRecord& r = RadiationSettings;
  // The section name matters to ReadOptionsFile: at the first "RadiationRes" row it sets the
  // number of distribution points in force, before any of these keys is read.
  OptionSectionRows s("RadiationRes", SecondWordGroup(kMakeDefaultRadiationRun));
  s.Real("IrrRate", 1e+10, "%.4e", &r.irradiationRate);
  s.Real("IrrTime", 1, "%.4e", &r.irradiationTime);
  s.Real("DecayTime", 100, "%.4e", &r.decayTime);
  // Affects only the rows added after it. The irradiation and decay values above belong to the run
  // group and the rest to the settings group, so either part of the section can be written without
  // the other.
  s.SetGroup(SecondWordGroup(kMakeDefaultRadiationSettings));
  s.Real("AbsErr", 1e-11, "%.3e", &r.absoluteError);
  s.Real("RelErr", 0.001, "%.3e", &r.relativeError);
  s.Real("Y_threshold", 1e-10, "%.3e", &r.yieldThreshold);
  s.Int("model", 0, &r.model).Within(0, kLastRadiationIntegrator);
  s.Int("Nimplant", 100, &r.implantPoints);
  s.Int("Nfinal", 100, &r.finalPoints);
  s.Int("NdistPlot", 20, &r.distributionPlots);
  s.Int("IsotopesToPlot", 0, &r.isotopesToPlot).Within(0, 2);
  s.Real("T12min", 1e-06, "%.3e", &r.halfLifeUnbound);
  // Exponent form keeps both half-life limits short across their 26 decades.
  s.Real("T12max", 1e+20, "%.3e", &r.halfLifeStable);
  s.Int("plot2D", 0, &r.plot2D).Within(0, 2);
  s.Int("Conservation", 1, &r.conservation).Within(0, 1);
  return std::move(s.Rows());
}
