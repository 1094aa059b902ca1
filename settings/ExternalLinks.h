#pragma once
// The addresses the program opens (web pages, the mail contact, the version server and the
// download page) and the commands of the outside programs it starts. None is built in: each
// is a key of the program INI file ("Links" and "Programs" sections) that the user sets; an
// empty one makes its menu item say that it is not available.

#include <array>
#include <string>

enum OutsideProgram : int {
  kPace4Program,            // fusion-evaporation code
  kEtacha4WindowsProgram,   // charge-state code, desktop version
  kEtacha4ConsoleProgram,   // charge-state code, console version
  kMoterProgram,            // ray-tracing code
  kChargeProgram,           // charge-state code CHARGE
  kGlobalProgram,           // charge-state code GLOBAL
  kSpreadsheetProgram,      // the program's spreadsheet companion
  kSpectrometricProgram,    // spectrometric calculator
  kOutsideProgramCount,
};

// The pages of the rates menu: rate tables and primary-beam lists of laboratories.
enum RateLink : int {
  kProgrammeRatesLink,    // the rates page of the programme's own facility
  kFacilityRatesLink,     // the rates page of the mass-table facility
  kIsolRatesLink,         // the document on the ISOL rates
  kLaboratoryBeamsLink,   // the laboratory's primary-beam list
  kEuropeanBeamsLink,     // an outside laboratory's primary-beam chart
  kAcceleratorPageLink,   // an outside laboratory's accelerator page
  kRateLinkCount,
};

// The outside nuclear-data pages of a nuclide. Each address is a template: {Z}, {N}, {A}, {ZA}
// (Z x 10000 + A), {symbol} and {lsymbol} (the element symbol, lower-case), {name} (mass number
// and symbol) and {lname} (lower-case) are replaced by the nuclide's.
enum NuclidePage : int {
  kNuclideCentrePage,   // a nuclear-data centre's chart around the nuclide
  kElementChartPage,    // the same centre's page of the element's isotopes
  kNuclideInfoPage,     // a nuclear-data agency's page of the nuclide
  kNuclideTablePage,    // a table-of-isotopes page of the nuclide
  kElementPage,         // a periodic-table page of the element
  kIsomerPicturesPage,  // the folder of the isomer-chart pictures ("/<n>/<lname>.gif" follows)
  kNuclidePageCount,
};

struct OutsideProgramSetting {
  std::string command;    // the program file (path or name on the search path); empty: none
  std::string arguments;  // blank-separated, "..." keeps blanks inside one argument
  std::string folder;     // the working folder; empty: the installation folder
};

struct ExternalLinksRecord {
  std::string webSite;           // the program's home page
  std::string mirrorSite;        // its mirror
  std::string knowledgeBase;     // a low-energy nuclear knowledge base
  std::string isotopeAbstracts;  // base address of the isotope-discovery abstracts, ending with '/'
  std::string contactMail;       // the contact's mail address (without "mailto:")
  std::array<std::string, 3> versionServers;  // base addresses of the version check (https)
  std::string downloadSite;      // the download page
  std::array<OutsideProgramSetting, kOutsideProgramCount> programs;
  std::string facilityMassTables;  // the facility's page of mass tables ("FacilityMassTables")
  std::array<std::string, kRateLinkCount> rateLinks;
  std::string fusionTheorySite;     // pages on fusion, evaporation and fission ("FusionTheorySite")
  std::string ionisationEnergies;   // a table of ionisation energies ("IonisationEnergies")
  std::string threeBodyKinematics;  // a page on three-body kinematics ("ThreeBodyKinematics")
  std::array<std::string, kNuclidePageCount> nuclidePages;
};

extern ExternalLinksRecord ExternalLinks;

// INI key of each program in the "Programs" section; "<key>_arguments" and "<key>_folder"
// hold its arguments and working folder.
const char* OutsideProgramKey(OutsideProgram program);
// The arguments a program gets unless set: "orso" (the ray-tracing code: none).
const char* DefaultProgramArguments(OutsideProgram program);

// INI key of each rate page in the "Links" section.
const char* RateLinkKey(RateLink link);
// INI key of each nuclide page in the "Links" section, and the page's name in messages.
const char* NuclidePageKey(NuclidePage page);
const char* NuclidePageName(NuclidePage page);

// What a command whose address is not set tells the user: "\"<what>\" is not set up yet.",
// an empty line and where the address is set (the key of the [Links] section of zidova.ini).
std::string LinkNotSetUpText(const std::string& what, const std::string& key);

// Everything empty, the default arguments set.
void ResetExternalLinks();
