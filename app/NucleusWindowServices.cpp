#include "app/NucleusWindowServices.h"

#include <algorithm>
#include <cctype>

#include "app/ModelessTools.h"
#include "commands/TransmissionStatisticsDlg.h"
#include "dialogs/nuclides/DatabaseDialogs.h"
#include "dialogs/nuclides/decay/IsotopBranchDlg.h"
#include "dialogs/nuclides/decay/IsotopExDlg.h"
#include "physics/Celement.h"
#include "platform/owl/Window.h"
#include "platform/win/MainWindowCommands.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Shell.h"
#include "transport/records/Ccalc.h"

namespace {

std::unique_ptr<NucleusWindowServices>& Services() {
  static std::unique_ptr<NucleusWindowServices> services = std::make_unique<NucleusWindowServices>();
  return services;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

void NucleusWindowServices::RunTransmissionAnalysis(TWindow* parent, const Ccalc& record) {
  OpenTransmissionStatistics(parent, record);
}
void NucleusWindowServices::RunNuclideDatabase(TWindow* parent) { RunNuclideDatabaseDialog(parent); }
void NucleusWindowServices::RunDecayAnalysis(TWindow* parent) { ShowModelessTool(new TIsotopExDlg(parent)); }
void NucleusWindowServices::RunBranchingRatio(TWindow* parent) { ShowModelessTool(new TIsotopBranchDlg(parent)); }
void NucleusWindowServices::RunIsomerDatabase(TWindow* parent) { RunIsomerDatabaseDialog(parent); }
// The window that asks stays in front: the main window's answer (a page, or a message that
// none is set up) comes over it.
void NucleusWindowServices::SendMainWindowCommand(int id) { ::SendMainWindowCommand(id); }
bool NucleusWindowServices::OpenWebPage(const std::string& address) {
  return win::OpenDocument(address);
}

void OpenNuclidePage(NuclidePage page, const Celement& nuclide, const std::string& tail) {
  const std::string& addressTemplate = ExternalLinks.nuclidePages[page];
  if (addressTemplate.empty()) {
    win::MessageBox(nullptr, LinkNotSetUpText(NuclidePageName(page), NuclidePageKey(page)), "Not set up",
                    win::MB_OK | win::MB_ICONINFORMATION);
    return;
  }
  const std::string address = NuclideWebAddress(addressTemplate, nuclide) + tail;
  if (!GetNucleusWindowServices().OpenWebPage(address))
    win::MessageBox(nullptr, "The web page could not be opened:\n" + address, "Web page",
                    win::MB_OK | win::MB_ICONWARNING);
}

NucleusWindowServices& GetNucleusWindowServices() { return *Services(); }

void SetNucleusWindowServices(std::unique_ptr<NucleusWindowServices> services) {
  Services() = services ? std::move(services) : std::make_unique<NucleusWindowServices>();
}

std::string NuclideWebAddress(const std::string& addressTemplate, const Celement& nuclide) {
  const std::string symbol = nuclide.GetName(7);
  const std::string name = nuclide.GetName(0);
  const std::pair<const char*, std::string> fields[] = {
      {"{Z}", std::to_string(nuclide.GetZ())},
      {"{N}", std::to_string(nuclide.GetN())},
      {"{A}", std::to_string(nuclide.GetAInt())},
      {"{ZA}", std::to_string(nuclide.GetZ() * 10000 + nuclide.GetAInt())},
      {"{symbol}", symbol},
      {"{lsymbol}", Lower(symbol)},
      {"{name}", name},
      {"{lname}", Lower(name)},
  };
  std::string address = addressTemplate;
  for (const auto& [key, value] : fields)
    for (std::size_t at = address.find(key); at != std::string::npos; at = address.find(key, at + value.size()))
      address.replace(at, std::string_view(key).size(), value);
  return address;
}
