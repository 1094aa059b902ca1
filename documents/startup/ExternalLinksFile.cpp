#include "documents/startup/ExternalLinksFile.h"

#include <string>

#include "platform/win/Profile.h"
#include "settings/ExternalLinks.h"

namespace {

constexpr std::size_t kLongestValue = 1024;

std::string Value(const win::Profile& profile, const char* section, const std::string& key,
                  const std::string& defaultValue = {}) {
  return profile.GetString(section, key, defaultValue, kLongestValue);
}

}  // namespace

void ReadExternalLinks(const win::Profile& profile) {
  ResetExternalLinks();
  ExternalLinksRecord& links = ExternalLinks;
  links.webSite = Value(profile, "Links", "WebSite");
  links.mirrorSite = Value(profile, "Links", "MirrorSite");
  links.knowledgeBase = Value(profile, "Links", "KnowledgeBase");
  links.isotopeAbstracts = Value(profile, "Links", "IsotopeAbstracts");
  links.contactMail = Value(profile, "Links", "ContactMail");
  for (std::size_t i = 0; i < links.versionServers.size(); ++i)
    links.versionServers[i] = Value(profile, "Links", "VersionServer" + std::to_string(i + 1));
  links.downloadSite = Value(profile, "Links", "DownloadSite");
  links.facilityMassTables = Value(profile, "Links", "FacilityMassTables");
  for (int k = 0; k < kRateLinkCount; ++k)
    links.rateLinks[k] = Value(profile, "Links", RateLinkKey(static_cast<RateLink>(k)));
  links.fusionTheorySite = Value(profile, "Links", "FusionTheorySite");
  links.ionisationEnergies = Value(profile, "Links", "IonisationEnergies");
  links.threeBodyKinematics = Value(profile, "Links", "ThreeBodyKinematics");
  for (int k = 0; k < kNuclidePageCount; ++k)
    links.nuclidePages[k] = Value(profile, "Links", NuclidePageKey(static_cast<NuclidePage>(k)));
  for (int p = 0; p < kOutsideProgramCount; ++p) {
    const std::string key = OutsideProgramKey(static_cast<OutsideProgram>(p));
    OutsideProgramSetting& program = links.programs[p];
    program.command = Value(profile, "Programs", key);
    program.arguments = Value(profile, "Programs", key + "_arguments", program.arguments);
    program.folder = Value(profile, "Programs", key + "_folder");
  }
}
