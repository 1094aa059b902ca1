#include "dialogs/nuclides/decay/NuclideWebPages.h"

#include "physics/Celement.h"
#include "physics/FormatText.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Shell.h"
#include "settings/ExternalLinks.h"

namespace {

struct PageRule {
  const std::string ExternalLinksRecord::*host;
  const char* path;
  const char* setting;
};

constexpr PageRule kPages[] = {
    {&ExternalLinksRecord::nuclearDataCentre, "nudat2/reCenter.jsp", "NuclearDataCentre"},
    {&ExternalLinksRecord::nuclearDataCentre, "nudat2/wcbyz.jsp", "NuclearDataCentre"},
    {&ExternalLinksRecord::nuclearDataAgency, "cgi-bin/nuclinfo2010", "NuclearDataAgency"},
    {&ExternalLinksRecord::tableOfIsotopes, "toi/nuclide.asp", "TableOfIsotopes"},
};

std::string Query(NuclideWebPage page, const Celement& n) {
  switch (page) {
    case kWebNuclideCentre: return FormatText("z=%d&n=%d", n.GetZ(), n.GetN());
    case kWebElementChart: return FormatText("z=%d", n.GetZ());
    case kWebNuclideInfo: return FormatText("%d,%d", n.GetZ(), n.GetAInt());
    default: return "iZA=" + FormatText("%d%04d", n.GetZ(), n.GetAInt());
  }
}

void OpenPage(NuclideWebPage page, const Celement& nuclide) {
  const std::string address = NuclideWebAddress(page, nuclide);
  if (address.empty()) {
    win::MessageBox(nullptr,
                    FormatText("The address of this page is not set: give its host as \"%s=\" in the [Links] section "
                               "of zidova.ini.",
                               kPages[page].setting),
                    "Nuclear data on the web", win::MB_OK | win::MB_ICONINFORMATION);
    return;
  }
  if (!win::OpenDocument(address))
    win::MessageBox(nullptr, "The page could not be opened:\n" + address, "Nuclear data on the web",
                    win::MB_OK | win::MB_ICONEXCLAMATION);
}

}  // namespace

std::string NuclideWebAddress(NuclideWebPage page, const Celement& nuclide) {
  const PageRule& rule = kPages[page];
  std::string host = ExternalLinks.*rule.host;
  if (host.empty()) return {};
  if (host.back() != '/') host += '/';
  return host + rule.path + "?" + Query(page, nuclide);
}

void OpenWebNuclideInfo(const Celement& nuclide) { OpenPage(kWebNuclideInfo, nuclide); }
void OpenWebNuclideCenter(const Celement& nuclide) { OpenPage(kWebNuclideCentre, nuclide); }
void OpenWebElementChart(const Celement& nuclide) { OpenPage(kWebElementChart, nuclide); }
void OpenWebNuclideTable(const Celement& nuclide) { OpenPage(kWebNuclideTable, nuclide); }
