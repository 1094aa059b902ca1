#pragma once
// What the nucleus information window asks of the rest of the program: the dialogs of the
// calculation, database and decay tools it opens for its nucleus, the main window's command
// that opens the discovery document, and the outside nuclear-data web pages. The application
// installs the real services; until a dialog exists its stand-in tells the user so.

#include <memory>
#include <string>

#include "settings/ExternalLinks.h"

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

// The address of a page template of [Links] for a nuclide (the fields are listed with
// NuclidePage, settings/ExternalLinks.h).
std::string NuclideWebAddress(const std::string& addressTemplate, const Celement& nuclide);

// Opens the nuclide's page through the services, with `tail` after the address. An address
// the user has not set in [Links] is not guessed: the user is told which key to set; a browser
// that cannot be started is reported as well.
void OpenNuclidePage(NuclidePage page, const Celement& nuclide, const std::string& tail = {});
