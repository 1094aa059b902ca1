// Keys of the sections "Distribution", "Display", "Scheme", "Resolution", "Plots" and
// "Internet".

#include <algorithm>

#include "distributions/DistributionDefaults.h"
#include "documents/options/CheckingDate.h"
#include "documents/options/OptionKeySections.h"
#include "physics/DefaultMaterialRecord.h"
#include "physics/Globals.h"
#include "settings/DistributionSizes.h"
#include "settings/IdentPlotSettings.h"
#include "settings/InternetSettings.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"
#include "settings/SchemeOptions.h"
#include "settings/StragglingSettings.h"

// The rows point straight into the global DistributionSizes record, so a read changes the sizes in
// place. Point counts outside the limits are refused and not clamped.
std::vector<OptionKey> DistributionKeys() {
  DistributionSizesRecord& d = DistributionSizes;
  OptionSectionRows s("Distribution", kMakeDefaultPreferences);
  OptionKey& simple = s.Int("NPsimple", 64, &d.simple).Within(kFewestDistributionPoints, kMostDistributionPoints);
  simple.read = OptionRead::kValueInForce;  // the number of points in force
  // Copies NP into the target just before the read, so a file without the key leaves the count at
  // NP; the 64 of the row is not the fallback under this read rule.
  simple.beforeRead = [] { DistributionSizes.simple = NP; };
  s.Int("NPcharge_states", 32, &d.chargeStates).Within(kFewestDistributionPoints, kMostDistributionPoints);
  s.Int("NPwedge", 16, &d.wedge).Within(kFewestDistributionPoints, kMostDistributionPoints);
  // Within returns the row itself, which lets the read rule be set in the same statement. This row
  // puts the key into the written section but takes nothing from it.
  s.Int("NPforOptimalTargetPlot", 32, &d.optimalTargetPlot)
      .Within(kFewestOptimalTargetPoints, kMostOptimalTargetPoints)
      .read = OptionRead::kNotRead;
  // Rows() returns a reference to the builder's member; without the move the whole vector would be
  // copied on return.
  return std::move(s.Rows());
}

std::vector<OptionKey> DisplayKeys() {
  MechanismOptionsRecord& m = MechanismOptions;
  OptionSectionRows s("Display", kMakeDefaultPreferences);
  // The chart cells show columns of the result list (as many as the line has): an index.
  s.Int("display1", 0, &m.chartDisplay1).AsIndex();
  s.Int("display2", 4, &m.chartDisplay2).AsIndex();
  // One decimal of the mantissa is written: 1e-30 goes out as "1.0e-30", and 1.26e-30 would come
  // back as 1.3e-30.
  s.Real("threshold", 1e-30, "%6.1e", &m.minimalRate);
  s.Int("AngleTargetStripper", 0, &m.angleTargetStripper).Within(0, 1);
  s.Int("ChargeState", 0, &m.chargeStateOption).Within(0, 1);
  s.Int("CrossSection_FitFile", 1, &m.crossSectionFromFile).Within(0, 1);
  s.Int("CheckCfgFiles", 0, &m.checkConfigurationFiles).Within(0, 1);
  s.Int("CheckOptFiles", 0, &m.checkOptionFiles).Within(0, 1);
  s.Int("BrhoMaxMean", 1, &m.brhoMaxMean).Within(0, 1);
  s.Int("BrhoMaxMeanLeftRight", 3, &m.brhoMaxMeanLeftRight).Within(0, kLastFissionBrhoPeak);
  // Hooks are plain function pointers, so the lambda captures nothing and names the global record
  // instead of m. It clears a debug value that has no key in this section.
  s.Int("ShowTime", 0, &m.showTime).Within(0, 1).afterRead = [](OptionsReadResult&) {
    MechanismOptions.chargeStateOptimizationDebug = 0;
  };
  s.Int("Spline for Optimal Target plot", 0, &m.optimumTargetSmoothing).Within(0, 1).read = OptionRead::kNotRead;
  return std::move(s.Rows());
}

// Kept apart from SchemeKeys because this key is read much earlier and belongs to the preferences
// group, while the other "Scheme" keys belong to the scheme group.
std::vector<OptionKey> SchemeWorkKey() {
  OptionSectionRows s("Scheme", kMakeDefaultPreferences);
  s.Int("Work", 1, &SchemeOptions.openAtStart).Within(0, 1);
  return std::move(s.Rows());
}

std::vector<OptionKey> ResolutionKeys() {
  DefaultMaterialSettings& r = DefaultMaterialRecord;
  OptionSectionRows s("Resolution", kMakeDefaultPlotOptions);
  s.Real("Time Resolution", 0.1, "%.3f", &r.timeResolution);
  s.Real("Xspace Resolution", 0.3, "%.3f", &r.xResolution);
  s.Real("Yspace Resolution", 0.3, "%.3f", &r.yResolution);
  s.Real("Material defect value procent", 0.1, "%.3f", &r.relativeError);
  s.Real("Material defect value micron", 0.5, "%.3f", &r.absoluteError);
  s.Int("Material defect procent or micron", 1, &r.errorMode).Within(0, 1);
  s.Real("Energy value procent", 0.1, "%.3f", &r.energyResolutionPercent);
  s.Real("Energy value MeV", 0.2, "%.3f", &r.energyResolutionMeV);
  s.Int("Energy procent or MeV", 1, &r.energyResolutionMode).Within(0, 1);
  // Marks the rows added so far, so a new resolution key has to be added above this loop to have
  // its number trimmed when written.
  for (OptionKey& row : s.Rows()) row.trimNumber = true;
  return std::move(s.Rows());
}

std::vector<OptionKey> PlotsKeys() {
  MechanismOptionsRecord& m = MechanismOptions;
  IdentPlotSettingsRecord& p = IdentPlotSettings;
  // One capacity serves all the block names below; a name read from the file keeps at most kName -
  // 1 characters.
  constexpr std::size_t kName = kPlotBlockNameCapacity;
  OptionSectionRows s("Plots", kMakeDefaultPlotOptions);
  s.Int("log", 1, &m.plotsLogarithmic, "%1d").Within(0, 1);
  s.Int("fill", 1, &m.plotsFilled, "%1d").Within(0, 1);
  // The target is a real but is written without decimals: 30 goes out as "30", and 12.7 would be
  // saved as 13.
  s.Real("N_distributions", 30, "%2.0f", &m.plotDistributions);
  s.Int("ident", 0, &p.ident, "%1d").Within(0, 1);
  // "Display" has a "threshold" key too, with default 1e-30 and another target; a key is unique
  // only together with its section.
  s.Real("threshold", 1e-20, "%6.1e", &p.threshold);
  // The target belongs to the distribution defaults, not to the plot records, and its address is
  // taken once while the table is built. The range starts at 1, so a 0 in the file is refused and
  // the default 2 stays.
  s.Int("MCtransform", 2, &GetDistributionDefaults().monteCarloCompression)
      .Within(1, kMostMonteCarloCompression);
  s.Int("MCpixel", 1, &m.monteCarloPixel).Within(1, kMostMonteCarloPixels);
  s.Int("MCpixelTrans", 2, &m.monteCarloPixelTransmission).Within(1, kMostMonteCarloPixels);
  s.Int("ChargeStates", 1, &m.plotChargeStates).Within(0, 2);
  // The companion value has no key in this section; the hook sets it to 1 whatever "Reaction" was
  // read as.
  s.Int("Reaction", 1, &m.plotReaction).Within(0, 2).afterRead = [](OptionsReadResult&) {
    MechanismOptions.plotReactionCompanion = 1;
  };
  s.Int("Turn Y-title", 1, &m.turnYTitlePrint).Within(0, 1);
  s.Int("Turn SCREEN Y-title", 0, &m.turnYTitleScreen).Within(0, 1);
  s.Int("Print Output for elements", 1, &m.printElementRates).Within(0, 1);
  s.Real("Zscale_mult", 1, "%f", &m.zScaleMultiplier);
  s.Text("dE-detector", "M7", kName, &p.energyLossDetector);
  s.Text("dE2-detector", "M13", kName, &p.energyLossDetector2);
  s.Text("TKE-detector", "M7", kName, &p.tkeDetector);
  s.Text("X-detector", "M4", kName, &p.xDetector);
  s.Text("X2-detector", "M5", kName, &p.xDetector2);
  s.Text("Y-detector", "M4", kName, &p.yDetector);
  s.Text("TOF start", "T1", kName, &p.tofStart);
  s.Text("TOF stop", "M7", kName, &p.tofStop);
  s.Text("Brho plot", "D1", kName, &p.brhoPlot);
  s.Text("Wedge plot", "S4", kName, &p.wedgePlot);
  s.Text("RO_Tilting", "M1", kName, &p.rangeTilting);
  s.Text("RO_Stopper", "M2", kName, &p.rangeStopper);
  s.Text("RO_Wedge", "W1", kName, &p.rangeWedge);
  s.Int("UseCondition", 0, &p.useCondition, "%1d").Within(0, 1);
  s.Text("ConditionBlock", "A10", kName, &p.conditionBlock);
  s.Int("Acquisition start", 0, &p.acquisitionStart).Within(0, 1);
  s.Int("HF diviser", 1, &p.hfDivider);
  s.Real("StragglingDecrease", 1.5, "%f", &StragglingDecrease);
  return std::move(s.Rows());
}

std::vector<OptionKey> InternetKeys() {
  InternetSettingsRecord& i = InternetSettings;
  OptionSectionRows s("Internet", kMakeDefaultInternet);
  // Entries of the site lists that the program INI file names: indexes.
  s.Int("ORSO web-site", 0, &i.webSite).AsIndex();
  s.Int("ORSO version web-site", 0, &i.versionWebSite).AsIndex();
  s.Int("ORSO ftp-site", 0, &i.ftpSite).AsIndex();
  s.Int("periodicity", 6, &i.periodicity).Within(0, kLastCheckPeriodicity);
  // Has to stay below "periodicity": rows are read in table order, and the hook computes the date
  // from the periodicity just read. With the two swapped, the fallback date would follow the
  // previous setting.
  OptionKey& date = s.Text("CheckingDate", "", kCheckingDateCapacity, &i.checkingDate);
  date.read = OptionRead::kValueInForce;  // the default is computed just before the read
  date.beforeRead = [] { InternetSettings.checkingDate = NextCheckingDateText(InternetSettings.periodicity); };
  return std::move(s.Rows());
}

std::vector<OptionKey> SchemeKeys() {
  SchemeOptionsRecord& o = SchemeOptions;
  OptionSectionRows s("Scheme", kMakeDefaultScheme);
  // Clamps after the read where other keys use Within. The difference shows for a bad number: a
  // width of 0 or -5 becomes 1, whereas a narrowed range would refuse it and give the default 8.
  s.Int("Width", 8, &o.width).afterRead = [](OptionsReadResult&) {
    SchemeOptions.width = std::max(SchemeOptions.width, 1);
  };
  s.Int("Height", 2, &o.height).afterRead = [](OptionsReadResult&) {
    SchemeOptions.height = std::max(SchemeOptions.height, 1);
  };
  s.Int("Margin", 24, &o.margin);
  s.Int("bckgrnd", 1, &o.background).Within(0, 1);
  // A name's position is its index in the colours array, so inserting or reordering names ties
  // existing keys to other colours. Raising kSchemeColourCount without adding a name still
  // compiles, but leaves a null pointer from which a key would be built.
  static constexpr const char* kColourKeys[kSchemeColourCount] = {
      "target", "stripper", "dipole", "elec_dipole", "quadro", "wedge", "wien", "material",
      "drift", "slits", "rotate", "shift", "selected", "GNS", "D6", "FC",
      "Kicker", "Buncher", "Solenoid", "Delay", "Fit", "disable"};
  // Defaults come from a newly made record and not from o, which may already hold changed colours
  // when the table is first built.
  const SchemeOptionsRecord fresh;
  for (int c = 0; c < kSchemeColourCount; ++c)
    s.Colour(kColourKeys[c], fresh.colours[static_cast<std::size_t>(c)], &o.colours[static_cast<std::size_t>(c)]);
  return std::move(s.Rows());
}
