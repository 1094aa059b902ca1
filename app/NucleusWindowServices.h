#pragma once
// What the nucleus information window asks of the rest of the program: the dialogs of the
// calculation, database and decay tools it opens for its nucleus, the main window's command
// that opens the discovery document, and the outside nuclear-data web pages. The application
// installs the real services; until a dialog exists its stand-in tells the user so.

#include <memory>
#include <string>

class Ccalc;
class Celement;
class TWindow;

// Command of the main window that opens the isotope-discovery document of the current nucleus.
inline constexpr int CM_DISCOVERY_DOCUMENT = 19061;

class NucleusWindowServices {
 public:
  virtual ~NucleusWindowServices() = default;
  // The transmission-statistics dialog (modeless) on one result record.
  virtual void RunTransmissionAnalysis(TWindow* parent, const Ccalc& record);
  // Dialogs on the current nucleus: nuclide database and isomer database (modal), decay
  // analysis and branching ratios (modeless).
  virtual void RunNuclideDatabase(TWindow* parent);
  virtual void RunDecayAnalysis(TWindow* parent);
  virtual void RunBranchingRatio(TWindow* parent);
  virtual void RunIsomerDatabase(TWindow* parent);
  // Sends a command to the main window (made the active window first).
  virtual void SendMainWindowCommand(int id);
  // Opens a web address in the desktop's browser; false when no browser could be started.
  virtual bool OpenWebPage(const std::string& address);
};

// The services in force (never null); a null argument restores the stand-ins.
NucleusWindowServices& GetNucleusWindowServices();
void SetNucleusWindowServices(std::unique_ptr<NucleusWindowServices> services);

// Addresses of the outside pages, as templates: {Z}, {N}, {A}, {ZA} (Z x 10000 + A),
// {symbol} and {lsymbol} (the element symbol, lower-case), {name} (mass number and symbol)
// and {lname} (lower-case) are replaced. Settings of the program.
struct NucleusWebAddressesRecord {
  std::string elementChart = "https://www.nndc.bnl.gov/nudat3/chartNuc.jsp?z={Z}";
  std::string nuclideCenter = "https://www.nndc.bnl.gov/nudat3/getdatasetClassic.jsp?nucleus={name}&unc=nds";
  std::string nuclideInfo = "https://wwwndc.jaea.go.jp/cgi-bin/nucltab14?{Z},{A}";
  std::string nuclideTable = "http://nucleardata.nuclear.lu.se/toi/nuclide.asp?iZA={ZA}";
  std::string elementPage = "https://www.chemicalelements.com/elements/{lsymbol}.html";
  // The folder of the isomer-chart pictures; "{folder}/{lname}.gif" follows.
  std::string isomerPictures = "https://www.nndc.bnl.gov/isomers";
};
extern NucleusWebAddressesRecord NucleusWebAddresses;

// The address of a template for a nuclide.
std::string NuclideWebAddress(const std::string& addressTemplate, const Celement& nuclide);

// Opens an address through the services; tells the user when no browser could be started.
void OpenWebAddress(const std::string& address);

// The outside pages of a nuclide; each reports a failure to start the browser.
void OpenWebElementChart(const Celement& nuclide);
void OpenWebNuclideCenter(const Celement& nuclide);
void OpenWebNuclideInfo(const Celement& nuclide);
void OpenWebNuclideTable(const Celement& nuclide);
