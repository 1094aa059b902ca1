// The main window's tool commands: the modeless tool dialogs, the physical calculator (one at a
// time), the outside programs, the web pages and mail, the separator pictures, the units
// converter, the new-version check and the numerical self-tests.

#include <iterator>

#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/MainWindow.h"
#include "app/ModelessTools.h"
#include "app/NewVersionDlg.h"
#include "app/NotAvailable.h"
#include "app/NucleusWindowServices.h"
#include "app/ShowBitWin.h"
#include "app/ToolDialogs.h"
#include "app/ToolLinks.h"
#include "app/UnitsConverterDlg.h"
#include "documents/startup/FileNameTable.h"
#include "numerics/Rkf45ConsoleTests.h"
#include "numerics/StiffSelfTests.h"
#include "physics/Globals.h"
#include "platform/owl/Dialog.h"
#include "settings/ExternalLinks.h"

namespace {

constexpr const char* kNotSetCaption = "Not set up";

struct OutsideProgramCommand {
  int id;
  OutsideProgram program;
};
constexpr OutsideProgramCommand kOutsidePrograms[] = {
    {kCmPace4, kPace4Program},         {kCmEtacha4Windows, kEtacha4WindowsProgram},
    {19034, kEtacha4ConsoleProgram},   {14758, kMoterProgram},
    {kCmChargeCode, kChargeProgram},   {kCmGlobalCode, kGlobalProgram},
    {26232, kSpreadsheetProgram},      {kCmSpectrometricCalculator, kSpectrometricProgram}};

// The rate pages and primary-beam lists of the rates menu.
struct RateLinkCommand {
  int id;
  RateLink link;
};
constexpr RateLinkCommand kRateLinks[] = {{26222, kProgrammeRatesLink}, {26227, kFacilityRatesLink},
                                          {26231, kIsolRatesLink},      {26240, kLaboratoryBeamsLink},
                                          {26241, kEuropeanBeamsLink},  {26242, kAcceleratorPageLink}};

// The separator pictures of the Help menu and their picture kinds.
struct SpectrometerView {
  int id;
  int pictureKind;
};
constexpr SpectrometerView kSpectrometerViews[] = {{14235, 0},  {16499, 2},  {16449, 1}, {16231, 3},
                                                   {16233, 14}, {16234, 15}, {16232, 16}};

void ShowNotSet(TWindow* owner, int commandId, const std::string& where) {
  owner->MessageBox("\"" + CommandHint(commandId) + "\" is not set up yet.\n\n" + where,
                    kNotSetCaption, win::MB_OK | win::MB_ICONINFORMATION);
}

void OpenAddress(TWindow* owner, int commandId, const std::string& address, const char* key) {
  if (address.empty()) {
    ShowNotSet(owner, commandId, std::string("Its address is the key \"") + key +
                                     "\" of the [Links] section of the program settings file zidova.ini.");
    return;
  }
  if (!Launchers().openAddress(address))
    owner->MessageBox("No program could be started to open\n" + address, "Error!", win::MB_OK | win::MB_ICONERROR);
}

}  // namespace

void TMainWindow::InstallToolCommands() {
  int count = 0;
  const int* tools = ToolDialogCommands(count);
  for (int i = 0; i < count; ++i)
    if (!HandlesCommand(tools[i])) SetCommandHandler(tools[i], [this, id = tools[i]] { OpenToolDialog(id); });
  for (const OutsideProgramCommand& c : kOutsidePrograms)
    SetCommandHandler(c.id, [this, c] { CmStartOutsideProgram(c.id, c.program); });
  for (const SpectrometerView& v : kSpectrometerViews)
    SetCommandHandler(v.id, [this, v] { CmViewSpectrometer(v.id, v.pictureKind); });
  SetCommandRangeHandler(14250, 14252, [this](int id) { CmOpenWebSite(id); });
  for (const RateLinkCommand& r : kRateLinks) SetCommandHandler(r.id, [this, r] { CmRatesLink(r.id, r.link); });
  SetCommandHandler(14241, [this] {
    const std::string& mail = ExternalLinks.contactMail;
    OpenAddress(this, 14241, mail.empty() ? std::string() : ContactMailAddress(mail), "ContactMail");
  });
  SetCommandHandler(14242, [this] {
    const std::string& site = ExternalLinks.webSite;
    OpenAddress(this, 14242, site.empty() ? std::string() : site + "register.html", "WebSite");
  });
  SetCommandHandler(CM_DISCOVERY_DOCUMENT, [this] { CmIsotopeAbstracts(); });
  SetCommandHandler(kCmUnitsConverter, [this] { ShowModelessTool(new TUnitsConverterDlg(this)); });
  SetCommandHandler(kCmCheckNewVersion, [this] { CmCheckNewVersion(false); });
  SetCommandRangeHandler(14253, 14257, [](int id) { RunSelfTest(id); });
}

void TMainWindow::OpenToolDialog(int id) {
  if (id == kCmPhysicalCalculator) {
    CmPhysicalCalculator();
    return;
  }
  const ToolDialogMaker* maker = FindToolDialogMaker(id);
  if (!maker) {
    ShowNotAvailable(this, id);
    return;
  }
  if (TDialog* dialog = (*maker)(this)) ShowModelessTool(dialog);
}

void TMainWindow::CmPhysicalCalculator() {
  if (physicalCalculator_ && physicalCalculator_->IsCreated()) {
    physicalCalculator_->SetFocus();
    return;
  }
  const ToolDialogMaker* maker = FindToolDialogMaker(kCmPhysicalCalculator);
  if (!maker) {
    ShowNotAvailable(this, kCmPhysicalCalculator);
    return;
  }
  physicalCalculator_.reset((*maker)(nullptr));
  if (physicalCalculator_) physicalCalculator_->CreateModeless();
}

void TMainWindow::ClosePhysicalCalculator() {
  if (physicalCalculator_ && physicalCalculator_->IsCreated()) physicalCalculator_->CmCancel();
}

void TMainWindow::CmStartOutsideProgram(int id, OutsideProgram program) {
  const OutsideProgramSetting& setting = ExternalLinks.programs[program];
  const std::string key = OutsideProgramKey(program);
  if (setting.command.empty()) {
    ShowNotSet(this, id,
               "Name the program in the [Programs] section of the program settings file zidova.ini:\n" + key +
                   "=<program file>, and, when needed, " + key + "_arguments=... and " + key + "_folder=...");
    return;
  }
  const std::string folder = setting.folder.empty() ? FileNameText(kSlotInstallationFolder) : setting.folder;
  if (!Launchers().startProgram(setting.command, SplitProgramArguments(setting.arguments), folder))
    MessageBox("The program\n" + setting.command + "\ncould not be started.", "Error!",
               win::MB_OK | win::MB_ICONERROR);
}

void TMainWindow::CmOpenWebSite(int id) {
  switch (id) {
    case 14250: OpenAddress(this, id, ExternalLinks.webSite, "WebSite"); break;
    case 14251: OpenAddress(this, id, ExternalLinks.mirrorSite, "MirrorSite"); break;
    default: OpenAddress(this, id, ExternalLinks.knowledgeBase, "KnowledgeBase"); break;
  }
}

void TMainWindow::CmIsotopeAbstracts() {
  const std::string& base = ExternalLinks.isotopeAbstracts;
  const Celement& nucleus = CurrentNucleus;
  OpenAddress(this, CM_DISCOVERY_DOCUMENT,
              base.empty() ? std::string()
                           : IsotopeAbstractAddress(base, nucleus.GetZ(), nucleus.GetAInt(), nucleus.GetName(7)),
              "IsotopeAbstracts");
}

void TMainWindow::CmRatesLink(int id, RateLink link) {
  OpenAddress(this, id, ExternalLinks.rateLinks[link], RateLinkKey(link));
}

void TMainWindow::CmViewSpectrometer(int id, int pictureKind) { OpenShowBitWin(this, CommandHint(id), pictureKind); }

void TMainWindow::CmCheckNewVersion(bool automatic) {
  // A due check without a version server would only show an empty dialog.
  if (automatic && !IsVersionServerSet()) return;
  ShowModelessTool(new TNewVersionDlg(this, automatic));
}

void TMainWindow::RunSelfTest(int id) {
  switch (id) {
    case 14254:
      TEST04();
      TEST05();
      TEST06();
      break;
    case 14255:  // the Rosenbrock stepper, one-based then zero-based
    case 14256:  // the extrapolation stepper
      StiffSelfTest(id - 14255);
      StiffSelfTestZeroBased(id - 14255);
      break;
    default: break;  // 14253 and 14257 do nothing
  }
}
