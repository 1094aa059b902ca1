#include "settings/ExternalLinks.h"

namespace {

ExternalLinksRecord DefaultExternalLinks() {
  ExternalLinksRecord links;
  for (int p = 0; p < kOutsideProgramCount; ++p)
    links.programs[p].arguments = DefaultProgramArguments(static_cast<OutsideProgram>(p));
  return links;
}

}  // namespace

ExternalLinksRecord ExternalLinks = DefaultExternalLinks();

const char* OutsideProgramKey(OutsideProgram program) {
  static constexpr const char* kKeys[kOutsideProgramCount] = {
      "PACE4", "ETACHA4_Windows", "ETACHA4_DOS", "MOTER", "CHARGE", "GLOBAL", "Spreadsheet", "Spectrometric"};
  return kKeys[program];
}

const char* RateLinkKey(RateLink link) {
  static constexpr const char* kKeys[kRateLinkCount] = {"RatesPage",       "FacilityRatesPage", "IsolRatesDocument",
                                                        "BeamList",        "EuropeanBeamList",  "AcceleratorPage"};
  return kKeys[link];
}

const char* NuclidePageKey(NuclidePage page) {
  static constexpr const char* kKeys[kNuclidePageCount] = {"NuclideCentre", "ElementChart", "NuclideInfo",
                                                           "NuclideTable",  "ElementPage",  "IsomerPictures"};
  return kKeys[page];
}

const char* NuclidePageName(NuclidePage page) {
  static constexpr const char* kNames[kNuclidePageCount] = {
      "Nuclear-data centre: the nuclide",  "Nuclear-data centre: the element", "Nuclear-data agency: the nuclide",
      "Table of isotopes: the nuclide",    "Periodic table: the element",      "Isomer chart"};
  return kNames[page];
}

const char* DefaultProgramArguments(OutsideProgram program) { return program == kMoterProgram ? "" : "orso"; }

std::string LinkNotSetUpText(const std::string& what, const std::string& key) {
  return "\"" + what + "\" is not set up yet.\n\nIts address is the key \"" + key +
         "\" of the [Links] section of the program settings file zidova.ini.";
}

void ResetExternalLinks() { ExternalLinks = DefaultExternalLinks(); }
